#include "CTesmarDoc.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <vector>

#include "ConstructionFile.h"
#include "SkippedRecords.h"
#include "WholeFile.h"

#include <sys/stat.h>

CTesmarDoc::CTesmarDoc(QObject* parent) : QObject(parent), m_pList(std::make_unique<EList>()) {}

CTesmarDoc::~CTesmarDoc() = default;

void CTesmarDoc::ReplaceList(std::unique_ptr<EList> list, const QString& path)
{
    m_pList = std::move(list);
    // All of the new list is news to whoever shows it: its mark is taken now,
    // so that the first change reports only itself.
    m_pList->TakeChangedFrom();
    m_strPathName = path;
    m_diskStamp = StampOf(path);
    m_history.Clear();
    SetModifiedFlag(false);
    emit DocumentReplaced();
    emit HistoryChanged();
}

bool CTesmarDoc::OnNewDocument()
{
    m_skipped.clear();
    m_nRecords = 0;
    auto list = std::make_unique<EList>();
    list->Seed();
    ReplaceList(std::move(list), QString());
    return true;
}

QString CTesmarDoc::LoadErrorText(ELoadError error)
{
    return QString::fromStdString(::LoadErrorText(error));
}

void CTesmarDoc::OnNewDocumentFrom(std::unique_ptr<EList> list)
{
    m_skipped.clear();
    m_nRecords = 0;
    ReplaceList(std::move(list), QString());
}

bool CTesmarDoc::OnOpenDocument(const QString& path, QString* error)
{
    ELoadResult result = LoadConstructionFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!result.ok()) {
        if (error)
            *error = LoadErrorText(result.error);
        return false;
    }
    m_skipped = std::move(result.skipped);
    m_nRecords = result.records;
    ReplaceList(std::move(result.list), QFileInfo(path).absoluteFilePath());
    return true;
}

QString CTesmarDoc::SkippedText() const
{
    return QString::fromStdString(SkippedRecordsText(m_skipped, m_nRecords, GetTitle().toStdString()));
}

bool CTesmarDoc::OnSaveDocument(const QString& path, QString* error)
{
    const QFileInfo target(path);
    QString why = SaveTargetProblem(path);
    if (why.isEmpty()) {
        const std::vector<unsigned char> bytes = StoreConstruction(*m_pList);
        why = WriteWholeFile(
            path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    if (!why.isEmpty()) {
        if (error)
            *error = tr("Failed to save document: %1").arg(why);
        return false;
    }
    m_strPathName = target.absoluteFilePath();
    m_diskStamp = StampOf(m_strPathName);
    m_history.SetClean();
    SetModifiedFlag(false);
    emit HistoryChanged();
    return true;
}

QString CTesmarDoc::SaveTargetProblem(const QString& path)
{
    const QFileInfo target(path);
    return target.exists() && !target.isFile() ? LoadErrorText(ELoadError::NotRegularFile) : QString();
}

bool CTesmarDoc::ChangedOnDisk() const
{
    return !m_strPathName.isEmpty() && StampOf(m_strPathName) != m_diskStamp;
}

CTesmarDoc::DiskStamp CTesmarDoc::StampOf(const QString& path)
{
    DiskStamp stamp;
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<uint64_t>(info.st_size);
    stamp.modifiedNs = int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return stamp;
}

bool CTesmarDoc::Apply(const std::function<bool(EList&)>& operation)
{
    EList& list = *m_pList;
    const EPending before = list.Pending();
    EHistory::ChangeCheck check;
    if (m_fnChangeCheck)
        check = [this](const EList& changed, int32_t keep, const std::vector<EItem>& removed) {
            return m_fnChangeCheck(changed, keep, removed).toStdString();
        };
    const EHistory::Applied applied = m_history.Apply(list, operation, check);
    if (applied.stepsChanged) {
        // One signal for one change: with the steps, StepsChanged tells the
        // choice's change too.
        HistoryMoved();
        return applied.result;
    }
    // The steps are as they were; the choice (or the change refused) may not be.
    const EPending& now = list.Pending();
    if (now.first != before.first || now.second != before.second || now.variant != before.variant)
        emit ChoiceChanged();
    if (!applied.refused.empty())
        emit ChangeRefused(QString::fromStdString(applied.refused));
    return applied.result;
}

bool CTesmarDoc::SetStepHidden(int32_t n, bool hidden)
{
    if (!m_history.SetHidden(*m_pList, n, hidden))
        return false;
    HistoryMoved();
    return true;
}

bool CTesmarDoc::Undo()
{
    if (!m_history.Undo(*m_pList))
        return false;
    HistoryMoved();
    return true;
}

bool CTesmarDoc::Redo()
{
    if (!m_history.Redo(*m_pList))
        return false;
    HistoryMoved();
    return true;
}

void CTesmarDoc::HistoryMoved()
{
    SetModifiedFlag(!m_history.IsClean());
    ReportStepsChanged();
    emit HistoryChanged();
}

void CTesmarDoc::ReportStepsChanged()
{
    emit StepsChanged(m_pList->TakeChangedFrom());
}

void CTesmarDoc::SetModifiedFlag(bool modified)
{
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit ModifiedChanged(modified);
}

QString CTesmarDoc::GetTitle() const
{
    return m_strPathName.isEmpty() ? tr("Untitled") : QFileInfo(m_strPathName).fileName();
}
