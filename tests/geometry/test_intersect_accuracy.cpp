// The intersections against a 256-bit reference (MPFR) over random and
// adversarial configurations, and against the original formulas for which of
// two crossings each argument order picks.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "GeometryBuilders.h"
#include "Intersect.h"
#include "OriginalIntersect.h"

namespace {

constexpr double kBound = 1e-9;  // times 1 + the largest magnitude among the inputs
constexpr double kEps = 0x1p-52;

// A real of 256 bits: its own rounding is far below anything measured here.
class Big {
public:
    Big(double v = 0.0)  // NOLINT: implicit like the doubles it stands in for
    {
        mpfr_init2(m, 256);
        mpfr_set_d(m, v, MPFR_RNDN);
    }
    Big(const Big& o)
    {
        mpfr_init2(m, 256);
        mpfr_set(m, o.m, MPFR_RNDN);
    }
    Big& operator=(const Big& o)
    {
        mpfr_set(m, o.m, MPFR_RNDN);
        return *this;
    }
    ~Big() { mpfr_clear(m); }

    friend Big operator+(const Big& a, const Big& b) { return Apply(mpfr_add, a, b); }
    friend Big operator-(const Big& a, const Big& b) { return Apply(mpfr_sub, a, b); }
    friend Big operator*(const Big& a, const Big& b) { return Apply(mpfr_mul, a, b); }
    friend Big operator/(const Big& a, const Big& b) { return Apply(mpfr_div, a, b); }
    friend bool operator<(const Big& a, const Big& b) { return mpfr_less_p(a.m, b.m) != 0; }
    Big Sqrt() const
    {
        Big r;
        mpfr_sqrt(r.m, m, MPFR_RNDN);
        return r;
    }
    Big Abs() const
    {
        Big r;
        mpfr_abs(r.m, m, MPFR_RNDN);
        return r;
    }
    double Value() const { return mpfr_get_d(m, MPFR_RNDN); }

private:
    using Op = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    static Big Apply(Op op, const Big& a, const Big& b)
    {
        Big r;
        op(r.m, a.m, b.m, MPFR_RNDN);
        return r;
    }
    mpfr_t m;
};

struct BigVec {
    Big x, y;
};

BigVec Of(const EPoint& p)
{
    return {p.x.Value(), p.y.Value()};
}
BigVec operator-(const BigVec& a, const BigVec& b)
{
    return {a.x - b.x, a.y - b.y};
}
BigVec operator+(const BigVec& a, const BigVec& b)
{
    return {a.x + b.x, a.y + b.y};
}
BigVec operator*(const Big& s, const BigVec& v)
{
    return {s * v.x, s * v.y};
}
Big Dot(const BigVec& a, const BigVec& b)
{
    return a.x * b.x + a.y * b.y;
}
Big Cross(const BigVec& a, const BigVec& b)
{
    return a.x * b.y - a.y * b.x;
}
double Distance(const BigVec& a, const BigVec& b)
{
    return Dot(a - b, a - b).Sqrt().Value();
}

// A line as the kernel takes it: through p1 towards p2, or the vertical through
// p1 when the two x coordinates are equal within the tolerance.
struct RefLine {
    explicit RefLine(const ELine& l) : p(Of(l.p1)), u(Of(l.p2) - Of(l.p1)), vertical(l.p1.x == l.p2.x)
    {
        if (vertical)
            u = {0.0, 1.0};
    }
    Big DistanceTo(const BigVec& x) const { return Cross(u, x - p).Abs() / Dot(u, u).Sqrt(); }
    BigVec p, u;
    bool vertical;
};

Big DistanceTo(const ECirc& c, const BigVec& x)
{
    const BigVec d = x - BigVec{c.cx.Value(), c.cy.Value()};
    return (Dot(d, d).Sqrt() - c.radius.Value()).Abs();
}

// The exact crossings of two curves, in the order of the rule: first the one
// the first argument order must give, then the other one. `disc` is the
// discriminant the tangency rule looks at, `slack` how far the double inputs'
// rounding alone can move it, so that decisions closer than that to the
// threshold are not judged.
struct Reference {
    bool meet = false;
    double disc = 0.0;
    double slack = 0.0;
    BigVec first, second;
};

double Magnitude(std::initializer_list<double> values)
{
    double m = 0.0;
    for (double v : values)
        m = std::max(m, std::fabs(v));
    return m;
}

double Scale(const ELine& l)
{
    return Magnitude({l.p1.x.Value(), l.p1.y.Value(), l.p2.x.Value(), l.p2.y.Value()});
}
double Scale(const ECirc& c)
{
    return Magnitude({c.cx.Value(), c.cy.Value(), c.radius.Value()});
}

Reference LineCircleReference(const ELine& line, const ECirc& c)
{
    const RefLine l(line);
    const BigVec w = BigVec{c.cx.Value(), c.cy.Value()} - l.p;
    const Big uu = Dot(l.u, l.u);
    const Big r = c.radius.Value();
    const Big h2 = r * r - Cross(l.u, w) * Cross(l.u, w) / uu;
    // 4·(1 + slope²)·h², or h² itself for a vertical line.
    const Big secant2 = l.vertical ? Big(0.25) : uu / (l.u.x * l.u.x);
    Reference ref;
    ref.disc = (Big(4.0) * secant2 * h2).Value();
    const double scale = 1.0 + std::max(Scale(line), Scale(c));
    ref.slack = 64 * kEps * scale * scale * 4 * secant2.Value();
    ref.meet = ref.disc >= 1e-6;
    if (Big(0.0) < h2) {
        const BigVec foot = l.p + (Dot(w, l.u) / uu) * l.u;
        const BigVec along = (h2.Sqrt() / uu.Sqrt()) * l.u;
        // Further along x first (vertical: along y).
        const bool forward = l.vertical ? Big(0.0) < along.y : Big(0.0) < along.x;
        ref.first = forward ? foot + along : foot - along;
        ref.second = forward ? foot - along : foot + along;
    }
    return ref;
}

// CircleMeetsCircle(p, q): the crossing on the right of the directed line from
// p's centre to q's first.
Reference CirclesReference(const ECirc& p, const ECirc& q)
{
    const BigVec c1{p.cx.Value(), p.cy.Value()}, c2{q.cx.Value(), q.cy.Value()};
    const BigVec u = c2 - c1;
    const Big d2 = Dot(u, u), d = d2.Sqrt();
    const Big r1 = p.radius.Value(), r2 = q.radius.Value();
    const Big foot = (d2 + r1 * r1 - r2 * r2) / (Big(2.0) * d);
    const Big h2 = r1 * r1 - foot * foot;
    const bool level = std::fabs(2 * (q.cy - p.cy).Value()) < 1e-6;
    const Big secant2 = level ? Big(0.25) : d2 / (u.y * u.y);
    Reference ref;
    ref.disc = (Big(4.0) * secant2 * h2).Value();
    const double scale = 1.0 + std::max(Scale(p), Scale(q));
    ref.slack = 64 * kEps * scale * scale * 4 * secant2.Value();
    ref.meet = ref.disc >= 1e-6;
    if (Big(0.0) < h2 && Big(0.0) < d) {
        const BigVec mid = c1 + (foot / d) * u;
        const BigVec right = (h2.Sqrt() / d) * BigVec{u.y, Big(0.0) - u.x};
        ref.first = mid + right;
        ref.second = mid - right;
    }
    return ref;
}

// The band where the original ordering and chord tests disagree about whether
// the centres are level; there the pick is checked against the original
// formulas instead (CirclesPickAsTheOriginalFormulas).
bool InLevelBand(const ECirc& p, const ECirc& q)
{
    const double dx = std::fabs((q.cx - p.cx).Value()), dy = std::fabs((q.cy - p.cy).Value());
    return (dy > 4e-7 && dy < 1.1e-6) || (dy < 1.1e-6 && dx < 1.1e-6);
}

// The worst distance of a returned point from either curve, relative to
// 1 + the largest input magnitude, by the new and the original formulas.
struct Worst {
    double now = 0.0;
    double original = 0.0;
    std::string nowCase, originalCase;
    void Note(double& worst, std::string& where, double error, const std::string& name)
    {
        if (error > worst) {
            worst = error;
            where = name;
        }
    }
};

Worst& Record()
{
    static Worst w;
    return w;
}

using Operation = std::function<bool(EPoint&)>;
using Residual = std::function<double(const BigVec&)>;

// One argument order of one configuration: the decision where the reference is
// clear about it, the point on both curves, and which crossing it is.
void CheckOrder(const std::string& name, const Operation& now, const Operation& original, const Residual& residual,
                double scale, const Reference& ref, bool firstOrder, bool judgeChoice)
{
    SCOPED_TRACE(name);
    EPoint got(7.0, -7.0);
    const bool ok = now(got);
    const bool clear = std::fabs(ref.disc - 1e-6) > ref.slack;
    if (clear) {
        EXPECT_EQ(ok, ref.meet) << "disc " << ref.disc;
    }
    if (!ok) {
        EXPECT_EQ(got.x.Value(), 0.0);
        EXPECT_EQ(got.y.Value(), 0.0);
    } else {
        const double error = residual(Of(got)) / scale;
        EXPECT_LE(error, kBound) << "at (" << got.x.Value() << ", " << got.y.Value() << ")";
        Record().Note(Record().now, Record().nowCase, error, name);
        const double separation = Distance(ref.first, ref.second);
        if (judgeChoice && clear && ref.meet && separation > 1e-6 * scale) {
            const BigVec& want = firstOrder ? ref.first : ref.second;
            const BigVec& other = firstOrder ? ref.second : ref.first;
            EXPECT_LT(Distance(Of(got), want), Distance(Of(got), other)) << "picked the other crossing";
        }
    }
    EPoint old;
    if (original(old)) {
        const double error = residual(Of(old)) / scale;
        Record().Note(Record().original, Record().originalCase, std::isnan(error) ? HUGE_VAL : error, name);
    }
}

void CheckLineCircle(const std::string& name, const ELine& line, const ECirc& c)
{
    const Reference ref = LineCircleReference(line, c);
    const RefLine l(line);
    const Residual residual = [&](const BigVec& x) {
        return std::max(l.DistanceTo(x).Value(), DistanceTo(c, x).Value());
    };
    const double scale = 1.0 + std::max(Scale(line), Scale(c));
    CheckOrder(
        name + ", line first", [&](EPoint& r) { return LineMeetsCircle(line, c, r); },
        [&](EPoint& r) { return original::LineMeetsCircle(line, c, r); }, residual, scale, ref, true, true);
    CheckOrder(
        name + ", circle first", [&](EPoint& r) { return CircleMeetsLine(c, line, r); },
        [&](EPoint& r) { return original::CircleMeetsLine(c, line, r); }, residual, scale, ref, false, true);
}

void CheckCircles(const std::string& name, const ECirc& p, const ECirc& q)
{
    const Reference ref = CirclesReference(p, q);
    const Residual residual = [&](const BigVec& x) {
        return std::max(DistanceTo(p, x).Value(), DistanceTo(q, x).Value());
    };
    const double scale = 1.0 + std::max(Scale(p), Scale(q));
    const bool judge = !InLevelBand(p, q);
    // Concentric within the tolerance fails whatever the radii.
    Reference asRule = ref;
    if (std::fabs(2 * (q.cx - p.cx).Value()) < 1e-6 && std::fabs(2 * (q.cy - p.cy).Value()) < 1e-6)
        asRule = Reference{false, 0.0, 0.0, {}, {}};
    CheckOrder(
        name + ", p first", [&](EPoint& r) { return CircleMeetsCircle(p, q, r); },
        [&](EPoint& r) { return original::CircleMeetsCircle(p, q, r); }, residual, scale, asRule, true, judge);
    CheckOrder(
        name + ", q first", [&](EPoint& r) { return CircleMeetsCircle(q, p, r); },
        [&](EPoint& r) { return original::CircleMeetsCircle(q, p, r); }, residual, scale, asRule, false, judge);
}

// Two lines: parallel by the tolerant slopes, as the rule says; otherwise the
// point on both. Where the lines cross far outside the inputs, rounding the
// point to doubles alone moves it by a rounding unit of its own coordinates,
// so the bound there is relative to the point's magnitude as well.
void CheckLines(const std::string& name, const ELine& a, const ELine& b)
{
    const RefLine la(a), lb(b);
    bool parallel = la.vertical && lb.vertical;
    bool clear = true;
    if (!la.vertical && !lb.vertical) {
        const Big slopes = (la.u.y / la.u.x - lb.u.y / lb.u.x).Abs();
        const double margin = 64 * kEps * (std::fabs((la.u.y / la.u.x).Value()) + std::fabs((lb.u.y / lb.u.x).Value()));
        parallel = slopes.Value() < 1e-6;
        clear = std::fabs(slopes.Value() - 1e-6) > margin;
    }
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(name + (order ? ", b first" : ", a first"));
        const ELine& l1 = order ? b : a;
        const ELine& l2 = order ? a : b;
        EPoint got(7.0, -7.0), old;
        const bool ok = IntersectLines(l1, l2, got);
        if (clear) {
            EXPECT_EQ(ok, !parallel);
        }
        if (!ok)
            continue;
        const Residual residual = [&](const BigVec& x) {
            return std::max(la.DistanceTo(x).Value(), lb.DistanceTo(x).Value());
        };
        const double scale = 1.0 + std::max({Scale(a), Scale(b), std::fabs(got.x.Value()), std::fabs(got.y.Value())});
        const double error = residual(Of(got)) / scale;
        EXPECT_LE(error, kBound);
        Record().Note(Record().now, Record().nowCase, error, name);
        if (original::IntersectLines(l1, l2, old)) {
            const double oldScale =
                1.0 + std::max({Scale(a), Scale(b), std::fabs(old.x.Value()), std::fabs(old.y.Value())});
            const double oldError = residual(Of(old)) / oldScale;
            Record().Note(Record().original, Record().originalCase, std::isnan(oldError) ? HUGE_VAL : oldError, name);
        }
    }
}

