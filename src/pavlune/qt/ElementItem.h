#pragma once

#include <QLayoutItem>

class IThemeElement;

/// An element's widget in a layout, with the element's size, limits, margin and alignment.
class CElementItem : public QWidgetItem {
public:
    explicit CElementItem(IThemeElement& element);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    /// Unlimited: the item takes any cell and aligns the widget in it.
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& cell) override;

private:
    /// The size within the element's limits, without the margin.
    QSize Limit(QSize size) const;
    QMargins Margin() const;
    int WidthIn(int available) const;

    IThemeElement& m_element;
};

/// A layout that leaves spare room empty in the given directions, unless one of its items wants to expand there.
template <class Layout>
class CPackedLayout : public Layout {
public:
    template <class... Arguments>
    explicit CPackedLayout(Qt::Orientations packed, Arguments... arguments) : Layout(arguments...), m_packed(packed) {}

    void setGeometry(const QRect& rect) override {
        const Qt::Orientations packed = m_packed & ~this->expandingDirections();
        QRect used = rect;
        if (packed & Qt::Horizontal) {
            used.setWidth(qMin(rect.width(), this->sizeHint().width()));
        }
        if (packed & Qt::Vertical) {
            const bool wraps = this->hasHeightForWidth();
            used.setHeight(qMin(rect.height(), wraps ? this->heightForWidth(used.width()) : this->sizeHint().height()));
        }
        Layout::setGeometry(used);
    }

private:
    Qt::Orientations m_packed;
};
