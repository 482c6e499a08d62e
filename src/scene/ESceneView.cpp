/*
 * Reduces a scene to the marks worth drawing in one view, and remembers what is costly to derive
 * between views. Add turns each item into pixels, skips it when it does not show, and lets it
 * replace an earlier mark with the same key. Emit, called after the last Add, thins the
 * prospective circles, takes out covered points if the view has cover geometry, and passes on the
 * rest in scene order. The memo part rebuilds prospective objects and letter places only when
 * something they are keyed on has changed.
 */
#include "ESceneView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EList.h"

namespace {

int64_t Quarter(double pixels)
{
    return std::llround(std::clamp(pixels * 4, -4e18, 4e18));
}

}  // namespace

std::size_t ESceneViewSink::KeyHash::operator()(const Key& k) const
{
    // The style goes through uint32_t so that a negative value could not spread its sign over the
    // shape's bits. Each later field is mixed into an already spread hash, so swapping two fields
    // changes the result.
    uint64_t h = SplitMix(uint64_t(k.shape) << 32 | uint32_t(k.style));
    h = SplitMix(h ^ uint64_t(k.a));
    h = SplitMix(h ^ uint64_t(k.b));
    h = SplitMix(h ^ uint64_t(k.c));
    return static_cast<std::size_t>(SplitMix(h ^ uint64_t(k.d)));
}

// m_ox and m_oy are the pixel of the plane's origin. With width 800, cx 1 and scale 100, m_ox is
// 300, and plane x 1 lands at 400, the middle. Pixels count downwards, hence the opposite sign for
// y.
ESceneViewSink::ESceneViewSink(const ESceneView& view)
    : m_view(view), m_ox(view.width / 2 - view.cx * view.scale), m_oy(view.height / 2 + view.cy * view.scale)
{}

ESceneViewSink::~ESceneViewSink() = default;

void ESceneViewSink::Add(const ESceneItem& item)
{
    Key key;
    if (!Shows(item, key))
        return;
    // The slot holds the index the mark is about to get in m_marks, so it must be taken before the
    // push_back. On a repeat the old mark is only flagged and the new one goes to the end, which
    // keeps it above everything added in between.
    const auto [slot, fresh] = m_slots.try_emplace(key, m_marks.size());
    if (!fresh) {
        m_marks[slot->second].kept = false;
        slot->second = m_marks.size();
        ++m_dropped;
    }
    m_marks.push_back({item, key, true});
    // Waiting until over half the marks are dead keeps the total cost of compacting in proportion
    // to the marks added.
    if (m_dropped > 1024 && m_dropped > m_marks.size() / 2)
        Compact();
}

std::string ESceneViewSink::CirclesShortfall(std::size_t drawn, std::size_t inSight)
{
    if (drawn >= inSight)
        return {};
    return "Prospective circles are drawn for the last " + std::to_string(drawn) + " of " + std::to_string(inSight) +
           " in sight only.";
}

// Meant to run once: LimitCircles adds to its counters without resetting them, and Uncover alters
// the stored items.
void ESceneViewSink::Emit(ESceneSink& out)
{
    LimitCircles();
    if (m_view.cover)
        Uncover();
    for (const Mark& mark : m_marks)
        if (mark.kept)
            out.Add(mark.item);
}