class Sampler {
public:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    double Exp10(double lo, double hi) { return std::pow(10.0, Uniform(lo, hi)); }
    double Sign() { return Uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0; }
    double Angle() { return Uniform(0.0, 2 * std::numbers::pi); }
    // Sizes from 1e-3 to 1e6, placed near the origin or up to 1e7 away from it.
    double Size() { return Exp10(-3.0, 6.0); }
    EPoint Centre(double size)
    {
        const double far = Uniform(0.0, 1.0) < 0.5 ? 0.0 : Exp10(0.0, 7.0);
        const double a = Angle();
        return EPoint(far * std::cos(a) + Uniform(-size, size), far * std::sin(a) + Uniform(-size, size));
    }
    // A line through `foot` in direction `angle`, given by two points.
    ELine LineAt(EPoint foot, double angle, double size)
    {
        const double t1 = Uniform(-2 * size, 2 * size), t2 = t1 + Sign() * Uniform(0.2 * size, 2 * size);
        const double ux = std::cos(angle), uy = std::sin(angle);
        const EPoint a(foot.x.Value() + t1 * ux, foot.y.Value() + t1 * uy);
        const EPoint b(foot.x.Value() + t2 * ux, foot.y.Value() + t2 * uy);
        return LineThrough(a, b);
    }
    // A line at `offset` from the centre of c, at `angle`.
    ELine LineNear(const ECirc& c, double offset, double angle)
    {
        const EPoint foot(c.cx.Value() - offset * std::sin(angle), c.cy.Value() + offset * std::cos(angle));
        return LineAt(foot, angle, c.radius.Value());
    }

private:
    std::mt19937_64 m_rng{20261216};
};

