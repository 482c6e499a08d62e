/*
 * Puts a tool's title and description through CoreText when a fixed table has them. Given an
 * ETool, the row is found by name and the tool's own text is then compared with the row's English,
 * so a changed text is returned as it stands. Given just a name there is no text to compare, and
 * the row's title is translated directly; a name without a row comes back unchanged.
 */
#include "BuiltInToolTexts.h"

#include "CoreTexts.h"
#include "ETool.h"

namespace {

// name is the lookup key and stays untranslated; title and description are both the keys of the
// translation and the text a tool's own must equal exactly.
struct BuiltInToolTexts {
    const char* name;
    const char* title;
    const char* description;
};

// Must equal the context written in each QT_TRANSLATE_NOOP below, or CoreText would ask for texts
// filed under another context.
constexpr const char* kContext = "ToolTexts";

constexpr BuiltInToolTexts kBuiltInTools[] = {
    {"Midpoint", QT_TRANSLATE_NOOP("ToolTexts", "Midpoint"),
     QT_TRANSLATE_NOOP("ToolTexts", "The point halfway between two points.")},
    {"PerpBisector", QT_TRANSLATE_NOOP("ToolTexts", "Perpendicular bisector"),
     QT_TRANSLATE_NOOP("ToolTexts", "The line of the points as far from A as from B.")},
    {"Perpendicular", QT_TRANSLATE_NOOP("ToolTexts", "Perpendicular"),
     QT_TRANSLATE_NOOP("ToolTexts", "The perpendicular from a point to a line it is not on.")},
    {"PerpAt", QT_TRANSLATE_NOOP("ToolTexts", "Perpendicular at a point"),
     QT_TRANSLATE_NOOP("ToolTexts",
                       "The perpendicular to a line at a point on it. It also serves at the line's own points.")},
    {"Parallel", QT_TRANSLATE_NOOP("ToolTexts", "Parallel"),
     QT_TRANSLATE_NOOP("ToolTexts",
                       "The parallel to a line through a point not on it: a rhombus on the line's first point.")},
    {"AngleBisector", QT_TRANSLATE_NOOP("ToolTexts", "Angle bisector"),
     QT_TRANSLATE_NOOP("ToolTexts", "The line halving the angle ABC at B.")},
    {"Reflect", QT_TRANSLATE_NOOP("ToolTexts", "Reflect"),
     QT_TRANSLATE_NOOP("ToolTexts", "The mirror image of a point in a line.")},
    {"Compass", QT_TRANSLATE_NOOP("ToolTexts", "Compass"),
     QT_TRANSLATE_NOOP("ToolTexts", "The circle about C with the radius AB, as a compass that keeps its opening would "
                                    "draw it: B mirrored in the line that takes A to C.")},
    {"Circle3", QT_TRANSLATE_NOOP("ToolTexts", "Circle through three points"),
     QT_TRANSLATE_NOOP("ToolTexts",
                       "The circle through three points: about the crossing of two perpendicular bisectors.")},
};

// The match is exact and case-sensitive. The row has static lifetime, so the pointer stays valid.
const BuiltInToolTexts* Find(std::string_view name)
{
    for (const BuiltInToolTexts& row : kBuiltInTools)
        if (name == row.name)
            return &row;
    return nullptr;
}

// `text` of the tool's own, translated when it is what the table has.
std::string Translated(const std::string& text, const char* english)
{
    // A null english means no row was found; it is tested first because a std::string cannot be
    // compared with a null pointer.
    return english && text == english ? CoreText(kContext, english) : text;
}

}  // namespace

std::string ToolTitleText(const ETool& tool)
{
    const BuiltInToolTexts* row = Find(tool.name);
    return Translated(tool.title, row ? row->title : nullptr);
}

std::string ToolDescriptionText(const ETool& tool)
{
    const BuiltInToolTexts* row = Find(tool.name);
    return Translated(tool.description, row ? row->description : nullptr);
}

std::string ToolTitleTextOf(std::string_view name)
{
    const BuiltInToolTexts* row = Find(name);
    return row ? CoreText(kContext, row->title) : std::string(name);
}
