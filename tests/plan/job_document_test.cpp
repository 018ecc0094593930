// The job's estimate and plan files: a section per room with its heading, the totals over the
// job, the job's name, date and page numbers on every page; a job of one unnamed rectangle
// prints exactly as the one-room estimate.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>

#include <gtest/gtest.h>

#include "estimate/money.h"
#include "estimate/room.h"
#include "plan/estimate.h"
#include "plan/job_document.h"
#include "plan/writers.h"

namespace {

constexpr estimate::Date kDate{2026, 12, 16};

estimate::RoomInput room(std::string name, std::string length, std::string width) {
    estimate::RoomInput r;
    r.name = std::move(name);
    r.job.length = std::move(length);
    r.job.width = std::move(width);
    r.job.base = layout::BaseCeiling::Concrete;
    r.job.distance = layout::Distance::Near;
    return r;
}

estimate::RoomInput cornersRoom(std::string name, std::string corners) {
    estimate::RoomInput r = room(std::move(name), {}, {});
    r.shape = estimate::Shape::Corners;
    r.corners = std::move(corners);
    return r;
}

// The flat of the closing note: the L-shaped living room, a kitchen and a corridor.
estimate::Project flat() {
    estimate::Project p;
    p.name = "Квартира на Садовой";
    p.rooms = {cornersRoom("Гостиная", "0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4"), room("Кухня", "3", "2.5"),
               room("Коридор", "1.2", "4")};
    return p;
}

QString pdfPageText(const QString& path, int page) {
    QProcess p;
    const QString n = QString::number(page);
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

class JobFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(JobFiles, EveryPageHasTheJobsNameDateAndNumberAndEachRoomItsSection) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    estimate::JobEstimate job = estimate::makeJobEstimate(flat(), kDate);
    // Sheets at 500 ₽: the job's purchase buys the total's sheets as one order.
    job.prices.entries[0].price = estimate::Money{50000};
    for (estimate::RoomEstimate& r : job.rooms) r.estimate.prices = job.prices;
    const plan::JobEstimateDocument document(job, QSizeF(297, 210));
    const int pages = document.pageCount();
    // A page per room at least, one more where its plan needs its own, and the totals.
    ASSERT_GE(pages, 4);
    ASSERT_LE(pages, 7);
    ASSERT_FALSE(plan::writeJobEstimatePdf(path("job.pdf"), job));
    const char* headings[] = {"1. Гостиная", "2. Кухня", "3. Коридор"};
    std::vector<int> sectionOf;  // the room whose section each page is in; 3: the totals
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfPageText(path("job.pdf"), page);
        ASSERT_FALSE(text.isEmpty()) << "page " << page;
        EXPECT_TRUE(text.contains("Смета материалов: потолок П113 — Квартира на Садовой")) << page;
        EXPECT_TRUE(text.contains("16.12.2026")) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages))) << page;
        int section = -1;
        for (int r = 0; r < 3; ++r)
            if (text.contains(QString::fromUtf8(headings[r]))) section = r;
        if (text.contains("Помещений: ")) section = 3;  // the totals' facts (rooms' pages name the totals too)
        ASSERT_GE(section, 0) << text.toStdString();
        sectionOf.push_back(section);
    }
    // The sections in the rooms' order, each of one or two pages, the totals last.
    EXPECT_EQ(sectionOf.front(), 0);
    EXPECT_EQ(sectionOf.back(), 3);
    for (std::size_t i = 1; i < sectionOf.size(); ++i) {
        EXPECT_GE(sectionOf[i], sectionOf[i - 1]);
        EXPECT_LE(sectionOf[i], sectionOf[i - 1] + 1);
    }
    EXPECT_EQ(std::set<int>(sectionOf.begin(), sectionOf.end()).size(), 4u);
    // The L's section gives its outline's facts; the totals page its purchase and rooms.
    const QString first = pdfPageText(path("job.pdf"), 1);
    EXPECT_TRUE(first.contains("Контур: стен 6, габариты 6 × 4 м")) << first.toStdString();
    EXPECT_TRUE(first.contains("Площадь: 20.25 кв.м.")) << first.toStdString();
    const QString totals = pdfPageText(path("job.pdf"), pages);
    EXPECT_TRUE(totals.contains("Помещений: 3, площадь: 32.55 кв.м., периметр: 41.4 пог.м.")) << totals.toStdString();
    const std::int64_t sheets = *job.total[0].byLayout;
    EXPECT_TRUE(totals.contains(QString::fromStdString(std::to_string(sheets) + " листов")));
    // The amount's group separator comes out of the PDF as a plain blank.
    QString amount = QString::fromUtf8(estimate::russianMoney(estimate::Money{sheets * 50000}));
    amount.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    EXPECT_TRUE(totals.simplified().contains(QStringLiteral("Итого без цены: 9 ") + amount)) << totals.toStdString();
}

TEST_F(JobFiles, ARoomRefusedIsSaidInItsSectionAndLeftOutOfTheTotals) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    estimate::Project p = flat();
    p.rooms[1] = cornersRoom("Кладовая", "0,0 2,0 2,1");  // does not close
    const estimate::JobEstimate job = estimate::makeJobEstimate(p, kDate);
    ASSERT_FALSE(plan::writeJobEstimatePdf(path("job.pdf"), job));
    const int pages = plan::JobEstimateDocument(job, QSizeF(297, 210)).pageCount();
    QString all;
    for (int page = 1; page <= pages; ++page) all += pdfPageText(path("job.pdf"), page);
    EXPECT_TRUE(all.contains("2. Кладовая"));
    EXPECT_TRUE(all.simplified().contains("Смета не составляется:")) << all.toStdString();
    EXPECT_TRUE(
        pdfPageText(path("job.pdf"), pages).simplified().contains("Не вошли в итог (контур или размеры не приняты): 2. Кладовая."));
    // Nothing to estimate at all: no file, and the reason.
    p.rooms = {p.rooms[1]};
    const auto refused = plan::writeJobEstimatePdf(path("none.pdf"), estimate::makeJobEstimate(p, kDate));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->reason.contains("ни одного помещения"));
    EXPECT_FALSE(QFile::exists(path("none.pdf")));
}