// A family of configurations; each trial checks one with every operation that applies.
struct Family {
    const char* name;
    std::function<void(Sampler&, const std::string&)> trial;
};

// Angles close to vertical or horizontal: `towards` plus an offset from 1e-12
// to 1e-2, so that some fall inside the verticality tolerance and most do not.
double NearAngle(Sampler& s, double towards)
{
    return towards + s.Sign() * s.Exp10(-12.0, -2.0);
}

const Family kFamilies[] = {
    {"random",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const ECirc c = Circle(o.x.Value(), o.y.Value(), s.Uniform(0.1, 1.0) * size);
         CheckLineCircle(n, s.LineNear(c, s.Uniform(-1.2, 1.2) * c.radius.Value(), s.Angle()), c);
         const double d = s.Uniform(0.0, 2.5) * size, a = s.Angle();
         CheckCircles(n, c,
                      Circle(o.x.Value() + d * std::cos(a), o.y.Value() + d * std::sin(a), s.Uniform(0.1, 1.5) * size));
         CheckLines(n, s.LineAt(o, s.Angle(), size), s.LineAt(s.Centre(size), s.Angle(), size));
     }},
    {"near-vertical line",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const ECirc c = Circle(o.x.Value(), o.y.Value(), size);
         const double angle = NearAngle(s, std::numbers::pi / 2);
         CheckLineCircle(n, s.LineNear(c, s.Uniform(-0.99, 0.99) * size, angle), c);
         CheckLines(n, s.LineNear(c, 0.0, angle), s.LineAt(o, s.Angle(), size));
         CheckLines(n + ", two steep", s.LineNear(c, 0.0, angle),
                    s.LineNear(c, size, NearAngle(s, std::numbers::pi / 2)));
     }},
    {"near-horizontal line",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const ECirc c = Circle(o.x.Value(), o.y.Value(), size);
         CheckLineCircle(n, s.LineNear(c, s.Uniform(-0.99, 0.99) * size, NearAngle(s, 0.0)), c);
     }},
    {"near-tangent line",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const ECirc c = Circle(o.x.Value(), o.y.Value(), size);
         const double offset = size * (1.0 + s.Sign() * s.Exp10(-16.0, -3.0));
         CheckLineCircle(n, s.LineNear(c, offset, s.Angle()), c);
     }},
    {"near-tangent circles",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const double r1 = size, r2 = s.Uniform(0.1, 2.0) * size, a = s.Angle();
         const bool outside = s.Uniform(0.0, 1.0) < 0.5;
         const double d =
             (outside ? r1 + r2 : std::fabs(r1 - r2) + 1e-3 * size) * (1.0 + s.Sign() * s.Exp10(-16.0, -3.0));
         CheckCircles(n, Circle(o.x.Value(), o.y.Value(), r1),
                      Circle(o.x.Value() + d * std::cos(a), o.y.Value() + d * std::sin(a), r2));
     }},
    {"nearly concentric circles",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const double d = s.Exp10(-7.0, -2.0) * size, a = s.Angle();
         const double r2 = size + s.Uniform(-0.9, 0.9) * d;
         CheckCircles(n, Circle(o.x.Value(), o.y.Value(), size),
                      Circle(o.x.Value() + d * std::cos(a), o.y.Value() + d * std::sin(a), r2));
     }},
    {"nearly level or stacked centres",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const double d = s.Uniform(0.1, 1.9) * size, off = s.Sign() * s.Exp10(-12.0, -3.0) * size;
         const bool stacked = s.Uniform(0.0, 1.0) < 0.5;
         const ECirc q = stacked ? Circle(o.x.Value() + off, o.y.Value() + s.Sign() * d, size)
                                 : Circle(o.x.Value() + s.Sign() * d, o.y.Value() + off, size);
         CheckCircles(n, Circle(o.x.Value(), o.y.Value(), size), q);
     }},
    {"nearly parallel lines",
     [](Sampler& s, const std::string& n) {
         const double size = s.Size();
         const EPoint o = s.Centre(size);
         const double a = s.Angle(), gap = s.Uniform(0.01, 1.0) * size;
         const ELine l1 = s.LineAt(o, a, size);
         const EPoint shifted(o.x.Value() - gap * std::sin(a), o.y.Value() + gap * std::cos(a));
         CheckLines(n, l1, s.LineAt(shifted, a + s.Sign() * s.Exp10(-9.0, -2.0), size));
     }},
};

