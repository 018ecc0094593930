// The program's life on real widgets: the state at the first showing, a calculation, the
// boxes, every way of closing, and the "/ih" switch.
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <QTimer>
#include <functional>

#include "calculator/form_harness.h"
#include "calculator/control_table.h"
#include "estimate/catalogue.h"
#include "estimate/job.h"
#include "estimate/project.h"
#include "calculator/texts.h"
#include "ui/job_window.h"
#include "ui/program.h"
#include "ui/window_session.h"
#include "window_fixture.h"

using namespace ui::testing;
using Texts = std::vector<std::string>;

namespace {

// The norms of the standard frame in the order of estimate::catalogue(); a change to that order
// needs the same change here.
const Texts kStandardColumn = {"0.34", "1.0", "0.34", "0.2", "1.7", "0.7", "23", "17", "0.00", "2.1"};

// Filled in by answerNextBox(). The defaults equal some expected values (no icon, no parent), so a
// test must check `seen` before it trusts the other fields.
struct SeenBox {
    bool seen = false;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> buttons;
    QWidget* parent = nullptr;
};

// Waits for the next modal message box, notes what it shows and presses its first button.
void answerNextBox(SeenBox& seen) {
    // A modal box blocks its caller in a nested event loop, so this must be called before the
    // action that opens the box; the timer then fires inside that loop. `seen` is held by
    // reference and has to outlive the box.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box yet, or one built but not shown: the timer simply tries again 10 ms later.
        if (!box || !box->isVisible()) return;
        // The timer is stopped before the click, which can run further events. It is released with
        // deleteLater() because it is still emitting the signal being handled.
        poll->stop();
        poll->deleteLater();
        seen.seen = true;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.parent = box->parentWidget();
        for (QAbstractButton* b : box->buttons()) seen.buttons.push_back(box->standardButton(b));
        // The click comes last because it closes the box, and everything of interest must have
        // been copied by then.
        box->buttons().front()->click();
    });
    poll->start(10);
}

// Runs `act` once the program's window is up, from inside its event loop.
void whenWindowIsUp(std::function<void(QWidget&)> act) {
    // runProgram() does not return until its loop ends, so the action is planted beforehand and a
    // timer looks for the window. It runs once: the timer is stopped first, as `act` may close the
    // window or start a nested loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "MainWindow" && w->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(*w);
                return;
            }
        }
    });
    poll->start(10);
}

// Counts hidden windows too, unlike whenWindowIsUp(), so false means that the window has been
// destroyed and not merely closed.
bool anyMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "MainWindow") return true;
    }
    return false;
}

}  // namespace

TEST_F(WindowTest, NothingHappensWhileBuildingAndTheStandardFrameIsChosenBeforeTheFirstShowing) {
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FALSE(calc->window().isVisible());
    EXPECT_EQ(text("LengthEdit"), "");
    EXPECT_EQ(text("SheetNorm"), "0.34");
    EXPECT_EQ(text("MainProfileNorm"), "0.00");
    EXPECT_EQ(text("AnchorNorm"), "");
    // Starts as true so that the check fails if no sound is played at all, as well as when the
    // window is already visible at the sound.
    bool visibleAtSound = true;
    sounds.onPlay = [&](const std::string&) { visibleAtSound = calc->window().isVisible(); };
    start();
    EXPECT_FALSE(visibleAtSound);
    EXPECT_TRUE(calc->window().isVisible());
    EXPECT_EQ(sounds.played, Texts{"WAVE3"});
    EXPECT_TRUE(button("StandardFrameRadio")->isChecked());
    EXPECT_FALSE(button("ReinforcedFrameRadio")->isChecked());
    for (const char* list : {"BaseMaterialCombo", "DistanceCombo"}) {
        // Index 0 with an empty text is a real blank entry; a list with nothing chosen would
        // report -1.
        EXPECT_EQ(combo(list)->currentIndex(), 0);
        EXPECT_EQ(combo(list)->currentText(), "");
    }
    Texts norms;
    for (const estimate::Material& row : estimate::catalogue()) norms.push_back(text(row.normField));
    EXPECT_EQ(norms, kStandardColumn);
    for (const char* dash : {"SheetQty", "DowelNailQty", "AreaValue", "PerimeterValue", "HangerName", "AnchorName"}) {
        EXPECT_EQ(text(dash), "-") << dash;
    }
    EXPECT_EQ(focusName(), "LengthEdit");
    // A second start() must do nothing: the list of sounds still holds the single entry from the
    // first.
    calc->start();  // once only
    EXPECT_EQ(sounds.played, Texts{"WAVE3"});
}

