/*
 * Builds the objects behind a theme's resource keys out of parsed markup. Loading turns one entry
 * after another into a reference-counted string or style and files it under its key, and lookup
 * then returns the stored resource. A style copies none of its attributes but reads them from its
 * markup node, so the parsed tree is kept beside the values.
 */
#include "pavlune/markup/ResourceDictionary.h"

#include "pavlune/ThemeManager.h"
#include "registry/DVRObject.h"

namespace {

class CThemeString final : public CDVRObject<CThemeString, IThemeString, 1> {
public:
    CString GetText() override { return m_text; }
    void SetText(CString text) override { m_text = std::move(text); }

private:
    CString m_text;
};

class CThemeBrush final : public CDVRObject<CThemeBrush, IThemeBrush> {
public:
    int ReadDVRData(IDVRStream*) override { return 0; }
    int WriteDVRData(IDVRStream*) override { return 0; }
    COLORREF GetColor() override { return m_color; }
    void SetColor(COLORREF color) override { m_color = color; }

private:
    COLORREF m_color = 0;
};

class CThemeStyle final : public CDVRObject<CThemeStyle, IThemeStyle> {
public:
    int ReadDVRData(IDVRStream* node) override {
        // Neither copied nor owned: the node has to outlive the style.
        m_attributes = node;
        return 1;
    }
    int WriteDVRData(IDVRStream*) override { return 0; }
    IDVRStream* GetAttributes() override { return m_attributes; }

private:
    IDVRStream* m_attributes = nullptr;
};

IDVRClassObjectImp<CThemeString> g_stringClass("sysString");
IDVRClassObjectImp<CThemeBrush> g_brushClass("sysBrush");
IDVRClassObjectImp<CThemeStyle> g_styleClass("sysStyle");

CRef<IDVRObject> MakeValue(CMarkupNode& entry) {
    if (entry.GetTagName() == "String") {
        // The temporary from `MakeThemeString` drops its reference after this statement, so the
        // result takes one of its own; the new style below is adopted instead.
        return CRef<IDVRObject>::Share(MakeThemeString(entry.GetText()).Get());
    }
    if (entry.GetTagName() == "Style") {
        auto* style = new CThemeStyle;
        style->ReadDVRData(&entry);
        return CRef<IDVRObject>::Adopt(style);
    }
    // Any other tag gives an empty reference, which `Load` reports as an error.
    return {};
}

}  // namespace

CRef<IThemeString> MakeThemeString(const CString& text) {
    auto string = CRef<IThemeString>::Adopt(new CThemeString);
    string->SetText(text);
    return string;
}

CRef<IThemeBrush> MakeThemeBrush(COLORREF color) {
    auto brush = CRef<IThemeBrush>::Adopt(new CThemeBrush);
    brush->SetColor(color);
    return brush;
}

void CResourceDictionary::Load(const CString& path) {
    std::unique_ptr<CMarkupNode> root = CMarkupNode::Load(path, "ResourceDictionary");
    for (int index = 0; root && index < root->GetChildCount(); ++index) {
        CMarkupNode& entry = *root->GetChild(index);
        CString key;
        CRef<IDVRObject> value = MakeValue(entry);
        if (!value || !ReadThemeAttribute(&entry, kResourceKeyAttribute, &key)) {
            entry.ReportError("an entry is a <String> or a <Style> with a Key");
        } else if (m_resources.contains(key.Str())) {
            // The first definition stays, even if it came from a file loaded earlier, because all
            // files share one map.
            entry.ReportError("the key " + key + " is defined twice");
        } else {
            m_resources[key.Str()].value = std::move(value);
        }
    }
    // Moving the pointer leaves the nodes where they are, so the styles made above stay valid. A
    // file that failed to load adds a null here.
    m_files.push_back(std::move(root));
}

// The address stays good while later files are loaded, since an `unordered_map` doesn't move its
// elements when it grows. An unknown key gives null.
IThemeResource* CResourceDictionary::Find(const char* key) {
    const auto found = m_resources.find(key);
    return found == m_resources.end() ? nullptr : &found->second;
}
