#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>

#include "EInputLine.h"
#include "GToolBar.h"

class CTesmarDoc;
class ETool;
class EToolSet;
class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;

// The input bar under the drawing: a step text typed here ("Line(pA,pC)",
// "Give(0.5,2)") is constructed on Enter through the document, as one undo
// entry. While the text reads as a step, that step is the pending one and so
// is drawn and described; an error is shown beside the field with the cursor
// at its place. Names and operations complete as they are typed and with Tab;
// Up and Down walk through what was entered before.
class GInputBar : public GToolBar {
    Q_OBJECT
public:
    explicit GInputBar(CTesmarDoc* document, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_pEdit; }
    // The error of the text, or what the last Enter made.
    QLabel* Message() const { return m_pMessage; }
    QCompleter* Completer() const { return m_pCompleter; }
    // Asked before a step is made; false refuses (playback shows part of the
    // construction).
    void SetCanChange(std::function<bool()> canChange) { m_fnCanChange = std::move(canChange); }
    // The tools whose uses the bar reads ("PerpBisector(pA,pB)"), asked on
    // every reading, and why one of them may not be used now (empty when it
    // may). None by default.
    void SetTools(std::function<const EToolSet*()> tools, std::function<QString(const ETool&)> refusal)
    {
        m_fnTools = std::move(tools);
        m_fnToolRefusal = std::move(refusal);
    }
    // Puts the keyboard focus into the field.
    void FocusInput();

signals:
    // The pending step changed: the drawing and the panel show it anew.
    void PreviewChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextEdited(const QString& text);
    void OnEnter();
    void ShowError(const QString& text, int column);
    void ShowMessage(const QString& text);
    const EToolSet* Tools() const { return m_fnTools ? m_fnTools() : nullptr; }
    // The completions of the word before the cursor, put in the completer's
    // list.
    ECompletion Completions();
    void Complete();
    void InsertCompletion(const QString& completion);
    // Tab with the list of completions closed: completes the word before the
    // cursor as far as its completions agree and offers the rest. False when
    // there is nothing to complete.
    bool CompleteByTab();
    // Puts `with` in place of the word before the cursor and reads the text
    // anew.
    void ReplaceWordBeforeCursor(const QString& with);
    void Recall(int direction);

    CTesmarDoc* m_pDocument;
    QLineEdit* m_pEdit;
    QLabel* m_pMessage;
    QCompleter* m_pCompleter;
    QStringListModel* m_pCompletions;
    std::function<const EToolSet*()> m_fnTools;
    std::function<QString(const ETool&)> m_fnToolRefusal;
    std::function<bool()> m_fnCanChange;
    EInputLine m_input;
};
