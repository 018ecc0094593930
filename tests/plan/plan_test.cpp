#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "calculator/texts.h"
#include "estimate/calculated.h"
#include "estimate/texts.h"
#include "estimate/writers.h"
#include "plan/estimate.h"
#include "plan/plan_painter.h"
#include "plan/svg.h"
#include "plan/writers.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"

namespace {

using estimate::testing::Calculated;
using estimate::testing::layoutOf;

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// What the estimate holds is tested in tests/estimate; here, how it is painted and saved.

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
    // Each material's line: its name, then its norm, unit, both quantities and the difference,
    // then what to buy (no prices in this estimate: no price, no cost).
    const estimate::Purchase purchase = plan::purchaseOf(e);
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        const plan::EstimateRow& r = e.rows[i];
        const QString name = QString::fromStdString(r.name).trimmed();
        if (name.size() < 2) continue;  // "-" (nothing chosen) is no name to find
        const QString line = text.section(name, 1, 1).section('\n', 0, 0).simplified();
        EXPECT_EQ(line, QString::fromStdString(r.norm + " " + r.unit + " " + r.quantity + " " +
                                               std::to_string(*r.byLayout) + " " + estimate::differenceCell(r)) +
                            " " + plan::buyCell(i, purchase.rows[i], e.prices.entries[i]))
            << r.name;
    }
    EXPECT_TRUE(text.contains("c = 1200"));  // the plan's dimension lines are text too
}

// The purchase's columns and the total with prices, a long amount among them; the rest of the
// page as before.
TEST_F(PlanFiles, EstimatePdfPricesThePurchase) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("10", "10");
    plan::Estimate e = c.estimate();
    e.prices = estimate::defaultPriceList();
    e.prices.entries[layout::Sheet].price = estimate::Money{1'234'567'89};
    e.prices.entries[layout::Screw25].price = estimate::Money{950'00};
    const estimate::Purchase purchase = plan::purchaseOf(e);
    ASSERT_TRUE(purchase.available);
    ASSERT_EQ(purchase.unpriced, layout::kMaterialCount - 2);
    ASSERT_FALSE(plan::writeEstimatePdf(path("priced.pdf"), e));
    const QString text = pdfText(path("priced.pdf")).replace(QChar(0xA0), QLatin1Char(' '));
    const QString firstPage = text.section('\f', 0, 0);
    auto money = [](estimate::Money m) { return plan::fromUtf8(estimate::russianMoney(m)).replace(QChar(0xA0), ' '); };
    for (const char* header : {"К покупке", "Цена", "Сумма"}) EXPECT_TRUE(firstPage.contains(header)) << header;
    const QString sheets =
        firstPage.section(QString::fromStdString(e.rows[layout::Sheet].name).trimmed(), 1, 1).section('\n', 0, 0);
    EXPECT_TRUE(sheets.contains(money(*e.prices.entries[layout::Sheet].price))) << sheets.toStdString();
    EXPECT_TRUE(sheets.contains(money(*purchase.rows[layout::Sheet].cost))) << sheets.toStdString();
    const QString total = firstPage.section(QStringLiteral("Итого"), 1, 1).section('\n', 0, 0).simplified();
    EXPECT_EQ(total, QStringLiteral("без цены: 8 ") + money(purchase.total)) << firstPage.toStdString();
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Площадь: 100 кв.м.")));
}

TEST_F(PlanFiles, EstimateOfARefusedRoomSaysWhy) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("", "4");
    ASSERT_FALSE(plan::writeEstimatePdf(path("e.pdf"), c.estimate()));
    const QString text = pdfText(path("e.pdf")).simplified();
    // The reason reads on in lower case after the colon.
    EXPECT_TRUE(text.contains("Раскладка не построена: длина потолка не задана.")) << text.toStdString();
}

TEST_F(PlanFiles, AHallsEstimateLeavesTheListsToTheFilesAndDrawsNoMarks) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("200", "200");
    const plan::Estimate e = c.estimate();
    ASSERT_TRUE(e.layout);
    ASSERT_FALSE(plan::writeEstimatePdf(path("hall.pdf"), e));
    const QString text = pdfText(path("hall.pdf"));
    // The materials, and the plan on a page of its own; thousands of list rows are not printed.
    EXPECT_EQ(text.count('\f'), 2);
    EXPECT_TRUE(text.simplified().contains("не печатаются: полные списки сохраняются в файлы CSV"));
    EXPECT_FALSE(text.contains("Раскрой профиля"));
    EXPECT_TRUE(text.contains("200 м"));
    EXPECT_FALSE(text.contains(plan::partName(plan::Part::CutLine)));  // no sheet layer in the legend
    // At a whole page, no piece is long enough for its mark.
    for (const char* mark : {"П1 ", "Н1 ", "Л1 ", "М1 "}) EXPECT_FALSE(text.contains(mark)) << mark;
}

