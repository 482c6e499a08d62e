#include "EScene.h"

#include <algorithm>
#include <cmath>

#include "EList.h"

namespace {

class SceneBuilder {
public:
    SceneBuilder(const EList& list, const ESceneOptions& options, ESceneSink& sink)
        : m_list(list), m_options(options), m_sink(sink)
    {
        const int32_t count = list.stepCount();
        m_limit = options.nUpTo > 0 ? std::min<int32_t>(options.nUpTo, count) : count;
    }

    void Build()
    {
        if (m_options.bBase)
            Base();
        if (m_options.bChosen)
            Chosen();
    }

private:
    void Base()
    {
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

    const EObject* GivenPoint() const { return m_options.bGiving ? m_options.pGivenPoint : nullptr; }

    void StepsOfKind(int kind, ESceneLayer layer)
    {
        for (int32_t n = 1; n <= m_limit; ++n) {
            const EItem* step = m_list.StepPtr(n);
            if (!step || step->kind != kind)
                continue;
            if (!step->hidden)
                Step(*step, ESceneRole::kConstructed, layer);
            else if (m_options.bShowHidden)
                Step(*step, ESceneRole::kFaint, layer);
        }
    }

    // Pairs (i, j) of shown step numbers with j < i, both points or both
    // curves.
    template <typename Fn> void ForEachPair(bool points, Fn&& fn)
    {
        for (int32_t i = 2; i <= m_limit; ++i) {
            const EItem* si = m_list.StepPtr(i);
            if ((si->kind == kPoint) != points || si->hidden)
                continue;
            for (int32_t j = 1; j < i; ++j) {
                const EItem* sj = m_list.StepPtr(j);
                if ((sj->kind == kPoint) == points && !sj->hidden)
                    fn(i, j);
            }
        }
    }

    template <typename Fn> void ForEachPointStep(Fn&& fn)
    {
        for (int32_t i = 1; i <= m_limit; ++i) {
            const EItem* si = m_list.StepPtr(i);
            if (si->kind == kPoint && !si->hidden)
                fn(si->object);
        }
    }

    void Derived(int32_t a, int32_t b, int32_t code, ESceneLayer layer)
    {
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

    void ProspectivePoints()
    {
        if (m_options.bGiving)
            return;
        // The two orders give the two intersection points of a line and a
        // circle or of two circles; two lines give their one point twice.
        ForEachPair(false, [this](int32_t a, int32_t b) {
            Derived(a, b, kPoint, ESceneLayer::kProspectivePoints);
            Derived(b, a, kPoint, ESceneLayer::kProspectivePoints);
        });
    }

    void ProspectiveLines()
    {
        constexpr ESceneLayer layer = ESceneLayer::kProspectiveLines;
        if (const EObject* given = GivenPoint()) {
            ForEachPointStep([&](const EObject& p) { DerivedFromGiven(*given, p, kLine, layer); });
            GivenPointMark(layer);
            return;
        }
        ForEachPair(true, [this](int32_t a, int32_t b) { Derived(a, b, kLine, layer); });
    }

    void ProspectiveCircles()
    {
        constexpr ESceneLayer layer = ESceneLayer::kProspectiveCircles;
        if (const EObject* given = GivenPoint()) {
            ForEachPointStep([&](const EObject& p) {
                DerivedFromGiven(*given, p, kCirc, layer);
                DerivedFromGiven(p, *given, kCirc, layer);
            });
            GivenPointMark(layer);
            return;
        }
        ForEachPair(true, [this](int32_t a, int32_t b) {
            Derived(a, b, kCirc, layer);
            Derived(b, a, kCirc, layer);
        });
    }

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
        const bool limited = m_limit < m_list.stepCount();
        const auto chosen = [this](int32_t n) {
            if (const EItem* step = n <= m_limit ? m_list.StepPtr(n) : nullptr)
                Step(*step, ESceneRole::kProspective, ESceneLayer::kChosen);
        };
        if (m_options.pToolInputs)
            for (const int32_t n : *m_options.pToolInputs)
                chosen(n);
        if (m_options.pToolPreview && !limited)
            for (const EObject& made : *m_options.pToolPreview)
                Object(made, ESceneRole::kPending, ESceneLayer::kChosen);
        const EPending& pending = m_list.Pending();
        if (pending.first != 0)
            chosen(pending.first);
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
            if (!o.point)
                return;
            item.shape = ESceneItem::kPoint;
            item.a = *o.point;
            item.letter = letter;
            item.given = given;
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
    // Reused for every derived object, to spare an allocation per object.
    EObject m_derived;
};

constexpr EScenePalette kScreen = {
    0x000000,
    {0xff0000, 0xffff00, 0xc3c300, 0x6e2828},
    {0x00ff00, 0x00c3c3, 0x007f7f, 0x286e28},
    {0x0000ff, 0xc33f7f, 0x7f007f, 0x3c3c8c},
    0xffff00,
    0xffff00,
    0x000000,
    0xffff00,
    true,
    0x000000,
};

constexpr EScenePalette kPaper = {
    0xffffff,
    {0xb40000, 0xc87800, 0xdc8c8c, 0xe6c8c8},
    {0x006e00, 0x007878, 0x8cc88c, 0xc8e6c8},
    {0x0000b4, 0x960070, 0x8c8cdc, 0xc8c8eb},
    0xb40000,
    0xffffff,
    0xffffff,
    0x000000,
    false,
    0xffffff,
};

}  // namespace

void BuildScene(const EList& list, const ESceneOptions& options, ESceneSink& sink)
{
    SceneBuilder(list, options, sink).Build();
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

bool CircleShowsInBox(double cx, double cy, double r, double left, double low, double right, double high, double margin)
{
    const double nearest = std::hypot(std::clamp(cx, left, right) - cx, std::clamp(cy, low, high) - cy);
    const double farthest = std::hypot(std::max(std::abs(left - cx), std::abs(right - cx)),
                                       std::max(std::abs(low - cy), std::abs(high - cy)));
    return nearest <= r + margin && farthest >= r - margin;
}

bool ClipToBox(double ax, double ay, double dx, double dy, double left, double low, double right, double high,
               double& t0, double& t1)
{
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - low, high - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}
