#include "dkumorview/devices/push/SetDvrConfigWorker.h"

#include "pavlune/ThemeEvents.h"

void SetDvrConfigWorker(const SetDvrConfigParam& param) {
    bool anyError = false;
    for (const CString& key : param.keys) {
        const DvrHandle recorder = param.network ? param.network->GetDvrHanndle(key) : nullptr;
        if (!recorder) {
            continue;
        }
        const int result = param.network->SetCmd_ConfigFile1(recorder, param.path);
        anyError = anyError || result != kPushSucceeded;

        auto info = std::make_unique<Event_Thread_Info>();
        info->SetThreadName(kSetDvrConfigThread);
        info->SetResult(std::make_unique<SDvrConfigResult>(SDvrConfigResult{key, result}));
        PostThemeEvent(std::move(info), param.target);
    }
    auto end = std::make_unique<Event_Thread_End>();
    end->SetThreadName(kSetDvrConfigThread);
    end->SetResult(anyError);
    PostThemeEvent(std::move(end), param.target);
}
