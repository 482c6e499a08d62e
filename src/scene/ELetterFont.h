#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

#include "ESceneRules.h"

// The screen's letter font (DejaVu Sans) as the window sets it, in logical
// units, for the writers that set letters without Qt (SVG, PDF): its size,
// the baseline below the cell's top, the line's height, the horizontal
// stretch (percent) that widens the font to the letters' cell, and each
// byte's glyph's advance at that size and stretch (the letter box's width),
// as the window's font metrics give them.
inline constexpr double kLetterFontSize = 12;
inline constexpr double kLetterAscent = 11.1406;
inline constexpr double kLetterLineHeight = 13.9688;
inline constexpr double kLetterStretch = 132;
inline constexpr double kLetterAdvance[256] = {
    5.031, 16.5,  16.5,  14.19, 14.19, 14.19, 14.19, 9.328, 12.52, 13.8,  15.34, 14.19, 11.58, 10.09, 14.19, 14.19,
    12.17, 12.17, 13.25, 7.672, 10.06, 7.906, 14.95, 13.25, 13.25, 13.25, 13.25, 13.25, 13.25, 13.25, 12.17, 12.17,
    5.031, 6.344, 7.266, 13.25, 10.06, 15.03, 12.33, 4.344, 6.172, 6.172, 7.906, 13.25, 5.031, 5.703, 5.031, 5.328,
    10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 10.06, 5.328, 5.328, 13.25, 13.25, 13.25, 8.391,
    15.83, 10.81, 10.84, 11.05, 12.19, 10,    9.094, 12.25, 11.89, 4.656, 4.656, 10.38, 8.812, 13.66, 11.83, 12.45,
    9.531, 12.45, 10.98, 10.05, 9.656, 11.58, 10.81, 15.64, 10.83, 9.656, 10.83, 6.172, 5.328, 6.172, 13.25, 7.906,
    7.906, 9.688, 10.05, 8.688, 10.05, 9.734, 5.562, 10.05, 10.03, 4.391, 4.391, 9.156, 4.391, 15.41, 10.03, 9.672,
    10.05, 10.05, 6.5,   8.234, 6.203, 10.03, 9.359, 12.94, 9.359, 9.359, 8.297, 10.06, 5.328, 10.06, 13.25, 10.05,
    10.06, 16.22, 5.031, 5.562, 8.188, 15.83, 7.906, 7.906, 7.906, 21.23, 10.05, 6.328, 16.92, 16.22, 10.83, 16.22,
    16.22, 5.031, 5.031, 8.188, 8.188, 9.328, 7.906, 15.83, 7.906, 15.83, 8.234, 6.328, 16.19, 16.22, 8.297, 9.656,
    5.031, 6.344, 10.06, 10.06, 10.06, 10.06, 5.328, 7.906, 7.906, 15.83, 7.453, 9.672, 13.25, 0,     15.83, 7.906,
    7.906, 13.25, 6.344, 6.344, 7.906, 10.06, 10.06, 5.031, 7.906, 6.344, 7.453, 9.672, 15.33, 15.33, 15.33, 8.391,
    10.81, 10.81, 10.81, 10.81, 10.81, 10.81, 15.41, 11.05, 10,    10,    10,    10,    4.656, 4.656, 4.656, 4.656,
    12.25, 11.83, 12.45, 12.45, 12.45, 12.45, 12.45, 13.25, 12.45, 11.58, 11.58, 11.58, 11.58, 9.656, 9.562, 9.969,
    9.688, 9.688, 9.688, 9.688, 9.688, 9.688, 15.53, 8.688, 9.734, 9.734, 9.734, 9.734, 4.391, 4.391, 4.391, 4.391,
    9.672, 10.03, 9.672, 9.672, 9.672, 9.672, 9.672, 13.25, 9.672, 10.03, 10.03, 10.03, 10.03, 9.359, 10.05, 9.359,
};

// A plane coordinate in logical units, held within the int range as the
// screen's marks are.
inline double LogicalUnits(double plane)
{
    const double v = plane * kSceneRules.unitsPerPlaneUnit;
    return std::isnan(v) ? 0.0 : std::clamp(v, double(INT_MIN), double(INT_MAX));
}
