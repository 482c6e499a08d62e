#pragma once

#include <string>
#include <string_view>

struct ETool;

// The built-in tools' titles and descriptions in the user's language (through
// CoreText). The English texts are those of the shipped tool files (a test
// keeps the two alike); a tool of the user's keeps its own texts, as does one
// whose file no longer says what the table does.
std::string ToolTitleText(const ETool& tool);
std::string ToolDescriptionText(const ETool& tool);
// The title of the built-in tool `name`, translated; the name itself for any
// other tool.
std::string ToolTitleTextOf(std::string_view name);
