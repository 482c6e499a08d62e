#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "EScene.h"

class EList;

// The view a scene is drawn in by a back end that draws only what it sees
// (the page): the canvas's size in CSS pixels, its scale (pixels per plane
// unit) and the plane point at its middle, and how far past the canvas's
// edges a mark still shows: `margin` for curves and segments (a pen and the
// pending point's ring), `labelMargin` for points (their letters too).
struct ESceneView {
    double width = 0;
    double height = 0;
    double scale = 0;
    double cx = 0;
    double cy = 0;
    double margin = 0;
    double labelMargin = 0;
    // How a point paints, for leaving out the points a later one hides:
    // none when the back end does not say.
    std::optional<ECoverGeometry> cover;
};

// Keeps what a view shows of a scene: marks wholly outside the canvas are
// dropped, and since marks are opaque where they paint, of marks alike (the
// same shape and colours, and letter, at the same quarter pixels; a line by
// its direction and its distance from the canvas's corner, whatever points
// define it) only the last, which covers the others, is kept, in its place in
// the order. A long chain that keeps coming back to the same places leaves a
// few hundred marks of its hundred thousand items. Emit then hands on what is
// kept, less the prospective circles past a length on the canvas and, with a
// cover, the points that later ones hide wholly.
class ESceneViewSink final : public ESceneSink {
public:
    explicit ESceneViewSink(const ESceneView& view);
    ~ESceneViewSink() override;

    void Add(const ESceneItem& item) override;
    // Once, after the scene is built.
    void Emit(ESceneSink& out);
    // At most how many items Emit hands on.
    std::size_t MostKept() const { return m_marks.size() - m_dropped; }

    // The prospective circles in sight, and those drawn of them (after Emit).
    std::size_t CirclesInSight() const { return m_circlesInSight; }
    std::size_t CirclesDrawn() const { return m_circlesDrawn; }
    // What that leaves out, said as ProspectiveShortfall says its part:
    // empty when every circle in sight is drawn.
    static std::string CirclesShortfall(std::size_t drawn, std::size_t inSight);

    // A canvas strokes a long arc at a cost of its length: of the prospective
    // circles in sight, the latest are kept while the length of them near
    // the canvas stays within this many times its perimeter.
    static constexpr double kProspectiveCanvasPerimeters = 100;

private:
    struct Key {
        uint8_t shape = 0;
        int32_t style = 0;
        int64_t a = 0;
        int64_t b = 0;
        int64_t c = 0;
        int64_t d = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Mark {
        ESceneItem item;
        Key key;
        bool kept;
    };

    bool Shows(const ESceneItem& item, Key& key) const;
    void LimitCircles();
    void Uncover();
    void Compact();

    std::size_t m_circlesInSight = 0;
    std::size_t m_circlesDrawn = 0;
    ESceneView m_view;
    double m_ox;
    double m_oy;
    std::vector<Mark> m_marks;
    std::unordered_map<Key, std::size_t, KeyHash> m_slots;
    std::size_t m_dropped = 0;
};

// What a scene of one state of the steps needs again and again in views
// that only zoom and pan: the prospective objects and the letters' places,
// kept while the steps and the options they depend on stay. A state of the
// steps is the list's revision within a generation the caller counts up
// whenever it puts another list in place of its own.
class ESceneMemo {
public:
    // The prospective objects of these options; null when no switch is on.
    const EProspective* Prospective(const EList& list, uint64_t generation, const ESceneOptions& options);
    // The letters' places for the options' playback limit and hidden switch.
    const std::vector<ELetterPlace>* Letters(const EList& list, uint64_t generation, const ESceneOptions& options);

    // How often each was made anew.
    uint64_t Derivations() const { return m_prospective.derivations; }
    uint64_t Placements() const { return m_letters.placements; }

private:
    struct ProspectiveMemo {
        bool valid = false;
        uint64_t generation = 0;
        uint64_t revision = 0;
        bool points = false, lines = false, circles = false, giving = false;
        int32_t upTo = 0;
        double gx = 0.0, gy = 0.0;
        EProspective objects;
        uint64_t derivations = 0;
    };
    struct LetterMemo {
        bool valid = false;
        uint64_t generation = 0;
        uint64_t revision = 0;
        int32_t upTo = 0;
        bool hidden = false;
        std::vector<ELetterPlace> places;
        uint64_t placements = 0;
    };
    ProspectiveMemo m_prospective;
    LetterMemo m_letters;
};
