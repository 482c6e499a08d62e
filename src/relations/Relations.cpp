/*
 * Finds geometric relations among the visible steps of a construction, tells those that hold
 * however the given points move from those of the present drawing alone, and words them.
 * FindRelations derives the objects, Finder collects candidates within a tolerance scaled to the
 * drawing, and RelationHolds tests each on trials with moved points; a class that fails as a whole
 * is searched for parts that hold. What follows from the records alone is marked as made by
 * construction. Steps are numbered from 1, so step n sits at index n - 1 of the records, objects
 * and visibility flags.
 */
#include "Relations.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "CoreTexts.h"
#include "EList.h"
#include "EScript.h"
#include "ExerciseCheck.h"
#include "TrialClearance.h"

namespace {

// Relations are sought and tried within this part of the drawing's size:
// exact constructions in doubles stay within 1e-13 or so of it, and a
// coincidence a person would call one is far nearer than a millionth.
constexpr double kShare = 1e-9;
// Trials are drawn until this many pass, or this many draws are spent.
constexpr int kTrialDraws = 60;
// Four points on one circle are sought among every three of this many
// points at most; beyond, only drawn circles are tried.
constexpr std::size_t kConcyclicPoints = 120;

// Plain doubles instead of EPoint, whose comparisons carry a fixed tolerance of 1e-6: the searches
// here work with 1e-9 of the drawing's size.
struct XY {
    double x = 0.0;
    double y = 0.0;
};

// Dereferences the point unchecked, so the object must hold one.
XY At(const EObject& o)
{
    return {o.point->x.Value(), o.point->y.Value()};
}

double Dist(XY a, XY b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A line as a unit direction and a point.
struct Ray {
    XY p;
    // Has length 1. RayDistance relies on it to read a cross product as a distance, and Crossing
    // to read one as the sine of an angle.
    XY u;
};

// The two points must differ, or the division gives NaN. Finite turns away lines whose points
// coincide, so objects that passed it can come here.
Ray RayOf(const ELine& l)
{
    const double dx = l.p2.x.Value() - l.p1.x.Value();
    const double dy = l.p2.y.Value() - l.p1.y.Value();
    const double len = std::hypot(dx, dy);
    return {{l.p1.x.Value(), l.p1.y.Value()}, {dx / len, dy / len}};
}

// The length of the cross product of u and q - p. For p = (0,0), u = (0.6,0.8) and q = (5,0) it is
// |0.6*0 - 0.8*5| = 4.
double RayDistance(const Ray& r, XY q)
{
    return std::fabs(r.u.x * (q.y - r.p.y) - r.u.y * (q.x - r.p.x));
}

bool Crossing(const Ray& a, const Ray& b, XY& out)
{
    // The sine of the angle between the two directions; close to 0 the lines are parallel, and
    // `out` is left as it was.
    const double cross = a.u.x * b.u.y - a.u.y * b.u.x;
    if (std::fabs(cross) < 1e-12)
        return false;
    // Solves for the t at which a.p + t*a.u lies on b. With a along (1,0) from the origin and b
    // along (0,1) through (3,-2), cross is 1 and t is 3, so the crossing is (3,0).
    const double t = ((b.p.x - a.p.x) * b.u.y - (b.p.y - a.p.y) * b.u.x) / cross;
    out = {a.p.x + t * a.u.x, a.p.y + t * a.u.y};
    return true;
}

struct Round {
    XY c;
    double r = 0.0;
};

Round RoundOf(const ECirc& c)
{
    return {{c.cx.Value(), c.cy.Value()}, c.radius.Value()};
}

bool Circumcircle(XY a, XY b, XY c, Round& out)
{
    // Four times the signed area of the triangle, so it vanishes when the points are collinear or
    // two coincide. For (0,0), (2,0), (0,2) it is 8, and the formulas below give the centre (1,1).
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12)
        return false;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    out.c = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
             (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
    out.r = Dist(out.c, a);
    // Coordinates can be finite and their squares still overflow; such a circle is refused,
    // although `out` has been written by then.
    return std::isfinite(out.r);
}

// Geometry of plain numbers: a step far out beyond any double takes no part.
bool Finite(const EObject& o)
{
    switch (o.kind) {
    case kPoint: return o.point->IsFinite();
    // The comparison is EPoint's tolerant one: a line whose points agree within 1e-6 in both
    // coordinates has no usable direction and is left out.
    case kLine: return o.line->p1.IsFinite() && o.line->p2.IsFinite() && o.line->p1 != o.line->p2;
    case kCirc:
        return std::isfinite(o.circ->cx.Value()) && std::isfinite(o.circ->cy.Value()) &&
               std::isfinite(o.circ->radius.Value());
    default: return false;
    }
}

// Direction of a line as an angle in [0, pi).
double Angle(XY u)
{
    // atan2 answers in (-pi, pi], and opposite directions mean the same line: (0,-1) gives -pi/2
    // and is folded onto the pi/2 of (0,1).
    double a = std::atan2(u.y, u.x);
    if (a < 0)
        a += M_PI;
    // Needed for (-1,0), where atan2 gives pi itself, and for a tiny negative angle that rounds to
    // pi when pi is added.
    if (a >= M_PI)
        a -= M_PI;
    return a;
}

// Runs of sorted values that lie within `tol` of their neighbours, each of
// two or more: indices into `values` (which pairs a value with an item).
template <class T>
std::vector<std::vector<T>> Runs(std::vector<std::pair<double, T>>& values, double tol, bool wraps = false)
{
    // Sorts the caller's vector in place and by value alone. Items with equal values come in no
    // fixed order, so callers that need one sort afterwards.
    std::sort(values.begin(), values.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::vector<T>> all;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Only neighbours are compared, so a run can be wider than tol: with tol 1 the values 0,
        // 0.8 and 1.6 form one run. PointSets therefore checks the members again against the
        // actual line or circle.
        if (i == 0 || values[i].first - values[i - 1].first > tol)
            all.emplace_back();
        all.back().push_back(values[i].second);
    }
    // An angle just below pi is one just above 0.
    if (wraps && all.size() > 1 && values.front().first + M_PI - values.back().first <= tol) {
        // With tol 0.01, the angles 0.001 and 3.14 are about 0.0026 apart across pi, so the last
        // run joins the first. The size test above keeps a single run from being appended to
        // itself.
        all.front().insert(all.front().end(), all.back().begin(), all.back().end());
        all.pop_back();
    }
    std::vector<std::vector<T>> runs;
    for (std::vector<T>& run : all)
        if (run.size() >= 2)
            runs.push_back(std::move(run));
    return runs;
}

// Points hashed by place, in cells of the tolerance: a query looks at the
// nine cells about it.
class PointGrid {
public:
    // The cell must be at least as wide as the tolerance later given to Near; otherwise a match
    // could lie beyond the neighbouring cells.
    explicit PointGrid(double cell) : m_cell(cell) {}
    void Add(XY p, int32_t item) { m_cells[Key(Cell(p.x), Cell(p.y))].emplace_back(p, item); }
    template <class F> void Near(XY p, double tol, F&& f) const
    {
        // Cell stops at 4e18, well inside int64_t, so the steps to cx - 1 and cx + 1 cannot
        // overflow.
        const int64_t cx = Cell(p.x), cy = Cell(p.y);
        for (int64_t i = cx - 1; i <= cx + 1; ++i)
            for (int64_t j = cy - 1; j <= cy + 1; ++j) {
                const auto it = m_cells.find(Key(i, j));
                if (it == m_cells.end())
                    continue;
                for (const auto& [q, item] : it->second)
                    if (Dist(p, q) <= tol)
                        f(item);
            }
    }

private:
    // Clamped, so that no place far out makes the cast undefined; points
    // out there share a cell and are told apart by distance.
    int64_t Cell(double v) const { return static_cast<int64_t>(std::clamp(std::floor(v / m_cell), -4e18, 4e18)); }
    static uint64_t Key(int64_t i, int64_t j)
    {
        // Unsigned arithmetic wraps where signed would overflow. Two cells may share a key; that
        // does no harm to the result, because Near measures the distance to each point it meets.
        return static_cast<uint64_t>(i) * 0x9e3779b97f4a7c15u ^ static_cast<uint64_t>(j);
    }
    double m_cell;
    std::unordered_map<uint64_t, std::vector<std::pair<XY, int32_t>>> m_cells;
};

// Disjoint sets as a parent array: a root is its own parent, and two items are in one set when
// Find gives the same root. Find also shortens the path it walks. After Join(0, 1) and Join(1, 2),
// Find(0) returns 2 and makes 2 the direct parent of 0.
struct Dsu {
    explicit Dsu(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), std::size_t{0}); }
    std::size_t Find(std::size_t i) { return parent[i] == i ? i : parent[i] = Find(parent[i]); }
    void Join(std::size_t a, std::size_t b) { parent[Find(a)] = Find(b); }
    std::vector<std::size_t> parent;
};