bool ESceneViewSink::Shows(const ESceneItem& item, Key& key) const
{
    const double ax = item.a.x.Value();
    const double ay = item.a.y.Value();
    if (!std::isfinite(ax) || !std::isfinite(ay))
        return false;
    const double s = m_view.scale;
    const double w = m_view.width;
    const double h = m_view.height;
    const double px = m_ox + ax * s;
    const double py = m_oy - ay * s;
    const int32_t role = static_cast<int32_t>(item.role);
    key.shape = static_cast<uint8_t>(item.shape);
    switch (item.shape) {
    case ESceneItem::kLine: {
        const double bx = item.b.x.Value();
        const double by = item.b.y.Value();
        if (!std::isfinite(bx) || !std::isfinite(by))
            return false;
        const double dx = (bx - ax) * s;
        const double dy = (ay - by) * s;
        const double m = m_view.margin;
        double t0 = -INFINITY;
        double t1 = INFINITY;
        if ((dx == 0 && dy == 0) || !ClipToBox(px, py, dx, dy, -m, -m, w + m, h + m, t0, t1))
            return false;
        // The angle is folded into [0, pi), so a line gets the same key whichever of its points
        // comes first. The second test is needed because atan2 can return pi itself, as for a line
        // pointing left.
        double angle = std::atan2(dy, dx);
        if (angle < 0)
            angle += std::numbers::pi;
        if (angle >= std::numbers::pi)
            angle -= std::numbers::pi;
        key.style = role;
        key.a = std::llround(angle * 1e4);
        // The line's signed distance from the canvas's top left corner: a horizontal line at py
        // 100 gives -100, so the key is -400.
        key.b = Quarter(std::sin(angle) * px - std::cos(angle) * py);
        return true;
    }
    case ESceneItem::kCircle: {
        const double r = item.r.Value() * s;
        if (!std::isfinite(r))
            return false;
        if (!CircleShowsInBox(px, py, r, 0, 0, w, h, m_view.margin))
            return false;
        key.style = role;
        key.a = Quarter(px);
        key.b = Quarter(py);
        key.c = Quarter(r);
        return true;
    }
    case ESceneItem::kSegment: {
        const double bx = item.b.x.Value();
        const double by = item.b.y.Value();
        if (!std::isfinite(bx) || !std::isfinite(by))
            return false;
        const double qx = m_ox + bx * s;
        const double qy = m_oy - by * s;
        const double m = m_view.margin;
        double t0 = 0;
        double t1 = 1;
        if (!ClipToBox(px, py, qx - px, qy - py, -m, -m, w + m, h + m, t0, t1))
            return false;
        // Both ends are keyed in order, so the same segment given from its other end counts as a
        // different mark.
        key.style = role;
        key.a = Quarter(px);
        key.b = Quarter(py);
        key.c = Quarter(qx);
        key.d = Quarter(qy);
        return true;
    }
    case ESceneItem::kPoint: {
        // A point outside the canvas is kept as far as labelMargin, since its letter may still
        // reach in.
        const double m = m_view.labelMargin;
        if (px < -m || py < -m || px > w + m || py > h + m)
            return false;
        // The letter fills the low byte, with role and given above it: a constructed given point A
        // has (0 * 2 + 1) * 256 + 65 = 321.
        key.style = (role * 2 + (item.given ? 1 : 0)) * 256 + static_cast<unsigned char>(item.letter);
        key.a = Quarter(px);
        key.b = Quarter(py);
        // Where the letter stands beside the point.
        key.c = item.letter != 0 ? Quarter(item.letterX * s) : 0;
        key.d = item.letter != 0 ? Quarter(item.letterY * s) : 0;
        return true;
    }
    }
    return false;
}

// Spends a budget of arc length on the prospective circles, from the top down. Lengths of refused
// circles are added too, so once the budget is passed all circles below are refused, and those
// drawn are the last ones of the scene.
void ESceneViewSink::LimitCircles()
{
    const double w = m_view.width;
    const double h = m_view.height;
    const double reach = std::hypot(w / 2 + m_view.margin, h / 2 + m_view.margin);
    const double budget = kProspectiveCanvasPerimeters * 2 * (w + h);
    double length = 0;
    for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) {
        const ESceneItem& item = mark->item;
        if (!mark->kept || item.layer != ESceneLayer::kProspectiveCircles || item.shape != ESceneItem::kCircle)
            continue;
        ++m_circlesInSight;
        const double r = item.r.Value() * m_view.scale;
        const double d =
            std::hypot(m_ox + item.a.x.Value() * m_view.scale - w / 2, m_oy - item.a.y.Value() * m_view.scale - h / 2);
        // The arc within the circle round the canvas.
        const double cos = d > 0 && r > 0 ? (d * d + r * r - reach * reach) / (2 * d * r) : -1;
        length += r * 2 * std::acos(std::clamp(cos, -1.0, 1.0));
        // The topmost circle is drawn even if it exceeds the budget alone.
        if (length > budget && m_circlesDrawn > 0) {
            mark->kept = false;
            ++m_dropped;
        } else {
            ++m_circlesDrawn;
        }
    }
}