TEST(EstimatePages, SmallRoomHallAndLongListsCount) {
    const QSizeF a4(297, 210);
    Calculated small("5", "4");
    const plan::Estimate e = small.estimate();
    const plan::EstimateDocument document(e, a4);
    // The materials, the plan, and the four lists on one page.
    EXPECT_FALSE(document.listsLeftOut());
    EXPECT_EQ(document.pageCount(), 3);
    EXPECT_EQ(plan::estimatePageCount(e, a4), 3);
    // The count does not depend on the unit of the page size.
    EXPECT_EQ(plan::estimatePageCount(e, QSizeF(297 * 40, 210 * 40)), 3);
    Calculated hall("200", "200");
    const plan::Estimate h = hall.estimate();
    EXPECT_EQ(plan::estimatePageCount(h, a4), 2);
    EXPECT_TRUE(plan::EstimateDocument(h, a4).listsLeftOut());
    Calculated big("20", "20");
    const int pages = plan::estimatePageCount(big.estimate(), a4);
    EXPECT_GT(pages, 3);
    EXPECT_LE(pages, 2 + plan::kMaxListPages);
}

TEST_F(PlanFiles, ListsContinueWithTheirHeadersOnTheNextPage) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("12", "8.4");
    const plan::Estimate e = c.estimate();
    ASSERT_FALSE(plan::writeEstimatePdf(path("e.pdf"), e));
    const QStringList pages = pdfText(path("e.pdf")).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), plan::estimatePageCount(e, QSizeF(297, 210)));
    ASSERT_GT(pages.size(), 3);
    for (int i = 2; i < pages.size(); ++i) {
        const QString page = pages[i].simplified();
        EXPECT_TRUE(page.contains("разбивка и раскрой")) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Страница %1 из %2").arg(i + 1).arg(pages.size()))) << i;
        if (i > 2) {
            EXPECT_TRUE(page.contains("(продолжение)")) << i;
        }
    }
}

TEST_F(PlanFiles, EstimateHoldsTheListsAndWarnsWithoutADistance) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Calculated c("5", "4", 0);
    const plan::Estimate e = c.estimate();
    ASSERT_EQ(e.warnings, std::vector<estimate::Warning>{estimate::Warning::NoDistance});
    ASSERT_FALSE(plan::writeEstimatePdf(path("e.pdf"), e));
    const QString text = pdfText(path("e.pdf")).simplified();
    for (const char* heading :
         {"Не выбрано расстояние до базового потолка (п. 5): анкеры не посчитаны, тип подвеса не определён.",
          "Разбивка: профили ПП и ряды перемычек", "Раскрой профиля ПП 60x27", "Раскрой профиля ПН 28x27",
          "Раскрой листов 1200x2500", "Покупайте по раскладке", "Хлыст Деталь Длина, мм Куда"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    // With a distance chosen there is nothing to warn of.
    Calculated near("5", "4", 1);
    EXPECT_TRUE(near.estimate().warnings.empty());
}

TEST_F(PlanFiles, ANonPositiveSideRefusesTheEstimate) {
    for (const auto& [length, width, side] : {std::tuple{"-5", "4", "длина"}, std::tuple{"5", "0", "ширина"}}) {
        Calculated c(length, width);
        const plan::Estimate e = c.estimate();
        EXPECT_TRUE(estimate::refused(e));
        EXPECT_EQ(plan::estimateRefusal(e),
                  QStringLiteral("Смета не составляется: %1 потолка должна быть больше нуля.").arg(side));
        const plan::SaveResult result = plan::writeEstimatePdf(path("e.pdf"), e);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->message().contains("смета не составляется")) << result->message().toStdString();
        EXPECT_FALSE(QFile::exists(path("e.pdf")));
    }
    // Too small is a refused layout, not a refused estimate: the norm is still printed.
    Calculated small("0.2", "4");
    EXPECT_FALSE(estimate::refused(small.estimate()));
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

// The texts of an SVG, each <text> element's content.
QStringList svgTexts(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("text")) texts << xml.readElementText().trimmed();
    }
    return texts;
}

