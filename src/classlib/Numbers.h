#pragma once

#include <optional>

#include "classlib/CString.h"

// Reading numbers, the same under every locale.

/// The whole text as a number; nothing when anything else is in it or the number does not fit.
std::optional<int> ParseInt(const CString& text);
std::optional<double> ParseDouble(const CString& text);

/// The number that the text begins with, after white space and a sign, as `atoi` and `atof` read it; 0 when there is
/// none. An integer that does not fit gives the nearest one that does.
int LeadingInt(const CString& text);
double LeadingDouble(const CString& text);
