// The compound tools in the window: the Tools menu's and the Compound Tools
// bar's entries, and a use of a tool in the drawing and the panel.
#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

#include "CMainFrame.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "EList.h"
#include "GToolBar.h"
#include "ShellReport.h"
#include "ToolFile.h"
#include "ToolTexts.h"

namespace {
// The tools in the order the menu lists them: the built-in ones as the key
// table has them, then the user's by name.
std::vector<const ETool*> ToolsInMenuOrder(const CToolBox& box)
{
    std::vector<const ETool*> tools;
    for (const ToolKeyDef& key : BuiltInToolKeys())
        if (const ETool* tool = box.Find(key.tool))
            tools.push_back(tool);
    for (const ETool* tool : box.Tools().All())
        if (std::find(tools.begin(), tools.end(), tool) == tools.end())
            tools.push_back(tool);
    return tools;
}

QString ToolKey(const std::string& name)
{
    for (const ToolKeyDef& key : BuiltInToolKeys())
        if (name == key.tool)
            return QString::fromLatin1(key.key);
    return {};
}
}  // namespace

void CMainFrame::AddCompoundTools()
{
    m_pToolsMenu->setToolTipsVisible(true);
    // The drawing tools, then the compound ones.
    m_pToolsMenu->addSeparator();
    connect(m_pToolBox, &CToolBox::ToolsChanged, this, &CMainFrame::RebuildToolActions);
    // The session takes the use's inputs (the view's press, the panel's
    // choice) and ends it when the steps change: whatever it reports, the
    // drawing and the prompt follow.
    connect(m_pDocument, &CTesmarDoc::ChoiceChanged, this, &CMainFrame::ToolUseChanged);
    connect(m_pDocument, &CTesmarDoc::StepsChanged, this, &CMainFrame::ToolUseChanged);
    connect(m_pDocument, &CTesmarDoc::DocumentReplaced, this, &CMainFrame::ToolUseChanged);
    RebuildToolActions();
}

QAction* CMainFrame::ToolAction(const QString& name) const
{
    for (QAction* action : m_toolActions)
        if (action->data().toString() == name)
            return action;
    return nullptr;
}

void CMainFrame::RebuildToolActions()
{
    qDeleteAll(m_toolActions);
    m_toolActions.clear();
    for (const ETool* tool : ToolsInMenuOrder(*m_pToolBox)) {
        const QString name = QString::fromStdString(tool->name);
        auto* action = new QAction(ToolTitle(*tool).replace(u'&', QStringLiteral("&&")), this);
        action->setData(name);
        action->setIconText(name);
        if (const QString key = ToolKey(tool->name); !key.isEmpty())
            action->setShortcut(QKeySequence(key));
        action->setStatusTip(ToolDescription(*tool));
        connect(action, &QAction::triggered, this, [this, name] {
            const std::string chosen = name.toStdString();
            const ETool* tool = m_pToolBox->Find(chosen);
            if (IsPlaybackLimited() || !tool || !m_pToolBox->IsAvailable(chosen))
                return;
            m_pView->SetTool(CTesmarView::kArrow);
            if (m_pDocument->StartTool(*tool).done)
                ToolUseChanged();
        });
        m_pToolsMenu->addAction(action);
        m_wndCompoundToolBar->addAction(action);
        m_toolActions.append(action);
    }
    // A tool that went from the box, or is another tool now under its name,
    // ends its use: the inputs taken were of the kinds the old one asked.
    m_pDocument->SetTools(m_pToolBox->Tools());
    if (const ETool* used = ToolUse().Tool()) {
        const ETool* now = m_pToolBox->Find(used->name);
        if (!now || WriteTool(*now) != WriteTool(*used))
            CancelToolUse();
    }
    UpdateToolActions();
}

void CMainFrame::UpdateToolActions()
{
    const bool playback = IsPlaybackLimited();
    if (playback)
        CancelToolUse();
    for (QAction* action : m_toolActions) {
        const std::string name = action->data().toString().toStdString();
        const ETool* tool = m_pToolBox->Find(name);
        const QString title = tool ? ToolTitle(*tool) : QString();
        QString tip = tool && !tool->description.empty() ? ToolDescription(*tool) : title;
        const bool allowed = m_pToolBox->IsAvailable(name);
        if (!allowed)
            tip = tr("%1: not allowed in this exercise").arg(title);
        else if (playback)
            tip = tr("%1: not while playback leaves steps out").arg(title);
        if (const QString key = ToolKey(name); !key.isEmpty() && allowed && !playback)
            tip += QStringLiteral(" (%1)").arg(key);
        action->setToolTip(PlainToolTip(tip));
        action->setEnabled(allowed && !playback);
    }
}

void CMainFrame::ToolUseChanged()
{
    statusBar()->showMessage(IdleText());
}

const EToolUseState& CMainFrame::ToolUse() const
{
    return m_pDocument->Session().ToolUse();
}

bool CMainFrame::ConstructToolUse()
{
    if (!ToolUse().IsComplete())
        return false;
    return m_pDocument->ConstructToolUse().done;
}

bool CMainFrame::CancelToolUse()
{
    if (!m_pDocument->Session().IsUsingTool())
        return false;
    m_pDocument->CancelToolUse();
    ToolUseChanged();
    return true;
}
