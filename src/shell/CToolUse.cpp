/*
 * Takes a compound tool from its name to a finished construction. Start sets the name, Take checks
 * a step against the kind of the next input and fills the preview on the last one, and Construct
 * has the document apply the tool. Name, inputs and preview are the state they share; End empties
 * it for Construct and Cancel alike. Prompt works its text out from that state.
 */
#include "CToolUse.h"

#include "CTesmarDoc.h"
#include "CToolBox.h"
#include "EList.h"
#include "ETool.h"
#include "ToolTexts.h"

namespace {
// The kind an input asks, as the prompt and the refusal name it.
QString ChooseText(const QString& title, int32_t kind, int ordinal, int ofKind)
{
    // Only points are told apart by number; a tool with two lines asks for "a line" both times.
    if (kind == kLine)
        return CToolUse::tr("%1: choose a line").arg(title);
    if (kind == kCirc)
        return CToolUse::tr("%1: choose a circle").arg(title);
    if (ofKind == 1)
        return CToolUse::tr("%1: choose a point").arg(title);
    switch (ordinal) {
    case 1:
        return CToolUse::tr("%1: choose the first point").arg(title);
    case 2:
        return CToolUse::tr("%1: choose the second point").arg(title);
    case 3:
        return CToolUse::tr("%1: choose the third point").arg(title);
    default:
        return CToolUse::tr("%1: choose point %2").arg(title).arg(ordinal);
    }
}

QString InputWord(int32_t kind)
{
    if (kind == kLine)
        return CToolUse::tr("a line");
    if (kind == kCirc)
        return CToolUse::tr("a circle");
    return CToolUse::tr("a point");
}
}  // namespace

CToolUse::CToolUse(CTesmarDoc* document, CToolBox* tools, QObject* parent)
    : QObject(parent), m_pDocument(document), m_pTools(tools)
{
}

const ETool* CToolUse::Tool() const
{
    // Looked up by name on every call, so no pointer is kept across a Reload of the tool box.
    return m_name.empty() ? nullptr : m_pTools->Find(m_name);
}

bool CToolUse::IsComplete() const
{
    const ETool* tool = Tool();
    return tool && m_inputs.size() == tool->inputs.size() && !m_preview.empty();
}

bool CToolUse::Start(const std::string& name)
{
    // Refused before anything is cleared, so a use already on goes on unchanged.
    if (!m_pTools->IsAvailable(name))
        return false;
    m_name = name;
    m_inputs.clear();
    m_preview.clear();
    emit Changed();
    return true;
}

bool CToolUse::Take(int32_t n, QString* why)
{
    const ETool* tool = Tool();
    const EList& list = *m_pDocument->GetList();
    // This refusal leaves *why as it was; the size test also keeps the index below in range.
    if (!tool || m_inputs.size() >= tool->inputs.size())
        return false;
    const int32_t kind = tool->inputs[m_inputs.size()].kind;
    const QString title = ToolTitle(*tool);
    if (list.KindOf(n) != kind) {
        *why = tr("%1 needs %2 here, not %3").arg(title, InputWord(kind), InputWord(list.KindOf(n)));
        return false;
    }
    m_inputs.push_back(n);
    if (m_inputs.size() == tool->inputs.size()) {
        std::string error;
        if (!ToolOutputs(list, *tool, m_inputs, m_preview, &error)) {
            // Only the last input is dropped, so another step can be chosen in its place.
            m_inputs.pop_back();
            *why = tr("%1 cannot be made from these inputs").arg(title);
            return false;
        }
    }
    emit Changed();
    return true;
}

bool CToolUse::Construct()
{
    const ETool* tool = Tool();
    if (!IsComplete())
        return false;
    // End clears m_inputs and the name Tool looks up, so both are fetched before it.
    const std::vector<int32_t> inputs = m_inputs;
    End();
    return m_pDocument->Apply([tool, &inputs](EList& list) { return ApplyTool(list, *tool, inputs).ok; });
}

bool CToolUse::Cancel()
{
    // Goes by the name, not by Tool, so a use whose tool has left the tool box can still be ended.
    if (!IsActive())
        return false;
    End();
    return true;
}

void CToolUse::End()
{
    m_name.clear();
    m_inputs.clear();
    m_preview.clear();
    emit Changed();
}

QString CToolUse::Prompt() const
{
    const ETool* tool = Tool();
    if (!tool)
        return {};
    const QString title = ToolTitle(*tool);
    if (IsComplete())
        return tr("%1: click or press Enter to construct it, Esc to cancel").arg(title);
    const std::size_t next = m_inputs.size();
    const int32_t kind = tool->inputs[next].kind;
    int ordinal = 0;
    int ofKind = 0;
    // With inputs point, line, point and two taken, next is 2: ofKind and ordinal both reach 2,
    // giving "choose the second point".
    for (std::size_t i = 0; i < tool->inputs.size(); ++i)
        if (tool->inputs[i].kind == kind) {
            ++ofKind;
            if (i <= next)
                ++ordinal;
        }
    return ChooseText(title, kind, ordinal, ofKind);
}
