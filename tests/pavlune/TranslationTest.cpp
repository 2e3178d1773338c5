#include <map>
#include <regex>

#include "classlib/File.h"
#include "pavlune/markup/Markup.h"
#include "uisupport/UiTest.h"

namespace {

/// Each key of a language with the placeholders of its text.
std::map<CString, std::string> Placeholders(const CString& language) {
    static const std::regex kPlaceholder(R"(%[-+0-9.]*[a-z%])");
    const CString folder = CThemeManager::GetThemeManger()->GetThemeFile("lang/" + language);
    std::map<CString, std::string> keys;
    for (const CString& file : CFile::ListFolder(folder)) {
        const auto root = CMarkupNode::Load(folder + "/" + file, "ResourceDictionary");
        for (int index = 0; root && index < root->GetChildCount(); ++index) {
            CString key;
            ReadThemeAttribute(root->GetChild(index), kResourceKeyAttribute, &key);
            const std::string& text = root->GetChild(index)->GetText().Str();
            std::string& placeholders = keys[key];
            for (std::sregex_iterator match(text.begin(), text.end(), kPlaceholder), end; match != end; ++match) {
                placeholders += match->str();
            }
        }
    }
    return keys;
}

using Translations = UiTest;

TEST_F(Translations, EveryLanguageHasTheSameKeysWithTheSamePlaceholders) {
    const auto english = Placeholders("en");
    ASSERT_THAT(CThemeManager::GetThemeManger()->GetLanguages(), testing::IsSupersetOf({CString("en"), CString("zh")}));
    for (const CString& language : CThemeManager::GetThemeManger()->GetLanguages()) {
        EXPECT_TRUE(CThemeManager::GetThemeManger()->SetLanguage(language));
        const auto other = Placeholders(language);
        std::vector<std::pair<CString, std::string>> differences;
        std::set_symmetric_difference(english.begin(), english.end(), other.begin(), other.end(),
                                      std::back_inserter(differences));
        EXPECT_THAT(differences, testing::IsEmpty()) << language;
    }
}

}  // namespace
