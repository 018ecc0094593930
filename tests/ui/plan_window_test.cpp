// "План", "Смета" and "Открыть" in the main window, and the plan window they open.
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <variant>

#include "estimate/estimate.h"
#include "estimate/prices.h"
#include "estimate/project.h"
#include "plan/estimate.h"
#include "layout/layout.h"
#include "layout/list_tables.h"
#include "layout/lists.h"
#include "ui/job_window.h"
#include "ui/plan_buttons.h"
#include "ui/plan_window.h"
#include "ui/prices_dialog.h"
#include "window_fixture.h"

using namespace ui::testing;

class PlanWindowTest : public WindowTest {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) w->close();
        runPosted();
    }
    ui::PlanButtons& buttons() const { return calc->planButtons(); }
    ui::PlanWindow* planWindow() const { return buttons().planWindow(); }
    void room(const char* length, const char* width) {
        activate();  // the plan window may have taken it
        edit("LengthEdit")->clear();
        typeInto("LengthEdit", length);
        edit("WidthEdit")->clear();
        typeInto("WidthEdit", width);
    }
    std::string cell(int row, int column) const {
        const QTableWidgetItem* item = planWindow()->table().item(row, column);
        return item ? u8(item->text()) : "(none)";
    }
    static layout::Layout layoutOf(int length, int width, layout::MainsDirection mains) {
        layout::Input input;
        input.room = {length, width};
        input.settings.mains = mains;
        return layout::computeLayout(input);
    }
    // The visible top-level widget of type T, if any.
    template <class T>
    static T* shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
    void chooseFarDistance() {
        activate();
        focus("DistanceCombo");
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        runPosted();
    }
};

TEST_F(PlanWindowTest, ButtonsSitBetweenCalculateAndExitInItsFont) {
    struct Case {
        const char* name;
        const char* caption;
        QRect geometry;
        const char* tooltip;
    };
    for (const Case& c :
         {Case{"PlanButton", "План", {650, 188, 70, 25}, "Раскладка каркаса и листов по последнему расчёту"},
          Case{"EstimateButton", "Смета", {650, 243, 70, 25}, "Печать и сохранение сметы"},
          Case{"OpenButton", "Открыть", {650, 298, 70, 25}, "Открыть сохранённый объект (Ctrl+O)"}}) {
        SCOPED_TRACE(c.name);
        QAbstractButton* b = button(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(u8(b->text()), c.caption);
        EXPECT_EQ(b->geometry(), c.geometry);
        EXPECT_EQ(b->font(), widget("ExitButton")->font());
        EXPECT_EQ(u8(b->toolTip()), c.tooltip);
        EXPECT_EQ(u8(b->accessibleName()), c.caption);
        EXPECT_TRUE(b->isVisible());
    }
    // Nothing that was there moved.
    EXPECT_EQ(widget("CalculateButton")->geometry(), QRect(650, 133, 70, 25));
    EXPECT_EQ(widget("ExitButton")->geometry(), QRect(650, 490, 70, 25));
    bool ctrlP = false;
    for (QShortcut* s : calc->window().findChildren<QShortcut*>())
        ctrlP |= s->key() == QKeySequence(Qt::CTRL | Qt::Key_P);
    EXPECT_TRUE(ctrlP);
}

TEST_F(PlanWindowTest, OpenAndCtrlOReachASavedJobFromTheMainWindow) {
    // A saved flat, reached without "План" first: the job window comes up with its dialog, and the
    // file chosen there is the job, its first room in the main window's fields.
    estimate::Project flat;
    flat.name = "Квартира";
    flat.rooms.resize(2);
    flat.rooms[0].name = "Кухня";
    flat.rooms[0].job.length = "3";
    flat.rooms[0].job.width = "2.5";
    flat.rooms[1].name = "Коридор";
    flat.rooms[1].job.length = "1.2";
    flat.rooms[1].job.width = "4";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("flat.ceilcalc.json"));
    ASSERT_FALSE(estimate::saveProject(path.toStdString(), flat));
    const std::vector<std::function<void()>> ways = {[&] { click("OpenButton"); },
                                                     [&] {
                                                         focus("LengthEdit");
                                                         key(Qt::Key_O, Qt::ControlModifier);
                                                     }};
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way == 0 ? "Открыть" : "Ctrl+O");
        if (ui::JobWindow* open = buttons().jobWindow()) {
            open->newJob();
            open->close();
            runPosted();
        }
        room("5", "4");
        activate();
        ways[way]();
        runPosted();
        ASSERT_NE(buttons().jobWindow(), nullptr);
        QFileDialog* dialog = shown<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "ProjectOpenDialog");
        EXPECT_EQ(u8(dialog->windowTitle()), "Открыть объект");
        // Typed into the dialog's name field, as a user would (its list fills in the background).
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept();
        runPosted();
        EXPECT_EQ(buttons().jobWindow()->roomList().count(), 2);
        EXPECT_EQ(text("LengthEdit"), "3");
        EXPECT_EQ(text("WidthEdit"), "2.5");
    }
}

