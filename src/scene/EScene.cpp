/*
 * Turns a construction list into drawable items and hands them to a sink one at a time. A builder
 * walks the steps up to a limit, adds the objects that could be made next from pairs of shown
 * steps, then the chosen and pending ones. The pairs come from a plan that caps their number, and
 * the letter places from a separate pass over the drawn points, lines and circles. Plan,
 * prospective items and letter places can each be made once and passed back through the options,
 * which spares that work in later scenes. Palettes, box tests for circles and lines, and a bit
 * mask that tells which marks are hidden under others complete the drawing side.
 */
#include "EScene.h"

#include "CoreTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "EList.h"

namespace {

// Where the letters of the points drawn go. Points less than a drawing unit
// apart are at one place: their letters make one row, in step order, which
// stands where no constructed line or circle runs through it, trying the
// places around the point in turn (below left first, where a lone letter
// always went). Where every place is crossed, the first is kept.
class LetterPlacer {
public:
    using Place = ELetterPlace;

    // The points are (step, place) in step order; the curves are the drawn
    // lines and circles.
    void AddPoint(int32_t step, const EPoint& p) { m_points.push_back({step, p.x.Value(), p.y.Value()}); }
    void AddLine(const EPoint& a, const EPoint& b)
    {
        const double dx = (b.x - a.x).Value(), dy = (b.y - a.y).Value();
        const double length = std::hypot(dx, dy);
        // Written as a negated comparison so that a NaN length is refused too. Two equal points
        // have no direction and add no line.
        if (!(length > 0.0) || !std::isfinite(length) || !a.IsFinite())
            return;
        // By its unit normal (a, b) and offset c: the points p with a p.x + b p.y = c.
        const double nx = -dy / length, ny = dx / length;
        // For a = (0, 0) and b = (3, 4) the length is 5, the normal (-0.8, 0.6) and c = 0; the
        // point (3, 4) gives -2.4 + 2.4 = 0, so it lies on the line.
        m_lines.push_back({false, nx, ny, nx * a.x.Value() + ny * a.y.Value()});
    }
    void AddCircle(const EPoint& c, double r)
    {
        if (std::isfinite(r) && c.IsFinite())
            m_circles.push_back({true, c.x.Value(), c.y.Value(), r});
    }

    // Place of each step's letter, by step number (the default for a step
    // not added).
    std::vector<Place> Places(int32_t steps)
    {
        // One entry more than there are steps, so that a step number is used directly as an index;
        // entry 0 belongs to no step.
        std::vector<Place> places(static_cast<std::size_t>(std::max(steps, 0)) + 1);
        // Each group: its first point and its members' steps.
        std::vector<std::vector<int32_t>> members;
        // Runs parallel to `members`: the index in m_points of the point that opened each group.
        std::vector<std::size_t> firstOf;
        std::unordered_map<uint64_t, std::size_t> cells;
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const SPoint& p = m_points[i];
            // llround has no defined result for a value out of its range, so points that are not
            // finite or very far away are left out here. Their steps keep the default place.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 1e12 || std::abs(p.y) > 1e12)
                continue;
            // Cells are one drawing unit wide. Two points less than a unit apart can still round
            // to neighbouring cells (0.4 and 0.6 units go to cells 0 and 1), but never further
            // apart, so looking at the 3 by 3 cells around is enough.
            const int64_t cx = std::llround(p.x / kSceneUnit), cy = std::llround(p.y / kSceneUnit);
            std::size_t group = members.size();
            for (int64_t dx = -1; dx <= 1 && group == members.size(); ++dx)
                for (int64_t dy = -1; dy <= 1 && group == members.size(); ++dy) {
                    const auto it = cells.find(Key(cx + dx, cy + dy));
                    if (it == cells.end())
                        continue;
                    // Measured from the group's first point, not its latest, so a chain of close
                    // points cannot drift: of points at 0, 0.8 and 1.6 units the second joins the
                    // first, and the third opens a group of its own.
                    const SPoint& q = m_points[firstOf[it->second]];
                    if (std::hypot(p.x - q.x, p.y - q.y) < kSceneUnit)
                        group = it->second;
                }
            if (group == members.size()) {
                members.emplace_back();
                firstOf.push_back(i);
                cells.emplace(Key(cx, cy), group);
            }
            // Points are taken in the order they were added, so the steps in a group rise when the
            // caller adds them in step order.
            members[group].push_back(p.step);
        }
        // Every row is checked against every curve for nearness, which grows
        // with their product: past a budget (a huge construction, mostly too
        // dense to read anyway) rows stay at their first place.
        const bool check = double(members.size()) * double(m_lines.size() + m_circles.size()) <= kCheckBudget;
        // Points into m_lines and m_circles, which do not change during this call. It is only a
        // coarse choice of curves; Free makes the exact test for each place.
        std::vector<const SCurve*> near;
        for (std::size_t g = 0; g < members.size(); ++g) {
            const SPoint& at = m_points[firstOf[g]];
            // A row holds the first few letters; the points after them at the
            // same place (a construction turning back to the same point
            // thousands of times) show none, which a reader could not tell
            // apart anyway.
            const std::size_t inRow = std::min(members[g].size(), kMostInRow);
            // One letter takes one cell, three take three, and from four on the row stays four
            // cells wide.
            const double width = kLetterCellWidth * double(inRow);
            const std::array<Box, 8> candidates = Candidates(width);
            // Stays at the first place when the check is skipped or no place turns out free.
            const Box* chosen = &candidates[0];
            if (check) {
                near.clear();
                const double reach = kReach + width;
                // Lines and circles apart, so that each loop runs without a
                // branch but the rare near one.
                for (const SCurve& c : m_lines)
                    if (std::abs(c.a * at.x + c.b * at.y - c.c) <= reach)
                        near.push_back(&c);
                for (const SCurve& c : m_circles) {
                    const double dx = at.x - c.a, dy = at.y - c.b;
                    const double d2 = dx * dx + dy * dy;
                    // Compared in squares to avoid a root per circle. The inner bound must not go
                    // below zero: with radius 5 and reach 8 it would be -3, whose square 9 would
                    // wrongly drop a point 1 unit from the centre.
                    const double inner = std::max(0.0, c.c - reach), outer = c.c + reach;
                    if (d2 <= outer * outer && d2 >= inner * inner)
                        near.push_back(&c);
                }
                for (const Box& box : candidates)
                    if (Free(near, at, box)) {
                        chosen = &box;
                        break;
                    }
            }
            // The x stored is the middle of the letter's cell: half a cell from the row's left
            // edge for the first letter, one and a half for the second. Members past the fourth
            // share the fourth's place and are marked as not shown.
            for (std::size_t k = 0; k < members[g].size(); ++k) {
                const int32_t step = members[g][k];
                if (step > 0 && step <= steps)
                    places[static_cast<std::size_t>(step)] = {chosen->left + kLetterCellWidth *
                                                                                 (double(std::min(k, inRow - 1)) + 0.5),
                                                              chosen->top, k < inRow};
            }
        }
        return places;
    }

private:
    // 2000 rows against 2000 curves make exactly this number and are still checked.
    static constexpr double kCheckBudget = 4e6;
    static constexpr std::size_t kMostInRow = 4;
    // Every place tried lies within this far of the point, past its row's
    // width.
    static constexpr double kReach = 24.0 * kSceneUnit;

