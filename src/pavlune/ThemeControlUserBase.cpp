/*
 * Fills a panel from its markup file and remembers whether that worked. Creating the panel loads
 * the file on demand, destroying it clears the flag so that the next creation loads again, and a
 * list of files in progress stops a file from including itself.
 */
#include "pavlune/ThemeControlUserBase.h"

#include <algorithm>

#include "pavlune/markup/Markup.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/Surface.h"

namespace {

/// The files of the panels that are being loaded, outermost first.
CStringArray g_loadingFiles;

}  // namespace

CThemeControlUserBase::CThemeControlUserBase() = default;
CThemeControlUserBase::~CThemeControlUserBase() = default;

int CThemeControlUserBase::InitElement() {
    // Repeated calls keep the first peer and its surface.
    if (!GetPeer()) {
        CElementPeer::Attach(*this, new CSurface(*this))->setProperty(kLabelScope, true);
        GetPeer()->ApplyAll();
    }
    return 1;
}

int CThemeControlUserBase::LoadConfig(IDVRStream* node) {
    const CMarkupErrors errors;
    InitElement();
    CThemeControlUserBase::DestroyElement();
    // Peeked at here, and set with the tag's other attributes below.
    CString file = GetConfigSource();
    // The tag's attribute wins over the property; when both are empty, the class name plus ".xaml"
    // is used.
    ReadThemeAttribute(node, "ConfigSource", &file);
    if (file.IsEmpty()) {
        file = CString(GetClassObject()->GetClassName()) + ".xaml";
    }

    // Also finds indirect loops: if A holds B and B holds A, the second A is reported.
    if (node && std::find(g_loadingFiles.begin(), g_loadingFiles.end(), file) != g_loadingFiles.end()) {
        node->ReportError(file + " includes itself");
        return 0;
    }
    if (const auto root = CMarkupNode::Load(file, "UserControl", node)) {
        g_loadingFiles.push_back(file);
        CThemeControlContentBase::LoadConfig(root.get());
        g_loadingFiles.pop_back();
    }
    if (node) {
        // Read after the file, so that the tag's attributes override those of the markup root.
        OnReadPropertys(node);
        CThemeElementBase::OnReadContent(node);  // NOLINT(bugprone-parent-virtual-call): the markup file is the content
    }
    m_isLoaded = errors.None();
    return m_isLoaded;
}

int CThemeControlUserBase::CreateElement(IThemeElement* parent) {
    return (m_isLoaded || LoadConfig(nullptr)) && CThemeControlContentBase::CreateElement(parent);
}

int CThemeControlUserBase::DestroyElement() {
    m_isLoaded = false;
    return CThemeControlContentBase::DestroyElement();
}