TEST_F(PlanWindowTest, PlanPressesTheCalculationOnceThenShowsItsRoom) {
    room("5", "4");
    // What one click of "Расчёт!" plays.
    sounds.played.clear();
    click("CalculateButton");
    const std::vector<std::string> oneClick = sounds.played;
    ASSERT_FALSE(oneClick.empty());
    room("4.2", "3.6");
    sounds.played.clear();
    click("PlanButton");
    EXPECT_EQ(sounds.played, oneClick);
    EXPECT_EQ(u8(label("AreaValue")->text()), "15.12");
    ui::PlanWindow* w = planWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(u8(w->windowTitle()), "План каркаса — 4.2 × 3.6 м");
    EXPECT_EQ(w->estimate().area, "15.12");
    // The table agrees with the layout library.
    const layout::Layout l = layoutOf(4200, 3600, layout::MainsDirection::Auto);  // the window's default
    for (int r = 0; r < layout::kMaterialCount; ++r)
        EXPECT_EQ(cell(r, 2), std::to_string(l.counts[std::size_t(r)])) << r;
    EXPECT_EQ(cell(0, 1), u8(label("SheetQty")->text()));

    // While it is open, each press of "Расчёт!" updates it; "План" again only raises it.
    room("6", "3");
    click("CalculateButton");
    EXPECT_EQ(u8(w->windowTitle()), "План каркаса — 6 × 3 м");
    EXPECT_EQ(w->estimate().area, "18");
    click("PlanButton");
    EXPECT_EQ(planWindow(), w);
}

TEST_F(PlanWindowTest, SettingsRedrawAtOnce) {
    room("5", "4");
    click("PlanButton");
    ui::PlanWindow* w = planWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mainsChoice().currentIndex(), 0);  // "авто", the default
    w->mainsChoice().setCurrentIndex(2);
    const layout::Layout across = layoutOf(5000, 4000, layout::MainsDirection::AlongWidth);
    EXPECT_EQ(cell(1, 2), std::to_string(across.counts[layout::MainProfile]));
    ASSERT_TRUE(w->estimate().layout);
    EXPECT_EQ(w->estimate().layout->mains.size(), across.mains.size());
    EXPECT_EQ(w->hangerSpacing().value(), 900);  // the cell's default, shown
    w->hangerSpacing().setValue(600);
    EXPECT_EQ(w->estimate().layout->input.settings.hangerSpacing, 600);
    w->barChoice().setCurrentIndex(1);
    EXPECT_EQ(w->estimate().layout->mainProfile.barLength, 4000);
    // A frame choice counts at the next press, as for the labels.
    click("ReinforcedFrameRadio");
    EXPECT_EQ(w->estimate().layout->mainSpacing, 1200);
    click("CalculateButton");
    EXPECT_EQ(w->estimate().layout->mainSpacing, 600);
    EXPECT_EQ(w->estimate().layout->input.settings.hangerSpacing, 600);  // the user's, kept
}

TEST_F(PlanWindowTest, ARefusedRoomShowsItsReason) {
    room("0.2", "4");
    click("PlanButton");
    ui::PlanWindow* w = planWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->estimate().layout);
    EXPECT_EQ(u8(w->summary().text()), "Раскладка не построена: Длина потолка меньше 0.3 м.");
    EXPECT_EQ(u8(w->windowTitle()), "План каркаса — 0.2 × 4 м");
    EXPECT_EQ(cell(0, 2), "");
    EXPECT_FALSE(u8(label("AreaValue")->text()).empty());  // the norm result is there all the same
}

TEST_F(PlanWindowTest, ZoomFitAndHover) {
    room("5", "4");
    click("PlanButton");
    ui::PlanView& view = planWindow()->view();
    ASSERT_TRUE(view.fitted());
    const double fit = view.view().scale;
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(view.view().scale, fit * 1.25, 1e-9);
    EXPECT_FALSE(view.fitted());
    QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(view.fitted());
    EXPECT_DOUBLE_EQ(view.view().scale, fit);
    // The wheel zooms about the pointer: the room point under it stays put.
    const QPointF at(100, 120);
    const QPointF under = view.view().toRoom(at);
    QWheelEvent wheel(at, view.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_NEAR(view.view().scale, fit * 1.25, 1e-9);
    EXPECT_NEAR(view.view().toDevice(under.x(), under.y()).x(), at.x(), 1e-6);
    // Dragging moves the plan with the pointer.
    const QPointF origin = view.view().origin;
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(&view, QPoint(230, 190));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(230, 190));
    EXPECT_EQ(view.view().origin, origin + QPointF(30, -10));
    QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
    const layout::Point h = planWindow()->estimate().layout->hangers.front().at;
    EXPECT_EQ(u8(view.describe(view.view().toDevice(h.x, h.y))).substr(0, 12), "Подвес");
}

TEST_F(PlanWindowTest, AFailedSaveShowsTheFileAndLeavesNothing) {
    room("5", "4");
    click("PlanButton");
    QTemporaryDir dir;
    const QString target = dir.filePath("missing/plan.pdf");
    EXPECT_FALSE(planWindow()->saveTo(ui::PlanWindow::Target::Pdf, target));
    EXPECT_FALSE(QFile::exists(target));
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(target)) << u8(box->text());
    box->close();
    for (auto target : {ui::PlanWindow::Target::Pdf, ui::PlanWindow::Target::Png, ui::PlanWindow::Target::Svg,
                        ui::PlanWindow::Target::Csv})
        EXPECT_TRUE(planWindow()->saveTo(target, dir.filePath("ok")));
}

