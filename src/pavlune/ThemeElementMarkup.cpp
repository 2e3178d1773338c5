// How an element reads its markup.

#include "classlib/Wnd.h"
#include "pavlune/ThemeElementBase.h"
#include "pavlune/markup/Markup.h"
#include "registry/ClassFactory.h"

int CThemeElementBase::ReadDVRData(IDVRStream* stream) {
    return LoadConfig(stream);
}

int CThemeElementBase::WriteDVRData(IDVRStream* stream) {
    return SaveConfig(stream);
}

// Attributes are read before content. The results of the two steps are not looked at, since
// `errors`, made before them, answers for both.
int CThemeElementBase::LoadConfig(IDVRStream* node) {
    const CMarkupErrors errors;
    // Elements retired by an earlier `DestroyElement` are let go here, so pointers to them must
    // not be used past a new load.
    ReleaseRetiredChildren();
    // Keeps `AddChildElement` quiet, so the children are laid out once, after the last one is in.
    m_isLoading = true;
    OnReadPropertys(node);
    OnReadContent(node);
    m_isLoading = false;
    OnChildrenChanged();
    return errors.None();
}

int CThemeElementBase::SaveConfig(IDVRStream* node) {
    for (IDVRProperty* property = GetFirstProperty(); property; property = GetNextProperty()) {
        property->WriteAttribute(node, nullptr);
    }
    return 0;
}

// Applies only the node's attributes to the other element; child nodes are not read. An element of
// a foreign class gives 0.
int CThemeElementBase::UpdateElement(IDVRStream* node, IThemeElement* element) {
    auto* target = dynamic_cast<CThemeElementBase*>(element);
    return target ? target->OnReadPropertys(node) : 0;
}

IThemeElement* CThemeElementBase::InstanceObject(const char* className) {
    CRef<CThemeElementBase> element = CreateObject<CThemeElementBase>(className);
    return element.Detach();
}

// The tag name serves as the class name. An unknown one is reported at its node, so callers need
// not report it again.
IThemeElement* CThemeElementBase::InstanceObject(IDVRStream* node) {
    IThemeElement* element = InstanceObject(node->GetTagName().GetString());
    if (!element) {
        node->ReportError("unknown tag <" + node->GetTagName() + ">");
    }
    return element;
}

IThemeElement* CThemeElementBase::CreateChildElement(const char* className) {
    // Takes over the reference from `InstanceObject`. An unknown class gives null, which
    // `AddChildElement` refuses like any other unfit child.
    const auto child = CRef<IThemeElement>::Adopt(InstanceObject(className));
    if (!AddChildElement(child.Get(), nullptr)) {
        return nullptr;
    }
    child->CreateElement(this);
    // The pointer outlives `child`, because the tree holds its own reference; the caller gets
    // none.
    return child.Get();
}

int CThemeElementBase::OnReadPropertys(IDVRStream* node) {
    const CMarkupErrors errors;
    // The style comes first, so that the element's own attributes win over it.
    OnReadPropertyItem(node, FindProperty("Style"), nullptr);
    for (int index = 0; index < node->GetAttributeCount(); ++index) {
        // The style has been read above, and the resource key is not meant for the element.
        if (const CString& name = node->GetAttributeName(index); name != "Style" && name != kResourceKeyAttribute) {
            ReadAttribute(node, name);
        }
    }
    return errors.None();
}

// Looks for a property first, then for an attribute declared with `AddAttribute`, and last asks
// the data that the parent keeps about this child. Only a name that none of them takes is an
// error.
void CThemeElementBase::ReadAttribute(IDVRStream* node, const CString& name) {
    if (IDVRProperty* property = FindProperty(name.GetString())) {
        OnReadPropertyItem(node, property, nullptr);
        return;
    }
    for (const SAttribute& attribute : m_attributes) {
        if (name.Str() == attribute.name) {
            attribute.read(node);
            return;
        }
    }
    if (!GetParentAttachData() || !GetParentAttachData()->ReadAttribute(node, name)) {
        node->ReportError("unknown attribute " + name + " in <" + node->GetTagName() + ">");
    }
}

int CThemeElementBase::OnReadPropertyItem(IDVRStream* node, IDVRProperty* property, const char* name) {
    const CMarkupErrors errors;
    property->ReadAttribute(node, name, 0);
    return errors.None();
}

// An element that may hold others has to override this, for instance with a call to
// `ReadChildren`.
int CThemeElementBase::OnReadContent(IDVRStream* node) {
    if (node->GetChildCount() > 0) {
        node->GetChild(0)->ReportError("<" + node->GetTagName() + "> cannot hold elements");
        return 0;
    }
    return 1;
}

int CThemeElementBase::ReadChildren(IDVRStream* node) {
    const CMarkupErrors errors;
    for (int index = 0; index < node->GetChildCount(); ++index) {
        IDVRStream* childNode = node->GetChild(index);
        const auto child = CRef<IThemeElement>::Adopt(InstanceObject(childNode));
        if (!child) {
            // Already reported. Going on lets one load report the errors of the later nodes too.
            continue;
        }
        // The child is added before it is loaded, because `ReadAttribute` needs the parent's data
        // for attributes that only the parent understands. Windows are refused even though they
        // are elements.
        if (!dynamic_cast<CDialog*>(child.Get()) && AddChildElement(child.Get(), nullptr)) {
            child->LoadConfig(childNode);
        } else {
            childNode->ReportError("<" + childNode->GetTagName() + "> cannot stand inside another element");
        }
    }
    return errors.None();
}

IThemeData* CThemeElementBase::OnCreateThemeData() {
    return nullptr;
}

void CThemeElementBase::SetStyle(IThemeStyle* style) {
    // Holds the old style until `OnStyleChanged` has returned, even if the property had the last
    // reference to it.
    const auto previous = CRef<IThemeStyle>::Share(GetStyle());
    IThemeElementFramework::SetStyle(style);
    OnStyleChanged(previous.Get(), style);
}

void CThemeElementBase::OnStyleChanged(IThemeStyle* previous, IThemeStyle* current) {
    // A style's attributes are read as if they stood on the element. Setting the same style again
    // reads nothing, and taking the style away leaves the values it has set.
    if (current && current != previous && current->GetAttributes()) {
        OnReadPropertys(current->GetAttributes());
    }
}

void CThemeElementBase::AddTextAttribute(const char* name, std::function<void(const CString&)> apply) {
    // Reading the attribute hands over a reference, which `Adopt` gives back once `apply` has run.
    AddAttribute<IThemeString*>(
        name, [apply = std::move(apply)](IThemeString* text) { apply(CRef<IThemeString>::Adopt(text)->GetText()); });
}

// Only the pointer to the name is kept, so the name has to live as long as the element; a string
// literal does.
void CThemeElementBase::AddAttributeReader(const char* name, std::function<void(IDVRStream*)> read) {
    m_attributes.push_back({name, std::move(read)});
}
