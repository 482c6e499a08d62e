#include "CTesmarApp.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <cstdio>

#include "CAboutDlg.h"
#include "CExerciseSession.h"
#include "CMainFrame.h"
#include "CSaveExerciseDlg.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "CToolBox.h"
#include "CommandTable.h"
#include "EString.h"
#include "ETool.h"
#include "GDialogBar.h"
#include "GExerciseList.h"
#include "GExercisePanel.h"
#include "ModalDialog.h"
#include "ShellReport.h"
#include "Translations.h"
#include "WholeFile.h"

// The images live in this static library; the linker keeps them only when
// something names their initialiser, which must be at global scope.
static void InitShellResources()
{
    Q_INIT_RESOURCE(tesmar_shell);
}

namespace {
QString FileFilter()
{
    return CTesmarApp::tr("Tesmar Files (*.tsm)");
}

QString OpenFilter()
{
    return CTesmarApp::tr("Tesmar Files (*.tsm *.tsme)") + QStringLiteral(";;") +
           CTesmarApp::tr("Constructions (*.tsm)") + QStringLiteral(";;") + CTesmarApp::tr("Exercises (*.tsme)");
}

QString ExerciseFilter()
{
    return CTesmarApp::tr("Tesmar Exercises (*.tsme)");
}

// The suffix alone decides, in any letter case: "A.TSME" is an exercise, while "a.tsm" and a name
// without a suffix are taken as constructions.
bool IsExercisePath(const QString& path)
{
    return path.endsWith(QStringLiteral(".tsme"), Qt::CaseInsensitive);
}
const QString kDefaultSuffix = QStringLiteral("tsm");
}  // namespace

CTesmarApp::CTesmarApp(int& argc, char** argv) : QApplication(argc, argv), m_recentFiles(kRecentFileCount)
{
    InitShellResources();
    setOrganizationName(QStringLiteral("Valdane"));
    setApplicationName(AppName());
    setApplicationVersion(QStringLiteral(TESMAR_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/tesmar/tesmar.svg")));
}

CTesmarApp::~CTesmarApp()
{
    // Ends a run that is still up while the application object exists, which widgets need. After
    // an earlier ExitInstance there is nothing left to write or destroy, so the second call is
    // harmless.
    ExitInstance();
}

bool CTesmarApp::InitInstance(const QStringList& arguments, int* exitCode)
{
    *exitCode = 0;
    ResetSettingsWarning();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Straightedge-and-compass constructions."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption printOption(QStringLiteral("print"),
                                         QStringLiteral("Print FILE without a dialog, then end."));
    const QCommandLineOption printToOption(
        QStringLiteral("print-to"),
        QStringLiteral("Print FILE on PRINTER without a dialog, then end; a PRINTER ending in .pdf is a PDF file "
                       "to print into."),
        QStringLiteral("PRINTER"));
    parser.addOption(printOption);
    parser.addOption(printToOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The construction (.tsm) or exercise (.tsme) to open."),
                                 QStringLiteral("[FILE]"));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", EscapeControls(parser.errorText().toStdString()).c_str());
        *exitCode = 2;
        return false;
    }
    // Help and version that cannot be written (a full disk, /dev/full) are
    // no success.
    const auto Printed = [exitCode] {
        if (std::fflush(stdout) == 0 && !std::ferror(stdout))
            return;
        std::fputs("tesmar: cannot write the output\n", stderr);
        *exitCode = 1;
    };
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        Printed();
        return false;
    }
    // Only the parser knows Qt's own options; it prints them and ends the program.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments);
    if (parser.isSet(versionOption)) {
        std::printf("%s %s\n", qPrintable(applicationName()), qPrintable(applicationVersion()));
        Printed();
        return false;
    }
    const QStringList files = parser.positionalArguments();
    const bool print = parser.isSet(printOption) || parser.isSet(printToOption);
    if (files.size() > 1 || (print && files.isEmpty())) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        *exitCode = 2;
        return false;
    }
    const QString file = files.value(0);

    // The window speaks the user's language; what the command line prints
    // above stays English, as the manual pages are.
    if (!m_bTranslationsInstalled) {
        InstallTranslations(*this);
        m_bTranslationsInstalled = true;
    }

    {
        QSettings settings = ProfileSettings();
        m_recentFiles.Read(settings);
        m_nPreviewPages = settings.value(QStringLiteral("Settings/PreviewPages"), 0).toInt();
    }

    if (print) {
        *exitCode = PrintFile(file, parser.value(printToOption));
        return false;
    }

    CreateFrame();

    // With no file named, the most recent file comes back; a failure is
    // reported, the entry stays, and a new construction is shown instead.
    bool shown = false;
    if (file.isEmpty() && !m_recentFiles.Entries().isEmpty()) {
        const QString recent = m_recentFiles.Entries().first();
        QString error;
        shown = OpenAny(recent, &error);
        if (shown)
            m_recentFiles.Add(recent);
        else
            Report(m_pMainFrame.get(), QMessageBox::Warning, error);
    }
    if (!shown) {
        if (file.isEmpty()) {
            m_pDocument->OnNewDocument();
        } else if (!OpenDocumentFile(file, false)) {
            ExitInstance();
            *exitCode = 1;
            return false;
        }
    }
    RecentFilesChanged();
    UpdateCaption();
    m_pMainFrame->ShowFrame();
    return true;
}