// What the records say of themselves: which points lie on which curves
// because of how they are made.
class Made {
public:
    // One slot more than there are records, so that the tables are indexed by step number; slot 0
    // stays empty. The records are viewed, not copied, and must outlive this object.
    explicit Made(std::span<const ERecord> records)
        : m_records(records), m_through(records.size() + 1), m_onto(records.size() + 1)
    {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ERecord& r = records[i];
            const auto n = static_cast<int32_t>(i + 1);
            if (r.IsGiven())
                continue;
            // A line passes through both its parents, but a circle only through the second, the
            // first being its centre. A derived point lies on both parent curves, which is why the
            // new step is then the first argument of Tie.
            if (r.kind == kLine) {
                Tie(r.a, n);
                Tie(r.b, n);
            } else if (r.kind == kCirc) {
                Tie(r.b, n);
            } else if (r.kind == kPoint) {
                Tie(n, r.a);
                Tie(n, r.b);
            }
        }
    }
    bool On(int32_t point, int32_t curve) const
    {
        const std::vector<int32_t>& curves = m_through[static_cast<std::size_t>(point)];
        return std::find(curves.begin(), curves.end(), curve) != curves.end();
    }
    // The curves a point lies on, and the points on a curve, by how they are
    // made.
    const std::vector<int32_t>& Through(int32_t point) const { return m_through[static_cast<std::size_t>(point)]; }
    const std::vector<int32_t>& Onto(int32_t curve) const { return m_onto[static_cast<std::size_t>(curve)]; }
    // A curve of `kind` that every one of `points` lies on by how it is made.
    bool SharedCurve(const std::vector<int32_t>& points, int32_t kind) const
    {
        // A common curve must be among those of the first point, so only these are tried. `points`
        // must not be empty.
        for (const int32_t c : Through(points.front()))
            if (Record(c).kind == kind &&
                std::all_of(points.begin(), points.end(), [&](int32_t p) { return On(p, c); }))
                return true;
        return false;
    }
    // A point that every one of `curves` passes through by how it is made.
    bool SharedPoint(const std::vector<int32_t>& curves) const
    {
        for (const int32_t p : Onto(curves.front()))
            if (std::all_of(curves.begin(), curves.end(), [&](int32_t c) { return On(p, c); }))
                return true;
        return false;
    }
    const ERecord& Record(int32_t n) const { return m_records[static_cast<std::size_t>(n - 1)]; }

private:
    void Tie(int32_t point, int32_t curve)
    {
        // A parent number outside the records is ignored, so a record without usable parents adds
        // no tie instead of indexing outside the tables.
        if (point < 1 || curve < 1 || static_cast<std::size_t>(point) >= m_through.size() ||
            static_cast<std::size_t>(curve) >= m_onto.size())
            return;
        m_through[static_cast<std::size_t>(point)].push_back(curve);
        m_onto[static_cast<std::size_t>(curve)].push_back(point);
    }
    std::span<const ERecord> m_records;
    std::vector<std::vector<int32_t>> m_through;
    std::vector<std::vector<int32_t>> m_onto;
};