TEST(IntersectAccuracyTest, EveryPointLiesOnBothCurvesAndIsTheRuleSCrossing)
{
    Sampler s;
    for (const Family& family : kFamilies) {
        for (int trial = 0; trial < 1500; ++trial) {
            family.trial(s, std::string(family.name) + " #" + std::to_string(trial));
            if (::testing::Test::HasFailure())
                return;  // one configuration is enough to look at
        }
    }
    std::printf("worst distance from a curve, relative to 1 + the largest input magnitude:\n"
                "  now      %.3g  (%s)\n  original %.3g  (%s)\n",
                Record().now, Record().nowCase.c_str(), Record().original, Record().originalCase.c_str());
    ::testing::Test::RecordProperty("worst_error_now", std::to_string(Record().now));
    ::testing::Test::RecordProperty("worst_error_original", std::to_string(Record().original));
}

// The cases the original arithmetic got plainly wrong: a steep line that is
// not vertical within the tolerance, and equal circles about centres that are
// nearly but not quite level.
TEST(IntersectAccuracyTest, SteepLinesAndNearlyLevelCentres)
{
    struct Row {
        std::string name;
        std::function<void(const std::string&)> check;
        std::function<bool()> originalOff;  // the original failed or was off the bound
    };
    std::vector<Row> rows;
    for (auto [R, dx] : {std::pair{10.0, 1.1e-6}, {100.0, 1.1e-6}, {100.0, 1e-5}, {1000.0, 1.1e-6}}) {
        const ELine line = LineThrough({R / 2, -R}, {R / 2 + dx, R});
        const ECirc c = Circle(0, 0, R);
        const std::string name = "steep line, R " + std::to_string(R) + ", dx " + std::to_string(dx);
        rows.push_back({name, [=](const std::string& n) { CheckLineCircle(n, line, c); },
                        [=] {
                            EPoint x;
                            return !original::LineMeetsCircle(line, c, x) || c.Distance(x) > kBound * (1 + R);
                        }});
    }
    for (auto [R, dy] : {std::pair{100.0, 6e-7}, {100.0, 1e-5}, {1000.0, 2e-6}}) {
        const ECirc p = Circle(0, 0, R), q = Circle(R, dy, R);
        const std::string name = "level centres, R " + std::to_string(R) + ", dy " + std::to_string(dy);
        rows.push_back({name, [=](const std::string& n) { CheckCircles(n, p, q); },
                        [=] {
                            EPoint x;
                            return !original::CircleMeetsCircle(p, q, x) || p.Distance(x) > kBound * (1 + R);
                        }});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.originalOff()) << "the fixture no longer shows the fault";
        row.check(row.name);
    }
}

