#include "Application.h"

#include "Dialogs.h"
#include "controls/Accessible.h"
#include "numbers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication() {
    Application = this;
    InstallAccessibleControls(); // the boxes are announced as alerts
    QCoreApplication::instance()->installEventFilter(this);
    loadToolkitTexts();
}

TApplication::~TApplication() {
    if (Application == this)
        Application = nullptr;
}

void TApplication::setTitle(const QString& title) {
    title_ = title;
    QGuiApplication::setApplicationDisplayName(title);
}

namespace {

// The decimal symbol of the user's numeric locale. On Unix Qt reads the environment only
// once, so it is read again here with Qt's own precedence: LC_ALL, LC_NUMERIC, LANG.
QString userDecimalSymbol() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name).decimalPoint();
    }
    return QLocale::c().decimalPoint();
#else
    return QLocale::system().decimalPoint();
#endif
}

// Whether the user's messages are in the C or POSIX locale, where Qt's texts stay English even
// when LANGUAGE names a language (as with every gettext program).
bool messagesInPlainLocale() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
                   name == QLatin1String("POSIX");
    }
    return true;
#else
    return false;
#endif
}

} // namespace

void TApplication::loadToolkitTexts() {
    // Qt's Hebrew, Arabic and Persian texts would turn every window right to left (the tab
    // row reversed, "3 X 3" drawn "X 3 3"); the stored form is left to right in every language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    if (!messagesInPlainLocale() &&
        toolkitTexts_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTexts_);
}

void TApplication::readRegionalSettings() {
    decimalSeparator_ = quorvel::DecimalSeparatorFor(userDecimalSymbol().toStdString());
}

void ShowMessage(const QString& text) {
    MessageDialog(Application ? Application->title() : QString(), text);
}

void ShowErrorBox(const QString& text) {
    ErrorDialog(Application ? Application->title() : QString(), text);
}

void TApplication::handleException(const std::exception& error) {
    const auto* known = dynamic_cast<const quorvel::Exception*>(&error);
    const std::string message = known ? known->message() : std::string(error.what());
    ErrorDialog(title_, QString::fromStdString(quorvel::ErrorBoxText(message)));
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        readRegionalSettings();
    return QObject::eventFilter(watched, event);
}

} // namespace vcl
