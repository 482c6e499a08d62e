// The shipped exercises against the geometry they ask for: each goal is given
// here by a closed form in the given points, independent of the file's own
// reference, and the reference's goal must agree with it at the drawn
// positions and at every moved one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EExercise.h"
#include "ExerciseCheck.h"

namespace {

struct V {
    double x, y;
};
V operator+(V a, V b)
{
    return {a.x + b.x, a.y + b.y};
}
V operator-(V a, V b)
{
    return {a.x - b.x, a.y - b.y};
}
V operator*(double k, V a)
{
    return {k * a.x, k * a.y};
}
double Dot(V a, V b)
{
    return a.x * b.x + a.y * b.y;
}
double Length(V a)
{
    return std::hypot(a.x, a.y);
}
// `a` turned anticlockwise by `degrees`.
V Turn(V a, double degrees)
{
    const double t = degrees * M_PI / 180;
    return {a.x * std::cos(t) - a.y * std::sin(t), a.x * std::sin(t) + a.y * std::cos(t)};
}
V Unit(V a)
{
    return (1 / Length(a)) * a;
}

EObject Point(V p)
{
    return EObject(EPoint(p.x, p.y));
}
EObject Line(V p, V direction)
{
    ELine l;
    l.Set(EPoint(p.x, p.y), EPoint(p.x + direction.x, p.y + direction.y));
    EObject o;
    o.SetLine(l);
    return o;
}
EObject Circle(V centre, double radius)
{
    ECirc c;
    c.cx = centre.x;
    c.cy = centre.y;
    c.radius = radius;
    EObject o;
    o.SetCirc(c);
    return o;
}

// Drops a perpendicular from p to the line ab and goes as far again beyond its foot. For p = (1,
// 2), a = (0, 0), b = (2, 0) the factor is 2 / 4, the foot (1, 0) and the image (1, -2). a and b
// must differ.
V Mirror(V p, V a, V b)
{
    const V d = b - a;
    const V foot = a + (Dot(p - a, d) / Dot(d, d)) * d;
    return 2 * foot - p;
}

// Solves the two equations n_i · x = c_i.
V Meet(V n1, double c1, V n2, double c2)
{
    // Cramer's rule. The determinant is zero when the normals are parallel, so callers must pass
    // lines that really cross.
    const double det = n1.x * n2.y - n1.y * n2.x;
    return {(c1 * n2.y - c2 * n1.y) / det, (n1.x * c2 - n2.x * c1) / det};
}

// The point as far from a, b and c: on the two perpendicular bisectors.
V Circumcentre(V a, V b, V c)
{
    // Equal distance from a and b reduces to (b - a) · x = (|b|² - |a|²) / 2, and likewise for c.
    // For (0, 0), (2, 0), (0, 2) both right sides are 2 and the determinant is 4, giving (1, 1).
    // Points in one line have no such centre.
    return Meet(b - a, (Dot(b, b) - Dot(a, a)) / 2, c - a, (Dot(c, c) - Dot(a, a)) / 2);
}

using Truth = std::function<std::vector<EObject>(const std::vector<V>&)>;

// The corners of the regular n-gon about g[0] with a corner at g[1], but that one.
std::vector<EObject> Polygon(const std::vector<V>& g, int n)
{
    std::vector<EObject> out;
    // Starting at 1 leaves out the corner already given. For n = 4 the turns are 90, 180 and 270
    // degrees.
    for (int k = 1; k < n; ++k)
        out.push_back(Point(g[0] + Turn(g[1] - g[0], 360.0 * k / n)));
    return out;
}

const std::map<std::string, Truth>& Truths()
{
    static const std::map<std::string, Truth> truths = {
        {"01-double", [](auto& g) { return std::vector{Point(2 * g[1] - g[0])}; }},
        {"02-reflect-point", [](auto& g) { return std::vector{Point(Mirror(g[2], g[0], g[1]))}; }},
        {"03-equilateral",
         [](auto& g) {
             const V apex = g[0] + Turn(g[1] - g[0], 60);
             return std::vector{Line(g[0], apex - g[0]), Line(g[1], apex - g[1])};
         }},
        {"04-perpendicular-bisector",
         [](auto& g) { return std::vector{Line(0.5 * (g[0] + g[1]), Turn(g[1] - g[0], 90))}; }},
        {"05-midpoint", [](auto& g) { return std::vector{Point(0.5 * (g[0] + g[1]))}; }},
        {"06-perpendicular-from-point", [](auto& g) { return std::vector{Line(g[2], Turn(g[1] - g[0], 90))}; }},
        {"07-perpendicular-at-point", [](auto& g) { return std::vector{Line(g[0], Turn(g[1] - g[0], 90))}; }},
        {"08-angle-bisector", [](auto& g) { return std::vector{Line(g[0], Unit(g[1] - g[0]) + Unit(g[2] - g[0]))}; }},
        {"09-parallel", [](auto& g) { return std::vector{Line(g[2], g[1] - g[0])}; }},
        {"10-copy-length", [](auto& g) { return std::vector{Circle(g[2], Length(g[1] - g[0]))}; }},
        {"11-angle-30", [](auto& g) { return std::vector{Line(g[0], Turn(g[1] - g[0], 30))}; }},
        {"12-tangent-at-point", [](auto& g) { return std::vector{Line(g[1], Turn(g[1] - g[0], 90))}; }},
        {"13-triangle-in-circle",
         [](auto& g) {
             return std::vector{Point(g[0] + Turn(g[1] - g[0], 120)), Point(g[0] + Turn(g[1] - g[0], 240))};
         }},
        {"14-hexagon", [](auto& g) { return Polygon(g, 6); }},
        {"15-square-in-circle", [](auto& g) { return Polygon(g, 4); }},
        {"16-square",
         [](auto& g) {
             const V up = Turn(g[1] - g[0], 90);
             return std::vector{Point(g[1] + up), Point(g[0] + up)};
         }},
        {"17-square-on-diagonal",
         [](auto& g) {
             const V m = 0.5 * (g[0] + g[1]);
             const V half = 0.5 * Turn(g[1] - g[0], 90);
             return std::vector{Point(m + half), Point(m - half)};
         }},
        {"18-circumcircle",
         [](auto& g) {
             const V o = Circumcentre(g[0], g[1], g[2]);
             return std::vector{Circle(o, Length(g[0] - o))};
         }},
        {"19-centre-of-circle", [](auto& g) { return std::vector{Point(Circumcentre(g[0], g[1], g[2]))}; }},
        {"20-tangents",
         [](auto& g) {
             // Seen from C, the circle about A of radius r spans asin(r / |AC|) either side of CA.
             const V ca = g[0] - g[2];
             const double half = std::asin(Length(g[1] - g[0]) / Length(ca)) * 180 / M_PI;
             return std::vector{Line(g[2], Turn(ca, half)), Line(g[2], Turn(ca, -half))};
         }},
        {"21-sqrt3", [](auto& g) { return std::vector{Point(g[0] + std::sqrt(3.0) * (g[1] - g[0]))}; }},
        {"22-sqrt2", [](auto& g) { return std::vector{Point(g[1] + std::sqrt(2.0) * (g[1] - g[0]))}; }},
        {"23-trisect",
         [](auto& g) {
             return std::vector{Point(g[0] + (1.0 / 3) * (g[1] - g[0])), Point(g[0] + (2.0 / 3) * (g[1] - g[0]))};
         }},
        {"24-golden-section",
         [](auto& g) { return std::vector{Point(g[0] + ((std::sqrt(5.0) - 1) / 2) * (g[1] - g[0]))}; }},
        {"25-orthocentre",
         [](auto& g) {
             // On the altitude from A (perpendicular to BC) and the one from B.
             return std::vector{Point(Meet(g[2] - g[1], Dot(g[2] - g[1], g[0]), g[2] - g[0], Dot(g[2] - g[0], g[1])))};
         }},
        {"26-centroid", [](auto& g) { return std::vector{Point((1.0 / 3) * (g[0] + g[1] + g[2]))}; }},
        {"27-incircle",
         [](auto& g) {
             const double a = Length(g[2] - g[1]), b = Length(g[2] - g[0]), c = Length(g[1] - g[0]);
             const double s = (a + b + c) / 2;
             const double area = std::sqrt(s * (s - a) * (s - b) * (s - c));
             return std::vector{Circle((1 / (2 * s)) * (a * g[0] + b * g[1] + c * g[2]), area / s)};
         }},
        {"28-pentagon", [](auto& g) { return Polygon(g, 5); }},
        // g[2] is C, the start's point on AB, where the trial slid it.
        {"29-perpendicular-anywhere", [](auto& g) { return std::vector{Line(g[2], Turn(g[1] - g[0], 90))}; }},
        {"30-perpendicular-own-point", [](auto& g) { return std::vector{Line(g[2], Turn(g[1] - g[0], 90))}; }},
    };
    return truths;
}

TEST(ExerciseTruth, EveryGoalIsWhatItsExerciseAsksForAtEveryTrial)
{
    const auto files = ShippedExercises({TESMAR_EXERCISES});
    ASSERT_EQ(files.size(), Truths().size());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        const auto truth = Truths().find(name);
        ASSERT_NE(truth, Truths().end()) << "no closed form for this exercise";
        const EExerciseLoad load = LoadExerciseFile(file);
        ASSERT_TRUE(load.ok()) << load.error;
        const EExercise& exercise = *load.exercise;
        for (std::size_t t = 0; t < exercise.trials.size(); ++t) {
            SCOPED_TRACE("trial " + std::to_string(t));
            const EExercise::Trial& trial = exercise.trials[t];
            std::vector<V> given;
            for (const EPoint& p : trial.given)
                given.push_back({p.x.Value(), p.y.Value()});
            // The start's points on curves follow, as the trial placed them.
            for (int32_t n = 1; n <= exercise.startCount; ++n)
                if (exercise.steps[n - 1].IsOn() && trial.objects[n - 1].point)
                    given.push_back({trial.objects[n - 1].point->x.Value(), trial.objects[n - 1].point->y.Value()});
            // Each expected object is one goal and each goal one expected object, in any order.
            const std::vector<EObject> expected = truth->second(given);
            ASSERT_EQ(expected.size(), exercise.goal.size());
            std::vector<char> used(exercise.goal.size(), 0);
            for (std::size_t e = 0; e < expected.size(); ++e) {
                bool found = false;
                for (std::size_t k = 0; k < exercise.goal.size() && !found; ++k)
                    if (!used[k] && SameGeometry(trial.objects[exercise.goal[k] - 1], expected[e]))
                        found = true, used[k] = 1;
                EXPECT_TRUE(found) << "expected object " << e << " is not among the goals";
            }
        }
    }
}

}  // namespace
