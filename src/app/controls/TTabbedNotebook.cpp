#include "TTabbedNotebook.h"

#include "StoredForm.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace vcl {

namespace {

// `measure` (or draw) given `option` as at 96 dpi: styles scale their paddings and corners by
// the density of the option's font metrics (at Xft.dpi 75, 6 pixels less in every tab), while
// the form and its fonts are in pixels.
template <typename Measure>
auto at96Dpi(const QStyleOption* option, const QWidget* widget, Measure measure) {
    static const QImage device96 = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96.012 dpi, which Qt rounds to 96
        image.setDotsPerMeterY(3780);
        return image;
    }();
    const QFontMetrics metrics(widget->font(), &device96);
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
        QStyleOptionTab copy(*tab);
        copy.fontMetrics = metrics;
        return measure(&copy);
    }
    if (const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option)) {
        QStyleOptionTabWidgetFrame copy(*frame);
        copy.fontMetrics = metrics;
        return measure(&copy);
    }
    if (option && option->type != QStyleOption::SO_Default)
        return measure(option); // a kind of its own: as it comes
    QStyleOption copy = option ? *option : QStyleOption();
    if (!option)
        copy.initFrom(widget);
    copy.fontMetrics = metrics;
    return measure(&copy);
}

// Puts the tab row, the frame and the pages of one notebook where the window system puts
// them; everything else is the application's style.
class NotebookStyle : public QProxyStyle {
public:
    explicit NotebookStyle(const TTabbedNotebook* notebook) : notebook_(notebook) {}

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (!isOwnPart(widget))
            return QProxyStyle::subElementRect(element, option, widget);
        const auto base = [&] {
            return at96Dpi(option, widget, [&](const QStyleOption* at96) {
                return QProxyStyle::subElementRect(element, at96, widget);
            });
        };
        if (widget != notebook_)
            return base();
        switch (element) {
        case SE_TabWidgetTabContents:
            return notebook_->pageRect();
        case SE_TabWidgetTabPane:
            return paneRect(option);
        case SE_TabWidgetTabBar:
            return tabRowRect();
        default:
            return base();
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (!isOwnPart(widget))
            return QProxyStyle::drawControl(element, option, painter, widget);
        at96Dpi(option, widget, [&](const QStyleOption* at96) {
            QProxyStyle::drawControl(element, at96, painter, widget);
        });
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (!isOwnPart(widget))
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        at96Dpi(option, widget, [&](const QStyleOption* at96) {
            QProxyStyle::drawPrimitive(element, at96, painter, widget);
        });
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (!isOwnPart(widget))
            return QProxyStyle::pixelMetric(metric, option, widget);
        return at96Dpi(option, widget, [&](const QStyleOption* at96) {
            return QProxyStyle::pixelMetric(metric, at96, widget);
        });
    }

    // Tabs no taller than the room above the pages.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result =
            isOwnPart(widget)
                ? at96Dpi(option, widget,
                          [&](const QStyleOption* at96) {
                              return QProxyStyle::sizeFromContents(type, at96, size, widget);
                          })
                : QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab && widget == notebook_->tabBar())
            result.setHeight(qMin(result.height(), kTabRowHeight));
        return result;
    }

private:
    bool isOwnPart(const QWidget* widget) const {
        return widget && (widget == notebook_ || widget == notebook_->tabBar());
    }

    static constexpr int kFrameMin = 2;
    static constexpr int kOverlap = 1;
    static constexpr int kTabRowLeft = 2;
    static constexpr int kTabRowHeight = TTabbedNotebook::kPageTop - kFrameMin + kOverlap;

    // The tab row, from the left edge.
    QRect tabRowRect() const {
        const QSize hint = notebook_->tabBar()->sizeHint();
        return QRect(kTabRowLeft, 0, qMin(hint.width(), notebook_->width() - kTabRowLeft),
                     qMin(hint.height(), kTabRowHeight));
    }
    // The frame around the pages: the whole notebook below the tab row, which it overlaps
    // as the style wants, leaving at least kFrameMin pixels above the pages.
    QRect paneRect(const QStyleOption* option) const {
        const int overlap = pixelMetric(PM_TabBarBaseOverlap, option, notebook_);
        const int top =
            qMin(tabRowRect().bottom() + 1 - overlap, TTabbedNotebook::kPageTop - kFrameMin);
        return notebook_->rect().adjusted(0, qMax(top, 0), 0, 0);
    }

    const TTabbedNotebook* notebook_;
};

