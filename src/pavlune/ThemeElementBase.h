#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "properties/IThemeElement.h"
#include "properties/ThemeEventSenderImp.h"
#include "registry/Ref.h"

class CElementPeer;

/// What all elements share: the tree, reading markup, raising events, and a widget that follows the properties.
class CThemeElementBase : public virtual IThemeEventSenderImp<IThemeElement> {
public:
    CThemeElementBase();
    ~CThemeElementBase() override;

    int ReadDVRData(IDVRStream* stream) override;
    int WriteDVRData(IDVRStream* stream) override;
    int OnEvent(IThemeEvent* event) override;

    IThemeElement* GetChildElement(int index) override;
    int GetChildElementCount() override;
    int AddChildElement(IThemeElement* child, IThemeElement* before) override;
    void DelChildElement(IThemeElement* child) override;
    CPoint RenderToPoint(CPoint point) override;
    CPoint PointToRender(CPoint point) override;
    void SetStyle(IThemeStyle* style) override;
    /// Hidden and collapsed take effect at once, whatever the notices.
    void SetVisibility(VisibilityType visibility) override;
    /// An object that the element holds a reference to for its user, registered as "ObjectProperty".
    THEME_PROPERTY(IDVRObject*, ObjectProperty, nullptr, override);

    int InitElement() override;
    int LoadConfig(IDVRStream* node) override;
    int SaveConfig(IDVRStream* node) override;
    int CreateElement(IThemeElement* parent) override;
    /// The elements taken down stay in memory as long as this one, so pointers that it keeps to them do not dangle.
    int DestroyElement() override;
    int CreateVisulTree() override;
    IThemeElement* CreateChildElement(const char* className) override;
    int UpdateElement(IDVRStream* node, IThemeElement* element) override;
    IDVRObject* GetLogicElement(int index) override;
    int GetLogicElementCount() override;
    IThemeElement* FindElement(const char* name) override;
    IThemeResource* FindResourceA(const char* key, int flags) override;
    void UpdateLayout() override;
    CSize Measure(CSize available) override;
    void Arrange(CRect rect) override;
    void Render(CDC* dc) override;
    void InvalidateArrange() override;
    void InvalidateMeasure() override;
    void InvalidateVisual() override;
    int HitTestElement(std::int32_t x, std::int32_t y) override;
    bool GetIsVisible() override;
    CWnd* GetRenderWnd() override;

    /// Hands the event to this element's handlers, then to the panels and the window around it until one takes it.
    /// An event without a source gets this element as its source. Returns whether it was taken.
    int FireEvent(IThemeEvent* event);
    /// Fires a `CThemeEventMouse` with that code.
    int FireMouseEvent(int code);
    /// The element's area in its own coordinates.
    CRect GetThemeClientRect();
    /// Stores the pointer of "ObjectProperty" alone: no reference is taken or given back, and nobody is told.
    virtual void SetBaseValue1(IDVRObject* object) { m_valueObjectProperty = object; }

protected:
    /// A new element with one reference for the caller; null when no element class has that name.
    virtual IThemeElement* InstanceObject(const char* className);
    virtual IThemeElement* InstanceObject(IDVRStream* node);
    virtual int OnReadPropertys(IDVRStream* node);
    /// Reads the node's children. The default refuses any.
    virtual int OnReadContent(IDVRStream* node);
    /// What this element keeps about a new child; it takes ownership. Null for nothing.
    virtual IThemeData* OnCreateThemeData();
    virtual void OnStyleChanged(IThemeStyle* previous, IThemeStyle* current);

public:
    /// Makes the element's property `name` follow the property `sourceName` of its templated parent: the nearest
    /// control around the element that has a template. The element's property takes the value of the parent's at once
    /// and each value that the parent's gets after, until either element is destroyed. 1 when bound; 0, binding
    /// nothing, when there is no such parent, either property is missing or their values are of different types.
    virtual int OnTemplateBinding(const char* name, const char* sourceName);

protected:
    virtual int OnReadPropertyItem(IDVRStream* node, IDVRProperty* property, const char* name);

public:
    /// Stores the pointer of "ControlObject" alone, as `SetBaseValue1` does for the element's.
    virtual void SetBaseValue2(IDVRObject* object) { m_valueControlObject = object; }
    /// The object behind `IThemeControl::GetObjectProperty` and `SetObjectProperty`, registered as "ControlObject":
    /// a property of its own beside the element's, with its own notice.
    THEME_PROPERTY(IDVRObject*, ControlObject, nullptr);
    /// Whether the element is made of a markup file of its own: a panel or a window.
    virtual bool IsMarkupRoot() { return false; }

protected:
    /// Lays the children's widgets out anew; called once after loading and after each later change of the children.
    virtual void OnChildrenChanged() {}

    /// Makes and loads an element for each child of the node.
    int ReadChildren(IDVRStream* node);
    void ReleaseRetiredChildren();
    /// Null until the element has a widget.
    CElementPeer* GetPeer() const { return m_peer.get(); }

    /// Declares a markup attribute that is no property; `apply` gets its value as a `T`.
    template <class T, class Apply>
    void AddAttribute(const char* name, Apply apply) {
        AddAttributeReader(name, [name, apply](IDVRStream* node) {
            if (T value{}; ReadThemeAttribute(node, name, &value)) {
                apply(value);
            }
        });
    }
    /// The attribute is a translation key; `apply` gets the text.
    void AddTextAttribute(const char* name, std::function<void(const CString&)> apply);
    void AddAttributeReader(const char* name, std::function<void(IDVRStream*)> read);

private:
    friend class CElementPeer;

    struct SChild {
        CRef<CThemeElementBase> element;
        std::unique_ptr<IThemeData> data;
    };
    struct SAttribute {
        const char* name;
        std::function<void(IDVRStream*)> read;
    };
    /// A property of this element that follows one of its templated parent's.
    struct STemplateBinding;

    void ReadAttribute(IDVRStream* node, const CString& name);
    CThemeElementBase* FindInOwnMarkup(const char* name, std::vector<CThemeElementBase*>& panels);
    static void Unlink(CThemeElementBase& child);

    std::unique_ptr<CElementPeer> m_peer;
    std::vector<SChild> m_children;
    std::vector<SChild> m_retiredChildren;
    std::vector<SAttribute> m_attributes;
    std::vector<STemplateBinding> m_templateBindings;
    bool m_isLoading = false;
};
