#pragma once

#include <string_view>
#include <vector>

#include "classlib/CString.h"
#include "classlib/Encoding.h"

// What both INI readers take alike from a file's bytes.

/// A line of an INI file and the line end after it: "\r\n", "\n", "\r" or, after the last line, none.
struct SIniLine {
    std::string_view text;
    std::string_view end;
};

/// The lines of the bytes: a carriage return, a line feed and the two together each end one.
std::vector<SIniLine> SplitIniLines(std::string_view bytes);

/// The bytes as text in that encoding (see `Decode`), with a zero byte, which is no character of a text, as U+FFFD,
/// so that it cuts neither its value nor the rest of the file.
CString DecodeIniText(std::string_view bytes, ETextEncoding encoding);
