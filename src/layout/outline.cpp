#include "layout/outline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "layout/rules.h"

namespace layout {

namespace {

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
    return std::max(std::min(a0.x, a1.x), std::min(b0.x, b1.x)) <= std::min(std::max(a0.x, a1.x), std::max(b0.x, b1.x)) &&
           std::max(std::min(a0.y, a1.y), std::min(b0.y, b1.y)) <= std::min(std::max(a0.y, a1.y), std::max(b0.y, b1.y));
}

OutlineError wallError(OutlineProblem problem, int wall, std::int64_t length) {
    OutlineError e{problem};
    e.wall = wall;
    e.length = static_cast<int>(std::clamp<std::int64_t>(length, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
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
    for (int i = 0; i < n; ++i) {
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours round the closing corner
            if (meet(c[i], c[(i + 1) % n], c[j], c[(j + 1) % n])) {
                OutlineError e{OutlineProblem::Crossing};
                e.wall = i;
                e.otherWall = j;
                return e;
            }
        }
    }
    return std::nullopt;
}

// Every wall along an axis, every corner a turn: left minus right turns is +4 or -4 for a room
// that closes without looping round itself; a wall that doubles back over the one before is a
// touch of the two.
std::optional<OutlineError> checkAngles(const Outline& c) {
    const int n = static_cast<int>(c.size());
    for (int i = 0; i < n; ++i) {
        if (directionOf(c[i], c[(i + 1) % n]) == Point{0, 0}) {
            OutlineError e{OutlineProblem::NotRightAngled};
            e.wall = i;
            return e;
        }
    }
    for (int i = 0; i < n; ++i) {
        const Point u = directionOf(c[i], c[(i + 1) % n]);
        const Point v = directionOf(c[(i + 1) % n], c[(i + 2) % n]);
        if (u == v) {  // the corner between is no corner: the outline's own form never has one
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
    if (auto e = checkAngles(corners)) return e;  // lengths are read along the axes
    if (auto e = checkLengths(corners)) return e;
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
    const auto first = std::min_element(out.begin(), out.end(), [](const Point& a, const Point& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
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

}  // namespace layout
