#include "CStepListDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <utility>

void CStepListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = std::exchange(opt.text, QString());
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;

    // Placed, coloured and cut as the style places an item's text: inset by
    // the focus frame's margin, centred in the row, highlighted when chosen,
    // elided when it does not fit.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role = opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    Key key{text, area.width(), opt.font, int(opt.textElideMode)};
    QStaticText* line = m_lines.object(key);
    if (!line) {
        const QFontMetrics metrics(opt.font);
        line = new QStaticText(metrics.horizontalAdvance(text) > area.width()
                                   ? metrics.elidedText(text, opt.textElideMode, area.width())
                                   : text);
        line->setTextFormat(Qt::PlainText);
        line->prepare(QTransform(), opt.font);
        m_lines.insert(std::move(key), line);
    }
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    painter->setClipRect(area, Qt::IntersectClip);
    const int top = area.top() + (area.height() - QFontMetrics(opt.font).height()) / 2;
    painter->drawStaticText(QPoint(area.left(), top), *line);
    painter->restore();
}
