#pragma once
// The item height a list or drop-down was designed with: every row of the view is drawn at
// that height in pixels, whatever its font's height. Install with view->setItemDelegate.

#include <QStyledItemDelegate>

namespace korvan::vcl {

class FixedRowHeight : public QStyledItemDelegate {
public:
    FixedRowHeight(int heightPx, QObject* parent) : QStyledItemDelegate(parent), heightPx_(heightPx) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), heightPx_);
    }

private:
    int heightPx_;
};

}  // namespace korvan::vcl
