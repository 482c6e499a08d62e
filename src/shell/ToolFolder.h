#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <functional>

struct EToolLoad;

// The user's tool folder as the dialogs change it: one ".tsmt" file a tool,
// named after the tool. Every file is written whole or not at all, and none
// is replaced without being asked for.
class ToolFolder {
    Q_DECLARE_TR_FUNCTIONS(ToolFolder)
public:
    // Whether a tool of that name is known (built in or the user's).
    using NameTaken = std::function<bool(const QString&)>;

    // Why `name` cannot name a new tool, translated; empty when it can.
    static QString NameProblem(const QString& name, const NameTaken& taken);

    // Where the tool `name` is kept in `folder`.
    static QString FilePath(const QString& folder, const QString& name);

    // Writes the tool file `bytes` as the tool `name` into `folder`, made
    // when missing. A file already there is refused, and so is a link of
    // that name even where it leads nowhere: writing would follow it out of
    // the folder. Empty on success, else the reason, translated.
    static QString Add(const QString& folder, const QString& name, const QByteArray& bytes);

    // Writes `bytes` over the tool file at `path`, which must be a file of
    // its own: a link is refused, as in Add.
    static QString Replace(const QString& path, const QByteArray& bytes);

    // Reads a tool file from anywhere through the tool reader; `bytes` gets
    // what was read. A file that cannot be read gives its reason as the load's
    // error.
    static EToolLoad Read(const QString& path, QByteArray* bytes);

private:
    static QString LinkRefused(const QString& path);
};
