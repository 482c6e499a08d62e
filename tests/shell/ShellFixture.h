#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../construction/ListFixtures.h"
#include "CMainFrame.h"
#include "CTesmarApp.h"
#include "CTesmarDoc.h"
#include "CTesmarView.h"
#include "EList.h"
#include "GDialogBar.h"
#include "ModalDialog.h"
#include "ShellReport.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// One step as the user can tell it apart: its kind, parents, exact
// coordinates and list line.
struct StepRecord {
    int32_t kind = 0;
    int32_t parentA = 0;
    int32_t parentB = 0;
    std::vector<double> geometry;
    std::string line;
    bool operator==(const StepRecord&) const = default;
};

inline void PrintTo(const StepRecord& step, std::ostream* os)
{
    *os << '"' << step.line << "\" kind " << step.kind << " parents " << step.parentA << ',' << step.parentB << " at";
    for (double v : step.geometry)
        *os << ' ' << v;
}

inline std::vector<StepRecord> StepRecords(const EList& list)
{
    std::vector<StepRecord> steps;
    for (int32_t n = 1; n <= list.stepCount(); ++n) {
        const EItem& item = *list.StepPtr(n);
        steps.push_back({item.kind, item.parentA, item.parentB, Coordinates(item.object), list.ListLine(n).Text()});
    }
    return steps;
}

// Alt letters that lead to more than one place: in the menu bar, and in each
// menu among its visible items ("&File: x: Open E&xercise..., E&xit").
inline QStringList SharedMnemonics(const QMenuBar* bar)
{
    QStringList shared;
    const auto check = [&shared](const QString& where, const QList<QAction*>& actions) {
        QMap<QChar, QStringList> byLetter;
        for (const QAction* action : actions) {
            const QString text = action->text();
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (action->isVisible() && !action->isSeparator() && at >= 0)
                byLetter[text.at(at + 1).toLower()].append(text);
        }
        for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
            if (it.value().size() > 1)
                shared.append(where + QStringLiteral(": ") + it.key() + QStringLiteral(": ") +
                              it.value().join(QStringLiteral(", ")));
    };
    check(QStringLiteral("menu bar"), bar->actions());
    for (const QAction* title : bar->actions())
        if (title->menu())
            check(title->text(), title->menu()->actions());
    return shared;
}

inline int RowCount(const QListView* list)
{
    return list->model()->rowCount();
}

inline QString RowText(const QListView* list, int row)
{
    return list->model()->index(row, 0).data().toString();
}

