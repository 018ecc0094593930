#include "layout/outline.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "layout/rules.h"

namespace layout {

namespace {

// std::from_chars for a double. The WebAssembly build's library (libc++ 13) has only the integer
// forms: there the same plain decimal ("-1.25e3", no blanks, no plus, no hex) is checked by hand
// and read by strtod, which rounds the same way in the "C" locale the module runs in.
std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const char* p = first;
    const auto digits = [&p, last] {
        const char* start = p;
        while (p != last && *p >= '0' && *p <= '9') ++p;
        return p != start;
    };
    if (p != last && *p == '-') ++p;
    const auto word = [&p, last](std::string_view w) {
        if (static_cast<std::size_t>(last - p) < w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if ((p[i] | 0x20) != w[i]) return false;
        }
        p += w.size();
        return true;
    };
    if (word("inf")) {
        word("inity");
        value = *first == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return {p, std::errc{}};
    }
    if (word("nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return {p, std::errc{}};
    }
    bool any = digits();
    if (p != last && *p == '.') {
        ++p;
        any = digits() || any;
    }
    if (!any) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* mark = p++;
        if (p != last && (*p == '+' || *p == '-')) ++p;
        if (!digits()) p = mark;  // "1e" reads as 1, as from_chars does
    }
    const std::string text(first, p);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc{}};
#endif
}


// A wall's direction as a unit step: (1, 0), (0, 1), (-1, 0), (0, -1); (0, 0) when the two
// corners are equal or not on one axis.
Point directionOf(Point a, Point b) {
    if (a.y == b.y && a.x != b.x) return {a.x < b.x ? 1 : -1, 0};
    if (a.x == b.x && a.y != b.y) return {0, a.y < b.y ? 1 : -1};
    return {0, 0};
}

int cross(Point u, Point v) { return u.x * v.y - u.y * v.x; }

std::int64_t lengthOf(Point a, Point b) {
    return std::llabs(std::int64_t(b.x) - a.x) + std::llabs(std::int64_t(b.y) - a.y);
}

// Axis-parallel walls are their own bounding boxes: they share a point exactly when their
// ranges overlap along both axes.
bool meet(Point a0, Point a1, Point b0, Point b1) {
    return std::max(std::min(a0.x, a1.x), std::min(b0.x, b1.x)) <=
               std::min(std::max(a0.x, a1.x), std::max(b0.x, b1.x)) &&
           std::max(std::min(a0.y, a1.y), std::min(b0.y, b1.y)) <= std::min(std::max(a0.y, a1.y), std::max(b0.y, b1.y));
}

