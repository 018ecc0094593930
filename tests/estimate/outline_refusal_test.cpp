// The sentences of a refused outline: one per problem, in English for the command-line tool and
// in Russian for the window, the walls numbered from 1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "estimate/refusal.h"
#include "layout/outline.h"

namespace {

using layout::OutlineError;
using layout::OutlineProblem;

OutlineError error(OutlineProblem p, int wall = -1, int other = -1, int length = 0, int dx = 0, int dy = 0) {
    OutlineError e{p};
    e.wall = wall;
    e.otherWall = other;
    e.length = length;
    e.dx = dx;
    e.dy = dy;
    return e;
}

TEST(OutlineRefusal, EachProblemHasItsSentence) {
    struct Case {
        OutlineError error;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {error(OutlineProblem::TooFewWalls), "the outline has fewer than 4 walls", "В контуре меньше четырёх стен."},
        {error(OutlineProblem::TooManyWalls), "the outline has more than 64 walls", "В контуре больше 64 стен."},
        {error(OutlineProblem::WallTooShort, 2, -1, 250), "wall 3 is 0.25 m long, under the 0.3 m a wall needs",
         "Стена 3 длиной 0.25 м короче 0.3 м."},
        // A template's sizes that leave the wall nothing: no "0 m long" or "-0.5 m long".
        {error(OutlineProblem::WallTooShort, 4, -1, 0),
         "wall 5 has no length left with these sizes, under the 0.3 m a wall needs",
         "Стена 5 при таких размерах не получается: ей нужно не меньше 0.3 м."},
        {error(OutlineProblem::WallTooShort, 2, -1, -500),
         "wall 3 has no length left with these sizes, under the 0.3 m a wall needs",
         "Стена 3 при таких размерах не получается: ей нужно не меньше 0.3 м."},
        {error(OutlineProblem::WallTooLong, 0, -1, 200001), "wall 1 is 200.001 m long, over the 200 m a wall may have",
         "Стена 1 длиной 200.001 м длиннее 200 м."},
        {error(OutlineProblem::NotRightAngled, 3),
         "wall 4 runs neither along x nor along y: every corner must be a right angle",
         "Стена 4 идёт не вдоль длины (X) и не вдоль ширины (Y): все углы контура должны быть прямыми."},
        {error(OutlineProblem::CannotClose),
         "the turns cannot close the outline: left turns minus right turns must be 4 or -4 (never so with an "
         "odd number of walls)",
         "Повороты стен не замыкают контур: левых поворотов должно быть на четыре больше, чем правых, или на "
         "четыре меньше (при нечётном числе стен так не бывает)."},
        {error(OutlineProblem::Mismatch, -1, -1, 0, -35, 10),
         "the outline does not close: the last wall ends 35 mm off along x (towards -x) and 10 mm off along y "
         "(towards +y) from where the first wall starts, over the 20 mm taken up",
         "Контур не замыкается: конец последней стены не попадает в начало первой — промах 35 мм по длине (X) "
         "в сторону меньших X и 10 мм по ширине (Y) в сторону больших Y; допускается до 20 мм."},
        // One direction only: the other is not named at all.
        {error(OutlineProblem::Mismatch, -1, -1, 0, 21, 0),
         "the outline does not close: the last wall ends 21 mm off along x (towards +x) from where the first "
         "wall starts, over the 20 mm taken up",
         "Контур не замыкается: конец последней стены не попадает в начало первой — промах 21 мм по длине (X) "
         "в сторону больших X; допускается до 20 мм."},
        {error(OutlineProblem::Mismatch, -1, -1, 0, 0, -400),
         "the outline does not close: the last wall ends 400 mm off along y (towards -y) from where the first "
         "wall starts, over the 20 mm taken up",
         "Контур не замыкается: конец последней стены не попадает в начало первой — промах 400 мм по ширине "
         "(Y) в сторону меньших Y; допускается до 20 мм."},
        {error(OutlineProblem::Crossing, 0, 3), "walls 1 and 4 cross or touch", "Стены 1 и 4 пересекаются или касаются."},
        {error(OutlineProblem::TooLarge), "the outline is over 200 m along x or y",
         "Контур больше 200 м по длине (X) или по ширине (Y)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(estimate::outlineLine(c.error), c.english);
        EXPECT_EQ(estimate::outlineSentence(c.error), c.russian);
    }
}

// The errors the readers really give, every problem among them: each sentence is one whole
// sentence, no pattern left unfilled, no wall 0, no miss of 0 mm named.
TEST(OutlineRefusal, NoSentenceReadsNonsense) {
    using layout::Template;
    using layout::WallEntry;
    constexpr layout::Turn L = layout::Turn::Left;
    constexpr layout::Turn R = layout::Turn::Right;
    const layout::OutlineReading readings[] = {
        layout::outlineFromWalls({{3000, L}, {3000, L}, {3000, L}}),
        layout::outlineFromWalls(std::vector<WallEntry>(66, WallEntry{3000, L})),
        layout::outlineFromWalls({{5000, L}, {299, L}, {5000, L}, {299, L}}),
        layout::outlineFromWalls({{5000, L}, {200500, L}, {5000, L}, {200500, L}}),
        layout::outlineFromWalls({{5000, L}, {4000, L}, {5000, R}, {4000, L}}),
        layout::outlineFromWalls({{5000, L}, {4000, L}, {5025, L}, {4000, L}}),
        layout::outlineFromWalls({{5000, L}, {4000, L}, {5000, L}, {3970, L}}),
        layout::outlineFromWalls({{5000, L}, {4000, L}, {4900, L}, {4100, L}}),
        layout::outlineFromCorners({{0, 0}, {5000, 0}, {5000, 4000}, {1000, 4000}, {0, 3000}}),
        layout::outlineFromCorners({{0, 0}, {6000, 0}, {6000, 4000}, {4000, 4000}, {4000, 0}, {2000, 0}, {2000, 4000},
                                    {0, 4000}}),
        layout::outlineFromTemplate(Template::T, {6000, 150000, 2000, 60000}),
        layout::outlineFromTemplate(Template::L, {6000, 4000, 6000, 1500}),
        layout::outlineFromTemplate(Template::T, {2000, 2000, 3000, 3000}),
    };
    std::set<OutlineProblem> seen;
    for (const layout::OutlineReading& r : readings) {
        ASSERT_TRUE(r.error.has_value());
        seen.insert(r.error->problem);
        const std::string line = estimate::outlineLine(*r.error);
        const std::string sentence = estimate::outlineSentence(*r.error);
        SCOPED_TRACE(sentence);
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.back(), '.');  // the tool puts its own stop after a reason
        for (const std::string& text : {line, sentence}) {
            EXPECT_EQ(text.find('%'), std::string::npos);
            EXPECT_EQ(text.find(" 0 "), std::string::npos);
            EXPECT_EQ(text.find("  "), std::string::npos);
            EXPECT_EQ(text.find("-0"), std::string::npos);
        }
        EXPECT_EQ(line.find("wall 0"), std::string::npos);
        EXPECT_EQ(sentence.find("Стена 0"), std::string::npos);
        EXPECT_EQ(sentence.back(), '.');
    }
    EXPECT_EQ(seen.size(), 9u);  // every problem
}

}  // namespace
