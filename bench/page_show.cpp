// The first show of each page, building its controls and decoding its pictures included: in a
// freshly built main window that shows the cover (the Matrizes page, for the cover itself),
// the time from choosing the page until the window is painted with it. Each iteration builds a
// new window, so every page is built and every picture is decoded again. A page is chosen as
// users choose it:
//   BM_FirstShow/keyboard/PAGE  Ctrl+Tab (Ctrl+Shift+Tab) page by page, the shorter way round,
//                               the event loop running between presses; the last is timed
//   BM_FirstShow/pointer/PAGE   a click: the pointer passes over the tab first, which builds
//                               the page before the clock starts
//   BM_FirstShow/direct/PAGE    chosen at once, as a screen reader's tab selection does
//   BM_ShowAgain/PAGE           a page shown once already (built, decoded, its glyphs drawn):
//                               what any page switch costs, the floor under the others
// The counter first_ms is the first iteration, before any glyph of the page was drawn in the
// process; run one page per process (--benchmark_filter=keyboard/cover) for the cold figure.
// Run: QT_QPA_PLATFORM=offscreen build/default/bench/bench_pages
#include "Unit1.h"
#include "controls/TImage.h"
#include "runtime/Startup.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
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

// Ctrl+Tab, or Ctrl+Shift+Tab with `backwards`, on the tab row, which passes it to the notebook.
void PressNextPage(QTabWidget* notebook, bool backwards) {
    const Qt::KeyboardModifiers modifiers =
        backwards ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    const int key = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(notebook->tabBar(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(notebook->tabBar(), &release);
}

// Turns of the event loop: what the window does between two things a user does.
void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

enum class Path { Keyboard, PointerFirst, Direct, Again };

void BM_FirstShow(benchmark::State& state, Page page, Path path) {
    const int index = page.index;
    const int start = index == 0 ? 1 : 0;
    const int count = 6;
    const int forwardSteps = (index - start + count) % count;
    const bool backwards = forwardSteps > count / 2;
    const int steps = backwards ? count - forwardSteps : forwardSteps;
    bool first = true;
    for (auto _ : state) {
        auto window = std::make_unique<Tform1>();
        auto* notebook = window->findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
        if (!notebook) {
            state.SkipWithError("no notebook");
            return;
        }
        notebook->setCurrentIndex(start);
        window->show();
        // Until the window has settled: shown, resized to its outer size, painted, and what
        // it builds after the first frame built.
        Settle();

        if (path == Path::Again) {
            notebook->setCurrentIndex(index);
            QCoreApplication::sendPostedEvents();
            notebook->setCurrentIndex(start);
            Settle();
        }
        if (path == Path::PointerFirst)
            MovePointerOver(notebook, index);
        if (path == Path::Keyboard) {
            for (int step = 1; step < steps; ++step) {
                PressNextPage(notebook, backwards);
                Settle();
            }
        }
        const auto begin = std::chrono::steady_clock::now();
        if (path == Path::Keyboard)
            PressNextPage(notebook, backwards);
        else
            notebook->setCurrentIndex(index);
        // The update request the page switch posted: painting and flushing what changed.
        QCoreApplication::sendPostedEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
        if (notebook->currentIndex() != index) {
            state.SkipWithError("the page was not reached");
            return;
        }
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
    for (const Path path : {Path::Keyboard, Path::PointerFirst, Path::Direct, Path::Again}) {
        for (const Page& page : kPages) {
            const std::string name = path == Path::Keyboard       ? "BM_FirstShow/keyboard/"
                                     : path == Path::PointerFirst ? "BM_FirstShow/pointer/"
                                     : path == Path::Direct       ? "BM_FirstShow/direct/"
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
