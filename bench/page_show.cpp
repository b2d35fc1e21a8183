// The first show of each page, building its controls and decoding its pictures included: in a
// freshly built main window that shows the cover (the Matrizes page, for the cover itself),
// the time from choosing the page until the window is painted with it. Each iteration builds a
// new window, so every page is built and every picture is decoded again.
// The counter first_ms is the first iteration, before any glyph of the page was drawn in the
// process; run one page per process (--benchmark_filter=FirstShow/cover) for the cold figure.
// BM_ShowAfterPointer/PAGE is the show of a page after the pointer passed over its tab, as it
// does before a click: the window builds the page on that move, before the clock starts.
// BM_ShowAgain/PAGE shows a page that was shown once already (built, decoded, its glyphs
// drawn): what any page switch costs, the floor under the other two.
// Run: QT_QPA_PLATFORM=offscreen build/default/bench/bench_pages
#include "Unit1.h"
#include "controls/TImage.h"
#include "runtime/Startup.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include <chrono>
#include <memory>
#include <string>

namespace {

struct Page {
    const char* name;
    int index;
    bool pictures;
};

constexpr Page kPages[] = {{"cover", 0, true},    {"matrices", 1, false},    {"equations", 2, true},
                           {"geometry", 3, true}, {"trigonometry", 4, true}, {"author", 5, false}};

// The pointer moving over the page's tab.
void MovePointerOver(QTabWidget* notebook, int index) {
    QTabBar* tabs = notebook->tabBar();
    const QPointF at = tabs->tabRect(index).center();
    QMouseEvent move(QEvent::MouseMove, at, tabs->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &move);
    QCoreApplication::processEvents();
}

enum class Path { Keyboard, PointerFirst, Again };

void BM_FirstShow(benchmark::State& state, Page page, Path path) {
    const bool pointerFirst = path == Path::PointerFirst;
    const int index = page.index;
    bool first = true;
    for (auto _ : state) {
        auto window = std::make_unique<Tform1>();
        auto* notebook = window->findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
        if (!notebook) {
            state.SkipWithError("no notebook");
            return;
        }
        notebook->setCurrentIndex(index == 0 ? 1 : 0);
        window->show();
        // Until the window has settled: shown, resized to its outer size and painted.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();

        if (path == Path::Again) {
            notebook->setCurrentIndex(index);
            QCoreApplication::sendPostedEvents();
            notebook->setCurrentIndex(index == 0 ? 1 : 0);
            QCoreApplication::sendPostedEvents();
        }
        if (pointerFirst)
            MovePointerOver(notebook, index);
        const auto start = std::chrono::steady_clock::now();
        notebook->setCurrentIndex(index);
        // The update request the page switch posted: painting and flushing what changed.
        QCoreApplication::sendPostedEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (first) {
            state.counters["first_ms"] = elapsed.count() * 1000;
            first = false;
        }

        const auto pictures = notebook->widget(index)->findChildren<vcl::TImage*>();
        for (const vcl::TImage* picture : pictures) {
            if (picture->decodeCount() != 1 || !picture->isDecoded()) {
                state.SkipWithError("a picture of the page was not decoded by its first show");
                return;
            }
        }
        if (pictures.isEmpty() == page.pictures) {
            state.SkipWithError(page.pictures ? "the page holds no picture"
                                              : "the page holds a picture");
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto application = vcl::StartApplication(); // the window users see: its fonts too
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Path path : {Path::Keyboard, Path::PointerFirst, Path::Again}) {
        for (const Page& page : kPages) {
            const std::string name = path == Path::Keyboard       ? "BM_FirstShow/"
                                     : path == Path::PointerFirst ? "BM_ShowAfterPointer/"
                                                                  : "BM_ShowAgain/";
            benchmark::RegisterBenchmark((name + page.name).c_str(), BM_FirstShow, page, path)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(40);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
