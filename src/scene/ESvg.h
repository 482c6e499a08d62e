#pragma once

#include <string>

#include "EScene.h"
#include "ESceneStream.h"

// A view as an SVG picture of width x height pixels: `scale` pixels per
// logical unit (128 to a plane unit) and the logical origin, the pan taken
// in, at (originX, originY) pixels, y down.
struct ESvgOptions {
    double width = 800;
    double height = 600;
    double scale = 1;
    double originX = 400;
    double originY = 300;
    // Paper's colours on white, or the screen's on black.
    bool whiteBackground = false;
};

// Writes the scene as the screen draws it: marks in logical units under one
// transform, pens, radii and colours from the scene's rules and palette,
// letters in the screen's font and cell, in the scene's order. What the view
// cannot show is left out, and of marks alike only the last, which covers
// the others. The scene is walked twice and never held; the text goes out in
// pieces.
void WriteSvg(const ESceneSource& scene, const ESvgOptions& options, const ETextOut& out);

// The same into one string.
std::string WriteSvg(const EScene& scene, const ESvgOptions& options);
