#include "dkumorview/devices/DurationBox.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "pavlune/ThemeDataControls.h"

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;

CString DurationText(int seconds) {
    const auto text = [](int number, const char* unitKey) {
        return FormatText("%d %s", number, GetThemeText(unitKey));
    };
    if (seconds == kHour) {
        return text(1, "Sys_Hour");
    }
    if (seconds % kMinute == 0) {
        return text(seconds / kMinute, seconds == kMinute ? "Sys_Minute" : "Sys_Minutes");
    }
    return text(seconds, "Sys_Seconds");
}

}  // namespace

void FillDurationBox(IMFCComboBox& box, std::initializer_list<int> durations, int selectedSeconds) {
    int selected = 0;
    for (const int seconds : durations) {
        const int item = box.AddString(DurationText(seconds));
        box.SetItemData(item, seconds);
        if (seconds == selectedSeconds) {
            selected = item;
        }
    }
    box.SetCurSel(selected);
}
