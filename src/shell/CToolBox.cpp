/*
 * Merges two folders of tools into one set, in which a shipped name wins over a user's, and
 * answers which tools may be used at the moment. Reload fills the set, the built-in names and the
 * errors together, so all three describe the same reading. SetAllowed lays a filter over the set
 * without touching it, and IsAvailable asks both.
 */
#include "CToolBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <utility>

#include "EExercise.h"
#include "ShellReport.h"
#include "ToolFile.h"

namespace {
std::filesystem::path LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
}  // namespace

QString UserToolsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/tools");
}

CToolBox::CToolBox(QWidget* window, QObject* parent) : QObject(parent), m_window(window)
{
    Reload();
}

bool CToolBox::IsBuiltIn(std::string_view name) const
{
    return m_builtIn.find(name) != m_builtIn.end();
}

void CToolBox::Reload()
{
    const std::filesystem::path programDir = LocalPath(QCoreApplication::applicationDirPath());
    EToolFolder shipped = LoadToolFolder(ShippedToolsDir(ShippedDataDir(programDir)));
    EToolFolder user = LoadToolFolder(LocalPath(UserToolsDir()));

    const QStringList before = std::exchange(m_errors, {});
    for (const std::string& error : shipped.errors)
        m_errors.append(QString::fromStdString(error));
    for (const std::string& error : user.errors)
        m_errors.append(QString::fromStdString(error));
    m_builtIn.clear();
    // These names must be taken before the user's tools join the set, or IsBuiltIn would be true
    // for those as well.
    for (const ETool* tool : shipped.tools.All())
        m_builtIn.insert(tool->name);
    for (const ETool* tool : user.tools.All()) {
        if (!shipped.tools.Add(std::make_shared<const ETool>(*tool)))
            m_errors.append(tr("%1: a built-in tool has that name").arg(QString::fromStdString(tool->name)));
    }
    m_tools = std::move(shipped.tools);
    emit ToolsChanged();
    QStringList news;
    for (const QString& error : std::as_const(m_errors))
        if (!before.contains(error))
            news.append(error);
    if (!news.isEmpty())
        Report(m_window, QMessageBox::Warning, tr("Some tools could not be read:\n%1").arg(news.join(u'\n')));
}

void CToolBox::SetAllowed(std::optional<std::set<std::string>> allowed)
{
    // An empty set and nullopt differ here: the first allows no tool, the second all of them.
    if (allowed == m_allowed)
        return;
    m_allowed = std::move(allowed);
    emit ToolsChanged();
}

bool CToolBox::IsAvailable(std::string_view name) const
{
    // Unlike m_builtIn, this set cannot be searched with a string_view, so the name is copied.
    return Find(name) && (!m_allowed || m_allowed->count(std::string(name)) > 0);
}
