#pragma once
// The rules a crew builds by, checked on a computed layout; shared by the sweep and the random rooms.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "layout/lists.h"

namespace layout_check {

inline int nearestIn(const std::vector<int>& sorted, int x) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), x);
    int d = 1 << 30;
    if (it != sorted.end()) d = *it - x;
    if (it != sorted.begin()) d = std::min(d, x - *std::prev(it));
    return d;
}

// The first broken rule, or an empty string. endGaps: also the end gaps at most a/2; crossings:
// also every hanger 100 from a crossing. Where a is small the crossings may widen an end gap, and
// under 325 mm (a row's 100, a joint's 150 and its sleeve's 75) the gap may put a hanger nearer.
inline std::string brokenRule(const layout::Layout& l, bool endGaps = true, bool crossings = true) {
    const layout::SettingOut so = layout::settingOut(l);
    const bool along = l.input.settings.mains == layout::MainsDirection::AlongLength;
    const int U = along ? l.input.room.length : l.input.room.width;
    const int V = along ? l.input.room.width : l.input.room.length;
    const int a = l.input.settings.hangerSpacing, b = l.carryingSpacing;
    const std::vector<int>& rows = so.rows;
    if (!std::is_sorted(rows.begin(), rows.end())) return "rows out of order";
    if ((rows.empty() ? U : rows.front()) > b || U - (rows.empty() ? 0 : rows.back()) > b)
        return "a wall more than b from a row";
    for (std::size_t m = 0; m < so.mains.size(); ++m) {
        const layout::MainSettingOut& s = so.mains[m];
        if (s.at < 100 || V - s.at < 100) return "a main within 100 of a wall";
        for (int j : s.joints) {
            if (nearestIn(rows, j) < 150) return "a joint within 150 of a row";
            if (nearestIn(s.hangers, j) > 150) return "a joint with no hanger within 150";
            if (m > 0)
                for (int k : so.mains[m - 1].joints)
                    if (std::abs(j - k) < 900) return "neighbours' joints within 900";
        }
        for (int h : s.hangers)
            if (crossings && nearestIn(rows, h) < 100) return "a hanger within 100 of a crossing";
        if (s.hangers.empty()) return "a main without hangers";
        if (endGaps && (s.hangers.front() - s.from > a / 2 || s.to - s.hangers.back() > a / 2))
            return "an end gap over a/2";
        for (std::size_t i = 1; i < s.hangers.size(); ++i)
            if (s.hangers[i] - s.hangers[i - 1] > a) return "a hanger gap over a";
    }
    for (const auto& p : l.mainPieces) {
        if (p.at.length() > l.input.settings.barLength) return "a main piece longer than a bar";
        if (p.at.length() < 300 && p.at != l.mains[static_cast<std::size_t>(p.main)])
            return "a main piece under 300";
    }
    for (const auto& p : l.sheetPieces)
        if (p.width < 300 || p.length < 300) return "a sheet piece under 300";
    for (const auto& i : l.inserts)
        if (i.at.length() < 150) return "an insert under 150";
    // A row with no main under either end rests on the guides only: no further than a main
    // between its hangers, unless the room leaves no place for a main 185 from both walls.
    for (const auto& i : l.inserts) {
        const bool onMain = std::any_of(l.connectors.begin(), l.connectors.end(), [&](const layout::Connector& c) {
            const auto d = [&](const layout::Point& p) { return std::abs(p.x - c.at.x) + std::abs(p.y - c.at.y); };
            return c.row == i.row && (d(i.at.a) == 30 || d(i.at.b) == 30);
        });
        if (!onMain && i.at.length() > std::max(a, 2 * (185 - 5))) return "a row from wall to wall over a";
    }

    // Dowels: near each end of every guide piece and at most 500 apart along it.
    std::map<std::pair<int, int>, std::vector<int>> dowelsOn;  // (wall line, axis) -> positions
    for (const layout::Point& d : l.dowels) {
        dowelsOn[{d.y, 0}].push_back(d.x);
        dowelsOn[{d.x, 1}].push_back(d.y);
    }
    for (auto& [line, at] : dowelsOn) std::sort(at.begin(), at.end());
    for (const layout::GuidePiece& g : l.guides) {
        const bool alongX = g.at.a.y == g.at.b.y;
        const auto& at = dowelsOn[alongX ? std::pair{g.at.a.y, 0} : std::pair{g.at.a.x, 1}];
        const int from = alongX ? g.at.a.x : g.at.a.y, to = alongX ? g.at.b.x : g.at.b.y;
        std::vector<int> on;
        for (int x : at)
            if (x > from && x < to) on.push_back(x);
        if (on.empty() || on.front() - from > 100 || to - on.back() > 100) return "a guide end without a dowel";
        for (std::size_t i = 1; i < on.size(); ++i)
            if (on[i] - on[i - 1] > 500) return "dowels over 500 apart";
    }

    // The counts are what the lists hold.
    const layout::CutLists cut = layout::cutLists(l);
    std::size_t hangers = 0, joints = 0, pieces = 0;
    for (const auto& s : so.mains) hangers += s.hangers.size(), joints += s.joints.size();
    if (std::int64_t(hangers) != l.counts[layout::HangerPiece]) return "hangers unlike the setting-out";
    if (std::int64_t(joints) != l.counts[layout::Extension]) return "joints unlike the setting-out";
    if (std::int64_t(cut.mainProfile.size()) != l.counts[layout::MainProfile]) return "ПП bars unlike the list";
    if (std::int64_t(cut.guideProfile.size()) != l.counts[layout::GuideProfile]) return "ПН bars unlike the list";
    if (std::int64_t(cut.sheets.size()) != l.counts[layout::Sheet]) return "sheets unlike the list";
    for (const auto& bar : cut.mainProfile) {
        if (bar.pieces.empty()) return "an empty bar in the list";
        pieces += bar.pieces.size();
    }
    if (pieces != l.mainPieces.size() + l.inserts.size()) return "ПП pieces unlike the list";
    for (const auto& sheet : cut.sheets)
        if (sheet.pieces.empty()) return "an empty sheet in the list";
    return {};
}

}  // namespace layout_check
