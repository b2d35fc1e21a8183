// The first-frame floor of the start-up benchmark: the least a program must do to draw what
// Quorvel's first frame shows, built from plain Qt widgets with the same faces, geometry and
// colours: the caption, the white panel, the blue framed panel, the header "Quorvel   ", the
// exit link and icon, the six tabs and the cover picture on the first page. Nothing else
// exists: the other pages are empty, no label is fitted in a font it is not drawn in, and the
// stand-in faces are asked for by their own names, so that no fallback list is ever made.
// What Quorvel takes beyond this is what its first frame does not need.
// Built a second time as bench_least_frame (QUORVEL_LEAST_FRAME=1): the same without the window
// icon and without the panels' fills and bevels, the least a window with this text, these tabs
// and pictures can do; the blue of the window shows where the panels were.
#include "pictures/jpeg_decoder.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <span>

#ifndef QUORVEL_LEAST_FRAME
#define QUORVEL_LEAST_FRAME 0
#endif

namespace {

constexpr bool kLeast = QUORVEL_LEAST_FRAME != 0;

// The classic 3-D colours, as the program's panels draw their bevels.
const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);
const QColor kLight(212, 208, 200);

void drawEdge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

// Only `role` set, every other role the application's.
void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette;
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A vertically hinted stand-in face at a pixel height.
QFont face(const char* family, int pixels, int stretch, bool bold, bool underline) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStretch(stretch);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

class Panel : public QWidget {
public:
    Panel(QWidget* parent, const QColor& color, int border) : QWidget(parent), border_(border) {
        setColor(this, QPalette::Window, color);
        setAttribute(Qt::WA_OpaquePaintEvent, !kLeast);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (kLeast)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        if (border_ > 0) {
            drawEdge(painter, rect(), kShadow, kHighlight);
            drawEdge(painter, rect().adjusted(1, 1, -1, -1), kDarkShadow, kLight);
        }
        const int b = border_;
        drawEdge(painter, rect().adjusted(b, b, -b, -b), kHighlight, kShadow);
    }

private:
    int border_;
};

// One line of text from the top-left corner on the parent's colour, as large as its text.
class Label : public QWidget {
public:
    Label(QWidget* parent, QPoint at, const QFont& font, const QColor& color, const QString& text)
        : QWidget(parent), text_(text) {
        setFont(font);
        setColor(this, QPalette::WindowText, color);
        const QFontMetrics metrics(font);
        setGeometry(QRect(
            at,
            metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces, text)
                .size()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), parentWidget()->palette().color(QPalette::Window));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QPoint(0, QFontMetrics(font()).ascent()), text_);
    }

private:
    QString text_;
};

// A picture decoded on its first paint and drawn at its natural size from the top-left corner.
class Picture : public QWidget {
public:
    Picture(QWidget* parent, const QRect& geometry, const QString& path)
        : QWidget(parent), path_(path) {
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull())
            image_ = decode();
        QPainter(this).drawImage(QPoint(0, 0), image_);
    }

private:
    QImage decode() const {
        if (path_.endsWith(QLatin1String(".ico")))
            return QImage(path_, "ico");
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QImage image;
        const auto allocate = [&image](int width, int height, std::size_t& bytesPerLine) {
            image = QImage(width, height, QImage::Format_RGB32);
            bytesPerLine = static_cast<std::size_t>(image.bytesPerLine());
            return image.bits();
        };
        const std::span jpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size()));
        return quorvel::DecodeJpeg(jpeg, allocate, quorvel::PixelLayout::Xrgb32) ? image : QImage();
    }

    QString path_;
    QImage image_;
};

// The program's tab row and frame: tabs from x = 2 and at most 23 high, the frame from y = 22
// (less the style's overlap), the pages at (4, 24) and 4 pixels in at the right and bottom.
class NotebookStyle : public QProxyStyle {
public:
    explicit NotebookStyle(const QTabWidget* notebook) : notebook_(notebook) {}

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (widget == notebook_ && element == SE_TabWidgetTabContents)
            return notebook_->rect().adjusted(4, 24, -4, -4);
        if (widget == notebook_ && element == SE_TabWidgetTabPane) {
            const int overlap = baseStyle()->pixelMetric(PM_TabBarBaseOverlap, option, notebook_);
            const int top = qMin(tabRow().bottom() + 1 - overlap, 22);
            return notebook_->rect().adjusted(0, qMax(top, 0), 0, 0);
        }
        if (widget == notebook_ && element == SE_TabWidgetTabBar)
            return tabRow();
        return QProxyStyle::subElementRect(element, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab && widget == notebook_->tabBar())
            result.setHeight(qMin(result.height(), 23));
        return result;
    }

private:
    QRect tabRow() const {
        const QSize hint = notebook_->tabBar()->sizeHint();
        return QRect(2, 0, qMin(hint.width(), notebook_->width() - 2), qMin(hint.height(), 23));
    }

    const QTabWidget* notebook_;
};

class Notebook : public QTabWidget {
public:
    explicit Notebook(QWidget* parent) : QTabWidget(parent), style_(new NotebookStyle(this)) {
        style_->setParent(this);
        setStyle(style_);
        tabBar()->setStyle(style_);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        tabBar()->setExpanding(false);
        tabBar()->setDrawBase(false);
        QPalette own = QApplication::palette();
        own.setResolveMask(~QPalette::ResolveMask(0));
        tabBar()->setPalette(own);
    }

    QWidget* addPage(const char* title) {
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        addTab(page, QString::fromUtf8(title));
        return page;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        option.palette = tabBar()->palette();
        option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }

private:
    QProxyStyle* style_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!kLeast) {
        QIcon icon(QStringLiteral(":/icons/quorvel.ico"));
        icon.addFile(QStringLiteral(":/icons/quorvel@1.5x.png"));
        icon.addFile(QStringLiteral(":/icons/quorvel@2x.png"));
        QApplication::setWindowIcon(icon);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvel"));
    window.setFont(face("DejaVu Sans", 11, 92, false, false));
    setColor(&window, QPalette::Window, QColor(0, 0, 255));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* outer = new Panel(&window, Qt::white, 0);
    layout->addWidget(outer);

    // Children of the framed panel stand 2 pixels in, inside its sunken edge.
    auto* panel = new Panel(outer, QColor(0, 0, 255), 2);
    panel->setGeometry(8, 8, 633, 409);
    new Label(panel, QPoint(522, 50), face("Arimo", 11, 100, true, false), QColor(255, 255, 0),
              QStringLiteral("Sair do Programa"));
    new Label(panel, QPoint(66, 10), face("Arimo", 48, 100, true, true), Qt::white,
              QStringLiteral("Quorvel   "));
    new Picture(panel, QRect(554, 10, 33, 33), QStringLiteral(":/icons/exit.ico"));
    auto* notebook = new Notebook(panel);
    notebook->setGeometry(10, 82, 617, 321);
    QWidget* cover = notebook->addPage("Quorvel");
    new Picture(cover, QRect(112, 16, 393, 249), QStringLiteral(":/pictures/cover.jpg"));
    for (const char* title :
         {"Matrizes", "Equações", "Geometria Analítica", "Trigonométria", "Author"})
        notebook->addPage(title);

    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setGeometry(85, 72, 658, 459);
    notebook->setFocus();
    window.show();
    return app.exec();
}
