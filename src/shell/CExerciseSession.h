#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EExercise.h"
#include "EExerciseRun.h"
#include "ExerciseCheck.h"

class CTesmarDoc;
class EItem;
class EList;

// The window's side of the exercise being worked on: the document's session
// runs it (its rules, the check after every change, the hints); this keeps
// what is kept between visits, the progress (solved, best move count,
// unlocked tools) in the settings under the exercise's file name, and turns
// the document's exercise reports into Changed and JustSolved. New or Open of
// a construction leaves the exercise.
class CExerciseSession : public QObject {
    Q_OBJECT
public:
    explicit CExerciseSession(CTesmarDoc* document, QObject* parent = nullptr);
    ~CExerciseSession() override;

    // Reads the exercise and replaces the document with its start. On failure
    // nothing changes and *error says why.
    bool Open(const QString& path, QString* error = nullptr);
    void Leave();

    bool IsActive() const { return Run().IsActive(); }
    const EExercise* Exercise() const { return Run().Exercise(); }
    // Its rules and the words they decide (the session's).
    const EExerciseRun& Run() const;
    QString Path() const { return m_strPath; }
    // The key of the exercise's progress: its file name without the suffix.
    QString Key() const;
    const ECheckResult& Result() const { return Run().Result(); }
    // The exercise's title, or empty while none is open.
    QString Title() const;
    // What the construction still lacks, in words and in the window's
    // language ("the circle about C with radius AB is not there yet"); empty
    // when it is solved or none is open.
    QString Missing() const;

    // Finds the first object the construction lacks on the reference's way to
    // the goal and keeps it as the hint; counts the use. False when nothing is
    // lacking (or no exercise is open).
    bool ShowHint();
    const EObject& HintObject() const { return Run().HintObject(); }
    int HintsUsed() const { return Run().HintsUsed(); }
    // The exercise's hint text for the uses so far (the last one once all
    // were shown), empty before the first use, once the construction changed
    // after it, or when the exercise has none.
    QString HintText() const;

    // The exercises that come with the program: installed beside it, or in
    // the source tree for a build that runs uninstalled.
    static QStringList ShippedPaths();

    // Progress kept in the settings.
    static bool IsSolved(const QString& key);
    static int BestMoves(const QString& key);   // 0 when never solved
    static int BestCurves(const QString& key);  // its lines and circles; 0 when never solved

    // Unlocking: solving an exercise that unlocks a built-in tool makes it
    // available for good. Inside an exercise only the tools it names can be
    // used, and of those a tool that some shipped exercise unlocks only once
    // it is unlocked; outside exercises (nullopt) every tool.
    static bool IsUnlocked(const std::string& tool);
    // The tools the shipped exercises unlock, read once.
    static const std::set<std::string>& ShippedUnlocks();
    std::optional<std::set<std::string>> AllowedTools() const;

signals:
    // The exercise, the check result or the hint changed.
    void Changed();
    // The construction has just come to solve the exercise (after Changed).
    void JustSolved();

private:
    // The document's exercise report: progress recorded, then the signal.
    void Reported();
    void Record();

    QPointer<CTesmarDoc> m_pDocument;
    QString m_strPath;
};
