#include "layout/layout.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "layout/bar_packing.h"
#include "layout/outline.h"
#include "layout/rules.h"

namespace layout {

using namespace rules;

namespace {

int ceilDiv(std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); }

// Cuts a run of `length` mm into whole bars from its start and one shorter last piece; a last
// piece under kMinEndPiece takes the difference from the piece before it.
std::vector<int> cutRun(int length, int barLength) {
    std::vector<int> pieces;
    if (length <= barLength) return {length};
    int rest = length;
    while (rest > barLength) {
        pieces.push_back(barLength);
        rest -= barLength;
    }
    pieces.push_back(rest);
    if (rest < kMinEndPiece) {
        pieces[pieces.size() - 2] -= kMinEndPiece - rest;
        pieces.back() = kMinEndPiece;
    }
    return pieces;
}

// Maps (u along the mains, v across them) to room coordinates.
struct Frame2D {
    bool alongLength;
    Point at(int u, int v) const { return alongLength ? Point{u, v} : Point{v, u}; }
    Segment alongU(int u0, int u1, int v) const { return {at(u0, v), at(u1, v)}; }
    Segment alongV(int u, int v0, int v1) const { return {at(u, v0), at(u, v1)}; }
    Rect rect(int u0, int v0, int u1, int v1) const {
        return alongLength ? Rect{u0, v0, u1, v1} : Rect{v0, u0, v1, u1};
    }
    // A rectangle back in (u, v): u0, v0, u1, v1.
    std::array<int, 4> uv(const Rect& r) const {
        return alongLength ? std::array{r.x0, r.y0, r.x1, r.y1} : std::array{r.y0, r.x0, r.y1, r.x1};
    }
};

// A stretch of a line inside the room; each end at a wall or where a clearance cut the line.
struct Span {
    int lo, hi;
    bool loWall, hiWall;
};

// A carrying row's line along v at u, over the stretches of room that cross lo..hi.
struct RowLine {
    int u, lo, hi;
};

// The working lists of the outline's stages, kept per thread like Scratch.
struct OutlineScratch {
    std::vector<RowLine> rowLines;
    std::vector<std::array<int, 4>> bandPieces;  // a band's sheet pieces: u0, v0, u1, v1
    std::vector<std::size_t> open, nextOpen;     // the pieces along the last sub-band, in order
    std::vector<int> cuts;
    std::vector<Span> spans, kept;
    std::vector<std::size_t> lineStart;  // each main line's first segment in Layout::mains, and the end
    std::vector<int> insertLengths;
    std::vector<int> crossingRows, lineJoints, previous, segmentJoints, segmentHangers;
};

// The working lists of one computation, kept between computations (per thread) so that a hall's
// redraw into the same layout allocates nothing new.
struct Scratch {
    std::vector<int> profileLengths;  // the ПП pieces: the mains' pieces, then the inserts
    std::vector<int> guideLengths;    // the ПН pieces
    std::vector<int> whichBar;        // each piece's bar, from the packing
    PackingScratch packing;
    OutlineScratch outline;
};

std::atomic<std::uint64_t> layoutsComputed{0};

// ---- stage 1: the grid ------------------------------------------------------------------------

// Where the mains, the carrying rows and the sheet bands' long edges go.
struct Grid {
    Frame2D f{true};
    int U = 0, V = 0;         // the room along and across the mains
    std::vector<int> mainV;   // each main's axis, across
    std::vector<int> rowU;    // each carrying row's axis, along
    std::vector<int> bandV;   // the bands' long edges, 0 and V included
    int wallToWallSpan = 0;   // a row's span from guide to guide where the c-grid has no main
};

struct Shift {
    bool valid;
    bool wideWallGap;  // a wall further than c + kWallGapSlack from the nearest main
    int mains;
    int first;         // the first main, or 0 when there is none
};

// The bands' long edges at s + k·1200 (s = 0: a whole band at the start wall), the mains on the
// c-grid through them, at least kMainWallClear from either wall.
Shift tryShift(int V, int c, int s) {
    const int firstEdge = s == 0 ? kSheetWidth : s;
    if (firstEdge < V) {
        const int lastEdge = firstEdge + (V - 1 - firstEdge) / kSheetWidth * kSheetWidth;
        if (firstEdge < kMinStrip || V - lastEdge < kMinStrip) return {false, false, 0, 0};
    }
    const int lo = kMainWallClear, hi = V - kMainWallClear;
    const int g = s % c;
    const int first = lo <= g ? g : g + ceilDiv(lo - g, c) * c;
    const int mains = first > hi ? 0 : (hi - first) / c + 1;
    const int last = first + (mains - 1) * c;
    const int slack = c + kWallGapSlack;
    const bool wide = mains == 0 ? V > slack : first > slack || V - last > slack;
    return {true, wide, mains, mains ? first : 0};
}

Grid gridOf(const Room& room, bool alongLength, int c, int b, int a) {
    Grid g;
    g.f = Frame2D{alongLength};
    g.U = alongLength ? room.length : room.width;
    g.V = alongLength ? room.width : room.length;
    const int V = g.V, U = g.U;

    // The shift of the band grid: every strip at least kMinStrip, no wall too far from a main,
    // the fewest mains, then the smallest shift: a whole band at the start wall where the strips
    // allow it. (Evening out the two edge strips instead costs some 5 % more sheets.)
    // The key changes only where a band edge or a main crosses one of the clearances, so the
    // smallest shift of each stretch is one of these places or next to one.
    int best = 0;
    Shift bestShift = tryShift(V, c, 0);
    const auto key = [](const Shift& x, int s) {
        return std::tuple(!x.valid, x.wideWallGap, x.mains, s);
    };
    const int hi = V - kMainWallClear, slack = c + kWallGapSlack;
    const int bandPlaces[] = {kMinStrip, V - kMinStrip, V};
    const int mainPlaces[] = {kMainWallClear, hi + 1, slack + 1 - c, V - slack, V - slack - 1};
    auto consider = [&](int s) {
        if (s <= 0 || s >= kSheetWidth) return;
        const Shift t = tryShift(V, c, s);
        if (key(t, s) < key(bestShift, best)) best = s, bestShift = t;
    };
    for (int place : bandPlaces)
        for (int d = -1; d <= 1; ++d) consider(((place + d) % kSheetWidth + kSheetWidth) % kSheetWidth);
    for (int place : mainPlaces)
        for (int d = -1; d <= 1; ++d)
            for (int s = ((place + d) % c + c) % c; s < kSheetWidth; s += c) consider(s);
    for (int v = bestShift.first, i = 0; i < bestShift.mains; ++i, v += c) g.mainV.push_back(v);
    // No main: the rows rest in the two guides only. No ПП spans further between its supports
    // than a main between its hangers, so where that span would be over a, one main (hung as
    // every main) goes along the middle, clear of both walls where the room allows it.
    if (g.mainV.empty()) {
        g.wallToWallSpan = V - 2 * kWallGap;
        if (g.wallToWallSpan > a && V >= 2 * kMainWallClear) g.mainV.push_back(V / 2);
    }
    g.bandV.push_back(0);
    for (int v = best == 0 ? kSheetWidth : best; v < V; v += kSheetWidth) g.bandV.push_back(v);
    g.bandV.push_back(V);

    // Rows every b from the start wall, clear of the far wall; one more halfway where the far
    // wall would stand more than b from the last.
    for (int u = b; U - u >= kFarWallClear; u += b) g.rowU.push_back(u);
    const int last = g.rowU.empty() ? 0 : g.rowU.back();
    if (U - last > b) g.rowU.push_back(last + (U - last) / 2);
    return g;
}

// ---- stage 2: the guides ---------------------------------------------------------------------

// Guides along the four walls, whole bars from each wall's start corner.
// In: the room, the bar length. Out: the guide pieces (their bars not yet packed), their lengths.
void layGuides(const Room& room, int bar, std::vector<GuidePiece>& guides, std::vector<int>& guideLengths) {
    const int L = room.length, W = room.width;
    const std::array<Segment, 4> walls = {Segment{{0, 0}, {L, 0}}, Segment{{0, W}, {L, W}}, Segment{{0, 0}, {0, W}},
                                          Segment{{L, 0}, {L, W}}};
    for (int w = 0; w < 4; ++w) {
        const Segment& wall = walls[static_cast<std::size_t>(w)];
        const bool alongX = wall.a.y == wall.b.y;
        auto on = [&](int pos) { return alongX ? Point{pos, wall.a.y} : Point{wall.a.x, pos}; };
        int pos = 0;
        for (int piece : cutRun(wall.length(), bar)) {
            guides.push_back({{on(pos), on(pos + piece)}, w, -1});
            guideLengths.push_back(piece);
            pos += piece;
        }
    }
}

// ---- stage 3: the mains, their joints and hangers ---------------------------------------------

// Places along a main: the windows where a joint may go and the zones a hanger keeps out of.
class MainPlaces {
public:
    MainPlaces(const std::vector<int>& rowU, int b, int u0, int u1) : rows_(rowU), b_(b), u0_(u0), u1_(u1) {
        // Joint windows: between rows far enough apart, and beyond the first and the last row.
        int from = u0;
        for (std::size_t i = 0; i <= rows_.size(); ++i) {
            const int to = i < rows_.size() ? rows_[i] - kJointRowClear : u1;
            const bool wide = i == 0 || i == rows_.size() || rows_[i] - rows_[i - 1] >= kMinJointRowGap;
            if (wide && from <= to) windows_.push_back({from, to});
            if (i < rows_.size()) from = rows_[i] + kJointRowClear;
        }
    }

