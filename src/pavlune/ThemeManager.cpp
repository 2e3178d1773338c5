/*
 * Keeps one dictionary of styles and texts per language and looks keys up in the current one. A
 * language is loaded when it is first chosen and stays in the map, so a later switch only changes
 * a pointer. `Translate` builds on the look-up and falls back to the default text or the key.
 */
#include "pavlune/ThemeManager.h"

#include <algorithm>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/Paths.h"
#include "pavlune/markup/ResourceDictionary.h"
#include "registry/ClassFactory.h"

CThemeManager::CThemeManager() {
    // If there is no such language folder, no dictionary is current and look-ups give null.
    SetLanguage("en");
}

CThemeManager::~CThemeManager() = default;

CThemeManager* CThemeManager::GetThemeManger() {
    static CThemeManager manager;
    return &manager;
}

IThemeResource* CThemeManager::FindResourceA(const char* key, int) {
    // The atomic pointer is read once, so the null check and the search use the same dictionary
    // even if the language changes between them.
    CResourceDictionary* resources = m_current;
    return resources && key ? resources->Find(key) : nullptr;
}

IThemeControl* CThemeManager::InstanceThemeWindow(const char* className) {
    return CreateObject<IThemeControl>(className).Detach();
}

CStringArray CThemeManager::GetLanguages() const {
    return CFile::ListFolder(GetThemeFile("lang"));
}

bool CThemeManager::SetLanguage(const CString& language) {
    // Checked before the map is touched, so an unknown name leaves no empty entry behind.
    const CStringArray languages = GetLanguages();
    if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
        return false;
    }
    std::unique_ptr<CResourceDictionary>& resources = m_languages[language];
    if (!resources) {
        resources = std::make_unique<CResourceDictionary>();
        // The styles are loaded into each language's dictionary, so a single look-up finds both
        // styles and texts.
        resources->Load(GetThemeFile("styles.xaml"));
        const CString folder = GetThemeFile("lang/" + language);
        for (const CString& file : CFile::ListFolder(folder)) {
            if (file.Str().ends_with(".xaml")) {
                resources->Load(folder + "/" + file);
            }
        }
    }
    // Published only after all files are read; a worker thread thus never searches a dictionary
    // that is still being filled.
    m_current = resources.get();
    return true;
}

CString CThemeManager::GetLanguage() const {
    for (const auto& [language, resources] : m_languages) {
        if (resources.get() == m_current) {
            return language;
        }
    }
    return {};
}

CString CThemeManager::GetThemeFile(const CString& name) const {
    return ResolvePath(name.Left(1) == "/" ? name : GetShareFolder() + "/" + name);
}

CString Translate(const CString& key, const CString& defaultText) {
    IThemeResource* resource = CThemeManager::GetThemeManger()->FindResourceA(key.GetString(), 1);
    // A key that leads to something other than a string, such as a style, counts as untranslated.
    if (auto* translation = resource ? dynamic_cast<IThemeString*>(resource->GetValue()) : nullptr) {
        return translation->GetText();
    }
    // An empty key gives the default text without a warning, even when that is empty too.
    if (!defaultText.IsEmpty() || key.IsEmpty()) {
        return defaultText;
    }
    Diagnostics().Warn("the key " + key + " has no translation");
    return key;
}
