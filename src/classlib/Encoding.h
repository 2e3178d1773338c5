#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "classlib/CString.h"

/// The byte-order mark of UTF-8, with which some programs begin a text file.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view bytes);

/// Decoded as GB18030, of which GBK is a part, and the byte 0x80 as the euro sign of code page 936. A byte that is
/// no part of a character becomes U+FFFD.
CString FromGbk(std::string_view bytes);
/// Nothing when the text has a character that GBK lacks.
std::optional<std::string> ToGbk(const CString& text);

/// The two encodings that texts from recorders, their name files and other programs come in.
enum class ETextEncoding { kUtf8, kGbk };

/// How bytes that do not declare their encoding are read. A UTF-8 byte-order mark or bytes that are all ASCII give
/// UTF-8; bytes that are not UTF-8 are GBK. Where both readings are valid, the one that is more plausibly what people
/// write wins (a word in two alphabets, letters of a block that nobody writes names in, controls and private
/// characters are not), and GBK, the recorders' own, when neither is. A character that the end cuts, as a fixed field
/// or a length limit leaves it, counts as valid but makes a reading less plausible.
ETextEncoding GuessEncoding(std::string_view bytes);

/// The bytes read in that encoding, without a character that the end cuts. Any other byte that is no part of a
/// character becomes U+FFFD.
CString Decode(std::string_view bytes, ETextEncoding encoding);

/// The bytes as UTF-8 text, without a byte-order mark. A mark of UTF-8 or UTF-16 wins; then `declared`, an encoding
/// name such as an XML declaration gives, if the bytes are valid in it; then `GuessEncoding`. A name that is empty,
/// malformed or unknown declares nothing. A byte that is no part of a character becomes U+FFFD; a character that the
/// end of undeclared bytes cuts is dropped.
CString DecodeText(std::string_view bytes, std::string_view declared = {});
