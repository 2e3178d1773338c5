// The part of the driver that uses combo boxes, lists, trees and sliders.

#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QSlider>
#include <QStyleOption>
#include <QTimer>
#include <QTreeView>
#include <QtTest/qtestmouse.h>

#include "pavlune/qt/Convert.h"
#include "uisupport/Ui.h"

namespace {

/// The widget itself, or the first of that kind in it.
template <class Widget>
Widget& Inner(QWidget& widget) {
    // The widget is tried before its children, so a name may belong to the combo box, view or
    // slider itself or to a wrapper around it. findChild searches every level below and gives its
    // first match, so a wrapper should hold just one of the kind asked for.
    auto* typed = qobject_cast<Widget*>(&widget);
    typed = typed ? typed : widget.findChild<Widget*>();
    if (!typed) {
        StopScript(FromQt(widget.objectName()) + " holds no " + Widget::staticMetaObject.className());
    }
    return *typed;
}

// Lists the rows depth first, in the order a tree draws them: a row, then the rows below it if the
// tree has it expanded. With A open over B, and C after them, the positions are A 0, B 1 and C 2;
// these are the numbers a caller gives for a row. In a view that is no QTreeView only the top
// level is listed.
QModelIndexList ShownRows(const QAbstractItemView& view, const QModelIndex& parent = {}) {
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    QModelIndexList rows;
    for (int position = 0; position < view.model()->rowCount(parent); ++position) {
        const QModelIndex row = view.model()->index(position, 0, parent);
        rows.append(row);
        if (tree && tree->isExpanded(row)) {
            rows.append(ShownRows(view, row));
        }
    }
    return rows;
}

CStringArray TextsOf(const QAbstractItemView& view, const std::function<bool(const QModelIndex&)>& isWanted) {
    CStringArray texts;
    for (const QModelIndex& row : ShownRows(view)) {
        QStringList cells;
        // The parent is asked for the column count, since in a Qt model the columns of a row
        // belong to its parent. Two cells "Bus" and "12" give "Bus | 12".
        for (int column = 0; column < view.model()->columnCount(row.parent()); ++column) {
            cells.append(row.siblingAtColumn(column).data().toString());
        }
        if (isWanted(row)) {
            texts.push_back(FromQt(cells.join(" | ")));
        }
    }
    return texts;
}

/// Finds the row and brings it into sight.
QModelIndex ScrollTo(QAbstractItemView& view, const Row& row) {
    const QModelIndexList rows = ShownRows(view);
    const CString* text = std::get_if<CString>(&row);
    // Only the first column is compared, and as a whole, so the joined text that TextsOf gives for
    // a row of several columns does not find that row here.
    const auto hasText = [text](const QModelIndex& shown) { return FromQt(shown.data().toString()) == *text; };
    // A text that no row has gives the position one past the end, and value() answers any position
    // outside the list, negative ones too, with an invalid index. Both kinds of miss therefore end
    // in the stop below. Of several rows with the same text the first is taken.
    const QModelIndex found =
        rows.value(text ? std::ranges::find_if(rows, hasText) - rows.begin() : std::get<int>(row));
    if (!found.isValid()) {
        StopScript("no row " + (text ? *text : FormatText("%d", std::get<int>(row))) + " is shown");
    }
    view.scrollTo(found);
    return found;
}

// The row is scrolled to before its rectangle is asked for, as scrolling changes the rectangle.
// Cutting it to the viewport keeps the point in sight: a row 900 wide in a viewport 300 wide has
// its own middle near 450, but its visible part has it at 149.
QPoint CenterOf(QAbstractItemView& view, const Row& row) {
    return view.visualRect(ScrollTo(view, row)).intersected(view.viewport()->rect()).center();
}

// Item views take mouse events on their viewport, and visualRect and indexAt use its coordinates
// too.
void ClickAt(QAbstractItemView& view, QPoint point) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
}