// Collects the relations seen in the drawing as it stands. The search methods share the lists of
// usable steps, and those about points work on one point per place. It keeps references to its
// inputs, which must stay alive and unchanged as long as MadeAlike is called, and that happens
// after Find too.
class Finder {
public:
    Finder(std::span<const ERecord> records, const std::vector<EObject>& objects, std::span<const char> visible,
           double tol)
        : m_records(records), m_objects(objects), m_visible(visible), m_made(records), m_tol(tol)
    {
        // Walks the steps in order, so every list is ascending. A step without a visibility flag
        // counts as hidden.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (i >= visible.size() || !visible[i])
                continue;
            const auto n = static_cast<int32_t>(i + 1);
            if (!Finite(objects[i]))
                continue;
            switch (objects[i].kind) {
            case kPoint: m_points.push_back(n); break;
            case kLine: m_lines.push_back(n); break;
            case kCirc: m_circles.push_back(n); break;
            default: break;
            }
        }
    }

    std::vector<ERelation> Find()
    {
        // Must come first: it fills m_places and m_grid, which OnCurves, PointSets and Distances
        // read.
        SamePoints();
        Lines();
        Circles();
        OnCurves();
        PointSets();
        Distances();
        // Empties the result, and m_places is not reset either, so Find is good for one call per
        // Finder.
        return std::move(m_found);
    }

    // Whether the members of a class relation are alike by how they are
    // made: distances and radii the records tie, circles about one centre.
    bool MadeAlike(ERelationKind kind, const std::vector<int32_t>& steps)
    {
        switch (kind) {
        case ERelationKind::EqualDistance: {
            // Distances are stored flat, two steps for each: {A, B, A, C} stands for AB and AC.
            // Each pair is compared with the first.
            const std::size_t first = LengthClass(steps[0], steps[1]);
            for (std::size_t i = 2; i + 1 < steps.size(); i += 2)
                if (LengthClass(steps[i], steps[i + 1]) != first)
                    return false;
            return true;
        }
        case ERelationKind::EqualRadius: return SameRadius(steps);
        case ERelationKind::Concentric:
            // Asks for the same centre step. Circles about two different points that happen to
            // share a place are concentric by coincidence, not by how they are made.
            return std::all_of(steps.begin(), steps.end(),
                               [&](int32_t c) { return m_made.Record(c).a == m_made.Record(steps.front()).a; });
        default: return false;
        }
    }

