#pragma once

#include <QString>
#include <string_view>

struct ETool;

// The tools' titles and descriptions of BuiltInToolTexts.h as the window's
// strings.
QString ToolTitle(const ETool& tool);
QString ToolDescription(const ETool& tool);
// The title of the built-in tool `name`, translated; the name itself for any
// other tool.
QString ToolTitleOf(std::string_view name);
