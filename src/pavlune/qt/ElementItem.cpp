/*
 * Fits a widget into a layout cell by the size, margin and alignment of its theme element. When
 * the layout asks for sizes, the widget's own answers are bounded by the element's and enlarged by
 * its margin; `setGeometry` takes the margin off the cell again and places the widget in what is
 * left. A negative width, height or maximum means that none is set.
 */
#include "pavlune/qt/ElementItem.h"

#include "pavlune/qt/ElementPeer.h"
#include "properties/IThemeElement.h"

namespace {

constexpr int kMostLength = 32767;

// A fixed length replaces the natural one, the maximum caps it and the minimum has the last word:
// natural 120, fixed 200, most 150 and least 180 give 200, 150, then 180.
int LimitLength(int length, int fixed, int least, int most) {
    length = fixed >= 0 ? fixed : length;
    length = most >= 0 ? std::min(length, most) : length;
    return std::clamp(std::max(length, least), 0, kMostLength);
}

}  // namespace

CElementItem::CElementItem(IThemeElement& element) : QWidgetItem(WidgetOf(&element)), m_element(element) {}

QSize CElementItem::Limit(QSize size) const {
    return {LimitLength(size.width(), m_element.GetWidth(), m_element.GetMinWidth(), m_element.GetMaxWidth()),
            LimitLength(size.height(), m_element.GetHeight(), m_element.GetMinHeight(), m_element.GetMaxHeight())};
}

QMargins CElementItem::Margin() const {
    const CRect margin = m_element.GetMargin();
    return {margin.left, margin.top, margin.right, margin.bottom};
}

QSize CElementItem::sizeHint() const {
    // A hidden widget takes no room at all, not even its margin.
    return isEmpty() ? QSize(0, 0) : Limit(QWidgetItem::sizeHint()).grownBy(Margin());
}

QSize CElementItem::minimumSize() const {
    return isEmpty() ? QSize(0, 0) : Limit(QWidgetItem::minimumSize()).grownBy(Margin());
}

QSize CElementItem::maximumSize() const {
    // The element's maximum limits the widget, not the cell: a larger cell is allowed, and
    // `setGeometry` aligns the widget in it.
    return isEmpty() ? QSize(0, 0) : QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX);
}

Qt::Orientations CElementItem::expandingDirections() const {
    Qt::Orientations directions = QWidgetItem::expandingDirections();
    // A fixed or aligned widget gains nothing from extra room, so it doesn't ask for any.
    if (m_element.GetWidth() >= 0 || m_element.GetHorizontalAlignment() != HorizontalAlignmentType::kStretch) {
        directions.setFlag(Qt::Horizontal, false);
    }
    if (m_element.GetHeight() >= 0 || m_element.GetVerticalAlignment() != VerticalAlignmentType::kStretch) {
        directions.setFlag(Qt::Vertical, false);
    }
    return directions;
}

bool CElementItem::hasHeightForWidth() const {
    // With a fixed height, the width makes no difference.
    return m_element.GetHeight() < 0 && QWidgetItem::hasHeightForWidth();
}

int CElementItem::heightForWidth(int width) const {
    if (!hasHeightForWidth()) {
        return -1;
    }
    const QMargins margin = Margin();
    // Uses the width that `setGeometry` will give the widget; otherwise wrapped text could be
    // measured for one width and shown at another. With side margins of 10, a cell of 200 leaves
    // at most 180.
    const int height = QWidgetItem::heightForWidth(WidthIn(width - margin.left() - margin.right()));
    return Limit({0, height}).grownBy(margin).height();
}

int CElementItem::WidthIn(int available) const {
    const bool fills = m_element.GetHorizontalAlignment() == HorizontalAlignmentType::kStretch &&
                       (wid->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag);
    // The cell has the last word, even over the element's minimum width.
    return std::min(available, Limit({fills ? available : QWidgetItem::sizeHint().width(), 0}).width());
}

void CElementItem::setGeometry(const QRect& cell) {
    if (isEmpty()) {
        return;
    }
    const QRect area = cell.marginsRemoved(Margin());
    const HorizontalAlignmentType horizontal = m_element.GetHorizontalAlignment();
    const VerticalAlignmentType vertical = m_element.GetVerticalAlignment();

    const int width = WidthIn(area.width());
    const bool fills =
        vertical == VerticalAlignmentType::kStretch && (wid->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag);
    // The width has to be settled first, because the natural height may depend on it.
    const int natural = hasHeightForWidth() ? QWidgetItem::heightForWidth(width) : QWidgetItem::sizeHint().height();
    const int height = std::min(area.height(), Limit({0, fills ? area.height() : natural}).height());

    // What is stretched but cannot fill its cell stands at the left, and halfway down.
    const QSize spare = area.size() - QSize(width, height);
    // In an area 100 wide, a widget of 60 leaves 40 spare and starts at 40, 20 or 0.
    const int x = horizontal == HorizontalAlignmentType::kRight    ? spare.width()
                  : horizontal == HorizontalAlignmentType::kCenter ? spare.width() / 2
                                                                   : 0;
    const int y = vertical == VerticalAlignmentType::kTop      ? 0
                  : vertical == VerticalAlignmentType::kBottom ? spare.height()
                                                               : spare.height() / 2;
    wid->setGeometry(area.x() + x, area.y() + y, width, height);
}
