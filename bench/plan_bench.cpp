// The plan's repaint at "fit" zoom (a 10 x 10 m room and a 200 x 200 m hall) on a window-sized
// image (Arg 1 with the pieces' marks, 0 without), the plan's SVG text (its size as the counter
// "bytes"), and writing the estimate's PDF.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "plan/estimate.h"
#include "plan/plan_painter.h"
#include "plan/svg.h"
#include "plan/writers.h"

namespace {

layout::Layout layoutOf(int side) {
    layout::Input input;
    input.room = {side, side};
    input.distance = layout::Distance::Near;
    return layout::computeLayout(input);
}

// The plan window's drawing area at its opening size.
void repaint(benchmark::State& state, int side) {
    const layout::Layout l = layoutOf(side);
    QImage image(760, 600, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    plan::View view = plan::fitView(l.input.room, image.rect(), QFontMetricsF(font).height());
    view.visible = image.rect();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        painter.fillRect(image.rect(), Qt::white);
        plan::drawPlan(painter, l, view, {true, true, state.range(0) != 0});
    }
}

// A 200 m hall zoomed in to about 6 m across the window, where every piece's mark is written;
// with the marks given (as a window may keep them) or left to the drawing (kept from the
// last repaint while the pieces stay the same); Arg 0 draws no marks.
void zoomedHall(benchmark::State& state, bool keepMarks) {
    const layout::Layout l = layoutOf(200000);
    const layout::PieceMarks marks = plan::planMarks(l);
    QImage image(760, 600, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    plan::View view;
    view.scale = 0.12;
    view.origin = QPointF(-50000 * view.scale, -50000 * view.scale);
    view.visible = image.rect();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        painter.fillRect(image.rect(), Qt::white);
        plan::drawPlan(painter, l, view, {true, true, state.range(0) != 0}, keepMarks ? &marks : nullptr);
    }
}

void BM_RepaintHallZoomedKeptMarks(benchmark::State& state) { zoomedHall(state, true); }
void BM_RepaintHallZoomedMarksNotGiven(benchmark::State& state) { zoomedHall(state, false); }

void BM_RepaintRoom10m(benchmark::State& state) { repaint(state, 10000); }
void BM_RepaintHall200m(benchmark::State& state) { repaint(state, 200000); }

// The plan file's SVG as the toolkit-free writer makes it: scene, frame and text.
void planSvg(benchmark::State& state, int side) {
    const layout::Layout l = layoutOf(side);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = plan::planSvg(l, {});
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = double(bytes);
}

void BM_PlanSvgRoom10m(benchmark::State& state) { planSvg(state, 10000); }
void BM_PlanSvgHall200m(benchmark::State& state) { planSvg(state, 200000); }

void estimatePdf(benchmark::State& state, int side) {
    plan::Estimate e;
    e.date = {2026, 12, 16};
    e.input.length = e.input.width = plan::metres(side).toStdString();
    e.layout = layoutOf(side);
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        e.rows[i].name = "Материал " + std::to_string(i);
        e.rows[i].quantity = std::to_string(e.layout->counts[i]);
        e.rows[i].byNorm = e.rows[i].byLayout = e.layout->counts[i];
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("estimate.pdf"));
    for (auto _ : state) {
        if (plan::writeEstimatePdf(path, e)) state.SkipWithError("the PDF was not written");
    }
}

void BM_EstimatePdfRoom10m(benchmark::State& state) { estimatePdf(state, 10000); }
void BM_EstimatePdfHall200m(benchmark::State& state) { estimatePdf(state, 200000); }

BENCHMARK(BM_RepaintRoom10m)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintHall200m)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintHallZoomedKeptMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintHallZoomedMarksNotGiven)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanSvgRoom10m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanSvgHall200m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimatePdfRoom10m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimatePdfHall200m)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