TEST_F(PlanFiles, SvgNamesTheWallsDimensionsAndMarks) {
    layout::Settings settings;
    settings.mains = layout::MainsDirection::AlongLength;
    const layout::Layout l = layoutOf(5000, 4000, settings);
    ASSERT_FALSE(plan::writePlan(path("plan.svg"), plan::FileFormat::Svg, l, {}));
    QFile file(path("plan.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList texts = svgTexts(file.readAll());
    const QString all = texts.join(' ');
    for (const char* wall : {"А", "Б", "В", "Г"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(wall))) << wall;
    // The title, the scale bar and the room's sides.
    EXPECT_TRUE(all.contains("План каркаса потолка П113: помещение 5 × 4 м")) << all.toStdString();
    EXPECT_TRUE(texts.contains("Масштаб"));
    EXPECT_TRUE(texts.contains("5 м") && texts.contains("4 м"));
    // The first of every kind of mark: mains, rows, ПП, ПН and sheet pieces.
    for (const char* mark : {"М1", "Р1", "П1", "Н1", "Л1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(mark))) << mark;
    // Every distinct spacing across the mains and along them (c and b by name between lines).
    const auto spacings = [](const std::vector<int>& at, int side) {
        std::set<int> out;
        int last = 0;
        for (int p : at) {
            out.insert(p - last);
            last = p;
        }
        out.insert(side - last);
        return out;
    };
    std::vector<int> mains, rows;
    for (const auto& m : l.mains) mains.push_back(m.a.y);
    for (const auto& r : l.rows) rows.push_back(r.a.x);
    for (int v : spacings(mains, 4000))
        EXPECT_TRUE(texts.contains(QString::number(v)) || texts.contains(QStringLiteral("c = %1").arg(v))) << v;
    for (int v : spacings(rows, 5000))
        EXPECT_TRUE(texts.contains(QString::number(v)) || texts.contains(QStringLiteral("b = %1").arg(v))) << v;
    EXPECT_TRUE(texts.contains("c = 1200"));
    EXPECT_TRUE(texts.contains("b = 500"));
}

TEST_F(PlanFiles, AOneMainRoomDimensionsBothGaps) {
    // Across the mains the room is narrower than two spacings: one main.
    layout::Settings settings;
    settings.mains = layout::MainsDirection::AlongLength;
    const layout::Layout l = layoutOf(4000, 2000, settings);
    if (l.mains.size() != 1) GTEST_SKIP() << "the frame rules give " << l.mains.size() << " mains here";
    ASSERT_FALSE(plan::writePlan(path("plan.svg"), plan::FileFormat::Svg, l, {}));
    QFile file(path("plan.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList texts = svgTexts(file.readAll());
    const int at = l.mains.front().a.y;
    EXPECT_TRUE(texts.contains(QString::number(at))) << at;
    EXPECT_TRUE(texts.contains(QString::number(2000 - at))) << 2000 - at;
}

TEST(Plan, DowelsAreTicksFromTheWall) {
    layout::Settings settings;
    settings.mains = layout::MainsDirection::AlongLength;
    layout::Layout l = layoutOf(5000, 4000, settings);
    ASSERT_GE(l.rows.size(), 2u);
    const layout::Point at{(l.rows[0].a.x + l.rows[1].a.x) / 2, 0};  // on wall А, between two rows
    auto draw = [&](std::vector<layout::Point> dowels) {
        l.dowels = std::move(dowels);
        QImage image(600, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        plan::View view;
        view.scale = 0.1;
        view.origin = QPointF(40, 40);
        plan::drawPlan(painter, l, view, {false, false, false});
        return image;
    };
    // 4 px into the room from the wall's line: past the guide's 3 px line, on the tick.
    const QPoint probe(40 + at.x / 10, 40 + 4);
    EXPECT_GT(qGray(draw({}).pixel(probe)), 200);
    EXPECT_LT(qGray(draw({at}).pixel(probe)), 100);
}

TEST(Plan, MarksAppearWhenZoomedIntoAHall) {
    const layout::Layout l = layoutOf(200000, 200000);
    // The toolkit-free frame in the SVG's font, written as SVG text.
    const plan::Scene scene(l);
    const plan::SvgMetrics metrics(12);
    plan::Frame frame;
    plan::Placement view;
    view.scale = 0.15;  // about 5 m across the picture
    view.origin = {60, 60};
    view.visible = {0, 0, 800, 600};
    plan::composePlan(frame, scene, view, {}, metrics, view.visible);
    const QStringList texts = svgTexts(QByteArray::fromStdString(plan::svgDocument(frame, {800, 600}, metrics, "")));
    for (const char* mark : {"М1", "Р1", "Н1", "Л1"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(mark))) << mark;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("П"); }));
}

TEST(SaveErrors, AreSaidInRussianWithTheFile) {
    struct Case {
        int code;
        const char* system;
        const char* reason;
    };
    for (const Case& k : {Case{EACCES, "", "нет прав на запись"}, Case{ENOENT, "", "такой папки нет"},
                          Case{ENOSPC, "", "не осталось места"}, Case{EROFS, "", "только для чтения"},
                          Case{EINVAL, "", "недопустимые знаки"}, Case{EBUSY, "", "занят другой программой"},
                          Case{0, "Permission denied", "нет прав на запись"},
                          Case{0, "No space left on device", "не осталось места"}}) {
        const plan::SaveError error{"/tmp/папка/Смета.pdf", QString::fromUtf8(k.system), k.code};
        const QString message = error.message();
        EXPECT_TRUE(message.contains(QString::fromUtf8(k.reason))) << message.toStdString();
        EXPECT_TRUE(message.startsWith("Не удалось сохранить файл «" + QDir::toNativeSeparators(error.path) + "»: "));
        EXPECT_FALSE(message.contains(QString::fromUtf8(k.system).isEmpty() ? "@" : k.system));
    }
    // A system text nobody put into Russian is not shown at all.
    EXPECT_FALSE(plan::SaveError({"/tmp/x.pdf", "Unknown error 1234", 0}).message().contains("Unknown"));
}

TEST_F(PlanFiles, AMissingOrReadOnlyFolderIsNamedInRussian) {
    const layout::Layout l = layoutOf(5000, 4000);
    const plan::SaveResult missing = plan::writePlan(path("нет/план.png"), plan::FileFormat::Png, l, {});
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->message().contains("такой папки нет")) << missing->message().toStdString();
    EXPECT_TRUE(missing->message().contains(QDir::toNativeSeparators(path("нет/план.png"))));
    if (geteuid() == 0) {
        // Root writes into any folder its modes forbid; the kernel's own /sys refuses even root.
        if (!QFileInfo(QStringLiteral("/sys")).isDir()) GTEST_SKIP() << "no /sys to be refused by";
        const plan::SaveResult refused = plan::writePlan("/sys/план.png", plan::FileFormat::Png, l, {});
        ASSERT_TRUE(refused);
        const QString message = refused->message();
        EXPECT_TRUE(message.contains("нет прав на запись") || message.contains("только для чтения"))
            << message.toStdString();
        return;
    }
    QDir(dir.path()).mkdir("ro");
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const plan::SaveResult denied = plan::writePlan(path("ro/план.png"), plan::FileFormat::Png, l, {});
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(denied);
    EXPECT_TRUE(denied->message().contains("нет прав на запись")) << denied->message().toStdString();
}

TEST_F(PlanFiles, PngHasTheRoomsProportions) {
    const layout::Layout l = layoutOf(10000, 5000);
    ASSERT_FALSE(plan::writePlan(path("plan.png"), plan::FileFormat::Png, l, {}));
    QImage image(path("plan.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1600);
    // 10 m by 5 m with the dimension lines around it, the title over it, the legend and the
    // scale bar under it.
    EXPECT_GT(image.height(), 800);
    EXPECT_LT(image.height(), 1100);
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

TEST_F(PlanFiles, CsvTableIsTheEstimatesCsv) {
    // The window's table file is the one CSV of the materials, byte for byte.
    Calculated c("5", "4");
    const plan::Estimate e = c.estimate();
    ASSERT_FALSE(plan::writeTableCsv(path("t.csv"), e));
    QFile file(path("t.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), estimate::csv(e));
}

TEST(Estimate, ProfilesOfOtherBarsCompareInMetres) {
    // The window's and the PDF's cells: each count names its bar where the bars differ.
    Calculated c("5", "4");
    layout::Settings settings;
    settings.barLength = 4000;
    const plan::Estimate e = c.estimate(settings);
    const plan::EstimateRow& main = e.rows[layout::MainProfile];
    EXPECT_EQ(plan::normCell(main), QString::fromStdString(main.quantity) + " × 3000 мм");
    EXPECT_EQ(plan::layoutCell(main), QString::number(*main.byLayout) + " × 4000 мм");
    const qlonglong d = *main.byLayout * 4000 - *main.byNorm * 3000;
    EXPECT_EQ(plan::difference(main), (d > 0 ? "+" : "") + plan::metres(d) + " пог.м");
    // Other rows, and the same bars, compare in pieces.
    EXPECT_EQ(plan::normCell(e.rows[layout::Sheet]), QString::fromStdString(e.rows[layout::Sheet].quantity));
    const plan::EstimateRow same = c.estimate().rows[layout::GuideProfile];
    EXPECT_EQ(plan::layoutCell(same), QString::number(*same.byLayout));
    EXPECT_FALSE(plan::difference(same).contains("м"));
}

TEST(Plan, FormatsAndNames) {
    EXPECT_EQ(plan::formatOfPath("a/b.PDF"), plan::FileFormat::Pdf);
    EXPECT_EQ(plan::formatOfPath("b.svg"), plan::FileFormat::Svg);
    EXPECT_EQ(plan::formatOfPath("b.png"), plan::FileFormat::Png);
    EXPECT_EQ(plan::formatOfPath("b.jpg"), std::nullopt);
    EXPECT_EQ(plan::formatOfPath("pdf"), std::nullopt);
    const QDate day(2026, 12, 16);
    EXPECT_EQ(plan::defaultFileName(plan::Document::Estimate, {5000, 4000}, "pdf", day), "Смета 5x4 м 2026-12-16.pdf");
    EXPECT_EQ(plan::defaultFileName(plan::Document::Plan, {4200, 3605}, "png", day), "План 4.2x3.605 м 2026-12-16.png");
    EXPECT_EQ(plan::defaultFileName(plan::Document::Estimate, {}, "pdf", day), "Смета 2026-12-16.pdf");
    EXPECT_EQ(plan::defaultFileName("plan", {4200, 3600}, "svg"),
              "План 4.2x3.6 м " + QDate::currentDate().toString("yyyy-MM-dd") + ".svg");
    // Nothing a Windows or FAT file name refuses, whatever the stem.
    for (const QString& name :
         {plan::defaultFileName(plan::fromUtf8(estimate::texts::EstimateTitle), {5000, 4000}, "pdf"),
          plan::defaultFileName("a/b\\c<d>e|f?g*h\"i.", {200000, 300}, "csv"),
          plan::defaultFileName(plan::Document::SheetCuts, {2500, 300}, "csv", day)}) {
        for (QChar ch : QStringLiteral("<>:\"/\\|?*")) EXPECT_FALSE(name.contains(ch)) << name.toStdString();
        EXPECT_FALSE(name.section('.', 0, -2).endsWith(' ')) << name.toStdString();
    }
    // A job's PDF is named for the job, not for one of its rooms: its name made safe, or a word
    // for it; its date, today's where it has none.
    struct JobName {
        std::string name;
        estimate::Date date;
        QString want;
    };
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    for (const JobName& c : std::vector<JobName>{
             {"Квартира Ивановых", {2026, 12, 16}, "Смета Квартира Ивановых 2026-12-16.pdf"},
             {"", {2026, 12, 16}, "Смета объекта 2026-12-16.pdf"},
             {"  ул. Мира 5/2: кв. 7?  ", {2026, 1, 2}, "Смета ул. Мира 5 2 кв. 7 2026-01-02.pdf"},
             {"...", {2026, 1, 2}, "Смета объекта 2026-01-02.pdf"},
             {"Дача", {}, "Смета Дача " + today + ".pdf"}}) {
        estimate::JobEstimate job;
        job.name = c.name;
        job.date = c.date;
        EXPECT_EQ(plan::jobEstimateFileName(job), c.want) << c.name;
    }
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
    layout::Settings alongLength;
    alongLength.mains = layout::MainsDirection::AlongLength;
    const layout::Layout l = layoutOf(5000, 4000, alongLength);
    ASSERT_FALSE(l.hangers.empty());
    const layout::Point h = l.hangers.front().at;
    // Hangers name their main, pieces their mark and bar, as the setting-out and cutting lists do.
    EXPECT_TRUE(plan::describeAt(l, QPointF(h.x, h.y), 20, true).startsWith("Подвес прямой (М"));
    // A point of the first main clear of its hangers, joints and crossings.
    const layout::Segment m = l.mains.front();
    auto clear = [&](int x) {
        for (const auto& p : l.hangers) if (std::abs(p.at.x - x) < 60) return false;
        for (const auto& p : l.joints) if (std::abs(p.at.x - x) < 60) return false;
        for (const auto& r : l.rows) if (std::abs(r.a.x - x) < 60) return false;
        return true;
    };
    int x = m.a.x + 100;
    while (!clear(x)) x += 10;
    const QString onMain = plan::describeAt(l, QPointF(x, m.a.y + 5), 20, true);
    EXPECT_TRUE(onMain.startsWith(plan::partName(plan::Part::Main) + " П")) << onMain.toStdString();
    EXPECT_TRUE(onMain.contains(", хлыст № ")) << onMain.toStdString();
    const QString sheet = plan::describeAt(l, QPointF(300, 300), 20, true);
    EXPECT_TRUE(sheet.startsWith("Лист гипсокартонный № 1, деталь Л")) << sheet.toStdString();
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
