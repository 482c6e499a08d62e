/*
 * Lists tool files from the user's folder together with the built-in tools, and lets the user
 * rename, delete, import and export them. Fill gives each row up to two hidden values, a file path
 * and a tool name, and which of them are present decides what can be done with the row. The button
 * handlers read the current row back through ChosenPath and ChosenName, and work on the file
 * itself rather than on the row's texts. Rename, delete and import end in Changed, which reloads
 * the toolbox before filling the list again. Problems travel as a text, where empty means success.
 */
#include "CManageToolsDlg.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "CTesmarDoc.h"
#include "CToolBox.h"
#include "ModalDialog.h"
#include "ShellReport.h"
#include "ToolFile.h"
#include "ToolFolder.h"
#include "ToolTexts.h"
#include "WholeFile.h"

namespace {

// The order must match the header labels set in the constructor and the list of texts Fill passes
// for a built-in row.
enum Column { kName, kTitle, kKept };
// Both roles are stored on the kName column. The path is set only on rows that stand for a file,
// the name only on rows whose tool could be read.
constexpr int kPathRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;

QString FileFilter()
{
    return QCoreApplication::translate("CManageToolsDlg", "Tesmar tools (*.tsmt);;All files (*)");
}

// The name and title a tool is renamed to, asked in a small dialog that
// greys OK while the name will not do.
bool AskNewName(QWidget* parent, const QString& name, const QString& title, const ToolFolder::NameTaken& taken,
                QString* newName, QString* newTitle)
{
    // The two results are written only after OK, so on Cancel the caller's strings stay as they
    // were.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("renameTool"));
    dialog.setWindowTitle(QCoreApplication::translate("CManageToolsDlg", "Rename Tool"));
    auto* nameEdit = new QLineEdit(name, &dialog);
    nameEdit->setObjectName(QStringLiteral("name"));
    auto* titleEdit = new QLineEdit(title, &dialog);
    titleEdit->setObjectName(QStringLiteral("title"));
    // Room for the whole title and a little typing, up to a sensible width:
    // the line edit's own hint is seventeen letters, and titles run longer.
    const QFontMetrics metrics = titleEdit->fontMetrics();
    const int least = titleEdit->sizeHint().width();
    const int room = metrics.horizontalAdvance(title) + 4 * metrics.averageCharWidth();
    // With letters averaging 8 pixels, a hint of 150 and a title 200 wide, room is 232 and is used
    // as it is; a title 600 wide is held to 480. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    titleEdit->setMinimumWidth(std::clamp(room, least, std::max(least, 60 * metrics.averageCharWidth())));
    auto* problem = new QLabel(&dialog);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setWordWrap(true);
    problem->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QCoreApplication::translate("CManageToolsDlg", "&Name:"), nameEdit);
    form->addRow(QCoreApplication::translate("CManageToolsDlg", "&Title:"), titleEdit);
    form->addRow(problem);
    form->addRow(buttons);
    // Captures locals by reference, so it may run only while this function does; the connection
    // goes with the dialog.
    const auto update = [&] {
        const QString typed = nameEdit->text().trimmed();
        // Its own name is not taken by another tool.
        const QString why =
            ToolFolder::NameProblem(typed, [&](const QString& other) { return other != name && taken(other); });
        problem->setText(why);
        buttons->button(QDialogButtonBox::Ok)->setEnabled(why.isEmpty());
    };
    QObject::connect(nameEdit, &QLineEdit::textChanged, &dialog, update);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Run once by hand, since textChanged does not fire for the text the field was created with.
    update();
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    *newName = nameEdit->text().trimmed();
    *newTitle = titleEdit->text().trimmed().isEmpty() ? *newName : titleEdit->text().trimmed();
    return true;
}

}  // namespace

CManageToolsDlg::CManageToolsDlg(CToolBox* toolBox, QWidget* parent) : QDialog(parent), m_pToolBox(toolBox)
{
    setWindowTitle(tr("Manage Tools"));
    m_pList = new QTreeWidget(this);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({tr("Name"), tr("Title"), tr("Kept")});
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pRename = new QPushButton(tr("&Rename..."), this);
    m_pDelete = new QPushButton(tr("&Delete..."), this);
    m_pImport = new QPushButton(tr("&Import..."), this);
    m_pExport = new QPushButton(tr("&Export..."), this);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {m_pRename, m_pDelete, m_pImport, m_pExport})
        side->addWidget(button);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_pList, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    auto* folder = new QLabel(tr("Your tools are kept in %1.").arg(QDir::toNativeSeparators(UserToolsDir())), this);
    // A folder name may hold characters that would otherwise be taken for markup.
    folder->setTextFormat(Qt::PlainText);
    layout->addWidget(folder);
    layout->addLayout(row);
    layout->addWidget(close);
    // The Close button has the reject role, so its click arrives as rejected, not accepted.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pRename, &QPushButton::clicked, this, &CManageToolsDlg::OnRename);
    connect(m_pDelete, &QPushButton::clicked, this, &CManageToolsDlg::OnDelete);
    connect(m_pImport, &QPushButton::clicked, this, &CManageToolsDlg::OnImport);
    connect(m_pExport, &QPushButton::clicked, this, &CManageToolsDlg::OnExport);
    connect(m_pList, &QTreeWidget::currentItemChanged, this, &CManageToolsDlg::UpdateButtons);
    resize(640, 400);
    // Comes last because Fill needs the list and, through UpdateButtons, the buttons to exist.
    Fill();
}

