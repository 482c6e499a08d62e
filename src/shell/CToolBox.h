#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "ETool.h"

class QWidget;

// The user's own tools: "tools" in the user's data folder.
QString UserToolsDir();

// The compound tools the window offers: the built-in ones shipped with the
// program, then the user's own (a user tool cannot take a built-in tool's
// name). One instance, owned by the main frame; the Tools menu, the Tools bar
// and the Arrow's tool use follow ToolsChanged.
class CToolBox : public QObject {
    Q_OBJECT
public:
    // Reads both folders at once; `window` is where load errors are reported.
    explicit CToolBox(QWidget* window, QObject* parent = nullptr);

    const EToolSet& Tools() const { return m_tools; }
    const ETool* Find(std::string_view name) const { return m_tools.Find(name); }
    bool IsBuiltIn(std::string_view name) const;

    // Reads both folders again and emits ToolsChanged; the files refused are
    // kept in LoadErrors until the next reading, and reported to the window
    // unless the reading before refused them too: a broken file left in the
    // folder is told of once, not at every tool saved or renamed.
    void Reload();
    const QStringList& LoadErrors() const { return m_errors; }

    // Which tools may be used: nullopt for every tool (the default, outside
    // exercises), else the names allowed. Emits ToolsChanged when it changes.
    void SetAllowed(std::optional<std::set<std::string>> allowed);
    const std::optional<std::set<std::string>>& Allowed() const { return m_allowed; }
    // A tool there and allowed.
    bool IsAvailable(std::string_view name) const;

signals:
    void ToolsChanged();

private:
    QWidget* m_window;
    EToolSet m_tools;
    std::set<std::string, std::less<>> m_builtIn;
    std::optional<std::set<std::string>> m_allowed;
    QStringList m_errors;
};