    // The farthest joint in [lo, hi] inside a window and at least kNeighbourJoints from every one of
    // `avoid` (sorted; empty to ignore); -1 when there is none.
    int farthestJoint(int lo, int hi, const std::vector<int>& avoid, bool windows) const {
        int x = hi;
        while (x >= lo) {
            if (windows) {
                // The last window starting at or before x: window i mostly follows row i - 1.
                std::size_t i = std::min(windows_.size(), firstRowFrom(x) + 1);
                while (i < windows_.size() && windows_[i].first <= x) ++i;
                while (i > 0 && windows_[i - 1].first > x) --i;
                if (i == 0) return -1;
                const auto w = windows_.begin() + static_cast<std::ptrdiff_t>(i - 1);
                x = std::min(x, w->second);
                if (x < lo) return -1;
            }
            // The neighbour's joint nearest above x - kNeighbourJoints.
            auto n = std::upper_bound(avoid.begin(), avoid.end(), x - kNeighbourJoints);
            if (n != avoid.end() && *n < x + kNeighbourJoints) {
                x = *n - kNeighbourJoints;
                continue;
            }
            return x;
        }
        return -1;
    }

    void setJoints(const std::vector<int>* joints) { joints_ = joints; }

    // The free place for a hanger nearest to t within [lo, hi], or -1: on the main, at least
    // kHangerRowClear from every crossing and kSleeveClear from every joint.
    int nearestFree(int t, int lo, int hi) const {
        lo = std::max(lo, u0_);
        hi = std::min(hi, u1_);
        if (lo > hi) return -1;
        t = std::clamp(t, lo, hi);
        int down = t, up = t;
        while (down >= lo) {
            const int moved = blockedBelow(down);
            if (moved == down) break;
            down = moved;
        }
        while (up <= hi) {
            const int moved = blockedAbove(up);
            if (moved == up) break;
            up = moved;
        }
        const bool downOk = down >= lo, upOk = up <= hi;
        if (downOk && upOk) return t - down <= up - t ? down : up;
        return downOk ? down : upOk ? up : -1;
    }

    int rowClearance(int x) const {
        auto r = rows_.begin() + static_cast<std::ptrdiff_t>(firstRowFrom(x));
        int d = 1 << 30;
        if (r != rows_.end()) d = *r - x;
        if (r != rows_.begin()) d = std::min(d, x - *std::prev(r));
        return d;
    }

private:
    // x itself when free; else the nearest edge of the zone that holds it, below or above.
    int blockedBelow(int x) const { return zoneEdge(x, false); }
    int blockedAbove(int x) const { return zoneEdge(x, true); }
    int zoneEdge(int x, bool above) const {
        auto r = rows_.begin() + static_cast<std::ptrdiff_t>(firstRowFrom(x - kHangerRowClear + 1));
        if (r != rows_.end() && *r < x + kHangerRowClear) return above ? *r + kHangerRowClear : *r - kHangerRowClear;
        if (joints_) {
            auto j = std::lower_bound(joints_->begin(), joints_->end(), x - kSleeveClear + 1);
            if (j != joints_->end() && *j < x + kSleeveClear) return above ? *j + kSleeveClear : *j - kSleeveClear;
        }
        return x;
    }

    // The index of the first row at or after x. The rows stand every b but for one added last,
    // so x / b is the place or next to it: a hall's main asks this some thousand times.
    std::size_t firstRowFrom(int x) const {
        std::size_t i = x <= 0 ? 0 : std::min(rows_.size(), static_cast<std::size_t>((x - 1) / b_));
        while (i > 0 && rows_[i - 1] >= x) --i;
        while (i < rows_.size() && rows_[i] < x) ++i;
        return i;
    }