    struct SPoint {
        int32_t step;
        double x, y;
    };
    // A line a x + b y = c with (a, b) of length 1, or a circle about (a, b)
    // with radius c.
    struct SCurve {
        // Lines and circles are stored apart, but Free gets both kinds in one list and tells them
        // apart by this flag.
        bool circle;
        double a, b, c;
    };
    // A row's cell, from the point: left edge and top edge, y up.
    struct Box {
        // The box reaches from `top` down by kLetterCellHeight; the height is the same for all
        // boxes and so is not stored.
        double left;
        double top;
        double width;
    };

    // The conversion to unsigned wraps for negative cells, which is well defined. Only x is
    // multiplied, so that (1, 2) and (2, 1) do not fall together. Different cells may still share
    // a key, so the caller measures the distance before it joins a point to a group.
    static uint64_t Key(int64_t x, int64_t y) { return SplitMix(uint64_t(x) * 0x9e3779b97f4a7c15ull ^ uint64_t(y)); }

    // The places tried, in order: below left (the default: a lone letter's
    // cell ends 6 units left of the point), below right, above left, above
    // right, left, right, below, above. Clear of the point's mark each.
    static std::array<Box, 8> Candidates(double width)
    {
        const double u = kSceneUnit;
        const double h = kLetterCellHeight;
        // Left places subtract the row's width so that its right edge, not its left, keeps the
        // gap: at -6u - width the row ends at -6u. Places above add the cell height for the same
        // reason, since a box hangs down from its top.
        return {{{-6 * u - width, -2 * u, width},
                 {6 * u, -2 * u, width},
                 {-6 * u - width, 2 * u + h, width},
                 {6 * u, 2 * u + h, width},
                 {-7 * u - width, h / 2, width},
                 {7 * u, h / 2, width},
                 {-width / 2, -6 * u, width},
                 {-width / 2, 6 * u + h, width}}};
    }

    // Whether none of the curves runs through the box (widened by half a
    // pen) at the point.
    static bool Free(const std::vector<const SCurve*>& curves, const SPoint& at, const Box& box)
    {
        const double m = kSceneUnit;
        const double left = at.x + box.left - m, right = at.x + box.left + box.width + m;
        const double top = at.y + box.top + m, low = at.y + box.top - kLetterCellHeight - m;
        for (const SCurve* c : curves) {
            if (c->circle) {
                // The margin is zero because the box was already widened above.
                if (CircleShowsInBox(c->a, c->b, c->c, left, low, right, top, 0.0))
                    return false;
                continue;
            }
            // The corners' signed distances from the line: all on one side,
            // or the line misses.
            const auto side = [c](double x, double y) { return c->a * x + c->b * y - c->c; };
            // The signed distance is linear, so over a box its extremes lie at the corners.
            // Distances 2, 5, 1, 4 mean the line misses; -1, 2, -3, 1 mean it crosses. A corner
            // exactly on the line gives 0, which is on neither side and counts as a crossing.
            const double d[4] = {side(left, low), side(left, top), side(right, low), side(right, top)};
            const bool above = std::all_of(std::begin(d), std::end(d), [](double v) { return v > 0.0; });
            const bool below = std::all_of(std::begin(d), std::end(d), [](double v) { return v < 0.0; });
            if (!above && !below)
                return false;
        }
        return true;
    }

