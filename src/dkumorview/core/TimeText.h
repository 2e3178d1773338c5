#pragma once

#include <optional>

#include "classlib/OleDateTime.h"

class IThemeControlEdit;

/// Whether the text, without its outer white space, is a time of day written HH:MM:SS; only then are the parts set.
bool IsTimeTextValid(CString text, int& hour, int& minute, int& second);

/// The date of `day` at the time of day in the text; nothing when the text or the date is not valid.
std::optional<COleDateTime> WithTimeText(const COleDateTime& day, const CString& text);

/// Writes the two times of day into their edit boxes.
void ShowTimeRange(IThemeControlEdit* startEdit, IThemeControlEdit* endEdit, const COleDateTime& start,
                   const COleDateTime& end);

/// Gives `start` and then `end` the time of day typed in its edit box, and checks their order. At the first fault it
/// tells the user, focuses the box and returns false; a time accepted before that stays.
bool ReadTimeRange(IThemeControlEdit* startEdit, IThemeControlEdit* endEdit, COleDateTime& start, COleDateTime& end,
                   const CString& wrongOrderKey = "Sys_Error_TimeStartEnd", const CString& wrongOrderDefault = {});