// The contrast of a text drawn in `with` against what it is drawn on, `without` being the same
// picture with no text: the ground is the commonest colour where the two differ, the text the
// pixel there that stands out most from it (an antialiased edge stands out less).
double DrawnTextContrast(const QImage& with, const QImage& without) {
    QHash<QRgb, int> under;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                ++under[without.pixel(x, y)];
        }
    }
    if (under.isEmpty())
        return 21; // no text drawn
    const QColor ground(std::max_element(under.cbegin(), under.cend()).key());
    double best = 1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, ContrastRatio(QColor(with.pixel(x, y)), ground));
        }
    }
    return best;
}

// The tab row. Qt's raster engine hands a fill of more than about 96 spans to worker threads
// and waits for them, which costs more than the fill; the style's rounded tab shapes, drawn
// smoothed at a device pixel ratio above 1, make more, and the style sets its own clip, so a
// clip on the painter does not split them. A render limits all painting to its region, so the
// notebook renders the row (renderOnto): above ratio 1 the tabs' shapes in bands of kBandRows
// screen rows, then their labels once, every fill on the GUI thread, the pixels those of
// QTabBar. The row paints nothing by itself: it lies on the notebook, which is painted wherever
// the row is.
class TabRow : public QTabBar {
public:
    using QTabBar::QTabBar;

    // `region` in the row's coordinates; `painter` paints the notebook.
    void renderOnto(QPainter& painter, const QRegion& region) {
        if (devicePixelRatioF() <= 1) {
            // At ratio 1 every shape stays under the limit: one pass, as QTabBar paints.
            part_ = QStyle::CE_TabBarTab;
            renderPart(painter, region);
            part_.reset();
            return;
        }
        const int band = qMax(1, qFloor(kBandRows / devicePixelRatioF()));
        part_ = QStyle::CE_TabBarTabShape;
        for (const QRect& rect : region) {
            for (int top = rect.top(); top <= rect.bottom(); top += band)
                renderPart(painter, QRect(rect.left(), top, rect.width(),
                                          qMin(band, rect.bottom() + 1 - top)));
        }
        part_ = QStyle::CE_TabBarTabLabel;
        renderPart(painter, region);
        part_.reset();
    }

    // Keeps the labels of the tabs not shown at least 4.5 : 1 from what the style draws them
    // on, the row lying on `under` and drawn with `palette`; returns whether the row's look
    // changed. A flat style draws no tab, and may dim those labels for a ground of its own
    // (Adwaita-Dark: #9b9b99, 2.0 : 1 on the stored blue, dimmer still in an inactive
    // window): the row then puts the palette's Window colour under every tab, the ground the
    // style chose its labels for, stays as in an active window, and where that is still short
    // (4.4 : 1 there) takes white text on a dark ground, black on a light one. Under a style
    // that draws its tabs, as the default look does, nothing changes.
    bool keepLabelsLegible(const QColor& under, QPalette palette) {
        const bool grounded = groundUnderTabs_;
        const QPalette before = this->palette();
        groundUnderTabs_ = false;
        takePalette(palette);
        if (count() >= 2 && inactiveLabelContrast(under) < kLegibleContrast) {
            groundUnderTabs_ = true;
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto colorRole = static_cast<QPalette::ColorRole>(role);
                palette.setColor(QPalette::Inactive, colorRole,
                                 palette.color(QPalette::Active, colorRole));
            }
            takePalette(palette);
            const QColor ground = palette.color(QPalette::Active, QPalette::Window);
            if (inactiveLabelContrast(ground) < kLegibleContrast) {
                const bool dark =
                    ContrastRatio(ground, Qt::white) >= ContrastRatio(ground, Qt::black);
                for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                    palette.setColor(role, dark ? Qt::white : Qt::black);
                takePalette(palette);
            }
        }
        return groundUnderTabs_ != grounded || this->palette() != before;
    }

protected:
    // As QTabBar paints a row that never scrolls, moves or is dragged: the current tab last,
    // over its neighbours.
    void paintEvent(QPaintEvent*) override {
        if (!part_)
            return;
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (i != currentIndex())
                drawTab(painter, i);
        }
        if (currentIndex() >= 0)
            drawTab(painter, currentIndex());
    }

