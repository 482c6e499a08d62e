/*
 * Draws each row in two passes: the style paints the item with its text taken out, then the text
 * is drawn over it from a cache of prepared lines. Painting also records the widest row met, and
 * the size hint returns at least that width, so a new maximum must be signalled to the view.
 */
#include "CStepListDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// The room the style leaves on either side of an item's text.
int TextMargin(const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}
}  // namespace

void CStepListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The style must see no text, or it would be drawn twice.
    const QString text = std::exchange(opt.text, QString());
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;

    // Placed and coloured as the style places an item's text: inset by the
    // focus frame's margin, centred in the row, highlighted when chosen.
    const int margin = TextMargin(opt);
    const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role = opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    // Colour is not part of the key: the pen supplies it at drawing time, so a selected row reuses
    // the same line.
    Key key{text, opt.font};
    QStaticText* line = m_lines.object(key);
    if (!line) {
        line = new QStaticText(text);
        line->setTextFormat(Qt::PlainText);
        line->prepare(QTransform(), opt.font);
        // The cache owns the line from here on and may drop older ones to make room.
        m_lines.insert(std::move(key), line);
    }
    // Rounded up so that no fraction is lost: a text 120.3 wide with a margin of 3 needs 121 + 6 =
    // 127.
    const int needed = static_cast<int>(std::ceil(line->size().width())) + 2 * margin;
    // The width only grows here, so repaints of known rows emit nothing and the layout settles.
    if (needed > m_widest) {
        m_widest = needed;
        // The view lays its rows out again with the new width.
        emit const_cast<CStepListDelegate*>(this)->sizeHintChanged(index);
    }
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    // Intersecting keeps the text inside its row without widening a clip the painter already has.
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    // A row 20 high and a font 16 high put the text 2 below the row's top.
    const int top = area.top() + (area.height() - opt.fontMetrics.height()) / 2;
    painter->drawStaticText(QPoint(area.left(), top), *line);
    painter->restore();
}

QSize CStepListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), m_widest));
    return size;
}
