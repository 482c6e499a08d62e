// The SVG writer on hand-made scenes: what the view cannot show is left out,
// of marks alike only the last is written, in its place, and letters are
// text XML can hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ESvg.h"

namespace {

ESceneItem Circle(double x, double y, double r)
{
    ESceneItem item;
    item.shape = ESceneItem::kCircle;
    item.layer = ESceneLayer::kCircles;
    item.a = EPoint(x, y);
    item.r = EReal(r);
    return item;
}

ESceneItem Point(double x, double y, char letter)
{
    ESceneItem item;
    item.a = EPoint(x, y);
    item.letter = letter;
    return item;
}

// 200 x 100 pixels, 0.5 a logical unit (64 a plane unit), the plane's
// origin in the middle.
ESvgOptions View()
{
    ESvgOptions options;
    options.width = 200;
    options.height = 100;
    options.scale = 0.5;
    options.originX = 100;
    options.originY = 50;
    return options;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(Svg, MarksAlikeAreWrittenOnceWhereTheLastOfThemIs)
{
    EScene scene;
    scene.items = {Circle(0, 0, 1), Point(0.5, 0, 'A'), Circle(0, 0, 1), Circle(0.25, 0, 1)};
    const std::string svg = WriteSvg(scene, View());
    EXPECT_EQ(Count(svg, "<circle cx=\"0\" cy=\"0\" r=\"128\""), 1u) << svg;
    // After the point, as the second of the two was.
    EXPECT_LT(svg.find("<text"), svg.find("<circle cx=\"0\" cy=\"0\" r=\"128\"")) << svg;
    EXPECT_NE(svg.find("<circle cx=\"32\" cy=\"0\" r=\"128\""), std::string::npos) << svg;
}

TEST(Svg, WhatTheViewCannotShowIsLeftOut)
{
    struct Row {
        const char* name;
        ESceneItem item;
        bool shown;
    };
    ESceneItem farLine;
    farLine.shape = ESceneItem::kLine;
    farLine.a = EPoint(0, 40);
    farLine.b = EPoint(1, 40);
    ESceneItem crossing = farLine;
    crossing.a = EPoint(0, 0.1);
    crossing.b = EPoint(1, 0.2);
    const Row rows[] = {
        {"a circle about the view", Circle(0, 0, 1), true},
        {"a circle far off", Circle(100, 100, 1), false},
        {"a circle around the whole view", Circle(0, 0, 50), false},
        {"a point far off", Point(100, 0, 'A'), false},
        {"a line far above", farLine, false},
        {"a line across", crossing, true},
    };
    const std::string empty = WriteSvg(EScene(), View());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EScene scene;
        scene.items = {row.item};
        EXPECT_EQ(WriteSvg(scene, View()) != empty, row.shown);
    }
}

TEST(Svg, LettersAreTextXmlHolds)
{
    EScene scene;
    for (const char letter : {'<', '&', '"', '\x1b', '\xe9'})
        scene.items.push_back(Point(0, 0, letter));
    const std::string svg = WriteSvg(scene, View());
    for (const char* text :
         {">&lt;</text>", ">&amp;</text>", ">&quot;</text>", ">\xe2\x86\x90</text>", ">\xc3\xa9</text>"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    EXPECT_EQ(svg.find('\x1b'), std::string::npos);
}
