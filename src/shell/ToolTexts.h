#pragma once

#include <QString>
#include <string_view>

struct ETool;

// The built-in tools' titles and descriptions as the window shows them, in
// the user's language. The English texts are those of the shipped tool files
// (a test keeps the two alike); a tool of the user's keeps its own texts, as
// does one whose file no longer says what the table does.
QString ToolTitle(const ETool& tool);
QString ToolDescription(const ETool& tool);
// The title of the built-in tool `name`, translated; the name itself for any
// other tool.
QString ToolTitleOf(std::string_view name);