// Every page of both documents painted on images of the same size: the same pixels.
TEST(JobDocument, AJobOfOneUnnamedRectanglePrintsAsTheOneRoomEstimate) {
    estimate::Project p;
    p.rooms = {room("", "5", "4")};
    const estimate::JobEstimate job = estimate::makeJobEstimate(p, kDate);
    const QSizeF size(1188, 840);
    const plan::JobEstimateDocument jobDocument(job, size);
    const plan::EstimateDocument one(job.rooms.front().estimate, size);
    ASSERT_EQ(jobDocument.pageCount(), one.pageCount());
    for (int page = 0; page < one.pageCount(); ++page) {
        QImage a(size.toSize(), QImage::Format_RGB32), b(size.toSize(), QImage::Format_RGB32);
        a.fill(Qt::white);
        b.fill(Qt::white);
        {
            QPainter pa(&a), pb(&b);
            jobDocument.paintPage(pa, QRectF(QPointF(0, 0), size), page);
            one.paintPage(pb, QRectF(QPointF(0, 0), size), page);
        }
        EXPECT_TRUE(a == b) << "page " << page;
    }
    // A name makes it a job's section, with its heading and its plan, and no totals page
    // repeating its one table.
    p.rooms.front().name = "Спальня";
    const estimate::JobEstimate named = estimate::makeJobEstimate(p, kDate);
    const plan::JobEstimateDocument section(named, size);
    EXPECT_GE(section.pageCount(), 1);
    EXPECT_LE(section.pageCount(), 2);
    QImage first(size.toSize(), QImage::Format_RGB32);
    first.fill(Qt::white);
    {
        QPainter painter(&first);
        section.paintPage(painter, QRectF(QPointF(0, 0), size), 0);
    }
    QImage oneFirst(size.toSize(), QImage::Format_RGB32);
    oneFirst.fill(Qt::white);
    {
        QPainter painter(&oneFirst);
        one.paintPage(painter, QRectF(QPointF(0, 0), size), 0);
    }
    EXPECT_FALSE(first == oneFirst);
}

TEST_F(JobFiles, PlanFilesDrawEveryRoomUnderItsName) {
    const estimate::JobEstimate job = estimate::makeJobEstimate(flat(), kDate);
    ASSERT_FALSE(plan::writeJobPlan(path("plan.svg"), plan::FileFormat::Svg, job));
    QFile svg(path("plan.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(svg.readAll());
    std::vector<std::string> names;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("text")) {
            const std::string text = xml.readElementText().toStdString();
            if (text == "1. Гостиная" || text == "2. Кухня" || text == "3. Коридор") names.push_back(text);
        }
    }
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(names, (std::vector<std::string>{"1. Гостиная", "2. Кухня", "3. Коридор"}));

    ASSERT_FALSE(plan::writeJobPlan(path("plan.png"), plan::FileFormat::Png, job));
    QImage png(path("plan.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_GT(png.height(), 2 * png.width());  // three pictures one under another

    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(plan::writeJobPlan(path("plan.pdf"), plan::FileFormat::Pdf, job));
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(pdfPageText(path("plan.pdf"), page)
                        .contains(QString::fromUtf8(
                            std::vector<const char*>{"1. Гостиная", "2. Кухня", "3. Коридор"}[std::size_t(page - 1)])))
            << page;
    EXPECT_TRUE(pdfPageText(path("plan.pdf"), 4).isEmpty());
}

// A look at the pages by hand: CEILCALC_PLAN_LOOK=folder writes them there.
TEST(JobDocument, PagesToLookAt) {
    const QByteArray folder = qgetenv("CEILCALC_PLAN_LOOK");
    if (folder.isEmpty()) GTEST_SKIP();
    const QString dir = QString::fromLocal8Bit(folder);
    const estimate::JobEstimate job = estimate::makeJobEstimate(flat(), kDate);
    EXPECT_FALSE(plan::writeJobEstimatePdf(dir + QStringLiteral("/job.pdf"), job));
    EXPECT_FALSE(plan::writeJobPlan(dir + QStringLiteral("/job-plan.pdf"), plan::FileFormat::Pdf, job));
    EXPECT_FALSE(plan::writeJobPlan(dir + QStringLiteral("/job-plan.png"), plan::FileFormat::Png, job));
    // A U and a T, their mains across.
    estimate::Project shapes;
    shapes.rooms = {cornersRoom("П", "0,0 5,0 5,4 3.5,4 3.5,1.5 1.5,1.5 1.5,4 0,4"),
                    cornersRoom("Т", "0,0 6,0 6,1.5 4,1.5 4,4 2,4 2,1.5 0,1.5")};
    for (estimate::RoomInput& r : shapes.rooms) r.job.settings.mains = layout::MainsDirection::AlongWidth;
    EXPECT_FALSE(plan::writeJobPlan(dir + QStringLiteral("/shapes.png"), plan::FileFormat::Png,
                                    estimate::makeJobEstimate(shapes, kDate)));
}

}  // namespace
