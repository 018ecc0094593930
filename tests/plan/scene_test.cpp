// The plan scene, its frame and the SVG writer: what is drawn follows the layout piece by piece,
// hovering answers from the scene, and the SVG is well-formed with its texts escaped.
#include <QFont>
#include <QXmlStreamReader>

#include <map>

#include <gtest/gtest.h>

#include "plan/plan_painter.h"
#include "plan/scene.h"
#include "plan/svg.h"

namespace {

layout::Layout layoutOf(int length, int width, layout::MainsDirection mains = layout::MainsDirection::AlongLength) {
    layout::Input input;
    input.room = {length, width};
    input.distance = layout::Distance::Near;
    input.settings.mains = mains;
    return layout::computeLayout(input);
}

TEST(Scene, HoldsEveryPieceOnceWithItsPartAndIndex) {
    for (auto mains : {layout::MainsDirection::AlongLength, layout::MainsDirection::AlongWidth}) {
        const layout::Layout l = layoutOf(7300, 4100, mains);
        const plan::Scene scene(l);
        struct Expect {
            plan::Range range;
            plan::Part part;
            std::size_t count;
        };
        const Expect expected[] = {
            {scene.inserts, plan::Part::Insert, l.inserts.size()},
            {scene.rows, plan::Part::Insert, l.rows.size()},
            {scene.mains, plan::Part::Main, l.mains.size()},
            {scene.mainPieces, plan::Part::Main, l.mainPieces.size()},
            {scene.guides, plan::Part::Guide, l.guides.size()},
            {scene.sheets, plan::Part::Sheet, l.sheetPieces.size()},
            {scene.connectors, plan::Part::Connector, l.connectors.size()},
            {scene.hangers, plan::Part::Hanger, l.hangers.size()},
            {scene.joints, plan::Part::Joint, l.joints.size()},
            {scene.dowels, plan::Part::Dowel, l.dowels.size()},
        };
        for (const Expect& e : expected) {
            ASSERT_GT(e.count, 0u);
            ASSERT_EQ(e.range.end - e.range.begin, e.count) << int(e.part);
            for (std::size_t i = 0; i < e.count; ++i) {
                const plan::Primitive& p = scene.items[e.range.begin + i];
                EXPECT_EQ(p.part, e.part);
                EXPECT_EQ(p.index, int(i));
                if (p.shape == plan::Shape::Tick) continue;  // its second point is a direction
                EXPECT_LE(p.x0, p.x1);
                EXPECT_LE(p.y0, p.y1);
            }
        }
        // Every dowel's tick points into the room from its wall.
        for (std::size_t i = scene.dowels.begin; i < scene.dowels.end; ++i) {
            const plan::Primitive& d = scene.items[i];
            EXPECT_EQ(std::abs(d.x1) + std::abs(d.y1), 1.0);
            EXPECT_GE(d.x0 + d.x1 * 10, 0);
            EXPECT_LE(d.x0 + d.x1 * 10, l.input.room.length);
            EXPECT_GE(d.y0 + d.y1 * 10, 0);
            EXPECT_LE(d.y0 + d.y1 * 10, l.input.room.width);
        }
        // The cut lines are the pieces' inner far edges, none on a wall.
        for (std::size_t i = scene.cutLines.begin; i < scene.cutLines.end; ++i) {
            const plan::Primitive& c = scene.items[i];
            EXPECT_TRUE(c.x0 == c.x1 ? c.x0 < l.input.room.length : c.y0 < l.input.room.width);
        }
    }
}

TEST(Scene, HitsTheMarkersBeforeThePiecesAndTheSheetsOnlyWithTheirLayer) {
    const layout::Layout l = layoutOf(5000, 4000);
    const plan::Scene scene(l);
    const layout::Point h = l.hangers[3].at;
    EXPECT_EQ(plan::hitAt(scene, h.x, h.y, 20, true), (plan::Hit{plan::Part::Hanger, 3}));
    const layout::Point c = l.connectors[2].at;
    EXPECT_EQ(plan::hitAt(scene, c.x + 5, c.y, 20, true), (plan::Hit{plan::Part::Connector, 2}));
    // Inside a sheet piece away from every line: the piece, or nothing without the sheets.
    const layout::Rect& r = l.sheetPieces.front().at;
    const auto sheet = plan::hitAt(scene, r.x0 + 300, r.y0 + 300, 20, true);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->part, plan::Part::Sheet);
    EXPECT_FALSE(plan::hitAt(scene, r.x0 + 300, r.y0 + 300, 20, false));
    // The window's tooltip is the scene's text.
    EXPECT_EQ(plan::describeAt(l, QPointF(h.x, h.y), 20, true).toStdString(),
              plan::describe(scene, {plan::Part::Hanger, 3}));
}

