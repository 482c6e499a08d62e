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
    // when missing. A file already there is refused. Empty on success, else
    // the reason, translated.
    static QString Add(const QString& folder, const QString& name, const QByteArray& bytes);

    // Reads a tool file from anywhere through the tool reader; `bytes` gets
    // what was read. A file that cannot be read gives its reason as the load's
    // error.
    static EToolLoad Read(const QString& path, QByteArray* bytes);
};
