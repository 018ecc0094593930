#include "layout/layout.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "layout/bar_packing.h"

namespace layout {

namespace {

constexpr int kWallGap = 5;         // a profile's end stops this far from the wall
constexpr int kMainHalfWidth = 30;  // ПП 60x27: its face is 30 mm either side of the axis
constexpr int kGuideFlange = 27;    // ПН 28x27: the flange a sheet edge can rest on at a wall
constexpr int kFarWallClear = 100;  // no row closer than this to the far wall
constexpr int kMinEndPiece = 300;   // shortest last piece of a main or a guide wall
constexpr int kMinInsert = 60;      // a shorter gap holds no insert: the main nearly meets the guide
constexpr int kStagger = 1000;      // sheet bands' end joints shift by this much
constexpr int kMinOffcutLength = 500;
constexpr int kMinStripWidth = 300;
constexpr int kScrewPitch = 170;

int ceilDiv(std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); }

// Cuts a run of `length` mm into whole bars from its start and one shorter last piece; a last
// piece under kMinEndPiece takes the difference from the piece before it.
std::vector<int> cutRun(int length, int barLength, int firstPiece) {
    std::vector<int> pieces;
    if (length <= barLength) return {length};
    int rest = length;
    int next = firstPiece;
    while (rest > barLength) {
        pieces.push_back(next);
        rest -= next;
        next = barLength;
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
};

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

// Screws along a line cut by crossing lines at the given breakpoints: a screw at each breakpoint
// and at most kScrewPitch between.
int screwsBetween(const std::vector<int>& points) {
    int inner = 0;
    for (std::size_t i = 1; i < points.size(); ++i) inner += ceilDiv(points[i] - points[i - 1], kScrewPitch) - 1;
    return inner;
}

}  // namespace

int mainSpacing(Frame frame) { return frame == Frame::Standard ? 1200 : 600; }
int carryingSpacing(Frame) { return 500; }
int defaultHangerSpacing(Frame frame) { return frame == Frame::Standard ? 900 : 1000; }
bool isBarLength(int mm) { return mm == 3000 || mm == 4000; }
bool isHangerSpacing(int mm) { return mm >= kMinHangerSpacing && mm <= kMaxHangerSpacing; }

Layout computeLayout(const Input& input) {
    Layout out;
    computeLayout(input, out);
    return out;
}

void computeLayout(const Input& request, Layout& out) {
    if (checkRoom(request.room)) throw std::invalid_argument("the room is refused");
    const Input input = request;  // the request may be out.input itself
    // Emptied, not replaced: the vectors keep their memory for the next layout.
    for (auto* v : {&out.mains, &out.rows}) v->clear();
    out.guides.clear();
    out.mainPieces.clear();
    out.inserts.clear();
    out.connectors.clear();
    out.hangers.clear();
    out.joints.clear();
    out.sheetPieces.clear();
    out.mainProfile = {};
    out.guideProfile = {};
    out.sheets = {};
    out.screws25 = 0;
    out.counts = {};
    out.input = input;
    Settings& settings = out.input.settings;
    if (settings.mains == MainsDirection::Auto) settings.mains = MainsDirection::AlongLength;
    if (settings.hangerSpacing == 0) settings.hangerSpacing = defaultHangerSpacing(input.frame);
    if (!isBarLength(settings.barLength)) throw std::invalid_argument("bar length");
    if (!isHangerSpacing(settings.hangerSpacing)) throw std::invalid_argument("hanger spacing");

    const int L = input.room.length, W = input.room.width;
    const int bar = settings.barLength, a = settings.hangerSpacing;
    const int c = out.mainSpacing = mainSpacing(input.frame);
    const int b = out.carryingSpacing = carryingSpacing(input.frame);
    out.springHangers = input.distance == Distance::Far;
    const Frame2D f{settings.mains == MainsDirection::AlongLength};  // resolved above
    const int U = f.alongLength ? L : W;  // along the mains
    const int V = f.alongLength ? W : L;  // across them

    // Mains across the room at every k·c, clear of the far wall; one that a sheet band's long edge
    // needs stays, unless that edge already rests on the far wall's guide.
    std::vector<int> mainV;
    for (int v = c; v < V; v += c) {
        const int clear = V - v;
        if (clear >= kFarWallClear) mainV.push_back(v);
        else if (v % kSheetWidth == 0 && clear > kGuideFlange)
            mainV.push_back(std::min(v, V - kWallGap - kMainHalfWidth));
    }
    std::vector<int> rowU;
    for (int u = b; U - u >= kFarWallClear; u += b) rowU.push_back(u);

    // Guides along the four walls, whole bars from each wall's start corner.
    std::vector<int> guideLengths;
    const std::array<Segment, 4> walls = {Segment{{0, 0}, {L, 0}}, Segment{{0, W}, {L, W}}, Segment{{0, 0}, {0, W}},
                                          Segment{{L, 0}, {L, W}}};
    std::int64_t dowels = 0;
    for (int w = 0; w < 4; ++w) {
        const Segment& wall = walls[static_cast<std::size_t>(w)];
        const bool alongX = wall.a.y == wall.b.y;
        int pos = 0;
        for (int piece : cutRun(wall.length(), bar, bar)) {
            const Segment s = alongX ? Segment{{pos, wall.a.y}, {pos + piece, wall.a.y}}
                                     : Segment{{wall.a.x, pos}, {wall.a.x, pos + piece}};
            out.guides.push_back({s, w, -1});
            guideLengths.push_back(piece);
            pos += piece;
        }
        dowels += ceilDiv(wall.length(), 500) + 1;
    }

    // Mains, their pieces, joints and hangers. A hall has hundreds of thousands of parts: room for
    // all of them up front, so no vector moves them while it grows.
    const int mainLength = U - 2 * kWallGap;
    const int hangersPerMain = ceilDiv(mainLength, a);
    const std::size_t mainCount = mainV.size(), rowCount = rowU.size();
    const std::size_t piecesPerMain = static_cast<std::size_t>(mainLength / bar + 2);
    out.mains.reserve(mainCount);
    out.mainPieces.reserve(mainCount * piecesPerMain);
    out.joints.reserve(mainCount * piecesPerMain);
    out.hangers.reserve(mainCount * static_cast<std::size_t>(hangersPerMain));
    out.rows.reserve(rowCount);
    out.inserts.reserve(rowCount * (mainCount + 1));
    out.connectors.reserve(rowCount * mainCount);
    std::vector<int> profileLengths;
    profileLengths.reserve(mainCount * piecesPerMain + rowCount * (mainCount + 1));
    for (std::size_t m = 0; m < mainV.size(); ++m) {
        const int v = mainV[m];
        const int main = static_cast<int>(m);
        out.mains.push_back(f.alongU(kWallGap, U - kWallGap, v));
        int u = kWallGap;
        const std::vector<int> pieces = cutRun(mainLength, bar, m % 2 == 0 ? bar : bar / 2);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (p > 0) out.joints.push_back({f.at(u, v), main});
            out.mainPieces.push_back({f.alongU(u, u + pieces[p], v), main, -1});
            profileLengths.push_back(pieces[p]);
            u += pieces[p];
        }
        for (int i = 0; i < hangersPerMain; ++i) {
            const auto offset = (std::int64_t(2 * i + 1) * mainLength) / (2 * std::int64_t(hangersPerMain));
            out.hangers.push_back({f.at(kWallGap + static_cast<int>(offset), v), main});
        }
    }