OutlineError wallError(OutlineProblem problem, int wall, std::int64_t length) {
    OutlineError e{problem};
    e.wall = wall;
    e.length = static_cast<int>(
        std::clamp<std::int64_t>(length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return e;
}

std::optional<OutlineError> checkLengths(const Outline& c) {
    const int n = static_cast<int>(c.size());
    for (int i = 0; i < n; ++i) {
        const std::int64_t len = lengthOf(c[i], c[(i + 1) % n]);
        if (len < rules::kMinSide) return wallError(OutlineProblem::WallTooShort, i, len);
        if (len > rules::kMaxSide) return wallError(OutlineProblem::WallTooLong, i, len);
    }
    return std::nullopt;
}

std::optional<OutlineError> checkExtent(const Outline& c) {
    const Rect r = bounds(c);
    if (std::int64_t(r.x1) - r.x0 > rules::kMaxSide || std::int64_t(r.y1) - r.y0 > rules::kMaxSide)
        return OutlineError{OutlineProblem::TooLarge};
    return std::nullopt;
}

// Neighbouring walls meet at their shared corner only (a reversal is caught before); any other
// contact between two walls is a crossing or a touch. Up to kMaxWalls walls: the plain pairwise
// test is some two thousand box comparisons.
std::optional<OutlineError> checkCrossings(const Outline& c) {
    const int n = static_cast<int>(c.size());
    std::vector<Rect> walls(c.size());
    for (int i = 0; i < n; ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % n];
        walls[i] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    for (int i = 0; i < n; ++i) {
        const Rect& u = walls[i];
        for (int j = i + 2; j < n - (i == 0 ? 1 : 0); ++j) {  // not the neighbours, nor round the closing corner
            const Rect& v = walls[j];
            if (std::max(u.x0, v.x0) <= std::min(u.x1, v.x1) && std::max(u.y0, v.y0) <= std::min(u.y1, v.y1)) {
                OutlineError e{OutlineProblem::Crossing};
                e.wall = i;
                e.otherWall = j;
                return e;
            }
        }
    }
    return std::nullopt;
}

// Every wall along an axis (a wall of no length is left to the length check).
std::optional<OutlineError> checkAxes(const Outline& c) {
    const int n = static_cast<int>(c.size());
    for (int i = 0; i < n; ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % n];
        if (a != b && directionOf(a, b) == Point{0, 0}) {
            OutlineError e{OutlineProblem::NotRightAngled};
            e.wall = i;
            return e;
        }
    }
    return std::nullopt;
}

// Every corner a turn: a corner in the middle of a straight wall is not one (the readers drop
// them, so the kept form never has one), and a wall that doubles back over the one before
// touches it.
std::optional<OutlineError> checkCorners(const Outline& c) {
    const int n = static_cast<int>(c.size());
    for (int i = 0; i < n; ++i) {
        const Point u = directionOf(c[i], c[(i + 1) % n]);
        const Point v = directionOf(c[(i + 1) % n], c[(i + 2) % n]);
        if (u == v) {
            OutlineError e{OutlineProblem::NotRightAngled};
            e.wall = (i + 1) % n;
            return e;
        }
        if (u.x == -v.x && u.y == -v.y) {
            OutlineError e{OutlineProblem::Crossing};
            e.wall = std::min(i, (i + 1) % n);
            e.otherWall = std::max(i, (i + 1) % n);
            return e;
        }
    }
    return std::nullopt;
}

int turnBalance(const Outline& c) {
    const int n = static_cast<int>(c.size());
    int balance = 0;
    for (int i = 0; i < n; ++i) {
        const int t = cross(directionOf(c[i], c[(i + 1) % n]), directionOf(c[(i + 1) % n], c[(i + 2) % n]));
        balance += t;
    }
    return balance;
}

std::optional<OutlineError> checkCount(std::size_t n) {
    if (n < 4) return OutlineError{OutlineProblem::TooFewWalls};
    if (n > static_cast<std::size_t>(kMaxWalls)) return OutlineError{OutlineProblem::TooManyWalls};
    return std::nullopt;
}

std::int64_t signedDoubleArea(const Outline& c) {
    std::int64_t sum = 0;
    const std::size_t n = c.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % n];
        sum += std::int64_t(p.x) * q.y - std::int64_t(q.x) * p.y;
    }
    return sum;
}

}  // namespace

std::optional<OutlineError> checkOutline(const Outline& corners) {
    if (auto e = checkCount(corners.size())) return e;
    if (auto e = checkAxes(corners)) return e;  // a slanted wall has no length along an axis
    if (auto e = checkLengths(corners)) return e;
    if (auto e = checkCorners(corners)) return e;
    if (auto e = checkExtent(corners)) return e;
    if (auto e = checkCrossings(corners)) return e;
    // Corners that close but turn round twice or not at all always cross themselves, so the
    // crossing above names the fault; this stays as the guard of the layout's assumption.
    const int balance = turnBalance(corners);
    if (balance != 4 && balance != -4) return OutlineError{OutlineProblem::CannotClose};
    return std::nullopt;
}

std::int64_t area(const Outline& corners) { return std::llabs(signedDoubleArea(corners)) / 2; }

std::int64_t perimeter(const Outline& corners) {
    std::int64_t sum = 0;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) sum += lengthOf(corners[i], corners[(i + 1) % n]);
    return sum;
}

