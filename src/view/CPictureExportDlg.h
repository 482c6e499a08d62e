#pragma once

#include <QFileDialog>

#include "CPictureExport.h"

class QComboBox;

// File > Export Picture: the file dialog by picture type, with the picture's
// background beside the type. The background shows the format's own (black
// for the screen's formats, white for paper's) and follows the type until the
// user picks one; the type is the one the typed name's suffix names, else the
// chosen filter's.
class CPictureExportDlg : public QFileDialog {
    Q_OBJECT
public:
    explicit CPictureExportDlg(QWidget* parent, const QString& title);

    // The file the picture goes to: the selected file, with the chosen
    // filter's suffix added when its own names no picture type ("plan.v2").
    QString PicturePath() const;
    // Black or white, as the dialog shows it when accepted.
    CPictureSpec::Background Background() const;
    QComboBox* BackgroundBox() const { return m_pBackground; }

    // The filter text of a format, in the window's language.
    static QString FilterText(const CPictureFormat& format);

private:
    const CPictureFormat& FilterFormat(const QString& filter) const;
    // The format the picture will be written in, as the dialog stands.
    const CPictureFormat& CurrentFormat() const;
    void FollowFormat();

    QComboBox* m_pBackground;
    QString m_typedName;
    bool m_bBackgroundPicked = false;
};
