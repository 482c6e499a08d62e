#pragma once

#include <QDialog>
#include <functional>

#include "EInputLine.h"
#include "EPoint.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QLocale;

// Edit > Place Point: the x and y of a given point in two number fields, in
// the window's locale. OK is enabled while both hold numbers; it hands the
// point to the placer, and the dialog closes when the placer takes it, or
// stays open showing why not.
class CPlacePointDlg : public QDialog {
    Q_OBJECT
public:
    // Returns the empty text when the point was placed, else the reason.
    using Placer = std::function<QString(const EPoint&)>;

    CPlacePointDlg(const QString& label, const EPoint& at, QWidget* parent = nullptr);
    void SetPlacer(Placer placer) { m_fnPlace = std::move(placer); }

    // A number as typed into a field, in the locale (ReadTypedNumber).
    static bool ReadNumber(const QString& text, const QLocale& locale, double* value);
    // The value as a field shows it (TypedNumberText).
    static QString NumberText(double value, const QLocale& locale);
    // The locale's way of writing numbers, for the session's rules.
    static ENumberFormat FormatOf(const QLocale& locale);

    QLineEdit* XField() const { return m_pX; }
    QLineEdit* YField() const { return m_pY; }
    QLabel* ReasonLabel() const { return m_pReason; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }

public slots:
    void accept() override;

private:
    void UpdateOk();
    // The field's number (TypedNumberValue).
    bool FieldValue(const QLineEdit* field, double start, double* value) const;

    EPoint m_ptStart;
    QLineEdit* m_pX;
    QLineEdit* m_pY;
    QLabel* m_pReason;
    QDialogButtonBox* m_pButtons;
    Placer m_fnPlace;
};
