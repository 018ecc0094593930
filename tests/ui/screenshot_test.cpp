// A picture of the window after a calculation, for looking at it; written where
// CEILCALC_SCREENSHOT names a file.
#include <QImage>
#include <QPixmap>

#include "window_fixture.h"

using namespace ui::testing;

TEST_F(WindowTest, ScreenshotAfterACalculation) {
    start();
    for (auto [list, index] : {std::pair{"BaseMaterialCombo", 1}, std::pair{"DistanceCombo", 1}}) {
        focus(list);
        for (int i = 0; i < index; ++i) key(Qt::Key_Down);
        runPosted();
    }
    typeInto("LengthEdit", "5");
    typeInto("WidthEdit", "4");
    click("CalculateButton");
    focus("LengthEdit");
    const QImage picture = calc->window().grab().toImage();
    EXPECT_EQ(picture.size(), calc->window().size() * calc->window().devicePixelRatioF());
    // The background is the button face, also behind and beside the opaque labels.
    EXPECT_EQ(picture.pixelColor(5, 5), calc->window().palette().color(QPalette::Button));
    if (const QByteArray path = qgetenv("CEILCALC_SCREENSHOT"); !path.isEmpty()) {
        ASSERT_TRUE(picture.save(QString::fromLocal8Bit(path), "PNG"));
    }
}
