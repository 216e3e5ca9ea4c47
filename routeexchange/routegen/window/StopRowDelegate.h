#pragma once
// Draws a cell of the route generation window's stop list in the colours its row holds (the
// depth state's colours, the selected row's among them) instead of the style's selection
// highlight: the cell filled, its text on one line, vertically centred, 4 pixels from the left.

#include <QPainter>
#include <QStyledItemDelegate>

namespace korvan::routeexchange {

class StopRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        constexpr int kTextLeftPx = 4;
        const QVariant face = index.data(Qt::BackgroundRole);
        const QVariant text = index.data(Qt::ForegroundRole);
        painter->save();
        painter->fillRect(option.rect, face.isValid() ? face.value<QBrush>() : option.palette.base());
        painter->setPen(text.isValid() ? text.value<QBrush>().color() : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(kTextLeftPx, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

}  // namespace korvan::routeexchange
