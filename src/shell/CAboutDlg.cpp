/*
 * Builds a small dialog of fixed size, with the icon, the version and OK side by side in a grid;
 * OK closes it as accepted.
 */
#include "CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About Tesmar"));
    setObjectName(QStringLiteral("AboutDialog"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QIcon(QStringLiteral(":/tesmar/tesmar.svg")).pixmap(32, 32));
    // TESMAR_VERSION must be a string literal, since it is joined to the text at compile time.
    auto* version = new QLabel(QStringLiteral("Tesmar v" TESMAR_VERSION), this);
    version->setObjectName(QStringLiteral("version"));
    // Keeps the label from detecting rich text, so the version shows character for character.
    version->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1, Qt::AlignTop);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(1, 160);
    setSizeGripEnabled(false);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
