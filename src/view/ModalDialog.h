#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the window runs through ExecModal: the message
// boxes, the file dialogs, the print dialogs and the program's own. A test
// puts its own function in place to answer each dialog without a modal loop,
// so that a dialog nobody expected fails the test instead of waiting.
using DialogFunction = std::function<int(QDialog& dialog)>;

// The dialog's result: QDialog::Accepted, Rejected, or a message box's button.
int ExecModal(QDialog& dialog);

// Installs a replacement and returns the one it replaces; an empty function
// brings back the real modal loop.
DialogFunction SetDialogFunction(DialogFunction function);
