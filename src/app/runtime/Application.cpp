#include "Application.h"

#include "Dialogs.h"
#include "controls/Accessible.h"
#include "numbers/numbers.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication() {
    Application = this;
    InstallAccessibleControls();
    InstallAccessibleBoxes(); // announced as alerts
    QCoreApplication::instance()->installEventFilter(this);
    platform::ForwardRegionalSettingsChanges();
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

void TApplication::loadToolkitTexts() {
    // Qt's Hebrew, Arabic and Persian texts would turn every window right to left (the tab
    // row reversed, "3 X 3" drawn "X 3 3"); the stored form is left to right in every language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    if (!platform::MessagesInPlainLocale() &&
        toolkitTexts_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTexts_);
}

void TApplication::readRegionalSettings() {
    decimalSeparator_ = quorvel::DecimalSeparatorFor(platform::UserDecimalSymbol().toStdString());
}

void ShowMessage(const QString& text) {
    MessageDialog(Application ? Application->title() : QString(), text);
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
