/*
 * Turns markup elements into Qt push buttons, check boxes and radio buttons. A shared base
 * attaches the widget, maps attributes onto it and turns Qt's clicked signal into an element
 * event; a second base adds the checked state for the two toggles. The widget itself holds the
 * state, and only the click name is kept beside it. Radio buttons set the checked state in their
 * own way, because Qt groups them.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeControls.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/DialogWidget.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"

namespace {

template <class Widget>
class CThemeButtonBase : public CThemeControlContentBase, public virtual IThemeControlButtonBase {
public:
    // m_button is initialised with the members, before this body runs, so the handlers can use it.
    // Qt emits clicked for a press or a call of click(), not for setChecked, so setting IsChecked
    // fires no event.
    CThemeButtonBase() {
        QObject::connect(m_button, &QAbstractButton::clicked, [this] { ReportClick(); });
        AddAttribute<CString>("Click", [this](const CString& name) { m_clickName = name; });
        AddAttribute<CString>("Icon", [this](const CString& file) {
            m_button->setIcon(QIcon(ToQt(CThemeManager::GetThemeManger()->GetThemeFile(file))));
        });
    }

    void OnContentChanged(IDVRObject*, IDVRObject* current) override {
        auto* text = dynamic_cast<IThemeString*>(current);
        // Qt reads a single & as the mark of a shortcut key, so "Save & Close" is passed on as
        // "Save && Close". Content that is not a string, or none at all, clears the caption.
        m_button->setText(text ? ToQt(text->GetText()).replace('&', "&&") : QString());
    }

protected:
    // Check boxes and radio buttons read their children as plain elements: only a push button has content.
    int OnReadContent(IDVRStream* node) override {
        return CThemeElementBase::OnReadContent(node);  // NOLINT(bugprone-parent-virtual-call)
    }

    Widget* m_button = CElementPeer::Attach(*this, new Widget);

private:
    void ReportClick() {
        CThemeEventMouse event(kEventClick);
        event.SetSource(this);
        // The name given in Click wins; without it the event carries the element's own name.
        event.SetSourceName(m_clickName.IsEmpty() ? GetName() : m_clickName);
        FireEvent(&event);
    }

    CString m_clickName;
};

/// Takes its size from the element in it, if it has one.
class CPushButton final : public QPushButton {
public:
    // The hint of QPushButton covers only caption and icon and would ignore the layout that holds
    // the element.
    QSize sizeHint() const override { return layout() ? layout()->totalSizeHint() : QPushButton::sizeHint(); }
};

class CThemeControlButton final : public CDVRObject<CThemeControlButton, CThemeButtonBase<CPushButton>>,
                                  public virtual IThemeControlButton {
public:
    CThemeControlButton() {
        AddAttribute<bool>("IsDefault", [this](bool isDefault) { m_button->setDefault(isDefault); });
        AddAttribute<bool>("IsCancel", [this](bool isCancel) { m_button->setProperty(kCancelButton, isCancel); });
    }

private:
    // A push button may hold one element in place of its caption.
    int OnReadContent(IDVRStream* node) override {
        return CThemeControlContentBase::OnReadContent(node);  // NOLINT(bugprone-parent-virtual-call)
    }
};

template <class Widget>
class CThemeToggleBase : public CThemeButtonBase<Widget>, public virtual IThemeControlToggleButton {
public:
    CThemeToggleBase() {
        // SetIsChecked is virtual, so a radio button's attribute goes through its own override.
        this->template AddAttribute<bool>("IsChecked", [this](bool checked) { SetIsChecked(checked); });
    }

    bool GetIsChecked() override { return this->m_button->isChecked(); }
    void SetIsChecked(bool checked) override { this->m_button->setChecked(checked); }
};

class CThemeControlCheckBox final : public CDVRObject<CThemeControlCheckBox, CThemeToggleBase<QCheckBox>>,
                                    public virtual IThemeControlCheckBox {};

class CThemeControlRadioButton final : public CDVRObject<CThemeControlRadioButton, CThemeToggleBase<QRadioButton>>,
                                       public virtual IThemeControlRadioButton {
public:
    CThemeControlRadioButton() {
        AddAttribute<CString>("GroupName", [this](const CString& name) { JoinGroup(ToQt(name)); });
    }

    void SetIsChecked(bool checked) override {
        // Qt does not let the one checked button of a group be cleared, so the button leaves its group meanwhile.
        QButtonGroup* group = checked ? nullptr : m_button->group();
        if (group) {
            group->removeButton(m_button);
        }
        // Outside a group, auto-exclusion still ties the button to its siblings under the same
        // parent and would refuse the clearing, so it is off for that one call and on again
        // afterwards.
        m_button->setAutoExclusive(checked);
        m_button->setChecked(checked);
        m_button->setAutoExclusive(true);
        if (group) {
            group->addButton(m_button);
        }
    }

private:
    /// A group's name holds within one markup file.
    void JoinGroup(const QString& name) {
        CThemeElementBase* root = this;
        while (!root->IsMarkupRoot() && root->GetParentElement()) {
            root = dynamic_cast<CThemeElementBase*>(root->GetParentElement());
        }
        // The group is a direct child of the root's widget, which owns it, so buttons in different
        // panels of one file meet in it by name. The first button to ask creates it.
        auto* group = WidgetOf(root)->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
        if (!group) {
            group = new QButtonGroup(WidgetOf(root));
            group->setObjectName(name);
        }
        group->addButton(m_button);
    }
};

IDVRClassObjectImp<CThemeControlButton> g_button("Button");
IDVRClassObjectImp<CThemeControlCheckBox> g_checkBox("CheckBox");
IDVRClassObjectImp<CThemeControlRadioButton> g_radioButton("RadioButton");

}  // namespace
