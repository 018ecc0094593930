/*
 * Regroups a computed layout by what a crew works on: settingOut gathers positions per main,
 * cutLists gathers pieces per bar and sheet. Both size their result from the layout first and then
 * drop each part into the entry its own index names, so those indices must lie within the layout's
 * counts. Every cut piece also carries its index in the layout's vector, which still identifies it
 * after sorting.
 */
#include "layout/lists.h"

#include <algorithm>

namespace layout {

namespace {

// u and v of a point, as the layout's mains run.
bool alongLength(const Layout& l) { return l.input.settings.mains != MainsDirection::AlongWidth; }
// With mains along the length the point (300, 1200) has u = 300 and v = 1200; along the width the
// two swap.
int uOf(const Layout& l, Point p) { return alongLength(l) ? p.x : p.y; }
int vOf(const Layout& l, Point p) { return alongLength(l) ? p.y : p.x; }

// Stable, so pieces of equal length keep the order they were added in. Marks are numbered in this
// order, so changing it renumbers the pieces.
void sortPieces(std::vector<BarCut>& bars) {
    for (BarCut& b : bars) {
        std::stable_sort(b.pieces.begin(), b.pieces.end(),
                         [](const BarPiece& x, const BarPiece& y) { return x.length > y.length; });
    }
}

}  // namespace

SettingOut settingOut(const Layout& l) {
    SettingOut out;
    out.mains.resize(l.mains.size());
    for (std::size_t m = 0; m < l.mains.size(); ++m) {
        MainSettingOut& s = out.mains[m];
        // The axis position is read from end a alone, and from and to keep the order of the ends a
        // and b.
        s.at = vOf(l, l.mains[m].a);
        s.from = uOf(l, l.mains[m].a);
        s.to = uOf(l, l.mains[m].b);
    }
    // Hangers and joints are appended in layout order, whichever main they belong to, hence the
    // sort per main afterwards.
    for (const Hanger& h : l.hangers) out.mains[static_cast<std::size_t>(h.main)].hangers.push_back(uOf(l, h.at));
    for (const Joint& j : l.joints) out.mains[static_cast<std::size_t>(j.main)].joints.push_back(uOf(l, j.at));
    for (MainSettingOut& s : out.mains) {
        std::sort(s.hangers.begin(), s.hangers.end());
        std::sort(s.joints.begin(), s.joints.end());
    }
    out.rows.reserve(l.rows.size());
    // Rows are left unsorted: their place here is the index that row marks and BarPiece::of refer
    // to.
    for (const Segment& r : l.rows) out.rows.push_back(uOf(l, r.a));
    return out;
}

CutLists cutLists(const Layout& l) {
    CutLists out;
    // One entry per counted bar, made before any piece is placed; a bar that receives no piece
    // stays in the list, empty.
    out.mainProfile.resize(static_cast<std::size_t>(l.mainProfile.bars));
    out.guideProfile.resize(static_cast<std::size_t>(l.guideProfile.bars));
    for (std::size_t i = 0; i < out.mainProfile.size(); ++i) out.mainProfile[i].bar = static_cast<int>(i);
    for (std::size_t i = 0; i < out.guideProfile.size(); ++i) out.guideProfile[i].bar = static_cast<int>(i);
    for (std::size_t i = 0; i < l.mainPieces.size(); ++i) {
        const MainPiece& p = l.mainPieces[i];
        out.mainProfile[static_cast<std::size_t>(p.bar)].pieces.push_back(
            {p.at.length(), PieceUse::Main, p.main, static_cast<int>(i)});
    }
    // Inserts go into the same bars as the mains' pieces and after them, so at equal length a
    // main's piece comes first.
    for (std::size_t i = 0; i < l.inserts.size(); ++i) {
        const Insert& p = l.inserts[i];
        out.mainProfile[static_cast<std::size_t>(p.bar)].pieces.push_back(
            {p.at.length(), PieceUse::Row, p.row, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < l.guides.size(); ++i) {
        const GuidePiece& p = l.guides[i];
        out.guideProfile[static_cast<std::size_t>(p.bar)].pieces.push_back(
            {p.at.length(), PieceUse::Wall, p.wall, static_cast<int>(i)});
    }
    sortPieces(out.mainProfile);
    sortPieces(out.guideProfile);

    out.sheets.resize(static_cast<std::size_t>(l.sheets.sheets));
    for (std::size_t i = 0; i < out.sheets.size(); ++i) out.sheets[i].sheet = static_cast<int>(i);
    // Sheet pieces are not sorted by size; within a sheet they keep the layout's order.
    for (std::size_t i = 0; i < l.sheetPieces.size(); ++i) {
        const SheetPiece& p = l.sheetPieces[i];
        out.sheets[static_cast<std::size_t>(p.sheet)].pieces.push_back({p.width, p.length, static_cast<int>(i)});
    }
    return out;
}

}  // namespace layout