TEST_F(PlanWindowTest, EachPressComputesTheLayoutOnceForEveryoneWhoReadsIt) {
    room("5", "4");
    std::uint64_t seen = estimate::layoutComputations();
    auto computed = [&seen] {  // layouts computed since the last look
        const std::uint64_t now = estimate::layoutComputations();
        const std::uint64_t since = now - seen;
        seen = now;
        return since;
    };
    click("CalculateButton");  // nobody reads it yet: nothing computed
    EXPECT_EQ(computed(), 0u);
    click("PlanButton");  // one press, shown by the plan window
    EXPECT_EQ(computed(), 1u);
    click("CalculateButton");
    EXPECT_EQ(computed(), 1u);
    // "Смета" presses once; the preview, the plan window and the saves read that estimate.
    click("EstimateButton");
    EXPECT_EQ(computed(), 1u);
    ui::PlanWindow* w = planWindow();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(w->saveTo(ui::PlanWindow::Target::Csv, dir.filePath("t.csv")));
    ASSERT_TRUE(w->saveTo(ui::PlanWindow::Target::Svg, dir.filePath("p.svg")));
    EXPECT_EQ(computed(), 0u);
    // A setting recomputes the layout of the same estimate, once.
    w->barChoice().setCurrentIndex(1);
    EXPECT_EQ(computed(), 1u);
    EXPECT_EQ(w->estimate().rows[layout::MainProfile].layoutBar, 4000);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(top)) d->close();
}

TEST_F(PlanWindowTest, EstimateOpensThePrintPreview) {
    room("5", "4");
    sounds.played.clear();
    click("EstimateButton");
    EXPECT_FALSE(sounds.played.empty());  // "Расчёт!" was pressed
    EXPECT_EQ(u8(label("AreaValue")->text()), "20");
    QPrintPreviewDialog* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) preview = d;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(u8(preview->windowTitle()), "Смета материалов: потолок П113");
}

TEST_F(PlanWindowTest, ClosingTheMainWindowClosesThePlan) {
    room("5", "4");
    click("PlanButton");
    QPointer<ui::PlanWindow> w = planWindow();
    ASSERT_TRUE(w && w->isVisible());
    w->close();  // closing the plan changes nothing in the main window
    EXPECT_TRUE(calc->window().isVisible());
    click("PlanButton");
    w = planWindow();
    ASSERT_TRUE(w && w->isVisible());
    calc->window().close();
    runPosted();
    EXPECT_TRUE(!w || !w->isVisible());
}

// With CEILCALC_PLAN_SCREENSHOT=FILE.png, the plan window of a 4.2 x 3.6 m room is saved there,
// each further tab as FILE-1.png, FILE-2.png, and the plan out of date as FILE-stale.png.
TEST_F(PlanWindowTest, ScreenshotOfThePlanWindow) {
    room("4.2", "3.6");
    click("PlanButton");
    ASSERT_NE(planWindow(), nullptr);
    const QImage image = planWindow()->grab().toImage();
    EXPECT_EQ(image.size(), planWindow()->size() * planWindow()->devicePixelRatioF());
    const QString path = qEnvironmentVariable("CEILCALC_PLAN_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(image.save(path));
        const QString stem = path.chopped(4);
        for (int tab = 1; tab < planWindow()->tabs().count(); ++tab) {
            planWindow()->tabs().setCurrentIndex(tab);
            EXPECT_TRUE(planWindow()->grab().save(stem + QStringLiteral("-%1.png").arg(tab)));
        }
        planWindow()->tabs().setCurrentIndex(0);
        planWindow()->setStale(true);
        EXPECT_TRUE(planWindow()->grab().save(stem + QStringLiteral("-stale.png")));
    }
}

TEST_F(PlanWindowTest, TheListsTabsHoldTheLayoutsListsAndFollowTheSettings) {
    room("5", "4");
    click("PlanButton");
    ui::PlanWindow* w = planWindow();
    ASSERT_NE(w, nullptr);
    QTabWidget& tabs = w->tabs();
    // The plan is the job window's right-hand side now: its fourth tab is the job's totals.
    ASSERT_EQ(tabs.count(), 4);
    EXPECT_EQ(u8(tabs.tabText(3)), "Ито&го по объекту");
    EXPECT_EQ(u8(tabs.tabText(0)), "П&лан");
    EXPECT_EQ(u8(tabs.tabText(1)), "&Разбивка");
    EXPECT_EQ(u8(tabs.tabText(2)), "Рас&крой");
    const layout::Layout& l = *w->estimate().layout;
    const std::size_t rows[] = {l.mains.size() + l.rows.size(), l.mainPieces.size() + l.inserts.size(),
                                l.guides.size(), l.sheetPieces.size()};
    for (int i = 0; i < ui::PlanWindow::ListCount; ++i) {
        SCOPED_TRACE(i);
        const auto list = ui::PlanWindow::List(i);
        QTableWidget& table = w->listTable(list);
        EXPECT_EQ(std::size_t(table.rowCount()), rows[i]);
        EXPECT_EQ(u8(table.accessibleName()), w->listText(list).title);
        EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(table.tabKeyNavigation());  // Tab leaves the table
        EXPECT_EQ(u8(table.item(0, 0)->text()), w->listText(list).rows[0][0]);
    }
    // Ctrl+PgDn and Ctrl+Tab from anywhere in the window step through the tabs.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->view().setFocus();
    QTest::keyClick(&w->view(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 2);
    // The fourth tab is the job's totals; after it the first again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 3);
    // The Alt keys of the tabs (Cyrillic letters, as a Russian keyboard sends them).
    const auto alt = [](char16_t letter) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(QChar(letter).toUpper().unicode()),
                            QString(QChar(letter)), Qt::AltModifier);
    };
    alt(u'р');
    EXPECT_EQ(tabs.currentIndex(), 1);
    alt(u'л');
    EXPECT_EQ(tabs.currentIndex(), 0);
    // A setting redraws the lists at once.
    w->barChoice().setCurrentIndex(1);
    EXPECT_NE(w->listText(ui::PlanWindow::MainProfileCut).title.find("4000"), std::string::npos);

    // Bars of 4 m against the norm's 3 m: the counts name their bars, the difference is in metres.
    // The window shows the estimate's own cells.
    EXPECT_EQ(cell(layout::MainProfile, 2),
              std::to_string(w->estimate().layout->counts[layout::MainProfile]) + " × 4000 мм");
    EXPECT_NE(cell(layout::MainProfile, 1).find(" × 3000 мм"), std::string::npos);
    EXPECT_TRUE(q(cell(layout::MainProfile, 3)).endsWith(QStringLiteral(" пог.м"))) << cell(layout::MainProfile, 3);
    // The headers say which column is which; F1 opens the help.
    EXPECT_NE(u8(w->table().horizontalHeaderItem(2)->toolTip()).find("Покупайте"), std::string::npos);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QMessageBox* help = shown<QMessageBox>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(u8(help->objectName()), "PlanHelp");
    help->close();
}

