/*
 * Takes one tool from being chosen to being constructed. Start keeps a copy of the tool and
 * empties the inputs; Take then adds one step number at a time, checked against the kind asked at
 * that position, and the last one also fills the preview. Construct packs the tool and its inputs
 * into a function for the caller to run, and ends the use through Cancel. Prompt works out its
 * sentence from the same tool, inputs and preview, so no separate stage has to be kept in step.
 */
#include "EToolUseState.h"

#include <utility>

#include "BuiltInToolTexts.h"
#include "CoreTexts.h"
#include "EList.h"

namespace {
// Has to equal the context in the QT_TRANSLATE_NOOP marks below: those only mark the text for
// extraction, while the lookup at run time uses this one.
constexpr const char* kContext = "ToolUse";

std::string Text(const char* english)
{
    return CoreText(kContext, english);
}

// The kind an input asks, as the prompt names it: `ordinal` among the inputs
// of its kind, `ofKind` of them in all.
std::string ChooseText(const std::string& title, int32_t kind, int ordinal, int ofKind)
{
    if (kind == kLine)
        return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: choose a line")), title);
    if (kind == kCirc)
        return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: choose a circle")), title);
    // A lone point needs no ordinal, even when the tool also asks for lines or circles.
    if (ofKind == 1)
        return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: choose a point")), title);
    switch (ordinal) {
    case 1: return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: choose the first point")), title);
    case 2: return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: choose the second point")), title);
    case 3: return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: choose the third point")), title);
    default: return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: choose point %2")), title, std::to_string(ordinal));
    }
}

std::string InputWord(int32_t kind)
{
    if (kind == kLine)
        return Text(QT_TRANSLATE_NOOP("ToolUse", "a line"));
    if (kind == kCirc)
        return Text(QT_TRANSLATE_NOOP("ToolUse", "a circle"));
    return Text(QT_TRANSLATE_NOOP("ToolUse", "a point"));
}
}  // namespace

EChange EToolUseState::Start(const ETool& tool)
{
    m_tool = tool;
    m_inputs.clear();
    m_preview.clear();
    EChange change;
    change.done = true;
    change.choiceChanged = true;
    return change;
}

bool EToolUseState::IsComplete() const
{
    // Having all the inputs is not enough: with an empty preview there is nothing to construct.
    return m_tool && m_inputs.size() == m_tool->inputs.size() && !m_preview.empty();
}

EChange EToolUseState::Take(const EList& list, int32_t n)
{
    EChange change;
    if (!m_tool || m_inputs.size() >= m_tool->inputs.size() || !list.StepPtr(n))
        return change;
    // The count of inputs taken is also the index of the next one, so with two taken this reads
    // inputs[2]. The size check above keeps it in range.
    const int32_t kind = m_tool->inputs[m_inputs.size()].kind;
    const std::string title = ToolTitleText(*m_tool);
    if (list.KindOf(n) != kind) {
        change.refused = FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1 needs %2 here, not %3")), title,
                                  InputWord(kind), InputWord(list.KindOf(n)));
        return change;
    }
    // Added before the trial because ToolOutputs works on the full set of inputs. If they make
    // nothing, it comes off again and the user can choose another step for the same place.
    m_inputs.push_back(n);
    if (m_inputs.size() == m_tool->inputs.size()) {
        std::string error;
        if (!ToolOutputs(list, *m_tool, m_inputs, m_preview, &error)) {
            m_inputs.pop_back();
            change.refused = FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1 cannot be made from these inputs")), title);
            return change;
        }
    }
    change.done = true;
    change.choiceChanged = true;
    return change;
}

std::function<bool(EList&)> EToolUseState::Construct()
{
    if (!IsComplete())
        return {};
    // Moving out of *m_tool leaves the optional engaged, so Cancel below still finds a use to end.
    // The function owns the tool and inputs and can be run after this object has been reset.
    auto operation = [tool = std::move(*m_tool), inputs = std::move(m_inputs)](EList& list) {
        return ApplyTool(list, tool, inputs).ok;
    };
    Cancel();
    return operation;
}

EChange EToolUseState::Cancel()
{
    EChange change;
    if (!m_tool)
        return change;
    m_tool.reset();
    m_inputs.clear();
    m_preview.clear();
    change.done = true;
    change.choiceChanged = true;
    return change;
}

std::string EToolUseState::Prompt() const
{
    if (!m_tool)
        return {};
    const std::string title = ToolTitleText(*m_tool);
    if (IsComplete())
        return FillText(Text(QT_TRANSLATE_NOOP("ToolUse", "%1: click or press Enter to construct it, Esc to cancel")),
                        title);
    const std::size_t next = m_inputs.size();
    if (next >= m_tool->inputs.size())
        return {};  // a tool without inputs, which no sound tool is
    const int32_t kind = m_tool->inputs[next].kind;
    int ordinal = 0;
    int ofKind = 0;
    // Counts the inputs of the wanted kind, and those up to the next one. For point, line, point
    // with two taken, ofKind is 2 and ordinal is 2, which asks for the second point.
    for (std::size_t i = 0; i < m_tool->inputs.size(); ++i)
        if (m_tool->inputs[i].kind == kind) {
            ++ofKind;
            if (i <= next)
                ++ordinal;
        }
    return ChooseText(title, kind, ordinal, ofKind);
}
