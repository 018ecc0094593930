// The job window: its rooms by the keyboard, the outline editor and its preview, the job's
// totals, and the project file (save, open, a bad file, a failed save, the question on closing).
#include <QAccessible>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "estimate/project.h"
#include "estimate/room.h"
#include "ui/job_window.h"
#include "ui/outline_preview.h"
#include "ui/plan_buttons.h"
#include "ui/plan_window.h"
#include "ui/prices_dialog.h"
#include "ui/room_editor.h"
#include "window_fixture.h"

using namespace ui::testing;

namespace {

// Each test starts with the main window holding a 3 x 2.5 m room and the job window open. Row 0 of
// the job's list is therefore always the main window's room, and the rooms a test adds begin at
// index 1. Input goes to the real widgets, and posted events are run after it so that the list,
// the estimate and the preview are up to date before anything is checked.
class JobWindowTest : public WindowTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use job() without
    // checking it for null again.
    void SetUp() override {
        start();
        room("3", "2,5");  // the kitchen, typed in the main window
        click("PlanButton");
        runPosted();
        ASSERT_NE(job(), nullptr);
        QApplication::setActiveWindow(job());
    }
    // A test may end with a message box or another dialog still open, and it would be found by the
    // next test's shown(). googletest calls this even when SetUp failed or skipped, so it goes
    // through the top-level widgets and does not touch job().
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) w->close();
        runPosted();
    }
    ui::JobWindow* job() const { return calc->planButtons().jobWindow(); }
    ui::RoomEditor& editor() const { return job()->editor(); }
    // Types the main window's two dimensions, clearing each field first because typing would add
    // to what is there. It does not press Calculate: a test that needs the new size taken over
    // clicks the button itself.
    void room(const char* length, const char* width) {
        activate();
        edit("LengthEdit")->clear();
        typeInto("LengthEdit", length);
        edit("WidthEdit")->clear();
        typeInto("WidthEdit", width);
    }
    // Keys to the job window's focused widget, as a user's would go.
    static void press(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        // The focused widget is looked up at each press, so a key goes to wherever the key before
        // it moved the focus.
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        runPosted();
    }
    // Goes to the focused widget, so the caller must have put the focus in the right field first.
    // Posted events run once, after the last character.
    static void type(const QString& text) {
        for (QChar c : text) typeChar(QApplication::focusWidget(), c);
        runPosted();
    }
    void alt(QChar letter) {
        QTest::keyClick(job(), Qt::Key_unknown, Qt::AltModifier);  // nothing; keeps the window current
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget() ? QApplication::focusWidget() : job(),
                            Qt::Key_unknown, QString(letter), Qt::AltModifier);
        runPosted();
    }
    // A room by the keyboard: Alt+Д, its name, Tab to the shape, its choice by arrows, Tab
    // through its fields.
    void addRoomByKeys(const QString& name, int shapeSteps, const QStringList& fields) {
        // The button is focused and pressed with Space. The new room must then leave the focus in
        // its name field, since the name and every Tab after it are counted from there.
        job()->findChild<QPushButton*>(QStringLiteral("AddRoom"))->setFocus();
        press(Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), &editor().nameEdit());
        type(name);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &editor().shapeChoice());
        // The steps count from the shape a new room starts with: 0 keeps the rectangle with its
        // two fields, 2 reaches the L with its four.
        for (int i = 0; i < shapeSteps; ++i) press(Qt::Key_Down);
        // The values must come in Tab order, one for each field of the chosen shape. Each Tab
        // moves on before typing, so the first one leaves the shape choice.
        for (const QString& field : fields) {
            press(Qt::Key_Tab);
            type(field);
        }
    }
    // Returns the first visible top-level widget of type T, or null. The visibility check matters
    // because a closed dialog can stay in Qt's list until it is deleted; with it, null also means
    // that the box has gone.
    template <class T>
    static T* shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
    // A cell without an item gives "(none)", so a comparison fails with a readable text instead of
    // following a null pointer.
    std::string totalCell(int row, int column) const {
        const QTableWidgetItem* item = job()->totals().item(row, column);
        return item ? u8(item->text()) : "(none)";
    }
    // The whole project as it would be written to a file, so one string comparison shows whether
    // anything in the job has changed.
    std::string projectText() const { return estimate::writeProject(job()->project()); }
};

