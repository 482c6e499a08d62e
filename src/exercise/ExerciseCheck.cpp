#include "ExerciseCheck.h"

#include <algorithm>
#include <cmath>

#include "CoreTexts.h"
#include "EDerive.h"
#include "EList.h"
#include "GoalWords.h"
#include "TrialClearance.h"

namespace {

// Equal stages between the given positions and a trial's to start from (the
// givens move at most a fifth of their least distance, and trials are chosen
// clear of every degeneracy, TrialClearance.h); FollowInStages halves any
// stage after which a crossing could be either.
constexpr int kFollowStages = 8;

// Distance from q to the line through p1 and p2 (which differ).
double LineDistance(const EPoint& p1, const EPoint& p2, const EPoint& q)
{
    // The cross product is base times height of the triangle p1, p2, q, so dividing by the base
    // leaves the height. With p1 (0, 0), p2 (4, 0) and q (1, 3) it is 4 * 3 - 0 * 1 = 12, and 12 /
    // 4 gives 3.
    const double dx = p2.x.Value() - p1.x.Value();
    const double dy = p2.y.Value() - p1.y.Value();
    const double cross = dx * (q.y.Value() - p1.y.Value()) - dy * (q.x.Value() - p1.x.Value());
    return std::fabs(cross) / std::hypot(dx, dy);
}

bool SameLine(const ELine& l, const ELine& m, double tolerance = kTolerance)
{
    return LineDistance(l.p1, l.p2, m.p1) < tolerance && LineDistance(l.p1, l.p2, m.p2) < tolerance &&
           LineDistance(m.p1, m.p2, l.p1) < tolerance && LineDistance(m.p1, m.p2, l.p2) < tolerance;
}

// A goal is met only when it is matched far more closely than the kernel's
// tolerance allows: a third found by repeated halving, or a root to seven
// digits, lands within 1e-6 of the answer, and with two given points every
// trial is a similar copy of the figure, so moving them never magnifies the
// error. Exact constructions in doubles stay within 1e-13 or so of the size.
constexpr double kGoalShare = 1e-9;

// How closely a goal must be matched for given points at `given`: a part of
// the figure's size (the greatest distance between two given points), never
// looser than the kernel's own tolerance.
double GoalTolerance(std::span<const EPoint> given)
{
    double size = 0.0;
    for (std::size_t i = 0; i < given.size(); ++i)
        for (std::size_t j = i + 1; j < given.size(); ++j)
            size = std::max(size, given[i].Distance(given[j]).Value());
    return std::min(kTolerance, kGoalShare * size);
}

double PointDistance(const EPoint& p, const EPoint& q)
{
    return std::hypot(p.x.Value() - q.x.Value(), p.y.Value() - q.y.Value());
}

// SameGeometry with `tolerance` in place of the kernel's.
bool MatchesGoal(const EObject& x, const EObject& y, double tolerance)
{
    if (x.kind != y.kind)
        return false;
    if (x.point && y.point)
        return PointDistance(*x.point, *y.point) < tolerance;
    if (x.line && y.line)
        return SameLine(*x.line, *y.line, tolerance);
    if (x.circ && y.circ)
        return std::hypot(x.circ->cx.Value() - y.circ->cx.Value(), x.circ->cy.Value() - y.circ->cy.Value()) <
                   tolerance &&
               std::fabs(x.circ->radius.Value() - y.circ->radius.Value()) < tolerance;
    return false;
}

bool Derivable(const std::vector<EObject>& objects, const ERecord& r, int32_t n)
{
    if (r.IsOn())
        return r.a >= 1 && r.a < n && objects[r.a - 1].kind != kVoid;
    return r.a >= 1 && r.a < n && r.b >= 1 && r.b < n && objects[r.a - 1].kind != kVoid &&
           objects[r.b - 1].kind != kVoid;
}

// Positions may cover only the first given points: with two positions, a given step 3 falls back
// to the place stored in its record.
EPoint GivenAt(const ERecord& r, int32_t n, std::span<const EPoint> positions)
{
    return n <= static_cast<int32_t>(positions.size()) ? positions[n - 1] : r.at;
}

EStepRule RuleOf(const ERecord& r, double along)
{
    return {r.kind, r.a, r.b, CrossingOfOrder(r.a, r.b), along};
}

EStepRule RuleOf(const ERecord& r)
{
    return RuleOf(r, r.along);
}

// The second parent's object; none for a point on a curve.
const EObject& SecondParent(const std::vector<EObject>& objects, const ERecord& r)
{
    static const EObject kNone;
    return r.b >= 1 ? objects[r.b - 1] : kNone;
}

// The step n derived from already derived objects, as the list derives it.
void DeriveOne(std::vector<EObject>& objects, const ERecord& r, int32_t n)
{
    EObject& out = objects[n - 1];
    if (!Derivable(objects, r, n))
        out.Clear();
    else
        DeriveStep(RuleOf(r), objects[r.a - 1], SecondParent(objects, r), out);
}

}  // namespace