void CManageToolsDlg::Fill(const QString& select)
{
    m_pList->clear();
    const QDir folder(UserToolsDir());
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.tsmt")}, QDir::Files, QDir::Name)) {
        auto* item = new QTreeWidgetItem(m_pList);
        // Set before the file is read, so that a refused file still has a path and can be deleted.
        item->setData(kName, kPathRole, file.filePath());
        QByteArray bytes;
        const EToolLoad load = ToolFolder::Read(file.filePath(), &bytes);
        if (load.ok()) {
            const QString name = QString::fromStdString(load.tool->name);
            item->setText(kName, name);
            item->setText(kTitle, QString::fromStdString(load.tool->title));
            // The name comes from the file's content, which need not agree with the file's name. A
            // refused file gets no name here, and that is what keeps Rename and Export off for it.
            item->setData(kName, kNameRole, name);
            item->setToolTip(kTitle, PlainToolTip(QString::fromStdString(load.tool->description)));
            item->setText(kKept, tr("yours"));
        } else {
            item->setText(kName, file.fileName());
            //: A file in the user's tool folder that the tool reader refuses; %1 is its reason.
            item->setText(kTitle, tr("cannot be read: %1").arg(QString::fromStdString(load.error)));
            item->setText(kKept, tr("yours"));
        }
    }
    for (const ETool* tool : m_pToolBox->Tools().All()) {
        // The user's own tools are already listed from the folder above.
        if (!m_pToolBox->IsBuiltIn(tool->name))
            continue;
        const QString name = QString::fromStdString(tool->name);
        auto* item = new QTreeWidgetItem(m_pList, {name, ToolTitle(*tool), tr("built in")});
        // No path is set, which is how the rest of the dialog recognises a built-in tool.
        item->setData(kName, kNameRole, name);
        item->setToolTip(kTitle, PlainToolTip(ToolDescription(*tool)));
        // Only the colour is greyed: the row can still be chosen, because a built-in tool can be
        // exported.
        for (int column : {kName, kTitle, kKept})
            item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        if (!select.isEmpty() && m_pList->topLevelItem(i)->data(kName, kNameRole).toString() == select)
            m_pList->setCurrentItem(m_pList->topLevelItem(i));
    // Covers an empty select, as after a deletion, and a name that no row carries.
    if (!m_pList->currentItem() && m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(0));
    // Called directly because a list that was empty and stays empty emits no currentItemChanged.
    UpdateButtons();
}

void CManageToolsDlg::UpdateButtons()
{
    // A readable file allows all three actions, a refused file only Delete, a built-in tool only
    // Export, and an empty list none. Import needs no row and stays enabled.
    const bool user = !ChosenPath().isEmpty();
    const bool readable = !ChosenName().isEmpty();
    m_pRename->setEnabled(user && readable);
    m_pDelete->setEnabled(user);
    m_pExport->setEnabled(readable);
}

QString CManageToolsDlg::ChosenPath() const
{
    const QTreeWidgetItem* item = m_pList->currentItem();
    // A role that was never set reads as an empty string, the same answer as for no current row.
    return item ? item->data(kName, kPathRole).toString() : QString();
}

QString CManageToolsDlg::ChosenName() const
{
    const QTreeWidgetItem* item = m_pList->currentItem();
    return item ? item->data(kName, kNameRole).toString() : QString();
}

void CManageToolsDlg::Changed(const QString& select)
{
    // Must come before Fill, which takes the built-in rows from the toolbox.
    m_pToolBox->Reload();
    Fill(select);
}