private:
    static constexpr int kBandRows = 16;

    void renderPart(QPainter& painter, const QRegion& part) {
        // render() takes the place in the painter's device (the window's pixels, or
        // whatever is being grabbed).
        const QPointF at =
            painter.deviceTransform().map(QPointF(mapToParent(part.boundingRect().topLeft())));
        render(&painter, (at / devicePixelRatioF()).toPoint(), part, {});
    }

    void drawTab(QStylePainter& painter, int index) {
        if (!isTabVisible(index))
            return;
        QStyleOptionTab option;
        initStyleOption(&option, index);
        if (!(option.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        if (groundUnderTabs_ && *part_ != QStyle::CE_TabBarTabLabel)
            painter.fillRect(option.rect, option.palette.window());
        painter.drawControl(*part_, option);
    }

    // The contrast of the label of a tab not shown, drawn by the style on `ground` with the
    // row's palette as in an active window.
    double inactiveLabelContrast(const QColor& ground) {
        QStyleOptionTab option;
        initStyleOption(&option, currentIndex() == 0 ? 1 : 0);
        option.rect.moveTopLeft(QPoint(0, 0));
        option.palette.setCurrentColorGroup(QPalette::Active);
        const auto drawn = [&](const QString& text) {
            QImage image(option.rect.size(), QImage::Format_RGB32);
            image.fill(ground);
            QPainter painter(&image);
            QStyleOptionTab copy(option);
            copy.text = text;
            style()->drawControl(QStyle::CE_TabBarTab, &copy, &painter, this);
            return image;
        };
        return DrawnTextContrast(drawn(option.text), drawn(QString()));
    }

    void takePalette(const QPalette& palette) {
        if (palette != this->palette())
            setPalette(palette);
    }

    std::optional<QStyle::ControlElement> part_;
    bool groundUnderTabs_ = false;
};

// A palette whose every role is the application's own, so that nothing is inherited.
QPalette applicationPalette() {
    QPalette palette = QApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

} // namespace

TTabbedNotebook::TTabbedNotebook(QWidget* parent)
    : QTabWidget(parent), style_(new NotebookStyle(this)) {
    auto* row = new TabRow(this);
    row->setObjectName(QStringLiteral("qt_tabwidget_tabbar")); // Qt's own tab row's name
    setTabBar(row);
    style_->setParent(this);
    setStyle(style_);
    tabBar()->setStyle(style_);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setDocumentMode(false);
    tabBar()->setExpanding(false);
    tabBar()->setDrawBase(false);
    tabBar()->setPalette(applicationPalette());
    setAttribute(Qt::WA_NoMousePropagation);
    // The tab bar's scroll buttons stay hidden, but a screen reader still lists them.
    for (QToolButton* scroll : tabBar()->findChildren<QToolButton*>()) {
        if (scroll->objectName() == QLatin1String("ScrollLeftButton"))
            scroll->setAccessibleName(QStringLiteral("Rolar as abas para a esquerda"));
        else if (scroll->objectName() == QLatin1String("ScrollRightButton"))
            scroll->setAccessibleName(QStringLiteral("Rolar as abas para a direita"));
    }
    connect(this, &QTabWidget::currentChanged, this, &TTabbedNotebook::enableCurrentPageOnly);
}

QRect TTabbedNotebook::pageRect() const {
    return rect().adjusted(kPageLeft, kPageTop, -kPageMargin, -kPageMargin);
}

void TTabbedNotebook::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    widget(index)->setAutoFillBackground(true);
    enableCurrentPageOnly();
}

void TTabbedNotebook::enableCurrentPageOnly() {
    for (int i = 0; i < count(); ++i)
        widget(i)->setEnabled(i == currentIndex());
}

bool TTabbedNotebook::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        labelsChecked_ = false;
        break;
    default:
        break;
    }
    // A page switch asks the notebook to lay itself out again, and that repaints the whole
    // frame although nothing moved: only a layout that changes something is done.
    if (event->type() == QEvent::LayoutRequest && isVisible() && isLaidOut())
        return true;
    return QTabWidget::event(event);
}

bool TTabbedNotebook::isLaidOut() const {
    const auto* pages = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return pages && pages->geometry() == pageRect() &&
           tabBar()->geometry() ==
               style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this);
}

void TTabbedNotebook::paintEvent(QPaintEvent* event) {
    // The labels are checked in the turn after a paint with a new palette, style or font,
    // so that the first frame waits for no test drawing; a change paints the row again.
    if (!labelsChecked_) {
        labelsChecked_ = true;
        QTimer::singleShot(0, this, [this] {
            auto* row = static_cast<TabRow*>(tabBar());
            if (row->keepLabelsLegible(palette().color(QPalette::Window), applicationPalette()))
                update();
        });
    }
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.palette = tabBar()->palette();
    option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    QPainter painter(this);
    // Qt's raster engine hands a fill of more than about 96 screen rows to worker threads and
    // waits for them, which costs more than the frame's few lines; painted in bands of 64
    // screen rows, the frame is drawn by this thread alone, with the same pixels.
    const int band = qMax(1, qFloor(64 / devicePixelRatioF()));
    for (const QRect& rect : event->region()) {
        for (int top = rect.top(); top <= rect.bottom(); top += band) {
            painter.setClipRect(
                QRect(rect.left(), top, rect.width(), qMin(band, rect.bottom() + 1 - top)));
            style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
        }
    }
    painter.setClipping(false);
    auto* row = static_cast<TabRow*>(tabBar());
    row->renderOnto(painter, event->region().translated(-row->pos()) & row->rect());
}

} // namespace vcl