bool SameGeometry(const EObject& x, const EObject& y)
{
    if (x.kind != y.kind)
        return false;
    if (x.point && y.point)
        return *x.point == *y.point;
    if (x.line && y.line)
        return SameLine(*x.line, *y.line);
    if (x.circ && y.circ)
        return x.circ->cx == y.circ->cx && x.circ->cy == y.circ->cy && x.circ->radius == y.circ->radius;
    // Objects that share no kind of geometry end here, so two steps without any do not count as
    // equal.
    return false;
}

std::vector<EObject> DeriveRecords(std::span<const ERecord> records, std::span<const EPoint> positions)
{
    // Sized up front, so every step has its slot from the beginning and references into the vector
    // stay valid while it is filled.
    std::vector<EObject> objects(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto n = static_cast<int32_t>(i + 1);
        if (records[i].IsGiven())
            objects[i].SetPoint(GivenAt(records[i], n, positions));
        else
            DeriveOne(objects, records[i], n);
    }
    return objects;
}

std::vector<EObject> FollowRecords(std::span<const ERecord> records, const std::vector<EObject>& atFrom,
                                   std::span<const EPoint> from, std::span<const EPoint> to,
                                   const std::vector<char>& needed, std::span<const double> alongTo)
{
    std::vector<EObject> objects = atFrom;
    std::vector<EObject> next = atFrom;
    std::vector<EPoint> stage(from.begin(), from.end());
    // How far the given points move over the whole way: a stage moves them a
    // fraction of it.
    double length = 0.0;
    for (std::size_t g = 0; g < from.size() && g < to.size(); ++g)
        length = std::max(length, from[g].Distance(to[g]).Value());
    double done = 0.0;
    FollowInStages(
        [&](double t, bool sure) {
            for (std::size_t g = 0; g < stage.size() && g < to.size(); ++g)
                stage[g] = t >= 1.0 ? to[g]
                                    : EPoint(from[g].x.Value() + t * (to[g].x.Value() - from[g].x.Value()),
                                             from[g].y.Value() + t * (to[g].y.Value() - from[g].y.Value()));
            bool clear = true;
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (!needed.empty() && !needed[i])
                    continue;
                const ERecord& r = records[i];
                const auto n = static_cast<int32_t>(i + 1);
                if (r.IsGiven()) {
                    next[i].SetPoint(GivenAt(r, n, stage));
                } else if (objects[i].kind == kVoid || !Derivable(next, r, n)) {
                    next[i].Clear();  // a step lost at an earlier stage stays lost
                } else if (r.IsOn()) {
                    const double along =
                        i < alongTo.size() ? (t >= 1.0 ? alongTo[i] : r.along + t * (alongTo[i] - r.along)) : r.along;
                    DeriveStep(RuleOf(r, along), next[r.a - 1], EObject(), next[i]);
                } else if (!objects[i].point) {
                    DeriveStep(RuleOf(r), next[r.a - 1], next[r.b - 1], next[i]);
                } else {
                    // The crossing nearest the one before, whichever the
                    // records' order names.
                    int8_t taken = 0;
                    bool sureOfThis = true;
                    FollowStep(RuleOf(r), next[r.a - 1], next[r.b - 1], *objects[i].point, (t - done) * length, next[i],
                               &taken, &sureOfThis);
                    clear = clear && sureOfThis;
                }
            }
            if (!clear && !sure)
                return EStage::kUnclear;
            std::swap(objects, next);
            done = t;
            return EStage::kMade;
        },
        kFollowStages);
    return objects;
}

