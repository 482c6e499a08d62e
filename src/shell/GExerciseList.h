#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <vector>

class QTreeView;

// The shipped exercises as a table model: title, par and the progress kept
// in the settings. The exercises are read once; the progress is read from
// the settings whenever a view asks.
class CExerciseListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kTitle, kPar, kProgress, kColumnCount };
    static constexpr int kPathRole = Qt::UserRole;

    explicit CExerciseListModel(const QStringList& paths, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The progress may have changed: views ask again.
    void RefreshProgress();

private:
    struct Entry {
        QString path;
        QString key;
        QString title;  // or why the file cannot be read
        int par = 0;
        bool readable = false;
    };
    std::vector<Entry> m_entries;
};

// Help > Exercises: the list of the shipped exercises; a double click (or
// Enter) on one asks for it to be opened.
class GExerciseList : public QDialog {
    Q_OBJECT
public:
    GExerciseList(const QStringList& paths, QWidget* parent = nullptr);

    QTreeView* View() const { return m_pView; }
    CExerciseListModel* Model() const { return m_pModel; }

signals:
    void OpenRequested(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    CExerciseListModel* m_pModel;
    QTreeView* m_pView;
};
