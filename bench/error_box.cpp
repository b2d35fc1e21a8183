// The error box for field texts as long and as heavy as a field can hold (32767 UTF-16 units):
// the time from the report of the conversion error until the box is on screen, painted.
// Each iteration opens a new box and closes it once it has been painted.
// Run: QT_QPA_PLATFORM=offscreen build/default/bench/bench_error_box
#include "numbers/numbers.h"
#include "runtime/Application.h"
#include "runtime/Startup.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <chrono>
#include <string>

namespace {

constexpr int kFieldLimit = 32767;

struct Text {
    const char* name;
    QString text;
};

QList<Text> heavyTexts() {
    const QChar acute(0x0301);
    return {
        {"short", QStringLiteral("abc")},
        {"nines", QString(kFieldLimit, QLatin1Char('9'))},
        {"words", QStringLiteral("ab ").repeated(kFieldLimit / 3)},
        {"one_cluster", QLatin1Char('a') + QString(kFieldLimit - 1, acute)},
        {"accents_only", QString(kFieldLimit, acute)},
        {"accented_letters", QStringLiteral("a\u0301").repeated(kFieldLimit / 2)},
        {"clusters_of_100", (QLatin1Char('a') + QString(99, acute)).repeated(kFieldLimit / 100)},
        {"bidi_override", QChar(0x202E) + QStringLiteral("123abc")},
        {"many_overrides", QStringLiteral("\u202Ea\u202Db").repeated(kFieldLimit / 4)},
        {"emoji_zwj", QStringLiteral("\U0001F469\u200D\U0001F467").repeated(kFieldLimit / 5)},
    };
}

void BM_ErrorBox(benchmark::State& state, const QString& field) {
    for (auto _ : state) {
        std::chrono::steady_clock::time_point painted;
        // Runs inside the box's own loop, once the box is shown: paints what is pending,
        // then closes the box.
        QTimer::singleShot(0, [&] {
            QCoreApplication::sendPostedEvents();
            painted = std::chrono::steady_clock::now();
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->reject();
        });
        const auto start = std::chrono::steady_clock::now();
        vcl::Dispatch([&] {
            throw quorvel::EConvertError(quorvel::ConvertErrorMessage(field.toStdString()));
        });
        const std::chrono::duration<double> elapsed = painted - start;
        state.SetIterationTime(elapsed.count());
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto application = vcl::StartApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Text& text : heavyTexts()) {
        benchmark::RegisterBenchmark((std::string("BM_ErrorBox/") + text.name).c_str(), BM_ErrorBox,
                                     text.text)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
