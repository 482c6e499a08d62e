/*
 * Turns the fixed sizes and limits of SceneRules into zoom spans and pixel sizes, and writes them
 * out as JSON. Spans computed for the wheel or a first view end in ClampSpan, which brings them
 * into the zoom's range. A first view goes from the canvas's shorter side to the pixels of one
 * logical unit, and from there to the span. The functions keep no state.
 */
#include "ESceneRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

double ClampSpan(double span)
{
    const ESceneRules& r = SceneRules();
    // std::clamp would hand a NaN back unchanged, so it is caught first; infinities land on
    // minSpan or maxSpan.
    return std::isnan(span) ? r.firstSpan : std::clamp(span, r.minSpan, r.maxSpan);
}

double WheelZoomedSpan(double span, double notches)
{
    if (notches == 0)
        return span;
    // Clamped before the power: a synthetic event may carry far more notches
    // than any wheel.
    const double n = std::clamp(notches, -1e4, 1e4);
    const double step = SceneRules().wheelZoomStep;
    // From a span of 1000, one notch forward gives 1000 / 1.07, about 935, and one back gives
    // 1070.
    return ClampSpan(n > 0 ? span / std::pow(step, n) : span * std::pow(step, -n));
}

double ComfortableUnitPixels(double side)
{
    if (!(side > 0) || !std::isfinite(side))
        return 0;
    const ESceneRules& r = SceneRules();
    const double share = side * r.comfortableShare / r.unitsPerPlaneUnit;
    // The circle's limit comes last and wins over the least size: a side of 300 has a share of
    // 0.59, raised to 1.1, then cut to 300 / 307.2, about 0.98.
    return std::min(std::clamp(share, r.comfortableLeastUnitPixels, r.comfortableMostUnitPixels),
                    side / (r.circleFit * r.unitsPerPlaneUnit));
}

double ComfortableSpan(double width, double height)
{
    const double side = std::min(width, height);
    const double unitPixels = ComfortableUnitPixels(side);
    if (!(unitPixels > 0))
        return SceneRules().firstSpan;
    // A side of 800 has 1.5625 pixels a unit, so its span is 512.
    return ClampSpan(std::round(side / unitPixels));
}

std::string SceneRulesJson()
{
    const ESceneRules& r = SceneRules();
    const std::pair<const char*, double> fields[] = {
        {"unitsPerPlaneUnit", r.unitsPerPlaneUnit},
        {"pen", r.pen},
        {"segmentPen", r.segmentPen},
        {"pointRadius", r.pointRadius},
        {"pendingPointRadius", r.pendingPointRadius},
        {"labelLeft", r.labelLeft},
        {"labelRight", r.labelRight},
        {"labelTop", r.labelTop},
        {"labelBottom", r.labelBottom},
        {"letterCellHeight", r.letterCellHeight},
        {"letterCharWidth", r.letterCharWidth},
        {"labelReach", r.labelReach},
        {"minSpan", r.minSpan},
        {"maxSpan", r.maxSpan},
        {"firstSpan", r.firstSpan},
        {"zoomStep", r.zoomStep},
        {"wheelZoomStep", r.wheelZoomStep},
        {"comfortableX", r.comfortableX},
        {"comfortableY", r.comfortableY},
        {"comfortableShare", r.comfortableShare},
        {"comfortableLeastUnitPixels", r.comfortableLeastUnitPixels},
        {"comfortableMostUnitPixels", r.comfortableMostUnitPixels},
        {"circleFit", r.circleFit},
    };
    std::string out = "{";
    for (const auto& [name, value] : fields) {
        char number[32];
        // Seventeen significant digits let a reader get back exactly the same double.
        std::snprintf(number, sizeof number, "%.17g", value);
        if (out.size() > 1)
            out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += number;
    }
    out += ",\"whitePictures\":[";
    bool first = true;
    for (const char* suffix : {"png", "svg", "pdf", "tex"})
        if (PictureWhiteByDefault(suffix)) {
            out += first ? "\"" : ",\"";
            out += suffix;
            out += '"';
            first = false;
        }
    return out + "]}";
}
