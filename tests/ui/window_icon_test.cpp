// The program's icon on the window and for the taskbar entry, in both sizes.
#include <QIcon>

#include "window_fixture.h"

using namespace ui::testing;

TEST_F(WindowTest, TheWindowAndTheApplicationCarryTheProgramIconInBothSizes) {
    // The icon follows the window's first paint (it is not needed for it), so the window is
    // shown and given the moment after that paint.
    start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calc->window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calc->window().windowIcon().isNull(); }));
    for (const QIcon& icon : {calc->window().windowIcon(), QApplication::windowIcon()}) {
        ASSERT_FALSE(icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        EXPECT_TRUE(sizes.contains(QSize(128, 128)));
        EXPECT_EQ(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    }
}
