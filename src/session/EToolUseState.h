#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EChange.h"
#include "EObject.h"
#include "ETool.h"

class EList;

// One use of a compound tool, for every front end: the tool chosen, then its
// inputs in order (each a step of the list, chosen however the face lets the
// user choose one), then the result constructed as one change of the list.
// What it would make is there as soon as every input is; Prompt says what
// comes next. Which tools may be used is the owner's to decide: a use takes
// the tool it is given. The inputs are step numbers, so the owner cancels the
// use whenever the steps change.
class EToolUseState {
public:
    // Starts using `tool`, ending any use before.
    EChange Start(const ETool& tool);
    bool IsActive() const { return m_tool.has_value(); }
    // The tool in use; null when none.
    const ETool* Tool() const { return m_tool ? &*m_tool : nullptr; }
    const std::vector<int32_t>& Inputs() const { return m_inputs; }
    bool IsComplete() const;
    // Takes step n of `list` as the next input. Refused, with why, when n is
    // not of the kind the input asks, or when the inputs make nothing.
    EChange Take(const EList& list, int32_t n);
    // What the owner applies through its history as one change to construct
    // what the tool makes of its inputs; the use ends. Empty (and the use goes
    // on) when it is not complete.
    std::function<bool(EList&)> Construct();
    // Ends the use without constructing; not done when there was none.
    EChange Cancel();

    // "Perpendicular bisector: choose the second point"; empty when no use is on.
    std::string Prompt() const;
    // What the tool would make of the inputs, once they are all chosen.
    const std::vector<EObject>& Preview() const { return m_preview; }

private:
    std::optional<ETool> m_tool;
    std::vector<int32_t> m_inputs;
    std::vector<EObject> m_preview;
};
