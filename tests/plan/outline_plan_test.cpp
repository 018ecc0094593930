// The plan of a room of another outline than the rectangle: its walls with their lengths and
// numbers, nothing drawn outside it, and its files.
#include <QXmlStreamReader>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "layout/list_tables.h"
#include "layout/outline.h"
#include "plan/plan_painter.h"
#include "plan/scene.h"
#include "plan/svg.h"
#include "plan/writers.h"

namespace {

// The L of the closing note: 6 × 4 m with a 2.5 × 1.5 m corner cut out.
layout::Outline lShape() {
    const layout::OutlineReading r =
        layout::outlineFromCorners({{0, 0}, {6000, 0}, {6000, 2500}, {3500, 2500}, {3500, 4000}, {0, 4000}});
    EXPECT_FALSE(r.error);
    return r.corners;
}

layout::Layout layoutOn(const layout::Outline& outline, layout::MainsDirection mains) {
    layout::Input input;
    input.outline = outline;
    input.room = {layout::bounds(outline).x1, layout::bounds(outline).y1};
    input.distance = layout::Distance::Near;
    input.settings.mains = mains;
    return layout::computeLayout(input);
}

// Whether a point (mm) lies inside or on the outline, with a little slack for a wall's line.
bool inside(const layout::Outline& o, double x, double y) {
    for (double dx : {-0.5, 0.0, 0.5})
        for (double dy : {-0.5, 0.0, 0.5})
            if (plan::insideOutline(o, x + dx, y + dy)) return true;
    return false;
}

TEST(OutlinePlan, AnLShapedRoomHasSixWallsWithTheirLengthsOutsideIt) {
    const layout::Outline outline = lShape();
    const layout::Layout l = layoutOn(outline, layout::MainsDirection::AlongLength);
    const plan::Scene scene(l);
    ASSERT_EQ(scene.walls.size(), 6u);
    ASSERT_EQ(scene.room.end - scene.room.begin, 6u);
    std::multiset<std::string> lengths, numbers;
    for (const plan::OutlineWall& w : scene.walls) {
        lengths.insert(w.length);
        numbers.insert(w.number);
        // A step out of the middle of the wall leaves the room; a step in stays in it.
        const double mx = (w.a.x + w.b.x) / 2.0, my = (w.a.y + w.b.y) / 2.0;
        EXPECT_FALSE(plan::insideOutline(outline, mx + 10 * w.outX, my + 10 * w.outY)) << w.number;
        EXPECT_TRUE(plan::insideOutline(outline, mx - 10 * w.outX, my - 10 * w.outY)) << w.number;
    }
    EXPECT_EQ(lengths, (std::multiset<std::string>{"6 м", "2.5 м", "2.5 м", "1.5 м", "3.5 м", "4 м"}));
    EXPECT_EQ(numbers, (std::multiset<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_NE(scene.title.front().find("контур 6 × 4 м, 20.25 кв.м"), std::string::npos) << scene.title.front();
}

TEST(OutlinePlan, NothingIsDrawnOutsideTheOutline) {
    const layout::Outline outline = lShape();
    for (auto mains : {layout::MainsDirection::AlongLength, layout::MainsDirection::AlongWidth}) {
        const layout::Layout l = layoutOn(outline, mains);
        const plan::Scene scene(l);
        // Every part of the scene: its both ends (a box's corners) in the room.
        for (const plan::Primitive& p : scene.items) {
            if (p.shape == plan::Shape::Tick) {
                EXPECT_TRUE(inside(outline, p.x0, p.y0));
                EXPECT_TRUE(inside(outline, p.x0 + 10 * p.x1, p.y0 + 10 * p.y1)) << "a dowel's tick points out";
                continue;
            }
            EXPECT_TRUE(inside(outline, p.x0, p.y0) && inside(outline, p.x1, p.y1))
                << int(p.part) << " " << p.x0 << "," << p.y0 << " " << p.x1 << "," << p.y1;
        }
        // The drawing: no part's line, marker, label or fill leaves the room on the page (the
        // dimension lines, the walls' numbers and the start corner stand outside by design).
        const plan::SvgMetrics metrics(plan::kPictureFont);
        const plan::Box page{0, 0, 1600, 1200};
        plan::Layers layers;
        const plan::Placement view = plan::planWithLegendPlacement(scene, page, metrics, layers, false);
        plan::Frame frame;
        plan::composePlan(frame, scene, view, layers, metrics, page);
        const double slack = 8 / view.scale;  // a marker's half size
        for (const plan::Op& op : frame.ops) {
            if (op.part == plan::Part::Room || op.part == plan::Part::Origin || op.kind == plan::Op::Text) continue;
            std::vector<plan::Pt> points;
            const plan::Pt* p = frame.points.data() + op.first;
            switch (op.kind) {
            case plan::Op::Lines: points.assign(p, p + 2 * op.count); break;
            case plan::Op::Polygon:
            case plan::Op::Ellipses: points.assign(p, p + op.count); break;
            default:  // corner and size
                for (std::uint32_t i = 0; i < op.count; ++i) {
                    points.push_back(p[2 * i]);
                    points.push_back({p[2 * i].x + p[2 * i + 1].x, p[2 * i].y + p[2 * i + 1].y});
                }
            }
            for (const plan::Pt d : points) {
                const double x = (d.x - view.origin.x) / view.scale, y = (d.y - view.origin.y) / view.scale;
                bool near = false;
                for (double dx : {-slack, 0.0, slack})
                    for (double dy : {-slack, 0.0, slack}) near = near || plan::insideOutline(outline, x + dx, y + dy);
                EXPECT_TRUE(near) << int(op.part) << " at " << x << ", " << y;
            }
        }
        // Nothing answers the pointer in the cut-out corner.
        EXPECT_FALSE(plan::hitAt(scene, 5000, 3500, 20, true));
    }
}

TEST(OutlinePlan, SvgNamesEveryWallAndTheOutlinesStartCorner) {
    const layout::Layout l = layoutOn(lShape(), layout::MainsDirection::AlongLength);
    QXmlStreamReader xml(QByteArray::fromStdString(plan::planSvg(l, {})));
    std::multiset<std::string> texts;
    int polygons = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("polygon")) ++polygons;
        if (xml.name() == QLatin1String("text")) texts.insert(xml.readElementText().toStdString());
    }
    ASSERT_FALSE(xml.hasError());
    for (const char* text : {"6 м", "4 м", "1.5 м", "3.5 м", "1", "6", "Угол отсчёта (x = 0, y = 0)"})
        EXPECT_EQ(texts.count(text) > 0, true) << text;
    EXPECT_EQ(texts.count("2.5 м"), 2u);
    // No rectangle's letters on an outline.
    EXPECT_EQ(texts.count("А"), 0u);
    // The sheets' fill, the walls and the start corner's triangle (twice: the plan and the legend).
    EXPECT_EQ(polygons, 4);
}

}  // namespace