void CTesmarApp::CreateFrame()
{
    m_pDocument = std::make_unique<CTesmarDoc>();
    m_pMainFrame = std::make_unique<CMainFrame>(m_pDocument.get());
    m_pExercise = std::make_unique<CExerciseSession>(m_pDocument.get());
    connect(m_pExercise.get(), &CExerciseSession::Changed, this, &CTesmarApp::ExerciseChanged);
    // The moment it is solved, said once where messages are said.
    connect(m_pExercise.get(), &CExerciseSession::JustSolved, this, [this] {
        const ECheckResult& result = m_pExercise->Result();
        m_pMainFrame->statusBar()->showMessage(
            tr("Solved: %1 in %2.").arg(m_pExercise->Title(), QString::fromStdString(MovesText(result.Counted()))));
    });
    ConnectCommands();
    ExerciseChanged();
    connect(m_pDocument.get(), &CTesmarDoc::ModifiedChanged, this, &CTesmarApp::UpdateCaption);
    // The panel and the view hear of a replaced construction themselves.
    connect(m_pDocument.get(), &CTesmarDoc::DocumentReplaced, this, &CTesmarApp::UpdateCaption);
}

void CTesmarApp::ConnectCommands()
{
    CMainFrame* frame = m_pMainFrame.get();
    frame->SetCommandHandler(Cmd::kFileNew, [this] { OnFileNew(); });
    frame->SetCommandHandler(Cmd::kFileOpen, [this] { OnFileOpen(); });
    frame->SetCommandHandler(Cmd::kFileSave, [this] { OnFileSave(); });
    frame->SetCommandHandler(Cmd::kFileSaveAs, [this] { OnFileSaveAs(); });
    frame->SetCommandHandler(Cmd::kFilePrintSetup, [this] { OnFilePrintSetup(); });
    frame->SetCommandHandler(Cmd::kAppAbout, [this] { OnAppAbout(); });
    frame->SetCommandHandler(Cmd::kAppExit, [this] { OnAppExit(); });
    // Relies on the recent-file command numbers following each other from kFileMru1: index 2 is
    // command kFileMru1 + 2. The index is captured by value because the loop variable is gone when
    // the command runs.
    for (int i = 0; i < kRecentFileCount; ++i)
        frame->SetCommandHandler(Cmd::kFileMru1 + i, [this, i] { OnOpenRecentFile(i); });
    frame->SetCommandHandler(Cmd::kFileOpenExercise, [this] { OnFileOpenExercise(); });
    frame->SetCommandHandler(Cmd::kHelpExercises, [this] { OnHelpExercises(); });
    frame->SetCommandHandler(Cmd::kExerciseHint, [this] { OnExerciseHint(); });
    frame->SetCommandHandler(Cmd::kFileSaveAsExercise, [this] { OnFileSaveAsExercise(); });
    frame->SetCommandHandler(Cmd::kToolsNewTool, [this] { OnToolsNewTool(); });
    frame->SetCommandHandler(Cmd::kToolsManage, [this] { OnToolsManage(); });
    frame->SetCloseQuery([this] { return SaveModified(); });
    frame->SetDropHandler([this](const QStringList& paths) { OpenDroppedFiles(paths); });
}

void CTesmarApp::ExitInstance()
{
    if (m_pMainFrame || m_pDocument) {
        QSettings settings = ProfileSettings();
        m_recentFiles.Write(settings);
        SettingsWritten(settings);
    }
    delete m_pExerciseList;
    m_pExercise.reset();
    m_pMainFrame.reset();
    m_pDocument.reset();
}

