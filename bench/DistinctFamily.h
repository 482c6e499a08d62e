#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <unordered_map>
#include <vector>

#include "EList.h"

// A construction in which every step is an object of its own, the opposite
// of the turning chain (TurnChain.h): from A (0,0) and B (1,0), circles about
// recent points through other recent points, lines through recent points and
// crossings of recent circles and lines, chosen by a pseudo-random generator
// from `seed`, so that a seed always gives the same steps. Its promises:
//   - no point lies within kFamilyMinGap of another, and every point lies in
//     [-kFamilyBound, kFamilyBound] in both coordinates;
//   - no two lines, and no two circles, coincide (within kFamilyMinGap);
//   - every step is at most kFamilyMaxDepth steps from A and B (the depth of
//     a step is one more than its deepest parent's; A and B have depth 0).
// Recent means mostly among the last few objects of the same depth: the
// objects of each depth are kept apart, so that the shallow ones stay at hand
// and the family never runs out of new objects at any size.
// `givens` come after A and B as further given points, for benchmarks that
// click them: nothing of the family passes within kFamilyClearance of them,
// so that a press there takes them, and the family never builds on them.
// Returns the number of steps it built: `steps`, unless the family ran dry
// first (which would be a fault of this generator).
constexpr double kFamilyMinGap = 1e-4;
constexpr double kFamilyBound = 5.0;
constexpr int kFamilyMaxDepth = 10;
constexpr double kFamilyClearance = 0.15;

namespace family_detail {

// The steps of one depth, in order: a pick takes one of the last kRecent
// mostly, now and then any of them, so that the family builds on what it just
// built and still never runs out of new pairs.
struct Level {
    static constexpr std::size_t kRecent = 12;
    std::vector<int32_t> items;
    void Put(int32_t n) { items.push_back(n); }
    bool Empty() const { return items.empty(); }
};

// Cells of the plane (or of the lines' angle and offset) of one gap a side:
// what lies within one gap of a value lies in its cell or a neighbouring one.
inline uint64_t CellKey(int64_t i, int64_t j)
{
    return (static_cast<uint64_t>(i) << 32) ^ (static_cast<uint64_t>(j) & 0xffffffffu);
}

struct Near {
    double stepX, stepY;
    std::unordered_map<uint64_t, std::vector<std::array<double, 2>>> cells;
    bool Has(double x, double y) const
    {
        const auto i = static_cast<int64_t>(std::floor(x / stepX));
        const auto j = static_cast<int64_t>(std::floor(y / stepY));
        for (int64_t di = -1; di <= 1; ++di)
            for (int64_t dj = -1; dj <= 1; ++dj) {
                const auto found = cells.find(CellKey(i + di, j + dj));
                if (found == cells.end())
                    continue;
                for (const auto& v : found->second)
                    if (Close(v[0], v[1], x, y))
                        return true;
            }
        return false;
    }
    bool Close(double ax, double ay, double bx, double by) const
    {
        if (stepX == stepY)  // points: the distance
            return std::hypot(ax - bx, ay - by) < stepX;
        return std::fabs(ax - bx) < stepX && std::fabs(ay - by) < stepY;
    }
    void Add(double x, double y)
    {
        cells[CellKey(static_cast<int64_t>(std::floor(x / stepX)), static_cast<int64_t>(std::floor(y / stepY)))]
            .push_back({x, y});
    }
};

}  // namespace family_detail