TEST_F(WindowTest, ACalculationThroughTheWidgetsMatchesTheNetworkOnItsOwn) {
    struct Case {
        const char* length;
        const char* width;
        int material, distance;
        bool reinforced;
    };
    const Case cases[] = {
        {"4.2", "3.6", 1, 1, false},
        {"12345678.9", "98765432.1", 2, 2, true},  // long results: the labels must grow
        {"5", "", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " x " + c.width);
        // Each case gets a new window, so no frame, list choice or text carries over. The old
        // window is destroyed after the new one is built, and both use `sounds`, which is why it
        // is cleared after the start.
        calc = std::make_unique<ui::CalculatorWindow>(sounds);
        start();
        sounds.played.clear();
        // The harness takes the same steps as the widgets and supplies the expected results, so no
        // calculated values are written into this test.
        calculator::testing::Harness reference;
        reference.start();

        if (c.reinforced) {
            click("ReinforcedFrameRadio");
            reference.clickRadio("ReinforcedFrameRadio");
        }
        for (auto [list, index] :
             {std::pair{"BaseMaterialCombo", c.material}, std::pair{"DistanceCombo", c.distance}}) {
            focus(list);
            // The list begins at index 0, so `index` presses of Down reach the wanted entry. The
            // widget's change is queued, and runPosted() delivers it before the next step; without
            // that the form would still hold the old choice.
            for (int i = 0; i < index; ++i) key(Qt::Key_Down);
            runPosted();
            // At index 0 no key was pressed and the widget reported no change, so the reference
            // must not be given one either.
            if (index > 0) reference.choose(list, index);
        }
        focus("LengthEdit");
        QTest::keyClicks(edit("LengthEdit"), c.length);
        reference.type("LengthEdit", c.length);
        focus("WidthEdit");
        QTest::keyClicks(edit("WidthEdit"), c.width);
        reference.type("WidthEdit", c.width);
        // Cleared again after the entries, so that the single WAVE1 expected below can come only
        // from the press of the button.
        sounds.played.clear();
        reference.sounds.played.clear();
        click("CalculateButton");
        reference.press();

        // Both snapshots are taken through the same function, so a difference between them comes
        // from the path through the widgets and not from the way the form is read.
        const estimate::Snapshot shown = estimate::snapshot(calc->form());
        const estimate::Snapshot expected = estimate::snapshot(reference.form);
        EXPECT_EQ(shown.area, expected.area);
        EXPECT_EQ(shown.perimeter, expected.perimeter);
        EXPECT_EQ(shown.anchorName, expected.anchorName);
        EXPECT_EQ(shown.hangerName, expected.hangerName);
        for (std::size_t i = 0; i < shown.rows.size(); ++i) {
            EXPECT_EQ(shown.rows[i].quantity, expected.rows[i].quantity) << i;
            EXPECT_EQ(shown.rows[i].norm, expected.rows[i].norm) << i;
        }
        EXPECT_EQ(sounds.played, Texts{"WAVE1"});
        // What the labels say is what the widgets show, whole and on one line.
        for (std::size_t i = 0; i < shown.rows.size(); ++i) {
            // Snapshot rows and catalogue rows share their index, which is how a quantity is
            // matched to the label that shows it.
            const std::string_view name = estimate::catalogue()[i].quantityLabel;
            QLabel* qty = label(name);
            const QFontMetrics metrics(qty->font());
            EXPECT_EQ(u8(qty->text()), shown.rows[i].quantity);
            EXPECT_EQ(qty->size(), QSize(metrics.horizontalAdvance(qty->text()) + 1, metrics.height() + 1)) << name;
            // The left edge stays at 410 however long the number becomes, so a growing label
            // extends to the right only.
            EXPECT_EQ(qty->pos(), QPoint(410, calculator::findControl(name)->y));
        }
        QLabel* area = label("AreaValue");
        EXPECT_EQ(u8(area->text()), shown.area);
        EXPECT_EQ(area->width(), QFontMetrics(area->font()).horizontalAdvance(area->text()) + 1);
    }
}

