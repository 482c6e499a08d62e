#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "EObject.h"

class CTesmarDoc;
class CToolBox;
struct ETool;

// One use of a compound tool in the window: the tool chosen, then its inputs
// in order (each a step chosen with the Arrow or in the object panel: the
// window hands every single choice to Take while a use is on), then the
// result constructed as one undo entry. What it would make shows as soon as
// every input is there; Prompt says what comes next.
class CToolUse : public QObject {
    Q_OBJECT
public:
    CToolUse(CTesmarDoc* document, CToolBox* tools, QObject* parent = nullptr);

    // Starts using the named tool, ending any use before; false when the
    // tool is not available.
    bool Start(const std::string& name);
    bool IsActive() const { return !m_name.empty(); }
    // The tool in use; null when none (or when it went from the tool box).
    const ETool* Tool() const;
    const std::vector<int32_t>& Inputs() const { return m_inputs; }
    bool IsComplete() const;
    // Takes step n as the next input. False, with *why, when n is not of
    // the kind the input asks, or when the inputs make nothing.
    bool Take(int32_t n, QString* why);
    // Constructs what the tool makes of its inputs as one undo entry and
    // ends the use; false (nothing done) when it is not complete.
    bool Construct();
    // Ends the use without constructing; false when there was none.
    bool Cancel();

    // "Perpendicular bisector: choose the second point"; empty when no use is on.
    QString Prompt() const;
    // What the tool would make of the inputs, once they are all chosen.
    const std::vector<EObject>& Preview() const { return m_preview; }

signals:
    // The tool, its inputs or the preview changed, or the use ended.
    void Changed();

private:
    void End();

    CTesmarDoc* m_pDocument;
    CToolBox* m_pTools;
    std::string m_name;
    std::vector<int32_t> m_inputs;
    std::vector<EObject> m_preview;
};
