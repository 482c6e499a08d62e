#include "GInputBar.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

#include "CTesmarDoc.h"
#include "DisplayText.h"
#include "EScript.h"
#include "ETool.h"

namespace {

// Characters that end a word for completion: the syntax around names.
bool EndsWord(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(',') || c == QLatin1Char(')') || c.isSpace() ||
           c == QLatin1Char('#');
}

// The most entries Up and Down walk through.
constexpr int kHistoryLength = 100;

}  // namespace

GInputBar::GInputBar(CTesmarDoc* document, QWidget* parent)
    : GToolBar(tr("Input Bar"), QStringLiteral("InputBar"), parent), m_pDocument(document)
{
    setAllowedAreas(Qt::BottomToolBarArea | Qt::TopToolBarArea);
    auto* label = new QLabel(tr("Step:"), this);
    addWidget(label);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("InputBarEdit"));
    m_pEdit->setPlaceholderText(tr("Type a step, such as Line(pA,pB), and press Enter"));
    m_pEdit->setAccessibleName(tr("Step input"));
    m_pEdit->setAccessibleDescription(tr("Type a step, such as Line(pA,pB), and press Enter"));
    m_pEdit->setMaxLength(static_cast<int>(kMaxScriptLineBytes));
    m_pEdit->setMinimumWidth(260);
    label->setBuddy(m_pEdit);
    addWidget(m_pEdit);
    m_pMessage = new QLabel(this);
    m_pMessage->setObjectName(QStringLiteral("InputBarMessage"));
    m_pMessage->setTextFormat(Qt::PlainText);
    // The text is the label's accessible name, so that each new message is
    // announced as a change of the name.
    m_pMessage->setAccessibleDescription(tr("Input bar message"));
    m_pMessage->setContentsMargins(8, 0, 0, 0);
    addWidget(m_pMessage);

    m_pCompletions = new QStringListModel(this);
    m_pCompleter = new QCompleter(m_pCompletions, this);
    m_pCompleter->setWidget(m_pEdit);
    m_pCompleter->setCompletionMode(QCompleter::PopupCompletion);
    m_pCompleter->setCaseSensitivity(Qt::CaseSensitive);
    connect(m_pCompleter, qOverload<const QString&>(&QCompleter::activated), this, &GInputBar::InsertCompletion);

    m_pEdit->installEventFilter(this);
    m_pCompleter->popup()->installEventFilter(this);
    connect(m_pEdit, &QLineEdit::textEdited, this, &GInputBar::OnTextEdited);
    connect(m_pEdit, &QLineEdit::returnPressed, this, &GInputBar::OnEnter);
}

void GInputBar::FocusInput()
{
    if (isHidden())
        show();
    m_pEdit->setFocus(Qt::ShortcutFocusReason);
    m_pEdit->selectAll();
}

void GInputBar::OnTextEdited(const QString& text)
{
    const EList& list = *m_pDocument->GetList();
    EStepCommand command;
    EScriptError error;
    const bool read = ReadStepLine(text.toStdString(), list, Names(), command, error, Tools());
    if (!read && !text.trimmed().isEmpty())
        m_pMessage->setText(tr("Column %1: %2").arg(error.column).arg(QString::fromStdString(error.message)));
    else
        m_pMessage->clear();
    // The step the text reads as is the pending one while it is typed.
    const bool preview = read && command.kind == EStepCommand::Kind::Step;
    // A choice made in the drawing stays until the text reads as a step.
    if (preview || m_bPreviewing) {
        const bool changed = m_pDocument->Apply([&](EList& l) {
            return preview ? l.Pending().Set(command.a, command.b, command.code) : l.Pending().Clear();
        });
        m_bPreviewing = preview;
        if (changed)
            emit PreviewChanged();
    }
    Complete();
}

void GInputBar::OnEnter()
{
    if (m_pCompleter->popup()->isVisible())
        return;
    const QString text = m_pEdit->text();
    const EList& list = *m_pDocument->GetList();
    EStepCommand command;
    EScriptError error;
    if (!ReadStepLine(text.toStdString(), list, Names(), command, error, Tools())) {
        ShowError(tr("Column %1: %2").arg(error.column).arg(QString::fromStdString(error.message)), error.column);
        return;
    }
    if (command.kind == EStepCommand::Kind::Nothing)
        return;
    if (m_fnCanChange && !m_fnCanChange()) {
        ShowError(tr("Leave playback to add steps"), 0);
        return;
    }
    if (command.kind == EStepCommand::Kind::Tool && m_fnToolRefusal) {
        if (const QString why = m_fnToolRefusal(*command.tool); !why.isEmpty()) {
            ShowError(why, 0);
            return;
        }
    }
    // A change the document refuses (an exercise's start, a step already
    // there) says why; the bar tells the same, not a bare failure.
    QString refused;
    const QMetaObject::Connection hearing =
        connect(m_pDocument, &CTesmarDoc::ChangeRefused, this, [&refused](const QString& why) { refused = why; });
    const bool made = m_pDocument->Apply([&command](EList& l) { return ApplyStepCommand(l, command); });
    disconnect(hearing);
    if (!made) {
        ShowError(refused.isEmpty() ? tr("The step cannot be made") : refused, 0);
        return;
    }
    const int32_t n = list.stepCount();
    ShowMessage(tr("Made %1: %2").arg(DisplayText(list.Label(n).View()), DisplayText(list.Describe(n).View())));
    m_history.removeAll(text);
    m_history.append(text);
    while (m_history.size() > kHistoryLength)
        m_history.removeFirst();
    m_nHistory = static_cast<int>(m_history.size());
    m_strTyping.clear();
    m_pEdit->clear();
    m_bPreviewing = false;
    emit PreviewChanged();
}