// Just inside the tangency tolerance both orders fail, so the touching point is
// not offered as two; just outside it both orders give points on both curves,
// a pair that closes onto the touching point.
TEST(IntersectAccuracyTest, TangencyGivesOnePlaceNotTwo)
{
    const ECirc unit;
    const ECirc right = Circle(2.0, 0.0, 1.0);
    struct Row {
        const char* name;
        double h2;  // the half-chord squared
    };
    for (const Row& row : {Row{"inside the tolerance", 0.9e-6}, Row{"outside it", 1.1e-6}}) {
        SCOPED_TRACE(row.name);
        // A vertical line: the discriminant is h² itself.
        const double x = std::sqrt(1.0 - row.h2);
        const ELine line = LineThrough({x, 0.0}, {x, 1.0});
        // Circles about level centres: the discriminant is h² too.
        const ECirc q = Circle(2.0 * x, 0.0, 1.0);
        EPoint a, b, c, d;
        const bool meets = row.h2 > 1e-6;
        EXPECT_EQ(LineMeetsCircle(line, unit, a), meets);
        EXPECT_EQ(CircleMeetsLine(unit, line, b), meets);
        EXPECT_EQ(CircleMeetsCircle(unit, q, c), meets);
        EXPECT_EQ(CircleMeetsCircle(q, unit, d), meets);
        if (meets) {
            for (const EPoint& pt : {a, b, c, d})
                EXPECT_NEAR(pt.Distance(EPoint(x, 0.0)).Value(), 1e-3, 1e-4);
            EXPECT_LT(b.y.Value(), a.y.Value());
            EXPECT_LT(c.y.Value(), d.y.Value());  // the right of (0,0)→(2x,0) is below
        }
    }
    EPoint r;
    EXPECT_FALSE(CircleMeetsCircle(unit, right, r));
    EXPECT_FALSE(CircleMeetsCircle(right, unit, r));
}