// The one selected row of the list, -1 for none.
inline int SelectedRow(const QListView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

inline QPoint RowCentre(QListView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

inline void DoubleClickRow(QListView* list, int row)
{
    // A real double click: the first click moves the selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
}

// Shows a dialog being answered, as the modal loop would, so that keys and
// clicks reach it.
inline void ShowDialog(QDialog& dialog)
{
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// The answers to the dialogs a test expects, in order. Each returns the
// dialog's result, as exec() would; one that shows its dialog to click in it
// (ShowDialog) returns dialog.result().
struct DialogQueue {
    // The next dialog is a T or a subclass; another kind fails the test and
    // is cancelled.
    template <typename T> void Answer(std::function<int(T&)> answer)
    {
        answers.push_back([answer = std::move(answer)](QDialog& dialog) {
            auto* wanted = qobject_cast<T*>(&dialog);
            if (!wanted) {
                ADD_FAILURE() << "expected a " << T::staticMetaObject.className() << ", got a "
                              << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            return answer(*wanted);
        });
    }

    // The next dialog is a file dialog, answered with `path` as if it had
    // been typed there and accepted.
    void File(const QString& path)
    {
        Answer<QFileDialog>([path](QFileDialog& dialog) {
            dialog.selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    std::deque<std::function<int(QDialog&)>> answers;
};

// One run of the program per test: a clean settings root, every message box
// captured (and answered from a queue), every other dialog answered by the
// next function the test queued for it, the frame shown offscreen. A dialog
// that nobody answers, or an answer no dialog took, fails the test: it never
// waits in a modal loop.
class ShellTest : public ::testing::Test {
protected:
    struct Message {
        QMessageBox::Icon icon;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    static CTesmarApp* App() { return static_cast<CTesmarApp*>(QCoreApplication::instance()); }
    static QSettings Settings() { return QSettings(QStringLiteral("Valdane"), QStringLiteral("Tesmar")); }

    void SetUp() override
    {
        Settings().clear();
        m_previous = SetReportFunction(
            [this](QWidget*, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
                messages.push_back({icon, text, buttons});
                if (answers.empty())
                    return QMessageBox::Ok;
                const QMessageBox::StandardButton answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            });
        m_previousDialog = SetDialogFunction([this](QDialog& dialog) {
            if (dialogs.answers.empty()) {
                ADD_FAILURE() << "a dialog nobody answers: " << dialog.metaObject()->className() << " \""
                              << dialog.windowTitle().toStdString() << '"';
                return int(QDialog::Rejected);
            }
            const std::function<int(QDialog&)> answer = std::move(dialogs.answers.front());
            dialogs.answers.pop_front();
            const int result = answer(dialog);
            dialog.hide();
            return result;
        });
    }

    void TearDown() override
    {
        App()->ExitInstance();
        SetReportFunction(m_previous);
        SetDialogFunction(m_previousDialog);
        EXPECT_TRUE(dialogs.answers.empty()) << dialogs.answers.size() << " dialog answers were never asked for";
        dialogs.answers.clear();
    }

    // Starts the program with these arguments; false when it ended at once.
    bool Start(const QStringList& arguments = {}, int* exitCode = nullptr)
    {
        int code = 0;
        const bool up = App()->InitInstance(QStringList{QStringLiteral("tesmar")} + arguments, &code);
        if (exitCode)
            *exitCode = code;
        if (up) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Frame()));
            Paint();
        }
        return up;
    }

    // Closes the window as the user would, ends the run and starts again.
    void Restart()
    {
        Frame()->close();
        App()->ExitInstance();
        ASSERT_TRUE(Start());
    }

    CMainFrame* Frame() const { return App()->MainFrame(); }
    CTesmarDoc* Doc() const { return App()->Document(); }
    CTesmarView* View() const { return Frame()->View(); }
    GDialogBar* Panel() const { return Frame()->ObjectPanel(); }
    // The fixtures build their constructions on the list itself, outside the
    // history, as an opened file would have left them.
    EList& List() const { return const_cast<EList&>(*Doc()->GetList()); }
    QAction* Action(int id) const { return Frame()->Action(id); }

    // Paints the view now (the panel does not wait for it).
    void Paint() { View()->repaint(); }

    // The frame as the window with the keyboard focus: keys reach the
    // shortcuts only in the active window.
    void Activate()
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // The lines the panel shows, once pending paints have run.
    QStringList PanelLines()
    {
        QApplication::processEvents();
        QStringList lines;
        for (int row = 0; row < RowCount(Panel()->StepList()); ++row)
            lines.append(RowText(Panel()->StepList(), row));
        return lines;
    }

    // Runs an operation through the document, as the panel and the view do.
    bool Apply(const std::function<bool(EList&)>& operation) { return Doc()->Apply(operation); }

    // The construction A, B and the line AB (step 3), modified.
    void ConstructLineAB()
    {
        ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(1); }));
        ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Select(2); }));
        ASSERT_TRUE(Apply([](EList& l) { return l.Pending().Construct(); }));
        Paint();
    }

    QString Caption() const { return Frame()->windowTitle().remove(QStringLiteral("[*]")); }

    std::vector<Message> messages;
    std::vector<QMessageBox::StandardButton> answers;
    DialogQueue dialogs;

private:
    ReportFunction m_previous;
    DialogFunction m_previousDialog;
};