// Leaves out the points that later ones hide wholly (a cloud of given points
// buries most of its letters under later letters' boxes), top down, and the
// letters of the points left whose letters are hidden.
void ESceneViewSink::Uncover()
{
    ECoverMask mask(m_view.width, m_view.height, *m_view.cover);
    for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) {
        ESceneItem& item = mark->item;
        if (!mark->kept || item.shape != ESceneItem::kPoint)
            continue;
        const double px = m_ox + item.a.x.Value() * m_view.scale;
        const double py = m_oy - item.a.y.Value() * m_view.scale;
        // The letter's cell from where the scene placed it: the middle
        // of the cell's top edge, which the view's cell is measured from.
        const double lx = px + item.letterX * m_view.scale;
        const double ly = py - item.letterY * m_view.scale;
        const ECoverMask::Shown shown =
            mask.Point(px, py, lx, ly, item.role == ESceneRole::kPending, static_cast<unsigned char>(item.letter));
        // A hidden disc whose letter still shows stays whole; only the opposite case loses a part.
        if (!shown.point && !shown.letter) {
            mark->kept = false;
            ++m_dropped;
        } else if (!shown.letter) {
            item.letter = 0;
        }
    }
}

// Moves the kept marks together in their order and points each slot at the new index. This relies
// on Add being the only one to have dropped marks so far: every key then has exactly one kept
// mark, and no slot keeps an old index.
void ESceneViewSink::Compact()
{
    std::vector<Mark> kept;
    kept.reserve(m_marks.size() - m_dropped);
    for (Mark& mark : m_marks)
        if (mark.kept) {
            m_slots[mark.key] = kept.size();
            kept.push_back(std::move(mark));
        }
    m_marks = std::move(kept);
    m_dropped = 0;
}

// Returns the memo's own objects, which the next rebuild overwrites, or null when no switch is on.
const EProspective* ESceneMemo::Prospective(const EList& list, uint64_t generation, const ESceneOptions& options)
{
    if (!options.bShowPoints && !options.bShowLines && !options.bShowCircles)
        return nullptr;
    ProspectiveMemo& memo = m_prospective;
    const bool giving = options.bGiving && options.pGivenPoint && options.pGivenPoint->point;
    // Zero unless a point is being given, so a leftover given point cannot force a rebuild.
    const double gx = giving ? options.pGivenPoint->point->x.Value() : 0.0;
    const double gy = giving ? options.pGivenPoint->point->y.Value() : 0.0;
    // Limits that cut nothing off become 0: with 10 steps, 0, 10 and 12 share one entry, while 9
    // has its own.
    const int32_t upTo = options.nUpTo > 0 && options.nUpTo < list.stepCount() ? options.nUpTo : 0;
    if (!memo.valid || memo.generation != generation || memo.revision != list.Revision() ||
        memo.points != options.bShowPoints || memo.lines != options.bShowLines ||
        memo.circles != options.bShowCircles || memo.giving != giving || memo.upTo != upTo || memo.gx != gx ||
        memo.gy != gy) {
        // Cleared before the build and set after it, so an exception midway leaves nothing that
        // would pass for current.
        memo.valid = false;
        BuildProspective(list, options, memo.objects);
        memo.generation = generation;
        memo.revision = list.Revision();
        memo.points = options.bShowPoints;
        memo.lines = options.bShowLines;
        memo.circles = options.bShowCircles;
        memo.giving = giving;
        memo.upTo = upTo;
        memo.gx = gx;
        memo.gy = gy;
        memo.valid = true;
        ++memo.derivations;
    }
    return &memo.objects;
}

const std::vector<ELetterPlace>* ESceneMemo::Letters(const EList& list, uint64_t generation,
                                                     const ESceneOptions& options)
{
    LetterMemo& memo = m_letters;
    const int32_t upTo = options.nUpTo > 0 && options.nUpTo < list.stepCount() ? options.nUpTo : 0;
    // The hidden switch is part of the key because it changes which letters compete for room; the
    // prospective switches are not compared, so toggling them keeps the places.
    if (!memo.valid || memo.generation != generation || memo.revision != list.Revision() || memo.upTo != upTo ||
        memo.hidden != options.bShowHidden) {
        memo.valid = false;
        memo.places = PlaceLetters(list, options);
        memo.generation = generation;
        memo.revision = list.Revision();
        memo.upTo = upTo;
        memo.hidden = options.bShowHidden;
        memo.valid = true;
        ++memo.placements;
    }
    return &memo.places;
}
