#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "ESceneRules.h"

namespace {

TEST(SceneRules, TheWheelZoomsByOneStepToThePowerOfTheNotches)
{
    struct Row {
        const char* name;
        double span, notches, expected;
    } rows[] = {
        {"none keeps the span", 1000, 0, 1000},
        {"one forward", 1000, 1, 1000 / 1.07},
        {"one back", 1000, -1, 1000 * 1.07},
        {"three in one event as three in turn", 1000, 3, 1000 / 1.07 / 1.07 / 1.07},
        {"half a notch (a touchpad)", 1000, 0.5, 1000 / std::sqrt(1.07)},
        {"far forward stops at the least span", 1000, 200, 24},
        {"far back stops at the most", 1000, -200, 8000},
        {"a synthetic turn of a billion notches", 1000, 1e9, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(WheelZoomedSpan(row.span, row.notches), row.expected, 1e-9);
    }
    // Two single notches and one double notch end at the same span.
    EXPECT_DOUBLE_EQ(WheelZoomedSpan(WheelZoomedSpan(1000, 1), 1), WheelZoomedSpan(1000, 2));
}

TEST(SceneRules, TheFirstViewIsComfortableForTheCanvas)
{
    struct Row {
        const char* name;
        double width, height, span;
    } rows[] = {
        // AB a quarter of the shorter side: 1.5 pixels a unit.
        {"a mid-sized canvas", 1200, 768, 512},
        // Letters no smaller than 15 pixels: 1.1 pixels a unit at least...
        {"a small canvas", 500, 400, 364},
        // ... unless the circle about A through B would not fit.
        {"a tiny canvas", 300, 200, 307},
        // Letters no larger than 28 pixels: 2 pixels a unit at most.
        {"a large canvas", 3000, 2000, 1000},
        {"no pixels", 0, 600, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComfortableSpan(row.width, row.height), row.span);
    }
}

TEST(SceneRules, TheJsonCarriesEveryRuleAsItIs)
{
    const nlohmann::json json = nlohmann::json::parse(SceneRulesJson());
    const ESceneRules& r = SceneRules();
    EXPECT_EQ(json.size(), 24u);
    EXPECT_EQ(json["whitePictures"], nlohmann::json::array({"pdf", "tex"}));
    EXPECT_EQ(json["pen"].get<double>(), r.pen);
    EXPECT_EQ(json["segmentPen"].get<double>(), r.segmentPen);
    EXPECT_EQ(json["wheelZoomStep"].get<double>(), r.wheelZoomStep);
    EXPECT_EQ(json["comfortableLeastUnitPixels"].get<double>(), r.comfortableLeastUnitPixels);
    EXPECT_EQ(json["minSpan"].get<double>(), r.minSpan);
    EXPECT_EQ(json["labelLeft"].get<double>(), r.labelLeft);
}

}  // namespace