    const std::vector<int>& rows_;
    int b_;
    std::vector<std::pair<int, int>> windows_;
    const std::vector<int>* joints_ = nullptr;
    int u0_, u1_;
};

// The joints of one main from u0 to u1: the fewest, each piece at most a bar and at least
// kMinEndPiece, every joint in a window between rows and kNeighbourJoints from the previous
// main's joints. Where no place keeps both, the neighbours' rule gives way first, then the rows'.
void jointsOfMain(const MainPlaces& places, int u0, int u1, int bar, const std::vector<int>& previous,
                  std::vector<int>& joints) {
    static const std::vector<int> none;
    joints.clear();
    int e = u0;
    while (u1 - e > bar) {
        const int lo = e + kMinEndPiece, hi = std::min(e + bar, u1 - kMinEndPiece);
        int j = places.farthestJoint(lo, hi, previous, true);
        if (j < 0) j = places.farthestJoint(lo, hi, none, true);
        if (j < 0) j = hi;
        joints.push_back(j);
        e = j;
    }
}

// The hangers of one main: one beside each joint (kJointHangerOffset from it, on the side further
// from the crossings), then evenly between them and the ends, each clear of the crossings and the
// sleeves, no gap over a, the end gaps at most a/2. Where the crossings leave no place for an end
// hanger within a/2, the end gap grows to the nearest free place; where they leave none within a,
// the gap wins and the hanger goes to its even place.
void hangersOfMain(const MainPlaces& places, int u0, int u1, int a, const std::vector<int>& joints,
                   std::vector<int>& hangers) {
    hangers.clear();
    for (int j : joints) {
        const int before = places.nearestFree(j - kJointHangerOffset, j - kJointHangerReach, j - kSleeveClear);
        const int after = places.nearestFree(j + kJointHangerOffset, j + kSleeveClear, j + kJointHangerReach);
        int h = j + kJointHangerOffset;
        if (before >= 0 && after >= 0) h = places.rowClearance(before) > places.rowClearance(after) ? before : after;
        else if (before >= 0 || after >= 0) h = std::max(before, after);
        hangers.push_back(h);
    }

    // The virtual anchors a beyond the ends' first and last free places.
    const int half = a / 2;
    int first = places.nearestFree(u0, u0, u0 + half);
    if (first < 0) first = places.nearestFree(u0 + half, u0, u1);
    int last = places.nearestFree(u1, u1 - half, u1);
    if (last < 0) last = places.nearestFree(u1 - half, u0, u1);
    const int p0 = first >= 0 && first > u0 + half ? first - a : u0 - half;
    const int q0 = last >= 0 && last < u1 - half ? last + a : u1 + half;

    // k hangers between p and q near their even places, each no further than a from the one
    // before and near enough to q for the rest to reach it; one more where that fails.
    auto fill = [&](int p, int q) {
        const int span = q - p;
        if (span <= a) return;
        const int k0 = ceilDiv(span, a) - 1;
        const std::size_t start = hangers.size();
        for (int k = k0; k <= k0 + 8; ++k) {
            hangers.resize(start);
            int prev = p;
            bool ok = true;
            for (int i = 1; i <= k && ok; ++i) {
                const int t = p + static_cast<int>(std::int64_t(span) * i / (k + 1));
                const int h = places.nearestFree(t, std::max(prev + 1, q - (k + 1 - i) * a), prev + a);
                if (h < 0) ok = false;
                else hangers.push_back(prev = h);
            }
            if (ok && q - prev <= a) return;
        }
        hangers.resize(start);
        for (int i = 1; i <= k0; ++i)
            hangers.push_back(std::clamp(p + static_cast<int>(std::int64_t(span) * i / (k0 + 1)), u0, u1));
    };
    const std::size_t fixedCount = hangers.size();
    int p = p0;
    for (std::size_t i = 0; i < fixedCount; ++i) {
        const int q = hangers[i];
        fill(p, q);
        p = q;
    }
    fill(p, q0);
    std::sort(hangers.begin(), hangers.end());
}

// In: the grid, the bar length, the largest hanger gap a, the row spacing b. Out: the mains, their
// pieces (bars not yet packed), joints and hangers; each piece's length appended to profileLengths.
void layMains(const Grid& g, int bar, int a, int b, std::vector<Segment>& mains, std::vector<MainPiece>& pieces,
              std::vector<Joint>& joints, std::vector<Hanger>& hangers, std::vector<int>& profileLengths) {
    const int u0 = kWallGap, u1 = g.U - kWallGap;
    MainPlaces places(g.rowU, b, u0, u1);
    std::vector<int> previous, mainJoints, mainHangers;
    for (std::size_t m = 0; m < g.mainV.size(); ++m) {
        const int v = g.mainV[m];
        const int main = static_cast<int>(m);
        mains.push_back(g.f.alongU(u0, u1, v));
        jointsOfMain(places, u0, u1, bar, previous, mainJoints);
        int u = u0;
        for (int j : mainJoints) {
            joints.push_back({g.f.at(j, v), main});
            pieces.push_back({g.f.alongU(u, j, v), main, -1});
            profileLengths.push_back(j - u);
            u = j;
        }
        pieces.push_back({g.f.alongU(u, u1, v), main, -1});
        profileLengths.push_back(u1 - u);
        places.setJoints(&mainJoints);
        hangersOfMain(places, u0, u1, a, mainJoints, mainHangers);
        places.setJoints(nullptr);
        for (int h : mainHangers) hangers.push_back({g.f.at(h, v), main});
        std::swap(previous, mainJoints);
    }
}

// ---- stage 4: the rows, their inserts and connectors ------------------------------------------

// An insert in every gap between mains and between a wall and its nearest main; a connector at
// every crossing. In: the grid. Out: the rows, inserts (bars not yet packed), connectors; each
// insert's length appended to profileLengths.
void layRows(const Grid& g, std::vector<Segment>& rows, std::vector<Insert>& inserts,
             std::vector<Connector>& connectors, std::vector<int>& profileLengths) {
    for (std::size_t r = 0; r < g.rowU.size(); ++r) {
        const int u = g.rowU[r];
        const int row = static_cast<int>(r);
        rows.push_back(g.f.alongV(u, 0, g.V));
        int from = kWallGap;
        auto insert = [&](int to) {
            if (to - from >= kMinInsert) {
                inserts.push_back({g.f.alongV(u, from, to), row, -1});
                profileLengths.push_back(to - from);
            }
        };
        for (std::size_t m = 0; m < g.mainV.size(); ++m) {
            insert(g.mainV[m] - kMainHalfWidth);
            connectors.push_back({g.f.at(u, g.mainV[m]), row, static_cast<int>(m)});
            from = g.mainV[m] + kMainHalfWidth;
        }
        insert(g.V - kWallGap);
    }
}

// ---- stage 5: bar packing ---------------------------------------------------------------------

// Mains' pieces and inserts share the ПП bars (in that order in profileLengths); guides their own.
// In: the bar length, the pieces' lengths. Out: each piece's bar, the bars' use. The scratch
// lends its memory.
void packProfiles(int bar, const std::vector<int>& profileLengths, const std::vector<int>& guideLengths,
                  std::vector<MainPiece>& mainPieces, std::vector<Insert>& inserts, std::vector<GuidePiece>& guides,
                  BarUse& mainProfile, BarUse& guideProfile, Scratch& scratch) {
    std::vector<int>& whichBar = scratch.whichBar;
    packBars(bar, profileLengths, whichBar, mainProfile, scratch.packing);
    std::size_t k = 0;
    for (MainPiece& p : mainPieces) p.bar = whichBar[k++];
    for (Insert& p : inserts) p.bar = whichBar[k++];
    packBars(bar, guideLengths, whichBar, guideProfile, scratch.packing);
    for (std::size_t i = 0; i < guides.size(); ++i) guides[i].bar = whichBar[i];
}

// ---- stage 6: the sheets ---------------------------------------------------------------------

// Offcuts of sheets, by width and then length; a piece takes the narrowest, then shortest, that fits.
class SheetStock {
public:
    explicit SheetStock(int minWidth) : minWidth_(minWidth) {}