int CTesmarApp::PrintFile(const QString& path, const QString& printerName)
{
    // A command line hears of everything on stderr only: a box would wait
    // for a click that a script or a scheduled job never gives. A message
    // (a record left out, a tool file that cannot be read) is said and the
    // print goes on; a question gets no answer that changes anything.
    const auto fail = [](const QString& text) {
        // A file's name may hold control characters: none reaches the terminal.
        for (const QString& line : text.split(QLatin1Char('\n')))
            std::fprintf(stderr, "tesmar: %s\n", EscapeControls(line.toLocal8Bit().toStdString()).c_str());
        std::fflush(stderr);
    };
    struct Restore {
        ReportFunction report;
        DialogFunction dialog;
        ~Restore()
        {
            SetReportFunction(std::move(report));
            SetDialogFunction(std::move(dialog));
        }
    } restore{SetReportFunction(
                  [fail](QWidget*, QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons buttons) {
                      fail(text);
                      return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
                  }),
              SetDialogFunction([fail](QDialog& dialog) {
                  fail(QStringLiteral("%1: not asked, printing asks nothing.").arg(dialog.windowTitle()));
                  return int(QDialog::Rejected);
              })};

    CreateFrame();
    QString error;
    bool printed = false;
    CTesmarView* view = m_pMainFrame->View();
    disconnect(view, &CTesmarView::PrintFailed, m_pMainFrame.get(), nullptr);
    connect(view, &CTesmarView::PrintFailed, this, fail);
    // An exercise prints its start, as it opens in the window.
    if (!OpenAny(path, &error)) {
        fail(QDir::toNativeSeparators(path) + QStringLiteral(": ") + error);
    } else {
        // The page shows what the window shows at its saved size and with its
        // saved bars, not what a frame that was never laid out would.
        m_pMainFrame->LayOutUnseen();
        if (printerName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            view->Printer()->setOutputFormat(QPrinter::PdfFormat);
            view->Printer()->setOutputFileName(printerName);
            printed = view->PrintDirect();
        } else {
            printed = view->PrintDirect(printerName);
        }
    }
    ExitInstance();
    return printed ? 0 : 1;
}

void CTesmarApp::UpdateCaption()
{
    if (!m_pMainFrame || !m_pDocument)
        return;
    // "[*]" is where the platform puts its modified mark, if it has one there.
    m_pMainFrame->setWindowTitle(LiteralTitle(DocumentTitle()) + QStringLiteral("[*] - ") + AppName());
    m_pMainFrame->setWindowModified(m_pDocument->IsModified());
}

void CTesmarApp::RecentFilesChanged()
{
    {
        QSettings settings = ProfileSettings();
        m_recentFiles.Write(settings);
        SettingsWritten(settings);
    }
    if (!m_pMainFrame)
        return;
    QStringList shown;
    for (const QString& path : m_recentFiles.Entries())
        shown.append(CRecentFileList::DisplayName(path));
    m_pMainFrame->SetRecentFiles(shown);
}

// True means the caller may replace the construction. Choosing Save passes on the result of
// OnFileSave, so a cancelled file dialog or a failed write also stops the caller and nothing is
// lost.
bool CTesmarApp::SaveModified()
{
    if (!m_pDocument || !m_pDocument->IsModified())
        return true;
    const QMessageBox::StandardButton answer =
        Report(m_pMainFrame.get(), QMessageBox::Question, tr("Save changes to %1?").arg(DocumentTitle()),
               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save)
        return OnFileSave();
    return answer == QMessageBox::Discard;
}

void CTesmarApp::OnFileNew()
{
    if (!SaveModified())
        return;
    m_pDocument->OnNewDocument();
}

void CTesmarApp::OnFileOpen()
{
    if (!SaveModified())
        return;
    const QString path = ChooseFileToOpen(m_pMainFrame.get(), QString(), QString(), OpenFilter());
    if (!path.isEmpty())
        OpenDocumentFile(path, false);
}

bool CTesmarApp::OpenDocumentFile(const QString& path, bool promptSave)
{
    if (promptSave && !SaveModified())
        return false;
    QString error;
    // FileDone takes the error by reference, so it sees the text OpenAny fills in, whichever
    // argument is evaluated first.
    return FileDone(OpenAny(path, &error), error, path);
}

