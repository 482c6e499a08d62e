#include "CPictureExportDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CPictureExportDlg::CPictureExportDlg(QWidget* parent, const QString& title) : QFileDialog(parent, title)
{
    // Qt's own dialog, since a platform's dialog takes no widgets of ours.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const CPictureFormat& format : PictureFormats())
        filters.append(FilterText(format));
    setNameFilters(filters);

    m_pBackground = new QComboBox(this);
    m_pBackground->setObjectName(QStringLiteral("backgroundCombo"));
    m_pBackground->addItem(tr("Black"), QVariant::fromValue(int(CPictureSpec::Background::kBlack)));
    m_pBackground->addItem(tr("White"), QVariant::fromValue(int(CPictureSpec::Background::kWhite)));
    auto* label = new QLabel(tr("&Background:"), this);
    label->setBuddy(m_pBackground);
    // Below the type, in the dialog's own grid of labels and fields.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_pBackground, row, 1);
    }
    // Only a user's pick (not the following below) fixes the background.
    connect(m_pBackground, &QComboBox::activated, this, [this] { m_bBackgroundPicked = true; });

    // The dialog's own suffix follows the type, so that its question about
    // overwriting names the file that will be written.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        setDefaultSuffix(QString::fromLatin1(FilterFormat(filter).suffix));
        FollowFormat();
    });
    // A name typed with a picture type's suffix writes that type.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_typedName = text;
            FollowFormat();
        });
    setDefaultSuffix(QString::fromLatin1(PictureFormats().front().suffix));
    FollowFormat();
}

QString CPictureExportDlg::FilterText(const CPictureFormat& format)
{
    return QCoreApplication::translate("CMainFrame", format.filter);
}

const CPictureFormat& CPictureExportDlg::FilterFormat(const QString& filter) const
{
    for (const CPictureFormat& format : PictureFormats())
        if (filter == FilterText(format))
            return format;
    return PictureFormats().front();
}

const CPictureFormat& CPictureExportDlg::CurrentFormat() const
{
    const CPictureFormat* typed = PictureFormatOf(m_typedName);
    return typed ? *typed : FilterFormat(selectedNameFilter());
}

void CPictureExportDlg::FollowFormat()
{
    if (m_bBackgroundPicked)
        return;
    const auto background =
        CurrentFormat().whiteByDefault ? CPictureSpec::Background::kWhite : CPictureSpec::Background::kBlack;
    m_pBackground->setCurrentIndex(m_pBackground->findData(int(background)));
}

QString CPictureExportDlg::PicturePath() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return {};
    QString path = files.first();
    if (!PictureFormatOf(path))
        path += QLatin1Char('.') + QString::fromLatin1(FilterFormat(selectedNameFilter()).suffix);
    return path;
}

CPictureSpec::Background CPictureExportDlg::Background() const
{
    return static_cast<CPictureSpec::Background>(m_pBackground->currentData().toInt());
}
