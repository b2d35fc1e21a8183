// The real program's command line, run as a user runs it from a terminal with no display:
// what it answers must need none, and Qt's own options must never reach Qt. On Windows the
// answers reach the redirected handles as Windows text, lines ending in CRLF.
#include "DataTable.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void refusesWhatItDoesNotTake_data();
    void refusesWhatItDoesNotTake();
    void anAnswerNotWrittenFails_data();
    void anAnswerNotWrittenFails();

private:
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Run run(const QStringList& arguments, const QString& outFile = QString());
};

namespace {

// The output as text: on Windows every line must end in "\r\n", and a bare '\n' shows as
// "<LF>", failing the comparisons.
QString asText(const QByteArray& output) {
    QString text = QString::fromLocal8Bit(output);
#ifdef Q_OS_WIN
    const QString lineEnd = QStringLiteral("\r\n");
    QStringList lines = text.split(lineEnd);
    for (QString& line : lines)
        line.replace(QLatin1Char('\n'), QLatin1String("<LF>"));
    text = lines.join(QLatin1Char('\n'));
#endif
    return text;
}

} // namespace

TestCommandLine::Run TestCommandLine::run(const QStringList& arguments, const QString& outFile) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these, anything that went on to open the window would end with the
    // no-display message and code 1 instead of the answer asked for.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outFile.isEmpty())
        process.setStandardOutputFile(outFile);
    // Beside the test where the build puts every program in one folder (Windows).
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QUORVEL_BINARY), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), asText(process.readAllStandardOutput()),
            asText(process.readAllStandardError())};
}

void TestCommandLine::answersWithoutADisplay_data() {
    const DataTable<QStringList, QString> row("arguments", "outStart");

    const QString usage = QStringLiteral("Usage: quorvel [options]\n");
    const QString version = QStringLiteral("quorvel " QUORVEL_VERSION "\n");
    row("--help", {"--help"}, usage);
    row("-h", {"-h"}, usage);
    row("--version", {"--version"}, version);
    row("-v", {"-v"}, version);
    // Session managers start programs again with "-session ID" added.
    row("session manager's -session before --version", {"-session", "1a2b3c_4", "--version"},
        version);
}

void TestCommandLine::answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, outStart);

    const Run result = run(arguments);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(outStart), qPrintable(result.out));
    if (outStart.startsWith(QLatin1String("Usage"))) {
        for (const char* option : {"--help", "--version", "quorvel(1)"})
            QVERIFY2(result.out.contains(QLatin1String(option)), option);
        QVERIFY2(!result.out.contains(QLatin1String("-session")), "a hidden option is listed");
    } else {
        QCOMPARE(result.out, outStart);
    }
}

void TestCommandLine::refusesWhatItDoesNotTake_data() {
    const DataTable<QStringList, QString> row("arguments", "message");

    row("unknown long option", {"--bogus"}, "Unknown option 'bogus'.");
    row("unknown short option", {"-x"}, "Unknown option 'x'.");
    row("a file name", {"matriz.txt"}, "Unexpected argument 'matriz.txt'.");
    row("-session without its id", {"-session"}, "Missing value after '-session'.");
    row("a good option beside a bad one", {"--version", "--bogus"}, "Unknown option 'bogus'.");
    // Qt's own options: each would change the window if it reached Qt (mirror it, restyle it,
    // rename or move it, choose another display); the program refuses them all before Qt
    // exists. "-platform offscreen" would even open the window here, with no display.
    row("-reverse", {"-reverse"}, "Unknown option 'reverse'.");
    row("-stylesheet FILE", {"-stylesheet", "STYLESHEET"}, "Unknown option 'stylesheet'.");
    row("-qwindowtitle", {"-qwindowtitle", "Outro"}, "Unknown option 'qwindowtitle'.");
    row("-qwindowgeometry", {"-qwindowgeometry", "300x200+0+0"},
        "Unknown option 'qwindowgeometry'.");
    row("-platform", {"-platform", "offscreen"}, "Unknown option 'platform'.");
    row("--platform", {"--platform", "offscreen"}, "Unknown option 'platform'.");
    row("-style", {"-style", "fusion"}, "Unknown option 'style'.");
    row("--help-all, which lists Qt's options in Qt programs", {"--help-all"},
        "Unknown option 'help-all'.");
    // Echoed raw, a terminal would act on the escape and the line would be two.
    row("an option with an escape sequence and a line break", {"--x\x1b[31mred\nsecond"},
        "Unknown option 'x\\x1b[31mred\\nsecond'.");
    row("an argument with a carriage return and a tab", {"a\rb\tc"},
        "Unexpected argument 'a\\rb\\tc'.");
}

void TestCommandLine::refusesWhatItDoesNotTake() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // A real style sheet, black on black, in case the option ever reached Qt.
    QTemporaryFile styleSheet;
    QVERIFY(styleSheet.open());
    styleSheet.write("QLineEdit { color: black; background: black; }\n"
                     "QWidget { background: black; }\n");
    styleSheet.close();
    arguments.replaceInStrings(QStringLiteral("STYLESHEET"), styleSheet.fileName());

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, QStringLiteral("quorvel: %1 Try 'quorvel --help'.\n").arg(message));
}

void TestCommandLine::anAnswerNotWrittenFails_data() {
    const DataTable<QString> row("option");
    row("--help", "--help");
    row("--version", "--version");
}

// On a full disk the answer is lost: the exit code says so, and a line on stderr says why.
void TestCommandLine::anAnswerNotWrittenFails() {
    QFETCH(QString, option);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    const Run result = run({option}, QStringLiteral("/dev/full"));
    QCOMPARE(result.exitCode, 1);
    // The reason is the C library's, in the user's language.
    const QString start = QStringLiteral("quorvel: cannot write to standard output: ");
    QVERIFY2(result.err.startsWith(start) && result.err.size() > start.size() + 1 &&
                 result.err.count(QLatin1Char('\n')) == 1 && result.err.endsWith(QLatin1Char('\n')),
             qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
