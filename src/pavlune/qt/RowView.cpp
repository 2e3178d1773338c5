/*
 * Sets a minimum height for view rows and draws colour icons.
 */
#include "pavlune/qt/RowView.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class CRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        constexpr int kRowPadding = 8;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The 0 leaves the width alone; a font 16 high gives rows at least 24 high.
        return size.expandedTo({0, option.fontMetrics.height() + kRowPadding});
    }
};

}  // namespace

void UseThemeRows(QAbstractItemView& view) {
    // The view does not own its delegate, so it is made the parent.
    view.setItemDelegate(new CRowDelegate(&view));
}

QIcon MakeSwatch(const QColor& color) {
    constexpr int kSide = 32;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 2));
    painter.setBrush(color);
    painter.drawRoundedRect(picture.rect().adjusted(3, 3, -3, -3), 4, 4);
    painter.end();

    QIcon icon(picture);
    // Without this entry, a style may tint the icon in a selected row and falsify the colour.
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}