TEST_F(JobWindowTest, TheMainWindowsRoomIsTheFirstAndFollowsEachPress) {
    // "[*]" is Qt's place for the modified mark, and windowTitle() returns it unreplaced. The
    // title reads the same with or without changes, so the tests ask isWindowModified()
    // separately.
    EXPECT_EQ(u8(job()->windowTitle()), "Без имени[*] — ceilcalc");
    ASSERT_EQ(job()->roomList().count(), 1);
    EXPECT_EQ(u8(job()->roomList().item(0)->text()), "Комната 1 — 7.5 м²");
    // The main window owns this room's size, so here the editor shows a note, the length cannot be
    // typed over and the shape cannot be changed.
    EXPECT_TRUE(editor().mirrorNote().isVisible());
    EXPECT_TRUE(editor().lengthEdit().isReadOnly());
    EXPECT_FALSE(editor().shapeChoice().isEnabled());
    room("4", "2,5");
    click("CalculateButton");
    // 4 x 2.5 = 10 in place of 3 x 2.5 = 7.5: the press of Calculate alone carried the new length
    // into the list.
    EXPECT_EQ(u8(job()->roomList().item(0)->text()), "Комната 1 — 10 м²");
    EXPECT_EQ(job()->project().rooms.front().job.length, "4");
    // The main window's room alone is nothing the main window does not hold: no question.
    EXPECT_FALSE(job()->isWindowModified());
}

