// What the page's tests read of the running window (packaging/web/browser_test.py), through
// Module.quorvelProbe(): a JSON object with the focused control's name and every visible
// named control of every visible window, with its class, text and place on the page:
//   {"focus": "Edit10", "active": "form1Window", "controls": [{"name": "Edit10", "class": "TEdit",
//   "window": "form1",
//     "text": "", "x": 120, "y": 96, "width": 41, "height": 21}, ...]}
// Tabs appear as "<tab bar's name>/<index>", a tab widget's text is its page's index, and a
// box is listed with "modal": true; "toolkit" is one of Qt's own texts in the language it
// loaded ("&Undo" of a field's menu: "&Desfazer" in Portuguese).
#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <emscripten/bind.h>

#include <string>

namespace {

QString textOf(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
        return QString::number(tabs->currentIndex());
    return {};
}

QJsonObject entry(const QString& name, const QString& className, const QWidget* window,
                  const QString& text, const QRect& local, const QWidget* on) {
    const QPoint origin = on->mapToGlobal(local.topLeft());
    return {{"name", name},           {"class", className},      {"window", window->objectName()},
            {"text", text},           {"x", origin.x()},         {"y", origin.y()},
            {"width", local.width()}, {"height", local.height()}};
}

std::string probe() {
    QJsonArray controls;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QJsonObject shown = entry(window->objectName(), window->metaObject()->className(), window,
                                  window->windowTitle(), window->rect(), window);
        shown["modal"] = window->isModal();
        controls.append(shown);
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window || !widget->isVisible() ||
                widget->objectName().isEmpty() ||
                widget->objectName().startsWith(QLatin1String("qt_")))
                continue;
            controls.append(entry(widget->objectName(), widget->metaObject()->className(), window,
                                  textOf(widget), widget->rect(), widget));
            if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
                const QTabBar* bar = tabs->tabBar();
                for (int i = 0; i < bar->count(); ++i)
                    controls.append(entry(widget->objectName() + '/' + QString::number(i), "tab",
                                          window, bar->tabText(i), bar->tabRect(i), bar));
            }
        }
    }
    const QWidget* focus = QApplication::focusWidget();
    const QWindow* active = QGuiApplication::focusWindow();
    const QJsonObject state{{"focus", focus ? focus->objectName() : QString()},
                            {"active", active ? active->objectName() : QString()},
                            {"toolkit", QCoreApplication::translate("QLineEdit", "&Undo")},
                            {"controls", controls}};
    return QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

EMSCRIPTEN_BINDINGS(quorvel_probe) {
    emscripten::function("quorvelProbe", &probe);
}