TEST_F(PlanWindowTest, AListSavesAsItsCsv) {
    room("5", "4");
    click("PlanButton");
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.csv");
    ASSERT_TRUE(planWindow()->saveTo(ui::PlanWindow::Target::SheetCutCsv, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), layout::csv(planWindow()->listText(ui::PlanWindow::SheetCut)));
}

TEST_F(PlanWindowTest, AutoNamesItsDirectionAndTheDropNeedsSpringHangers) {
    room("5", "4");
    click("PlanButton");
    ui::PlanWindow* w = planWindow();
    const bool along =
        layoutOf(5000, 4000, layout::MainsDirection::Auto).input.settings.mains == layout::MainsDirection::AlongLength;
    EXPECT_EQ(u8(w->mainsChoice().itemText(0)), along ? "авто (вдоль длины)" : "авто (вдоль ширины)");
    EXPECT_FALSE(w->drop().isEnabled());  // no distance chosen: no rods
    chooseFarDistance();
    click("CalculateButton");
    ASSERT_TRUE(w->drop().isEnabled());
    EXPECT_EQ(u8(w->drop().text()), "не задано");
    w->drop().setValue(750);
    const layout::Layout& l = *w->estimate().layout;
    EXPECT_EQ(l.input.settings.drop, 750);
    if (l.rods.count > 0) {
        EXPECT_NE(u8(w->summary().text()).find(std::to_string(l.rods.count) + " шт. по " + std::to_string(l.rods.length)),
                  std::string::npos);
    }
}

TEST_F(PlanWindowTest, TheHangerFieldSaysWhyItKeepsItsValue) {
    room("5", "4");
    click("PlanButton");
    ui::PlanWindow* w = planWindow();
    ui::CheckedSpinBox& field = w->hangerSpacing();
    struct Case {
        const char* typed;
        const char* shown;
        int used;
        const char* reason;
    };
    // Out of range or not a number: the last valid value stays and the reason is shown; the
    // cell's default is still in force (nothing was chosen).
    for (const Case& c : {Case{"1300", "900", 900, "1300 мм — вне пределов 300–1200 мм; оставлено 900 мм."},
                          Case{"250", "900", 900, "250 мм — вне пределов 300–1200 мм; оставлено 900 мм."},
                          Case{"abc", "900", 900, "«abc» — не число; оставлено 900 мм."},
                          Case{"1000", "1000", 1000, ""}}) {
        SCOPED_TRACE(c.typed);
        field.selectAll();
        QTest::keyClicks(&field, c.typed);
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_EQ(u8(field.text()), c.shown);
        EXPECT_EQ(w->estimate().layout->input.settings.hangerSpacing, c.used);
        EXPECT_EQ(u8(field.reason()), c.reason);
        EXPECT_EQ(u8(field.accessibleDescription()), c.reason);
        auto* label = w->findChild<QLabel*>("HangerSpacingReason");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isVisibleTo(w), *c.reason != '\0');
    }
    // The user's value now stays whatever the cell.
    click("ReinforcedFrameRadio");
    click("CalculateButton");
    EXPECT_EQ(u8(field.text()), "1000");
    click("StandardFrameRadio");
    click("CalculateButton");
    EXPECT_EQ(w->estimate().layout->input.settings.hangerSpacing, 1000);
}

TEST_F(PlanWindowTest, TheHangerDefaultFollowsTheCellUntilChosen) {
    room("5", "4");
    click("PlanButton");
    ui::CheckedSpinBox& field = planWindow()->hangerSpacing();
    field.selectAll();
    QTest::keyClicks(&field, "1300");  // refused: not a choice
    QTest::keyClick(&field, Qt::Key_Return);
    // Leaving the field by Tab refuses the same way, with its reason.
    planWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(planWindow()));
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, "1250");
    QTest::keyClick(&field, Qt::Key_Tab);
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(u8(field.text()), "900");
    EXPECT_EQ(u8(field.reason()), "1250 мм — вне пределов 300–1200 мм; оставлено 900 мм.");
    click("ReinforcedFrameRadio");
    click("CalculateButton");
    EXPECT_EQ(u8(field.text()), "1000");
    click("StandardFrameRadio");
    click("CalculateButton");
    EXPECT_EQ(u8(field.text()), "900");
}

