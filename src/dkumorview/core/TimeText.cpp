#include "dkumorview/core/TimeText.h"

#include <algorithm>

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Numbers.h"
#include "dkupublicdata/text/FChangeType.h"

namespace {

bool ReadTime(IThemeControlEdit* edit, COleDateTime& time, const char* titleKey) {
    const std::optional<COleDateTime> typed = WithTimeText(time, GetEditText(edit));
    if (!typed) {
        ShowThemeMessageBox(GetThemeText("Sys_DataWrong"), GetThemeText(titleKey));
        SetElementFocus(edit);
        return false;
    }
    time = *typed;
    return true;
}

}  // namespace

bool IsTimeTextValid(CString text, int& hour, int& minute, int& second) {
    constexpr std::string_view kHighest = "29:59:59";
    constexpr int kLastHour = 23;
    const auto fits = [](char character, char highest) {
        return highest == ':' ? character == ':' : character >= '0' && character <= highest;
    };
    if (!std::ranges::equal(text.Trim().Str(), kHighest, fits) || LeadingInt(text) > kLastHour) {
        return false;
    }
    hour = LeadingInt(text);
    minute = LeadingInt(text.Mid(3));
    second = LeadingInt(text.Mid(6));
    return true;
}

std::optional<COleDateTime> WithTimeText(const COleDateTime& day, const CString& text) {
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!day.IsValid() || !IsTimeTextValid(text, hour, minute, second)) {
        return std::nullopt;
    }
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, second);
}

void ShowTimeRange(IThemeControlEdit* startEdit, IThemeControlEdit* endEdit, const COleDateTime& start,
                   const COleDateTime& end) {
    SetEditText(startEdit, CFChangeType::FAllChangeTypeTime(start));
    SetEditText(endEdit, CFChangeType::FAllChangeTypeTime(end));
}

bool ReadTimeRange(IThemeControlEdit* startEdit, IThemeControlEdit* endEdit, COleDateTime& start, COleDateTime& end,
                   const CString& wrongOrderKey, const CString& wrongOrderDefault) {
    if (!ReadTime(startEdit, start, "Sys_StartTime") || !ReadTime(endEdit, end, "Sys_EndTime")) {
        return false;
    }
    if (start > end) {
        ShowThemeMessageBox(GetThemeText(wrongOrderKey, wrongOrderDefault));
        SetElementFocus(startEdit);
        return false;
    }
    return true;
}