    // A piece `width` across the sheet and `length` along it: its sheet and corner there.
    std::pair<int, Point> take(int width, int length) {
        for (auto byWidth = offcuts_.lower_bound(width); byWidth != offcuts_.end(); ++byWidth) {
            auto found = byWidth->second.lower_bound(length);
            if (found == byWidth->second.end()) continue;
            const Offcut o = found->second;
            byWidth->second.erase(found);
            if (byWidth->second.empty()) offcuts_.erase(byWidth);
            return cut(o, width, length);
        }
        return cut(Offcut{sheets_++, 0, 0, kSheetWidth, kSheetLength}, width, length);
    }
    int sheets() const { return sheets_; }

private:
    struct Offcut {
        int sheet, x, y, width, length;
    };

    // Lengthwise first, so the strip beside the piece keeps the whole length.
    std::pair<int, Point> cut(const Offcut& o, int width, int length) {
        if (o.width > width) keep({o.sheet, o.x, o.y + width, o.width - width, o.length});
        if (o.length > length) keep({o.sheet, o.x + length, o.y, width, o.length - length});
        return {o.sheet, Point{o.x, o.y}};
    }
    void keep(const Offcut& o) {
        if (o.width >= minWidth_ && o.length >= kMinOffcutLength) offcuts_[o.width].emplace(o.length, o);
    }

    int minWidth_;
    int sheets_ = 0;
    std::map<int, std::multimap<int, Offcut>> offcuts_;
};

// Bands between the grid's band edges, long side along the mains. End joints every sheet length,
// odd bands shifted back by kStagger; a last piece under kMinStrip moves its joint back one row.
// In: the grid, the row spacing b. Out: the sheet pieces in laying order; returns the sheets bought.
int laySheets(const Grid& g, int b, std::vector<SheetPiece>& pieces) {
    const int U = g.U;
    int narrowest = kSheetWidth;
    for (std::size_t i = 1; i < g.bandV.size(); ++i) narrowest = std::min(narrowest, g.bandV[i] - g.bandV[i - 1]);
    SheetStock stock(std::min(kMinStrip, narrowest));
    pieces.reserve(static_cast<std::size_t>((g.V / kSheetWidth + 2) * (U / kSheetLength + 2)));
    std::vector<int> ends;
    for (std::size_t band = 0; band + 1 < g.bandV.size(); ++band) {
        const int v0 = g.bandV[band], v1 = g.bandV[band + 1];
        ends.clear();
        if (U > kSheetLength) {
            for (int p = band % 2 == 0 ? kSheetLength : kSheetLength - kStagger; p < U; p += kSheetLength)
                ends.push_back(p);
            if (U - ends.back() < kMinStrip) ends.back() -= b;
        }
        ends.push_back(U);
        int u0 = 0;
        for (int u1 : ends) {
            const auto [sheet, corner] = stock.take(v1 - v0, u1 - u0);
            pieces.push_back({g.f.rect(u0, v0, u1, v1), sheet, corner, u1 - u0, v1 - v0});
            u0 = u1;
        }
    }
    return stock.sheets();
}

// The sheets bought against the room's area (mm²).
SheetUse sheetUse(int sheets, std::int64_t net) {
    SheetUse use;
    use.sheets = sheets;
    use.net = net;
    const double bought = double(sheets) * kSheetLength * kSheetWidth;
    use.wastePercent = (bought - double(use.net)) / bought * 100.0;
    return use;
}

// ---- stage 7: the 25-mm screws ---------------------------------------------------------------

// Screws along a line cut by crossing lines at the given breakpoints: a screw at each breakpoint
// and at most kScrewPitch between.
int screwsBetween(const std::vector<int>& points) {
    int inner = 0;
    for (std::size_t i = 1; i < points.size(); ++i) inner += ceilDiv(points[i] - points[i - 1], kScrewPitch) - 1;
    return inner;
}

// Under each sheet piece, every main on or inside its long edges and every row on or inside its
// ends is a line of screws, split where the lines cross and at the piece's edges.
// In: the grid, the sheet pieces. Returns the 25-mm screws.
std::int64_t screws25Of(const Grid& g, const std::vector<SheetPiece>& pieces) {
    const std::vector<int>& mainV = g.mainV;
    const std::vector<int>& rowU = g.rowU;
    std::vector<int> cutsU, cutsV;
    std::int64_t screws = 0;
    for (const SheetPiece& piece : pieces) {
        const auto [u0, v0, u1, v1] = g.f.uv(piece.at);
        const auto firstMain = std::lower_bound(mainV.begin(), mainV.end(), v0);
        const auto pastMain = std::upper_bound(mainV.begin(), mainV.end(), v1);
        const int mainsUnder = static_cast<int>(pastMain - firstMain);
        cutsV.assign({v0});
        for (auto it = firstMain; it != pastMain; ++it) cutsV.push_back(*it);
        cutsV.push_back(v1);
        cutsV.erase(std::unique(cutsV.begin(), cutsV.end()), cutsV.end());
        const int inRow = screwsBetween(cutsV);

        const auto firstRow = std::lower_bound(rowU.begin(), rowU.end(), u0);
        const auto pastRow = std::upper_bound(rowU.begin(), rowU.end(), u1);
        const int rowsUnder = static_cast<int>(pastRow - firstRow);
        cutsU.assign({u0});
        for (auto it = firstRow; it != pastRow; ++it) cutsU.push_back(*it);
        cutsU.push_back(u1);
        cutsU.erase(std::unique(cutsU.begin(), cutsU.end()), cutsU.end());
        const int inMain = screwsBetween(cutsU);
        screws += std::int64_t(mainsUnder) * (std::int64_t(cutsU.size()) + inMain) +
                  std::int64_t(rowsUnder) * (std::int64_t(cutsV.size()) + inRow) - std::int64_t(mainsUnder) * rowsUnder;
    }
    return screws;
}

// ---- stage 8: the fixings ----------------------------------------------------------------------

// Dowels near both ends of each guide piece and at most kDowelPitch apart.
// In: the guide pieces. Out: the dowels, piece by piece.
void placeDowels(const std::vector<GuidePiece>& guides, std::vector<Point>& dowels) {
    for (const GuidePiece& g : guides) {
        const bool alongX = g.at.a.y == g.at.b.y;
        auto on = [&](int pos) { return alongX ? Point{pos, g.at.a.y} : Point{g.at.a.x, pos}; };
        const int from = alongX ? g.at.a.x : g.at.a.y;
        const int span = g.at.length() - 2 * kDowelFromEnd;
        const int gaps = std::max(1, ceilDiv(span, kDowelPitch));
        for (int i = 0; i <= gaps; ++i)
            dowels.push_back(on(from + kDowelFromEnd + static_cast<int>(std::int64_t(span) * i / gaps)));
    }
}

struct Fixings {
    LayoutTotals::Rods rods;
    std::int64_t screws9 = 0;
    std::int64_t anchors = 0;
};

// The rods of the spring hangers, the 9-mm screws and the anchors, by part.
// In: the parts' numbers, the hangers' kind, the drop.
Fixings fixingsOf(std::int64_t connectors, std::int64_t joints, std::int64_t hangers, bool spring, int drop) {
    Fixings f;
    if (spring && drop > 0) {
        f.rods.length = *std::find_if(kRodLengths.begin(), kRodLengths.end(), [&](int r) { return r >= drop; });
        f.rods.count = hangers;
    }
    f.screws9 = kScrewsPerConnector * connectors + kScrewsPerExtension * joints +
                (spring ? kScrewsPerSpringHanger : kScrewsPerDirectHanger) * hangers;
    f.anchors = hangers * (spring ? kAnchorsPerSpringHanger : kAnchorsPerDirectHanger);
    return f;
}

// ---- stage 9: the counts -------------------------------------------------------------------------

// The ten counts in the window's row order, from the parts and what the stages took from them.
std::array<std::int64_t, kMaterialCount> countsOf(const Layout& l, const Fixings& f) {
    std::array<std::int64_t, kMaterialCount> n{};
    n[Sheet] = l.sheets.sheets;
    n[MainProfile] = l.mainProfile.bars;
    n[GuideProfile] = l.guideProfile.bars;
    n[Extension] = static_cast<std::int64_t>(l.joints.size());
    n[ConnectorPiece] = static_cast<std::int64_t>(l.connectors.size());
    n[HangerPiece] = static_cast<std::int64_t>(l.hangers.size());
    n[Screw25] = l.screws25;
    n[Screw9] = f.screws9;
    n[Anchor] = f.anchors;
    n[DowelNail] = static_cast<std::int64_t>(l.dowels.size());
    return n;
}

// ---- a room of another outline: the stages per wall and per segment ---------------------------

// The outline's walls in (u, v): each at a fixed coordinate, over lo < hi of the other.
struct Wall {
    int at, lo, hi;
};
struct WallsUV {
    std::vector<Wall> alongU;   // parallel to the mains: v fixed, over u
    std::vector<Wall> alongV;   // parallel to the rows: u fixed, over v
    std::vector<int> cornersV;  // every corner's v, sorted, once each
};

WallsUV wallsUV(const std::vector<Point>& corners, const Frame2D& f) {
    WallsUV w;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = f.at(corners[i].x, corners[i].y), b = f.at(corners[(i + 1) % n].x, corners[(i + 1) % n].y);
        if (a.y == b.y) w.alongU.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x)});
        else w.alongV.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y)});
        w.cornersV.push_back(a.y);
    }
    std::sort(w.cornersV.begin(), w.cornersV.end());
    w.cornersV.erase(std::unique(w.cornersV.begin(), w.cornersV.end()), w.cornersV.end());
    return w;
}