// The areas expected below are 6 x 4 - 2.5 x 1.5 = 24 - 3.75 = 20.25 m² and 1.2 x 4 = 4.8 m². With
// the main window's room there are three rooms.
TEST_F(JobWindowTest, AThreeRoomFlatByTheKeyboardGivesTheJobsTotals) {
    // The L-shaped living room 6 x 4 m less 2.5 x 1.5 m, the corridor 1.2 x 4 m.
    addRoomByKeys(QStringLiteral("Гостиная"), 2,
                  {QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2,5"), QStringLiteral("1,5")});
    EXPECT_TRUE(editor().preview().refusal().isEmpty()) << u8(editor().preview().refusal());
    addRoomByKeys(QStringLiteral("Коридор"), 0, {QStringLiteral("1,2"), QStringLiteral("4")});
    ASSERT_EQ(job()->roomList().count(), 3);
    EXPECT_EQ(u8(job()->roomList().item(1)->text()), "Гостиная — 20.25 м²");
    EXPECT_EQ(u8(job()->roomList().item(2)->text()), "Коридор — 4.8 м²") << projectText();
    const estimate::JobEstimate& j = job()->job();
    ASSERT_EQ(j.rooms.size(), 3u);
    // Each row's total is the rooms' sum; the profiles' layout packs bars over the whole job,
    // never more than the rooms' own bars together.
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        // A room without a figure for this material counts as 0, while the job's total must still
        // have both of its figures.
        std::int64_t norm = 0, laid = 0;
        for (const estimate::RoomEstimate& room : j.rooms) {
            norm += room.estimate.rows[std::size_t(r)].byNorm.value_or(0);
            laid += room.estimate.rows[std::size_t(r)].byLayout.value_or(0);
        }
        const estimate::TotalRow& t = j.total[std::size_t(r)];
        // Both optionals are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(t.byNorm && t.byLayout) << r;
        EXPECT_EQ(*t.byNorm, norm) << r;
        // A bar begun in one room can be finished in another: two rooms that each use less than
        // half a bar need two bars apart but one together. For the two profiles the sum is
        // therefore only an upper limit; the other rows must equal it.
        if (r == layout::MainProfile || r == layout::GuideProfile) EXPECT_LE(*t.byLayout, laid) << r;
        else EXPECT_EQ(*t.byLayout, laid) << r;
        // Only the start of the cell is compared, as long as the figure itself, so text after the
        // number does not matter.
        EXPECT_EQ(totalCell(r, 2).substr(0, std::to_string(*t.byLayout).size()), std::to_string(*t.byLayout)) << r;
    }
    // The materials take rows 0 to kMaterialCount - 1, and the row after them holds the sum.
    EXPECT_EQ(totalCell(layout::kMaterialCount, 0), "Итого");
    EXPECT_TRUE(job()->isWindowModified());
    EXPECT_EQ(u8(job()->windowTitle()), "Без имени[*] — ceilcalc");
}

TEST_F(JobWindowTest, WallsAreTypedWithTheirTurnsAndTheRefusalIsSaidUnderThePreview) {
    job()->addRoom();
    editor().shapeChoice().setCurrentIndex(int(ui::RoomShape::Walls));
    runPosted();
    QTableWidget& walls = editor().wallTable();
    // The rectangle's four walls carry over; the L is typed over them: Delete clears, Insert adds.
    ASSERT_EQ(walls.rowCount(), 4);
    // The table's keys work on its current cell, so it needs both the focus and a current cell
    // before the first Delete.
    walls.setFocus();
    walls.setCurrentCell(0, 0);
    for (int i = 0; i < 4; ++i) press(Qt::Key_Delete);
    EXPECT_EQ(walls.rowCount(), 0);
    // A wall is its length and the turn at its end; false keeps the left turn that a new row
    // starts with.
    struct Wall {
        const char* length;
        bool right;
    };
    // From (0, 0) the walls run to (6, 0), (6, 2.5), (3.5, 2.5), (3.5, 4), (0, 4) and back to (0,
    // 0). The third wall has the one right turn, which makes the inner corner. The area is 24 -
    // 2.5 x 1.5 = 20.25 m².
    const Wall l[] = {{"6", false}, {"2,5", false}, {"2,5", true}, {"1,5", false}, {"3,5", false}, {"4", false}};
    for (const Wall& w : l) {
        // Insert adds the row, the typed length is confirmed by Return, Right steps to the turn
        // column and Space switches it to the right turn. Left goes back to the length column,
        // where the next Insert must start.
        press(Qt::Key_Insert);
        type(QString::fromUtf8(w.length));
        press(Qt::Key_Return);
        press(Qt::Key_Right);
        if (w.right) press(Qt::Key_Space);
        press(Qt::Key_Left);
    }
    ASSERT_EQ(walls.rowCount(), 6);
    EXPECT_EQ(u8(walls.item(2, 1)->text()), "Направо");
    EXPECT_TRUE(editor().preview().refusal().isEmpty()) << u8(editor().preview().refusal());
    EXPECT_EQ(u8(editor().closing().text()), "Последняя стена приходит в начало первой: контур замкнут.");
    EXPECT_EQ(job()->job().rooms.back().estimate.area, "20.25");
    // A last wall 100 mm short: refused, the gap named, and the walls still drawn as typed.
    walls.item(5, 0)->setText(QStringLiteral("3,9"));
    runPosted();
    EXPECT_FALSE(editor().preview().refusal().isEmpty());
    EXPECT_EQ(editor().preview().wallCount(), 6);
    // From (0, 4) a wall of 3.9 m ends at (0, 0.1), which is 0.1 m or 100 mm from the start.
    EXPECT_TRUE(u8(editor().closing().text()).find("100 мм") != std::string::npos) << u8(editor().closing().text());
    // A refused room stays in the list, with this remark where its area would be.
    EXPECT_TRUE(u8(job()->roomList().item(1)->text()).ends_with("размеры не приняты"));
}

// The rooms by index: the bedroom is added at 1, its copy lands at 2 and is renamed, moves up to 1
// and back down to 2, and is then deleted, which leaves the bedroom at 1.
TEST_F(JobWindowTest, RoomsAreCopiedRenamedDeletedAndMovedByTheirKeys) {
    job()->addRoom();
    // A new room leaves the focus in its name field, so the name can be typed at once.
    type(QStringLiteral("Спальня"));
    job()->roomList().setFocus();
    job()->selectRoom(1);
    job()->findChild<QPushButton*>(QStringLiteral("CopyRoom"))->click();
    ASSERT_EQ(job()->roomList().count(), 3);
    EXPECT_EQ(job()->project().rooms[2].name, "Спальня (копия)");
    EXPECT_EQ(job()->selected(), 2);
    // F2 on the list: the name field, all selected; typing replaces it.
    job()->roomList().setFocus();
    press(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), &editor().nameEdit());
    type(QStringLiteral("Детская"));
    EXPECT_EQ(job()->project().rooms[2].name, "Детская");
    // Up: before the bedroom; never above the main window's room.
    job()->findChild<QPushButton*>(QStringLiteral("RoomUp"))->click();
    EXPECT_EQ(job()->project().rooms[1].name, "Детская");
    // Index 1 is the highest place a room can take, because index 0 belongs to the main window's
    // room; the button is disabled there.
    EXPECT_FALSE(job()->findChild<QPushButton*>(QStringLiteral("RoomUp"))->isEnabled());
    job()->findChild<QPushButton*>(QStringLiteral("RoomDown"))->click();
    EXPECT_EQ(job()->project().rooms[2].name, "Детская");
    // Del on the list deletes the selected room; the main window's room cannot be deleted.
    job()->roomList().setFocus();
    press(Qt::Key_Delete);
    ASSERT_EQ(job()->roomList().count(), 2);
    EXPECT_EQ(job()->project().rooms[1].name, "Спальня");
    job()->selectRoom(0);
    job()->roomList().setFocus();
    press(Qt::Key_Delete);
    // Delete on row 0 changes neither the list nor the job's estimate behind it.
    EXPECT_EQ(job()->roomList().count(), 2);
    EXPECT_EQ(job()->job().rooms.size(), 2u);
}