/// A point of the view's rows beside all of them.
QPoint BesideRows(const QAbstractItemView& view, const CString& name) {
    // The middle of the lowest line of pixels: in a viewport of 300 by 200 it is (150, 199). Rows
    // are laid out from the top, so if one lies even here, there is no room left below them.
    const QPoint point(view.viewport()->width() / 2, view.viewport()->height() - 1);
    if (view.indexAt(point).isValid()) {
        StopScript("the rows fill " + name);
    }
    return point;
}

/// As the window system does: the press, the request for the context menu, then the release.
CStringArray RightClickAt(QAbstractItemView& view, QPoint point, const CString& item) {
    // Stays without a value until a menu is seen, which tells a missing menu from one that offers
    // nothing.
    std::optional<CStringArray> offered;
    bool isChosen = false;
    QTimer menuShown;
    menuShown.setSingleShot(true);
    // A menu that is run with exec keeps sendEvent below from returning until it closes. The timer
    // is therefore started beforehand and fires inside the menu's own event loop. It is a local,
    // so it cannot fire once the variables it refers to are gone.
    menuShown.callOnTimeout([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        offered.emplace();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
                offered->push_back(FromQt(action->objectName()));
                chosen = FromQt(action->objectName()) == item ? action : chosen;
            }
        }
        isChosen = chosen != nullptr;
        if (chosen) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        } else {
            // Without a choice the menu still has to go, or a sendEvent that waits for it would
            // never return.
            menu->close();
        }
    });
    menuShown.start(0);
    // The chosen command may destroy the view, and the guarded pointer then turns null and the
    // release is left out.
    const QPointer<QWidget> viewport = view.viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, point);
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &request);
    if (viewport) {
        QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
    }
    if (!offered) {
        StopScript("no context menu opened");
    }
    if (!item.IsEmpty() && !isChosen) {
        StopScript("the context menu does not offer " + item);
    }
    return *offered;
}

// In a move event no button is the cause, so the button is NoButton, while the held buttons say
// whether it is a drag. QTest::mouseMove has no argument for held buttons.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A partly ticked row and a row without a tick box both count as not ticked.
bool IsTicked(const QModelIndex& row) {
    return row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The pixmap is asked for, not just the icon, so an icon that has nothing to draw counts as no
// picture.
bool HasPicture(const QModelIndex& row) {
    constexpr int kSide = 16;
    return !row.data(Qt::DecorationRole).value<QIcon>().pixmap(kSide).isNull();
}

// The option is filled by hand because QSlider's own initStyleOption is protected. Orientation
// keeps its default, horizontal, which fits Slide, as that reckons along the width.
QRect HandleOf(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

}  // namespace

void Ui::DropDown(const CString& name) {
    auto& combo = Inner<QComboBox>(Reach(name));
    QTest::mouseClick(&combo, Qt::LeftButton);
    // Lets the popup appear and be laid out before anyone asks where its rows are.
    ProcessEvents();
}

void Ui::Pick(const CString& name, const Row& item) {
    DropDown(name);
    QAbstractItemView& list = *Inner<QComboBox>(Find(name)).view();
    const QPoint point = CenterOf(list, item);
    // A list that has just dropped down ignores clicks until the pointer has moved some way.
    SendMouse(*list.viewport(), QEvent::MouseMove, {0, point.y()}, Qt::NoButton);
    ClickAt(list, point);
}

CStringArray Ui::Items(const CString& name) const {
    // The combo box has its list view even while closed, so the items are read without dropping it
    // down.
    return TextsOf(*Inner<QComboBox>(Find(name)).view(), [](const QModelIndex&) { return true; });
}

void Ui::ClickRow(const CString& name, const Row& row) {
    auto& view = Inner<QAbstractItemView>(Reach(name));
    ClickAt(view, CenterOf(view, row));
}

void Ui::DoubleClickRow(const CString& name, const Row& row) {
    auto& view = Inner<QAbstractItemView>(Reach(name));
    const QPoint point = CenterOf(view, row);
    // A double click may close the window that holds the view, and then there is nothing left to
    // send the last release to.
    const QPointer<QWidget> viewport = view.viewport();
    ClickAt(view, point);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    if (viewport) {
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    }
}

void Ui::ClickBesideRows(const CString& name) {
    auto& view = Inner<QAbstractItemView>(Reach(name));
    ClickAt(view, BesideRows(view, name));
}

CStringArray Ui::RightClickRow(const CString& name, const Row& row, const CString& item) {
    auto& view = Inner<QAbstractItemView>(Reach(name));
    return RightClickAt(view, CenterOf(view, row), item);
}

CStringArray Ui::RightClickBesideRows(const CString& name, const CString& item) {
    auto& view = Inner<QAbstractItemView>(Reach(name));
    return RightClickAt(view, BesideRows(view, name), item);
}

void Ui::Tick(const CString& name, const Row& row, bool ticked) {
    auto& view = Inner<QAbstractItemView>(Reach(name));
    const QModelIndex index = ScrollTo(view, row);
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid()) {
        StopScript("that row of " + name + " has no tick box");
    }
    QStyleOptionViewItem option;
    option.initFrom(&view);
    // The style places the tick box from the row's rectangle and the feature flag; without the
    // flag it would take the row to have no box.
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    // A partly ticked row is cleared by way of being wholly ticked.
    if (state.toInt() == Qt::PartiallyChecked) {
        ClickAt(view, box.center());
    }
    // The model is asked again, since the click above may have changed the state. From partly
    // ticked, a wish for ticked is met by that one click, and a wish for cleared takes this second
    // one.
    if (IsTicked(index) != ticked) {
        ClickAt(view, box.center());
    }
}