// The stretches of the line at `c` inside the room, crossed by `crossing` (the walls across it).
// The strip just past c is read (a wall's range is taken half-open), so a line along a wall gets
// the stretches on one side of it; the clearances then cut the wall's own stretch away anyway.
void spansOf(const std::vector<Wall>& crossing, int c, std::vector<int>& cuts, std::vector<Span>& spans) {
    cuts.clear();
    spans.clear();
    for (const Wall& w : crossing)
        if (w.lo <= c && c < w.hi) cuts.push_back(w.at);
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) spans.push_back({cuts[i], cuts[i + 1], true, true});
}

// Cuts away the parts of the spans (a line at c) that run within `clear` of a wall parallel to it.
void cutNearWalls(const std::vector<Wall>& parallel, int c, int clear, std::vector<Span>& spans,
                  std::vector<Span>& kept) {
    for (const Wall& w : parallel) {
        if (std::abs(w.at - c) >= clear) continue;
        kept.clear();
        for (const Span& s : spans) {
            if (w.hi <= s.lo || w.lo >= s.hi) {
                kept.push_back(s);
                continue;
            }
            if (w.lo > s.lo) kept.push_back({s.lo, w.lo, s.loWall, false});
            if (w.hi < s.hi) kept.push_back({w.hi, s.hi, false, s.hiWall});
        }
        spans.swap(kept);
    }
}

// Guides along every wall of the outline, whole bars from the wall's start corner.
// In: the corners, the bar length. Out: the guide pieces (bars not yet packed), their lengths.
void layGuidesOutline(const std::vector<Point>& corners, int bar, std::vector<GuidePiece>& guides,
                      std::vector<int>& guideLengths) {
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = corners[i], b = corners[(i + 1) % n];
        const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
        const int length = std::abs(b.x - a.x) + std::abs(b.y - a.y);
        int pos = 0;
        for (int piece : cutRun(length, bar)) {
            const Point p{a.x + dx * pos, a.y + dy * pos}, q{a.x + dx * (pos + piece), a.y + dy * (pos + piece)};
            const Segment at = dx + dy > 0 ? Segment{p, q} : Segment{q, p};
            guides.push_back({at, static_cast<int>(i), -1});
            guideLengths.push_back(piece);
            pos += piece;
        }
    }
}