    // Carrying rows: an insert in every gap between mains and between a wall and its nearest main.
    for (std::size_t r = 0; r < rowU.size(); ++r) {
        const int u = rowU[r];
        const int row = static_cast<int>(r);
        out.rows.push_back(f.alongV(u, 0, V));
        int from = kWallGap;
        auto insert = [&](int to) {
            if (to - from >= kMinInsert) {
                out.inserts.push_back({f.alongV(u, from, to), row, -1});
                profileLengths.push_back(to - from);
            }
        };
        for (std::size_t m = 0; m < mainV.size(); ++m) {
            insert(mainV[m] - kMainHalfWidth);
            out.connectors.push_back({f.at(u, mainV[m]), row, static_cast<int>(m)});
            from = mainV[m] + kMainHalfWidth;
        }
        insert(V - kWallGap);
    }

    // Bars: mains and inserts share the ПП bars.
    std::vector<int> whichBar;
    out.mainProfile = packBars(bar, profileLengths, whichBar);
    std::size_t k = 0;
    for (MainPiece& p : out.mainPieces) p.bar = whichBar[k++];
    for (Insert& p : out.inserts) p.bar = whichBar[k++];
    out.guideProfile = packBars(bar, guideLengths, whichBar);
    for (std::size_t i = 0; i < out.guides.size(); ++i) out.guides[i].bar = whichBar[i];

