#include "CTesmarDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUndoCommand>
#include <QUndoStack>
#include <vector>

#include "CAppLinks.h"
#include "ConstructionFile.h"

namespace {
CAppLinks g_defaultLinks;
CAppLinks* g_links = &g_defaultLinks;
std::vector<EItem> CopySteps(const EList& list)
{
    std::vector<EItem> steps;
    steps.reserve(static_cast<std::size_t>(list.stepCount()));
    for (int32_t n = 1; n <= list.stepCount(); ++n)
        steps.push_back(*list.StepPtr(n));
    return steps;
}

bool SameGeometry(const EObject& a, const EObject& b)
{
    if (a.kind != b.kind)
        return false;
    const auto same = [](EReal x, EReal y) { return x.Value() == y.Value(); };
    if (a.point && b.point)
        return same(a.point->x, b.point->x) && same(a.point->y, b.point->y);
    if (a.line && b.line)
        return same(a.line->p1.x, b.line->p1.x) && same(a.line->p1.y, b.line->p1.y) &&
               same(a.line->p2.x, b.line->p2.x) && same(a.line->p2.y, b.line->p2.y);
    if (a.circ && b.circ)
        return same(a.circ->cx, b.circ->cx) && same(a.circ->cy, b.circ->cy) && same(a.circ->radius, b.circ->radius);
    return !a.point && !b.point && !a.line && !b.line && !a.circ && !b.circ;
}

bool SameStep(const EItem& a, const EItem& b)
{
    return a.kind == b.kind && a.parentA == b.parentA && a.parentB == b.parentB && a.pointNo == b.pointNo &&
           SameGeometry(a.object, b.object);
}

// One change of the steps. Every change the user can make keeps a prefix of
// the list and replaces what follows (an append keeps all, a deletion keeps
// the steps before the deleted one), so the entry stores only the two tails.
class CStepsCommand : public QUndoCommand {
public:
    CStepsCommand(CTesmarDoc* doc, const QString& text, int32_t keep, std::vector<EItem> before,
                  std::vector<EItem> after)
        : QUndoCommand(text), m_doc(doc), m_keep(keep), m_before(std::move(before)), m_after(std::move(after))
    {}
    void undo() override { Restore(m_before); }
    void redo() override
    {
        // The change is already made when the entry is pushed.
        if (m_applied)
            Restore(m_after);
        m_applied = true;
    }

private:
    void Restore(const std::vector<EItem>& tail) { m_doc->RestoreTail(m_keep, tail); }

    CTesmarDoc* m_doc;
    int32_t m_keep;
    std::vector<EItem> m_before;
    std::vector<EItem> m_after;
    bool m_applied = false;
};

// Hiding or showing one step: the flag is all that changes.
class CHideCommand : public QUndoCommand {
public:
    CHideCommand(CTesmarDoc* doc, const QString& text, int32_t step, bool hidden)
        : QUndoCommand(text), m_doc(doc), m_step(step), m_hidden(hidden)
    {}
    void undo() override { Set(!m_hidden); }
    void redo() override
    {
        // The change is already made when the entry is pushed.
        if (m_applied)
            Set(m_hidden);
        m_applied = true;
    }

private:
    void Set(bool hidden)
    {
        m_doc->GetList()->SetHidden(m_step, hidden);
        emit m_doc->StepsChanged();
    }

    CTesmarDoc* m_doc;
    int32_t m_step;
    bool m_hidden;
    bool m_applied = false;
};

}  // namespace

CAppLinks& AppLinks()
{
    return *g_links;
}

void SetAppLinks(CAppLinks* links)
{
    g_links = links ? links : &g_defaultLinks;
}

CTesmarDoc::CTesmarDoc(QObject* parent)
    : QObject(parent), m_pList(std::make_unique<EList>()), m_pUndoStack(new QUndoStack(this))
{
    connect(m_pUndoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { SetModifiedFlag(!clean); });
}

