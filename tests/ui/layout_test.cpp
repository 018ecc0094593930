// The window and every control where the table puts them, with their fonts and colours.
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "calculator/control_table.h"
#include "calculator/texts.h"
#include "ui/fonts.h"
#include "ui/window_geometry.h"
#include "window_fixture.h"

using namespace ui::testing;
using calculator::ControlKind;
using calculator::ControlRow;

namespace {

// Red is in the high byte of the low 24 bits and blue in the lowest: 0xFF8000 gives 255, 128, 0.
QColor rgb(std::uint32_t value) { return QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF); }

}  // namespace

TEST(FontRule, PointsBecomeNegativeHeightsByTheScreensDpi) {
    struct Case {
        int points, dpi, height;
    };
    // The expected heights follow -((points * dpi + 36) div 72), where 36 is half the divisor and
    // rounds to nearest. For 8 pt at 96 dpi, 768 + 36 = 804 and 804 div 72 = 11, so the height is
    // -11.
    const Case cases[] = {
        {8, 96, -11},  {10, 96, -13},  {14, 96, -19},   //
        {8, 120, -13}, {10, 120, -17}, {14, 120, -23},  //
        {10, 72, -10}, {1, 1, 0},                       // (1 + 36) div 72 truncates to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " pt at " + std::to_string(c.dpi));
        EXPECT_EQ(ui::fontHeight(c.points, c.dpi), c.height);
    }
}

TEST(WindowGeometry, CentredByTheOuterSizeWithTruncation) {
    struct Case {
        QSize screen;
        QPoint at;
    };
    // The position is (screen - outer size) / 2, truncated toward zero. For 640x480 that is (640 -
    // 755) / 2 = -57.5, giving -57, and (480 - 567) / 2 = -43.5, giving -43; rounding down would
    // give -58 and -44.
    const Case cases[] = {
        {{640, 480}, {-57, -43}},   {{1024, 768}, {134, 100}}, {{755, 567}, {0, 0}},
        {{1920, 1080}, {582, 256}}, {{756, 568}, {0, 0}},  // half a pixel is dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::centredPosition(c.screen, {755, 567}), c.at) << c.screen.width() << "x" << c.screen.height();
    }
    // The margins are left, top, right, bottom: 755 - 3 - 3 = 749 and 567 - 26 - 3 = 538.
    EXPECT_EQ(ui::clientSize({755, 567}, {3, 26, 3, 3}), QSize(749, 538));

    // Where it does not fit the available area it opens at that area's corner, title bar on screen.
    const QRect laptop(0, 0, 1366, 768), scaled(0, 0, 910, 512);
    // The window fits in the 1366x728 left over, and is centred on the whole screen, not on the
    // available part: (1366 - 755) / 2 = 305 and (768 - 567) / 2 = 100.
    EXPECT_EQ(ui::openingPosition(laptop, laptop.adjusted(0, 0, 0, -40), {755, 567}), QPoint(305, 100));
    // Only the height is too large here (567 against 488), yet both coordinates go to the corner:
    // x is 0 and not the centred 77.
    EXPECT_EQ(ui::openingPosition(scaled, scaled.adjusted(0, 24, 0, 0), {755, 567}), QPoint(0, 24));
    // A screen that starts at x = 1366 shows that the corner is taken in desktop coordinates and
    // not assumed to be 0, 0.
    EXPECT_EQ(ui::openingPosition(QRect(1366, 0, 640, 480), QRect(1366, 0, 640, 480), {755, 567}), QPoint(1366, 0));
    EXPECT_EQ(ui::clientSize({755, 567}, {}), QSize(755, 567));
}

TEST_F(WindowTest, TheWindowHasItsOuterSizeItsPlaceAndItsFrame) {
    start();
    ui::MainWindow& w = calc->window();
    EXPECT_EQ(w.frameGeometry().size(), QSize(755, 567));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());  // fixed: no resizing
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The expected place comes from the same function that the WindowGeometry test checks with
    // fixed numbers, so this test shows that the window really applies the rule on the present
    // screen.
    const QPoint centred = ui::openingPosition(primary->geometry(), primary->availableGeometry(), {755, 567});
    // At a fractional scale Qt places the window in device pixels: a logical pixel may go.
    const double scale = w.devicePixelRatioF();
    // A whole scale such as 1.0 or 2.0 equals its truncated value and allows no deviation. At 1.25
    // the slack is 1, and the doubled limit below permits one pixel on each axis, because the
    // Manhattan length adds both.
    const int slack = scale == static_cast<int>(scale) ? 0 : 1;
    EXPECT_LE((w.frameGeometry().topLeft() - centred).manhattanLength(), 2 * slack)
        << w.frameGeometry().x() << "," << w.frameGeometry().y() << " for " << centred.x() << "," << centred.y();
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.windowTitle(), q(calculator::texts::WindowCaption));
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
    EXPECT_EQ(w.palette().color(QPalette::Window), w.palette().color(QPalette::Button));
    EXPECT_TRUE(w.toolTip().isEmpty());
}