TEST(PlanWindowFiles, TheChosenFormatsExtensionIsPutRight) {
    struct Case {
        const char *typed, *extension, *saved;
    };
    for (const Case& c : {Case{"/d/hall-est.png", "pdf", "/d/hall-est.pdf"}, Case{"/d/noext", "pdf", "/d/noext.pdf"},
                          Case{"/d/plan.PNG", "png", "/d/plan.PNG"}, Case{"/d/plan.svg", "png", "/d/plan.png"},
                          Case{"/d/list.CSV", "csv", "/d/list.CSV"}, Case{"/d/hall.v2", "svg", "/d/hall.v2.svg"},
                          Case{"/d/dot.", "csv", "/d/dot.csv"}, Case{"/d.x/noext", "pdf", "/d.x/noext.pdf"}}) {
        EXPECT_EQ(ui::withExtension(QString::fromUtf8(c.typed), QString::fromUtf8(c.extension)).toStdString(), c.saved)
            << c.typed;
    }
}

TEST_F(PlanWindowTest, TheSaveDialogFixesTheNameAndRemembersTheFolder) {
    QSettings(QStringLiteral("ceilcalc"), QStringLiteral("ceilcalc")).clear();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(ui::saveFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
    room("5", "4");
    click("PlanButton");
    QTemporaryDir dir;
    auto saveThrough = [&](ui::PlanWindow& w, const char* button, const QString& typed) {
        w.findChild<QPushButton*>(button)->click();
        QFileDialog* dialog = shown<QFileDialog>();
        if (!dialog) return QString();
        const QString started = dialog->directory().absolutePath();
        dialog->selectFile(typed);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own, through QDialog's public door
        runPosted();
        return started;
    };
    saveThrough(*planWindow(), "SavePdfButton", dir.filePath("hall-est.png"));
    EXPECT_TRUE(QFile::exists(dir.filePath("hall-est.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("hall-est.png")));
    // The corrected name exists now: the question comes before it is replaced.
    saveThrough(*planWindow(), "SavePdfButton", dir.filePath("hall-est"));
    QMessageBox* ask = shown<QMessageBox>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(u8(ask->objectName()), "ReplaceQuestion");
    EXPECT_TRUE(ask->text().contains(QStringLiteral("hall-est.pdf")));
    ask->close();
    // Another window, as after a restart, starts where the last file went.
    ui::PlanWindow other(nullptr);
    EXPECT_EQ(saveThrough(other, "SaveSettingOutButton", dir.filePath("s")), QDir(dir.path()).absolutePath());
}

TEST(PlanWindowPlace, BesideWhereThereIsRoomElseCascaded) {
    struct Case {
        const char* screen;
        QRect available, main;
        QRect expected;
    };
    const QSize wanted(1100, 680);
    constexpr int kLeast = 700, kTitle = 30;
    for (const Case& c : {
             // Room on the right: there, as wide as it wants.
             Case{"1920 main at left", {0, 0, 1920, 1050}, {0, 100, 730, 560}, {730, 100, 1100, 680}},
             // Room on the right only for a narrower window.
             Case{"2560 main centred", {0, 0, 2560, 1400}, {915, 420, 730, 560}, {1645, 420, 915, 680}},
             Case{"1920 main at right", {0, 0, 1920, 1050}, {1190, 100, 730, 560}, {90, 100, 1100, 680}},
             // Kept on the screen vertically.
             Case{"1920 main low", {0, 0, 1920, 1050}, {0, 800, 730, 200}, {730, 370, 1100, 680}},
             // No room either side: cascaded by a title bar, made smaller to stay on the screen,
             Case{"1366 main centred", {0, 0, 1366, 728}, {318, 99, 730, 560}, {348, 129, 1018, 599}},
             Case{"1366 scale 1.5", {0, 0, 911, 512}, {0, 0, 730, 560}, {30, 30, 819, 460}},
             Case{"800x600", {0, 0, 800, 600}, {35, 20, 730, 560}, {65, 50, 735, 550}},
             // moved back onto it where it would get too narrow or too low.
             Case{"1280 main low right", {0, 0, 1280, 800}, {600, 500, 730, 560}, {180, 120, 1100, 680}},
         }) {
        SCOPED_TRACE(c.screen);
        const QSize want = std::string(c.screen) == "1366 scale 1.5" ? QSize(819, 460) : wanted;
        const QRect place = ui::planWindowPlace(c.main, want, kLeast, c.available, kTitle);
        EXPECT_EQ(place, c.expected);
        EXPECT_TRUE(c.available.contains(place));
        EXPECT_NE(place.topLeft(), c.main.topLeft());
    }
}

TEST_F(PlanWindowTest, InputsChangedAfterTheCalculationMarkThePlanOutOfDate) {
    room("5", "4");
    click("PlanButton");
    ui::PlanWindow* w = planWindow();
    EXPECT_FALSE(w->stale());
    EXPECT_TRUE(w->staleNote().isHidden());
    activate();
    typeInto("WidthEdit", "5");  // one keystroke in the main window
    EXPECT_TRUE(calc->resultsStale());
    EXPECT_TRUE(w->stale());
    EXPECT_EQ(u8(w->windowTitle()), "План каркаса — 5 × 4 м — устарело");
    EXPECT_FALSE(w->staleNote().isHidden());
    EXPECT_EQ(u8(w->staleNote().text()), "Данные изменены после расчёта: нажмите «Расчёт!»");
    EXPECT_EQ(w->view().accessibleDescription(), w->staleNote().text());
    EXPECT_EQ(w->table().palette().color(QPalette::Text), ui::staleResultColour());
    click("CalculateButton");
    EXPECT_FALSE(w->stale());
    EXPECT_TRUE(w->staleNote().isHidden());
    EXPECT_EQ(u8(w->windowTitle()), "План каркаса — 5 × 45 м");
    EXPECT_TRUE(w->view().accessibleDescription().isEmpty());
}

TEST_F(PlanWindowTest, ANonPositiveSideRefusesTheEstimateAndThePlan) {
    room("-5", "4");
    click("EstimateButton");
    EXPECT_EQ(shown<QPrintPreviewDialog>(), nullptr);
    QMessageBox* box = shown<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(u8(box->objectName()), "EstimateRefusal");
    EXPECT_TRUE(u8(box->text()).starts_with("Смета не составлена: Длина")) << u8(box->text());
    box->close();
    click("PlanButton");
    EXPECT_FALSE(planWindow()->estimate().layout);
    EXPECT_TRUE(u8(planWindow()->summary().text()).starts_with("Раскладка не построена: Длина"));
    // The plan window's own way to the estimate says the same.
    planWindow()->findChild<QPushButton*>("PreviewButton")->click();
    EXPECT_EQ(shown<QPrintPreviewDialog>(), nullptr);
    ASSERT_NE(shown<QMessageBox>(), nullptr);
    EXPECT_EQ(u8(shown<QMessageBox>()->objectName()), "EstimateRefusal");
}

// Run on the 1366 x 768 screen at scale 1.5 (ctest sets it up; elsewhere it skips).
class PlanSmallScreenTest : public PlanWindowTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("CEILCALC_EXPECT_SMALL_SCREEN")) GTEST_SKIP() << "needs the small screen";
        start();
    }
};

TEST_F(PlanSmallScreenTest, ThePlanWindowCascadesFromTheMainWindowOnTheScreen) {
    room("5", "4");
    click("PlanButton");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The plan is the job window's right-hand side: the job window is what is placed.
    const QRect main = calc->window().frameGeometry(), plan = buttons().jobWindow()->frameGeometry();
    EXPECT_TRUE(available.contains(plan)) << plan.x() << "," << plan.y() << " " << plan.width() << "x" << plan.height();
    EXPECT_GT(plan.left(), main.left());
    EXPECT_GT(plan.top(), main.top());
}

// ---- prices ------------------------------------------------------------------------------------

// The "Цены…" dialog over the plan window of a 5 × 4 m room; the user's configuration folder is
// a folder of the test.
class PricesTest : public PlanWindowTest {
protected:
    QTemporaryDir config;
    QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    void SetUp() override {
        PlanWindowTest::SetUp();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ui::PriceBook::instance().setList(estimate::defaultPriceList());
        ui::PriceBook::instance().setBuyFrom(estimate::BuyFrom::Layout);
        room("5", "4");
        click("PlanButton");
        ASSERT_NE(planWindow(), nullptr);
        dialog = planWindow()->openPrices();
        ASSERT_TRUE(dialog->isVisible());
    }
    void TearDown() override {
        PlanWindowTest::TearDown();
        ui::PriceBook::instance().setList(estimate::defaultPriceList());
        ui::PriceBook::instance().setBuyFrom(estimate::BuyFrom::Layout);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    static void type(QLineEdit& editor, const QString& text) {
        editor.setFocus();
        editor.setText(text);           // QTest types ASCII only; the words are Russian
        emit editor.editingFinished();  // as leaving the field does
    }
    QString warning() const {
        QMessageBox* box = shown<QMessageBox>();
        return box ? box->text() : QString();
    }
    static std::string money(std::int64_t kopecks) { return estimate::russianMoney(estimate::Money{kopecks}); }
    static constexpr int kTotal = layout::kMaterialCount;  // the table's "Итого" row
    ui::PricesDialog* dialog = nullptr;
};

TEST_F(PricesTest, APriceTypedPricesTheTableAndOkSavesTheList) {
    const int screws = layout::Screw25;
    const estimate::Purchase before = plan::purchaseOf(planWindow()->estimate());
    EXPECT_EQ(cell(kTotal, 0), "Итого");
    EXPECT_EQ(cell(kTotal, 4), "без цены: " + std::to_string(layout::kMaterialCount));
    EXPECT_EQ(cell(screws, 4),
              u8(plan::buyCell(screws, before.rows[screws], estimate::defaultPriceList().entries[screws])));
    EXPECT_EQ(cell(screws, 6), "");

    type(dialog->priceEditor(screws), QStringLiteral("950,5"));
    type(dialog->reserveEditor(screws), QStringLiteral("10"));
    type(dialog->priceEditor(layout::Sheet), QStringLiteral("412.30"));
    EXPECT_TRUE(dialog->reason().text().isEmpty()) << u8(dialog->reason().text());
    EXPECT_EQ(u8(dialog->priceEditor(screws).text()), "950,50");
    ASSERT_TRUE(dialog->save());

    // The file, through the temporary file and the rename: the list as the writer writes it.
    QFile file(config.filePath("ceilcalc/prices.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string saved = file.readAll().toStdString();
    const auto read = estimate::readPriceList(saved);
    ASSERT_TRUE(std::holds_alternative<estimate::PriceList>(read));
    const estimate::PriceList list = std::get<estimate::PriceList>(read);
    EXPECT_EQ(list.entries[screws].price, estimate::Money{950'50});
    EXPECT_EQ(list.entries[screws].reserveHundredths, 1000);

    // The window and the press's estimate use it at once, without a new layout.
    EXPECT_EQ(planWindow()->estimate().prices, list);
    const estimate::Purchase p = plan::purchaseOf(planWindow()->estimate());
    EXPECT_EQ(p.rows[screws].units, (p.rows[screws].count * 110 + 99'999) / 100'000);  // packs of 1000, 10 % more
    EXPECT_EQ(cell(screws, 5), money(950'50));
    EXPECT_EQ(cell(screws, 6), money(p.rows[screws].units * 950'50));
    EXPECT_EQ(cell(kTotal, 6), money(p.rows[screws].units * 950'50 + p.rows[layout::Sheet].units * 412'30));
    EXPECT_EQ(cell(kTotal, 4), "без цены: " + std::to_string(layout::kMaterialCount - 2));

    // Buying by the norm prices the norm's counts.
    const std::uint64_t layouts = estimate::layoutComputations();
    planWindow()->buyFromNorm().setChecked(true);
    const estimate::Purchase norm = plan::purchaseOf(planWindow()->estimate());
    EXPECT_FALSE(norm.rows[layout::Sheet].fromLayout);
    EXPECT_EQ(cell(layout::Sheet, 6), money(norm.rows[layout::Sheet].units * 412'30));
    EXPECT_EQ(estimate::layoutComputations(), layouts);
}

TEST_F(PricesTest, RefusedInputIsSaidAndTheCellKeepsItsValue) {
    type(dialog->priceEditor(layout::Anchor), QStringLiteral("12"));
    struct Case {
        bool price;
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{true, "12,345", "12,00"}, Case{true, "-3", "12,00"}, Case{true, "дорого", "12,00"},
                          Case{false, "150", "0"}, Case{false, "2,555", "0"}}) {
        QLineEdit& editor = c.price ? dialog->priceEditor(layout::Anchor) : dialog->reserveEditor(layout::Anchor);
        type(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(u8(editor.text()), c.kept) << c.typed;
        EXPECT_NE(u8(dialog->reason().text()).find(std::string("«") + c.typed + "»"), std::string::npos)
            << u8(dialog->reason().text());
        EXPECT_EQ(editor.accessibleDescription(), dialog->reason().text());
    }
    EXPECT_EQ(dialog->list().entries[layout::Anchor].price, estimate::Money{12'00});
    EXPECT_EQ(dialog->list().entries[layout::Anchor].reserveHundredths, 0);
    type(dialog->reserveEditor(layout::Anchor), QStringLiteral("2,5"));
    EXPECT_TRUE(dialog->reason().isHidden());
    EXPECT_EQ(dialog->list().entries[layout::Anchor].reserveHundredths, 250);
    // A pack is the only unit of more than one piece.
    EXPECT_FALSE(dialog->packEditor(layout::Sheet).isEnabled());
    EXPECT_TRUE(dialog->packEditor(layout::Anchor).isEnabled());
    EXPECT_EQ(dialog->packEditor(layout::Anchor).value(), 100);
}

TEST_F(PricesTest, ABadImportIsNamedWithItsLineAndChangesNothing) {
    type(dialog->priceEditor(layout::Sheet), QStringLiteral("400"));
    const estimate::PriceList before = dialog->list();
    QTemporaryDir dir;
    const QString bad = dir.filePath("shop.csv");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("key,unit,pack,reserve,price\r\nsheet,sheet,1,0,380\r\nscrew25,pack,-5,0,900\r\n");
    file.close();
    EXPECT_FALSE(dialog->importFrom(bad));
    EXPECT_EQ(dialog->list(), before);
    EXPECT_EQ(u8(dialog->priceEditor(layout::Sheet).text()), "400,00");
    const QString said = warning();
    EXPECT_TRUE(said.contains(bad)) << u8(said);
    EXPECT_TRUE(said.contains(QStringLiteral("3"))) << u8(said);  // the pack's line
    shown<QMessageBox>()->close();

    // A good one is applied whole; rows it leaves out keep their defaults.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("key,unit,pack,reserve,price\r\nscrew25,pack,500,5,480.5\r\n");
    file.close();
    EXPECT_TRUE(dialog->importFrom(bad));
    EXPECT_EQ(dialog->list().entries[layout::Screw25].pack, 500);
    EXPECT_EQ(u8(dialog->priceEditor(layout::Screw25).text()), "480,50");
    EXPECT_EQ(u8(dialog->reserveEditor(layout::Screw25).text()), "5");
    EXPECT_EQ(dialog->list().entries[layout::Sheet], estimate::defaultPriceList().entries[layout::Sheet]);
    // Exported, it reads back the same.
    ASSERT_TRUE(dialog->exportTo(dir.filePath("out.csv")));
    QFile out(dir.filePath("out.csv"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().toStdString(), estimate::writePriceList(dialog->list()));
}

TEST_F(PricesTest, AFailedSaveNamesTheFileAndKeepsTheDialog) {
    // The configuration "folder" is a file: nothing can be written under it.
    QFile blocker(config.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", config.filePath("blocked").toUtf8());
    type(dialog->priceEditor(layout::Sheet), QStringLiteral("400"));
    EXPECT_FALSE(dialog->save());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(warning().contains(config.filePath("blocked/ceilcalc/prices.csv"))) << u8(warning());
    EXPECT_FALSE(planWindow()->estimate().prices.entries[layout::Sheet].price);
}

TEST_F(PricesTest, TheDialogWorksByKeyboardAndNamesItsEditors) {
    for (const char* name :
         {"ImportPricesButton", "ExportPricesButton", "DefaultPricesButton", "PricesOkButton", "PricesCancelButton"}) {
        auto* b = dialog->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->text().contains('&')) << name;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << name;
        EXPECT_FALSE(b->accessibleDescription().isEmpty()) << name;
    }
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        for (QWidget* w : std::initializer_list<QWidget*>{&dialog->unitEditor(r), &dialog->packEditor(r),
                                                          &dialog->reserveEditor(r), &dialog->priceEditor(r)}) {
            EXPECT_TRUE(w->accessibleName().startsWith(ui::materialName(r))) << r;
            EXPECT_FALSE(w->accessibleDescription().isEmpty()) << u8(w->accessibleName());
        }
    }
    // Tab goes across a row, then to the next row's first editor; the last price, to the buttons.
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // (A sheet's pack is fixed, so disabled and passed by; a screw's is not.)
    const int screws = layout::Screw25;
    dialog->unitEditor(screws).setFocus();
    const std::vector<QWidget*> order = {&dialog->packEditor(screws), &dialog->reserveEditor(screws),
                                         &dialog->priceEditor(screws), &dialog->unitEditor(screws + 1),
                                         &dialog->packEditor(screws + 1)};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* at = QApplication::focusWidget();
        EXPECT_EQ(at, next) << u8(next->accessibleName()) << " / "
                            << (at ? u8(at->accessibleName()) + " " + at->metaObject()->className() : "");
    }
    dialog->priceEditor(layout::kMaterialCount - 1).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QPushButton*>("ImportPricesButton"));
    EXPECT_EQ(ui::materialName(layout::HangerPiece), "Подвес");  // its label is empty until a choice
}

// An example list for looking at: every material priced but the dowel-nails, a reserve on the
// screws. With CEILCALC_PRICES_SCREENSHOT=stem: stem-dialog.png, stem-plan.png and the
// estimates of a 5 × 4 m and a 10 × 10 m room, a 200 m hall and a narrow 3 × 10 m room as
// stem-5x4.pdf and so on.
TEST_F(PricesTest, ScreenshotsWithPrices) {
    const char* prices[] = {"412,30", "289", "215,5", "38", "21,90", "17,40", "950", "780", "1240", ""};
    for (int r = 0; r < layout::kMaterialCount; ++r) type(dialog->priceEditor(r), QString::fromUtf8(prices[r]));
    type(dialog->reserveEditor(layout::Screw25), QStringLiteral("10"));
    type(dialog->reserveEditor(layout::Sheet), QStringLiteral("5"));
    const QString stem = qEnvironmentVariable("CEILCALC_PRICES_SCREENSHOT");
    if (!stem.isEmpty()) {
        EXPECT_TRUE(dialog->grab().save(stem + QStringLiteral("-dialog.png")));
    }
    ASSERT_TRUE(dialog->save());
    EXPECT_EQ(cell(kTotal, 4), "без цены: 1");
    if (stem.isEmpty()) return;
    EXPECT_TRUE(planWindow()->grab().save(stem + QStringLiteral("-plan.png")));
    planWindow()->resize(1100, 680);  // the window's size on a common screen
    EXPECT_TRUE(planWindow()->grab().save(stem + QStringLiteral("-plan-1100.png")));
    for (auto [length, width] :
         {std::pair{"5", "4"}, std::pair{"10", "10"}, std::pair{"200", "200"}, std::pair{"3", "10"}}) {
        room(length, width);
        click("CalculateButton");
        EXPECT_TRUE(
            planWindow()->saveTo(ui::PlanWindow::Target::Pdf, stem + QStringLiteral("-%1x%2.pdf").arg(length, width)));
    }
}

TEST(PriceBook, ABadSavedListIsNamedAndTheDefaultsHold) {
    QTemporaryDir dir;
    const QString path = dir.filePath("prices.csv");
    EXPECT_EQ(ui::PriceBook::load(path).list, estimate::defaultPriceList());  // no file: the defaults, silently
    EXPECT_TRUE(ui::PriceBook::load(path).problem.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("key,unit,pack,reserve,price\nsheet,sheet,1,0,380\nsheet,sheet,1,0,390\n");
    file.close();
    const ui::PriceBook::Loaded loaded = ui::PriceBook::load(path);
    EXPECT_EQ(loaded.list, estimate::defaultPriceList());
    EXPECT_TRUE(loaded.problem.contains(path)) << u8(loaded.problem);
    EXPECT_TRUE(loaded.problem.contains(QStringLiteral("по умолчанию"))) << u8(loaded.problem);
}