void Ui::Expand(const CString& name, const Row& row, bool expanded) {
    auto& tree = Inner<QTreeView>(Reach(name));
    const QModelIndex index = ScrollTo(tree, row);
    if (!tree.model()->hasChildren(index)) {
        StopScript("that row of " + name + " has no rows below it");
    }
    if (const QRect place = tree.visualRect(index); tree.isExpanded(index) != expanded) {
        // The arrow lies in the strip of one indentation to the left of the row's rectangle: with
        // the rectangle starting at 40 and an indentation of 20 the click goes to x 30.
        ClickAt(tree, {place.left() - tree.indentation() / 2, place.center().y()});
    }
}

CStringArray Ui::Rows(const CString& name) const {
    return TextsOf(Inner<QAbstractItemView>(Find(name)), [](const QModelIndex&) { return true; });
}

CStringArray Ui::TickedRows(const CString& name) const {
    return TextsOf(Inner<QAbstractItemView>(Find(name)), IsTicked);
}

CStringArray Ui::PicturedRows(const CString& name) const {
    return TextsOf(Inner<QAbstractItemView>(Find(name)), HasPicture);
}

// Gives the joined cells of the first selected row in shown order, or an empty text if none is
// selected. A selected row below a closed one is not found.
CString Ui::SelectedRow(const CString& name) const {
    const auto& view = Inner<QAbstractItemView>(Find(name));
    const CStringArray selected =
        TextsOf(view, [&view](const QModelIndex& row) { return view.selectionModel()->isSelected(row); });
    return selected.empty() ? CString() : selected.front();
}

void Ui::Slide(const CString& name, int value) {
    auto& slider = Inner<QSlider>(Reach(name));
    const QRect handle = HandleOf(slider);
    // This is the left edge of the handle, which can travel the width less its own. With a range
    // of 0 to 100, a width of 210 and a handle of 10, value 25 gives 50. The handle is grabbed at
    // its centre and moved by the difference between the two left edges.
    const int left =
        QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, slider.width() - handle.width());
    const QPoint target = handle.center() + QPoint(left - handle.left(), 0);
    QTest::mousePress(&slider, Qt::LeftButton, {}, handle.center());
    SendMouse(slider, QEvent::MouseMove, target, Qt::LeftButton);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, target);
}

int Ui::Value(const CString& name) const {
    // Read by property name, so it works for any widget with a "value" property, not just sliders;
    // a widget without one gives an invalid variant.
    const QVariant value = Find(name).property("value");
    if (!value.isValid()) {
        StopScript(name + " has no value");
    }
    return value.toInt();
}
