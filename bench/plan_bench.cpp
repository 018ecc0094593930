// The plan's repaint at "fit" zoom (a 10 x 10 m room and a 200 x 200 m hall) on a window-sized
// image (Arg 1 with the pieces' marks, 0 without), the plan's SVG text (its size as the counter
// "bytes"), and writing the estimate's PDF; an L-shaped room's SVG and the PDF of a three-room
// job (the L, a kitchen and a corridor).
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "estimate/room.h"
#include "layout/outline.h"
#include "plan/estimate.h"
#include "plan/job_document.h"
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

// The L of the closing note, 6 x 4 m with a 2.5 x 1.5 m corner cut out, and its 20 x 15 m twin.
void BM_PlanSvgLShaped(benchmark::State& state) {
    const int k = int(state.range(0));  // mm per decimetre of the small L: 100, or 333 for 20 x 13.3 m
    layout::Input input;
    input.outline = layout::outlineFromCorners(
                        {{0, 0}, {60 * k, 0}, {60 * k, 25 * k}, {35 * k, 25 * k}, {35 * k, 40 * k}, {0, 40 * k}})
                        .corners;
    const layout::Rect b = layout::bounds(input.outline);
    input.room = {b.x1, b.y1};
    input.distance = layout::Distance::Near;
    const layout::Layout l = layout::computeLayout(input);
    for (auto _ : state) {
        const std::string svg = plan::planSvg(l, {});
        benchmark::DoNotOptimize(svg.data());
    }
}

estimate::RoomInput benchRoom(std::string name, std::string length, std::string width, std::string corners) {
    estimate::RoomInput r;
    r.name = std::move(name);
    r.shape = corners.empty() ? estimate::Shape::Rectangle : estimate::Shape::Corners;
    r.job.length = std::move(length);
    r.job.width = std::move(width);
    r.corners = std::move(corners);
    r.job.base = layout::BaseCeiling::Concrete;
    r.job.distance = layout::Distance::Near;
    return r;
}

void BM_JobEstimatePdfThreeRooms(benchmark::State& state) {
    estimate::Project p;
    p.name = "Квартира";
    p.rooms = {benchRoom("Гостиная", {}, {}, "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4"), benchRoom("Кухня", "3", "2.5", {}),
               benchRoom("Коридор", "1.2", "4", {})};
    const estimate::JobEstimate job = estimate::makeJobEstimate(p, {2026, 12, 16});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    for (auto _ : state) {
        if (plan::writeJobEstimatePdf(path, job)) state.SkipWithError("the PDF was not written");
    }
}

BENCHMARK(BM_PlanSvgLShaped)->Arg(100)->Arg(333)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobEstimatePdfThreeRooms)->Unit(benchmark::kMillisecond);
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
