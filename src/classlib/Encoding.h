#pragma once

#include <optional>
#include <span>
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

/// Where a text ends. One that ends before the end of its fixed field, or is shorter than its length limit, ends where
/// it was written to end. One that fills its field or reaches its limit was likely cut there, perhaps inside its last
/// character.
enum class ETextEnd { kWhole, kFull };

/// How bytes that do not declare their encoding are read. A UTF-8 byte-order mark or bytes that are all ASCII give
/// UTF-8; bytes that are valid in one encoding alone are read in it. Where both readings are valid, the one that is
/// more plausibly what people write wins (a word in two alphabets, letters of a block that nobody writes names in,
/// controls and private characters are not), and GBK, the recorders' own, when neither is; where neither is valid, so
/// does the one whose reading with U+FFFD for its broken bytes is. Only the end of a full text may cut a character,
/// which makes its reading a little less plausible; and a reading that drops as cut what the other reads, and reads
/// the rest alike, never wins. A long text is weighed in pieces, so the guess takes little memory beyond its bytes.
ETextEncoding GuessEncoding(std::string_view bytes, ETextEnd end = ETextEnd::kWhole);

/// Whether every byte is part of a character in that encoding, GBK standing for GB18030 as everywhere here, but for a
/// character that the end of a full text cuts.
bool IsValid(std::string_view bytes, ETextEncoding encoding, ETextEnd end = ETextEnd::kWhole);

/// The encoding that the texts of one file, such as its lines, agree on: the one in which all of them together read
/// more plausibly, where a text that is valid in one encoding alone, or that reads in one what the other drops as
/// cut, counts for it as much as a less common letter does. UTF-8 when all are ASCII, GBK when neither wins. With
/// `kFull`, a text may have been cut inside its last character, which is read so only where it is not valid whole in
/// that encoding.
ETextEncoding GuessCommonEncoding(std::span<const std::string_view> texts, ETextEnd end = ETextEnd::kWhole);

/// The bytes read in that encoding, without a character that the end of a full text cuts. Any other byte that is no
/// part of a character becomes U+FFFD.
CString Decode(std::string_view bytes, ETextEncoding encoding, ETextEnd end = ETextEnd::kWhole);

/// The bytes as UTF-8 text, without a byte-order mark. A mark of UTF-8 or UTF-16 wins, then `declared`, an encoding
/// name such as an XML declaration gives, if the bytes are valid in that encoding; else `GuessEncoding` decides. A
/// name that is empty, malformed or unknown declares nothing. Nothing when the bytes are valid in none of these, as a
/// text with a stray byte is.
std::optional<CString> DecodeValidText(std::string_view bytes, std::string_view declared = {},
                                       ETextEnd end = ETextEnd::kWhole);
/// The same, but a byte that is no part of a character in the guessed encoding becomes U+FFFD.
CString DecodeText(std::string_view bytes, std::string_view declared = {}, ETextEnd end = ETextEnd::kWhole);
