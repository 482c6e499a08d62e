#pragma once

#include <QApplication>
#include <QPointer>
#include <memory>

#include "RecentFileList.h"

class CExerciseSession;
struct EExerciseDraft;
class CMainFrame;
class GExerciseList;
class CTesmarDoc;
class QSettings;

// The application: runs start-up (settings, recent files, the one document,
// frame and view, the command line) and handles the application's commands (New, Open, Save, Save As, Print Setup, recent files,
// About, Exit).
class CTesmarApp : public QApplication {
    Q_OBJECT
public:
    CTesmarApp(int& argc, char** argv);
    ~CTesmarApp() override;

    // Runs start-up with the program's arguments (the first names the
    // program). Returns true when the main window is up; false when the
    // program is to end at once with *exitCode (help, version, printing, a
    // file that cannot be opened).
    bool InitInstance(const QStringList& arguments, int* exitCode);
    // Ends a run: writes the recent-file list, destroys the frame and the
    // document. A later InitInstance starts afresh.
    void ExitInstance();

    CTesmarDoc* Document() const { return m_pDocument.get(); }
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    const CRecentFileList& RecentFiles() const { return m_recentFiles; }
    CExerciseSession* Exercise() const { return m_pExercise.get(); }
    // Help > Exercises, once it was opened.
    GExerciseList* ExerciseList() const;

    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnAppExit();
    // Opens recent file `index` (0 first); an entry that fails to open is
    // dropped from the list.
    void OnOpenRecentFile(int index);
    void OnFileOpenExercise();
    void OnHelpExercises();
    void OnExerciseHint();
    // File > Save as Exercise: the dialog, then where to write it.
    bool OnFileSaveAsExercise();
    // Tools > New Tool from Construction and Manage Tools (CTesmarApp_Tools.cpp).
    void OnToolsNewTool();
    void OnToolsManage();
    // Writes an exercise made in the dialog to `path`, once it reads back as
    // it would open; a failure is reported and nothing is written.
    bool SaveExerciseTo(const QString& path, const EExerciseDraft& draft);
    // What the window's title and the save prompt call the construction: the
    // file's name, or the exercise's title for an exercise not saved yet.
    QString DocumentTitle() const;

    // Opens a file (a construction, or an exercise by its ".tsme"), first offering to save a modified construction when
    // promptSave is set. A failure is reported and leaves the construction
    // shown as it was; a success puts the file first in the recent list.
    bool OpenDocumentFile(const QString& path, bool promptSave = true);
    // Writes the construction to path; a failure is reported and leaves the
    // document modified.
    bool DoSave(const QString& path);
    // Save / Discard / Cancel for a modified construction; true when the
    // caller may go on and discard it.
    bool SaveModified();
    // Files dropped on the window: asks once, then opens each in turn.
    void OpenDroppedFiles(const QStringList& paths);

private:
    void CreateFrame();
    void ConnectCommands();
    void UpdateCaption();
    // The exercise panel, the hint drawn and the Hint command follow the
    // session.
    void ExerciseChanged();
    // Opens a construction or starts an exercise, by the file's suffix.
    bool OpenAny(const QString& path, QString* error);
    void RecentFilesChanged();
    // After a file was opened or saved: a failure is reported, a success puts
    // the file first in the recent list.
    bool FileDone(bool ok, const QString& error, const QString& path);
    // Opens the file without a window and prints it; the exit code.
    int PrintFile(const QString& path, const QString& printerName);

    std::unique_ptr<CTesmarDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CExerciseSession> m_pExercise;
    QPointer<GExerciseList> m_pExerciseList;
    CRecentFileList m_recentFiles;
    // The "Settings" group's value, kept for the preview.
    int m_nPreviewPages = 0;
    bool m_bTranslationsInstalled = false;
};