Rect bounds(const Outline& corners) {
    if (corners.empty()) return {};
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

bool isRectangle(const Outline& corners) {
    if (corners.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point u = directionOf(corners[i], corners[(i + 1) % 4]);
        const Point v = directionOf(corners[(i + 1) % 4], corners[(i + 2) % 4]);
        if (u == Point{0, 0} || cross(u, v) == 0) return false;
    }
    return corners[0].x + corners[2].x == corners[1].x + corners[3].x &&
           corners[0].y + corners[2].y == corners[1].y + corners[3].y;
}

Outline normalized(const Outline& corners) {
    if (corners.empty()) return {};
    Outline out = corners;
    const Rect r = bounds(out);
    for (Point& p : out) {
        p.x -= r.x0;
        p.y -= r.y0;
    }
    if (signedDoubleArea(out) < 0) std::reverse(out.begin(), out.end());
    const auto first = std::min_element(
        out.begin(), out.end(), [](const Point& a, const Point& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::rotate(out.begin(), first, out.end());
    return out;
}

bool contains(const Outline& corners, Point p) {
    const std::size_t n = corners.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % n];
        if (meet(a, b, p, p)) return true;  // on the wall
        // A ray towards +x crosses the vertical walls; each counted over a half-open span of y,
        // so that a ray through a corner counts once.
        if (a.x == b.x && a.x > p.x) {
            const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            if (p.y >= lo && p.y < hi) inside = !inside;
        }
    }
    return inside;
}

Outline rectangleOutline(const Room& room) {
    return {{0, 0}, {room.length, 0}, {room.length, room.width}, {0, room.width}};
}

std::vector<WallEntry> wallsOf(const Outline& corners) {
    std::vector<WallEntry> walls;
    const std::size_t n = corners.size();
    walls.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % n];
        const Point& c = corners[(i + 2) % n];
        const int turn = cross(directionOf(a, b), directionOf(b, c));
        walls.push_back({static_cast<int>(lengthOf(a, b)), turn < 0 ? Turn::Right : Turn::Left});
    }
    return walls;
}

OutlineReading outlineFromCorners(const std::vector<Point>& given) {
    // Wall k is the one from the given corner k to the next; errors name the walls so, as the
    // builder typed them, not as the outline is kept after normalizing.
    struct Corner {
        Point p;
        int index;
    };
    std::vector<Corner> c;
    c.reserve(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        // A corner typed twice is a wall of no length: dropped.
        if (!c.empty() && c.back().p == given[i]) continue;
        c.push_back({given[i], static_cast<int>(i)});
    }
    while (c.size() > 1 && c.back().p == c.front().p) c.pop_back();  // the first repeated to close
    if (c.size() < 4) return {{}, OutlineError{OutlineProblem::TooFewWalls}};

    const std::size_t count = c.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (directionOf(c[i].p, c[(i + 1) % count].p) == Point{0, 0}) {
            OutlineError e{OutlineProblem::NotRightAngled};
            e.wall = c[i].index;
            return {{}, e};
        }
    }
    // A corner in the middle of a straight wall is dropped. The merged wall runs the same way as
    // its pieces, so one pass finds them all; it keeps the number of the first of its pieces.
    std::vector<Corner> kept;
    kept.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Point in = directionOf(c[(i + count - 1) % count].p, c[i].p);
        const Point out = directionOf(c[i].p, c[(i + 1) % count].p);
        if (in != out) kept.push_back(c[i]);
    }
    c = std::move(kept);
    Outline outline;
    outline.reserve(c.size());
    for (const Corner& k : c) outline.push_back(k.p);
    if (auto e = checkOutline(outline)) {
        if (e->wall >= 0) e->wall = c[static_cast<std::size_t>(e->wall)].index;
        if (e->otherWall >= 0) e->otherWall = c[static_cast<std::size_t>(e->otherWall)].index;
        if (e->otherWall >= 0 && e->otherWall < e->wall) std::swap(e->wall, e->otherWall);
        return {{}, e};
    }
    return {normalized(outline), std::nullopt};
}

