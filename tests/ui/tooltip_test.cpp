// Tooltips: every control carries its text from the control table, shown after half a second
// for five seconds; labels carry none; a shown tip is one line in the tooltip font, however
// long its text.
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <cstdio>

#include "calculator/control_table.h"
#include "calculator/texts.h"
#include "ui/fonts.h"
#include "ui/tooltip_look.h"
#include "window_fixture.h"

using namespace ui::testing;

namespace {

QWidget* shownTip() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) return w;
    }
    return nullptr;
}

}  // namespace

TEST_F(WindowTest, EveryControlHasItsTooltipWithTheDelayAndTheDuration) {
    int withTip = 0;
    for (const calculator::ControlRow& row : calculator::controlTable()) {
        if (row.hidden) continue;
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->toolTip(), q(row.hint));
        EXPECT_FALSE(Qt::mightBeRichText(w->toolTip())) << "rich text would wrap";
        EXPECT_EQ(w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w), 500);
        if (row.kind == calculator::ControlKind::Label) {
            EXPECT_TRUE(w->toolTip().isEmpty());
        } else {
            EXPECT_FALSE(w->toolTip().isEmpty());
            EXPECT_EQ(w->toolTipDuration(), 5000);
            ++withTip;
        }
    }
    EXPECT_EQ(withTip, 19);  // the 19 tab stops: edits, radios, lists, buttons
    EXPECT_TRUE(calc->window().toolTip().isEmpty());
}

TEST_F(WindowTest, TheTooltipLookKeepsTheWindowsStyleUnderneath) {
    const QStyle* style = QApplication::style();
    ASSERT_NE(dynamic_cast<const ui::TooltipStyle*>(style), nullptr);
#ifndef Q_OS_WIN
    EXPECT_EQ(static_cast<const QProxyStyle*>(style)->baseStyle()->name(), "windows");
#endif
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth), 0);
    EXPECT_EQ(QToolTip::font(), ui::tooltipFont());
    EXPECT_EQ(QToolTip::font().pixelSize(), -ui::fontHeight(8, ui::fontDpi()));
    EXPECT_EQ(QToolTip::font().weight(), QFont::Normal);
}

TEST_F(WindowTest, TheLongestTooltipShowsOnOneLine) {
    start();
    QWidget* button = widget("CalculateButton");
    const QString tip = q(calculator::texts::CalculateHint);
    ASSERT_EQ(tip.size(), 93);
    // What the application sends once the mouse has rested on the button.
    const QPoint local = button->rect().center();
    QHelpEvent rest(QEvent::ToolTip, local, button->mapToGlobal(local));
    QApplication::sendEvent(button, &rest);
    QWidget* shown = shownTip();
    ASSERT_NE(shown, nullptr);
    auto* label = qobject_cast<QLabel*>(shown);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), tip);
    EXPECT_FALSE(label->wordWrap());
    const QFontMetrics metrics(label->font());
    EXPECT_EQ(label->font(), ui::tooltipFont());
    EXPECT_LT(label->height(), 2 * metrics.lineSpacing()) << label->width() << " x " << label->height();
    EXPECT_GE(label->width(), metrics.horizontalAdvance(tip));
    std::printf("tooltip of CalculateButton: %d x %d px, font %s %d px\n", label->width(), label->height(),
                qPrintable(label->font().family()), label->font().pixelSize());
    // The system's tooltip colours, untouched.
    EXPECT_EQ(label->backgroundRole(), QPalette::ToolTipBase);
    EXPECT_EQ(label->palette().color(QPalette::ToolTipBase), QGuiApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(label->palette().color(QPalette::ToolTipText), QGuiApplication::palette().color(QPalette::ToolTipText));
    QToolTip::hideText();
}

TEST_F(WindowTest, EveryTipWaitsItsDelayAlsoRightAfterAnotherAndInAnInactiveWindow) {
    start();
    QApplication::setActiveWindow(nullptr);  // another program has the focus
    ASSERT_FALSE(calc->window().isActiveWindow());
    auto restOn = [&](std::string_view name) {
        QTest::mouseMove(handle(), inWindow(widget(name), widget(name)->rect().center()));
    };
    auto shownText = [] {
        const auto* tip = qobject_cast<QLabel*>(shownTip());
        return tip ? tip->text() : QString();
    };
    // A move to where the pointer already is reaches no widget: an earlier test may have left
    // it on this button, so it comes from elsewhere first.
    QTest::mouseMove(handle(), QPoint(1, 1));
    QCoreApplication::processEvents();
    restOn("CalculateButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText() == q(calculator::texts::CalculateHint); }, 5000));
    // Right after a tip, the next control's tip still waits its half second (Qt's own
    // fall-asleep rule would show it after 20 ms). Judged only where the wait was not delayed.
    QCoreApplication::processEvents();  // a real move comes a pass of the event loop later at least
    restOn("InfoButton");
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(150);
    const QString early = shownText();
    if (waited.elapsed() < 400) {
        EXPECT_NE(u8(early), calculator::texts::InfoHint) << "shown after " << waited.elapsed() << " ms";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText() == q(calculator::texts::InfoHint); }, 5000));
    EXPECT_GE(waited.elapsed(), 450);
    QToolTip::hideText();
}