private:
    bool Visible(int32_t n) const
    {
        const auto i = static_cast<std::size_t>(n - 1);
        return i < m_visible.size() && m_visible[i] && m_objects[i].kind != kVoid;
    }
    XY P(int32_t n) const { return At(m_objects[static_cast<std::size_t>(n - 1)]); }
    const ELine& L(int32_t n) const { return *m_objects[static_cast<std::size_t>(n - 1)].line; }
    const ECirc& C(int32_t n) const { return *m_objects[static_cast<std::size_t>(n - 1)].circ; }

    void Add(ERelationKind kind, std::vector<int32_t> steps, bool made)
    {
        // `always` starts as false; FindRelations settles it once it has the trials.
        m_found.push_back({kind, std::move(steps), false, made});
    }

    // Points at one place: one of each place goes on to the other searches.
    void SamePoints()
    {
        PointGrid grid(m_tol);
        std::map<int32_t, std::vector<int32_t>> groups;
        for (const int32_t n : m_points) {
            // Step numbers start at 1, so 0 can mean that no point is there yet.
            int32_t found = 0;
            grid.Near(P(n), m_tol, [&](int32_t item) {
                if (found == 0)
                    found = item;
            });
            // Later points are compared with the first of a place, not with each other. With
            // tolerance 1, points at 0, 0.8 and 1.6 on an axis give two places: 0.8 joins 0, while
            // 1.6 opens its own.
            if (found == 0) {
                grid.Add(P(n), n);
                m_places.push_back(n);
            } else {
                groups[found].push_back(n);
            }
        }
        for (auto& [first, others] : groups) {
            std::vector<int32_t> steps{first};
            steps.insert(steps.end(), others.begin(), others.end());
            // A crossing at a point that its curves pass through, or two
            // crossings of the same curves, may well be made so; only two
            // steps made from the same parents in the same order are.
            Add(ERelationKind::SamePoint, steps, false);
        }
        // Holds one point per place, so the midpoint search reports a place once even when several
        // points share it.
        m_grid = std::move(grid);
    }

    void Lines()
    {
        std::vector<Ray> rays;
        std::vector<std::pair<double, std::size_t>> angles;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            rays.push_back(RayOf(L(m_lines[i])));
            angles.emplace_back(Angle(rays.back().u), i);
        }
        // Directions compare as parts of a turn, whatever the drawing's size.
        const double angleTol = kShare;
        // Runs reorders its argument, while the loop over perpendiculars needs angles[i] to remain
        // the angle of m_lines[i]; hence the copy.
        std::vector<std::pair<double, std::size_t>> sorted = angles;
        for (const std::vector<std::size_t>& run : Runs(sorted, angleTol, true)) {
            // A line drawn twice is parallel to itself too.
            std::vector<int32_t> steps;
            for (const std::size_t i : run)
                steps.push_back(m_lines[i]);
            std::sort(steps.begin(), steps.end());
            Add(ERelationKind::Parallel, steps, false);
        }
        // Perpendicular: each line looks up the direction a right angle on.
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // An angle of 2.0 becomes 3.571 and, brought back below pi, 0.429: the direction a
            // perpendicular line must have.
            double turned = angles[i].first + M_PI / 2;
            if (turned >= M_PI)
                turned -= M_PI;
            auto it = std::lower_bound(sorted.begin(), sorted.end(), std::pair{turned - angleTol, std::size_t{0}});
            auto check = [&](std::size_t j) {
                // Two perpendicular lines find each other, so the pair is added from the earlier
                // line only. The later one is named first. The dot product confirms what the
                // angles suggested.
                if (m_lines[j] > m_lines[i] &&
                    std::fabs(rays[i].u.x * rays[j].u.x + rays[i].u.y * rays[j].u.y) <= angleTol)
                    Add(ERelationKind::Perpendicular, {m_lines[j], m_lines[i]}, false);
            };
            for (; it != sorted.end() && it->first <= turned + angleTol; ++it)
                check(it->second);
            // Across the wrap at pi.
            if (turned < angleTol)
                for (auto back = sorted.rbegin(); back != sorted.rend() && back->first >= M_PI + turned - angleTol;
                     ++back)
                    check(back->second);
            // The other end of the wrap: with `turned` at pi - 1e-10, lines with angles up to
            // 9e-10 still qualify, and they stand at the front of the sorted list.
            if (turned > M_PI - angleTol)
                for (auto front = sorted.begin(); front != sorted.end() && front->first <= turned + angleTol - M_PI;
                     ++front)
                    check(front->second);
        }
        // Three or more through one point: the crossings of pairs hashed by
        // place.
        PointGrid crossings(m_tol);
        std::map<int32_t, std::set<int32_t>> through;  // first crossing's index -> lines
        int32_t places = 0;
        for (std::size_t i = 0; i < rays.size(); ++i)
            for (std::size_t j = i + 1; j < rays.size(); ++j) {
                XY x;
                if (!Crossing(rays[i], rays[j], x))
                    continue;
                // Places are counted from 0 here, so "none" has to be -1 and not the 0 used for
                // steps.
                int32_t found = -1;
                crossings.Near(x, m_tol, [&](int32_t item) {
                    if (found < 0)
                        found = item;
                });
                if (found < 0) {
                    found = places++;
                    crossings.Add(x, found);
                }
                // Three lines through one point meet there in three pairs; the set keeps each line
                // once, so its size is the number of lines through the place.
                through[found].insert(m_lines[i]);
                through[found].insert(m_lines[j]);
            }
        for (const auto& [key, lines] : through) {
            if (lines.size() < 3)
                continue;
            std::vector<int32_t> steps(lines.begin(), lines.end());
            Add(ERelationKind::Concurrent, steps, m_made.SharedPoint(steps));
        }
        for (const int32_t c : m_circles)
            for (const int32_t l : m_lines) {
                const Round r = RoundOf(C(c));
                // A line touches a circle when its distance from the centre equals the radius.
                if (std::fabs(RayDistance(RayOf(L(l)), r.c) - r.r) <= m_tol)
                    Add(ERelationKind::Tangent, {c, l}, false);
            }
    }

    void Circles()
    {
        std::vector<std::pair<double, int32_t>> radii;
        for (const int32_t c : m_circles)
            radii.emplace_back(C(c).radius.Value(), c);
        for (std::vector<int32_t> run : Runs(radii, m_tol)) {
            std::sort(run.begin(), run.end());
            Add(ERelationKind::EqualRadius, run, MadeAlike(ERelationKind::EqualRadius, run));
        }
        PointGrid centres(m_tol);
        std::map<int32_t, std::vector<int32_t>> groups;
        for (const int32_t c : m_circles) {
            const Round r = RoundOf(C(c));
            int32_t found = 0;
            centres.Near(r.c, m_tol, [&](int32_t item) {
                if (found == 0)
                    found = item;
            });
            if (found == 0)
                centres.Add(r.c, c);
            // Every circle is entered, the first of a centre under its own number. Groups of one
            // arise this way and are passed over below.
            groups[found == 0 ? c : found].push_back(c);
        }
        for (const auto& [first, group] : groups)
            if (group.size() >= 2)
                Add(ERelationKind::Concentric, group, MadeAlike(ERelationKind::Concentric, group));
        for (std::size_t i = 0; i < m_circles.size(); ++i)
            for (std::size_t j = i + 1; j < m_circles.size(); ++j) {
                const Round a = RoundOf(C(m_circles[i])), b = RoundOf(C(m_circles[j]));
                const double d = Dist(a.c, b.c);
                // Touching from outside means d = r1 + r2, from inside d = |r1 - r2|: radii 3 and
                // 2 touch at d = 5 and at d = 1. Without d > m_tol, a circle drawn twice would
                // pass the second test with 0 = 0.
                if (d > m_tol && (std::fabs(d - a.r - b.r) <= m_tol || std::fabs(d - std::fabs(a.r - b.r)) <= m_tol))
                    Add(ERelationKind::Tangent, {m_circles[i], m_circles[j]}, false);
            }
    }

    // Whether circles have one radius by how they are made: each's radius
    // is a pair of points that the records tie together.
    bool SameRadius(const std::vector<int32_t>& circles)
    {
        const std::size_t first = RadiusClass(circles.front());
        return std::all_of(circles.begin(), circles.end(), [&](int32_t c) { return RadiusClass(c) == first; });
    }
    std::size_t RadiusClass(int32_t c)
    {
        // A radius is the distance between the circle's two parents, so radii and distances
        // between points share the same classes.
        const ERecord& r = m_made.Record(c);
        return LengthClass(r.a, r.b);
    }

    void OnCurves()
    {
        for (const int32_t p : m_places) {
            const XY q = P(p);
            // A point made on the curve is passed over here; the loop at the end of the method
            // adds it with the mark of construction, so the two loops do not report the same pair.
            for (const int32_t l : m_lines)
                if (RayDistance(RayOf(L(l)), q) <= m_tol && !m_made.On(p, l))
                    Add(ERelationKind::OnCurve, {p, l}, false);
            for (const int32_t c : m_circles) {
                const Round r = RoundOf(C(c));
                if (std::fabs(Dist(r.c, q) - r.r) <= m_tol && !m_made.On(p, c))
                    Add(ERelationKind::OnCurve, {p, c}, false);
            }
        }
        // By construction too, when asked: the caller drops them otherwise.
        for (const int32_t p : m_places)
            for (const int32_t c : m_made.Through(p))
                if (Visible(c))
                    Add(ERelationKind::OnCurve, {p, c}, true);
    }

    // Three or more on a line, four or more on a circle, and midpoints.
    void PointSets()
    {
        const std::vector<int32_t>& pts = m_places;
        std::set<std::vector<int32_t>> seen;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The directions from each point to those after it, by angle.
            std::vector<std::pair<double, int32_t>> dirs;
            const XY a = P(pts[i]);
            for (std::size_t j = i + 1; j < pts.size(); ++j) {
                const XY b = P(pts[j]);
                dirs.emplace_back(Angle({b.x - a.x, b.y - a.y}), pts[j]);
            }
            std::vector<std::pair<double, int32_t>> sorted = dirs;
            // The angle tolerance is coarse and only gathers candidates. Whether a point is on the
            // line is decided below by its distance from the ray.
            for (const std::vector<int32_t>& run : Runs(sorted, 1e-6, true)) {
                std::vector<int32_t> set{pts[i]};
                // Two entries of m_places lie further apart than m_tol, so the length divided by
                // is not 0.
                const XY b = P(run.front());
                const double len = Dist(a, b);
                const Ray ray{a, {(b.x - a.x) / len, (b.y - a.y) / len}};
                for (const int32_t p : run)
                    if (RayDistance(ray, P(p)) <= m_tol)
                        set.push_back(p);
                if (set.size() < 3)
                    continue;
                std::sort(set.begin(), set.end());
                // Found from its first point only.
                bool earlier = false;
                // With 1, 2, 3 and 4 on a line, the search from 1 finds them all. From 2 the set
                // {2, 3, 4} turns up again, and point 1 on the same ray shows that it is only a
                // remnant.
                for (std::size_t k = 0; k < i && !earlier; ++k)
                    earlier = RayDistance(ray, P(pts[k])) <= m_tol;
                if (!earlier && seen.insert(set).second)
                    Add(ERelationKind::Collinear, set, m_made.SharedCurve(set, kLine));
            }
            for (std::size_t j = i + 1; j < pts.size(); ++j) {
                const XY b = P(pts[j]);
                m_grid.Near({(a.x + b.x) / 2, (a.y + b.y) / 2}, m_tol, [&](int32_t m) {
                    Add(ERelationKind::Midpoint, {m, pts[i], pts[j]}, false);
                });
            }
        }
        // The full search looks at every three points: 120 of them already make 280,840 triples.
        // Above the limit, sets whose circle is not drawn go unreported.
        if (pts.size() > kConcyclicPoints) {
            for (const int32_t c : m_circles) {
                std::vector<int32_t> set;
                const Round r = RoundOf(C(c));
                for (const int32_t p : pts)
                    if (std::fabs(Dist(r.c, P(p)) - r.r) <= m_tol)
                        set.push_back(p);
                // Two drawn circles may pass through the same points; `seen` lets the set in once.
                if (set.size() >= 4 && seen.insert(set).second)
                    Add(ERelationKind::Concyclic, set, m_made.SharedCurve(set, kCirc));
            }
            return;
        }
        // Circles through the first two points of a set and each later one:
        // their centres lie on the two's bisector, hashed by where on it.
        for (std::size_t i = 0; i < pts.size(); ++i)
            for (std::size_t j = i + 1; j < pts.size(); ++j) {
                const XY a = P(pts[i]), b = P(pts[j]);
                std::vector<std::pair<double, int32_t>> along;
                for (std::size_t k = j + 1; k < pts.size(); ++k) {
                    Round r;
                    if (!Circumcircle(a, b, P(pts[k]), r))
                        continue;
                    // The centre's offset from the midpoint of ab, projected on a vector
                    // perpendicular to ab that is as long as ab. For a = (0,0), b = (2,0) and
                    // centre (1,1) this is 2, the offset 1 times the length 2. Runs gets its
                    // tolerance multiplied by the same length.
                    along.emplace_back(
                        (r.c.x - (a.x + b.x) / 2) * (a.y - b.y) - (r.c.y - (a.y + b.y) / 2) * (a.x - b.x), pts[k]);
                }
                for (const std::vector<int32_t>& run : Runs(along, m_tol * Dist(a, b))) {
                    Round r;
                    if (!Circumcircle(a, b, P(run.front()), r))
                        continue;
                    std::vector<int32_t> set{pts[i], pts[j]};
                    // A run can stretch beyond the tolerance, so each member is measured against
                    // the circle through its first point.
                    for (const int32_t p : run)
                        if (std::fabs(Dist(r.c, P(p)) - r.r) <= m_tol)
                            set.push_back(p);
                    if (set.size() < 4)
                        continue;
                    bool earlier = false;
                    // Any other point before pts[j] on this circle means that an earlier pair
                    // already led to it. Thus, of five points on a circle, only the first two
                    // report the set.
                    for (std::size_t k = 0; k < j && !earlier; ++k)
                        earlier = k != i && std::fabs(Dist(r.c, P(pts[k])) - r.r) <= m_tol;
                    std::sort(set.begin(), set.end());
                    if (!earlier && seen.insert(set).second)
                        Add(ERelationKind::Concyclic, set, m_made.SharedCurve(set, kCirc));
                }
            }
    }

    // Distances hashed by value; equal ones are one relation.
    void Distances()
    {
        // Every pair of places is held at once: 400 places make 79,800 lengths.
        std::vector<std::pair<double, std::pair<int32_t, int32_t>>> lengths;
        for (std::size_t i = 0; i < m_places.size(); ++i)
            for (std::size_t j = i + 1; j < m_places.size(); ++j)
                lengths.emplace_back(Dist(P(m_places[i]), P(m_places[j])), std::pair{m_places[i], m_places[j]});
        for (std::vector<std::pair<int32_t, int32_t>>& run : Runs(lengths, m_tol)) {
            // Gives the pairs, and with them the words and the final sorting, an order that does
            // not depend on rounding in the lengths.
            std::sort(run.begin(), run.end());
            std::vector<int32_t> steps;
            for (const auto& [a, b] : run) {
                steps.push_back(a);
                steps.push_back(b);
            }
            // Worked out before the call to Add, because arguments are evaluated in no fixed order
            // and `steps` is moved from there.
            const bool made = MadeAlike(ERelationKind::EqualDistance, steps);
            Add(ERelationKind::EqualDistance, std::move(steps), made);
        }
    }

    // Pairs of points whose distances the records make equal: a circle's
    // centre to the point it passes through and to each point made on it.
    std::size_t PairIndex(int32_t a, int32_t b) const
    {
        // Puts the smaller step first, so AB and BA share an index. With 10 records, the pair (5,
        // 3) becomes (3, 5) and gives 2*10 + 4 = 24. Both steps must be between 1 and the number
        // of records.
        if (a > b)
            std::swap(a, b);
        return static_cast<std::size_t>(a - 1) * m_records.size() + static_cast<std::size_t>(b - 1);
    }
    // The class of the pair's distance; a pair no circle ties is its own.
    std::size_t LengthClass(int32_t a, int32_t b)
    {
        Dsu& classes = Lengths();
        const auto it = m_keys.find(PairIndex(a, b));
        // Classes from Find count up from 0. A pair that no circle ties gets a number counted down
        // from SIZE_MAX, so it equals itself and does not meet a class.
        return it == m_keys.end() ? SIZE_MAX - PairIndex(a, b) : classes.Find(it->second);
    }
    Dsu& Lengths()
    {
        // Built at the first question and kept, since the records do not change. The joins are
        // gathered first because Dsu needs the number of keys when it is made.
        if (!m_lengths) {
            std::unordered_map<std::size_t, std::size_t> index;
            std::vector<std::pair<std::size_t, std::size_t>> joins;
            // emplace leaves a known key alone, so a pair keeps the number it got the first time.
            auto id = [&](std::size_t key) { return index.emplace(key, index.size()).first->second; };
            for (std::size_t i = 0; i < m_records.size(); ++i) {
                const ERecord& c = m_records[i];
                if (c.IsGiven() || c.kind != kCirc)
                    continue;
                const auto n = static_cast<int32_t>(i + 1);
                const std::size_t radius = id(PairIndex(c.a, c.b));
                // Each point made on the circle is as far from the centre as the point that
                // defines it. For a circle about 1 through 2 with point 7 made on it, pair (1, 7)
                // joins pair (1, 2).
                for (const int32_t p : m_made.Onto(n))
                    if (p != c.a && p != c.b)
                        joins.emplace_back(radius, id(PairIndex(c.a, p)));
            }
            m_keys = std::move(index);
            m_lengths.emplace(m_keys.size());
            // Classes grow through shared pairs. If C is a crossing of the circle about A through
            // B and the circle about B through A, then AC and BC both join AB, and all three sides
            // are equal by construction.
            for (const auto& [a, b] : joins)
                m_lengths->Join(a, b);
        }
        return *m_lengths;
    }

    std::span<const ERecord> m_records;
    const std::vector<EObject>& m_objects;
    std::span<const char> m_visible;
    Made m_made;
    // In plane units, already scaled to the drawing.
    double m_tol;
    std::vector<int32_t> m_points, m_lines, m_circles;
    std::vector<int32_t> m_places;  // one point of each place
    // The cell size here is a placeholder; SamePoints replaces the grid.
    PointGrid m_grid{1.0};
    std::vector<ERelation> m_found;
    // From PairIndex to the number in m_lengths; filled by Lengths together with it.
    std::unordered_map<std::size_t, std::size_t> m_keys;
    std::optional<Dsu> m_lengths;
};

}  // namespace