std::vector<ERecord> RecordsOf(const EList& list)
{
    std::vector<ERecord> records(static_cast<std::size_t>(list.stepCount()));
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        ERecord& r = records[n - 1];
        r.a = s.parentA;
        r.b = s.parentB;
        r.kind = s.kind;
        r.along = s.along;
        if (s.object.point)
            r.at = *s.object.point;
    }
    return records;
}

namespace {
bool AddRecord(EList& list, const ERecord& r)
{
    return r.IsOn() ? list.AddOn(r.a, r.along) : list.AddStep(r.a, r.b, r.kind);
}
}  // namespace

void BuildStart(const EExercise& exercise, EList& list)
{
    list.Clear();
    for (const EPoint& p : exercise.given)
        list.AddGiven(EObject(p));
    for (int32_t n = static_cast<int32_t>(exercise.given.size()) + 1; n <= exercise.startCount; ++n) {
        AddRecord(list, exercise.steps[n - 1]);
    }
}

void BuildReference(const EExercise& exercise, EList& list)
{
    BuildStart(exercise, list);
    for (std::size_t i = static_cast<std::size_t>(exercise.startCount); i < exercise.steps.size(); ++i)
        AddRecord(list, exercise.steps[i]);
}

namespace {

bool SameRecord(const ERecord& r, const ERecord& s)
{
    if (r.IsGiven() || s.IsGiven())
        return r.IsGiven() && s.IsGiven() && r.kind == s.kind;
    if (r.kind != s.kind || r.IsOn() != s.IsOn())
        return false;
    // Where a point on a curve lies is the solver's to change.
    if (r.IsOn())
        return r.a == s.a;
    // The list names a line's points in ascending order.
    if (r.kind == kLine)
        return std::min(r.a, r.b) == std::min(s.a, s.b) && std::max(r.a, r.b) == std::max(s.a, s.b);
    return r.a == s.a && r.b == s.b;
}

// Marks the steps that step n is made from, and n itself.
void MarkAncestors(std::span<const ERecord> records, int32_t n, std::vector<char>& marks)
{
    // An explicit stack replaces recursion, and the test on `marks` keeps shared parents from
    // being walked twice. If 3 and 4 are both made from 1 and 2, and 5 from 3 and 4, starting at 5
    // marks all five once. Marks are only added, so calls for several steps can share one vector,
    // which needs an entry per record.
    std::vector<int32_t> todo{n};
    while (!todo.empty()) {
        const int32_t k = todo.back();
        todo.pop_back();
        if (k < 1 || k > static_cast<int32_t>(records.size()) || marks[k - 1])
            continue;
        marks[k - 1] = 1;
        if (!records[k - 1].IsGiven()) {
            todo.push_back(records[k - 1].a);
            todo.push_back(records[k - 1].b);
        }
    }
}

// Keeps why `result` is not solved, and says so in English.
void Refuse(const EExercise& exercise, ECheckResult& result, const char* why, int32_t goal = 0)
{
    // ReasonWords reads `why`, `goal` and `tool` from the result, so the first two are stored
    // before it is called, and a caller naming a tool must set it beforehand. `why` is kept as a
    // bare pointer and needs a string that outlives the result, such as a literal.
    result.why = why;
    result.goal = goal;
    result.reason = ReasonWords(exercise, result);
}

}  // namespace