// Which crossing each order picks, against the original formulas where those
// are accurate: centres and lines near the origin, crossings well apart, no
// steep chord. Same crossing to 1e-12 and the same success.
TEST(IntersectAccuracyTest, PicksTheCrossingsTheOriginalFormulasPicked)
{
    Sampler s;
    auto same = [](const std::string& name, const Operation& now, const Operation& original) {
        EPoint a, b;
        const bool ok = now(a), was = original(b);
        ASSERT_EQ(ok, was) << name;
        EXPECT_NEAR(a.x.Value(), b.x.Value(), 1e-12) << name;
        EXPECT_NEAR(a.y.Value(), b.y.Value(), 1e-12) << name;
    };
    for (int trial = 0; trial < 100000 && !::testing::Test::HasFailure(); ++trial) {
        const std::string n = "trial " + std::to_string(trial);
        const double cx = s.Uniform(-3, 3), cy = s.Uniform(-3, 3), r = s.Uniform(0.5, 3);
        const ECirc c = Circle(cx, cy, r);
        // Lines no steeper than 3:1, every fifth exactly vertical, every fifth exactly horizontal.
        const int shape = trial % 5;
        const double angle = shape == 0 ? std::numbers::pi / 2 : shape == 1 ? 0.0 : s.Uniform(-1.2, 1.2);
        const ELine line = s.LineNear(c, s.Uniform(-0.9, 0.9) * r, angle);
        same(
            n + " line first", [&](EPoint& x) { return LineMeetsCircle(line, c, x); },
            [&](EPoint& x) { return original::LineMeetsCircle(line, c, x); });
        same(
            n + " circle first", [&](EPoint& x) { return CircleMeetsLine(c, line, x); },
            [&](EPoint& x) { return original::CircleMeetsLine(c, line, x); });
        // Centres apart by a chord no steeper than 3:1 from the horizontal, or stacked
        // exactly, or level exactly.
        const double d = s.Uniform(0.3, 1.7) * r;
        const double a = shape == 0   ? std::numbers::pi / 2 * s.Sign()
                         : shape == 1 ? (s.Sign() > 0 ? 0.0 : std::numbers::pi)
                                      : s.Uniform(0.32, 2.82) * s.Sign();
        const ECirc q = Circle(cx + d * std::cos(a), shape == 1 ? cy : cy + d * std::sin(a), s.Uniform(0.6, 1.4) * r);
        if (std::fabs(q.radius.Value() - r) > 0.8 * d || q.radius.Value() + r < 1.2 * d)
            continue;  // near tangency the original's own error would decide
        same(
            n + " p first", [&](EPoint& x) { return CircleMeetsCircle(c, q, x); },
            [&](EPoint& x) { return original::CircleMeetsCircle(c, q, x); });
        same(
            n + " q first", [&](EPoint& x) { return CircleMeetsCircle(q, c, x); },
            [&](EPoint& x) { return original::CircleMeetsCircle(q, c, x); });
    }
}

