#include "Accessible.h"

#include "TImage.h"
#include "TLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>

namespace vcl {

namespace {

class AccessibleControl : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    AccessibleControl(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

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

// The two boxes, as the toolkit's own message box presents itself: an alert named by its
// caption, whose description is the message.
class AccessibleBox : public QAccessibleWidget {
public:
    explicit AccessibleBox(QWidget* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Description && type != QAccessible::Value)
            return QAccessibleWidget::text(type);
        const QWidget* message = widget()->findChild<QWidget*>(QStringLiteral("messageText"));
        if (message && !message->accessibleName().isEmpty())
            return message->accessibleName(); // the message as typed, where it is drawn otherwise
        if (const auto* label = qobject_cast<const QLabel*>(message))
            return label->text();
        if (const auto* view = qobject_cast<const QPlainTextEdit*>(message))
            return view->toPlainText();
        return QString();
    }
};

bool isBox(const QObject* object) {
    return qobject_cast<const QDialog*>(object) &&
           (object->objectName() == QLatin1String("messageBox") ||
            object->objectName() == QLatin1String("errorBox"));
}

QAccessibleInterface* createInterface(const QString&, QObject* object) {
    if (isBox(object))
        return new AccessibleBox(static_cast<QWidget*>(object));
    auto* control = qobject_cast<QWidget*>(object);
    if (!qobject_cast<TImage*>(object) && !qobject_cast<TLabel*>(object))
        return nullptr;
    const QString role = control->property("accessibleRole").toString();
    if (role == QLatin1String("Button"))
        return new AccessibleControl(control, QAccessible::Button);
    if (role == QLatin1String("Link"))
        return new AccessibleControl(control, QAccessible::Link);
    if (qobject_cast<TImage*>(object))
        return new AccessibleControl(control, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    QAccessible::installFactory(createInterface);
}

} // namespace vcl
