#include "CTesmarDoc.h"
#include "DisplayText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUndoStack>
#include <vector>

#include "CAppliedCommand.h"
#include "ConstructionFile.h"
#include "SkippedRecords.h"
#include "WholeFile.h"

#include <sys/stat.h>

namespace {
// One change of the steps. Every change the user can make keeps the steps
// before some number and replaces what follows (an append keeps all, a
// deletion the steps before the deleted one), so the entry holds one tail:
// what the change removed, and after an undo what the undo removed. Undo and
// redo swap it with the list's tail, copying nothing.
class CStepsCommand : public CAppliedCommand {
public:
    CStepsCommand(CTesmarDoc* doc, const QString& text, int32_t keep, std::vector<EItem> removed)
        : CAppliedCommand(text), m_doc(doc), m_keep(keep), m_tail(std::move(removed))
    {}
    void undo() override { m_doc->SwapTail(m_keep, m_tail); }

private:
    void Reapply() override { m_doc->SwapTail(m_keep, m_tail); }

    CTesmarDoc* m_doc;
    int32_t m_keep;
    std::vector<EItem> m_tail;
};

// Hiding or showing one step: the flag is all that changes.
class CHideCommand : public CAppliedCommand {
public:
    CHideCommand(CTesmarDoc* doc, const QString& text, int32_t step, bool hidden)
        : CAppliedCommand(text), m_doc(doc), m_step(step), m_hidden(hidden)
    {}
    void undo() override { Set(!m_hidden); }

private:
    void Reapply() override { Set(m_hidden); }
    void Set(bool hidden)
    {
        m_doc->GetList()->SetHidden(m_step, hidden);
        m_doc->ReportStepsChanged();
    }

    CTesmarDoc* m_doc;
    int32_t m_step;
    bool m_hidden;
};

}  // namespace

CTesmarDoc::CTesmarDoc(QObject* parent)
    : QObject(parent), m_pList(std::make_unique<EList>()), m_pUndoStack(new QUndoStack(this))
{
    connect(m_pUndoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { SetModifiedFlag(!clean); });
}

CTesmarDoc::~CTesmarDoc() = default;

void CTesmarDoc::ReplaceList(std::unique_ptr<EList> list, const QString& path)
{
    m_pList = std::move(list);
    // All of the new list is news to whoever shows it: its mark is taken now,
    // so that the first change reports only itself.
    m_pList->TakeChangedFrom();
    m_strPathName = path;
    m_diskStamp = StampOf(path);
    m_pUndoStack->clear();
    SetModifiedFlag(false);
    emit DocumentReplaced();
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
    m_pUndoStack->setClean();
    SetModifiedFlag(false);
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
    const uint64_t revision = list.Revision();
    const EPending before = list.Pending();
    list.StartRecord();
    const bool result = operation(list);
    EList::Record record = list.TakeRecord();
    const auto choiceMoved = [&before](const EPending& now) {
        return now.first != before.first || now.second != before.second || now.variant != before.variant;
    };
    if (list.Revision() == revision) {
        if (choiceMoved(list.Pending()))
            emit ChoiceChanged();
        return result;
    }

    const int32_t keep = record.keep;
    if (m_fnChangeCheck) {
        const QString why = m_fnChangeCheck(list, keep, record.removed);
        if (!why.isEmpty()) {
            list.SwapTail(keep, record.removed);
            // The steps are as they were; the choice the change cleared may not be.
            if (choiceMoved(list.Pending()))
                emit ChoiceChanged();
            emit ChangeRefused(why);
            return false;
        }
    }
    QString text;
    if (record.removed.empty() && list.stepCount() > keep) {
        const EItem& added = *list.StepPtr(keep + 1);
        text = added.IsGivenPoint() ? tr("Give Point")
                                    : tr("Construct %1").arg(DisplayText(list.Describe(keep + 1).View()));
    } else if (!record.removed.empty()) {
        text = tr("Delete %1").arg(DisplayText(list.Label(record.removed.front()).View()));
    } else {
        text = tr("Change");
    }
    m_pUndoStack->push(new CStepsCommand(this, text, keep, std::move(record.removed)));
    SetModifiedFlag(!m_pUndoStack->isClean());
    // One signal for one change: with the steps, StepsChanged tells the
    // choice's change too.
    ReportStepsChanged();
    return result;
}

bool CTesmarDoc::SetStepHidden(int32_t n, bool hidden)
{
    if (!m_pList->SetHidden(n, hidden))
        return false;
    const QString label = DisplayText(m_pList->Label(n).View());
    m_pUndoStack->push(new CHideCommand(this, (hidden ? tr("Hide %1") : tr("Show %1")).arg(label), n, hidden));
    SetModifiedFlag(!m_pUndoStack->isClean());
    ReportStepsChanged();
    return true;
}

void CTesmarDoc::SwapTail(int32_t keep, std::vector<EItem>& tail)
{
    m_pList->SwapTail(keep, tail);
    ReportStepsChanged();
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
