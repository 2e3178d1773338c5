/*
 * Compares the language files key by key and looks up texts while the language changes.
 * Placeholders reduces a language to a sorted map, so that two languages can be compared as a
 * whole. The second test lets a worker translate in a loop while the main thread switches back and
 * forth.
 */
#include <atomic>
#include <map>
#include <regex>
#include <thread>

#include "classlib/File.h"
#include "pavlune/markup/Markup.h"
#include "uisupport/Application.h"
#include "uisupport/UiTest.h"

namespace {

/// Each key of a language with the placeholders of its text.
std::map<CString, std::string> Placeholders(const CString& language) {
    // The matches of one text are joined in order, so "%5.1f of %d%%" becomes "%5.1f%d%%". Swapped
    // placeholders therefore count as a difference.
    static const std::regex kPlaceholder(R"(%[-+0-9.]*[a-z%])");
    const CString folder = CThemeManager::GetThemeManger()->GetThemeFile("lang/" + language);
    std::map<CString, std::string> keys;
    for (const CString& file : CFile::ListFolder(folder)) {
        const auto root = CMarkupNode::Load(folder + "/" + file, "ResourceDictionary");
        // A file that cannot be loaded adds no keys, which the comparison then reports as
        // differences.
        for (int index = 0; root && index < root->GetChildCount(); ++index) {
            CString key;
            ReadThemeAttribute(root->GetChild(index), kResourceKeyAttribute, &key);
            const std::string& text = root->GetChild(index)->GetText().Str();
            // This creates the entry even if the text has no placeholders, so the key itself is
            // compared too.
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
    // With an empty list the loop below would pass without comparing anything.
    ASSERT_THAT(CThemeManager::GetThemeManger()->GetLanguages(), testing::IsSupersetOf({CString("en"), CString("zh")}));
    for (const CString& language : CThemeManager::GetThemeManger()->GetLanguages()) {
        EXPECT_TRUE(CThemeManager::GetThemeManger()->SetLanguage(language));
        const auto other = Placeholders(language);
        std::vector<std::pair<CString, std::string>> differences;
        // The function needs sorted ranges, which the maps provide. A key whose placeholders
        // differ is listed twice, once for each side.
        std::set_symmetric_difference(english.begin(), english.end(), other.begin(), other.end(),
                                      std::back_inserter(differences));
        EXPECT_THAT(differences, testing::IsEmpty()) << language;
    }
}

TEST_F(Translations, AreLookedUpByAWorkerWhileTheLanguageChanges) {
    UseLanguage("zh");
    const CString chinese = Translate("Sys_Speed", "Speed");
    UseLanguage("en");
    const CString english = Translate("Sys_Speed", "Speed");
    ASSERT_NE(chinese, english);

    std::atomic<bool> isDone = false;
    std::atomic<int> lookUps = 0;
    std::jthread worker([&] {
        while (!isDone) {
            const CString text = Translate("Sys_Speed", "Speed");
            EXPECT_TRUE(text == chinese || text == english) << text;
            ++lookUps;
        }
    });
    // Runs until there were at least 200 switches and 200 lookups, so a worker that starts late
    // still overlaps with the changes.
    for (int round = 0; round < 200 || lookUps < 200; ++round) {
        UseLanguage(round % 2 == 0 ? "zh" : "en");
    }
    // The jthread joins when it is destroyed and would wait forever without this.
    isDone = true;
}

}  // namespace