// Tests a relation on any set of objects, the drawing or a trial. The steps must be laid out as
// Finder does it: the point before the curve, the circle first for a tangent, the midpoint before
// its ends, distances as pairs. The pointers are read on trust that each step has the kind its
// relation implies; a step that is void, not finite or out of range makes the answer false.
bool RelationHolds(const ERelation& relation, const std::vector<EObject>& objects, double tolerance, double size)
{
    const std::vector<int32_t>& s = relation.steps;
    for (const int32_t n : s)
        if (n < 1 || static_cast<std::size_t>(n) > objects.size() || !Finite(objects[static_cast<std::size_t>(n - 1)]))
            return false;
    auto obj = [&](std::size_t i) -> const EObject& { return objects[static_cast<std::size_t>(s[i] - 1)]; };
    auto point = [&](std::size_t i) { return At(obj(i)); };
    // FindRelations passes the tolerance as a share of the size, so the quotient is that share
    // again, the same measure Finder applies to directions. The size must not be 0.
    const double angleTol = tolerance / size;
    switch (relation.kind) {
    case ERelationKind::SamePoint:
        // All are measured against the first, which is stricter than the chaining in Runs: members
        // at the two ends of a long run can fail here.
        for (std::size_t i = 1; i < s.size(); ++i)
            if (Dist(point(0), point(i)) > tolerance)
                return false;
        return true;
    case ERelationKind::Collinear: {
        const double len = Dist(point(0), point(1));
        // Written as a negation so that NaN fails too. Two points at one place fix no line.
        if (!(len > tolerance))
            return false;
        const Ray ray{point(0), {(point(1).x - point(0).x) / len, (point(1).y - point(0).y) / len}};
        for (std::size_t i = 2; i < s.size(); ++i)
            if (RayDistance(ray, point(i)) > tolerance)
                return false;
        return true;
    }
    case ERelationKind::Concyclic: {
        Round r;
        // Fails when the moved points fall on a line, where no circle passes through all three.
        if (!Circumcircle(point(0), point(1), point(2), r))
            return false;
        for (std::size_t i = 3; i < s.size(); ++i)
            if (std::fabs(Dist(r.c, point(i)) - r.r) > tolerance)
                return false;
        return true;
    }
    case ERelationKind::OnCurve:
        return obj(1).kind == kLine ? RayDistance(RayOf(*obj(1).line), point(0)) <= tolerance
               : obj(1).kind == kCirc
                   ? std::fabs(Dist(RoundOf(*obj(1).circ).c, point(0)) - obj(1).circ->radius.Value()) <= tolerance
                   : false;
    case ERelationKind::Concurrent: {
        XY x;
        // The first two lines fix the point and the others must pass through it. If those two are
        // parallel at a trial, the relation fails there.
        if (!Crossing(RayOf(*obj(0).line), RayOf(*obj(1).line), x))
            return false;
        for (std::size_t i = 2; i < s.size(); ++i)
            if (RayDistance(RayOf(*obj(i).line), x) > tolerance)
                return false;
        return true;
    }
    case ERelationKind::Parallel:
        for (std::size_t i = 1; i < s.size(); ++i) {
            const Ray a = RayOf(*obj(0).line), b = RayOf(*obj(i).line);
            // The cross product of unit directions is the sine of their angle, so lines pointing
            // opposite ways are still parallel.
            if (std::fabs(a.u.x * b.u.y - a.u.y * b.u.x) > angleTol)
                return false;
        }
        return true;
    case ERelationKind::Perpendicular: {
        const Ray a = RayOf(*obj(0).line), b = RayOf(*obj(1).line);
        return std::fabs(a.u.x * b.u.x + a.u.y * b.u.y) <= angleTol;
    }
    case ERelationKind::Tangent: {
        const Round a = RoundOf(*obj(0).circ);
        if (obj(1).kind == kLine)
            return std::fabs(RayDistance(RayOf(*obj(1).line), a.c) - a.r) <= tolerance;
        const Round b = RoundOf(*obj(1).circ);
        const double d = Dist(a.c, b.c);
        // The same two cases as in Finder::Circles, so that what was found in the drawing is
        // tested alike at the trials.
        return d > tolerance &&
               (std::fabs(d - a.r - b.r) <= tolerance || std::fabs(d - std::fabs(a.r - b.r)) <= tolerance);
    }
    case ERelationKind::Concentric:
        for (std::size_t i = 1; i < s.size(); ++i)
            if (Dist(RoundOf(*obj(0).circ).c, RoundOf(*obj(i).circ).c) > tolerance)
                return false;
        return true;
    case ERelationKind::EqualRadius:
        for (std::size_t i = 1; i < s.size(); ++i)
            if (std::fabs(obj(0).circ->radius.Value() - obj(i).circ->radius.Value()) > tolerance)
                return false;
        return true;
    case ERelationKind::EqualDistance:
        for (std::size_t i = 2; i + 1 < s.size(); i += 2)
            if (std::fabs(Dist(point(0), point(1)) - Dist(point(i), point(i + 1))) > tolerance)
                return false;
        // One pair alone is equal to nothing; at least two distances are required.
        return s.size() >= 4;
    case ERelationKind::Midpoint:
        return Dist(point(0), {(point(1).x + point(2).x) / 2, (point(1).y + point(2).y) / 2}) <= tolerance;
    }
    return false;
}

