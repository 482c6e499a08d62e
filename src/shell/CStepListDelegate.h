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
class CStepListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Key {
        QString text;
        int width;
        QFont font;
        int elide;
        bool operator==(const Key& other) const
        {
            return width == other.width && elide == other.elide && text == other.text && font == other.font;
        }
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.width, key.font, key.elide);
        }
    };
    // Enough for several screens of rows: scrolling back and forth stays in it.
    mutable QCache<Key, QStaticText> m_lines{512};
};
