#pragma once

#include <cstdint>
#include <vector>

#include "EObject.h"

class EList;

// What the view's switches and tools add to the drawing.
struct ESceneOptions {
    bool bShowPoints = false;
    bool bShowLines = false;
    bool bShowCircles = false;
    // The Cross tool is placing pGivenPoint (a Point object).
    bool bGiving = false;
    const EObject* pGivenPoint = nullptr;
    // Playback: only steps 1..nUpTo are there (0: all of them).
    int nUpTo = 0;
    // Hidden steps are drawn faintly instead of being left out.
    bool bShowHidden = false;
    // An object the construction does not hold, drawn in the prospective
    // colour over the steps (an exercise's hint); none when null or Void.
    const EObject* pHint = nullptr;
    // A compound tool being used: the steps chosen as its inputs so far,
    // drawn as chosen steps, and what it would make of them, drawn as the
    // pending object. None when null.
    const std::vector<int32_t>* pToolInputs = nullptr;
    const std::vector<EObject>* pToolPreview = nullptr;
    // Which parts are emitted: the base (everything under the chosen steps)
    // and the top (the chosen steps and the pending object). A view that
    // keeps the base drawn asks for the top alone when only the choice moved.
    bool bBase = true;
    bool bChosen = true;
};

// How an object of the drawing is coloured. The numbers index the palettes.
enum class ESceneRole : uint8_t {
    kConstructed = 0,
    kPending = 1,      // the pending step's object, the point being given
    kProspective = 2,  // what the switches offer, a chosen step, the hint
    kFaint = 3,        // a hidden step shown anyway
};

// The layers, bottom to top, in the order the builder emits them.
enum class ESceneLayer : uint8_t {
    kProspectiveCircles,
    kProspectiveLines,
    kCircles,
    kLines,
    kProspectivePoints,
    kPoints,
    kHint,
    kChosen,
};

// A letter's cell, in plane units: the drawing's sizes are 128ths of a plane
// unit (a point's mark 4, a pen 2), so that letters keep their place among
// the lines whatever the zoom. By default a letter's cell has its top edge 2
// below the point and its middle 10 left of it.
constexpr double kSceneUnit = 1.0 / 128.0;
constexpr double kLetterCellWidth = 8.0 * kSceneUnit;
constexpr double kLetterCellHeight = 14.0 * kSceneUnit;
constexpr double kLetterDefaultX = -10.0 * kSceneUnit;
constexpr double kLetterDefaultY = -2.0 * kSceneUnit;

// One object of the drawing, in plane coordinates: a point at `a`, the line
// through its defining points `a` and `b`, or the circle about `a` with
// radius `r`.
struct ESceneItem {
    enum Shape : uint8_t { kPoint, kLine, kCircle };
    Shape shape = kPoint;
    ESceneRole role = ESceneRole::kConstructed;
    ESceneLayer layer = ESceneLayer::kPoints;
    // A point's letter as drawn beside it (0: none), and where: the middle
    // of the top edge of its cell, from `a`, in plane units (see
    // kLetterCellWidth). Letters of points at one place stand side by side,
    // and a letter leaves a line or circle that runs through its place.
    char letter = 0;
    double letterX = kLetterDefaultX;
    double letterY = kLetterDefaultY;
    // A point step without parents (A, B, a point placed with the Cross).
    bool given = false;
    // The step drawn (0: an object the list does not hold as a step).
    int32_t step = 0;
    EPoint a;
    EPoint b;
    EReal r;
};

// Receives the drawing object by object, bottom layer first.
class ESceneSink {
public:
    virtual ~ESceneSink() = default;
    virtual void Add(const ESceneItem& item) = 0;
};

// The drawing held whole: the display list a writer walks.
class EScene : public ESceneSink {
public:
    void Add(const ESceneItem& item) override { items.push_back(item); }
    std::vector<ESceneItem> items;
};

// Emits what a view of `list` with these options shows, layer by layer:
// prospective circles and lines, constructed circles and lines, prospective
// points, constructed points, the hint, then the chosen steps and the pending
// object on top. Prospective objects are the pairs of shown steps within the
// playback limit (both orders where the order matters). Nothing is culled:
// a back end clips to its own frame. The list is only read.
void BuildScene(const EList& list, const ESceneOptions& options, ESceneSink& sink);

// Colours as 0xRRGGBB, indexed by ESceneRole.
struct EScenePalette {
    uint32_t background;
    uint32_t point[4];
    uint32_t line[4];
    uint32_t circle[4];
    // A point's inside: a given point, any other point, the pending point.
    uint32_t givenFill;
    uint32_t pointFill;
    uint32_t pendingFill;
    uint32_t letter;
    // Letters sit in opaque boxes of this colour on the screen; none on paper.
    bool letterBox;
    uint32_t letterBoxColour;
};

// The screen's colours on black.
const EScenePalette& ScreenPalette();
// For white paper: dark lines and circles, letters without boxes, given
// points filled and the others hollow.
const EScenePalette& PaperPalette();
// The palette that goes with a background: paper for white, the screen's
// otherwise.
const EScenePalette& PaletteFor(bool whiteBackground);

// splitmix64's finaliser: spreads every bit of a key over a hash, for the
// back ends' tables of marks alike.
inline uint64_t SplitMix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Liang-Barsky: narrows [t0, t1] to the part of a + t (dx, dy) that lies in
// the box [left, right] x [low, high]. False when no part does. t0 and t1 may
// be infinite (a whole line).
bool ClipToBox(double ax, double ay, double dx, double dy, double left, double low, double right, double high,
               double& t0, double& t1);

// Whether the circle about (cx, cy) with radius r, drawn with a pen `margin`
// wide either side, shows in the box [left, right] x [low, high]: false where
// it passes wholly outside the box or wholly around it.
bool CircleShowsInBox(double cx, double cy, double r, double left, double low, double right, double high,
                      double margin);