// In the band where the centres' heights differ by 5e-7 up to 1e-6 the original
// ordering and chord tests disagree, and the pick is not simply the right-hand
// crossing. The new arithmetic keeps that pick: the point is nearer the
// original's than the other crossing.
TEST(IntersectAccuracyTest, KeepsTheOriginalPickInTheLevelBand)
{
    Sampler s;
    int judged = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const double dy = s.Sign() * s.Uniform(5e-7, 1e-6) * (trial % 4 == 0 ? 0.49 : 1.0);
        const double dx = trial % 4 == 0 ? s.Sign() * s.Uniform(5.01e-7, 1.5e-6) : s.Sign() * s.Uniform(0.5, 1.5);
        const ECirc p = Circle(s.Uniform(-1, 1), s.Uniform(-1, 1), 1.0);
        const ECirc q = Circle(p.cx.Value() + dx, p.cy.Value() + dy, trial % 4 == 0 ? 1.0 + 0.3 * std::fabs(dx) : 1.0);
        for (const auto& [a, b] : {std::pair{p, q}, std::pair{q, p}}) {
            SCOPED_TRACE("trial " + std::to_string(trial));
            EPoint now, was;
            if (!original::CircleMeetsCircle(a, b, was))
                continue;  // the original's own cancellation, the fault being mended
            ASSERT_TRUE(CircleMeetsCircle(a, b, now));
            const Reference ref = CirclesReference(a, b);
            const double toFirst = Distance(Of(was), ref.first), toSecond = Distance(Of(was), ref.second);
            if (std::min(toFirst, toSecond) > 0.25 * Distance(ref.first, ref.second))
                continue;  // the original's point is too far off to tell which crossing it meant
            const BigVec& meant = toFirst < toSecond ? ref.first : ref.second;
            const BigVec& other = toFirst < toSecond ? ref.second : ref.first;
            EXPECT_LT(Distance(Of(now), meant), Distance(Of(now), other));
            ++judged;
        }
    }
    EXPECT_GT(judged, 1000);
}

}  // namespace
