#pragma once

#include <QString>
#include <string_view>

#include "EString.h"

// A text of the construction (a label, a list line, a description) as the
// window shows it: the letters beyond "Z" read as the file's code page has
// them.
inline QString DisplayText(std::string_view text)
{
    return QString::fromStdString(ToDisplayUtf8(text));
}
