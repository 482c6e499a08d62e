/*
 * Turns one goal step into a phrase built on the exercise's given points. GoalWords takes the
 * exercise's own name for the step if there is one, and otherwise looks up the step's object in
 * the first trial and passes it to the describer for a point, a line or a circle. Each describer
 * compares that object with the given points within kTolerance, tries the wordings in a fixed
 * order and falls back to plain coordinates or a number. The patterns pass through In for the
 * reader's language before FillText puts the names and numbers in.
 */
#include "GoalWords.h"

#include <cmath>
#include <cstdio>

#include "CoreTexts.h"
#include "EList.h"

namespace {

// The pattern in the reader's language.
std::string In(const char* english)
{
    // The context must be the one in the QT_TRANSLATE_NOOP marks below: those only mark a literal
    // for extraction, and the lookup happens here.
    return CoreText("GoalWords", english);
}

std::string Name(std::size_t index)
{
    // Indexes into `given` count from 0, step numbers from 1.
    return std::string(1, PointLetter(static_cast<int32_t>(index + 1)));
}

// A number as the reader's language writes it, with its decimal separator
// taken from the translation of "0.5".
std::string Number(double v)
{
    char text[32];
    // Values within the tolerance of zero become exactly 0, so rounding noise such as -1e-12 does
    // not reach the text. Four significant digits remain: 1/3 gives 0.3333.
    std::snprintf(text, sizeof text, "%.4g", std::fabs(v) < kTolerance ? 0.0 : v);
    //: A number with a decimal part as the language writes it (German and French: 0,5). Its separator goes into every
    //: number of these texts.
    const std::string half = In(QT_TRANSLATE_NOOP("GoalWords", "0.5"));
    // "0,5" yields the separator ",". Everything between the 0 and the 5 is taken, so a separator
    // of several bytes stays whole; a translation of another shape falls back to ".".
    const bool shaped = half.size() >= 3 && half.front() == '0' && half.back() == '5';
    const std::string separator = shaped ? half.substr(1, half.size() - 2) : std::string(".");
    std::string out;
    for (const char c : std::string_view(text))
        out += c == '.' ? separator : std::string(1, c);
    return out;
}

std::string Coordinates(double x, double y)
{
    //: A point's coordinates. Where the decimal separator is a comma, a semicolon parts them: (0,5; 1).
    return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "(%1, %2)")), Number(x), Number(y));
}

// The given point at `p`, or npos.
std::size_t GivenAt(const EExercise& e, double x, double y)
{
    for (std::size_t i = 0; i < e.given.size(); ++i)
        if (std::hypot(e.given[i].x.Value() - x, e.given[i].y.Value() - y) < kTolerance)
            return i;
    return std::string::npos;
}

struct Direction {
    double x, y;
};

// The name "XY" of two given points whose line runs parallel (or, with
// `perpendicular`, at a right angle) to `d`; empty when none does.
std::string PairAlong(const EExercise& e, Direction d, bool perpendicular)
{
    for (std::size_t i = 0; i < e.given.size(); ++i)
        for (std::size_t j = i + 1; j < e.given.size(); ++j) {
            const double gx = e.given[j].x.Value() - e.given[i].x.Value();
            const double gy = e.given[j].y.Value() - e.given[i].y.Value();
            const double product = perpendicular ? gx * d.x + gy * d.y : gx * d.y - gy * d.x;
            // The product is |g||d| times the sine of the angle (the cosine for `perpendicular`),
            // so scaling the bound by both lengths makes this a test of angle alone. Two
            // coinciding given points give 0 < 0, which is false, and so never name a direction.
            if (std::fabs(product) < kTolerance * std::hypot(gx, gy) * std::hypot(d.x, d.y))
                return Name(i) + Name(j);
        }
    return {};
}

