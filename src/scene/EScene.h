#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EObject.h"
#include "ESceneRules.h"

class EList;
struct EProspective;
struct EProspectivePlan;
struct ELetterPlace;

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
    // Steps drawn as chosen steps without being chosen (the objects of a
    // relation picked in a list). None when null.
    const std::vector<int32_t>* pHighlight = nullptr;
    // Which parts are emitted: the base (everything under the chosen steps)
    // and the top (the chosen steps and the pending object). A view that
    // keeps the base drawn asks for the top alone when only the choice moved.
    bool bBase = true;
    bool bChosen = true;
    // The prospective objects of these steps and switches, derived before
    // (BuildProspective): drawn as they are instead of derived again. The
    // caller keeps them only while the steps, the switches, the playback
    // limit and the point being given stay.
    const EProspective* pProspective = nullptr;
    // The plan of these steps and switches (PlanProspective), made before by
    // a caller that tells what it leaves out; made anew when null.
    const EProspectivePlan* pPlan = nullptr;
    // The letters' places of these steps, playback limit and hidden switch
    // (PlaceLetters), made before: used as they are instead of placed again.
    const std::vector<ELetterPlace>* pLetters = nullptr;
    // An exercise's segments, each between two point steps ("the segment
    // AB"): drawn under everything else where both points are drawn. None
    // when null.
    const std::vector<std::pair<int32_t, int32_t>>* pSegments = nullptr;
};

// How an object of the drawing is coloured. The numbers index the palettes.
enum class ESceneRole : uint8_t {
    kConstructed = 0,
    kPending = 1,      // the pending step's object, the point being given
    kProspective = 2,  // what the switches offer, a chosen step, the hint
    kFaint = 3,        // a hidden step shown anyway
};

// The layers. The builder emits the segments first, then the others bottom
// to top in the order of their numbers (the segments' number, the last, is
// the one added after the page had learnt the others).
enum class ESceneLayer : uint8_t {
    kProspectiveCircles,
    kProspectiveLines,
    kCircles,
    kLines,
    kProspectivePoints,
    kPoints,
    kHint,
    kChosen,
    kSegments,
};

// A letter's cell, in plane units: the drawing's sizes are 128ths of a plane
// unit (a point's mark 4, a pen 2), so that letters keep their place among
// the lines whatever the zoom. By default a letter's cell has its top edge 2
// below the point and its middle 10 left of it.
constexpr double kSceneUnit = 1.0 / kSceneRules.unitsPerPlaneUnit;
constexpr double kLetterCellWidth = kSceneRules.letterCharWidth * kSceneUnit;
constexpr double kLetterCellHeight = kSceneRules.letterCellHeight * kSceneUnit;
constexpr double kLetterDefaultX = -10.0 * kSceneUnit;
constexpr double kLetterDefaultY = -2.0 * kSceneUnit;

