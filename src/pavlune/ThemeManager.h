#pragma once

#include <atomic>
#include <map>
#include <memory>

#include "classlib/CString.h"
#include "properties/IThemeControl.h"
#include "registry/Ref.h"

class CResourceDictionary;

/// The theme's files and resources, and windows by class name. Only `FindResourceA` may be called from any thread.
class CThemeManager {
public:
    static CThemeManager* GetThemeManger();

    /// The translation or style under the key, or null. The flags make no difference.
    IThemeResource* FindResourceA(const char* key, int flags);
    /// A new window of a registered class, which the caller releases or deletes; null when there is no such class.
    IThemeControl* InstanceThemeWindow(const char* className);

    /// The folder names under share/lang.
    CStringArray GetLanguages() const;
    /// For windows built from now on. False, and no change, when there is no such language. It is "en" at first.
    bool SetLanguage(const CString& language);
    CString GetLanguage() const;

    /// The path of a file of the theme, such as "ico/Bus.png", whatever the working folder. An absolute path is kept.
    CString GetThemeFile(const CString& name) const;

private:
    CThemeManager();
    ~CThemeManager();

    /// A language that has been loaded stays, so that a worker's look-up never meets a freed text.
    std::map<CString, std::unique_ptr<CResourceDictionary>> m_languages;
    std::atomic<CResourceDictionary*> m_current = nullptr;
};

/// The key's translation; without one the default text or, when that is empty, the key itself and a warning.
/// Called from any thread, also while the user-interface thread changes the language: a worker then gets the text of
/// the one language or of the other, never a mixture.
CString Translate(const CString& key, const CString& defaultText = {});

/// A new string object, without the detour through the class registry.
CRef<IThemeString> MakeThemeString(const CString& text);
CRef<IThemeBrush> MakeThemeBrush(COLORREF color);
