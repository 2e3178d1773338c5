#pragma once

#include <unordered_map>

#include "pavlune/markup/Markup.h"
#include "properties/ThemeObjects.h"
#include "registry/Ref.h"

/// Translations and styles by key. Once loaded it is only read, from any thread.
class CResourceDictionary {
public:
    /// Adds the <String> and <Style> entries of a file with the root <ResourceDictionary>.
    void Load(const CString& path);
    IThemeResource* Find(const char* key);

private:
    struct SResource final : IThemeResource {
        IDVRObject* GetValue() override { return value.Get(); }
        CRef<IDVRObject> value;
    };

    /// Styles refer to their nodes.
    std::vector<std::unique_ptr<CMarkupNode>> m_files;
    std::unordered_map<std::string, SResource> m_resources;
};