TEST_F(JobWindowTest, SavedThenOpenedIsTheSameJob) {
    job()->addRoom();
    type(QStringLiteral("Коридор"));
    editor().shapeChoice().setCurrentIndex(int(ui::RoomShape::L));
    for (int i = 0; i < 4; ++i) {
        editor().dimensionEdit(i).setFocus();
        type(QStringList{QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2,5"), QStringLiteral("1,5")}[i]);
    }
    // Taken before the save and compared after the reopening, so whatever the file fails to carry
    // shows as a difference.
    const std::string saved = projectText();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Квартира.ceilcalc.json"));
    ASSERT_TRUE(job()->saveTo(path));
    EXPECT_FALSE(job()->isWindowModified());
    // The title is the file's name without its folder and without the whole ".ceilcalc.json"
    // ending.
    EXPECT_EQ(u8(job()->windowTitle()), "Квартира[*] — ceilcalc");
    EXPECT_EQ(ui::recentProjects().value(0), QFileInfo(path).absoluteFilePath());
    // Back to one room before the file is read, so the second room found afterwards can only have
    // come from the file. The save has just cleared the modified mark, so there is nothing to ask
    // about.
    job()->newJob();
    ASSERT_EQ(job()->roomList().count(), 1);
    ASSERT_TRUE(job()->openFile(path));
    EXPECT_EQ(projectText(), saved);
    ASSERT_EQ(job()->roomList().count(), 2);
    EXPECT_EQ(u8(job()->roomList().item(1)->text()), "Коридор — 20.25 м²");
    EXPECT_FALSE(job()->isWindowModified());
}

// The file is written by the estimate library and not by the window, so this checks reading alone.
// The first room must reach the main window's fields and its frame choice, and the others stay in
// the job's list.
TEST_F(JobWindowTest, AnOpenedJobsFirstRoomGoesIntoTheMainWindow) {
    estimate::Project p;
    p.name = "Дача";
    p.rooms.resize(2);
    p.rooms[0].name = "Веранда";
    p.rooms[0].job.length = "5.5";
    p.rooms[0].job.width = "3";
    p.rooms[0].job.frame = layout::Frame::Reinforced;
    p.rooms[1].name = "Баня";
    p.rooms[1].job.length = "3";
    p.rooms[1].job.width = "3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dacha.ceilcalc.json"));
    // saveProject() returns its error, so a false result means that the file was written.
    ASSERT_FALSE(estimate::saveProject(path.toStdString(), p));
    ASSERT_TRUE(job()->openFile(path));
    EXPECT_EQ(text("LengthEdit"), "5.5");
    EXPECT_EQ(text("WidthEdit"), "3");
    EXPECT_TRUE(button("ReinforcedFrameRadio")->isChecked());
    // 5.5 x 3 = 16.5, worked out from the main window's new fields without a press of Calculate.
    EXPECT_EQ(u8(job()->roomList().item(0)->text()), "Веранда — 16.5 м²");
    // The title takes the name stored in the project, not the file name "dacha". Filling the main
    // window from the file must not count as a change either.
    EXPECT_EQ(u8(job()->windowTitle()), "Дача[*] — ceilcalc");
    EXPECT_FALSE(job()->isWindowModified());
}

