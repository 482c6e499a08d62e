#pragma once

#include <QCache>
#include <QFont>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

// Paints the rows of the step list. The style draws each row's panel,
// selection and focus as for any list; the text comes from a cache of laid
// out lines, since laying out the same row text anew on every repaint was
// most of what a change of a long construction cost the panel.
//
// The rows are one size, which the view takes from one row; a wider row
// that comes into sight widens them all (and the horizontal scroll range),
// so that no row is ever cut short.
class CStepListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Another construction: the rows start from their own width again.
    void ForgetWidth() { m_widest = 0; }
    // The widest row drawn so far, margins included.
    int Widest() const { return m_widest; }

private:
    struct Key {
        QString text;
        QFont font;
        bool operator==(const Key& other) const { return text == other.text && font == other.font; }
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font); }
    };
    // Enough for several screens of rows: scrolling back and forth stays in it.
    mutable QCache<Key, QStaticText> m_lines{512};
    // The widest row drawn so far, margins included.
    mutable int m_widest = 0;
};
