#pragma once

#include <QDialog>
#include <functional>

#include "ETool.h"
#include "ToolFolder.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// Tools > New Tool from Construction: a tool made of the construction in the
// window. The ticked steps are its outputs; the given points they depend on
// are its inputs, or a line or circle ticked in place of its two points. The
// dialog says why the steps make no tool (the outputs do not depend on an
// input, or the tool cannot be made at its own positions) or why the name
// will not do, and OK waits until both are right.
class CNewToolDlg : public QDialog {
    Q_OBJECT
public:
    // `chosen`: the steps offered as the outputs at first (the chosen ones).
    // `save` keeps the tool (in the user's folder) and gives the reason when
    // it cannot; the dialog then stays open.
    CNewToolDlg(const EList& list, const QList<int>& chosen, ToolFolder::NameTaken taken,
                std::function<QString(const ETool&)> save, QWidget* parent = nullptr);

    // The tool as the dialog defines it now; an empty name while it is none.
    const ETool& Tool() const { return m_tool; }

    QListWidget* OutputList() const { return m_pOutputs; }
    QListWidget* CurveList() const { return m_pCurves; }
    QListWidget* InputList() const { return m_pInputs; }
    QLineEdit* NameEdit() const { return m_pName; }
    QLineEdit* TitleEdit() const { return m_pTitle; }
    QPlainTextEdit* DescriptionEdit() const { return m_pDescription; }
    // Why OK is greyed; empty when it is not.
    QLabel* ProblemLabel() const { return m_pProblem; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }

    void accept() override;

private:
    // An input as the lists show it: "pA", "lAB, the line through pA and pB".
    static QString InputText(int32_t kind, const QString& name, const QString& a, const QString& b);
    // Offers the lines and circles the ticked outputs may take whole.
    void UpdateCurves();
    // Makes the tool again from the ticked steps and the texts.
    void UpdateTool();

    const EList& m_list;
    ToolFolder::NameTaken m_taken;
    std::function<QString(const ETool&)> m_save;
    ETool m_tool;
    QListWidget* m_pOutputs;
    QListWidget* m_pCurves;
    QListWidget* m_pInputs;
    QLineEdit* m_pName;
    QLineEdit* m_pTitle;
    QPlainTextEdit* m_pDescription;
    QLabel* m_pProblem;
    QDialogButtonBox* m_pButtons;
};
