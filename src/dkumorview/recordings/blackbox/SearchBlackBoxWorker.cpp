#include "dkumorview/recordings/blackbox/SearchBlackBoxWorker.h"

#include "classlib/System.h"
#include "dkumorview/recordings/blackbox/BlackBoxEvents.h"
#include "dkumorview/recordings/blackbox/BlackBoxScan.h"
#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"
#include "dkumorview/recordings/blackbox/UserSearchBlackBoxResults.h"

namespace {

/// Before and after "100%", so that even a quick search is seen to finish.
constexpr int kPauseMilliseconds = 200;

SScanVocabulary ReadVocabulary() {
    const CBlackBoxSettings settings;
    const auto group = [&](const char* colorKey, const CString& name) {
        return SSearchBlackBoxResults{settings.GetColorNumber(colorKey), "", name};
    };
    SScanVocabulary vocabulary;
    for (const auto& [key, name] : settings.GetAlarmKinds()) {
        vocabulary.alarms.push_back({settings.GetColorNumber(CBlackBoxSettings::kAlarmColor), key, name});
    }
    for (const auto& [key, name] : settings.GetInputKinds()) {
        vocabulary.inputs.push_back({settings.GetColorNumber(key), key, name});
    }
    vocabulary.speed = group(CBlackBoxSettings::kSpeedColor, GetThemeText("Sys_Speed", "Speed"));
    vocabulary.acceleration = group(CBlackBoxSettings::kAccelerationColor, GetThemeText("Sys_Acc", "Acceleration"));
    vocabulary.fence = group(CBlackBoxSettings::kFenceColor, GetThemeText("Sys_Gps", "GPS"));
    vocabulary.defaultInputs = settings.GetDefaultInputs();
    vocabulary.over = GetThemeText("Sys_SpeedOver", "Over");
    vocabulary.under = GetThemeText("Sys_SpeedUnder", "Under");
    vocabulary.entry = GetThemeText("Sys_In", "Entry");
    vocabulary.exit = GetThemeText("Sys_Out", "Exit");
    return vocabulary;
}

void Post(const SBlackBoxSearchParam& param, const CString& text, BlackBoxResultList results = {}) {
    auto event = std::make_unique<CThemeEventFilterBlackBox>(text);
    event->SetParam1(param.number);
    event->Results() = std::move(results);
    PostThemeEvent(std::move(event), param.target);
}

template <class Record>
std::span<const Record> ViewOf(const std::vector<Record>* records) {
    return records ? std::span(*records) : std::span<const Record>();
}

BlackBoxResultList Scan(const SBlackBoxSearchParam& param) {
    SScanVocabulary vocabulary = ReadVocabulary();
    vocabulary.alarmTexts = param.defaultInputNames;

    const std::lock_guard lock(*param.reading);
    if (param.stop.stop_requested() || !param.dataSource) {
        return {};
    }
    const std::vector<BlackBoxItem>* records = nullptr;
    param.dataSource->GetRecords(&records);
    const COleDateTime& day = param.filter.start;
    const auto* alarms = param.dataSource->GetAlarmRecords(0, day.GetYear(), day.GetMonth(), day.GetDay());
    return ScanBlackBox(ViewOf(records), ViewOf(alarms), param.filter, vocabulary,
                        {param.stop, [&](int percent) { Post(param, FormatText("%d%%", percent)); }});
}

}  // namespace

unsigned CUserSearchBlackBoxResults::SearchThread(std::unique_ptr<SBlackBoxSearchParam> param) {
    if (!param) {
        return 1;
    }
    Post(*param, "0%");
    BlackBoxResultList results = Scan(*param);
    System().Sleep(kPauseMilliseconds, param->stop);
    Post(*param, "100%");
    System().Sleep(kPauseMilliseconds, param->stop);
    if (!param->stop.stop_requested()) {
        Post(*param, CThemeEventFilterBlackBox::kCompleted, std::move(results));
    }
    auto ended = std::make_unique<CThemeEventBlackBoxResults>(CThemeEventBlackBoxResults::kSearchEnded);
    ended->SetParam1(param->number);
    PostThemeEvent(std::move(ended), param->target);
    return 0;
}
