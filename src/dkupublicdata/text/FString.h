#pragma once

#include "classlib/CString.h"

class CFString {
public:
    /// A random key of that many capital letters and digits.
    static CString CreateGuid(int length);
    /// The pieces between the separators, empty ones too; an empty text has none.
    static CStringArray Split(const CString& text, char separator);
};
