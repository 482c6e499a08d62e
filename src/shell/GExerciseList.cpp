/*
 * Fills a table with one row per exercise file and lets the user pick one to open. The model loads
 * each file once, in its constructor, and keeps only the texts and numbers the rows need, while
 * the progress column is looked up through CExerciseSession at each request. The dialog turns an
 * activated row or the Open button into OpenRequested with the file's path, and has the progress
 * asked for again each time it is shown.
 */
#include "GExerciseList.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "CExerciseSession.h"
#include "EExercise.h"
#include "Translations.h"

CExerciseListModel::CExerciseListModel(const QStringList& paths, QObject* parent) : QAbstractTableModel(parent)
{
    for (const QString& path : paths) {
        EExerciseLoad load = LoadExerciseFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
        // Must come before the title is copied below: the row keeps that text, so a later change
        // of language does not reach it.
        if (load.ok())
            load.exercise->UseLanguage(RunningLanguage().toStdString());
        // The key that progress is looked up by is the file name without its folder and last
        // suffix: "x/a.b.txt" gives "a.b". Files that agree in this share their progress.
        Entry entry{path, QFileInfo(path).completeBaseName(), {}, 0, load.ok()};
        entry.title =
            load.ok() ? QString::fromStdString(load.exercise->title)
                      : QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), QString::fromStdString(load.error));
        entry.par = load.ok() ? load.exercise->par : 0;
        m_entries.push_back(std::move(entry));
    }
}

int CExerciseListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int CExerciseListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CExerciseListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Entry& e = m_entries[static_cast<std::size_t>(index.row())];
    // Answered for every column, so a row can be opened from whichever cell is current. An
    // unreadable file gives an empty path, which the dialog takes as nothing to open.
    if (role == kPathRole)
        return e.readable ? e.path : QString();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case kTitle: return e.title;
    case kPar: return e.readable ? QVariant(e.par) : QVariant();
    case kProgress: {
        if (!e.readable)
            return tr("Cannot be read");
        const int best = CExerciseSession::BestMoves(e.key);
        if (!CExerciseSession::IsSolved(e.key))
            return tr("Not solved");
        // The star is earned by lines and circles, but the number shown is moves: with par 5, a
        // best of 5 curves and 3 moves reads "★ Solved in 3".
        return CExerciseSession::BestCurves(e.key) <= e.par ? tr("\u2605 Solved in %1").arg(best)
                                                            : tr("Solved in %1").arg(best);
    }
    default: return {};
    }
}

QVariant CExerciseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case kTitle: return tr("Exercise");
    case kPar: return tr("Par");
    case kProgress: return tr("Progress");
    default: return {};
    }
}

void CExerciseListModel::RefreshProgress()
{
    // With no rows the last index would be row -1, which is not a valid range to announce.
    if (!m_entries.empty())
        emit dataChanged(index(0, kProgress), index(rowCount() - 1, kProgress));
}

GExerciseList::GExerciseList(const QStringList& paths, QWidget* parent)
    : QDialog(parent), m_pModel(new CExerciseListModel(paths, this)), m_pView(new QTreeView(this))
{
    setObjectName(QStringLiteral("ExerciseList"));
    setWindowTitle(tr("Exercises"));
    m_pView->setModel(m_pModel);
    m_pView->setRootIsDecorated(false);
    m_pView->setAllColumnsShowFocus(true);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->header()->setSectionResizeMode(CExerciseListModel::kTitle, QHeaderView::Stretch);
    // Otherwise the header would stretch the progress column, overriding its fit to contents.
    m_pView->header()->setStretchLastSection(false);
    m_pView->header()->setSectionResizeMode(CExerciseListModel::kPar, QHeaderView::ResizeToContents);
    m_pView->header()->setSectionResizeMode(CExerciseListModel::kProgress, QHeaderView::ResizeToContents);
    if (m_pModel->rowCount() > 0)
        m_pView->setCurrentIndex(m_pModel->index(0, 0));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pView);
    layout->addWidget(buttons);
    resize(520, 560);

    // With no current row the index is invalid, data() returns an empty value and nothing is
    // emitted.
    const auto open = [this](const QModelIndex& index) {
        const QString path = m_pModel->data(index, CExerciseListModel::kPathRole).toString();
        if (!path.isEmpty())
            emit OpenRequested(path);
    };
    connect(m_pView, &QTreeView::activated, this, open);
    connect(buttons->button(QDialogButtonBox::Open), &QPushButton::clicked, this,
            [this, open] { open(m_pView->currentIndex()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void GExerciseList::showEvent(QShowEvent* event)
{
    m_pModel->RefreshProgress();
    QDialog::showEvent(event);
}
