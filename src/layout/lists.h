#pragma once
// What a crew reads off the layout on site: where to set out each main, row, hanger and joint
// (the setting-out table) and what to cut from each bar and sheet (the cutting lists). Both are
// read off a computed Layout, so they hold exactly the parts the counts come from.
//
// Positions along the mains (u) and across them (v) are measured from the start walls: u from
// the end wall the mains start at, v from the wall the first band starts at.

#include <array>
#include <string_view>
#include <vector>

#include "layout/layout.h"

namespace layout {

// The walls named clockwise as the plan draws them ((0, 0) top left, y down), from the start
// wall y = 0: А (y = 0), Б (x = L), В (y = W), Г (x = 0). Indexed by GuidePiece::wall.
inline constexpr std::array<std::string_view, 4> kWallLetters = {"А", "В", "Г", "Б"};

struct MainSettingOut {
    int at = 0;                // v of the main's axis
    int from = 0, to = 0;      // u of its ends
    std::vector<int> hangers;  // u of each hanger, in order
    std::vector<int> joints;   // u of each extension joint, in order
};

struct SettingOut {
    std::vector<MainSettingOut> mains;  // in the order of Layout::mains
    std::vector<int> rows;              // u of each carrying row, in order
};

SettingOut settingOut(const Layout& layout);

// One piece cut from a profile bar: its length and what it is for.
enum class PieceUse { Main, Row, Wall };
struct BarPiece {
    int length = 0;
    PieceUse use = PieceUse::Main;
    int of = 0;     // the main (index into Layout::mains), row (Layout::rows) or wall (0..3)
    int piece = 0;  // index into Layout::mainPieces, Layout::inserts or Layout::guides
};
struct BarCut {
    int bar = 0;  // 0, 1, ...
    std::vector<BarPiece> pieces;  // longest first, as packed
};

struct SheetCutPiece {
    int width = 0, length = 0;  // across and along the mains
    int piece = 0;              // index into Layout::sheetPieces; the plan numbers it piece + 1
};
struct SheetCut {
    int sheet = 0;
    std::vector<SheetCutPiece> pieces;  // in laying order
};

struct CutLists {
    std::vector<BarCut> mainProfile;   // mains' pieces and inserts, one entry per bar bought
    std::vector<BarCut> guideProfile;  // guide pieces
    std::vector<SheetCut> sheets;      // one entry per sheet bought
};

CutLists cutLists(const Layout& layout);

}  // namespace layout