OutlineReading outlineFromWalls(const std::vector<WallEntry>& walls) {
    if (auto e = checkCount(walls.size())) return {{}, e};
    const int n = static_cast<int>(walls.size());
    for (int i = 0; i < n; ++i) {
        const int len = walls[static_cast<std::size_t>(i)].length;
        if (len < rules::kMinSide) return {{}, wallError(OutlineProblem::WallTooShort, i, len)};
        if (len > rules::kMaxSide) return {{}, wallError(OutlineProblem::WallTooLong, i, len)};
    }
    int balance = 0;
    for (const WallEntry& w : walls) balance += w.turn == Turn::Left ? 1 : -1;
    if (balance != 4 && balance != -4) return {{}, OutlineError{OutlineProblem::CannotClose}};

    // Every turn changes the axis: walls 0, 2, 4 … run along x, the odd ones along y, and the
    // count is even. The last two walls are the last along each axis.
    std::vector<Point> dirs;
    dirs.reserve(walls.size());
    for (Point dir{1, 0}; const WallEntry& w : walls) {
        dirs.push_back(dir);
        dir = w.turn == Turn::Left ? Point{-dir.y, dir.x} : Point{dir.y, -dir.x};
    }
    std::vector<int> lengths;
    lengths.reserve(walls.size());
    for (const WallEntry& w : walls) lengths.push_back(w.length);
    auto walk = [&](Outline& corners) {
        corners.clear();
        Point at{0, 0};
        for (int i = 0; i < n; ++i) {
            corners.push_back(at);
            const Point dir = dirs[static_cast<std::size_t>(i)];
            const int len = lengths[static_cast<std::size_t>(i)];
            at = {at.x + dir.x * len, at.y + dir.y * len};
        }
        return at;
    };
    Outline corners;
    corners.reserve(walls.size());
    const Point end = walk(corners);
    if (std::abs(end.x) > kMaxClosingMismatch || std::abs(end.y) > kMaxClosingMismatch) {
        OutlineError e{OutlineProblem::Mismatch};
        e.dx = end.x;
        e.dy = end.y;
        return {{}, e};
    }
    // A tape's error is taken up by the last wall along each axis: it is the wall measured last
    // and ends where the first began.
    for (int last : {n - 2, n - 1}) {
        const Point dir = dirs[static_cast<std::size_t>(last)];
        lengths[static_cast<std::size_t>(last)] -= dir.x != 0 ? end.x * dir.x : end.y * dir.y;
    }
    walk(corners);
    if (auto e = checkOutline(corners)) return {{}, e};
    return {normalized(corners), std::nullopt};
}

OutlineReading outlineFromTemplate(Template kind, const TemplateSize& size) {
    // Each template as its walls from its lowest, leftmost corner counterclockwise (so the wall
    // numbers are those of its normal form): the direction and the length, in 64 bits since a
    // size may be anything typed.
    const std::int64_t a = size.a, b = size.b, c = size.c, d = size.d;
    const std::int64_t left = (a - c) >= 0 ? (a - c) / 2 : -((c - a + 1) / 2);  // floor
    const std::int64_t right = a - c - left;
    const Point px{1, 0}, mx{-1, 0}, py{0, 1}, my{0, -1};
    struct Step {
        Point dir;
        std::int64_t length;
    };
    std::vector<Step> steps;
    Point start{0, 0};
    switch (kind) {
    case Template::Rectangle: steps = {{px, a}, {py, b}, {mx, a}, {my, b}}; break;
    case Template::L: steps = {{px, a}, {py, b - d}, {mx, c}, {py, d}, {mx, a - c}, {my, b}}; break;
    case Template::T:
        steps = {{px, c}, {py, d}, {px, right}, {py, b}, {mx, a}, {my, b}, {px, left}, {my, d}};
        start = {static_cast<int>(std::clamp<std::int64_t>(left, 0, rules::kMaxSide)), 0};
        break;
    case Template::U: steps = {{px, a}, {py, b}, {mx, right}, {my, d}, {mx, c}, {py, d}, {mx, left}, {my, b}}; break;
    }
    const int n = static_cast<int>(steps.size());
    for (int i = 0; i < n; ++i) {
        const std::int64_t len = steps[static_cast<std::size_t>(i)].length;
        if (len < rules::kMinSide) return {{}, wallError(OutlineProblem::WallTooShort, i, len)};
        if (len > rules::kMaxSide) return {{}, wallError(OutlineProblem::WallTooLong, i, len)};
    }
    Outline corners;
    corners.reserve(steps.size());
    Point at = start;
    for (const Step& s : steps) {
        corners.push_back(at);
        const int len = static_cast<int>(s.length);
        at = {at.x + s.dir.x * len, at.y + s.dir.y * len};
    }
    if (auto e = checkOutline(corners)) return {{}, e};
    return {normalized(corners), std::nullopt};
}