TEST_F(JobWindowTest, ABadFileIsOneMessageNamingTheFileAndNothingOpens) {
    job()->addRoom();
    const std::string before = projectText();
    QTemporaryDir dir;
    // Three different refusals: text that is not JSON, JSON of another format, and the right
    // format with a version number far too high.
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"notjson.ceilcalc.json", "{ rooms"},
        {"other.ceilcalc.json", "{\"format\": \"something-else\", \"version\": 1}"},
        {"newer.ceilcalc.json", "{\"format\": \"ceilcalc-project\", \"version\": 99, \"rooms\": []}"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing writes out what is still buffered; openFile() reads the same path through a
        // handle of its own.
        file.close();
        EXPECT_FALSE(job()->openFile(path)) << c.name;
        // openFile() has already returned while its message is still on screen, so the box does
        // not block and can be looked up here.
        QMessageBox* box = shown<QMessageBox>();
        ASSERT_NE(box, nullptr) << c.name;
        const std::string message = u8(box->text());
        // The expected sentence comes from reading the same file directly, so the test follows the
        // wording of the errors instead of repeating it.
        const estimate::ProjectReading reading = estimate::loadProject(path.toStdString());
        ASSERT_TRUE(reading.error) << c.name;
        EXPECT_TRUE(message.find(u8(QDir::toNativeSeparators(path))) != std::string::npos) << message;
        EXPECT_TRUE(message.find(estimate::projectErrorSentence(*reading.error)) != std::string::npos) << message;
        box->close();
        runPosted();
        // Nothing else is on screen once the box is closed, so each bad file gave one message.
        EXPECT_EQ(shown<QMessageBox>(), nullptr);
        EXPECT_EQ(projectText(), before) << c.name;
    }
}

