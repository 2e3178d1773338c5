/*
 * Lays out a form row as a label followed by its inputs and keeps the labels of a scope equally
 * wide. The rows of one scope share a column object that measures their labels. A field joins its
 * column when its content is read, and only after that does it build a layout. The label's layout
 * item takes its width from the column, which also watches the fields for layout requests.
 */
#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

#include "pavlune/ThemeControls.h"
#include "pavlune/controls/PanelBase.h"
#include "pavlune/qt/ElementItem.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"

namespace {

/// The labels of one scope, which are all as wide as the widest.
class CLabelColumn final : public QObject {
public:
    /// That of the nearest label scope around the widget.
    static CLabelColumn& Of(QWidget* widget) {
        // Without a marked scope the climb ends at the topmost widget, which then serves as the
        // scope.
        while (widget->parentWidget() && !widget->property(kLabelScope).toBool()) {
            widget = widget->parentWidget();
        }
        QObject* column = widget->findChild<QObject*>(kObjectName, Qt::FindDirectChildrenOnly);
        // Looked up by object name and cast unchecked, so no other direct child of a scope may use
        // that name. A new column belongs to the scope widget and is deleted with it.
        return column ? static_cast<CLabelColumn&>(*column) : *new CLabelColumn(widget);
    }

    void Add(QWidget* label) {
        m_labels.append(label);
        label->parentWidget()->installEventFilter(this);
    }

    int GetWidth() const {
        int width = 0;
        for (const QWidget* label : m_labels) {
            // The labels are held by QPointer, so one that has been deleted reads as null and
            // counts as 0.
            width = std::max(width, label ? label->sizeHint().width() : 0);
        }
        return width;
    }

private:
    static constexpr const char* kObjectName = "labelColumn";

    explicit CLabelColumn(QWidget* scope) : QObject(scope) { setObjectName(kObjectName); }

    /// A label whose text changes asks only its own field for a layout; the others have to follow.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && std::exchange(m_width, GetWidth()) != m_width) {
            for (QWidget* label : std::as_const(m_labels)) {
                if (label) {
                    label->updateGeometry();
                }
            }
        }
        // The event still has to reach the field, which needs it for its own layout.
        return false;
    }

    QList<QPointer<QWidget>> m_labels;
    int m_width = 0;
};

class CLabelItem final : public CElementItem {
public:
    CLabelItem(IThemeElement& label, CLabelColumn* column) : CElementItem(label), m_column(column) {}

    QSize sizeHint() const override {
        // With labels 40 and 75 wide, the item of the first asks for 75. An item that counts as
        // empty gets no extra width, and without a column the label keeps its own.
        return CElementItem::sizeHint().expandedTo({m_column && !isEmpty() ? m_column->GetWidth() : 0, 0});
    }
    QSize minimumSize() const override { return sizeHint(); }
    // Minimum and maximum width both equal the hint, so the label neither shrinks nor takes spare
    // room.
    QSize maximumSize() const override { return {sizeHint().width(), QLAYOUTSIZE_MAX}; }

private:
    QPointer<CLabelColumn> m_column;
};

/// One row of a form: a label, aligned with those of the other fields, and what it labels.
class CThemeField final : public CDVRObject<CThemeField, CThemePanelBase> {
public:
    CThemeField() : m_label(dynamic_cast<IThemeEleTextBlock*>(CreateChildElement("TextBlock"))) {
        AddTextAttribute("Label", [this](const CString& text) { m_label->SetText(text.GetString()); });
        AddAttribute<CString>("LabelName", [this](const CString& name) { m_label->SetName(name); });
    }

private:
    int OnReadContent(IDVRStream* node) override {
        // This cannot move to the constructor: the search starts at the parent widget, so the
        // field must already have one.
        m_column = &CLabelColumn::Of(WidgetOf(this)->parentWidget());
        m_column->Add(WidgetOf(m_label));
        m_label->SetVerticalAlignment(GetVerticalContentAlignment());
        if (GetVerticalContentAlignment() == VerticalAlignmentType::kTop) {
            // Level with the text of a list's first row.
            m_label->SetMargin({0, kSpacing / 2, 0, 0});
        }
        return CThemePanelBase::OnReadContent(node);
    }

    void OnChildrenChanged() override {
        if (!m_column) {
            return;
        }
        auto* layout = GetPeer()->SetLayout(new CPackedLayout<QBoxLayout>(Qt::Horizontal, QBoxLayout::LeftToRight));
        layout->setSpacing(GetSpacing());
        layout->addItem(new CLabelItem(*m_label, m_column));
        for (int index = 1; index < GetChildElementCount(); ++index) {
            IThemeElement& child = *GetChildElement(index);
            layout->addItem(new CElementItem(child));
            // Child 0 is the label, already added, so child and layout indexes agree. With a
            // stretched input and a button after it, the input gets stretch 1 and the button 0.
            layout->setStretch(index, index == 1 && TakesSpareWidth(child));
            NameAfterLabel(*WidgetOf(&child));
        }
    }

    static bool TakesSpareWidth(IThemeElement& child) {
        return child.GetWidth() < 0 && child.GetHorizontalAlignment() == HorizontalAlignmentType::kStretch &&
               !qobject_cast<QAbstractButton*>(WidgetOf(&child));
    }

    void NameAfterLabel(QWidget& input) const {
        // Assistive tools read the accessible name out. A name that is already set stays, and
        // buttons are left to their own caption.
        if (input.focusPolicy() != Qt::NoFocus && input.accessibleName().isEmpty() &&
            !qobject_cast<QAbstractButton*>(&input)) {
            input.setAccessibleName(static_cast<QLabel*>(WidgetOf(m_label))->text());
        }
    }

    // Declared before m_label, so that it is already null if creating the label calls
    // OnChildrenChanged.
    QPointer<CLabelColumn> m_column;
    IThemeEleTextBlock* m_label;
};

IDVRClassObjectImp<CThemeField> g_field("Field");

}  // namespace