TEST(Svg, TheBuiltInFontMeasuresAsTheToolkitDoes) {
    // The SVG's texts are placed by the table; it must agree with the font the pictures use.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(plan::kPictureFont);
    const plan::QtMetrics qt(font);
    const plan::SvgMetrics svg(plan::kPictureFont);
    for (const char* text : {"План каркаса потолка П113: помещение 5 × 4 м", "c = 1200", "Масштаб", "Л14", "№ 3"}) {
        for (plan::Font f : {plan::Font::Plain, plan::Font::Bold, plan::Font::Mark}) {
            const double a = qt.advance(f, text), b = svg.advance(f, text);
            EXPECT_NEAR(b, a, a * 0.05 + 1) << text << " font " << int(f);
        }
    }
    EXPECT_NEAR(svg.height(plan::Font::Plain), qt.height(plan::Font::Plain), 1.5);
}

// Each element's text and its class, in order; false where the XML is not well-formed.
bool readSvg(const std::string& svg, std::vector<std::string>& texts, std::map<std::string, int>* lines = nullptr) {
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::string group;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("g")) group = xml.attributes().value(QStringLiteral("class")).toString().toStdString();
        if (xml.name() == QLatin1String("line") && lines) ++(*lines)[group];
        if (xml.name() == QLatin1String("text")) texts.push_back(xml.readElementText().toStdString());
    }
    return !xml.hasError();
}

TEST(Svg, IsWellFormedWithItsTextsEscaped) {
    plan::Frame frame;
    const std::string awkward = "a < b & c > \"d\" 'e' № ×";
    plan::Op text;
    text.kind = plan::Op::Text;
    text.text = awkward;
    frame.ops.push_back(text);
    std::vector<std::string> texts;
    ASSERT_TRUE(readSvg(plan::svgDocument(frame, {100, 50}, plan::SvgMetrics(14), "<План & план>"), texts));
    EXPECT_EQ(texts, std::vector<std::string>{awkward});
}

TEST(Svg, APlanFileHasOneLinePerPieceInView) {
    // A room, a reinforced-cell-like dense room, and a hall: well-formed at every size.
    for (auto [length, width] : {std::pair{5000, 4000}, std::pair{12000, 8400}, std::pair{200000, 200000}}) {
        const layout::Layout l = layoutOf(length, width);
        std::vector<std::string> texts;
        std::map<std::string, int> lines;
        ASSERT_TRUE(readSvg(plan::planSvg(l, {}), texts, &lines)) << length;
        // The mains each one line, and the legend's key.
        EXPECT_EQ(lines["main"], int(l.mains.size()) + 1) << length;
        EXPECT_EQ(texts.front().rfind("План каркаса потолка П113", 0), 0u);
        if (length < 100000) {
            EXPECT_EQ(lines["insert"], int(l.inserts.size()) + 1) << length;
        } else {
            // A hall's inserts are under a pixel apart at the mains: whole rows.
            EXPECT_EQ(lines["insert"], int(l.rows.size()) + 1);
        }
    }
}

TEST(Svg, WritesEveryOperationOfTheFrame) {
    // One group per drawing operation and one text per text: the SVG leaves nothing out of what
    // the QPainter back end paints from the same frame.
    const layout::Layout l = layoutOf(5000, 4000);
    const plan::Scene scene(l);
    const plan::SvgMetrics metrics(plan::kPictureFont);
    const plan::Box page{0, 0, 1600, 1400};
    plan::Frame frame;
    plan::composeSheet(frame, scene, page, {}, metrics, page);
    std::size_t groups = 0, texts = 0;
    for (const plan::Op& op : frame.ops) (op.kind == plan::Op::Text ? texts : groups) += 1;
    QXmlStreamReader xml(QByteArray::fromStdString(plan::svgDocument(frame, {1600, 1400}, metrics, "")));
    std::size_t g = 0, t = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            g += xml.name() == QLatin1String("g");
            t += xml.name() == QLatin1String("text");
        }
    }
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(g, groups);
    EXPECT_EQ(t, texts);
}

TEST(Frame, CullsToTheVisiblePartOfAHall) {
    // A corner of a hall in view: a few hundred pieces, not the hall's hundred thousand.
    const layout::Layout l = layoutOf(200000, 200000);
    const plan::Scene scene(l);
    const plan::SvgMetrics metrics(12);
    plan::Placement view;
    view.scale = 0.1;  // 8 m across 800 pixels
    view.origin = {20, 20};
    view.visible = {0, 0, 800, 600};
    plan::Frame frame;
    plan::composePlan(frame, scene, view, {true, false, false}, metrics, view.visible);
    ASSERT_FALSE(frame.points.empty());
    EXPECT_LT(frame.points.size(), 5000u);
    // Every line drawn meets the visible rectangle (a piece's far end may reach beyond it).
    for (const plan::Op& op : frame.ops) {
        if (op.kind != plan::Op::Lines) continue;
        for (std::uint32_t i = 0; i < op.count; ++i) {
            const plan::Pt a = frame.points[op.first + 2 * i], b = frame.points[op.first + 2 * i + 1];
            EXPECT_LE(std::min(a.x, b.x), 800 + 10);
            EXPECT_LE(std::min(a.y, b.y), 600 + 10);
        }
    }
}

}  // namespace
