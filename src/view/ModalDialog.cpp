/*
 * Runs dialogs through one replaceable function, held in a static that starts as the real modal
 * loop.
 */
#include "ModalDialog.h"

#include <QDialog>

namespace {
int RunModal(QDialog& dialog)
{
    return dialog.exec();
}

DialogFunction& Current()
{
    static DialogFunction current = RunModal;
    return current;
}
}  // namespace

int ExecModal(QDialog& dialog)
{
    return Current()(dialog);
}

DialogFunction SetDialogFunction(DialogFunction function)
{
    DialogFunction previous = std::move(Current());
    // The move above leaves the stored function unspecified, so both branches must refill it.
    Current() = function ? std::move(function) : DialogFunction(RunModal);
    return previous;
}
