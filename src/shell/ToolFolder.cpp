/*
 * Checks the names of new tools and reads and writes single tool files. Add and Replace both turn
 * away links before handing the bytes to WriteWholeFile, and give back its result: an empty string
 * for success, else a sentence for the user. Read goes the other way, through ReadTextFile and
 * ParseTool.
 */
#include "ToolFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TextFile.h"
#include "ToolFile.h"
#include "WholeFile.h"

QString ToolFolder::NameProblem(const QString& name, const NameTaken& taken)
{
    const std::string utf8 = name.toStdString();
    // Asked first, since IsToolName is false for an empty name too and would give the longer
    // message.
    if (name.isEmpty())
        return tr("Give the tool a name.");
    if (!IsToolName(utf8))
        //: %1 is the longest a tool's name may be, in letters.
        return tr("A name is a letter followed by letters and digits, at most %1 of them.").arg(kMaxToolNameBytes);
    if (IsOperationName(utf8))
        return tr("%1 is the name of an elementary step.").arg(name);
    if (taken && taken(name))
        return tr("A tool named %1 exists already.").arg(name);
    return {};
}

QString ToolFolder::FilePath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + QStringLiteral(".tsmt"));
}

QString ToolFolder::Add(const QString& folder, const QString& name, const QByteArray& bytes)
{
    if (!QDir().mkpath(folder))
        return tr("The tool folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
    const QString path = FilePath(folder, name);
    const QFileInfo info(path);
    // Must come before the exists test: QFileInfo::exists follows a link and is false for one that
    // leads nowhere, so such a link would pass it.
    if (info.isSymLink())
        return LinkRefused(path);
    // Also a file of another case on a file system that ignores case.
    if (info.exists())
        return tr("The tool folder has a file %1 already.").arg(info.fileName());
    return WriteWholeFile(path, bytes);
}

QString ToolFolder::Replace(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo(path).isSymLink())
        return LinkRefused(path);
    return WriteWholeFile(path, bytes);
}

QString ToolFolder::LinkRefused(const QString& path)
{
    return tr("%1 in the tool folder is a link; no tool is written through it.").arg(QFileInfo(path).fileName());
}

EToolLoad ToolFolder::Read(const QString& path, QByteArray* bytes)
{
    // As the tool folder is read: a pipe or a device is refused unopened.
    std::string text;
    EToolLoad load;
    if (!ReadTextFile(QFile::encodeName(path).toStdString(), kMaxToolBytes, text, load.error))
        return load;
    *bytes = QByteArray::fromStdString(text);
    // `bytes` is filled by now, so the caller has the contents even when ParseTool refuses them.
    // After a failed read it is left untouched.
    return ParseTool(text);
}
