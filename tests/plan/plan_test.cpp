#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "plan/estimate.h"
#include "plan/plan_painter.h"
#include "plan/writers.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"

namespace {

// The calculator on in-memory controls, after typing the sides and pressing "Расчёт!".
struct Calculated {
    scheme::MemorySoundService sounds;
    scheme::MemoryMessageBoxService boxes;
    scheme::MemoryEventLoop loop;
    scheme::MemoryHintRegistry hints;
    calculator::Platform platform{sounds, boxes, loop, hints, {}};
    calculator::CalculatorForm form{platform};

    Calculated(const std::string& length, const std::string& width, int distance = 1) {
        form.start();
        loop.runPending();
        type("LengthEdit", length);
        type("WidthEdit", width);
        form.combo("DistanceCombo").memoryControl().choose(distance);
        loop.runPending();
        form.button("CalculateButton").click();
        loop.runPending();
    }
    void type(std::string_view field, const std::string& text) {
        auto& control = form.edit(field).memoryControl();
        control.selectAll();
        control.paste(scheme::utf8ToCp1251(text));
    }
    plan::Estimate estimate(const layout::Settings& settings = {}) {
        return plan::estimateOfForm(form, settings, QDate(2026, 12, 16));
    }
};

layout::Layout layoutOf(int length, int width, layout::Settings settings = {}) {
    layout::Input input;
    input.room = {length, width};
    input.distance = layout::Distance::Near;
    input.settings = settings;
    return layout::computeLayout(input);
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

TEST(Estimate, ReadsTheFormAndTheLayout) {
    Calculated c("5", "4");
    const plan::Estimate e = c.estimate();
    EXPECT_EQ(e.area, "20");
    EXPECT_EQ(e.perimeter, "18");
    EXPECT_EQ(e.frame, "1200x500 мм.");
    EXPECT_EQ(e.base, "—");
    EXPECT_EQ(e.distance, "Меньше 120 мм.");
    ASSERT_TRUE(e.layout);
    const layout::Layout direct = layoutOf(5000, 4000);
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        EXPECT_EQ(e.rows[i].byLayout, QString::number(direct.counts[i])) << i;
        EXPECT_FALSE(e.rows[i].byNorm.isEmpty());
    }
    EXPECT_EQ(e.rows[0].byNorm, "7");
    EXPECT_EQ(plan::difference(e.rows[1]), "-1");  // 20 by norm, 19 by layout
}

TEST(Estimate, ARefusedRoomKeepsTheNormAndNamesTheReason) {
    Calculated c("0.2", "4");
    const plan::Estimate e = c.estimate();
    EXPECT_FALSE(e.layout);
    EXPECT_TRUE(e.refusal.contains("меньше 0.3 м")) << e.refusal.toStdString();
    EXPECT_EQ(e.rows[0].byLayout, "");
    EXPECT_EQ(plan::difference(e.rows[0]), "");
}

class PlanFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PlanFiles, EstimatePdfHoldsTheMaterialsAsText) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("5", "4");
    const plan::Estimate e = c.estimate();
    ASSERT_FALSE(plan::writeEstimatePdf(path("estimate.pdf"), e));
    QFile file(path("estimate.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    const QString text = pdfText(path("estimate.pdf"));
    EXPECT_TRUE(text.contains("Смета материалов: потолок П113")) << text.toStdString();
    EXPECT_TRUE(text.contains("16.12.2026"));
    EXPECT_TRUE(text.contains("Площадь: 20 кв.м., периметр: 18 пог.м."));
    EXPECT_TRUE(text.contains("1200x500 мм."));
    // Each material's line: its name, then its norm, unit and both quantities in order.
    for (const plan::EstimateRow& r : e.rows) {
        const QString line = text.section(r.name, 1, 1).section('\n', 0, 0).simplified();
        EXPECT_EQ(line, QStringList({r.norm, r.unit, r.byNorm, r.byLayout}).join(' ')) << r.name.toStdString();
    }
    EXPECT_TRUE(text.contains("c = 1200"));  // the plan's dimension lines are text too
}

TEST_F(PlanFiles, EstimateOfARefusedRoomSaysWhy) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("", "4");
    ASSERT_FALSE(plan::writeEstimatePdf(path("e.pdf"), c.estimate()));
    const QString text = pdfText(path("e.pdf")).simplified();
    EXPECT_TRUE(text.contains("Раскладка не построена: Длина потолка не задана.")) << text.toStdString();
}