TEST_F(WindowTest, EveryVisibleControlStandsAtItsPlaceWithItsFontAndColours) {
    start();
    const int dpi = ui::fontDpi();
    for (const ControlRow& row : calculator::controlTable()) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row.name);
        // A hidden row must have no widget at all, so none of the geometry, font or colour checks
        // below can apply to it.
        if (row.hidden) {
            EXPECT_EQ(w, nullptr);  // text holders stay in memory
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &calc->window());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->pos(), QPoint(row.x, row.y));
        // Labels without a fixed size take their size from their text, so the table's width and
        // height are not compared for them.
        const bool autoSized = row.kind == ControlKind::Label && !row.fixedSize;
        if (autoSized) {
            const QFontMetrics metrics(w->font());
            const QString shown = label(row.name)->text();
            // The expected size is measured from the text on screen with the label's own font, one
            // pixel more each way. Fixed numbers would break on a system with another installed
            // font.
            EXPECT_EQ(w->size(), QSize(metrics.horizontalAdvance(shown) + 1, metrics.height() + 1));
        } else {
            EXPECT_EQ(w->size(), QSize(row.width, row.height));
        }
        const calculator::FontSpec& font = calculator::fontRecord(row.font);
        // QFont::family() returns the face that was asked for, even when another is drawn in its
        // place, so this holds on systems without that face.
        EXPECT_EQ(w->font().family(), q(font.face));
        // fontHeight() gives a negative height, while Qt wants a positive pixel size.
        EXPECT_EQ(w->font().pixelSize(), std::abs(ui::fontHeight(font.points, dpi)));
        EXPECT_EQ(w->font().bold(), font.bold);
        // Labels, edits and buttons draw their text with different palette roles. All three are
        // checked on each control, so the loop needs no case by kind for the colour.
        EXPECT_EQ(w->palette().color(QPalette::WindowText), rgb(font.rgb));
        EXPECT_EQ(w->palette().color(QPalette::Text), rgb(font.rgb));
        EXPECT_EQ(w->palette().color(QPalette::ButtonText), rgb(font.rgb));
        EXPECT_EQ(w->toolTip(), q(row.hint));
        switch (row.kind) {
        case ControlKind::Label:
            EXPECT_EQ(text(row.name), row.text);
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
            EXPECT_EQ(w->palette().color(QPalette::Window), w->palette().color(QPalette::Button));
            break;
        case ControlKind::Edit:
            EXPECT_FALSE(edit(row.name)->isReadOnly());
            EXPECT_EQ(edit(row.name)->echoMode(), QLineEdit::Normal);
            EXPECT_TRUE(edit(row.name)->hasFrame());
            // The mask drops the vertical bits, which would otherwise make the comparison with
            // AlignLeft fail.
            EXPECT_EQ(edit(row.name)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            break;
        case ControlKind::Combo: EXPECT_FALSE(combo(row.name)->isEditable()); break;
        case ControlKind::Radio:
        case ControlKind::Button: EXPECT_EQ(button(row.name)->text(), q(row.text)); break;
        }
    }
}

TEST_F(WindowTest, TheRequestedFacesFallBackToAnInstalledOneThatFitsTheRadioCaptions) {
    start();
    for (const char* name : {"StandardFrameRadio", "ReinforcedFrameRadio"}) {
        QAbstractButton* radio = button(name);
        // The caption and the mark fit the fixed 110 pixels.
        EXPECT_LE(radio->sizeHint().width(), radio->width()) << name << " in " << u8(QFontInfo(radio->font()).family());
    }
}

TEST_F(WindowTest, ExtensionNormLiesOverConnectorNormOnTheirSharedRow) {
    start();
    QWidget* extension = widget("ExtensionNorm");
    QWidget* connector = widget("ConnectorNorm");
    // QRect::bottom() is top + height - 1, the last row still inside. Both controls therefore
    // cover row 345, and which one lies on top depends on the stacking order.
    ASSERT_EQ(extension->geometry().bottom(), 345);
    ASSERT_EQ(connector->geometry().top(), 345);
    QWidget* top = calc->window().childAt(500, 345);
    // childAt() returns the deepest widget at the point, which may be an inner part of the
    // control, so an ancestor is accepted too. One row lower, at 346, the upper control has ended
    // and the other must be found.
    EXPECT_TRUE(top == extension || extension->isAncestorOf(top));
    QWidget* below = calc->window().childAt(500, 346);
    EXPECT_TRUE(below == connector || connector->isAncestorOf(below));
}

