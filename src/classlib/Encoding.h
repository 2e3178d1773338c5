#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "classlib/CString.h"

bool IsUtf8(std::string_view bytes);

/// A byte that is no part of a GBK character becomes U+FFFD.
CString FromGbk(std::string_view bytes);
/// Nothing when the text has a character that GBK lacks.
std::optional<std::string> ToGbk(const CString& text);
