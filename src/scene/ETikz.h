#pragma once

#include <string>

#include "EScene.h"
#include "ESceneStream.h"

class EList;

// The part of the plane a picture shows, in plane units (y up).
struct ETikzFrame {
    double left = -1.0;
    double bottom = -1.0;
    double right = 1.0;
    double top = 1.0;
};

struct ETikzOptions {
    ETikzFrame frame;
    // Centimetres per plane unit; 0 fits the frame into a page's text
    // (kTikzPageWidthCm x kTikzPageHeightCm).
    double unitCm = 0.0;
    // A whole document, its page the picture's size, rather than the
    // picture alone.
    bool standalone = false;
    // Paper's colours on white, or the screen's on black.
    bool whiteBackground = true;
};

// The size the default scale fits the picture into: within the text of
// LaTeX's standard article (345 x 550 pt, 12.1 x 19.3 cm), so that the
// picture \input where a paragraph starts fits as it is.
constexpr double kTikzPageWidthCm = 12.0;
constexpr double kTikzPageHeightCm = 18.0;

// The scene as a tikzpicture a person can read and edit: one named coordinate
// per constructed point (pA, pB, ...) with its step's text as a comment,
// circles by centre and radius, lines clipped to the frame, letters where the
// screen puts them, colours by the palette of the background. The scene's
// order is kept, so what covers what is as on screen. `list` gives the steps'
// texts. The scene is walked three times and never held; the text goes out
// in pieces.
void WriteTikz(const EList& list, const ESceneSource& scene, const ETikzOptions& options, const ETextOut& out);
// The same into one string.
std::string WriteTikz(const EList& list, const EScene& scene, const ETikzOptions& options);

// The scale WriteTikz uses for these options.
double TikzUnitCm(const ETikzOptions& options);