TEST_F(WindowTest, NormHeaderKeepsItsSizeAndTheOthersFollowTheirTexts) {
    start();
    // This label keeps its size whatever its text, while HangerName still shows "-" after the
    // start and must be exactly that character's advance plus 1 wide.
    EXPECT_EQ(widget("NormHeader")->size(), QSize(148, 20));
    EXPECT_EQ(widget("HangerName")->size().width(),
              QFontMetrics(widget("HangerName")->font()).horizontalAdvance("-") + 1);
}

// Run once at scale 1 and again by ctest at other dpi settings: positions and sizes stay in
// logical pixels, fonts follow the logical dpi, and the scale factor carries the rest.
TEST_F(WindowTest, HighDpiScalesGeometryAndFontsTogether) {
    start();
    // Without these variables the test expects scale 1 and 13 pixels, which is 10 pt at 96 dpi. A
    // run at another dpi has to set the values it expects.
    const char* scale = std::getenv("CEILCALC_EXPECT_SCALE");
    const char* pixels = std::getenv("CEILCALC_EXPECT_10PT_PIXELS");
    EXPECT_DOUBLE_EQ(calc->window().devicePixelRatioF(), scale ? std::atof(scale) : 1.0);
    EXPECT_EQ(widget("LengthEdit")->font().pixelSize(), pixels ? std::atoi(pixels) : 13);
    // These literals hold at every scale because geometry is in logical pixels; a changed number
    // here would mean that scaling was applied twice.
    EXPECT_EQ(widget("LengthEdit")->geometry(), QRect(317, 78, 55, 20));
    EXPECT_EQ(widget("ExitButton")->geometry(), QRect(650, 490, 70, 25));
    EXPECT_EQ(calc->window().frameGeometry().size(), QSize(755, 567));
    // grab() yields device pixels, so the picture is the logical size times the ratio: at ratio 2
    // it is twice as wide and twice as high.
    const QImage picture = calc->window().grab().toImage();
    EXPECT_EQ(picture.size(), (calc->window().size() * calc->window().devicePixelRatioF()));
}

// Labels are opaque: whatever the texts, the window looks as it would with every label
// filling its background, also where a grown label runs over a control built before it.
TEST_F(WindowTest, LabelsLookOpaqueWhereverTheyStand) {
    start();
    // The text goes in through the form's label with dispatch switched on, not through
    // QLabel::setText, so that the window's own reaction to a changed label is what gets tested.
    auto put = [&](std::string_view name, const char* text) {
        scheme::dispatch::Scope on(true);
        scheme::Value value = scheme::Value::makeString(text);
        calc->form().label(name).input(scheme::Op::PutText, value, 0);
    };
    auto labels = calc->window().findChildren<QLabel*>();
    // Grabs the window as it is, then again with the background fill forced on for every label,
    // and compares the two images pixel by pixel. The flags are put back by index afterwards,
    // because the checks below read them; the list of labels must therefore stay the same
    // throughout.
    auto looksOpaque = [&] {
        const QImage shown = calc->window().grab().toImage();
        std::vector<bool> filled;
        for (QLabel* l : labels) {
            filled.push_back(l->autoFillBackground());
            l->setAutoFillBackground(true);
        }
        const QImage opaque = calc->window().grab().toImage();
        for (qsizetype i = 0; i < labels.size(); ++i)
            labels[i]->setAutoFillBackground(filled[static_cast<std::size_t>(i)]);
        return shown == opaque;
    };
    EXPECT_TRUE(looksOpaque());
    // Long results: the perimeter runs over the exit button, the area under its unit label.
    put("PerimeterValue", "1234567890123456789012345678901234567890");
    put("AreaValue", "98765432109876543210987654321");
    put("SheetQty", "11111111111111111111111111111");
    // If the long text did not reach the button, the comparison below would prove nothing, so the
    // overlap is made certain first.
    ASSERT_TRUE(label("PerimeterValue")->geometry().intersects(widget("ExitButton")->geometry()));
    // Each of these two labels now has something beneath it that would show through: the exit
    // button under the perimeter, and the long area text under the unit label.
    EXPECT_TRUE(label("PerimeterValue")->autoFillBackground());
    EXPECT_TRUE(label("AreaUnit")->autoFillBackground());
    EXPECT_TRUE(looksOpaque());
    put("PerimeterValue", "18");  // shrinks back off the button
    put("AreaValue", "20");
    // The fill must go off again once the overlap has ended, so it has to be worked out anew when
    // a text shrinks and not only when it grows.
    EXPECT_FALSE(label("PerimeterValue")->autoFillBackground());
    EXPECT_FALSE(label("AreaUnit")->autoFillBackground());
    EXPECT_TRUE(looksOpaque());
}
