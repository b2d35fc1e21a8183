/*
 * Converts a form's stored fonts and positions to Qt's, and translates positions back on request.
 * LoadStoredForm must run once per form: a second run would shift the children of bordered panels
 * again.
 */
#include "StoredForm.h"

#include "Fonts.h"
#include "TPanel.h"
#include "TTabbedNotebook.h"

#include <QStackedWidget>
#include <QWidget>

namespace vcl {

int PixelHeight(int points) {
    const int scaled = points * 96;
    // Rounds halves away from zero: 8 points give 768, and (768 + 36) / 72 = 11 pixels; -8 gives
    // -11.
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

void LoadStoredForm(QWidget* form) {
    QList<QWidget*> widgets{form};
    widgets += form->findChildren<QWidget*>(); // parents come before their children
    for (QWidget* widget : widgets) {
        // Widgets without a font of their own inherit their parent's converted one.
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        QFont font = widget->font();
        // pointSize() is -1 for a font already set in pixels, which is kept.
        if (font.pointSize() > 0)
            font.setPixelSize(PixelHeight(font.pointSize()));
        widget->setFont(PrepareStoredFont(font));
    }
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
    // A page's position is relative to the inner stack; adding the stack's makes it relative to
    // the notebook.
    if (stack && qobject_cast<const TTabbedNotebook*>(stack->parentWidget()))
        return control->geometry().translated(stack->pos());
    return control->geometry();
}

} // namespace vcl
