/*
 * Turns the tool titles and descriptions of BuiltInToolTexts.h into QString, reading their bytes
 * as UTF-8.
 */
#include "ToolTexts.h"

#include "BuiltInToolTexts.h"

QString ToolTitle(const ETool& tool)
{
    return QString::fromStdString(ToolTitleText(tool));
}

QString ToolDescription(const ETool& tool)
{
    return QString::fromStdString(ToolDescriptionText(tool));
}

QString ToolTitleOf(std::string_view name)
{
    return QString::fromStdString(ToolTitleTextOf(name));
}
