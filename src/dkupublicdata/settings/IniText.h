#pragma once

#include <string_view>
#include <vector>

#include "classlib/CString.h"
#include "classlib/Encoding.h"

// What both INI readers take alike from a file's bytes.

/// A comment in GBK that is no UTF-8, which says that the file is in GBK where its other bytes would not tell.
inline constexpr std::string_view kGbkComment = "; \xB1\xE0\xC2\xEB GBK";
/// A comment in UTF-8 that is no GBK (its last hanzi leaves a byte that the blank does not complete), which says that
/// the file is in UTF-8 where its other bytes would be taken for GBK.
inline constexpr std::string_view kUtf8Comment = "; \xE7\xBC\x96\xE7\xA0\x81\xE4\xB8\xBA UTF-8";

/// A line of an INI file: its bytes, the line end after them ("\r\n", "\n", "\r" or, after the last line, none), and
/// the text that they hold.
struct SIniLine {
    std::string_view bytes;
    std::string_view end;
    CString text;
    /// Whether every byte is part of a character of the text, so that the text gives the bytes again in the
    /// encoding that it was read in: not so for a zero byte, a stray byte or a last character cut.
    bool exact = true;
};

/// The lines of an INI file and the encoding that it is in.
struct SIniText {
    ETextEncoding encoding = ETextEncoding::kUtf8;
    bool marked = false;
    std::vector<SIniLine> lines;
};

/// The file's lines, which a carriage return, a line feed and the two together each end, after a UTF-8 byte-order mark
/// if it has one. The file is in UTF-8 when it has the mark, else in the encoding that one of the comments above names
/// or that its lines agree on (see `GuessCommonEncoding`). Every line is read in that encoding. One that is not valid
/// in it whole, but only with its last character cut, is read without that character; in any other, each byte that
/// is no part of a character is read as U+FFFD, as is a zero byte, which is no character of a text, so that it cuts
/// neither its value nor the rest of the file.
SIniText ReadIniText(std::string_view bytes);