void GInputBar::ShowError(const QString& text, int column)
{
    m_pMessage->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_pMessage->setText(text);
    if (column > 0)
        m_pEdit->setCursorPosition(column - 1);
}

void GInputBar::ShowMessage(const QString& text)
{
    m_pMessage->setStyleSheet(QString());
    m_pMessage->setText(text);
}

const EStepNames& GInputBar::Names()
{
    const EList& list = *m_pDocument->GetList();
    if (m_pNamesList != &list || m_nNamesRevision != list.Revision()) {
        m_names = EStepNames(list);
        m_pNamesList = &list;
        m_nNamesRevision = list.Revision();
    }
    return m_names;
}

void GInputBar::UpdateCompletions()
{
    const EList& list = *m_pDocument->GetList();
    // The tools are few, and may be renamed or become unavailable at any time.
    QStringList tools;
    if (const EToolSet* set = Tools()) {
        for (const ETool* tool : set->All())
            tools.append(QString::fromStdString(tool->name) + QLatin1Char('('));
    }
    if (m_pCompletionsList == &list && m_nCompletionsRevision == list.Revision() && m_completionTools == tools)
        return;
    m_pCompletionsList = &list;
    m_nCompletionsRevision = list.Revision();
    m_completionTools = tools;
    QStringList words = tools;
    for (const EOperation& op : ScriptOperations())
        words.append(QString::fromLatin1(op.name) + QLatin1Char('('));
    for (const std::string& name : Names().Meaningful())
        words.append(QString::fromStdString(name));
    words.sort();
    m_pCompletions->setStringList(words);
}

QString GInputBar::WordBeforeCursor() const
{
    const QString text = m_pEdit->text();
    int from = m_pEdit->cursorPosition();
    while (from > 0 && !EndsWord(text.at(from - 1)))
        --from;
    return text.mid(from, m_pEdit->cursorPosition() - from);
}

void GInputBar::Complete()
{
    const QString word = WordBeforeCursor();
    if (word.isEmpty() || word.at(0).isDigit()) {
        m_pCompleter->popup()->hide();
        return;
    }
    UpdateCompletions();
    m_pCompleter->setCompletionPrefix(word);
    // Nothing to offer when the word is already the only completion.
    if (m_pCompleter->completionCount() == 0 ||
        (m_pCompleter->completionCount() == 1 && m_pCompleter->currentCompletion() == word)) {
        m_pCompleter->popup()->hide();
        return;
    }
    m_pCompleter->popup()->setCurrentIndex(m_pCompleter->completionModel()->index(0, 0));
    m_pCompleter->complete();
}

bool GInputBar::CompleteByTab()
{
    const QString word = WordBeforeCursor();
    if (word.isEmpty() || word.at(0).isDigit())
        return false;
    UpdateCompletions();
    m_pCompleter->setCompletionPrefix(word);
    const int count = m_pCompleter->completionCount();
    if (count == 0)
        return false;
    // As far as every completion agrees, the text is completed at once; the
    // rest is offered in the list.
    QString common;
    for (int row = 0; row < count && m_pCompleter->setCurrentRow(row); ++row) {
        const QString completion = m_pCompleter->currentCompletion();
        if (row == 0) {
            common = completion;
            continue;
        }
        qsizetype same = 0;
        while (same < common.size() && same < completion.size() && common.at(same) == completion.at(same))
            ++same;
        common.truncate(same);
    }
    // A word that is complete already leaves Tab its move to the next control.
    if (count == 1 && common == word)
        return false;
    ReplaceWordBeforeCursor(common);
    return true;
}

void GInputBar::ReplaceWordBeforeCursor(const QString& with)
{
    const QString word = WordBeforeCursor();
    const int at = m_pEdit->cursorPosition();
    QString text = m_pEdit->text();
    text.replace(at - word.size(), word.size(), with);
    m_pEdit->setText(text);
    m_pEdit->setCursorPosition(at - static_cast<int>(word.size()) + static_cast<int>(with.size()));
    OnTextEdited(m_pEdit->text());
}

void GInputBar::InsertCompletion(const QString& completion)
{
    ReplaceWordBeforeCursor(completion);
    m_pCompleter->popup()->hide();
}

void GInputBar::Recall(int direction)
{
    const int to = m_nHistory + direction;
    if (to < 0 || to > m_history.size())
        return;
    if (m_nHistory == m_history.size())
        m_strTyping = m_pEdit->text();
    m_nHistory = to;
    m_pEdit->setText(to == m_history.size() ? m_strTyping : m_history.at(to));
    OnTextEdited(m_pEdit->text());
    m_pCompleter->popup()->hide();
}

bool GInputBar::eventFilter(QObject* watched, QEvent* event)
{
    // Tab in the list of completions takes its entry, as Enter does.
    if (watched == m_pCompleter->popup() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        const QModelIndex current = m_pCompleter->popup()->currentIndex();
        if (current.isValid()) {
            InsertCompletion(current.data().toString());
            return true;
        }
    }
    // With nothing typed the field has nothing of its own to undo: Ctrl+Z
    // and the redo keys are left to the window, and undo the last step.
    if (watched == m_pEdit && event->type() == QEvent::ShortcutOverride && m_pEdit->text().isEmpty()) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->matches(QKeySequence::Undo) || keyEvent->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    if (watched == m_pEdit && event->type() == QEvent::KeyPress && !m_pCompleter->popup()->isVisible()) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Recall(key == Qt::Key_Up ? -1 : +1);
            return true;
        }
        // Tab completes the word before the cursor; with nothing to complete
        // it moves on, as everywhere.
        if (key == Qt::Key_Tab && keyEvent->modifiers() == Qt::NoModifier && CompleteByTab())
            return true;
    }
    return GToolBar::eventFilter(watched, event);
}
