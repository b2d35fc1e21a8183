/*
 * Supplies the accessibility interfaces of the form's images and labels. Once the factory is
 * installed, Qt asks it about an object; it picks a role from the control's property or type, and
 * the role alone then decides whether the interface offers a press action or image details.
 */
#include "Accessible.h"

#include "TImage.h"
#include "TLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

namespace vcl {

namespace {

class AccessibleControl : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    AccessibleControl(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    // The image side is offered only for the Graphic role, so an image that acts as a button or
    // link is not also announced as a picture.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface && role() == QAccessible::Graphic)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        // Called by name because TImage and TLabel each have their own Click; whatever is
        // connected to it runs as for a mouse click.
        if (pressable() && action == pressAction())
            QMetaObject::invokeMethod(widget(), "Click");
        else
            QAccessibleWidget::doAction(action);
    }

    QString imageDescription() const override {
        const QString description = text(QAccessible::Description);
        return description.isEmpty() ? text(QAccessible::Name) : description;
    }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    bool pressable() const { return role() == QAccessible::Button || role() == QAccessible::Link; }
};

QAccessibleInterface* createInterface(const QString&, QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    // This also returns for an object that is no widget, before the null control is used. A null
    // answer leaves the object to Qt's other factories.
    if (!qobject_cast<TImage*>(object) && !qobject_cast<TLabel*>(object))
        return nullptr;
    const QString role = control->property("accessibleRole").toString();
    if (role == QLatin1String("Button"))
        return new AccessibleControl(control, QAccessible::Button);
    if (role == QLatin1String("Link"))
        return new AccessibleControl(control, QAccessible::Link);
    // Tested after the property, so an image marked "Button" or "Link" keeps that role. A label
    // without either falls through to null.
    if (qobject_cast<TImage*>(object))
        return new AccessibleControl(control, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    QAccessible::installFactory(createInterface);
}

} // namespace vcl
