#include "kumain/liveview/Layouts.h"

#include <algorithm>
#include <map>

#include "classlib/Numbers.h"
#include "dkupublicdata/records/DataRecords.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FString.h"

namespace {

/// Its keys are window counts and its values their names.
constexpr const char* kLayoutSection = "LiveViewLayouts";
constexpr int kFirstMonitorDefault = 4;

CDataEnvironment& Settings() {
    return *CDataEnvironment::GetData();
}

}  // namespace

std::vector<SMultiScreenInfo> ReadLayouts() {
    std::map<int, CString> names = {{1, ""}, {4, ""}, {9, ""}, {16, ""}, {25, ""}, {36, ""}};
    CStringArray keys;
    Settings().GetSessionItems(kLayoutSection, keys);
    for (const CString& key : keys) {
        names[LeadingInt(key)] = Settings().GetIniData(kLayoutSection, key, "");
    }

    std::vector<SMultiScreenInfo> layouts;
    for (const auto& [windowCount, name] : names) {
        if (windowCount >= 1 && windowCount <= GetLargestLayout()) {
            layouts.emplace_back().nWndCount = windowCount;
            layouts.back().strName = name;
        }
    }
    return layouts;
}

bool WriteLayout(const SMultiScreenInfo& layout) {
    return Settings().SetIniDataUser(kLayoutSection, FormatText("%d", layout.nWndCount), layout.strName);
}

int GetLargestLayout() {
    return std::clamp(Settings().GetIniData("Video", "Count", kDefaultWindowLimit), 1, kMaxChannelCount);
}

std::vector<int> ReadMonitorWindowCounts() {
    CStringArray tokens = CFString::Split(Settings().GetIniData("LiveView", "Screen", ""), ',');
    tokens.resize(std::max(CFScreenData::GetScreenCount(), 1));
    std::vector<int> counts;
    for (const CString& token : tokens) {
        const int count = LeadingInt(token);
        counts.push_back(
            std::clamp(counts.empty() && count <= 0 ? kFirstMonitorDefault : count, 0, GetLargestLayout()));
    }
    return counts;
}