std::vector<EToolUse> ToolUsesOf(const EList& list)
{
    std::vector<EToolUse> uses;
    if (!list.HasGroups())
        return uses;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& s = *list.StepPtr(n);
        // Only the first step of a group reports it, which gives one entry per use however many
        // steps the group has.
        if (s.group && s.groupIndex == 0)
            uses.push_back({n, s.group->size, s.group->tool});
    }
    return uses;
}

std::vector<EToolUse> ProvenToolUsesOf(const EList& list, const EToolSet* tools, std::vector<EToolUse>& unproven)
{
    std::vector<EToolUse> proven;
    unproven.clear();
    for (const EToolUse& use : ToolUsesOf(list)) {
        const ETool* tool = tools ? tools->Find(use.tool) : nullptr;
        (tool && GroupIsToolUse(list, use.first, *tool) ? proven : unproven).push_back(use);
    }
    return proven;
}

EMoves MovesAfter(std::span<const ERecord> records, std::span<const EToolUse> uses, int32_t kept,
                  std::span<const char> only)
{
    EMoves m;
    const auto size = static_cast<int32_t>(records.size());
    const auto counts = [&](int32_t n) {
        return only.empty() || (n <= static_cast<int32_t>(only.size()) && only[n - 1]);
    };
    std::vector<char> grouped(records.size(), 0);
    for (const EToolUse& use : uses) {
        bool counted = false;
        for (int32_t n = std::max(use.first, 1); n < use.first + use.size && n <= size; ++n) {
            grouped[n - 1] = 1;
            if (n > kept && !counted && counts(n)) {
                ++m.moves;
                counted = true;
            }
        }
    }
    for (int32_t n = std::max(kept, 0) + 1; n <= size; ++n) {
        const ERecord& r = records[n - 1];
        if (r.IsGiven() || (r.kind != kLine && r.kind != kCirc) || !counts(n))
            continue;
        (r.kind == kLine ? m.lines : m.circles) += 1;
        m.moves += !grouped[n - 1];
    }
    return m;
}

std::vector<char> AncestorMarks(std::span<const ERecord> records, std::span<const int32_t> ends)
{
    std::vector<char> marks(records.size(), 0);
    for (const int32_t n : ends)
        MarkAncestors(records, n, marks);
    return marks;
}

ECheckResult CheckExercise(const EExercise& exercise, const EList& list, const EToolSet* tools)
{
    const std::vector<ERecord> records = RecordsOf(list);
    std::vector<EToolUse> unproven;
    const std::vector<EToolUse> uses = ProvenToolUsesOf(list, tools, unproven);
    ECheckResult result = CheckExercise(exercise, records, uses);
    result.unproven = std::move(unproven);
    return result;
}

