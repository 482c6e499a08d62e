#include "TrialClearance.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "ExerciseCheck.h"

namespace {

// Points along a path at which the clearance is measured: a given point moves
// at most a fifth of the least distance between two of them, so between two
// of these it moves under 1.5 % of that, well inside the clearance asked for.
constexpr int kCheckpoints = 16;

double Sine(const ELine& l, const ELine& m)
{
    const double ax = l.p2.x.Value() - l.p1.x.Value(), ay = l.p2.y.Value() - l.p1.y.Value();
    const double bx = m.p2.x.Value() - m.p1.x.Value(), by = m.p2.y.Value() - m.p1.y.Value();
    return std::fabs(ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
}

double StepClearance(const std::vector<EObject>& objects, const ERecord& r, int32_t n, double scale)
{
    // A point on a curve is made wherever it slides: it has no case apart.
    if (r.IsOn())
        return objects[n - 1].kind == kVoid ? 0 : INFINITY;
    if (objects[n - 1].kind == kVoid || r.a < 1 || r.b < 1 || r.a >= n || r.b >= n)
        return 0;
    const EObject& a = objects[r.a - 1];
    const EObject& b = objects[r.b - 1];
    if (r.kind != kPoint)
        return a.point && b.point ? a.point->Distance(*b.point).Value() / scale : 0;
    if (a.line && b.line)
        return Sine(*a.line, *b.line);
    // Two curves of which one is a circle: the swapped parents give the other crossing.
    EObject one, other;
    if (!one.Derive(a, b, kPoint) || !other.Derive(b, a, kPoint))
        return 0;
    return one.point->Distance(*other.point).Value() / scale;
}

}  // namespace

double Clearance(std::span<const ERecord> records, const std::vector<EObject>& objects, double scale,
                 const std::vector<char>& needed)
{
    double least = INFINITY;
    for (std::size_t i = 0; i < records.size() && i < objects.size(); ++i) {
        if (records[i].IsGiven() || (!needed.empty() && !needed[i]))
            continue;
        least = std::min(least, StepClearance(objects, records[i], static_cast<int32_t>(i + 1), scale));
    }
    return least;
}

bool ClearPath(std::span<const ERecord> records, const std::vector<EObject>& atFrom, std::span<const EPoint> from,
               std::span<const EPoint> to, double scale, const std::vector<char>& needed,
               std::span<const double> alongTo)
{
    std::vector<EPoint> stage(from.begin(), from.end());
    std::vector<double> along(alongTo.begin(), alongTo.end());
    for (int k = 1; k <= kCheckpoints; ++k) {
        const double t = double(k) / kCheckpoints;
        for (std::size_t g = 0; g < stage.size() && g < to.size(); ++g)
            stage[g] = EPoint(from[g].x.Value() + t * (to[g].x.Value() - from[g].x.Value()),
                              from[g].y.Value() + t * (to[g].y.Value() - from[g].y.Value()));
        for (std::size_t i = 0; i < along.size() && i < records.size(); ++i)
            along[i] = records[i].along + t * (alongTo[i] - records[i].along);
        const std::vector<EObject> objects = FollowRecords(records, atFrom, from, stage, needed, along);
        if (Clearance(records, objects, scale, needed) < kTrialClearance)
            return false;
    }
    return true;
}

double GivenScale(std::span<const EPoint> given)
{
    double least = INFINITY;
    for (std::size_t i = 0; i < given.size(); ++i)
        for (std::size_t j = i + 1; j < given.size(); ++j)
            least = std::min(least, given[i].Distance(given[j]).Value());
    return least;
}

namespace {

// Fixed 64-bit mixing, so the trials are the same on every platform and
// standard library (the distributions of <random> are not).
double Uniform(std::mt19937_64& engine)
{
    return double(engine() >> 11) * 0x1.0p-53;
}

// Parameters for the points on curves of `records` after the first `kept`,
// moved by up to kMoveShare * scale along their carriers; the first `kept`
// from `keep`. Empty when there are none.
std::vector<double> DrawAlong(std::span<const ERecord> records, const std::vector<EObject>& objects, double scale,
                              std::mt19937_64& engine, int32_t kept, std::span<const double> keep)
{
    if (std::none_of(records.begin(), records.end(), [](const ERecord& r) { return r.IsOn(); }))
        return {};
    std::vector<double> along(records.size(), 0.0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ERecord& r = records[i];
        if (!r.IsOn())
            continue;
        if (static_cast<int32_t>(i) < kept) {
            along[i] = i < keep.size() ? keep[i] : r.along;
            continue;
        }
        const EObject& carrier = r.a >= 1 && r.a <= static_cast<int32_t>(objects.size()) ? objects[r.a - 1] : EObject();
        const double size = carrier.line   ? carrier.line->P1().Distance(carrier.line->P2()).Value()
                            : carrier.circ ? carrier.circ->Radius().Value()
                                           : 0.0;
        const double u = 2.0 * Uniform(engine) - 1.0;
        along[i] = size > 0.0 ? r.along + u * std::min(kMoveShare * scale / size, 1.0) : r.along;
    }
    return along;
}

}  // namespace

std::vector<double> TrialAlong(std::span<const ERecord> records, const std::vector<EObject>& objects,
                               const EExercise::Trial& trial, int32_t kept, uint64_t seed, double scale)
{
    std::mt19937_64 engine(seed);
    return DrawAlong(records, objects, scale, engine, kept, trial.along);
}

std::vector<EExercise::Trial> MovedTrials(std::span<const ERecord> records, const EExercise::Trial& base, double scale,
                                          uint64_t seed, int count, int draws, const std::vector<char>& needed)
{
    std::vector<EExercise::Trial> trials;
    const double reach = kMoveShare * scale;
    std::mt19937_64 engine(seed);
    for (int draw = 0; draw < draws && static_cast<int>(trials.size()) < count; ++draw) {
        EExercise::Trial trial;
        for (std::size_t i = 0; i < base.given.size(); ++i) {
            const EPoint& p = base.given[i];
            if (i < records.size() && !records[i].IsGiven()) {
                trial.given.push_back(p);
                continue;
            }
            // Uniform in the disc of radius `reach` about the point.
            const double r = reach * std::sqrt(Uniform(engine));
            const double angle = 2 * M_PI * Uniform(engine);
            trial.given.emplace_back(p.x.Value() + r * std::cos(angle), p.y.Value() + r * std::sin(angle));
        }
        trial.along = DrawAlong(records, base.objects, scale, engine, 0, {});
        trial.objects = FollowRecords(records, base.objects, base.given, trial.given, needed, trial.along);
        bool made = true;
        for (std::size_t i = 0; i < trial.objects.size() && made; ++i)
            made = (!needed.empty() && !needed[i]) || base.objects[i].kind == kVoid || trial.objects[i].kind != kVoid;
        // A draw that passes near a degeneracy could make a step something
        // else; the next draw is taken instead.
        if (made && ClearPath(records, base.objects, base.given, trial.given, scale, needed, trial.along))
            trials.push_back(std::move(trial));
    }
    return trials;
}