inline int32_t BuildDistinctFamily(EList& list, int32_t steps, uint64_t seed = 1,
                                   std::initializer_list<EPoint> givens = {})
{
    using family_detail::Level;
    using family_detail::Near;
    // Lines closer than this in angle and kFamilyMinGap in offset would lie
    // within kFamilyMinGap of each other all across the bounds.
    constexpr double kAngleGap = 2e-5;
    list.Reserve(static_cast<std::size_t>(steps));
    list.Seed();
    std::mt19937_64 random(seed);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };

    std::array<Level, kFamilyMaxDepth - 1> points;           // depths 0 .. max - 2: they may make curves
    std::array<Level, kFamilyMaxDepth> curves;               // depths 1 .. max - 1: they may cross
    Near placed{kFamilyMinGap, kFamilyMinGap, {}};           // every point
    Near lines{kAngleGap, kFamilyMinGap, {}};                // angle in [0, pi) and offset
    std::unordered_map<int32_t, std::vector<double>> radii;  // by centre
    for (const EPoint& p : givens)
        list.AddGiven(EObject(p));
    // Whether something at `distance(g)` from each given point g keeps clear of it.
    const auto clear = [&](const auto& distance) {
        for (const EPoint& g : givens)
            if (distance(g) < kFamilyClearance)
                return false;
        return true;
    };
    std::vector<int8_t> depth(static_cast<std::size_t>(list.stepCount()), 0);  // by step number - 1
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EPoint& p = *list.StepPtr(n)->object.point;
        placed.Add(p.x.Value(), p.y.Value());
        if (n <= 2)
            points[0].Put(n);
    }
    // A recent step from a non-empty level of `levels`, none when all are empty.
    const auto pick = [&](auto& levels) -> int32_t {
        std::array<std::size_t, kFamilyMaxDepth> full{};
        std::size_t k = 0;
        for (std::size_t d = 0; d < levels.size(); ++d)
            if (!levels[d].Empty())
                full[k++] = d;
        if (k == 0)
            return 0;
        const std::vector<int32_t>& items = levels[full[below(k)]].items;
        const std::size_t recent = std::min(items.size(), Level::kRecent);
        return below(4) != 0 ? items[items.size() - 1 - below(recent)] : items[below(items.size())];
    };
    const auto point = [&](int32_t n) { return *list.StepPtr(n)->object.point; };
    const auto lineKey = [](const EPoint& p, const EPoint& q, double& angle, double& offset) {
        double dx = (q.x - p.x).Value(), dy = (q.y - p.y).Value();
        if (dy < 0.0 || (dy == 0.0 && dx < 0.0)) {
            dx = -dx;
            dy = -dy;
        }
        angle = std::atan2(dy, dx);  // [0, pi)
        const double length = std::hypot(dx, dy);
        offset = (p.x.Value() * dy - p.y.Value() * dx) / length;
    };
    const auto lineTaken = [&](double angle, double offset) {
        // Near an angle of 0 the same line comes back near pi, its offset negated.
        return lines.Has(angle, offset) || (angle < 2 * kAngleGap && lines.Has(angle + M_PI, -offset)) ||
               (angle > M_PI - 2 * kAngleGap && lines.Has(angle - M_PI, -offset));
    };

    int failures = 0;
    while (list.stepCount() < steps && failures < 100000) {
        const std::size_t what = below(10);
        int32_t a = 0, b = 0, code = kPoint;
        if (what < 5) {  // a crossing
            a = pick(curves);
            b = pick(curves);
            EObject out;
            if (a == 0 || a == b || !list.Derive(a, b, kPoint, out) || out.kind != kPoint) {
                ++failures;
                continue;
            }
            const double x = out.point->x.Value(), y = out.point->y.Value();
            if (!(std::fabs(x) <= kFamilyBound && std::fabs(y) <= kFamilyBound) || placed.Has(x, y) ||
                !clear([&](const EPoint& g) { return out.point->Distance(g).Value(); })) {
                ++failures;
                continue;
            }
        } else {
            a = pick(points);
            b = pick(points);
            if (a == b) {
                ++failures;
                continue;
            }
            const EPoint p = point(a), q = point(b);
            if (what < 8) {
                code = kCirc;
                const double r = p.Distance(q).Value();
                bool taken = false;
                for (const double other : radii[a])
                    taken = taken || std::fabs(other - r) < kFamilyMinGap;
                if (taken || !clear([&](const EPoint& g) { return std::fabs(p.Distance(g).Value() - r); })) {
                    ++failures;
                    continue;
                }
            } else {
                code = kLine;
                double angle = 0.0, offset = 0.0;
                lineKey(p, q, angle, offset);
                const auto distance = [&](const EPoint& g) {
                    return std::fabs(g.x.Value() * std::sin(angle) - g.y.Value() * std::cos(angle) - offset);
                };
                if (lineTaken(angle, offset) || !clear(distance)) {
                    ++failures;
                    continue;
                }
            }
        }
        if (!list.AddStep(a, b, code)) {
            ++failures;
            continue;
        }
        failures = 0;
        const int32_t n = list.stepCount();
        const int d = 1 + std::max(depth[std::size_t(a - 1)], depth[std::size_t(b - 1)]);
        depth.push_back(static_cast<int8_t>(d));
        if (code == kPoint) {
            const EPoint p = point(n);
            placed.Add(p.x.Value(), p.y.Value());
            if (d < int(points.size()))
                points[std::size_t(d)].Put(n);
        } else {
            if (code == kCirc) {
                radii[a].push_back(point(a).Distance(point(b)).Value());
            } else {
                double angle = 0.0, offset = 0.0;
                lineKey(point(a), point(b), angle, offset);
                lines.Add(angle, offset);
            }
            if (d < int(curves.size()))
                curves[std::size_t(d)].Put(n);
        }
    }
    return list.stepCount();
}