ECheckResult CheckExercise(const EExercise& exercise, std::span<const ERecord> given, std::span<const EToolUse> uses)
{
    ECheckResult result;
    // The start's points on curves are checked where the exercise puts them,
    // wherever the solver slid them, as its given points are.
    std::vector<ERecord> records(given.begin(), given.end());
    for (std::size_t i = 0;
         i < records.size() && i < exercise.steps.size() && i < static_cast<std::size_t>(exercise.startCount); ++i)
        if (records[i].IsOn() && exercise.steps[i].IsOn())
            records[i].along = exercise.steps[i].along;
    const auto size = static_cast<int32_t>(records.size());
    // The moves are what follows as much of the start as the construction
    // keeps: one that broke the start is not credited with the start's length.
    int32_t kept = 0;
    while (kept < exercise.startCount && kept < size && SameRecord(records[kept], exercise.steps[kept]))
        ++kept;
    const EMoves counted = MovesAfter(records, uses, kept);
    result.moves = counted.moves;
    result.lines = counted.lines;
    result.circles = counted.circles;
    if (kept < exercise.startCount) {
        Refuse(exercise, result,
               QT_TRANSLATE_NOOP("GoalWords", "the construction does not begin with the exercise's start"));
        return result;
    }
    for (const EToolUse& use : uses) {
        if (exercise.Allows(use.tool))
            continue;
        result.tool = use.tool;
        Refuse(exercise, result, QT_TRANSLATE_NOOP("GoalWords", "the tool %1 is not allowed in this exercise"));
        return result;
    }

    const EExercise::Trial& fixed = exercise.trials.front();
    const std::vector<EObject> atGiven = DeriveRecords(records, fixed.given);
    // For each goal, the steps that match it; every trial may only narrow them.
    std::vector<std::vector<int32_t>> candidates(exercise.goal.size());
    std::vector<char> needed(records.size(), 0);
    const double fixedTolerance = GoalTolerance(fixed.given);
    bool droppedFirst = false;  // the first goal missing has only a dropped point on it
    for (std::size_t g = 0; g < exercise.goal.size(); ++g) {
        const int32_t goal = exercise.goal[g];
        // A point placed freely stays where it was dropped when the given
        // points move: it never counts, and is said to at once rather than
        // passed over as if the goal were met.
        bool dropped = false;
        for (int32_t n = 1; n <= size; ++n) {
            if (!MatchesGoal(atGiven[n - 1], fixed.objects[goal - 1], fixedTolerance))
                continue;
            if (records[n - 1].IsGiven() && n > static_cast<int32_t>(exercise.given.size()))
                dropped = true;
            else
                candidates[g].push_back(n);
        }
        if (candidates[g].empty() && result.missing++ == 0) {
            result.goal = goal;
            droppedFirst = dropped;
        }
        for (const int32_t n : candidates[g])
            MarkAncestors(records, n, needed);
    }
    result.goals = static_cast<int32_t>(exercise.goal.size());
    if (result.missing > 0) {
        Refuse(exercise, result,
               droppedFirst ? QT_TRANSLATE_NOOP("GoalWords", "%1 is only a point placed freely, which does not count")
                            : QT_TRANSLATE_NOOP("GoalWords", "%1 is not there yet"),
               result.goal);
        return result;
    }

    // A candidate survives a trial when it is made again there and still
    // matches; one that cannot be made at all tells a different story than
    // one that lands elsewhere.
    std::vector<std::vector<char>> alive(candidates.size());
    std::vector<char> broke(candidates.size(), 0);
    for (std::size_t g = 0; g < candidates.size(); ++g)
        alive[g].assign(candidates[g].size(), 1);
    // A trial on whose way the construction itself comes near a degeneracy
    // says nothing about it: where something fails there, it is judged on
    // the other trials. (The way is measured only then, as it costs more
    // than the check.)
    const double scale = GivenScale(fixed.given);
    int32_t judged = 0;
    for (std::size_t t = 1; t < exercise.trials.size(); ++t) {
        const EExercise::Trial& trial = exercise.trials[t];
        // The solver's own points on curves slide to places drawn for this
        // trial; the start's go where the trial put them.
        const std::vector<double> along =
            TrialAlong(records, atGiven, trial, exercise.startCount, exercise.seed + t, GivenScale(fixed.given));
        const std::vector<EObject> moved = FollowRecords(records, atGiven, fixed.given, trial.given, needed, along);
        std::vector<std::vector<char>> here = alive;
        std::vector<char> brokeHere(candidates.size(), 0);
        bool failed = false;
        const double tolerance = GoalTolerance(trial.given);
        for (std::size_t g = 0; g < candidates.size(); ++g) {
            for (std::size_t i = 0; i < candidates[g].size(); ++i) {
                const EObject& object = moved[candidates[g][i] - 1];
                brokeHere[g] |= object.kind == kVoid;
                if (!MatchesGoal(object, trial.objects[exercise.goal[g] - 1], tolerance)) {
                    failed = failed || here[g][i];
                    here[g][i] = 0;
                }
            }
        }
        if (failed && !ClearPath(records, atGiven, fixed.given, trial.given, scale, needed, along))
            continue;
        ++judged;
        alive = std::move(here);
        for (std::size_t g = 0; g < candidates.size(); ++g)
            broke[g] |= brokeHere[g];
    }
    for (std::size_t g = 0; g < candidates.size(); ++g) {
        if (std::find(alive[g].begin(), alive[g].end(), 1) != alive[g].end())
            continue;
        const int32_t goal = exercise.goal[g];
        Refuse(exercise, result,
               broke[g] ? QT_TRANSLATE_NOOP("GoalWords", "%1 cannot be made again when the given points move")
                        : QT_TRANSLATE_NOOP("GoalWords", "%1 is there only where the given points lie now"),
               goal);
        return result;
    }
    if (judged == 0 && exercise.trials.size() > 1) {
        Refuse(exercise, result,
               QT_TRANSLATE_NOOP("GoalWords", "the construction passes too near a degeneracy wherever the given "
                                              "points move to be checked"));
        return result;
    }
    result.solved = true;
    return result;
}

