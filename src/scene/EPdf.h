#pragma once

#include <string>
#include <string_view>

#include "ESceneStream.h"
#include "ESvg.h"

// A view as a one-page PDF of width x height points, drawn as ESvg draws it
// (the same view options): marks in logical units under one transform, in
// the scene's order, only the last of marks alike. The letters are set in the
// TrueType font `font` (the bytes of the screen's DejaVu Sans file),
// embedded with only the glyphs of the letters written (whole when the bytes
// are no TrueType font this reads); with no font, in the PDF's own
// Helvetica. The scene is walked twice and never held; the content goes out
// deflated, in pieces.
void WritePdf(const ESceneSource& scene, const ESvgOptions& options, std::string_view font, const ETextOut& out);
