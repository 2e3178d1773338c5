#pragma once

#include "pavlune/ThemeElementBase.h"
#include "properties/IThemeControl.h"

class CThemeControlBase : public CThemeElementBase, public virtual IThemeControl {
public:
    CThemeControlBase();
    ~CThemeControlBase() override;

    /// Carries the change over to the widget.
    void OnPropertyChanged(IDVRProperty* property) override;
    /// True moves the keyboard focus here, also before the window is shown, unless the control is not focusable.
    void SetIsFocused(bool focused) override;
    void SetTemplate(IThemeTemplateControl* controlTemplate) override;
    /// The control's object, "ControlObject"; the element's, "ObjectProperty", is reached through
    /// `IThemeElementFramework`.
    IDVRObject* GetObjectProperty(SControlObjectTag = {}) override { return GetControlObject(); }
    void SetObjectProperty(IDVRObject* object, SControlObjectTag = {}) override { SetControlObject(object); }
    void OnTemplateChanged(IThemeTemplateControl* previous, IThemeTemplateControl* current) override;
};

/// A control with one text or one element in it.
class CThemeControlContentBase : public CThemeControlBase, public virtual IThemeControlContent {
public:
    CThemeControlContentBase();
    ~CThemeControlContentBase() override;

    int DestroyElement() override;
    IDVRObject* GetLogicElement(int index) override;
    int GetLogicElementCount() override;
    void SetContent(IDVRObject* content) override;
    void OnContentChanged(IDVRObject* previous, IDVRObject* current) override;

protected:
    int OnReadContent(IDVRStream* node) override;
    void OnChildrenChanged() override;
};
