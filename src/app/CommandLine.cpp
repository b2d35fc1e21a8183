/*
 * Answers the command line before any display exists. The arguments are parsed on their own
 * parser; a mistake goes through usageError, --help and --version through answer, and their exit
 * codes go back to the caller. An empty result means the program should go on to its window.
 * Errors are checked first, so "--help extra" ends with code 2 and prints no help.
 */
#include "CommandLine.h"

#include "platform/Platform.h"
#include "runtime/OneLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

constexpr char kProgram[] = "quorvel";

int usageError(const QString& what) {
    // The two-argument arg() fills both places in one pass, so a "%1" typed by the user and quoted
    // in the message is not replaced again.
    platform::WriteToConsole(platform::Console::Error,
                             QStringLiteral("%1: %2 Try '%1 --help'.\n")
                                 .arg(QLatin1String(kProgram), vcl::OneLine(what)));
    return 2;
}

// An answer where the user reads it: exit code 0, or 1 with a line when it could not be
// written (a full disk, a closed pipe).
int answer(const QString& text) {
    if (platform::WriteToConsole(platform::Console::Out, text))
        return 0;
    // Taken before the next write, which may change errno.
    const int error = errno;
    platform::WriteToConsole(
        platform::Console::Error,
        QStringLiteral("%1: cannot write to standard output: %2\n")
            .arg(QLatin1String(kProgram), QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}

QString helpText(const QCommandLineParser& parser) {
    // The usage line names the program as QCoreApplication::arguments() does.
    int argc = 1;
    char program[] = "quorvel";
    char* argv[] = {program, nullptr};
    // helpText() needs an application object for the program's name. This one is gone when the
    // function returns, before main makes the real one; two must not exist together.
    QCoreApplication names(argc, argv);
    return parser.helpText() +
           QStringLiteral(
               "\nQt's own options (-platform, -style, -reverse, ...) are not accepted: the\n"
               "environment chooses the display (QT_QPA_PLATFORM) and the scale\n"
               "(QT_SCALE_FACTOR). See quorvel(1).\n");
}

} // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv) {
    if (argc <= 1)
        return std::nullopt;

    QCommandLineParser parser;
    // "-reverse" is one unknown option, not the letters r, e, v, ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Quorvel: secondary-school mathematics in Brazilian Portuguese (determinants,\n"
        "the discriminant of a quadratic equation, distance and midpoint of two points)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    // The value name makes the option take a value: "-session" without an id is a parse error and
    // ends with code 2.
    QCommandLineOption session(QStringLiteral("session"), QString(), QStringLiteral("id"));
    session.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, session});

    // parse() skips the first entry as the program's name, so the user's arguments follow from
    // index 1.
    QStringList arguments{QLatin1String(kProgram)};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(extra.first()));

    // With both options given, help wins and the version is not printed.
    if (parser.isSet(help))
        return answer(helpText(parser));
    if (parser.isSet(version))
        return answer(
            QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(QUORVEL_VERSION)));
    return std::nullopt;
}

} // namespace app