// ---- the corners as text --------------------------------------------------------------------

namespace {

constexpr std::size_t kMaxCornersText = 4096;
constexpr double kMaxCoordinate = 1e6;  // m: far past any room, and safe to turn into int mm

std::string metresOf(std::int64_t mm) {
    std::string text = mm < 0 ? "-" : "";
    const std::int64_t m = std::llabs(mm);
    text += std::to_string(m / 1000);
    if (int frac = static_cast<int>(m % 1000); frac != 0) {
        std::string digits = std::to_string(1000 + frac).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == ';'; }

}  // namespace

CornersReading readCorners(std::string_view text) {
    CornersReading reading;
    if (text.size() > kMaxCornersText) {
        reading.error = "the corners' text is over 4 KB";
        return reading;
    }
    // Blanks next to the comma in a corner belong to it: "3.5, 2.5" is one corner.
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == ' ' || ch == '\t') {
            std::size_t j = i;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
            const bool nextIsComma = j < text.size() && text[j] == ',';
            const bool afterComma = !joined.empty() && joined.back() == ',';
            if (!nextIsComma && !afterComma) joined.append(text.substr(i, j - i));
            i = j - 1;
            continue;
        }
        joined += ch;
    }
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < joined.size()) {
        while (i < joined.size() && isBlank(joined[i])) ++i;
        std::size_t j = i;
        while (j < joined.size() && !isBlank(joined[j])) ++j;
        if (j > i) pieces.push_back(joined.substr(i, j - i));
        i = j;
    }
    if (pieces.empty()) {
        reading.error = "no corners are given";
        return reading;
    }
    auto fail = [&](std::size_t index, const std::string& what) {
        reading.corners.clear();
        reading.error = "corner " + std::to_string(index + 1) + ": " + what;
        return reading;
    };
    // The first corner repeated at the end closes the outline; it is not counted.
    const std::size_t limit = static_cast<std::size_t>(kMaxWalls);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::string& piece = pieces[k];
        if (k == limit && !(k + 1 == pieces.size() && piece == pieces.front()))
            return fail(k, "an outline has at most " + std::to_string(kMaxWalls) + " corners");
        const std::size_t comma = piece.find(',');
        if (comma == 0) return fail(k, "\"" + piece + "\" has no x (a corner is x,y in metres)");
        if (comma == std::string::npos || comma + 1 == piece.size())
            return fail(k, "\"" + piece + "\" has no y (a corner is x,y in metres)");
        if (piece.find(',', comma + 1) != std::string::npos)
            return fail(k, "\"" + piece + "\" has more than x and y (the decimal separator is the point)");
        double value[2] = {0, 0};
        const std::string part[2] = {piece.substr(0, comma), piece.substr(comma + 1)};
        for (int axis = 0; axis < 2; ++axis) {
            const std::string& p = part[axis];
            const char* first = p.data();
            const char* last = p.data() + p.size();
            if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
            const auto [ptr, ec] = readDouble(first, last, value[axis]);
            const bool whole = ec == std::errc{} && ptr == last && !p.empty();
            if (!whole && ec != std::errc::result_out_of_range) return fail(k, "\"" + p + "\" is not a number");
            if (ec == std::errc::result_out_of_range || !std::isfinite(value[axis]))
                return fail(k, "\"" + p + "\" is not a finite number");
            if (value[axis] < 0) return fail(k, p + " is negative");
            if (value[axis] > kMaxCoordinate) return fail(k, p + " m is far beyond any room");
        }
        reading.corners.push_back(
            {static_cast<int>(std::llround(value[0] * 1000.0)), static_cast<int>(std::llround(value[1] * 1000.0))});
    }
    return reading;
}

std::string cornersText(const Outline& corners) {
    std::string text;
    for (const Point& p : corners) {
        if (!text.empty()) text += ' ';
        text += metresOf(p.x) + "," + metresOf(p.y);
    }
    return text;
}

}  // namespace layout