    // Sheets: bands across the mains from the start wall, long side along the mains. End joints
    // every sheet length, odd bands shifted back by kStagger; a joint too near the far wall (no
    // carrying row there) moves back one row.
    const int lastBand = V % kSheetWidth == 0 ? kSheetWidth : V % kSheetWidth;
    SheetStock stock(std::min(kMinStripWidth, lastBand));
    out.sheetPieces.reserve(static_cast<std::size_t>((V / kSheetWidth + 1) * (U / kSheetLength + 2)));
    std::vector<int> cutsU, cutsV;
    for (int band = 0, v0 = 0; v0 < V; ++band, v0 += kSheetWidth) {
        const int v1 = std::min(V, v0 + kSheetWidth);
        std::vector<int> ends;
        if (U > kSheetLength) {
            for (int p = band % 2 == 0 ? kSheetLength : kSheetLength - kStagger; p < U; p += kSheetLength) {
                ends.push_back(U - p >= kFarWallClear ? p : p - b);
            }
        }
        ends.push_back(U);
        const auto firstMain = std::lower_bound(mainV.begin(), mainV.end(), v0);
        const auto pastMain = std::upper_bound(mainV.begin(), mainV.end(), v1);
        const int mainsUnder = static_cast<int>(pastMain - firstMain);
        cutsV.assign({v0});
        for (auto it = firstMain; it != pastMain; ++it) cutsV.push_back(*it);
        cutsV.push_back(v1);
        cutsV.erase(std::unique(cutsV.begin(), cutsV.end()), cutsV.end());
        const int inRow = screwsBetween(cutsV);

        int u0 = 0;
        for (int u1 : ends) {
            const auto [sheet, corner] = stock.take(v1 - v0, u1 - u0);
            out.sheetPieces.push_back({f.rect(u0, v0, u1, v1), sheet, corner, u1 - u0, v1 - v0});

            // Screws: every main under the piece and every carrying row across it.
            const auto firstRow = std::lower_bound(rowU.begin(), rowU.end(), u0);
            const auto pastRow = std::upper_bound(rowU.begin(), rowU.end(), u1);
            const int rowsUnder = static_cast<int>(pastRow - firstRow);
            cutsU.assign({u0});
            for (auto it = firstRow; it != pastRow; ++it) cutsU.push_back(*it);
            cutsU.push_back(u1);
            cutsU.erase(std::unique(cutsU.begin(), cutsU.end()), cutsU.end());
            const int inMain = screwsBetween(cutsU);
            out.screws25 += std::int64_t(mainsUnder) * (std::int64_t(cutsU.size()) + inMain) +
                            std::int64_t(rowsUnder) * (std::int64_t(cutsV.size()) + inRow) -
                            std::int64_t(mainsUnder) * rowsUnder;
            u0 = u1;
        }
    }
    out.sheets.sheets = stock.sheets();
    out.sheets.net = std::int64_t(L) * W;
    const double bought = double(out.sheets.sheets) * kSheetLength * kSheetWidth;
    out.sheets.wastePercent = (bought - double(out.sheets.net)) / bought * 100.0;

    auto& n = out.counts;
    n[Sheet] = out.sheets.sheets;
    n[MainProfile] = out.mainProfile.bars;
    n[GuideProfile] = out.guideProfile.bars;
    n[Extension] = static_cast<std::int64_t>(out.joints.size());
    n[ConnectorPiece] = static_cast<std::int64_t>(out.connectors.size());
    n[HangerPiece] = static_cast<std::int64_t>(out.hangers.size());
    n[Screw25] = out.screws25;
    n[Screw9] = 8 * n[ConnectorPiece] + 2 * n[HangerPiece] + 4 * n[Extension];
    n[Anchor] = n[HangerPiece] * (out.springHangers ? 1 : 2);
    n[DowelNail] = dowels;
}

}  // namespace layout