    std::vector<SPoint> m_points;
    std::vector<SCurve> m_lines;
    std::vector<SCurve> m_circles;
};

// Made afresh for one call of Build, Prospective or Letters. It keeps references to the list, the
// options and the sink, which must outlive it, and its pointers may lead into its own fields, so
// it must not be copied once it has been used.
class SceneBuilder {
public:
    SceneBuilder(const EList& list, const ESceneOptions& options, ESceneSink& sink,
                 const EProspectivePlan* plan = nullptr)
        : m_list(list), m_options(options), m_sink(sink)
    {
        const int32_t count = list.stepCount();
        // Zero or a negative nUpTo means the whole list, and a limit past the end is cut: 12 of 10
        // steps gives 10.
        m_limit = options.nUpTo > 0 ? std::min<int32_t>(options.nUpTo, count) : count;
        // A plan passed as an argument goes before the one in the options. With neither, Plan()
        // makes one when it is first needed.
        m_plan = plan ? plan : options.pPlan;
    }

    // The three prospective layers alone.
    void Prospective()
    {
        if (m_options.bShowCircles)
            ProspectiveCircles();
        if (m_options.bShowLines)
            ProspectiveLines();
        if (m_options.bShowPoints)
            ProspectivePoints();
    }

    // The chosen marks are sent after the base, so a sink that paints in the order of arrival puts
    // them on top.
    void Build()
    {
        if (m_options.bBase)
            Base();
        if (m_options.bChosen)
            Chosen();
    }

private:
    // Whether step n is drawn in the base: within the limit, and shown.
    bool Drawn(const EItem& step) const { return step.number <= m_limit && (!step.hidden || m_options.bShowHidden); }

public:
    // Only constructed steps that are drawn count here; prospective curves do not push a letter
    // aside. The result covers the full list, also past the limit, so it can be indexed by any
    // step number.
    std::vector<ELetterPlace> Letters()
    {
        LetterPlacer placer;
        for (int32_t n = 1; n <= m_limit; ++n) {
            const EItem* step = m_list.StepPtr(n);
            if (!step || !Drawn(*step))
                continue;
            const EObject& o = step->object;
            // A point without a letter is left out, so it takes up no room in a shared row.
            if (step->kind == kPoint && o.point && step->pointNo != 0 && PointLetter(step->pointNo) != 0)
                placer.AddPoint(n, *o.point);
            else if (step->kind == kLine && o.line)
                placer.AddLine(o.line->P1(), o.line->P2());
            else if (step->kind == kCirc && o.circ)
                placer.AddCircle(EPoint(o.circ->CentreX(), o.circ->CentreY()), o.circ->Radius().Value());
        }
        return placer.Places(m_list.stepCount());
    }

private:
    void PlaceLetters()
    {
        // A table from the caller is used as it is, without a look at whether it fits this list;
        // otherwise the letters are placed here and kept for the rest of the scene.
        if (m_options.pLetters) {
            m_letters = m_options.pLetters;
        } else {
            m_ownLetters = Letters();
            m_letters = &m_ownLetters;
        }
    }

    // The order sets what lies over what: segments lowest, prospective circles and lines under the
    // constructed ones, all points after the curves, and the hint last. Moving a call changes
    // which marks hide others.
    void Base()
    {
        if (m_options.pSegments)
            Segments(*m_options.pSegments);
        if (m_options.bShowCircles)
            ProspectiveCircles();
        if (m_options.bShowLines)
            ProspectiveLines();
        StepsOfKind(kCirc, ESceneLayer::kCircles);
        StepsOfKind(kLine, ESceneLayer::kLines);
        if (m_options.bShowPoints)
            ProspectivePoints();
        StepsOfKind(kPoint, ESceneLayer::kPoints);
        if (m_options.pHint && m_options.pHint->kind != kVoid)
            Object(*m_options.pHint, ESceneRole::kProspective, ESceneLayer::kHint);
    }

    void Segments(const std::vector<std::pair<int32_t, int32_t>>& segments)
    {
        for (const auto& [a, b] : segments) {
            const EItem* p = a <= m_limit ? m_list.StepPtr(a) : nullptr;
            const EItem* q = b <= m_limit ? m_list.StepPtr(b) : nullptr;
            // A pair is skipped as a whole unless both ends are drawn points with a place, so a
            // segment never leads to a point that is itself left out by the limit or by hiding.
            if (!p || !q || !Drawn(*p) || !Drawn(*q) || p->kind != kPoint || q->kind != kPoint || !p->object.point ||
                !q->object.point)
                continue;
            ESceneItem item;
            item.shape = ESceneItem::kSegment;
            item.layer = ESceneLayer::kSegments;
            item.step = a;
            item.a = *p->object.point;
            item.b = *q->object.point;
            m_sink.Add(item);
        }
    }

    // Null unless a point is being given and is known. With bGiving set but no point yet, lines
    // and circles fall back to the pairs of the list, while prospective points stay off.
    const EObject* GivenPoint() const { return m_options.bGiving ? m_options.pGivenPoint : nullptr; }