void CManageToolsDlg::OnRename()
{
    const QString path = ChosenPath();
    QByteArray bytes;
    // Read again instead of relying on the row, since the file may have changed after the list was
    // filled.
    const EToolLoad load = ToolFolder::Read(path, &bytes);
    if (path.isEmpty() || !load.ok())
        return;
    const QString name = QString::fromStdString(load.tool->name);
    QString newName, newTitle;
    // Looks through the whole toolbox, so a built-in tool's name counts as taken too.
    const auto taken = [this](const QString& other) { return m_pToolBox->Find(other.toStdString()) != nullptr; };
    if (!AskNewName(this, name, QString::fromStdString(load.tool->title), taken, &newName, &newTitle))
        return;
    // A copy, so everything but the name and title is carried over unchanged.
    ETool renamed = *load.tool;
    renamed.name = newName.toStdString();
    renamed.title = newTitle.toStdString();
    const QByteArray written = QByteArray::fromStdString(WriteTool(renamed));
    // The new file first: a failure leaves the old one as it was.
    const QString target = ToolFolder::FilePath(UserToolsDir(), newName);
    // The target equals the path when, for example, only the title changed and the file is already
    // named after its tool. A file named otherwise is moved to the name FilePath gives, even if
    // the tool's name stays.
    const QString why =
        target == path ? ToolFolder::Replace(path, written) : ToolFolder::Add(UserToolsDir(), newName, written);
    if (!why.isEmpty()) {
        Report(this, QMessageBox::Warning, tr("The tool %1 was not renamed: %2").arg(name, why));
        return;
    }
    // If removal fails the renamed tool is already written, so both files remain; the user is told
    // and the list is still refreshed.
    if (target != path && !QFile::remove(path))
        Report(this, QMessageBox::Warning,
               tr("The old file %1 could not be removed.").arg(QDir::toNativeSeparators(path)));
    Changed(newName);
}

void CManageToolsDlg::OnDelete()
{
    const QString path = ChosenPath();
    if (path.isEmpty())
        return;
    // A refused file has no tool name, so the question shows its file name instead.
    const QString shown = ChosenName().isEmpty() ? QFileInfo(path).fileName() : ChosenName();
    if (Report(this, QMessageBox::Question,
               tr("Delete the tool %1? Constructions that use it keep its steps.").arg(shown),
               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QFile file(path);
    if (!file.remove())
        Report(this, QMessageBox::Warning, tr("The tool %1 was not deleted: %2").arg(shown, file.errorString()));
    // Also runs after a failed removal, so the list shows what the folder really holds.
    Changed(QString());
}

void CManageToolsDlg::OnImport()
{
    const QString path = ChooseFileToOpen(this, tr("Import Tool"), QString(), FileFilter());
    if (path.isEmpty())
        return;
    QByteArray bytes;
    const EToolLoad load = ToolFolder::Read(path, &bytes);
    const QString file = QFileInfo(path).fileName();
    if (!load.ok()) {
        Report(this, QMessageBox::Warning,
               tr("%1 is not a tool Tesmar can use: %2").arg(file, QString::fromStdString(load.error)));
        return;
    }
    const QString name = QString::fromStdString(load.tool->name);
    // The name inside the file is checked, not the file's own name, and it is compared with every
    // tool in the toolbox.
    QString why = ToolFolder::NameProblem(
        name, [this](const QString& other) { return m_pToolBox->Find(other.toStdString()) != nullptr; });
    if (why.isEmpty())
        why = ToolFolder::Add(UserToolsDir(), name, bytes);
    if (!why.isEmpty()) {
        Report(this, QMessageBox::Warning, tr("%1 was not imported: %2").arg(file, why));
        return;
    }
    Changed(name);
}

void CManageToolsDlg::OnExport()
{
    // A file of the user's is exported as it reads, even where a built-in
    // tool of its name hides it in the toolbox.
    const QString name = ChosenName();
    QByteArray bytes;
    // A row without a path is looked up in the toolbox; any other row is read from its file.
    const ETool* tool = ChosenPath().isEmpty() ? m_pToolBox->Find(name.toStdString()) : nullptr;
    const EToolLoad load = tool ? EToolLoad() : ToolFolder::Read(ChosenPath(), &bytes);
    // From here tool may point into load, so load has to live until the tool has been written.
    if (load.ok())
        tool = load.tool.get();
    if (name.isEmpty() || !tool)
        return;
    QFileDialog dialog(this, tr("Export Tool"), QString(), FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(name + QStringLiteral(".tsmt"));
    const QString path = ChooseFile(dialog);
    if (path.isEmpty())
        return;
    QString why = CTesmarDoc::SaveTargetProblem(path);
    // The file is written only if the target raised no objection; either step's reason ends up in
    // the one message below.
    if (why.isEmpty())
        why = WriteWholeFile(path, QByteArray::fromStdString(WriteTool(*tool)));
    if (!why.isEmpty())
        Report(this, QMessageBox::Warning, tr("The tool %1 was not exported: %2").arg(name, why));
}
