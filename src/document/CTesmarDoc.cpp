#include "CTesmarDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "CAppLinks.h"
#include "ConstructionFile.h"

namespace {
CAppLinks g_defaultLinks;
CAppLinks* g_links = &g_defaultLinks;
}  // namespace

CAppLinks& AppLinks()
{
    return *g_links;
}

void SetAppLinks(CAppLinks* links)
{
    g_links = links ? links : &g_defaultLinks;
}

CTesmarDoc::CTesmarDoc(QObject* parent) : QObject(parent), m_pList(std::make_unique<EList>()) {}

CTesmarDoc::~CTesmarDoc() = default;

void CTesmarDoc::ReplaceList(std::unique_ptr<EList> list, const QString& path)
{
    m_pList = std::move(list);
    m_strPathName = path;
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

bool CTesmarDoc::OnOpenDocument(const QString& path, QString* error)
{
    ELoadResult result = LoadConstructionFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!result.ok()) {
        if (error)
            *error = QString::fromUtf8(LoadErrorMessage(result.error));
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
            *error = QStringLiteral("Failed to save document.");
        return false;
    }
    m_strPathName = QFileInfo(path).absoluteFilePath();
    SetModifiedFlag(false);
    return true;
}

bool CTesmarDoc::Apply(const std::function<bool(EList&)>& operation)
{
    const uint64_t before = m_pList->Revision();
    const bool result = operation(*m_pList);
    if (m_pList->Revision() != before) {
        SetModifiedFlag(true);
        emit StepsChanged();
    }
    return result;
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
    return m_strPathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strPathName).fileName();
}