// One object of the drawing, in plane coordinates: a point at `a`, the line
// through its defining points `a` and `b`, the circle about `a` with radius
// `r`, or an exercise's segment from `a` to `b` (drawn with the segment pen,
// flat ends, in the palette's segment colour; its step is the first point's).
struct ESceneItem {
    enum Shape : uint8_t { kPoint, kLine, kCircle, kSegment };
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

// Emits what a view of `list` with these options shows, layer by layer: an
// exercise's segments, prospective circles and lines, constructed circles and lines, prospective
// points, constructed points, the hint, then the chosen steps and the pending
// object on top. Prospective objects are the pairs of the steps that
// PlanProspective takes (both orders where the order matters). Nothing is
// culled: a back end clips to its own frame. The list is only read.
void BuildScene(const EList& list, const ESceneOptions& options, ESceneSink& sink);

// Where a step's letter goes, from its point in plane units (see
// ESceneItem::letterX). The places depend on the steps, the playback limit
// and whether hidden steps show, not on the view: a caller drawing the same
// steps in many views places them once (ESceneOptions::pLetters).
struct ELetterPlace {
    double x = kLetterDefaultX;
    double y = kLetterDefaultY;
    bool shown = true;  // false: a row too long to read leaves it out
};
// By step number, 0..stepCount.
std::vector<ELetterPlace> PlaceLetters(const EList& list, const ESceneOptions& options);

// Pairs of steps grow with the square of the steps: 32,000 points make half
// a billion lines. A scene derives at most this many pairs for each of the
// three switches, whatever the construction, so that a frame's work is
// bounded.
constexpr int64_t kProspectivePairLimit = 1024;

// The steps one switch's prospective objects come from, in step order.
struct EProspectiveSource {
    std::vector<int32_t> steps;
    // Steps of the kind that are shown (within the playback limit, not
    // hidden): what every pair would be made of.
    int32_t shown = 0;
    // Whether steps carries every shown step whose object differs from all
    // earlier ones: then nothing is missing from the drawing.
    bool complete = true;
};

// The rule, the same for every view: the shown steps of the kind, all of
// them while their pairs stay within kProspectivePairLimit. Beyond it, steps
// whose object repeats an earlier one's (a chain that keeps coming back to
// the same places) are left out, since their pairs give nothing new; if the
// pairs of the others still pass the limit, the latest of them whose pairs
// stay within it are taken, and the source is not complete. While a point is
// given with the Cross, the pairs are that point with each point step.
struct EProspectivePlan {
    EProspectiveSource points;  // for the prospective lines and circles
    EProspectiveSource curves;  // for the prospective points
    bool Complete() const { return points.complete && curves.complete; }
};
EProspectivePlan PlanProspective(const EList& list, const ESceneOptions& options);

// What a plan leaves out, as the window, the page and the CLI say it (in the
// user's language): empty when it is complete, otherwise for instance
// "Prospective objects are shown for the last 91 of 32000 points only."
// `number` writes the counts (the window groups their digits); plain digits
// without it.
std::string ProspectiveShortfall(const EProspectivePlan& plan, const std::function<std::string(int64_t)>& number = {});

// The prospective objects of a scene, derived once for a view that draws the
// same steps again and again (a zoom, a pan): see ESceneOptions::pProspective.
struct EProspective {
    EProspectivePlan plan;
    std::vector<ESceneItem> circles;
    std::vector<ESceneItem> lines;
    std::vector<ESceneItem> points;
};
void BuildProspective(const EList& list, const ESceneOptions& options, EProspective& out);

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
    // An exercise's segments: broad and muted, under the construction.
    uint32_t segment;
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

// How a point of the screen's drawing paints, in CSS pixels: what a view
// needs to tell the points that later marks hide wholly.
struct ECoverGeometry {
    // A device pixel: what antialiasing blurs at an edge.
    double pixel = 1;
    // The disc's outer edge (its pen's), for a point and for the pending one.
    double pointRadius[2] = {0, 0};
    // A letter's cell from the place of its letter (the point itself, or
    // where the scene put the letter: see ECoverMask::Point).
    double cellLeft = 0;
    double cellTop = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    // Whether each letter sits in an opaque box (centred in the cell, as
    // wide as the letter, as high as the cell).
    bool letterBox = false;
    // A letter as drawn: its box's width, and its ink from the cell's middle
    // (left, right) and top (above, below). Unknown letters are never taken
    // for hidden and hide nothing.
    struct Letter {
        bool known = false;
        double width = 0;
        double left = 0;
        double right = 0;
        double above = 0;
        double below = 0;
    };
    std::array<Letter, 256> letters{};
};

// What later points already cover of a canvas of width x height CSS pixels,
// fed points from the top of the drawing down. A point's letter is painted
// after the points about it (letters go over their points), so a letter is
// only ever taken as hidden by later letters' boxes; a disc by later discs
// and letters and its own letter. Only pixels wholly inside an opaque shape,
// a device pixel in from its edge, count as covered.
class ECoverMask {
public:
    ECoverMask(double width, double height, const ECoverGeometry& geometry);

    struct Shown {
        bool point = true;
        bool letter = true;
    };
    // Whether the point at (px, py) and its letter (0: none) show under what
    // was fed before, which they then join.
    Shown Point(double px, double py, bool pending, unsigned char letter)
    {
        return Point(px, py, px, py, pending, letter);
    }
    // The same with the letter's cell measured from (lx, ly) instead of the
    // point: where the scene placed the letter (ESceneItem::letterX, letterY).
    Shown Point(double px, double py, double lx, double ly, bool pending, unsigned char letter);

private:
    struct Box {
        double left, top, right, bottom;
    };
    struct Cells {
        int64_t left, right, top, bottom;
    };
    // The canvas's pixels the box touches, or lies wholly over (inside).
    Cells CellsOf(const Box& box, bool inside) const;
    // Whether every pixel the box touches on the canvas is covered.
    bool Covered(const std::vector<uint64_t>& bits, const Box& box) const;
    // Covers the pixels wholly inside the box.
    void Cover(std::vector<uint64_t>& bits, const Box& box) const;

    const ECoverGeometry& m_geometry;
    int64_t m_columns = 0;
    int64_t m_rows = 0;
    int64_t m_words = 0;  // per row
    std::vector<uint64_t> m_letters;
    std::vector<uint64_t> m_any;
};
