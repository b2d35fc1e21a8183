#include "StoredForm.h"

#include "Fonts.h"
#include "TPanel.h"
#include "TTabbedNotebook.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QStackedWidget>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vcl {

namespace {

// A text field paints its text in Text on Base; every other control in WindowText on Window.
bool IsTextField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

// A WCAG 2 relative luminance, 0 (black) to 1 (white).
double Luminance(const QColor& color) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

// What the design draws on and with where it stores no colour: clWindow and clWindowText in a
// text field, clBtnFace and clWindowText elsewhere.
QColor DesignColor(QPalette::ColorRole role) {
    switch (role) {
    case QPalette::Base:
        return QColor(255, 255, 255);
    case QPalette::Window:
        return QColor(192, 192, 192);
    default:
        return QColor(0, 0, 0);
    }
}

// The control's stored `color` and `fontColor` as its own palette roles, in every colour group;
// where only one of the pair is stored and the theme's other one would leave it illegible,
// the other one as LegibleWith chooses.
void ApplyStoredColors(QWidget* widget) {
    const bool textField = IsTextField(widget);
    const QPalette::ColorRole background = textField ? QPalette::Base : QPalette::Window;
    const QPalette::ColorRole text = textField ? QPalette::Text : QPalette::WindowText;
    const std::pair<const char*, QPalette::ColorRole> stored[] = {
        {"color", background},
        {"fontColor", text},
    };
    QPalette palette;
    QList<QPalette::ColorRole> storedRoles;
    for (const auto& [property, role] : stored) {
        const QVariant name = widget->property(property);
        if (!name.isValid())
            continue;
        const QColor color = StoredColor(name.toString());
        if (!color.isValid()) {
            qWarning("%s: %s %s is not a colour name", qPrintable(widget->objectName()), property,
                     qPrintable(name.toString()));
            continue;
        }
        palette.setColor(role, color);
        storedRoles << role;
    }
    if (storedRoles.isEmpty())
        return;
    widget->setPalette(palette);
    if (storedRoles.size() == 2)
        return;
    // The other of the pair as the widget has it: the theme's, or its parent's.
    const QPalette::ColorRole fixed = storedRoles.front();
    const QPalette::ColorRole other = fixed == text ? background : text;
    const QPalette themed = widget->palette();
    bool changed = false;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor legible =
            LegibleWith(themed.color(group, fixed), themed.color(group, other), DesignColor(other));
        if (legible != themed.color(group, other)) {
            palette.setColor(group, other, legible);
            changed = true;
        }
    }
    if (changed)
        widget->setPalette(palette);
}

// Chooses the stored colours' partners again when the desktop's theme changes while the
// program runs, for the window it watches: every widget of it, parents before children.
class ThemeFollower : public QObject {
public:
    static void watch(QWidget* window) {
        if (!window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
            window->installEventFilter(new ThemeFollower(window));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once every widget has taken the new palette.
        if (event->type() == QEvent::ApplicationPaletteChange && watched == parent())
            QMetaObject::invokeMethod(this, &ThemeFollower::follow, Qt::QueuedConnection);
        return false;
    }

private:
    void follow() {
        auto* window = static_cast<QWidget*>(parent());
        ApplyStoredColors(window);
        for (QWidget* widget : window->findChildren<QWidget*>())
            ApplyStoredColors(widget);
    }

    static constexpr char kName[] = "themeFollower";
    explicit ThemeFollower(QWidget* window) : QObject(window) { setObjectName(kName); }
};

constexpr char kStoredFace[] = "storedFace";

// Gives a control with a font of its own the stored font loaded: pixels for points, the
// stand-in for the stored face, whose name it keeps. Returns false if it had that already.
bool LoadStoredFont(QWidget* widget) {
    if (!widget->testAttribute(Qt::WA_SetFont))
        return false;
    QFont font = widget->font();
    const QString storedFace = font.family();
    if (font.pointSize() > 0)
        font.setPixelSize(PixelHeight(font.pointSize()));
    font = PrepareStoredFont(font);
    if (font == widget->font())
        return false;
    if (font.family() != storedFace)
        widget->setProperty(kStoredFace, storedFace);
    widget->setFont(font);
    return true;
}

// Loads each font as it is set; the change to the font as set goes no further, the change to
// the loaded font follows it (uic sets a control's font before it creates its children).
class StoredFontLoader : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::FontChange && watched->isWidgetType() &&
               LoadStoredFont(static_cast<QWidget*>(watched));
    }
};

} // namespace

