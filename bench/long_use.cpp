// Long use: the heap that typed computations leave behind once the pages are built. Each
// computation selects each field of the 2 x 2 matrix, types a number of one to three digits
// over it and clicks the button, by key and pointer events as a user does; "clicks" only
// clicks the button. The counter is the growth of the heap in use (mallinfo2) over the
// iterations, per computation, after a warm-up of 1,000.
// Run: QT_QPA_PLATFORM=offscreen build/default/bench/bench_long_use
// Seen here: the fields' undo histories were the growth (3 x 3, typed: 9.1 MiB over 10,000
// computations, 930 bytes each); with BoundUndoHistories (controls/FieldText.h), 0 on every page.
#include "Unit1.h"
#include "runtime/Startup.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <malloc.h>

#include <random>

namespace {

Tform1* window = nullptr;

template <typename T> T* control(const char* name) {
    return window->findChild<T*>(QLatin1String(name));
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// A page's computation: its page, its fields, its button.
struct Computation {
    const char* name;
    int page;
    QStringList fields;
    const char* button;
};

const QList<Computation> computations{
    {"matrix_2x2", 1, {"Edit10", "Edit11", "Edit12", "Edit13"}, "BitBtn4"},
    {"matrix_3x3",
     1,
     {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"},
     "BitBtn1"},
    {"equation", 2, {"Edit16", "Edit17", "Edit18"}, "Button1"},
    {"distance", 3, {"Edit20", "Edit22", "Edit23", "Edit24"}, "Button2"},
};

void compute(const Computation& computation, bool typed, std::mt19937& random) {
    if (typed) {
        for (const QString& name : computation.fields) {
            auto* field = control<QLineEdit>(qPrintable(name));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::number(random() % 999 + 1));
        }
    }
    QTest::mouseClick(control<QPushButton>(computation.button), Qt::LeftButton);
}

void BM_LongUse(benchmark::State& state, const Computation& computation, bool typed) {
    control<QTabWidget>("TabbedNotebook1")->setCurrentIndex(computation.page);
    std::mt19937 random(2026);
    for (int i = 0; i < 1000; ++i)
        compute(computation, typed, random);
    const std::size_t before = heapInUse();
    for (auto _ : state)
        compute(computation, typed, random);
    const double grown = double(heapInUse()) - double(before);
    state.counters["heap_bytes_per_computation"] = grown / double(state.iterations());
    state.counters["heap_kib_grown"] = grown / 1024;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto application = vcl::StartApplication();
    Tform1 form;
    window = &form;
    form.ensureAllPages();
    form.show();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Computation& computation : computations) {
        for (const bool typed : {true, false}) {
            const std::string name =
                std::string("BM_LongUse/") + computation.name + (typed ? "/typed" : "/clicks");
            benchmark::RegisterBenchmark(name.c_str(), BM_LongUse, computation, typed)
                ->Iterations(10000)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