namespace {

// In these kinds two members alone already make a relation, so parts can be gathered by comparing
// member with member. A set on a line or circle needs three or four points and is not split.
bool SplitsIntoParts(ERelationKind kind)
{
    return kind == ERelationKind::EqualDistance || kind == ERelationKind::EqualRadius ||
           kind == ERelationKind::Parallel || kind == ERelationKind::Concentric;
}

// The largest parts of a class relation (two or more members each; a
// member is a pair of points for distances, one step otherwise) that hold
// at every trial, when there are several.
std::vector<ERelation> PartsThatHold(const ERelation& relation, const std::vector<EExercise::Trial>& trials, double tol,
                                     double extent)
{
    const std::size_t width = relation.kind == ERelationKind::EqualDistance ? 2 : 1;
    const std::size_t members = relation.steps.size() / width;
    std::vector<char> taken(members);
    std::vector<ERelation> parts;
    // Each member not yet taken opens a part and draws in the later ones that match it at every
    // trial. With AI, CI and IO, where only AI = CI lasts, the part opened by AI takes CI, and IO
    // remains alone and yields nothing.
    for (std::size_t i = 0; i < members; ++i) {
        if (taken[i])
            continue;
        ERelation part{relation.kind, {}, true, false};
        part.steps.assign(relation.steps.begin() + static_cast<std::ptrdiff_t>(i * width),
                          relation.steps.begin() + static_cast<std::ptrdiff_t>((i + 1) * width));
        for (std::size_t j = i + 1; j < members; ++j) {
            if (taken[j])
                continue;
            ERelation two = part;
            // Cuts the copy back to the part's first member: the candidate is compared with that
            // one, not with the whole part so far.
            two.steps.resize(width);
            two.steps.insert(two.steps.end(), relation.steps.begin() + static_cast<std::ptrdiff_t>(j * width),
                             relation.steps.begin() + static_cast<std::ptrdiff_t>((j + 1) * width));
            if (std::all_of(trials.begin(), trials.end(),
                            [&](const EExercise::Trial& t) { return RelationHolds(two, t.objects, tol, extent); })) {
                taken[j] = 1;
                part.steps.insert(part.steps.end(), two.steps.begin() + static_cast<std::ptrdiff_t>(width),
                                  two.steps.end());
            }
        }
        if (part.steps.size() >= 2 * width)
            parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

std::vector<ERelation> FindRelations(std::span<const ERecord> records, std::span<const char> visible,
                                     const ERelationOptions& options)
{
    // The given points, wherever they stand among the steps, all move.
    EExercise::Trial base;
    std::size_t lastGiven = 0;
    std::vector<EPoint> given;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].IsGiven()) {
            lastGiven = i + 1;
            given.push_back(records[i].at);
        }
    // Covers every record up to the last given one, derived steps in between included, so that its
    // indices match the records. `given` is packed and cannot serve for that.
    for (std::size_t i = 0; i < lastGiven; ++i)
        base.given.push_back(records[i].at);
    base.objects = DeriveRecords(records, base.given);

    // The largest coordinate of any finite point, hidden ones included, but at least 1. A point at
    // x = 250 makes the tolerance 2.5e-7; a drawing smaller than one unit keeps 1e-9.
    double extent = 1.0;
    for (const EObject& o : base.objects)
        if (o.kind == kPoint && o.point->IsFinite())
            extent = std::max({extent, std::fabs(o.point->x.Value()), std::fabs(o.point->y.Value())});
    const double tol = kShare * extent;

    Finder finder(records, base.objects, visible, tol);
    std::vector<ERelation> found = finder.Find();
    // Removed before the trials, so that their steps are not followed for nothing.
    if (!options.byConstruction)
        std::erase_if(found, [](const ERelation& r) { return r.byConstruction; });

    // Only the steps a relation names, and what they are made from, are
    // followed, and only those need to stay clear of degeneracies.
    std::vector<int32_t> ends;
    for (const ERelation& r : found)
        ends.insert(ends.end(), r.steps.begin(), r.steps.end());
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    std::vector<char> needed = AncestorMarks(records, ends);
    // A step that has no object even in the drawing is not demanded of the trials.
    for (std::size_t i = 0; i < needed.size(); ++i)
        needed[i] = needed[i] && base.objects[i].kind != kVoid;
    const double scale = given.size() >= 2 ? GivenScale(given) : 1.0;
    // With no relation to test or no point to move there are no trials, and each relation stays
    // "only here".
    const std::vector<EExercise::Trial> trials =
        ends.empty() || given.empty()
            ? std::vector<EExercise::Trial>{}
            : MovedTrials(records, base, scale, options.seed, options.trials, kTrialDraws, needed);
    for (ERelation& r : found) {
        // Too few trials to tell leaves a relation "only here": it is not
        // known to hold anywhere else.
        r.always = !trials.empty() && static_cast<int>(trials.size()) >= options.trials &&
                   std::all_of(trials.begin(), trials.end(),
                               [&](const EExercise::Trial& t) { return RelationHolds(r, t.objects, tol, extent); });
    }
    // A class that fails at a trial may hold parts that do not: AI = CI
    // where AI = CI = IO by chance.
    std::vector<ERelation> parts;
    // Without trials, every comparison in PartsThatHold would succeed for want of a
    // counterexample.
    if (static_cast<int>(trials.size()) >= options.trials && !trials.empty())
        for (const ERelation& r : found) {
            if (r.always || !SplitsIntoParts(r.kind))
                continue;
            for (ERelation& part : PartsThatHold(r, trials, tol, extent)) {
                // Asked again for the part: its members may be tied by the records even though the
                // whole class is not.
                part.byConstruction = finder.MadeAlike(part.kind, part.steps);
                if (!part.byConstruction || options.byConstruction)
                    parts.push_back(std::move(part));
            }
        }
    // Appended after the loop, because growing `found` inside it would invalidate the iteration.
    // The class that failed stays in the list beside its parts.
    std::move(parts.begin(), parts.end(), std::back_inserter(found));
    // By kind, then by step numbers, so the order of the result does not depend on the order of
    // the searches.
    std::sort(found.begin(), found.end(), [](const ERelation& a, const ERelation& b) {
        return std::tie(a.kind, a.steps) < std::tie(b.kind, b.steps);
    });
    return found;
}

std::vector<ERelation> FindRelations(const EList& list, const ERelationOptions& options)
{
    // The other overload only views its input, so both vectors have to live until it returns.
    const std::vector<ERecord> records = RecordsOf(list);
    std::vector<char> visible(records.size());
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        visible[static_cast<std::size_t>(n - 1)] = !list.IsHidden(n);
    return FindRelations(records, visible, options);
}

namespace {

// The pattern in the reader's language.
std::string Say(const char* english)
{
    // QT_TRANSLATE_NOOP marks a literal for extraction and returns it untranslated; the lookup
    // happens here. The context must be the one the patterns are marked with.
    return CoreText("GoalWords", english);
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names)
{
    if (names.size() == 1)
        return names.front();
    // The middle names are joined with plain commas and only the last joint is translated. With
    // two names the loop does not run. The list must not be empty.
    std::string head = names.front();
    for (std::size_t i = 1; i + 1 < names.size(); ++i)
        head += ", " + names[i];
    return FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 and %2")), head, names.back());
}

}  // namespace

// Expects the step layout that Finder produces, since the names are picked by position. The whole
// phrase is built first and then set into the pattern of the verdict.
std::string RelationWords(const ERelation& relation, const RelationNames& name)
{
    std::vector<std::string> names;
    for (const int32_t n : relation.steps)
        names.push_back(name(n));
    const std::vector<int32_t>& s = relation.steps;
    std::string what;
    switch (relation.kind) {
    case ERelationKind::SamePoint:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 lie at one place")), Listed(names));
        break;
    case ERelationKind::Collinear:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 lie on one line")), Listed(names));
        break;
    case ERelationKind::Concyclic:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 lie on one circle")), Listed(names));
        break;
    case ERelationKind::OnCurve:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 lies on %2")), names[0], names[1]);
        break;
    case ERelationKind::Concurrent:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 pass through one point")), Listed(names));
        break;
    case ERelationKind::Parallel:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 are parallel")), Listed(names));
        break;
    case ERelationKind::Perpendicular:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 is perpendicular to %2")), names[0], names[1]);
        break;
    case ERelationKind::Tangent:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 touches %2")), names[0], names[1]);
        break;
    case ERelationKind::Concentric:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 have one centre")), Listed(names));
        break;
    case ERelationKind::EqualRadius:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 have equal radii")), Listed(names));
        break;
    case ERelationKind::EqualDistance:
        // Needs no translation: the steps A, B, A, C become "AB = AC".
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            what += (i > 0 ? " = " : "") + names[i] + names[i + 1];
        break;
    case ERelationKind::Midpoint:
        what = FillText(Say(QT_TRANSLATE_NOOP("GoalWords", "%1 is the midpoint of %2")), names[0], names[1] + names[2]);
        break;
    }
    // Construction takes precedence over `always`, as a relation can carry both marks.
    const char* verdict = relation.byConstruction ? QT_TRANSLATE_NOOP("GoalWords", "%1 — by construction")
                          : relation.always       ? QT_TRANSLATE_NOOP("GoalWords", "%1 — always")
                                                  : QT_TRANSLATE_NOOP("GoalWords", "%1 — only here");
    return FillText(Say(verdict), what);
}

RelationNames ListNames(const EList& list)
{
    // The list is captured by reference, so the returned function must not outlive it.
    return [&list](int32_t n) {
        std::string label = StepName(list, n);
        // For points a leading p is dropped, "pA" becoming "A", while a label that is just "p" is
        // kept so that the name is not empty.
        if (list.StepPtr(n)->kind == kPoint && label.size() > 1 && label[0] == 'p')
            label.erase(0, 1);
        return label;
    };
}
