#pragma once

#include <string>
#include <string_view>

// How a drawing is sized and how far a view zooms, for every back end: the
// window's renderer, printing and pictures, TikZ and the page. Sizes are the
// screen's logical units, 128 to a plane unit, so that everything scales with
// the zoom. A view's zoom is its span: the logical units across the shorter
// side of its canvas.
struct ESceneRules {
    double unitsPerPlaneUnit = 128;
    // Pens of lines, circles and the points' rings, and an exercise's segments.
    double pen = 2;
    double segmentPen = 4;
    // Points' discs: a point, the pending point.
    double pointRadius = 4;
    double pendingPointRadius = 8;
    // A letter's box about the middle of the top edge of its cell (see
    // ESceneItem::letterX), y up: 36 wide and as high, clipping the letter;
    // the cell 14 high, a character about 8 wide.
    double labelLeft = -18;
    double labelRight = 18;
    double labelTop = 0;
    double labelBottom = -36;
    double letterCellHeight = 14;
    double letterCharWidth = 8;
    // How far from its point a letter's box may reach: the places the scene
    // tries lie within 24 units, and a row of letters at one place is wider.
    double labelReach = 64;
    // The zoom's range, the span of a new view, and the factor of one step
    // of the zoom buttons and keys and of one notch of the wheel.
    double minSpan = 24;
    double maxSpan = 8000;
    double firstSpan = 1000;
    double zoomStep = 1.3;
    double wheelZoomStep = 1.07;
    // The first view of a workspace: the plane point at the middle of the
    // canvas (the middle of AB) and the logical units' size in pixels, AB
    // about comfortableShare of the shorter side but a logical unit between
    // the least and most pixels (a letter's cell 15 to 28 pixels high), and
    // the circle about A through B within the shorter side (circleFit plane
    // units across it).
    double comfortableX = 0.5;
    double comfortableY = 0;
    double comfortableShare = 0.25;
    double comfortableLeastUnitPixels = 1.1;
    double comfortableMostUnitPixels = 2.0;
    double circleFit = 2.4;
};

// The one set of rules.
inline constexpr ESceneRules kSceneRules{};
inline const ESceneRules& SceneRules()
{
    return kSceneRules;
}

// The span held within the zoom's range.
double ClampSpan(double span);

// The span after `notches` notches of the wheel, forward positive (zooming
// in): one step to the power of the notches, so that one event of two
// notches zooms as far as two events of one.
double WheelZoomedSpan(double span, double notches);

// The pixels of one logical unit in the first view of a canvas whose shorter
// side is `side` pixels (see ESceneRules::comfortableShare); 0 for none.
double ComfortableUnitPixels(double side);

// The first view's span for a canvas of this many pixels, within the range;
// the first span when the canvas has no pixels.
double ComfortableSpan(double width, double height);

// The background a picture of this type (its file suffix: png, svg, pdf,
// tex) has unless asked otherwise: the screen's black for the screen's
// formats, white for paper's.
constexpr bool PictureWhiteByDefault(std::string_view suffix)
{
    return suffix == "pdf" || suffix == "tex";
}

// The rules as a JSON object for a back end of its own (the page): every
// field by its name above, and "whitePictures": the picture types on white
// by default.
std::string SceneRulesJson();