TEST(OutlinePlan, TheGuidesCuttingListNamesTheWallsByTheirNumbers) {
    const layout::Layout l = layoutOn(lShape(), layout::MainsDirection::AlongLength);
    const layout::CutLists lists = layout::cutLists(l);
    const layout::TextTable t = layout::guideProfileCutTable(l, lists, layout::pieceMarks(l, lists));
    std::set<std::string> walls;
    for (const auto& row : t.rows) walls.insert(row.back());
    EXPECT_EQ(walls, (std::set<std::string>{"стена 1", "стена 2", "стена 3", "стена 4", "стена 5", "стена 6"}));
}

// A look at the pictures by hand: CEILCALC_PLAN_LOOK=folder writes them there.
TEST(OutlinePlan, PicturesToLookAt) {
    const QByteArray folder = qgetenv("CEILCALC_PLAN_LOOK");
    if (folder.isEmpty()) GTEST_SKIP();
    const layout::Layout l = layoutOn(lShape(), layout::MainsDirection::AlongLength);
    const QString dir = QString::fromLocal8Bit(folder);
    EXPECT_FALSE(plan::writePlan(dir + QStringLiteral("/l.png"), plan::FileFormat::Png, l, {}));
    EXPECT_FALSE(plan::writePlan(dir + QStringLiteral("/l.svg"), plan::FileFormat::Svg, l, {}));
    EXPECT_FALSE(plan::writePlan(dir + QStringLiteral("/l.pdf"), plan::FileFormat::Pdf, l, {}));
}