CTesmarDoc::~CTesmarDoc() = default;

void CTesmarDoc::ReplaceList(std::unique_ptr<EList> list, const QString& path)
{
    m_pList = std::move(list);
    m_strPathName = path;
    m_pUndoStack->clear();
    SetModifiedFlag(false);
    AppLinks().m_pCurrentDoc = this;
    emit DocumentReplaced();
}

bool CTesmarDoc::OnNewDocument()
{
    auto list = std::make_unique<EList>();
    list->Seed();
    ReplaceList(std::move(list), QString());
    return true;
}

QString CTesmarDoc::LoadErrorText(ELoadError error)
{
    // The core's own texts, as tesmar-cli prints them, in the user's language.
    switch (error) {
    case ELoadError::None: break;
    case ELoadError::CannotOpen: return tr("Failed to open document.");
    case ELoadError::UnexpectedFormat: return tr("Unexpected file format.");
    case ELoadError::TooLarge: return tr("The construction file is too large.");
    }
    return QString::fromUtf8(LoadErrorMessage(error));
}

void CTesmarDoc::OnNewDocumentFrom(std::unique_ptr<EList> list)
{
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
    ReplaceList(std::move(result.list), QFileInfo(path).absoluteFilePath());
    return true;
}

bool CTesmarDoc::OnSaveDocument(const QString& path, QString* error)
{
    const std::vector<unsigned char> bytes = StoreConstruction(*m_pList);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
    ok = ok && file.commit();
    if (!ok) {
        file.cancelWriting();
        if (error)
            *error = tr("Failed to save document.");
        return false;
    }
    m_strPathName = QFileInfo(path).absoluteFilePath();
    m_pUndoStack->setClean();
    SetModifiedFlag(false);
    return true;
}

bool CTesmarDoc::Apply(const std::function<bool(EList&)>& operation)
{
    const uint64_t revision = m_pList->Revision();
    std::vector<EItem> before = CopySteps(*m_pList);
    const bool result = operation(*m_pList);
    if (m_pList->Revision() == revision)
        return result;

    std::vector<EItem> after = CopySteps(*m_pList);
    std::size_t keep = 0;
    while (keep < before.size() && keep < after.size() && SameStep(before[keep], after[keep]))
        ++keep;
    QString text;
    if (after.size() > keep && before.size() == keep) {
        const EItem& added = after[keep];
        text = added.parentA == 0 && added.parentB == 0
                   ? tr("Give Point")
                   : tr("Construct %1")
                         .arg(QString::fromStdString(ToDisplayUtf8(m_pList->Describe(int32_t(keep) + 1).Text())));
    } else if (before.size() > keep) {
        text = tr("Delete %1").arg(QString::fromStdString(ToDisplayUtf8(m_pList->Label(before[keep]).Text())));
    } else {
        text = tr("Change");
    }
    before.erase(before.begin(), before.begin() + std::ptrdiff_t(keep));
    after.erase(after.begin(), after.begin() + std::ptrdiff_t(keep));
    m_pUndoStack->push(new CStepsCommand(this, text, int32_t(keep), std::move(before), std::move(after)));
    SetModifiedFlag(!m_pUndoStack->isClean());
    emit StepsChanged();
    return result;
}

bool CTesmarDoc::SetStepHidden(int32_t n, bool hidden)
{
    if (!m_pList->SetHidden(n, hidden))
        return false;
    const QString label = QString::fromLatin1(m_pList->Label(n).Text());
    m_pUndoStack->push(new CHideCommand(this, (hidden ? tr("Hide %1") : tr("Show %1")).arg(label), n, hidden));
    SetModifiedFlag(!m_pUndoStack->isClean());
    emit StepsChanged();
    return true;
}

void CTesmarDoc::RestoreTail(int32_t keep, const std::vector<EItem>& tail)
{
    m_pList->ReplaceTail(keep, tail);
    emit StepsChanged();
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