TEST_F(WindowTest, TheExitButtonClosesTheWindowAndSwitchesDispatchOff) {
    start();
    click("ExitButton");
    EXPECT_FALSE(calc->window().isVisible());
    EXPECT_TRUE(calc->form().mainWindow().closing());
    // With the switch off, later changes in the widgets no longer reach the form, which still
    // exists because the fixture owns it.
    EXPECT_FALSE(calc->form().dispatch().isOn());
    sounds.played.clear();
    // The edit is hidden but alive, so the keystroke can still be delivered to it.
    QTest::keyClicks(edit("LengthEdit"), "5");  // a change after the close reaches nothing
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(WindowTest, ClosingFromTheWindowSystemIsTheSameAsTheExitButton) {
    start();
    // close() sends the window a close event, so the state checked below has to be set on that
    // path too and not only in the button's own handler.
    calc->window().close();  // the title bar's button, Alt+F4 and the system menu all ask this
    EXPECT_FALSE(calc->window().isVisible());
    EXPECT_TRUE(calc->form().mainWindow().closing());
    EXPECT_FALSE(calc->form().dispatch().isOn());
}

TEST_F(WindowTest, EndingTheSessionClosesTheWindowUnasked) {
    start();
    calc->endSession();
    EXPECT_FALSE(calc->window().isVisible());
    EXPECT_TRUE(calc->form().mainWindow().closing());
}

#if QT_CONFIG(sessionmanager)
TEST(SessionEnd, ALogoutThatOnlyAsksLeavesTheWindowAndItsEntries) {
    ui::WindowSession session;
    ui::CalculatorWindow& calc = session.calculator();
    calc.start();
    auto* length = calc.widgetAs<QLineEdit>("LengthEdit");
    length->setFocus();
    QTest::keyClicks(length, "4.2");
    // The question a logout asks first (the user may still cancel it), as the platform's
    // session client asks it: through the application's own session manager.
    auto* manager = qApp->findChild<QSessionManager*>();
    ASSERT_NE(manager, nullptr);
    emit qApp->commitDataRequest(*manager);
    // Lets a close that was only queued by the request take effect, so that the checks below
    // cannot pass merely by running too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(calc.window().isVisible());
    EXPECT_FALSE(calc.form().mainWindow().closing());
    EXPECT_TRUE(calc.form().dispatch().isOn());
    EXPECT_EQ(length->text(), "4.2");
    calc.widgetAs<QAbstractButton>("CalculateButton")->click();  // and it still calculates
    // "-" is what the label shows before the first calculation, so any other text proves that the
    // press got through to the form.
    EXPECT_NE(calc.widgetAs<QLabel>("AreaValue")->text(), "-");
    calc.window().close();
}
#endif

TEST(SessionEnd, TheRealEndClosesTheWindow) {
    struct Case {
        const char* platform;
        // Run after the window has started and while its session is alive; it must return with the
        // closing finished, since the checks follow at once.
        std::function<void()> end;
    };
    // The first case posts its event with a zero timer so that it arrives once exec() is running.
    // In the second, aboutToQuit is a private signal that cannot be emitted from here, so it is
    // invoked by name; the direct connection runs its receivers before the call returns.
    const Case cases[] = {
        // X11: the session manager's "die" reaches the running application as a quit event.
        {"x11",
         [] {
             QTimer::singleShot(0, qApp, [] {
                 QEvent quit(QEvent::Quit);
                 QCoreApplication::sendEvent(qApp, &quit);
             });
             QTimer::singleShot(5000, qApp, &QCoreApplication::quit);  // a fault must not hang the test
             QApplication::exec();
         }},
        // Windows: WM_ENDSESSION makes Qt emit aboutToQuit at once, the loop still running.
        {"windows", [] { QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        ui::WindowSession session;
        ui::CalculatorWindow& calc = session.calculator();
        calc.start();
        c.end();
        EXPECT_FALSE(calc.window().isVisible());
        EXPECT_TRUE(calc.form().mainWindow().closing());
        EXPECT_FALSE(calc.form().dispatch().isOn());
    }
}

TEST_F(WindowTest, TheInfoButtonShowsAnInformationBoxOverTheWindowAndChangesNothing) {
    start();
    focus("LengthEdit");
    QTest::keyClicks(edit("LengthEdit"), "3");
    sounds.played.clear();
    SeenBox seen;
    // Set up before the click, because click() does not return until the box has been answered. By
    // the ASSERT below the box is already gone, and only the copy in `seen` is left to check.
    answerNextBox(seen);
    click("InfoButton");
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, QString::fromUtf8("Текст справки"));
    EXPECT_EQ(seen.title, q(calculator::texts::InfoBoxCaption));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    // With OK as the sole button, the first button that the helper presses is certain to be OK.
    EXPECT_EQ(seen.buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(seen.parent, &calc->window());
    EXPECT_TRUE(calc->window().isVisible());
    EXPECT_EQ(text("LengthEdit"), "3");
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(WindowTest, AListChangeStillQueuedAtTeardownIsDropped) {
    start();
    focus("DistanceCombo");
    // runPosted() is deliberately not called here: the change must still be waiting when the
    // window is destroyed.
    key(Qt::Key_Down);
    calc.reset();  // the change is still in the queue
    runPosted();   // and must not reach the freed element
    SUCCEED();
}

TEST(Program, TheInfoSwitchShowsItsBoxAndBuildsNoWindow) {
    SeenBox seen;
    answerNextBox(seen);
    EXPECT_EQ(ui::runProgram("/ih"), 0);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, QString::fromUtf8("Сделано в конструкторе схем."));
    EXPECT_EQ(seen.title, "Scheme Info");
    // This and the null parent are also the defaults of SeenBox; they mean something only because
    // `seen` was asserted above.
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(seen.parent, nullptr);
    EXPECT_FALSE(anyMainWindow());
}

TEST(Program, AnyOtherArgumentStartsTheWindowAndEachCloseEndsTheLoopWithZero) {
    struct Case {
        const char* argument;
        bool byExitButton;
    };
    // The switch must match exactly: other case, a missing slash, a trailing space and extra
    // characters before or after it all start the window. The flag alternates so that both ways of
    // closing are tried.
    const Case cases[] = {{"", true}, {"/IH", false}, {"ih", true}, {"/ih ", false}, {"-/ih", true}, {"/ih2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        bool sawWindow = false;
        whenWindowIsUp([&](QWidget& w) {
            sawWindow = true;
            if (c.byExitButton) {
                auto* exit = w.findChild<QPushButton*>("ExitButton");
                ASSERT_NE(exit, nullptr);
                exit->click();
            } else {
                w.close();
            }
        });
        EXPECT_EQ(ui::runProgram(c.argument), 0);
        // A return value of 0 would also come from a run that showed no window, so the window's
        // appearance is checked separately.
        EXPECT_TRUE(sawWindow);
        EXPECT_FALSE(anyMainWindow());  // torn down
    }
}

// "Выход" with a job whose changes are not saved: the job window asks, and whatever the answer,
// the program ends once the job window has gone (a cancelled question leaves the job window
// up until it is closed). A loop still running after a watchdog's 10 s is the fault.
TEST(Program, ExitWithAnUnsavedJobEndsTheProgramWhateverTheAnswer) {
    const QMessageBox::StandardButton answers[] = {QMessageBox::Discard, QMessageBox::Save, QMessageBox::Cancel};
    for (const QMessageBox::StandardButton answer : answers) {
        SCOPED_TRACE(int(answer));
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("flat.ceilcalc.json"));
        bool asked = false, hung = false;
        whenWindowIsUp([&](QWidget& w) {
            // The job window is created by this click and is found by its object name beneath the
            // main window, hence the lookup after the click.
            w.findChild<QPushButton*>("PlanButton")->click();
            auto* job = static_cast<ui::JobWindow*>(w.findChild<QWidget*>(QStringLiteral("JobWindow")));
            ASSERT_NE(job, nullptr);
            if (answer == QMessageBox::Save) {
                ASSERT_TRUE(job->saveTo(saved));  // a file to save into, no dialog
            }
            // The room is added after saveTo(), so the job has an unsaved change again; in the
            // other order the Save case would have nothing to ask about.
            job->addRoom();
            // Started before the exit button is clicked, since the question appears as a result of
            // that click. It is looked for under the job window by name, so another box cannot be
            // answered by mistake.
            auto* poll = new QTimer;
            QObject::connect(poll, &QTimer::timeout, [poll, job, answer, &asked] {
                auto* ask = job->findChild<QMessageBox*>(QStringLiteral("UnsavedQuestion"));
                if (!ask || !ask->isVisible()) return;
                poll->stop();
                poll->deleteLater();
                asked = true;
                ask->button(answer)->click();
                // Cancelled: the job window stays, alone, until it is closed too.
                if (answer == QMessageBox::Cancel) {
                    // The delay lets the cancelled close finish first. With `job` as the context
                    // object, the call is dropped if the job window is destroyed in the meantime.
                    QTimer::singleShot(50, job, [job] {
                        EXPECT_TRUE(job->isVisible());
                        job->newJob();  // nothing left to ask about
                        job->close();
                    });
                }
            });
            poll->start(10);
            w.findChild<QPushButton*>("ExitButton")->click();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // The forced exit also uses code 0, so the return value alone cannot tell a hang from a
        // normal end; `hung` does. The watchdog is local to the round, so it cannot fire into the
        // next one.
        QObject::connect(&watchdog, &QTimer::timeout, [&hung] {
            hung = true;
            QCoreApplication::exit(0);
        });
        watchdog.start(10000);
        EXPECT_EQ(ui::runProgram(""), 0);
        EXPECT_TRUE(asked);
        EXPECT_FALSE(hung) << "the program kept running with no window";
        if (answer == QMessageBox::Save) {
            const estimate::ProjectReading reading = estimate::loadProject(saved.toStdString());
            ASSERT_TRUE(reading.project);
            // Two rooms show that the answer wrote the file again: the save made earlier, before
            // addRoom(), held one fewer.
            EXPECT_EQ(reading.project->rooms.size(), 2u);
        }
    }
}

TEST(Program, TheStartUpMeasuringHookClosesAfterTheFirstPaint) {
    // Nothing in this test closes the window, so a return from runProgram() shows that the
    // variable was obeyed. It is removed afterwards because the environment belongs to the whole
    // process and would end later runs early.
    qputenv("CEILCALC_QUIT_AFTER_SHOW", "1");
    EXPECT_EQ(ui::runProgram(""), 0);
    qunsetenv("CEILCALC_QUIT_AFTER_SHOW");
}

// Two windows at once: each form has its own dispatch switch, so closing one (and freeing it)
// leaves the other calculating.
TEST(TwoWindows, ClosingOneLeavesTheOtherWorking) {
    // Separate sound services, so that what is recorded for the second window cannot come from the
    // first. The first window is held by pointer because it is freed midway.
    scheme::MemorySoundService firstSounds, secondSounds;
    auto first = std::make_unique<ui::CalculatorWindow>(firstSounds);
    ui::CalculatorWindow second(secondSounds);
    first->start();
    second.start();
    auto calculate = [](ui::CalculatorWindow& calc, const char* length, const char* width) {
        for (auto [name, text] : {std::pair{"LengthEdit", length}, std::pair{"WidthEdit", width}}) {
            auto* field = calc.widgetAs<QLineEdit>(name);
            field->setFocus();
            // Selecting the old text makes the typing replace it: in the second round "10" takes
            // the place of "4.2" instead of being added to it.
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        calc.widgetAs<QAbstractButton>("CalculateButton")->click();
        return calc.widgetAs<QLabel>("AreaValue")->text();
    };
    EXPECT_EQ(calculate(*first, "5", "4"), "20");
    // 4.2 * 3.6 = 15.12, against 5 * 4 = 20 in the first window, so a mix-up between the two forms
    // would show.
    EXPECT_EQ(calculate(second, "4.2", "3.6"), "15.12");

    first->widgetAs<QAbstractButton>("ExitButton")->click();
    EXPECT_FALSE(first->window().isVisible());
    // Checked between the close and the release of the first window, as either could upset the
    // second; the calculation of 10 * 3.6 = 36 then covers the time after the release.
    EXPECT_TRUE(second.form().dispatch().isOn());
    first.reset();

    secondSounds.played.clear();
    EXPECT_EQ(calculate(second, "10", "3.6"), "36");
    // Only the last sound is compared: it belongs to the press, which comes after both fields are
    // typed.
    EXPECT_EQ(secondSounds.played.back(), "WAVE1");
    EXPECT_TRUE(second.window().isVisible());
    second.window().close();
}
