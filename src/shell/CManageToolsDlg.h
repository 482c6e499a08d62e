#pragma once

#include <QDialog>

class CToolBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Tools > Manage Tools: the user's tools, each a file in the user's tool
// folder (a file the reader refuses is listed with its reason, so that it
// can be deleted), and the built-in ones, which cannot be changed. Rename,
// Delete, Import and Export change that folder and reload the toolbox.
// Every file goes through the tool reader.
class CManageToolsDlg : public QDialog {
    Q_OBJECT
public:
    CManageToolsDlg(CToolBox* toolBox, QWidget* parent = nullptr);

    // Columns: name, title, and where the tool is kept.
    QTreeWidget* ToolList() const { return m_pList; }
    QPushButton* RenameButton() const { return m_pRename; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    QPushButton* ImportButton() const { return m_pImport; }
    QPushButton* ExportButton() const { return m_pExport; }

    void OnRename();
    void OnDelete();
    void OnImport();
    void OnExport();

private:
    // Lists the folder's files and the built-in tools again, the row of
    // `select` (a tool's name) chosen.
    void Fill(const QString& select = QString());
    void UpdateButtons();
    // The chosen row's file (empty for a built-in tool) and tool name.
    QString ChosenPath() const;
    QString ChosenName() const;
    // After a change of the folder: the toolbox reads it again.
    void Changed(const QString& select);

    CToolBox* m_pToolBox;
    QTreeWidget* m_pList;
    QPushButton* m_pRename;
    QPushButton* m_pDelete;
    QPushButton* m_pImport;
    QPushButton* m_pExport;
};