TEST_F(PlanFiles, AHallFitsOnePageWithoutTheSheets) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("200", "200");
    const plan::Estimate e = c.estimate();
    ASSERT_TRUE(e.layout);
    ASSERT_FALSE(plan::writeEstimatePdf(path("hall.pdf"), e));
    const QString text = pdfText(path("hall.pdf"));
    EXPECT_EQ(text.count('\f'), 1);  // one page
    EXPECT_TRUE(text.contains("200 м"));
    EXPECT_FALSE(text.contains(plan::partName(plan::Part::CutLine)));  // no sheet layer in the legend
}

// Counts the SVG's drawn elements stroked in a colour (the generator groups by pen).
int strokedElements(const QByteArray& svg, const QString& colour, bool* valid) {
    QXmlStreamReader xml(svg);
    std::vector<bool> stroked;
    int count = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
            const bool inside = (!stroked.empty() && stroked.back() && stroke.isEmpty()) ||
                                stroke.compare(colour, Qt::CaseInsensitive) == 0;
            if (inside && xml.name() != QLatin1String("g")) ++count;
            stroked.push_back(inside);
        } else if (xml.isEndElement()) {
            stroked.pop_back();
        }
    }
    *valid = !xml.hasError();
    return count;
}

TEST_F(PlanFiles, SvgHasOneElementPerMainProfile) {
    struct Case {
        int length, width;
        layout::MainsDirection mains;
    };
    for (const Case& k :
         {Case{5000, 4000, layout::MainsDirection::AlongLength}, Case{5000, 4000, layout::MainsDirection::AlongWidth},
          Case{12000, 7300, layout::MainsDirection::AlongLength}}) {
        layout::Settings settings;
        settings.mains = k.mains;
        const layout::Layout l = layoutOf(k.length, k.width, settings);
        ASSERT_FALSE(plan::writePlan(path("plan.svg"), plan::FileFormat::Svg, l, {}));
        QFile file(path("plan.svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool valid = false;
        const int mains = strokedElements(file.readAll(), plan::partColour(plan::Part::Main).name(), &valid);
        EXPECT_TRUE(valid);
        EXPECT_EQ(mains, int(l.mains.size()) + 1) << k.length << "x" << k.width;  // and the legend's key
    }
}

TEST_F(PlanFiles, PngHasTheRoomsProportions) {
    const layout::Layout l = layoutOf(10000, 5000);
    ASSERT_FALSE(plan::writePlan(path("plan.png"), plan::FileFormat::Png, l, {}));
    QImage image(path("plan.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1600);
    // 10 m by 5 m with the dimension lines around it, and the legend under it.
    EXPECT_GT(image.height(), 800);
    EXPECT_LT(image.height(), 1000);
    // The main profiles' colour is there.
    const QRgb main = plan::partColour(plan::Part::Main).rgb();
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x) found = image.pixel(x, y) == main;
    EXPECT_TRUE(found);
}

TEST_F(PlanFiles, AFailedSaveLeavesNoFileAndNamesIt) {
    const layout::Layout l = layoutOf(5000, 4000);
    Calculated c("5", "4");
    const plan::Estimate e = c.estimate();
    const QString missing = path("no-such-folder/plan");
    for (const QString& ext : {QStringLiteral(".pdf"), QStringLiteral(".svg"), QStringLiteral(".png")}) {
        const QString target = missing + ext;
        const plan::SaveResult result = plan::writePlan(target, *plan::formatOfPath(target), l, {});
        ASSERT_TRUE(result);
        const QString error = result->message();
        EXPECT_TRUE(error.startsWith("Не удалось сохранить файл «")) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(target))) << error.toStdString();
        EXPECT_FALSE(result->reason.isEmpty());
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_TRUE(plan::writeEstimatePdf(missing + ".pdf", e));
    EXPECT_TRUE(plan::writeTableCsv(missing + ".csv", e));
    // A folder under the chosen name: the old entry stays and nothing is left beside it.
    QDir(dir.path()).mkdir("taken.pdf");
    EXPECT_TRUE(plan::writeEstimatePdf(path("taken.pdf"), e));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(PlanFiles, CsvTable) {
    Calculated c("5", "4");
    ASSERT_FALSE(plan::writeTableCsv(path("t.csv"), c.estimate()));
    QFile file(path("t.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "key,name,norm,unit,by_norm,by_layout,difference");
    EXPECT_EQ(lines[1], "sheet,\"Лист гипсокартонный 1200x2500x12,5 мм.\",0.34,шт.на 1 кв.м,7,7,0");
    EXPECT_EQ(lines[2].section(',', -3), "20,19,-1");
}

TEST(Plan, FormatsAndNames) {
    EXPECT_EQ(plan::formatOfPath("a/b.PDF"), plan::FileFormat::Pdf);
    EXPECT_EQ(plan::formatOfPath("b.svg"), plan::FileFormat::Svg);
    EXPECT_EQ(plan::formatOfPath("b.png"), plan::FileFormat::Png);
    EXPECT_EQ(plan::formatOfPath("b.jpg"), std::nullopt);
    EXPECT_EQ(plan::formatOfPath("pdf"), std::nullopt);
    EXPECT_EQ(plan::defaultFileName("plan", {4200, 3600}, "pdf"), "plan-4.2x3.6.pdf");
    EXPECT_EQ(plan::metres(200000), "200");
    EXPECT_EQ(plan::metres(305), "0.305");
}

TEST(Plan, ColoursDifferInGrey) {
    // Lines of different parts differ in lightness; markers differ in shape and lightness.
    using P = plan::Part;
    const std::vector<std::pair<std::vector<P>, int>> groups = {
        {{P::Guide, P::Main, P::Insert, P::Sheet}, 40},
        {{P::Connector, P::Joint, P::Hanger}, 30},
    };
    for (const auto& [parts, apart] : groups) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_GE(std::abs(qGray(plan::partColour(parts[i]).rgb()) - qGray(plan::partColour(parts[j]).rgb())),
                          apart)
                    << plan::partName(parts[i]).toStdString() << " / " << plan::partName(parts[j]).toStdString();
    }
}

TEST(Plan, HoverNamesThePart) {
    const layout::Layout l = layoutOf(5000, 4000);
    ASSERT_FALSE(l.hangers.empty());
    const layout::Point h = l.hangers.front().at;
    EXPECT_TRUE(plan::describeAt(l, QPointF(h.x, h.y), 20, true).startsWith("Подвес прямой: x = "));
    const layout::Segment m = l.mains.front();
    const QString onMain = plan::describeAt(l, QPointF((m.a.x + m.b.x) / 2.0 + 250, m.a.y + 5), 20, true);
    EXPECT_TRUE(onMain.startsWith(plan::partName(plan::Part::Main))) << onMain.toStdString();
    const QString sheet = plan::describeAt(l, QPointF(300, 300), 20, true);
    EXPECT_TRUE(sheet.startsWith("Лист гипсокартонный № 1")) << sheet.toStdString();
    EXPECT_EQ(plan::describeAt(l, QPointF(300, 300), 20, false), "");
}

TEST(Plan, DrawsOnlyTheVisiblePart) {
    // A view of one corner of a hall draws that corner as the whole drawing would.
    const layout::Layout l = layoutOf(200000, 200000);
    QImage whole(400, 400, QImage::Format_RGB32), part(400, 400, QImage::Format_RGB32);
    plan::View view;
    view.scale = 0.1;  // 4 m across the picture
    view.origin = QPointF(20, 20);
    for (QImage* image : {&whole, &part}) {
        image->fill(Qt::white);
        QPainter painter(image);
        plan::View v = view;
        if (image == &part) v.visible = QRectF(0, 0, 400, 400);
        plan::drawPlan(painter, l, v, {true, false});
    }
    EXPECT_EQ(whole, part);
}

}  // namespace
