/*
 * Reads a typed construction step as it is being written, shows its preview, offers completions
 * and, on Enter, adds the step to the document's construction. Typing, recalled lines and inserted
 * completions all pass through OnTextEdited, which reads the text afresh, applies the preview and
 * refreshes the popup. Enter reads the text once more and lets the playback, tool and document
 * checks refuse it before the field is cleared. The reading, the completions and the recall of
 * lines all go through the one m_input, and an event filter on the field and the popup decides
 * which of them a key reaches.
 */
#include "GInputBar.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

#include "CTesmarDoc.h"
#include "ETool.h"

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
    // Attached with setWidget rather than QLineEdit::setCompleter, which would put the chosen
    // entry in place of the whole line; here InsertCompletion replaces only the word before the
    // cursor.
    m_pCompleter->setWidget(m_pEdit);
    m_pCompleter->setCompletionMode(QCompleter::PopupCompletion);
    m_pCompleter->setCaseSensitivity(Qt::CaseSensitive);
    connect(m_pCompleter, qOverload<const QString&>(&QCompleter::activated), this, &GInputBar::InsertCompletion);

    m_pEdit->installEventFilter(this);
    // The filter installed last runs first, so eventFilter sees Tab in the popup before the
    // completer's own handling does.
    m_pCompleter->popup()->installEventFilter(this);
    // textEdited fires for the user's edits only, not for setText or clear; code that changes the
    // text has to call OnTextEdited itself.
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
    const EInputReading reading = m_input.Read(text.toStdString(), *m_pDocument->GetList(), Tools());
    m_pMessage->setText(reading.read ? QString() : QString::fromStdString(reading.error));
    if (const auto preview = m_input.PreviewOperation(reading)) {
        if (m_pDocument->Apply(preview))
            emit PreviewChanged();
    }
    Complete();
}

void GInputBar::OnEnter()
{
    // The completer passes the popup's keys on to the field, so the Enter that picks an entry
    // arrives here too. Without this return it would also construct the step from the unfinished
    // text.
    if (m_pCompleter->popup()->isVisible())
        return;
    const QString text = m_pEdit->text();
    const EList& list = *m_pDocument->GetList();
    // Read again instead of kept from the last edit, as the construction may have changed since
    // then.
    const EInputReading reading = m_input.Read(text.toStdString(), list, Tools());
    if (!reading.read) {
        ShowError(QString::fromStdString(reading.error), reading.column);
        return;
    }
    if (reading.IsNothing())
        return;
    if (m_fnCanChange && !m_fnCanChange()) {
        ShowError(tr("Leave playback to add steps"), 0);
        return;
    }
    // An empty answer from m_fnToolRefusal means that the tool may be used; with no callback set,
    // nothing is asked.
    if (reading.command.kind == EStepCommand::Kind::Tool && m_fnToolRefusal) {
        if (const QString why = m_fnToolRefusal(*reading.command.tool); !why.isEmpty()) {
            ShowError(why, 0);
            return;
        }
    }
    // A change the document refuses (an exercise's start, a step already
    // there) says why; the bar tells the same, not a bare failure.
    QString refused;
    const QMetaObject::Connection hearing =
        connect(m_pDocument, &CTesmarDoc::ChangeRefused, this, [&refused](const QString& why) { refused = why; });
    const bool made = m_pDocument->Apply([&reading](EList& l) { return EInputLine::Construct(l, reading); });
    // The lambda writes to the local `refused`, so the connection must end before this method
    // returns, whether or not the change was made.
    disconnect(hearing);
    if (!made) {
        ShowError(refused.isEmpty() ? QString::fromStdString(EInputLine::CannotText()) : refused, 0);
        return;
    }
    ShowMessage(QString::fromStdString(m_input.Entered(text.toStdString(), list)));
    // clear() does not emit textEdited, so OnTextEdited does not run and wipe the message just
    // shown.
    m_pEdit->clear();
    emit PreviewChanged();
}

void GInputBar::ShowError(const QString& text, int column)
{
    m_pMessage->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_pMessage->setText(text);
    // Columns count from 1 and 0 means no place in the text: column 3 puts the cursor at position
    // 2, before the third character, while 0 leaves it where it is.
    if (column > 0)
        m_pEdit->setCursorPosition(column - 1);
}

void GInputBar::ShowMessage(const QString& text)
{
    m_pMessage->setStyleSheet(QString());
    m_pMessage->setText(text);
}

ECompletion GInputBar::Completions()
{
    const QString text = m_pEdit->text();
    // The session counts characters; the field counts UTF-16 units.
    const auto cursor = static_cast<int32_t>(text.left(m_pEdit->cursorPosition()).toUcs4().size());
    ECompletion completion = m_input.CompleteAt(text.toStdString(), cursor, *m_pDocument->GetList(), Tools());
    QStringList words;
    for (const std::string& word : completion.words)
        words.append(QString::fromStdString(word));
    // Setting the list resets the model and with it the popup's current row, so an unchanged list
    // is left alone.
    if (m_pCompletions->stringList() != words)
        m_pCompletions->setStringList(words);
    m_pCompleter->setCompletionPrefix(QString::fromStdString(completion.word));
    return completion;
}

void GInputBar::Complete()
{
    if (!Completions().Offered()) {
        m_pCompleter->popup()->hide();
        return;
    }
    // With the first row current, Enter or Tab takes it without an arrow key first; the Tab branch
    // of eventFilter needs a valid current index.
    m_pCompleter->popup()->setCurrentIndex(m_pCompleter->completionModel()->index(0, 0));
    m_pCompleter->complete();
}

bool GInputBar::CompleteByTab()
{
    const ECompletion completion = Completions();
    // A word that is complete already leaves Tab its move to the next control.
    if (!completion.TabCompletes())
        return false;
    ReplaceWordBeforeCursor(QString::fromStdString(completion.common));
    return true;
}

void GInputBar::ReplaceWordBeforeCursor(const QString& with)
{
    // The word must be taken before setText, as Completions reads the field's text and cursor.
    // With "Line(p", the cursor at 6 and the word "p", replacing it with "pA" starts at 5, gives
    // "Line(pA" and puts the cursor at 6 - 1 + 2 = 7.
    const QString word = QString::fromStdString(Completions().word);
    const int at = m_pEdit->cursorPosition();
    QString text = m_pEdit->text();
    text.replace(at - word.size(), word.size(), with);
    m_pEdit->setText(text);
    // setText leaves the cursor at the end of the line, so it is put back behind the new word
    // before OnTextEdited completes at the cursor.
    m_pEdit->setCursorPosition(at - static_cast<int>(word.size()) + static_cast<int>(with.size()));
    OnTextEdited(m_pEdit->text());
}

void GInputBar::InsertCompletion(const QString& completion)
{
    ReplaceWordBeforeCursor(completion);
    // Hidden last, because the OnTextEdited run by the replacement may have opened the popup
    // again.
    m_pCompleter->popup()->hide();
}

void GInputBar::Recall(int direction)
{
    const std::optional<std::string> text = m_input.Recall(direction, m_pEdit->text().toStdString());
    if (!text)
        return;
    m_pEdit->setText(QString::fromStdString(*text));
    OnTextEdited(m_pEdit->text());
    // A popup left open by OnTextEdited would take the next Up or Down, and stepping through the
    // lines would stop there.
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
            // Left to itself the field would accept the override and keep the key. Ignoring the
            // event and returning true keeps it from the field, so the window's shortcut fires.
            event->ignore();
            return true;
        }
    }
    // Only while the popup is closed: when it is open, the arrow keys move through its entries
    // instead of recalling lines.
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
