// The program's icon on the window and for the taskbar entry, in both sizes.
#include <QIcon>

#include "window_fixture.h"

using namespace ui::testing;

TEST_F(WindowTest, TheWindowAndTheApplicationCarryTheProgramIconInBothSizes) {
    for (const QIcon& icon : {calc->window().windowIcon(), QApplication::windowIcon()}) {
        ASSERT_FALSE(icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        EXPECT_TRUE(sizes.contains(QSize(128, 128)));
        EXPECT_EQ(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    }
}