TEST_F(JobWindowTest, AFailedSaveKeepsTheJobAndSaysWhy) {
    job()->addRoom();
    const std::string before = projectText();
    QTemporaryDir dir;
    // The folder in this path does not exist, and that is what makes the save fail.
    const QString path = dir.filePath(QStringLiteral("нет такой папки/flat.ceilcalc.json"));
    EXPECT_FALSE(job()->saveTo(path));
    QMessageBox* box = shown<QMessageBox>();
    ASSERT_NE(box, nullptr);
    const std::string message = u8(box->text());
    EXPECT_TRUE(message.find(u8(QDir::toNativeSeparators(path))) != std::string::npos) << message;
    EXPECT_TRUE(message.starts_with("Объект не сохранён в файл")) << message;
    // The opening words checked above take 46 bytes in UTF-8, 21 Cyrillic letters of two bytes and
    // 4 spaces. More than 50 beyond the path therefore needs some text besides the opening and the
    // path.
    EXPECT_GT(message.size(), u8(QDir::toNativeSeparators(path)).size() + 50) << "the reason is said: " << message;
    box->close();
    EXPECT_EQ(projectText(), before);
    // A failed save must leave the job unsaved and must not take over the path, or a later save
    // would go to a file that was never made.
    EXPECT_TRUE(job()->isWindowModified());
    EXPECT_TRUE(job()->filePath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(JobWindowTest, ClosingWithUnsavedChangesAsks) {
    job()->addRoom();
    // Closes the window, checks the question and its button texts, then presses the given button.
    // An ASSERT in a lambda ends only the lambda, not the test around it.
    auto answer = [this](QMessageBox::StandardButton which) {
        job()->close();
        runPosted();
        QMessageBox* ask = shown<QMessageBox>();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->objectName(), QStringLiteral("UnsavedQuestion"));
        EXPECT_EQ(u8(ask->button(QMessageBox::Save)->text()), "&Сохранить");
        EXPECT_EQ(u8(ask->button(QMessageBox::Discard)->text()), "&Не сохранять");
        EXPECT_EQ(u8(ask->button(QMessageBox::Cancel)->text()), "Отмена");
        ask->button(which)->click();
        runPosted();
    };
    answer(QMessageBox::Cancel);
    EXPECT_TRUE(job()->isVisible());
    EXPECT_EQ(job()->roomList().count(), 2);
    // Kept so that the checks after Discard look at this same window, and to see that opening it
    // again reuses it.
    ui::JobWindow* window = job();
    answer(QMessageBox::Discard);
    EXPECT_FALSE(window->isVisible());
    // Opened again: the main window's room alone, nothing to ask.
    click("PlanButton");
    ASSERT_EQ(job(), window);
    EXPECT_EQ(job()->roomList().count(), 1);
    EXPECT_FALSE(job()->isWindowModified());
    job()->close();
    runPosted();
    EXPECT_EQ(shown<QMessageBox>(), nullptr);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(JobWindowTest, EveryControlIsNamedAndReachedByTab) {
    job()->addRoom();
    // Each shape puts its own fields in the editor, so the Tab order is walked again for each one.
    // The loop takes Corners as the last shape; one added after it would not be visited.
    for (int shape = 0; shape <= int(ui::RoomShape::Corners); ++shape) {
        editor().shapeChoice().setCurrentIndex(shape);
        runPosted();
        // Round the window by Tab: every stop named (its own name, or its text or label buddy).
        QSet<QWidget*> seen;
        std::string order;
        job()->roomList().setFocus();
        // The round ends at the first widget met twice; 200 is only a limit in case that never
        // happens. A widget that kept Tab for itself would end the round early and leave those
        // after it out of the set, hence the three checks below.
        for (int i = 0; i < 200; ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            if (seen.contains(f)) break;
            seen.insert(f);
            // The trail of object names is printed when a stop is missing, to show where the round
            // went.
            order.append(1, ' ').append(u8(f->objectName()));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
                << "shape " << shape << ": " << u8(f->objectName()) << " " << f->metaObject()->className();
            press(Qt::Key_Tab);
        }
        EXPECT_TRUE(seen.contains(&editor().nameEdit()));
        EXPECT_TRUE(seen.contains(&editor().frameChoice())) << order;
        EXPECT_TRUE(seen.contains(&job()->plan().table()));
    }
}

TEST_F(JobWindowTest, ScreenshotsOfTheJobWindow) {
    addRoomByKeys(QStringLiteral("Гостиная"), 2,
                  {QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2,5"), QStringLiteral("1,5")});
    addRoomByKeys(QStringLiteral("Коридор"), 0, {QStringLiteral("1,2"), QStringLiteral("4")});
    job()->resize(1400, 820);
    job()->selectRoom(1);
    runPosted();
    const QImage image = job()->grab().toImage();
    // A grab is measured in device pixels, so on a screen of scale 2 a window of 1400 x 820 gives
    // an image of 2800 x 1640.
    EXPECT_EQ(image.size(), job()->size() * job()->devicePixelRatioF());
    // The pictures are written only when the variable names a folder; otherwise the test ends with
    // the size check.
    if (const QByteArray dir = qgetenv("CEILCALC_SCREENSHOT_DIR"); !dir.isEmpty()) {
        const QString stem = QString::fromLocal8Bit(dir) + QStringLiteral("/job-window");
        EXPECT_TRUE(job()->grab().save(stem + QStringLiteral("-l.png")));
        job()->plan().tabs().setCurrentIndex(3);
        EXPECT_TRUE(job()->grab().save(stem + QStringLiteral("-totals.png")));
        job()->plan().tabs().setCurrentIndex(0);
        // Changing the L to Walls carries its six walls over, so row 5 exists and can be made 100
        // mm short.
        editor().shapeChoice().setCurrentIndex(int(ui::RoomShape::Walls));
        editor().wallTable().item(5, 0)->setText(QStringLiteral("3,9"));
        runPosted();
        EXPECT_TRUE(job()->grab().save(stem + QStringLiteral("-refused.png")));
    }
}

}  // namespace

namespace {

TEST_F(JobWindowTest, TheEstimateOfSeveralRoomsIsTheJobsAndOfOneRoomAsBefore) {
    QTemporaryDir dir;
    // One room: the plan window's own estimate, byte for byte the one-room document's pages.
    const QString one = dir.filePath(QStringLiteral("one.pdf"));
    ASSERT_TRUE(job()->plan().saveTo(ui::PlanWindow::Target::Pdf, one));
    // With a single room the plan window has no job attached and prints that room's estimate; from
    // the second room on it points at the job window's own estimate.
    EXPECT_EQ(job()->plan().jobOf(), nullptr);
    addRoomByKeys(QStringLiteral("Гостиная"), 2,
                  {QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2,5"), QStringLiteral("1,5")});
    ASSERT_EQ(job()->plan().jobOf(), &job()->job());
    const QString both = dir.filePath(QStringLiteral("job.pdf"));
    ASSERT_TRUE(job()->plan().saveTo(ui::PlanWindow::Target::Pdf, both));
    QFile a(one), b(both);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The job's document has a section per room and the totals: more pages than one room's.
    auto pages = [](QFile& f) { return f.readAll().count("/Type /Page\n") + 0; };
    // The line end in the searched text keeps the page tree's "/Type /Pages" out of the count.
    // Reading moves each file to its end, so each can be counted only once.
    const int onePages = int(pages(a)), jobPages = int(pages(b));
    EXPECT_GT(jobPages, onePages) << onePages << " " << jobPages;
    if (const QByteArray shots = qgetenv("CEILCALC_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(both, QString::fromLocal8Bit(shots) + QStringLiteral("/job-estimate.pdf"));
}

// The job's PDF against its totals tab, through every way prices reach the window: imported
// in the session after the rooms were added (every room and the total priced, none "без цены"),
// then one price changed (the next PDF follows at once). The rooms' own sums are said to be
// theirs alone where they stand.
TEST_F(JobWindowTest, TheJobsPdfIsPricedAsTheTotalsTabAtTheMomentItIsMade) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    addRoomByKeys(QStringLiteral("Гостиная"), 2,
                  {QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2,5"), QStringLiteral("1,5")});
    addRoomByKeys(QStringLiteral("Коридор"), 0, {QStringLiteral("1,2"), QStringLiteral("4")});
    ASSERT_EQ(job()->roomList().count(), 3);
    // The price book is one instance shared by the whole program, so its present list is kept and
    // put back at the end.
    const estimate::PriceList before = ui::PriceBook::instance().list();
    estimate::PriceList list = estimate::defaultPriceList();
    // Prices are in hundredths, so entry 1 gets 1100, or 11,00, entry 2 gets 12,00 and so on.
    // Every entry needs a price, or "без цены" would rightly appear in the document.
    for (std::size_t i = 0; i < list.entries.size(); ++i) list.entries[i].price = estimate::Money{std::int64_t(1000 + 100 * i)};
    list.entries[0].price = estimate::Money{45000};  // the sheet, 450,00
    auto importList = [this](const estimate::PriceList& l) {
        ui::PricesDialog* dialog = job()->plan().openPrices();
        dialog->onSaved(l);  // as its OK hands the list over
        dialog->close();
        runPosted();
    };
    QTemporaryDir dir;
    auto pdfText = [&dir, this](const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(job()->plan().saveTo(ui::PlanWindow::Target::Pdf, path));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(20000);
        return u8(QString::fromUtf8(p.readAllStandardOutput()));
    };
    // The tab groups thousands with a no-break space; the PDF's text may give a plain one.
    auto plainSpaces = [](const std::string& text) {
        return u8(QString::fromUtf8(text).replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' ')));
    };
    // 450,00 and then 500,00 for the sheet, with the same rooms: the second round fails if the PDF
    // still uses the first prices.
    for (const std::int64_t sheet : {45000, 50000}) {
        SCOPED_TRACE(sheet);
        list.entries[0].price = estimate::Money{sheet};
        importList(list);
        const std::string total = plainSpaces(totalCell(layout::kMaterialCount, 5));
        // Makes sure that a real sum of money was read from the tab before it is looked for in the
        // PDF; an empty text would be found in any document.
        ASSERT_NE(total.find("₽"), std::string::npos) << total;
        const std::string text = plainSpaces(pdfText(QStringLiteral("job-%1.pdf").arg(sheet)));
        EXPECT_EQ(text.find("без цены"), std::string::npos) << text;
        // The total's figure as the tab shows it stands in the document (the totals page's last line).
        EXPECT_NE(text.find(total), std::string::npos) << total << "\n" << text;
        std::size_t notes = 0;
        for (std::size_t at = text.find("Сумма помещения"); at != std::string::npos; at = text.find("Сумма помещения", at + 1))
            ++notes;
        // One note for each of the three rooms: the main window's, the living room and the
        // corridor.
        EXPECT_EQ(notes, 3u) << text;
    }
    ui::PriceBook::instance().setList(before);
}

// Run on a 1366 x 768 laptop screen at scale 1 (ctest sets it up; elsewhere it skips): the job
// window maximised shows every column of the totals, the money included, without scrolling.
class JobWindowLaptopTest : public JobWindowTest {
protected:
    // Skipping returns before the base SetUp, so no window is made and the test body does not run.
    // TearDown still does, and it manages without the job window.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("CEILCALC_EXPECT_LAPTOP_SCREEN")) GTEST_SKIP() << "needs the laptop screen";
        JobWindowTest::SetUp();
    }
};

TEST_F(JobWindowLaptopTest, TheTotalsShowTheirMoneyInTheMaximisedWindow) {
    addRoomByKeys(QStringLiteral("Гостиная"), 2,
                  {QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("2,5"), QStringLiteral("1,5")});
    addRoomByKeys(QStringLiteral("Коридор"), 0, {QStringLiteral("1,2"), QStringLiteral("4")});
    estimate::PriceList list = estimate::defaultPriceList();
    // 1234,56 for every entry makes all the sums long, which puts the width of the money columns
    // to the test.
    for (estimate::PriceEntry& e : list.entries) e.price = estimate::Money{123456};
    const estimate::PriceList before = ui::PriceBook::instance().list();
    ui::PricesDialog* prices = job()->plan().openPrices();
    prices->onSaved(list);
    prices->close();
    job()->showMaximized();
    job()->plan().tabs().setCurrentIndex(job()->plan().tabs().count() - 1);
    runPosted();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(job()->frameGeometry().width(), screen.width());
    // In the totals tab and in the plan tab (each room's money), the last column ends inside
    // the table's viewport, and the viewport inside the screen.
    auto moneyInView = [&screen](QTableWidget& table) {
        // The section's position is counted from the viewport's left edge, so position plus width
        // is the column's right edge: a column at 500 that is 90 wide needs a viewport of at least
        // 590.
        const int last = table.columnCount() - 1;
        const int right = table.horizontalHeader()->sectionViewportPosition(last) + table.columnWidth(last);
        EXPECT_LE(right, table.viewport()->width()) << u8(table.accessibleName());
        const QPoint corner = table.viewport()->mapToGlobal(QPoint(table.viewport()->width(), 0));
        // QRect::right() is the last pixel inside, 1365 for a screen 1366 wide from 0, while the
        // corner lies one past the viewport's last pixel; hence the + 1.
        EXPECT_LE(corner.x(), screen.right() + 1) << u8(table.accessibleName());
    };
    moneyInView(job()->totals());
    job()->plan().tabs().setCurrentIndex(0);
    // Each room has its own figures in the plan's table, so the columns are measured again for
    // each one.
    for (int room = 0; room < 3; ++room) {
        job()->selectRoom(room);
        runPosted();
        moneyInView(job()->plan().table());
    }
    // Nothing of the window lies beyond its right edge: it needs no sideways scrolling.
    auto* scroll = job()->findChild<QScrollArea*>(QStringLiteral("JobScroll"));
    ASSERT_NE(scroll, nullptr);
    // The scroll bar's range is set when the layout is done, so pending events must run before it
    // is read.
    QApplication::processEvents();
    // A maximum of 0 means that the content is no wider than the viewport; on failure both widths
    // are printed.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
        << scroll->widget()->minimumSizeHint().width() << " in " << scroll->viewport()->width();
    if (const QByteArray dir = qgetenv("CEILCALC_SCREENSHOT_DIR"); !dir.isEmpty())
        job()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/job-window-1366-totals.png"));
    // The earlier list goes back the same way the test's list came in, since the price book
    // outlives this test.
    prices = job()->plan().openPrices();
    prices->onSaved(before);
    prices->close();
}

}  // namespace