// The row lines: the grid's, and one more halfway where a wall across the mains stands more than
// b from the nearest row on its inside, as rule 3 adds one by the far wall: no board spans more
// than b from a guide. Such a line runs where it crosses the stretch of room beside that wall.
// In: the grid, the walls, b. Out: s.rowLines, in order along the mains.
void rowLinesOutline(const Grid& g, const WallsUV& walls, int b, OutlineScratch& s) {
    s.rowLines.clear();
    for (int u : g.rowU) s.rowLines.push_back({u, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
    const std::vector<int>& rows = g.rowU;
    for (const Wall& w : walls.alongV) {
        // The stretch of room beside the wall, across its middle: the inside's side and the
        // facing wall.
        spansOf(walls.alongV, (w.lo + w.hi) / 2, s.cuts, s.spans);
        for (const Span& sp : s.spans) {
            if (sp.lo != w.at && sp.hi != w.at) continue;
            const bool up = sp.lo == w.at;
            int reach = sp.hi - sp.lo;  // to the nearest row clear of both walls, else to the facing wall
            if (up) {
                const auto r = std::lower_bound(rows.begin(), rows.end(), w.at + kFarWallClear);
                if (r != rows.end() && *r <= sp.hi - kFarWallClear) reach = *r - w.at;
            } else {
                const auto r = std::upper_bound(rows.begin(), rows.end(), w.at - kFarWallClear);
                if (r != rows.begin() && *std::prev(r) >= sp.lo + kFarWallClear) reach = w.at - *std::prev(r);
            }
            if (reach > b) s.rowLines.push_back({up ? w.at + reach / 2 : w.at - reach / 2, w.lo, w.hi});
        }
    }
    // In order; lines less than kFarWallClear apart over the same stretch are one (two facing
    // walls with no row between give their middle twice).
    std::sort(s.rowLines.begin(), s.rowLines.end(),
              [](const RowLine& p, const RowLine& q) { return std::tie(p.u, p.lo) < std::tie(q.u, q.lo); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s.rowLines.size(); ++i) {
        const RowLine& r = s.rowLines[i];
        bool merged = false;
        for (std::size_t j = kept; j-- > 0 && r.u - s.rowLines[j].u < kFarWallClear;) {
            RowLine& k = s.rowLines[j];
            if (r.lo <= k.hi && k.lo <= r.hi) {
                k.lo = std::min(k.lo, r.lo);
                k.hi = std::max(k.hi, r.hi);
                merged = true;
                break;
            }
        }
        if (!merged) s.rowLines[kept++] = r;
    }
    s.rowLines.resize(kept);
}

// The mains (each main line clipped to the room and cut clear of the walls along it), the rows
// (likewise), their inserts and connectors, then each main's joints, pieces and hangers.
// In: the grid, the walls, the bar length, a, b. Out: the parts; the pieces' lengths appended to
// profileLengths, the mains' pieces first.
void layFrameOutline(const Grid& g, const WallsUV& walls, int bar, int a, int b, Layout& out,
                     std::vector<int>& profileLengths, OutlineScratch& s) {
    // The mains' stretches: kWallGap off a wall, exactly at a cut; a stretch of room under
    // kMinEndPiece takes no main.
    std::vector<Segment>& mains = out.mains;
    s.lineStart.assign(1, 0);
    for (int v : g.mainV) {
        spansOf(walls.alongV, v, s.cuts, s.spans);
        cutNearWalls(walls.alongU, v, kMainWallClear, s.spans, s.kept);
        for (const Span& sp : s.spans) {
            if (sp.hi - sp.lo < kMinEndPiece) continue;
            mains.push_back(g.f.alongU(sp.lo + (sp.loWall ? kWallGap : 0), sp.hi - (sp.hiWall ? kWallGap : 0), v));
        }
        s.lineStart.push_back(mains.size());
    }
    const auto uOf = [&](Point p) { return g.f.alongLength ? p.x : p.y; };
    const auto vOf = [&](Point p) { return g.f.alongLength ? p.y : p.x; };

    // The rows' stretches, with an insert between neighbouring crossing mains' faces, a face and
    // a wall (kWallGap off it) or a face and a cut end; a connector at every crossing. A stretch
    // with neither is no row.
    s.insertLengths.clear();
    rowLinesOutline(g, walls, b, s);
    for (const RowLine& line : s.rowLines) {
        const int u = line.u;
        spansOf(walls.alongU, u, s.cuts, s.spans);
        cutNearWalls(walls.alongV, u, kFarWallClear, s.spans, s.kept);
        for (const Span& sp : s.spans) {
            if (sp.hi <= line.lo || sp.lo >= line.hi) continue;
            // Laid already from another wall's line at (nearly) the same place.
            bool laid = false;
            for (auto r = out.rows.rbegin(); r != out.rows.rend() && u - uOf(r->a) < kFarWallClear && !laid; ++r)
                laid = vOf(r->a) < sp.hi && sp.lo < vOf(r->b);
            if (laid) continue;
            const int row = static_cast<int>(out.rows.size());
            bool any = false;
            int from = sp.lo + (sp.loWall ? kWallGap : 0);
            auto insert = [&](int to) {
                if (to - from < kMinInsert) return;
                any = true;
                if (to - from <= bar) {
                    out.inserts.push_back({g.f.alongV(u, from, to), row, -1});
                    s.insertLengths.push_back(to - from);
                    return;
                }
                int at = from;
                for (int piece : cutRun(to - from, bar)) {  // longer than a bar only where mains are cut away
                    out.inserts.push_back({g.f.alongV(u, at, at + piece), row, -1});
                    s.insertLengths.push_back(piece);
                    at += piece;
                }
            };
            const auto first = std::lower_bound(g.mainV.begin(), g.mainV.end(), sp.lo);
            for (auto line = first; line != g.mainV.end() && *line <= sp.hi; ++line) {
                const auto m0 = s.lineStart[static_cast<std::size_t>(line - g.mainV.begin())];
                const auto m1 = s.lineStart[static_cast<std::size_t>(line - g.mainV.begin()) + 1];
                for (std::size_t m = m0; m < m1; ++m) {
                    if (uOf(mains[m].a) > u || uOf(mains[m].b) < u) continue;
                    insert(*line - kMainHalfWidth);
                    out.connectors.push_back({g.f.at(u, *line), row, static_cast<int>(m)});
                    any = true;
                    from = *line + kMainHalfWidth;
                }
            }
            insert(sp.hi - (sp.hiWall ? kWallGap : 0));
            if (any) out.rows.push_back(g.f.alongV(u, sp.lo, sp.hi));
        }
    }

    // Each main's joints and hangers against the rows that cross it; the joints kept clear of the
    // previous main line's.
    s.previous.clear();
    for (std::size_t line = 0; line < g.mainV.size(); ++line) {
        const int v = g.mainV[line];
        s.lineJoints.clear();
        for (std::size_t m = s.lineStart[line]; m < s.lineStart[line + 1]; ++m) {
            const int main = static_cast<int>(m);
            const int u0 = uOf(mains[m].a), u1 = uOf(mains[m].b);
            s.crossingRows.clear();
            auto r = std::lower_bound(out.rows.begin(), out.rows.end(), u0,
                                      [&](const Segment& row, int u) { return uOf(row.a) < u; });
            for (; r != out.rows.end() && uOf(r->a) <= u1; ++r) {
                if (vOf(r->a) <= v && v <= vOf(r->b) && (s.crossingRows.empty() || s.crossingRows.back() != uOf(r->a)))
                    s.crossingRows.push_back(uOf(r->a));
            }
            MainPlaces places(s.crossingRows, b, u0, u1);
            jointsOfMain(places, u0, u1, bar, s.previous, s.segmentJoints);
            int u = u0;
            for (int j : s.segmentJoints) {
                out.joints.push_back({g.f.at(j, v), main});
                out.mainPieces.push_back({g.f.alongU(u, j, v), main, -1});
                profileLengths.push_back(j - u);
                u = j;
            }
            out.mainPieces.push_back({g.f.alongU(u, u1, v), main, -1});
            profileLengths.push_back(u1 - u);
            places.setJoints(&s.segmentJoints);
            hangersOfMain(places, u0, u1, a, s.segmentJoints, s.segmentHangers);
            for (int h : s.segmentHangers) out.hangers.push_back({g.f.at(h, v), main});
            s.lineJoints.insert(s.lineJoints.end(), s.segmentJoints.begin(), s.segmentJoints.end());
        }
        std::swap(s.previous, s.lineJoints);
    }
    profileLengths.insert(profileLengths.end(), s.insertLengths.begin(), s.insertLengths.end());
}

// The end joints of a band's stretch from u0 to u1: at the band's places (every sheet length, odd
// bands kStagger back), none in a stretch one sheet covers; a piece under kMinStrip at either end
// moves its joint one row inward.
void stretchJoints(int u0, int u1, bool oddBand, int b, std::vector<int>& ends) {
    ends.clear();
    if (u1 - u0 > kSheetLength) {
        const int start = oddBand ? kSheetLength - kStagger : kSheetLength;
        int p = u0 < start ? start : start + (u0 - start) / kSheetLength * kSheetLength;
        if (p <= u0) p += kSheetLength;
        for (; p < u1; p += kSheetLength) ends.push_back(p);
        if (!ends.empty() && ends.front() - u0 < kMinStrip) ends.front() += b;
        if (!ends.empty() && u1 - ends.back() < kMinStrip) ends.back() -= b;
        std::erase_if(ends, [&](int p) { return p - u0 < kMinStrip || u1 - p < kMinStrip; });
    }
    ends.push_back(u1);
}

// The bands of the grid, each split at every corner's v inside it into sub-bands of one
// cross-section; each sub-band's stretches inside the room in pieces between the end joints.
// A piece with the same ends as the piece just across the split is one piece with it: a board's
// long edge is then not left between two mains. In: the grid, the walls, b. Out: the sheet
// pieces in laying order; returns the sheets bought.
int laySheetsOutline(const Grid& g, const WallsUV& walls, int b, std::vector<SheetPiece>& pieces, OutlineScratch& s) {
    const std::vector<int>& cv = walls.cornersV;
    int narrowest = kSheetWidth;
    for (std::size_t i = 1; i < g.bandV.size(); ++i) {
        int edge = g.bandV[i - 1];
        for (auto c = std::upper_bound(cv.begin(), cv.end(), edge); c != cv.end() && *c < g.bandV[i]; ++c)
            narrowest = std::min(narrowest, *c - edge), edge = *c;
        narrowest = std::min(narrowest, g.bandV[i] - edge);
    }
    SheetStock stock(std::min(kMinStrip, narrowest));
    std::vector<int> ends;
    for (std::size_t band = 0; band + 1 < g.bandV.size(); ++band) {
        const int v1 = g.bandV[band + 1];
        int v0 = g.bandV[band];
        auto c = std::upper_bound(cv.begin(), cv.end(), v0);
        s.bandPieces.clear();
        s.open.clear();
        while (v0 < v1) {
            const int w1 = c != cv.end() && *c < v1 ? *c++ : v1;
            spansOf(walls.alongV, v0, s.cuts, s.spans);
            s.nextOpen.clear();
            std::size_t across = 0;  // the pieces just across the split, in order along
            for (const Span& sp : s.spans) {
                stretchJoints(sp.lo, sp.hi, band % 2 == 1, b, ends);
                int u0 = sp.lo;
                for (int u1 : ends) {
                    while (across < s.open.size() && s.bandPieces[s.open[across]][0] < u0) ++across;
                    std::size_t piece = s.bandPieces.size();
                    if (across < s.open.size() && s.bandPieces[s.open[across]][0] == u0 &&
                        s.bandPieces[s.open[across]][2] == u1) {
                        piece = s.open[across];
                        s.bandPieces[piece][3] = w1;
                    } else {
                        s.bandPieces.push_back({u0, v0, u1, w1});
                    }
                    s.nextOpen.push_back(piece);
                    u0 = u1;
                }
            }
            std::swap(s.open, s.nextOpen);
            v0 = w1;
        }
        for (const auto& [u0, w0, u1, w1] : s.bandPieces) {
            const auto [sheet, corner] = stock.take(w1 - w0, u1 - u0);
            pieces.push_back({g.f.rect(u0, w0, u1, w1), sheet, corner, u1 - u0, w1 - w0});
        }
    }
    return stock.sheets();
}

// The 25-mm screws, as screws25Of but along the mains' and rows' stretches: under each piece,
// every stretch of a main on or inside its long edges and of a row on or inside its ends, split
// at the crossings of two stretches and at the piece's edges. A main's end kWallGap off a wall
// counts as reaching the wall, so a rectangle's count is screws25Of's.
// In: the layout's mains, rows and sheet pieces (mains in order across, rows along).
std::int64_t screws25OfOutline(const Frame2D& f, const Layout& l) {
    struct Line {
        int at, lo, hi;
    };
    const auto uOf = [&](Point p) { return f.alongLength ? p.x : p.y; };
    const auto vOf = [&](Point p) { return f.alongLength ? p.y : p.x; };
    std::vector<Line> under, across;
    std::vector<int> cuts, lastCuts;
    std::int64_t lastCount = 0;
    // Neighbouring lines under a piece are mostly cut alike: their count is taken once.
    const auto screwsAlong = [&](std::vector<int>& at) {
        at.erase(std::unique(at.begin(), at.end()), at.end());
        if (at != lastCuts) {
            lastCount = std::int64_t(at.size()) + screwsBetween(at);
            std::swap(at, lastCuts);
        }
        return lastCount;
    };
    std::int64_t screws = 0;
    for (const SheetPiece& piece : l.sheetPieces) {
        const auto [u0, v0, u1, v1] = f.uv(piece.at);
        under.clear();
        across.clear();
        auto m =
            std::lower_bound(l.mains.begin(), l.mains.end(), v0, [&](const Segment& s, int v) { return vOf(s.a) < v; });
        for (; m != l.mains.end() && vOf(m->a) <= v1; ++m) {
            const int a = uOf(m->a), b = uOf(m->b);
            const int lo = a <= u0 + kWallGap ? u0 : a, hi = b >= u1 - kWallGap ? u1 : b;
            if (lo < hi) under.push_back({vOf(m->a), lo, hi});
        }
        auto r =
            std::lower_bound(l.rows.begin(), l.rows.end(), u0, [&](const Segment& s, int u) { return uOf(s.a) < u; });
        for (; r != l.rows.end() && uOf(r->a) <= u1; ++r) {
            const int lo = std::max(v0, vOf(r->a)), hi = std::min(v1, vOf(r->b));
            if (lo < hi) across.push_back({uOf(r->a), lo, hi});
        }
        // Every line across the whole piece, as in a rectangle: each main is cut alike, and so is
        // each row.
        // (The piece's edges copied: a lambda may not name a structured binding on every compiler.)
        const int pu0 = u0, pu1 = u1, pv0 = v0, pv1 = v1;
        if (std::all_of(under.begin(), under.end(), [=](const Line& x) { return x.lo == pu0 && x.hi == pu1; }) &&
            std::all_of(across.begin(), across.end(), [=](const Line& x) { return x.lo == pv0 && x.hi == pv1; })) {
            const auto mains = std::int64_t(under.size()), rows = std::int64_t(across.size());
            if (mains > 0) {
                cuts.assign({u0});
                for (const Line& row : across) cuts.push_back(row.at);
                cuts.push_back(u1);
                screws += mains * screwsAlong(cuts);
            }
            if (rows > 0) {
                cuts.assign({v0});
                for (const Line& main : under) cuts.push_back(main.at);
                cuts.push_back(v1);
                screws += rows * screwsAlong(cuts);
            }
            screws -= mains * rows;
            continue;
        }
        std::int64_t crossings = 0;
        for (const Line& main : under) {
            cuts.assign({main.lo});
            for (const Line& row : across)
                if (main.lo <= row.at && row.at <= main.hi && row.lo <= main.at && main.at <= row.hi)
                    cuts.push_back(row.at), ++crossings;
            cuts.push_back(main.hi);
            screws += screwsAlong(cuts);
        }
        for (const Line& row : across) {
            cuts.assign({row.lo});
            for (const Line& main : under)
                if (main.lo <= row.at && row.at <= main.hi && row.lo <= main.at && main.at <= row.hi)
                    cuts.push_back(main.at);
            cuts.push_back(row.hi);
            screws += screwsAlong(cuts);
        }
        screws -= crossings;
    }
    return screws;
}

// Stages 1 to 6 in one direction: everything Auto compares. Returns the grid for the later stages.
Grid layDirection(const Input& input, bool alongLength, Layout& out, Scratch& scratch) {
    out.clear();
    out.input = input;
    out.input.settings.mains = alongLength ? MainsDirection::AlongLength : MainsDirection::AlongWidth;
    const int bar = input.settings.barLength, a = input.settings.hangerSpacing;
    out.mainSpacing = mainSpacing(input.frame);
    out.carryingSpacing = carryingSpacing(input.frame);
    out.springHangers = input.distance == Distance::Far;
    Grid g = gridOf(input.room, alongLength, out.mainSpacing, out.carryingSpacing, a);
    out.wallToWallSpan = g.wallToWallSpan;

    // A hall has hundreds of thousands of parts: room for all of them up front, so no vector
    // moves them while it grows.
    const std::size_t mainCount = g.mainV.size(), rowCount = g.rowU.size();
    const std::size_t piecesPerMain = static_cast<std::size_t>(g.U / (bar / 2) + 2);
    const std::size_t hangersPerMain = static_cast<std::size_t>(g.U / a + 2) + piecesPerMain;
    out.mains.reserve(mainCount);
    out.mainPieces.reserve(mainCount * piecesPerMain);
    out.joints.reserve(mainCount * piecesPerMain);
    out.hangers.reserve(mainCount * hangersPerMain);
    out.rows.reserve(rowCount);
    out.inserts.reserve(rowCount * (mainCount + 1));
    out.connectors.reserve(rowCount * mainCount);
    scratch.profileLengths.clear();
    scratch.guideLengths.clear();
    scratch.profileLengths.reserve(mainCount * piecesPerMain + rowCount * (mainCount + 1));

    WallsUV walls;
    if (input.outline.empty()) {
        layGuides(input.room, bar, out.guides, scratch.guideLengths);
        layMains(g, bar, a, out.carryingSpacing, out.mains, out.mainPieces, out.joints, out.hangers,
                 scratch.profileLengths);
        layRows(g, out.rows, out.inserts, out.connectors, scratch.profileLengths);
    } else {
        walls = wallsUV(input.outline, g.f);
        layGuidesOutline(input.outline, bar, out.guides, scratch.guideLengths);
        layFrameOutline(g, walls, bar, a, out.carryingSpacing, out, scratch.profileLengths, scratch.outline);
    }
    packProfiles(bar, scratch.profileLengths, scratch.guideLengths, out.mainPieces, out.inserts, out.guides,
                 out.mainProfile, out.guideProfile, scratch);
    if (input.outline.empty()) {
        out.sheets = sheetUse(laySheets(g, out.carryingSpacing, out.sheetPieces),
                              std::int64_t(input.room.length) * input.room.width);
    } else {
        out.sheets = sheetUse(laySheetsOutline(g, walls, out.carryingSpacing, out.sheetPieces, scratch.outline),
                              area(input.outline));
    }
    return g;
}

// Auto's order: fewer sheets, then fewer bars of both profiles, then fewer extensions, then fewer hangers.
auto autoKey(const Layout& l) {
    // Sheets first: a sheet costs more than a bar, and the direction decides how the bands fall
    // (5 x 4 m on the 600 cell takes 7 sheets along the length, 10 along the width for one bar less).
    return std::tuple(l.sheets.sheets, l.mainProfile.bars + l.guideProfile.bars, l.joints.size(), l.hangers.size());
}

}  // namespace

int mainSpacing(Frame frame) { return frame == Frame::Standard ? kMainSpacingStandard : kMainSpacingReinforced; }
int carryingSpacing(Frame) { return kCarryingSpacing; }
int defaultHangerSpacing(Frame frame) {
    return frame == Frame::Standard ? kDefaultHangerSpacingStandard : kDefaultHangerSpacingReinforced;
}
bool isBarLength(int mm) { return std::find(kBarLengths.begin(), kBarLengths.end(), mm) != kBarLengths.end(); }
bool isHangerSpacing(int mm) { return mm >= kMinHangerSpacing && mm <= kMaxHangerSpacing; }

std::uint64_t computations() { return layoutsComputed.load(std::memory_order_relaxed); }

Layout computeLayout(const Input& input) {
    Layout out;
    computeLayout(input, out);
    return out;
}

void computeLayout(const Input& request, Layout& out) {
    Input input = request;  // the request may be out.input itself
    if (!input.outline.empty()) {
        if (checkOutline(input.outline)) throw std::invalid_argument("the outline is refused");
        // Laid from its smallest x and y, counterclockwise; the room is its bounds.
        input.outline = normalized(input.outline);
        const Rect box = bounds(input.outline);
        input.room = {box.x1 - box.x0, box.y1 - box.y0};
    }
    if (checkRoom(input.room)) throw std::invalid_argument("the room is refused");
    Settings& settings = input.settings;
    if (settings.hangerSpacing == 0) settings.hangerSpacing = defaultHangerSpacing(input.frame);
    if (!isBarLength(settings.barLength)) throw std::invalid_argument("bar length");
    if (!isHangerSpacing(settings.hangerSpacing)) throw std::invalid_argument("hanger spacing");
    if (settings.drop < 0 || settings.drop > kMaxDrop) throw std::invalid_argument("drop");

    layoutsComputed.fetch_add(1, std::memory_order_relaxed);

    // Stages 1 to 6 in the given direction, or in both for Auto.
    thread_local Scratch scratch;
    const bool chosen = settings.mains == MainsDirection::Auto;
    Grid g = layDirection(input, settings.mains != MainsDirection::AlongWidth, out, scratch);
    // A square room's two directions are mirror images with the same counts: along the length.
    const bool square = input.room.length == input.room.width && (input.outline.empty() || input.outline.size() == 4);
    if (chosen && !square) {
        // The other direction in a layout kept between calls, so a hall's redraw reuses its memory.
        thread_local Layout other;
        Grid otherGrid = layDirection(input, false, other, scratch);
        if (autoKey(other) < autoKey(out)) {
            std::swap(out, other);
            std::swap(g, otherGrid);
        }
    }
    out.autoMains = chosen;

    // Stages 7 to 9, which Auto does not compare, once on the direction kept.
    out.screws25 = input.outline.empty() ? screws25Of(g, out.sheetPieces) : screws25OfOutline(g.f, out);
    placeDowels(out.guides, out.dowels);
    const Fixings fixings =
        fixingsOf(static_cast<std::int64_t>(out.connectors.size()), static_cast<std::int64_t>(out.joints.size()),
                  static_cast<std::int64_t>(out.hangers.size()), out.springHangers, input.settings.drop);
    out.rods = fixings.rods;
    out.counts = countsOf(out, fixings);
}

}  // namespace layout