std::string PointWords(const EExercise& e, double x, double y)
{
    for (std::size_t i = 0; i < e.given.size(); ++i)
        for (std::size_t j = i + 1; j < e.given.size(); ++j) {
            ELine l;
            if (l.Set(e.given[i], e.given[j]) && l.Distance(EPoint(x, y)) < kTolerance)
                return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the point of the line %1 at %2")), Name(i) + Name(j),
                                Coordinates(x, y));
        }
    return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the point at %1")), Coordinates(x, y));
}

std::string LineWords(const EExercise& e, const ELine& l)
{
    std::vector<std::size_t> on;
    for (std::size_t i = 0; i < e.given.size(); ++i)
        if (l.Distance(e.given[i]) < kTolerance)
            on.push_back(i);
    // With three or more given points on the line, the first two in order name it.
    if (on.size() >= 2)
        return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the line %1")), Name(on[0]) + Name(on[1]));
    const Direction d{l.p2.x.Value() - l.p1.x.Value(), l.p2.y.Value() - l.p1.y.Value()};
    const std::string through = on.empty() ? Coordinates(l.p1.x.Value(), l.p1.y.Value()) : Name(on[0]);
    // Parallel is tried before perpendicular. With A(0,0), B(4,0) and C(0,3), the upright line
    // through B is "parallel to AC", though it is also perpendicular to AB.
    if (const std::string pair = PairAlong(e, d, false); !pair.empty())
        return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the line through %1 parallel to %2")), through, pair);
    if (const std::string pair = PairAlong(e, d, true); !pair.empty())
        return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the line through %1 perpendicular to %2")), through, pair);
    return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the line through %1 and %2")), through,
                    Coordinates(l.p2.x.Value(), l.p2.y.Value()));
}

std::string CircleWords(const EExercise& e, const ECirc& c)
{
    const double cx = c.cx.Value(), cy = c.cy.Value(), r = c.radius.Value();
    const std::size_t centre = GivenAt(e, cx, cy);
    const std::string about = centre == std::string::npos ? Coordinates(cx, cy) : Name(centre);
    // A radius equal to a distance between given points comes first, so the circle about A through
    // B reads "with radius AB". The "through" wording below is thus in effect for centres that are
    // not given points.
    for (std::size_t i = 0; i < e.given.size(); ++i)
        for (std::size_t j = i + 1; j < e.given.size(); ++j)
            if (std::fabs(e.given[i].Distance(e.given[j]).Value() - r) < kTolerance)
                return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the circle about %1 with radius %2")), about,
                                Name(i) + Name(j));
    for (std::size_t i = 0; i < e.given.size(); ++i)
        if (std::fabs(std::hypot(e.given[i].x.Value() - cx, e.given[i].y.Value() - cy) - r) < kTolerance)
            return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the circle about %1 through %2")), about, Name(i));
    return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "the circle about %1 of radius %2")), about, Number(r));
}

}  // namespace

std::string GoalWords(const EExercise& exercise, int32_t step)
{
    // The exercise's own name for a goal says what the statement meant.
    for (std::size_t i = 0; i < exercise.goal.size() && i < exercise.goalNames.size(); ++i)
        if (exercise.goal[i] == step && !exercise.goalNames[i].empty())
            return exercise.goalNames[i];
    // Steps count from 1 and objects from 0. Without a trial, with a step out of range, or with an
    // object that holds no point, line or circle, the bare step number is the answer.
    const bool known =
        !exercise.trials.empty() && step >= 1 && step <= static_cast<int32_t>(exercise.trials.front().objects.size());
    if (known) {
        const EObject& o = exercise.trials.front().objects[step - 1];
        if (o.point)
            return PointWords(exercise, o.point->x.Value(), o.point->y.Value());
        if (o.line)
            return LineWords(exercise, *o.line);
        if (o.circ)
            return CircleWords(exercise, *o.circ);
    }
    return FillText(In(QT_TRANSLATE_NOOP("GoalWords", "step %1")), std::to_string(step));
}