bool CTesmarApp::OpenAny(const QString& path, QString* error)
{
    // Qt spells file names in UTF-8 and reads other bytes as U+FFFD, so a
    // name that is not UTF-8 reaches the window as one that does not exist.
    if (path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path)) {
        if (error)
            *error = tr("%1 cannot be opened: its name is not valid UTF-8. Rename the file to open it.")
                         .arg(QFileInfo(path).fileName());
        return false;
    }
    if (!IsExercisePath(path)) {
        if (!m_pDocument->OnOpenDocument(path, error))
            return false;
        // Records that could not be made are said, not lost without a word.
        // The document stays unmodified: nothing was changed, only not made.
        if (const QString skipped = m_pDocument->SkippedText(); !skipped.isEmpty())
            Report(m_pMainFrame.get(), QMessageBox::Information, skipped);
        return true;
    }
    QString why;
    if (m_pExercise->Open(path, &why))
        return true;
    if (error)
        *error = tr("Failed to open exercise: %1").arg(why);
    return false;
}

void CTesmarApp::OnFileOpenExercise()
{
    if (!SaveModified())
        return;
    const QStringList shipped = CExerciseSession::ShippedPaths();
    const QString folder = shipped.isEmpty() ? QString() : QFileInfo(shipped.first()).absolutePath();
    const QString path = ChooseFileToOpen(m_pMainFrame.get(), MenuText(Cmd::kFileOpenExercise).remove(QLatin1Char('&')),
                                          folder, ExerciseFilter());
    if (!path.isEmpty())
        OpenDocumentFile(path, false);
}

void CTesmarApp::OnHelpExercises()
{
    // Made on first use and then kept, so closing and reopening shows the same window.
    if (!m_pExerciseList) {
        m_pExerciseList = new GExerciseList(CExerciseSession::ShippedPaths(), m_pMainFrame.get());
        connect(m_pExerciseList, &GExerciseList::OpenRequested, this, [this](const QString& path) {
            // Asks about unsaved changes first, by the default argument. If the user cancels or
            // the file fails, the list stays up for another choice.
            if (OpenDocumentFile(path) && m_pExerciseList)
                m_pExerciseList->hide();
        });
    }
    m_pExerciseList->show();
    m_pExerciseList->raise();
    m_pExerciseList->activateWindow();
}

GExerciseList* CTesmarApp::ExerciseList() const
{
    return m_pExerciseList;
}

void CTesmarApp::OnExerciseHint()
{
    m_pExercise->ShowHint();
}

void CTesmarApp::ExerciseChanged()
{
    if (!m_pMainFrame || !m_pExercise)
        return;
    m_pMainFrame->ExercisePanel()->ShowSession(*m_pExercise);
    // The tools the exercise allows (every tool outside one), and one it
    // has just unlocked.
    m_pMainFrame->ToolBox()->SetAllowed(m_pExercise->AllowedTools());
    const EExercise* exercise = m_pExercise->Exercise();
    m_pMainFrame->ObjectPanel()->SetStartSteps(exercise ? exercise->startCount : 0);
    m_pMainFrame->Action(Cmd::kExerciseHint)->setEnabled(m_pExercise->IsActive());
    m_pMainFrame->SetRelationsAllowed(m_pExercise->Run().RelationsAllowed());
    UpdateCaption();
    if (m_pExerciseList)
        m_pExerciseList->Model()->RefreshProgress();
}

// An exercise lends its title only until the construction has a path; once saved as "a.tsm" it
// goes by the document's own title. The document must exist.
QString CTesmarApp::DocumentTitle() const
{
    if (m_pExercise && m_pExercise->IsActive() && m_pDocument->GetPathName().isEmpty())
        return m_pExercise->Title();
    return m_pDocument->GetTitle();
}

bool CTesmarApp::OnFileSaveAsExercise()
{
    const EList* list = m_pDocument->GetList();
    CTesmarView* view = m_pMainFrame->View();
    QList<int> chosen;
    for (const int32_t n : {list->Pending().first, list->Pending().second})
        if (n != 0)
            chosen.append(n);
    CSaveExerciseDlg details(*list, CSaveExerciseDlg::StartOf(*list, view->PlaybackStep()), chosen, m_pMainFrame.get());
    if (ExecModal(details) != QDialog::Accepted)
        return false;
    const EExerciseDraft draft = details.Draft();
    QFileDialog dialog(m_pMainFrame.get(), MenuText(Cmd::kFileSaveAsExercise).remove(QLatin1Char('&')), QString(),
                       ExerciseFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("tsme"));
    dialog.selectFile(QString::fromStdString(draft.title) + QStringLiteral(".tsme"));
    const QString path = ChooseFile(dialog);
    return !path.isEmpty() && SaveExerciseTo(path, draft);
}

