// The input bar's calls and Place Point: the text read and previewed,
// Enter's one entry, completion and history, coordinates typed in a locale.
#include "ESession.h"

// The text is read before the guards, so m_inputReading follows the typing even while playback or
// a tool in use holds the preview back. In those cases, and when the reading gives nothing to
// preview, the list is left alone.
EChange ESession::TypeLine(std::string_view text)
{
    m_inputReading = m_input.Read(text, *m_list, &m_tools);
    EChange change;
    // The pending step is the drawing's to keep while playback holds it.
    if (IsPlaybackLimited() || m_tool.IsActive())
        return change;
    if (const auto preview = m_input.PreviewOperation(m_inputReading))
        change = Apply(preview);
    return change;
}

EChange ESession::EnterLine(std::string_view text)
{
    m_inputMessage.clear();
    m_inputReading = m_input.Read(text, *m_list, &m_tools);
    EChange change;
    if (!m_inputReading.read) {
        // The failed reading stays in m_inputReading, whereas a line that goes through replaces it
        // with an empty one below.
        change.refused = m_inputReading.error;
        return change;
    }
    if (m_inputReading.IsNothing() || Locked(change))
        return change;
    if (m_inputReading.command.kind == EStepCommand::Kind::Tool) {
        if (std::string why = ToolRefusal(*m_inputReading.command.tool); !why.empty()) {
            change.refused = std::move(why);
            return change;
        }
    }
    const EInputReading reading = m_inputReading;
    // The lambda holds the local copy by reference, so it must not outlive this call.
    change = Apply([&reading](EList& l) { return EInputLine::Construct(l, reading); });
    // An operation that ran but left nothing in the history counts as a failure too: done is taken
    // back, and a general refusal fills in where Apply gave none.
    if (!change.done || !change.historyChanged) {
        change.done = false;
        if (change.refused.empty())
            change.refused = EInputLine::CannotText();
        return change;
    }
    // Asked after Apply, so the list passed in already holds what the line constructed.
    m_inputMessage = m_input.Entered(text, *m_list);
    m_inputReading = EInputReading{};
    // A reading with read false is treated as an error above, so the empty one is marked as read.
    m_inputReading.read = true;
    change.choiceChanged = true;
    return change;
}

ECompletion ESession::CompleteLine(std::string_view text, int32_t cursor)
{
    return m_input.CompleteAt(text, cursor, *m_list, &m_tools);
}

std::optional<std::string> ESession::RecallLine(int direction, std::string_view typing)
{
    return m_input.Recall(direction, typing);
}

// Both texts must give a number before anything moves: with x "3" and y "abc", tx is set but the
// call is refused and the point keeps both its old coordinates.
EChange ESession::PlacePoint(int32_t n, std::string_view x, std::string_view y, const ENumberFormat& format)
{
    EChange change;
    if (Locked(change) || !m_list->IsGivenPoint(n))
        return change;
    const EPoint at = *m_list->StepPtr(n)->object.point;
    double tx = 0;
    double ty = 0;
    if (!TypedNumberValue(x, at.x.Value(), format, &tx) || !TypedNumberValue(y, at.y.Value(), format, &ty)) {
        change.refused = TypedNumbersRefusalText();
        return change;
    }
    return MoveGiven(n, EPoint(tx, ty), MoveSaying::kPlace);
}
