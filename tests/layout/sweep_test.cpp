// Every rule a crew builds by, over rooms of 2 to 8 m in 50-mm steps (the shorter side no longer
// than the longer), both cells, both directions, default settings; and the counts equal to what
// the setting-out table and the cutting lists hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "layout/layout.h"
#include "rules_check.h"

namespace {

using layout::Layout;

TEST(LayoutSweep, EveryRuleInRoomsOfTwoToEightMetres) {
    int rooms = 0, broken = 0;
    Layout l;
    for (layout::Frame frame : {layout::Frame::Standard, layout::Frame::Reinforced})
        for (layout::MainsDirection mains : {layout::MainsDirection::AlongLength, layout::MainsDirection::AlongWidth})
            for (int length = 2000; length <= 8000; length += 50)
                for (int width = 2000; width <= length; width += 50) {
                    layout::Input input;
                    input.room = {length, width};
                    input.frame = frame;
                    input.settings.mains = mains;
                    layout::computeLayout(input, l);
                    ++rooms;
                    const std::string rule = layout_check::brokenRule(l);
                    if (!rule.empty() && ++broken <= 10)
                        ADD_FAILURE() << length << " x " << width << (frame == layout::Frame::Standard ? " 1200" : " 600")
                                      << (mains == layout::MainsDirection::AlongLength ? " along" : " across")
                                      << ": " << rule;
                }
    EXPECT_EQ(rooms, 4 * 7381);
    EXPECT_EQ(broken, 0);
}

}  // namespace