bool CTesmarApp::SaveExerciseTo(const QString& path, const EExerciseDraft& draft)
{
    const EExerciseText written = WriteExercise(draft);
    if (!written.ok()) {
        Report(m_pMainFrame.get(), QMessageBox::Warning,
               tr("This construction cannot be saved as an exercise: %1").arg(QString::fromStdString(written.error)));
        return false;
    }
    QString why = CTesmarDoc::SaveTargetProblem(path);
    if (why.isEmpty())
        why = WriteWholeFile(path, QByteArray::fromStdString(written.text));
    if (!why.isEmpty()) {
        Report(m_pMainFrame.get(), QMessageBox::Warning, tr("Failed to save exercise: %1").arg(why));
        return false;
    }
    return true;
}

void CTesmarApp::OpenDroppedFiles(const QStringList& paths)
{
    // One question for the whole drop: once answered, the files open one
    // after the other as if each had been opened in turn, so the last one
    // stays open and each is in the recent list.
    if (!SaveModified())
        return;
    // The result is ignored on purpose of the loop: a file that fails is reported and the next one
    // is still tried. Dropping a.tsm and then b.tsme leaves b.tsme open and first in the recent
    // list.
    for (const QString& path : paths)
        OpenDocumentFile(path, false);
}

// Shared end of opening and saving, handing the result back to the caller. The caption is
// refreshed too, as a success may have changed the path it is made from.
bool CTesmarApp::FileDone(bool ok, const QString& error, const QString& path)
{
    if (!ok) {
        Report(m_pMainFrame.get(), QMessageBox::Warning, error);
        return false;
    }
    m_recentFiles.Add(path);
    RecentFilesChanged();
    UpdateCaption();
    return true;
}

void CTesmarApp::OnOpenRecentFile(int index)
{
    if (index < 0 || index >= m_recentFiles.Entries().size())
        return;
    // Saving first may put another file at the top and move this one down.
    const QString path = m_recentFiles.Entries().at(index);
    if (!SaveModified())
        return;
    // The failure has been reported by now; what remains is to drop the entry and write and show
    // the shorter list.
    if (!OpenDocumentFile(path, false)) {
        m_recentFiles.Remove(path);
        RecentFilesChanged();
    }
}

bool CTesmarApp::OnFileSave()
{
    const QString path = m_pDocument->GetPathName();
    return path.isEmpty() ? OnFileSaveAs() : DoSave(path);
}

bool CTesmarApp::OnFileSaveAs()
{
    QFileDialog dialog(m_pMainFrame.get(), QString(), m_pDocument->GetPathName(), FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kDefaultSuffix);
    if (m_pDocument->GetPathName().isEmpty())
        dialog.selectFile(DocumentTitle() + QLatin1Char('.') + kDefaultSuffix);
    const QString path = ChooseFile(dialog);
    return !path.isEmpty() && DoSave(path);
}

bool CTesmarApp::DoSave(const QString& path)
{
    // Another window (or program) may have saved this file since: ask before
    // its work is overwritten.
    if (path == m_pDocument->GetPathName() && m_pDocument->ChangedOnDisk() &&
        Report(m_pMainFrame.get(), QMessageBox::Question,
               tr("%1 has changed on disk since it was opened or last saved here. Save over it?")
                   .arg(m_pDocument->GetTitle()),
               QMessageBox::Save | QMessageBox::Cancel) != QMessageBox::Save)
        return false;
    QString error;
    return FileDone(m_pDocument->OnSaveDocument(path, &error), error, path);
}

void CTesmarApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(m_pMainFrame->View()->Printer(), m_pMainFrame.get());
    ExecModal(dialog);
}

void CTesmarApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainFrame.get());
    ExecModal(dialog);
}

void CTesmarApp::OnAppExit()
{
    // Asks nothing here: the question about unsaved changes belongs to the close query given to
    // the frame in ConnectCommands.
    m_pMainFrame->close();
}
