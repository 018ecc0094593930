// The cost of the window: build the whole calculator offscreen, attach its widgets, show it,
// let the loop paint it, tear it down; beside the same number of bare Qt widgets of the same
// kinds, places and texts. Run with --benchmark_repetitions=N to get medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ui/qt_text.h"
#include "calculator/control_table.h"
#include "ui/calculator_window.h"
#include "ui/program.h"
#include "ui/sound_service.h"

namespace {

void CalculatorWindow(benchmark::State& state) {
    ui::SilentSoundService sounds;
    for (auto _ : state) {
        auto calculator = std::make_unique<ui::CalculatorWindow>(sounds);
        calculator->start();
        QCoreApplication::processEvents();
        calculator.reset();
    }
}
BENCHMARK(CalculatorWindow)->Unit(benchmark::kMillisecond);

// The baseline: every visible control as a plain widget with its text and geometry.
void BareWidgets(benchmark::State& state) {
    int visible = 0;
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(calculator::kWindowWidth, calculator::kWindowHeight);
        visible = 0;
        for (const calculator::ControlRow& row : calculator::controlTable()) {
            if (row.hidden) continue;
            QWidget* w = nullptr;
            switch (row.kind) {
            case calculator::ControlKind::Label: w = new QLabel(ui::fromUtf8(row.text), window.get()); break;
            case calculator::ControlKind::Edit: w = new QLineEdit(ui::fromUtf8(row.text), window.get()); break;
            case calculator::ControlKind::Radio: w = new QRadioButton(ui::fromUtf8(row.text), window.get()); break;
            case calculator::ControlKind::Combo: {
                auto* combo = new QComboBox(window.get());
                combo->addItems(ui::fromUtf8(row.text).split(QStringLiteral("\r\n")));
                w = combo;
                break;
            }
            case calculator::ControlKind::Button: w = new QPushButton(ui::fromUtf8(row.text), window.get()); break;
            }
            w->setGeometry(row.x, row.y, row.width, row.height);
            ++visible;
        }
        window->show();
        QCoreApplication::processEvents();
        window.reset();
    }
    state.counters["widgets"] = visible;
}
BENCHMARK(BareWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

// The offscreen platform prints a line for each size constraint it cannot pass on; no real
// platform does, so neither benchmark should pay for writing it.
QtMessageHandler standardHandler = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (standardHandler) standardHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char** argv) {
    // Offscreen unless told otherwise, so the benchmark needs no display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(dropPlatformNotices);
    QApplication app(argc, argv);
    ui::applyLookAndFeel();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