std::string ReasonWords(const EExercise& exercise, const ECheckResult& result)
{
    if (result.solved || !result.why)
        return {};
    const auto in = [](const char* english) { return CoreText("GoalWords", english); };
    const std::string pattern = in(result.why);
    if (!result.tool.empty())
        return FillText(pattern, result.tool);
    if (result.goal == 0)
        return pattern;
    std::string words = FillText(pattern, GoalWords(exercise, result.goal));
    // Of several goals, the first missing one is named and the rest counted.
    if (result.missing > 0 && result.goals > 1)
        words += FillText(in(QT_TRANSLATE_NOOP("GoalWords", " (%1 of %2 goals missing)")),
                          std::to_string(result.missing), std::to_string(result.goals));
    return words;
}

std::string RefusedChange(const EExercise& exercise, const EList& list, int32_t keep, const std::vector<EItem>& removed)
{
    const auto in = [](const char* english) { return CoreText("CExerciseSession", english); };
    if (keep < exercise.startCount) {
        if (removed.empty())
            return in(QT_TRANSLATE_NOOP("CExerciseSession", "The exercise's start cannot be changed."));
        return FillText(
            in(QT_TRANSLATE_NOOP("CExerciseSession", "%1 belongs to the exercise's start and cannot be deleted.")),
            ToDisplayUtf8(list.Label(removed.front()).View()));
    }
    if (!removed.empty())
        return {};
    // A step the construction already holds would cost a move and add nothing.
    // A tool's hidden steps are its own business: they may repeat what is
    // there, and nothing is refused for being the same as one of them.
    for (int32_t n = keep + 1; n <= list.stepCount(); ++n) {
        const EItem& added = *list.StepPtr(n);
        if (added.IsGivenPoint() || added.hidden)
            continue;
        for (int32_t k = 1; k < n; ++k)
            if (!list.StepPtr(k)->hidden && SameGeometry(list.StepPtr(k)->object, added.object))
                return FillText(in(QT_TRANSLATE_NOOP("CExerciseSession", "Not added: the same as %1, step %2.")),
                                ToDisplayUtf8(list.Label(k).View()), std::to_string(k));
    }
    return {};
}

int32_t HintStep(const EExercise& exercise, const EList& list, EObject& object)
{
    const std::vector<ERecord> records = RecordsOf(list);
    return HintStep(exercise, records, object);
}

int32_t HintStep(const EExercise& exercise, std::span<const ERecord> records, EObject& object)
{
    object.Clear();
    const EExercise::Trial& fixed = exercise.trials.front();
    const std::vector<EObject> have = DeriveRecords(records, fixed.given);
    // As closely as the checker wants it: an approximation is not held.
    const double tolerance = GoalTolerance(fixed.given);
    std::vector<char> bearing(exercise.steps.size(), 0);
    for (const int32_t goal : exercise.goal)
        MarkAncestors(exercise.steps, goal, bearing);
    for (int32_t n = exercise.startCount + 1; n <= static_cast<int32_t>(exercise.steps.size()); ++n) {
        if (!bearing[n - 1])
            continue;
        const EObject& wanted = fixed.objects[n - 1];
        const bool held =
            std::any_of(have.begin(), have.end(), [&](const EObject& o) { return MatchesGoal(o, wanted, tolerance); });
        if (!held) {
            object = wanted;
            return n;
        }
    }
    return 0;
}