    void StepsOfKind(int kind, ESceneLayer layer)
    {
        for (int32_t n = 1; n <= m_limit; ++n) {
            const EItem* step = m_list.StepPtr(n);
            if (!step || step->kind != kind)
                continue;
            // Must agree with Drawn(), which decides on the same grounds which points get a letter
            // place.
            if (!step->hidden)
                Step(*step, ESceneRole::kConstructed, layer);
            else if (m_options.bShowHidden)
                Step(*step, ESceneRole::kFaint, layer);
        }
    }

    // Pairs (i, j) of the plan's steps, i after j in step order.
    template <typename Fn> static void ForEachPair(const std::vector<int32_t>& steps, Fn&& fn)
    {
        // Steps {2, 5, 7} give (5, 2), (7, 2) and (7, 5): n steps make n(n-1)/2 pairs, and fewer
        // than two make none. The unsigned indices are why the outer loop starts at 1.
        for (std::size_t i = 1; i < steps.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                fn(steps[i], steps[j]);
    }

    void Derived(int32_t a, int32_t b, int32_t code, ESceneLayer layer)
    {
        // A pair that yields no object, for which Derive returns false, simply adds nothing.
        // m_derived holds its result only until the next derivation, so it is sent at once.
        if (m_list.Derive(a, b, code, m_derived))
            Object(m_derived, ESceneRole::kProspective, layer);
    }

    // The point being given is no step of the list: its lines and circles
    // come from the object itself.
    void DerivedFromGiven(const EObject& a, const EObject& b, int32_t code, ESceneLayer layer)
    {
        if (m_derived.Derive(a, b, code))
            Object(m_derived, ESceneRole::kPending, layer);
    }

    // The items go out exactly as they were stored. The other options, such as the limit or a
    // point being given, are not looked at again, so the stored set has to come from options that
    // agree with the present ones.
    void Replay(const std::vector<ESceneItem>& items)
    {
        for (const ESceneItem& item : items)
            m_sink.Add(item);
    }

    void ProspectivePoints()
    {
        if (m_options.pProspective)
            return Replay(m_options.pProspective->points);
        if (m_options.bGiving)
            return;
        // The two orders give the two intersection points of a line and a
        // circle or of two circles; two lines give their one point twice.
        ForEachPair(Plan().curves.steps, [this](int32_t a, int32_t b) {
            Derived(a, b, kPoint, ESceneLayer::kProspectivePoints);
            Derived(b, a, kPoint, ESceneLayer::kProspectivePoints);
        });
    }

    void ProspectiveLines()
    {
        if (m_options.pProspective)
            return Replay(m_options.pProspective->lines);
        constexpr ESceneLayer layer = ESceneLayer::kProspectiveLines;
        if (const EObject* given = GivenPoint()) {
            // Each listed point is joined to the given one once, so n points make n lines.
            for (const int32_t n : Plan().points.steps)
                DerivedFromGiven(*given, m_list.StepPtr(n)->object, kLine, layer);
            GivenPointMark(layer);
            return;
        }
        ForEachPair(Plan().points.steps, [this](int32_t a, int32_t b) { Derived(a, b, kLine, layer); });
    }

    void ProspectiveCircles()
    {
        if (m_options.pProspective)
            return Replay(m_options.pProspective->circles);
        constexpr ESceneLayer layer = ESceneLayer::kProspectiveCircles;
        if (const EObject* given = GivenPoint()) {
            for (const int32_t n : Plan().points.steps) {
                const EObject& p = m_list.StepPtr(n)->object;
                // Unlike a line, a circle depends on the order of its two points, so both orders
                // are made: n points give 2n circles here, and in the pairs below three points
                // give six circles against three lines.
                DerivedFromGiven(*given, p, kCirc, layer);
                DerivedFromGiven(p, *given, kCirc, layer);
            }
            GivenPointMark(layer);
            return;
        }
        ForEachPair(Plan().points.steps, [this](int32_t a, int32_t b) {
            Derived(a, b, kCirc, layer);
            Derived(b, a, kCirc, layer);
        });
    }

    // Made at the first switch that needs it, once per scene.
    const EProspectivePlan& Plan()
    {
        if (!m_plan)
            m_plan = &m_ownPlan.emplace(PlanProspective(m_list, m_options));
        return *m_plan;
    }

    // Sent after the derived objects of its layer. With both lines and circles shown it goes out
    // once in each of the two layers, so each layer is complete when it is stored and replayed
    // alone.
    void GivenPointMark(ESceneLayer layer)
    {
        const EObject* given = GivenPoint();
        if (!given || given->kind != kPoint || !given->point)
            return;
        ESceneItem item;
        item.shape = ESceneItem::kPoint;
        item.role = ESceneRole::kPending;
        item.layer = layer;
        item.given = true;
        item.a = *given->point;
        m_sink.Add(item);
    }

    // Playback that leaves steps out shows no chosen step beyond its last
    // one, and nothing still to be made.
    void Chosen()
    {
        // True only when nUpTo really leaves steps out; a limit equal to the step count does not
        // count as playback.
        const bool limited = m_limit < m_list.stepCount();
        const auto chosen = [this](int32_t n) {
            // Drawn() is not asked, so a hidden step still shows while it is chosen.
            if (const EItem* step = n <= m_limit ? m_list.StepPtr(n) : nullptr)
                Step(*step, ESceneRole::kProspective, ESceneLayer::kChosen);
        };
        if (m_options.pToolInputs)
            for (const int32_t n : *m_options.pToolInputs)
                chosen(n);
        if (m_options.pHighlight)
            for (const int32_t n : *m_options.pHighlight)
                chosen(n);
        if (m_options.pToolPreview && !limited)
            for (const EObject& made : *m_options.pToolPreview)
                Object(made, ESceneRole::kPending, ESceneLayer::kChosen);
        const EPending& pending = m_list.Pending();
        if (pending.first != 0)
            chosen(pending.first);
        // With only the first input picked there is nothing to derive yet. Once both are there,
        // the object they would make follows them, in the variant now selected.
        if (pending.second == 0)
            return;
        chosen(pending.second);
        if (!limited && m_list.Derive(pending.first, pending.second, static_cast<int32_t>(pending.variant), m_derived))
            Object(m_derived, ESceneRole::kPending, ESceneLayer::kChosen);
    }

    void Step(const EItem& step, ESceneRole role, ESceneLayer layer)
    {
        const char letter = step.pointNo != 0 ? PointLetter(step.pointNo) : 0;
        Emit(step.object, step.kind, role, layer, step.number, letter, step.IsGivenPoint());
    }

    // Step number 0 and letter 0 mark an object that is no step of the list, which also keeps Emit
    // from looking up a letter place for it.
    void Object(const EObject& o, ESceneRole role, ESceneLayer layer) { Emit(o, o.kind, role, layer, 0, 0, false); }

    // Drawn as `kind` says (a step's kind, which its object normally has).
    void Emit(const EObject& o, int32_t kind, ESceneRole role, ESceneLayer layer, int32_t step, char letter, bool given)
    {
        ESceneItem item;
        item.role = role;
        item.layer = layer;
        item.step = step;
        switch (kind) {
        case kPoint:
            // A step whose object has no geometry, for whichever kind it claims, sends nothing.
            if (!o.point)
                return;
            item.shape = ESceneItem::kPoint;
            item.a = *o.point;
            item.letter = letter;
            item.given = given;
            // Placed at the first letter: a scene of the chosen steps alone
            // often has none.
            if (letter != 0 && !m_letters)
                PlaceLetters();
            // m_letters is set by now when there is a letter. The bound matters for a table handed
            // in by the caller, which may be shorter than the list; such a point keeps its letter
            // at the item's default place.
            if (letter != 0 && step > 0 && static_cast<std::size_t>(step) < m_letters->size()) {
                const ELetterPlace& place = (*m_letters)[static_cast<std::size_t>(step)];
                item.letterX = place.x;
                item.letterY = place.y;
                // Only the letter is dropped; the point itself is still sent.
                if (!place.shown)
                    item.letter = 0;
            }
            break;
        case kLine:
            if (!o.line)
                return;
            item.shape = ESceneItem::kLine;
            item.a = o.line->P1();
            item.b = o.line->P2();
            break;
        case kCirc:
            if (!o.circ)
                return;
            item.shape = ESceneItem::kCircle;
            item.a = EPoint(o.circ->CentreX(), o.circ->CentreY());
            item.r = o.circ->Radius();
            break;
        default: return;
        }
        m_sink.Add(item);
    }

    const EList& m_list;
    const ESceneOptions& m_options;
    ESceneSink& m_sink;
    int32_t m_limit = 0;
    // Leads to the caller's plan, the one in the options, or m_ownPlan; this class never frees it.
    const EProspectivePlan* m_plan = nullptr;
    std::optional<EProspectivePlan> m_ownPlan;
    // Where each step's letter goes, by step number.
    const std::vector<ELetterPlace>* m_letters = nullptr;
    std::vector<ELetterPlace> m_ownLetters;
    // Reused for every derived object, to spare an allocation per object.
    EObject m_derived;
};

// Filled by position, so the values must stay in the order in which EScenePalette declares its
// fields.
constexpr EScenePalette kScreen = {
    0x000000,
    {0xff0000, 0xffff00, 0xc3c300, 0x6e2828},
    {0x00ff00, 0x00c3c3, 0x007f7f, 0x286e28},
    {0x0000ff, 0xc33f7f, 0x7f007f, 0x3c3c8c},
    0xffff00,
    0xffff00,
    0x000000,
    0xffff00,
    0x786428,
    true,
    0x000000,
};

// The palette for a white background, in the same field order as the one above.
constexpr EScenePalette kPaper = {
    0xffffff,
    {0xb40000, 0xc87800, 0xdc8c8c, 0xe6c8c8},
    {0x006e00, 0x007878, 0x8cc88c, 0xc8e6c8},
    {0x0000b4, 0x960070, 0x8c8cdc, 0xc8c8eb},
    0xb40000,
    0xffffff,
    0xffffff,
    0x000000,
    0xc8b478,
    false,
    0xffffff,
};

uint64_t Bits(double x)
{
    // Copying the bytes is the defined way to read a double's bits. As bits 0.0 and -0.0 differ,
    // while a NaN equals itself.
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Which objects are alike for the plan: the same kind and the same bits.
struct SObjectKey {
    int32_t kind = kVoid;
    // A point fills two of these, a circle three and a line four; the rest stay zero so that they
    // compare and hash alike.
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    bool operator==(const SObjectKey& o) const
    {
        // Compares by bits because the hash does: with ==, 0.0 and -0.0 would be equal but hash
        // differently, which an unordered set does not allow.
        return kind == o.kind && std::equal(std::begin(v), std::end(v), std::begin(o.v),
                                            [](double a, double b) { return Bits(a) == Bits(b); });
    }
};

struct SObjectKeyHash {
    std::size_t operator()(const SObjectKey& k) const
    {
        uint64_t h = SplitMix(uint64_t(uint32_t(k.kind)));
        for (const double x : k.v)
            h = SplitMix(h ^ Bits(x));
        return static_cast<std::size_t>(h);
    }
};

// False for an object without geometry, which is never taken for another.
bool KeyOf(const EObject& o, SObjectKey& key)
{
    // Writes only the slots its kind uses, so the key must come in fresh. A line is known by its
    // two defining points: the same line through two other points gets another key.
    key.kind = o.kind;
    if (o.kind == kPoint && o.point) {
        key.v[0] = o.point->x.Value();
        key.v[1] = o.point->y.Value();
        return true;
    }
    if (o.kind == kLine && o.line) {
        key.v[0] = o.line->P1().x.Value();
        key.v[1] = o.line->P1().y.Value();
        key.v[2] = o.line->P2().x.Value();
        key.v[3] = o.line->P2().y.Value();
        return true;
    }
    if (o.kind == kCirc && o.circ) {
        key.v[0] = o.circ->CentreX().Value();
        key.v[1] = o.circ->CentreY().Value();
        key.v[2] = o.circ->Radius().Value();
        return true;
    }
    return false;
}

int64_t PairsOf(int64_t steps, bool giving)
{
    // Five steps make 10 pairs, or 5 when each is paired with the given point alone. 64-bit
    // numbers keep the product from overflowing.
    return giving ? steps : steps * (steps - 1) / 2;
}

// Works in up to three stages and stops as soon as the pairs fit the limit: all shown steps, then
// without those alike, then only the latest. Hidden steps never take part, even when bShowHidden
// draws them.
EProspectiveSource SourceOf(const EList& list, int32_t limit, bool points, bool giving)
{
    EProspectiveSource source;
    std::vector<int32_t>& steps = source.steps;
    for (int32_t n = 1; n <= limit; ++n) {
        const EItem* step = list.StepPtr(n);
        if ((step->kind == kPoint) == points && !step->hidden)
            steps.push_back(n);
    }
    // Counted before anything is dropped, so it is the total that the shortfall message names.
    source.shown = static_cast<int32_t>(steps.size());
    if (PairsOf(source.shown, giving) <= kProspectivePairLimit)
        return source;
    std::unordered_set<SObjectKey, SObjectKeyHash> seen;
    seen.reserve(steps.size());
    std::size_t kept = 0;
    // Packs the kept steps to the front in place. The write position never passes the read
    // position, so no unread step is overwritten. Of steps alike the first stays: A, B, A, C
    // becomes A, B, C.
    for (const int32_t n : steps) {
        SObjectKey key;
        if (!KeyOf(list.StepPtr(n)->object, key) || seen.insert(key).second)
            steps[kept++] = n;
    }
    steps.resize(kept);
    // Dropping doubles alone does not make the source incomplete, as the remaining steps stand for
    // the same objects.
    if (PairsOf(int64_t(kept), giving) <= kProspectivePairLimit)
        return source;
    // The positive root of n(n-1)/2 = limit. A limit of 10 gives (1 + 9) / 2 = 5, and 5 steps make
    // 10 pairs; a limit of 12 gives 5.42, cut to 5.
    std::size_t take = giving ? std::size_t(kProspectivePairLimit)
                              : static_cast<std::size_t>((1.0 + std::sqrt(1.0 + 8.0 * kProspectivePairLimit)) / 2.0);
    // Guards against a root rounded up to one step too many.
    while (PairsOf(int64_t(take), giving) > kProspectivePairLimit)
        --take;
    // Drops the earliest steps. `take` is below the size here, because the full set was just found
    // to exceed the limit.
    steps.erase(steps.begin(), steps.end() - static_cast<std::ptrdiff_t>(take));
    source.complete = false;
    return source;
}

// Routes the prospective layers into their lists.
class ProspectiveSink final : public ESceneSink {
public:
    explicit ProspectiveSink(EProspective& out) : m_out(out) {}
    // Sorted by layer, not by role, so the mark of the point being given lands in the lists of
    // lines and circles too.
    void Add(const ESceneItem& item) override
    {
        switch (item.layer) {
        case ESceneLayer::kProspectiveCircles: m_out.circles.push_back(item); return;
        case ESceneLayer::kProspectiveLines: m_out.lines.push_back(item); return;
        case ESceneLayer::kProspectivePoints: m_out.points.push_back(item); return;
        default: return;
        }
    }

private:
    EProspective& m_out;
};

}  // namespace

EProspectivePlan PlanProspective(const EList& list, const ESceneOptions& options)
{
    // The same limit as in the SceneBuilder constructor; the two must stay in step, or the plan
    // would name steps that the scene leaves out.
    const int32_t count = list.stepCount();
    const int32_t limit = options.nUpTo > 0 ? std::min<int32_t>(options.nUpTo, count) : count;
    const bool giving = options.bGiving && options.pGivenPoint;
    EProspectivePlan plan;
    // Lines and circles are made from pairs of points, and points from pairs of curves, so each
    // source is gathered only when a layer that needs it is shown.
    if (options.bShowLines || options.bShowCircles)
        plan.points = SourceOf(list, limit, true, giving);
    if (options.bShowPoints && !options.bGiving)
        plan.curves = SourceOf(list, limit, false, false);
    return plan;
}

// Empty when both sources are complete. With 100 of 250 points used, the first sentence ends in
// "the last 100 of 250 points only."; a second one for the curves follows after a space. Without a
// `number` function the counts are written as plain digits.
std::string ProspectiveShortfall(const EProspectivePlan& plan, const std::function<std::string(int64_t)>& number)
{
    const auto count = [&number](int64_t n) { return number ? number(n) : std::to_string(n); };
    std::string out;
    const auto say = [&](const EProspectiveSource& source, const char* pattern) {
        if (source.complete)
            return;
        if (!out.empty())
            out += ' ';
        out += FillText(CoreText("Scene", pattern), count(static_cast<int64_t>(source.steps.size())),
                        count(static_cast<int64_t>(source.shown)));
    };
    say(plan.points, QT_TRANSLATE_NOOP("Scene", "Prospective objects are shown for the last %1 of %2 points only."));
    say(plan.curves,
        QT_TRANSLATE_NOOP("Scene", "Prospective objects are shown for the last %1 of %2 lines and circles only."));
    return out;
}

void BuildProspective(const EList& list, const ESceneOptions& options, EProspective& out)
{
    out = EProspective();
    out.plan = PlanProspective(list, options);
    ESceneOptions derive = options;
    // With the old items still set, the builder would replay them instead of deriving new ones.
    derive.pProspective = nullptr;
    derive.pPlan = nullptr;
    ProspectiveSink sink(out);
    // The plan lives in `out`, so it stays with the items and can be given to ProspectiveShortfall
    // later.
    SceneBuilder(list, derive, sink, &out.plan).Prospective();
}

void BuildScene(const EList& list, const ESceneOptions& options, ESceneSink& sink)
{
    SceneBuilder(list, options, sink).Build();
}

std::vector<ELetterPlace> PlaceLetters(const EList& list, const ESceneOptions& options)
{
    // The builder needs a sink, but Letters() sends nothing to it.
    class NoSink : public ESceneSink {
    public:
        void Add(const ESceneItem&) override {}
    } none;
    return SceneBuilder(list, options, none).Letters();
}

const EScenePalette& ScreenPalette()
{
    return kScreen;
}

const EScenePalette& PaperPalette()
{
    return kPaper;
}

const EScenePalette& PaletteFor(bool whiteBackground)
{
    return whiteBackground ? kPaper : kScreen;
}

// Tests the outline, not the disc: it meets the box when the box's nearest point is no further
// than r and its farthest corner no nearer. For a box 0 to 10 both ways and centre (5, 5), these
// are 0 and 7.07: radius 2 shows, radius 8 runs wholly outside. std::clamp needs left <= right and
// low <= high.
bool CircleShowsInBox(double cx, double cy, double r, double left, double low, double right, double high, double margin)
{
    const double nearest = std::hypot(std::clamp(cx, left, right) - cx, std::clamp(cy, low, high) - cy);
    const double farthest = std::hypot(std::max(std::abs(left - cx), std::abs(right - cx)),
                                       std::max(std::abs(low - cy), std::abs(high - cy)));
    return nearest <= r + margin && farthest >= r - margin;
}

// Liang-Barsky clipping of the points a + t d. The caller sets t0 and t1 to the range it allows,
// and they are narrowed in place, also when the result is false. From (-5, 5) along (10, 0) with t
// in 0 to 1 and a box 0 to 10, the left edge raises t0 to 0.5 and the right edge, at 1.5, changes
// nothing.
bool ClipToBox(double ax, double ay, double dx, double dy, double left, double low, double right, double high,
               double& t0, double& t1)
{
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - low, high - ay};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge, so t cannot help: the start is either within it or the whole line
        // is outside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the line enters across this edge, which raises the start; a positive
        // one means it leaves, which lowers the end.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

ECoverMask::ECoverMask(double width, double height, const ECoverGeometry& geometry) : m_geometry(geometry)
{
    // A canvas no screen has covers nothing: then everything shows.
    constexpr double kMostPixels = 1 << 26;
    // The negated form refuses NaN sizes as well. 8192 by 8192 is just the most allowed.
    if (!(width > 0 && height > 0 && width * height <= kMostPixels))
        return;
    m_columns = static_cast<int64_t>(std::ceil(width));
    m_rows = static_cast<int64_t>(std::ceil(height));
    // Each row starts on a new word, so 100 columns take two words and the spare bits at the end
    // stay unused.
    m_words = (m_columns + 63) / 64;
    m_letters.assign(std::size_t(m_words * m_rows), 0);
    m_any.assign(m_letters.size(), 0);
}

namespace {

// The mask of bits [from, to) of a word, 0 <= from < to <= 64.
uint64_t WordMask(int64_t from, int64_t to)
{
    // Shifting by 64 is undefined, so a full word is a case of its own. From 3 to 6 gives 63
    // without 7, which is 56: bits 3, 4 and 5.
    const uint64_t high = to == 64 ? ~0ull : (1ull << to) - 1;
    return high & ~((1ull << from) - 1);
}

// Calls fn(word index in a row, mask) for the columns [from, to).
template <typename Fn> bool ForWords(int64_t from, int64_t to, Fn&& fn)
{
    // Columns 60 to 130 touch word 0 with bits 60 to 63, the whole of word 1, and word 2 with bits
    // 0 and 1. The walk ends at the first false from fn.
    for (int64_t word = from / 64; word * 64 < to; ++word) {
        const int64_t base = word * 64;
        if (!fn(word, WordMask(std::max(from, base) - base, std::min(to, base + 64) - base)))
            return false;
    }
    return true;
}

}  // namespace

// Rounds inward for covering and outward for testing, so a pixel only partly covered never hides
// anything: 2.3 to 5.6 becomes 3 to 5 inside and 2 to 6 otherwise. Clamping comes first, which
// cuts off what lies outside the canvas and keeps the conversion in range.
ECoverMask::Cells ECoverMask::CellsOf(const Box& box, bool inside) const
{
    const auto clamp = [](double v, int64_t high) { return std::clamp<double>(v, 0.0, double(high)); };
    const auto low = [inside](double v) { return int64_t(inside ? std::ceil(v) : std::floor(v)); };
    const auto high = [inside](double v) { return int64_t(inside ? std::floor(v) : std::ceil(v)); };
    return {low(clamp(box.left, m_columns)), high(clamp(box.right, m_columns)), low(clamp(box.top, m_rows)),
            high(clamp(box.bottom, m_rows))};
}

bool ECoverMask::Covered(const std::vector<uint64_t>& bits, const Box& box) const
{
    if (m_columns == 0)
        return false;
    // A box wholly off the canvas has no cells left to fail the test, so it counts as covered and
    // its mark is not shown.
    const Cells cells = CellsOf(box, false);
    for (int64_t row = cells.top; row < cells.bottom; ++row) {
        const uint64_t* line = bits.data() + row * m_words;
        // One open bit under the mask is enough to end the walk and show the mark.
        if (!ForWords(cells.left, cells.right,
                      [line](int64_t word, uint64_t mask) { return (line[word] & mask) == mask; }))
            return false;
    }
    return true;
}

void ECoverMask::Cover(std::vector<uint64_t>& bits, const Box& box) const
{
    if (m_columns == 0)
        return;
    const Cells cells = CellsOf(box, true);
    for (int64_t row = cells.top; row < cells.bottom; ++row) {
        uint64_t* line = bits.data() + row * m_words;
        ForWords(cells.left, cells.right, [line](int64_t word, uint64_t mask) {
            line[word] |= mask;
            return true;
        });
    }
}

// Tests each mark against what earlier calls covered and only then adds its own cover, so marks
// have to come from the topmost down. Letters are hidden by letter boxes alone, while points are
// hidden by both boxes and points. The letter comes first, so its box can hide its own point but
// not the reverse.
ECoverMask::Shown ECoverMask::Point(double px, double py, double lx, double ly, bool pending, unsigned char letter)
{
    Shown shown;
    const double f = m_geometry.pixel;
    if (letter != 0) {
        const ECoverGeometry::Letter& l = m_geometry.letters[letter];
        if (l.known) {
            const double middle = lx + m_geometry.cellLeft + m_geometry.cellWidth / 2;
            const double top = ly + m_geometry.cellTop;
            const Box box{middle - l.width / 2, top, middle + l.width / 2, top + m_geometry.cellHeight};
            Box ink{middle - l.left, top - l.above, middle + l.right, top + l.below};
            // With a painted box the mark is as large as the box and the ink together, since ink
            // may stand out over the cell.
            if (m_geometry.letterBox)
                ink = {std::min(ink.left, box.left), std::min(ink.top, box.top), std::max(ink.right, box.right),
                       std::max(ink.bottom, box.bottom)};
            shown.letter = !Covered(m_letters, {ink.left - f, ink.top - f, ink.right + f, ink.bottom + f});
            if (m_geometry.letterBox) {
                // Drawn in by `f` here, where the test above widens by it, so that doubt at the
                // edges leads to showing a mark rather than losing it.
                const Box opaque{box.left + f, box.top + f, box.right - f, box.bottom - f};
                Cover(m_letters, opaque);
                Cover(m_any, opaque);
            }
        }
    } else {
        shown.letter = false;
    }
    const double r = m_geometry.pointRadius[pending ? 1 : 0];
    shown.point = !Covered(m_any, {px - r - f, py - r - f, px + r + f, py + r + f});
    // Half the side of the square inscribed in the disc, less `f`: radius 10 with f = 1 gives 7.07
    // - 1 = 6.07. The corners outside the disc must not count as covered. A very small mark leaves
    // nothing and covers nothing.
    const double half = r / std::numbers::sqrt2 - f;
    if (half > 0)
        Cover(m_any, {px - half, py - half, px + half, py + half});
    return shown;
}