StoredFontLoading::StoredFontLoading() : loader_(std::make_unique<StoredFontLoader>()) {
    QCoreApplication::instance()->installEventFilter(loader_.get());
}

StoredFontLoading::~StoredFontLoading() = default;

QString StoredFace(const QWidget* control) {
    const QVariant stored = control->property(kStoredFace);
    if (stored.isValid())
        return stored.toString();
    const QWidget* parent = control->parentWidget();
    if (parent && parent->font().family() == control->font().family())
        return StoredFace(parent);
    return control->font().family();
}

QColor StoredColor(const QString& name) {
    static const std::array<std::pair<const char*, QRgb>, 16> kNamed{{
        {"clBlack", qRgb(0, 0, 0)},
        {"clMaroon", qRgb(128, 0, 0)},
        {"clGreen", qRgb(0, 128, 0)},
        {"clOlive", qRgb(128, 128, 0)},
        {"clNavy", qRgb(0, 0, 128)},
        {"clPurple", qRgb(128, 0, 128)},
        {"clTeal", qRgb(0, 128, 128)},
        {"clGray", qRgb(128, 128, 128)},
        {"clSilver", qRgb(192, 192, 192)},
        {"clRed", qRgb(255, 0, 0)},
        {"clLime", qRgb(0, 255, 0)},
        {"clYellow", qRgb(255, 255, 0)},
        {"clBlue", qRgb(0, 0, 255)},
        {"clFuchsia", qRgb(255, 0, 255)},
        {"clAqua", qRgb(0, 255, 255)},
        {"clWhite", qRgb(255, 255, 255)},
    }};
    for (const auto& [named, rgb] : kNamed) {
        if (name == QLatin1String(named))
            return QColor(rgb);
    }
    return {};
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleWith(const QColor& stored, const QColor& themed, const QColor& designed) {
    if (themed == designed || ContrastRatio(stored, themed) >= kLegibleContrast)
        return themed;
    const bool themedLighter = Luminance(themed) > Luminance(stored);
    const bool designedLighter = Luminance(designed) > Luminance(stored);
    if (ContrastRatio(stored, designed) >= kLegibleContrast || themedLighter == designedLighter)
        return designed;
    return themedLighter ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

int PixelHeight(int points) {
    const int scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

void LoadStoredForm(QWidget* form) {
    ThemeFollower::watch(form->window());
    QList<QWidget*> widgets{form};
    widgets += form->findChildren<QWidget*>(); // parents come before their children
    for (QWidget* widget : widgets)
        ApplyStoredColors(widget);
    for (QWidget* widget : widgets)
        LoadStoredFont(widget);
    for (QWidget* widget : widgets) {
        const auto* panel = qobject_cast<const TPanel*>(widget->parentWidget());
        if (panel && panel->borderWidth() > 0 && !widget->isWindow())
            widget->move(widget->pos() + QPoint(panel->borderWidth(), panel->borderWidth()));
    }
}

QRect StoredGeometry(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    if (const auto* panel = qobject_cast<const TPanel*>(parent)) {
        const int b = panel->borderWidth();
        return control->geometry().translated(-b, -b);
    }
    const auto* stack = qobject_cast<const QStackedWidget*>(parent);
    if (stack && qobject_cast<const TTabbedNotebook*>(stack->parentWidget()))
        return control->geometry().translated(stack->pos());
    return control->geometry();
}

} // namespace vcl
