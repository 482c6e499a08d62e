// Tools > New Tool from Construction and Manage Tools: the user's own tools.
#include "CMainFrame.h"
#include "CManageToolsDlg.h"
#include "CNewToolDlg.h"
#include "CTesmarApp.h"
#include "CTesmarDoc.h"
#include "CToolBox.h"
#include "EList.h"
#include "ModalDialog.h"
#include "ToolFile.h"

void CTesmarApp::OnToolsNewTool()
{
    const EList& list = *m_pDocument->GetList();
    CToolBox* box = m_pMainFrame->ToolBox();
    // A pending number of 0 is no choice: the pair (5, 0) hands the dialog 5 alone.
    QList<int> chosen;
    for (const int32_t n : {list.Pending().first, list.Pending().second})
        if (n != 0)
            chosen.append(n);
    // Find takes no notice of what an exercise allows, so a tool that is barred for now still
    // keeps its name.
    const auto taken = [box](const QString& name) { return box->Find(name.toStdString()) != nullptr; };
    // Gives back why the save failed, or an empty string once the tool is added. The text is made
    // first, so a tool that cannot be written never reaches the folder.
    const auto save = [box](const ETool& tool) {
        const EToolText file = WriteToolFile(tool);
        if (!file.ok())
            return QString::fromStdString(file.error);
        const QString why =
            ToolFolder::Add(UserToolsDir(), QString::fromStdString(tool.name), QByteArray::fromStdString(file.text));
        if (why.isEmpty())
            box->Reload();
        return why;
    };
    CNewToolDlg dialog(list, chosen, taken, save, m_pMainFrame.get());
    ExecModal(dialog);
}

void CTesmarApp::OnToolsManage()
{
    CManageToolsDlg dialog(m_pMainFrame->ToolBox(), m_pMainFrame.get());
    ExecModal(dialog);
}
