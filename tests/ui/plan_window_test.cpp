// "План" and "Смета" in the main window, and the plan window they open.
#include <QCheckBox>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "layout/layout.h"
#include "ui/plan_buttons.h"
#include "ui/plan_window.h"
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
          Case{"EstimateButton", "Смета", {650, 243, 70, 25}, "Печать и сохранение сметы"}}) {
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
    EXPECT_EQ(u8(w->estimate().area), "15.12");
    // The table agrees with the layout library.
    const layout::Layout l = layoutOf(4200, 3600, layout::MainsDirection::AlongLength);
    for (int r = 0; r < layout::kMaterialCount; ++r)
        EXPECT_EQ(cell(r, 2), std::to_string(l.counts[std::size_t(r)])) << r;
    EXPECT_EQ(cell(0, 1), u8(label("SheetQty")->text()));

    // While it is open, each press of "Расчёт!" updates it; "План" again only raises it.
    room("6", "3");
    click("CalculateButton");
    EXPECT_EQ(u8(w->windowTitle()), "План каркаса — 6 × 3 м");
    EXPECT_EQ(u8(w->estimate().area), "18");
    click("PlanButton");
    EXPECT_EQ(planWindow(), w);
}

TEST_F(PlanWindowTest, SettingsRedrawAtOnce) {
    room("5", "4");
    click("PlanButton");
    ui::PlanWindow* w = planWindow();
    ASSERT_NE(w, nullptr);
    w->mainsChoice().setCurrentIndex(1);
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

// With CEILCALC_PLAN_SCREENSHOT=FILE.png, the plan window of a 4.2 x 3.6 m room is saved there.
TEST_F(PlanWindowTest, ScreenshotOfThePlanWindow) {
    room("4.2", "3.6");
    click("PlanButton");
    ASSERT_NE(planWindow(), nullptr);
    const QImage image = planWindow()->grab().toImage();
    EXPECT_EQ(image.size(), planWindow()->size() * planWindow()->devicePixelRatioF());
    const QString path = qEnvironmentVariable("CEILCALC_PLAN_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(image.save(path));
    }
}
