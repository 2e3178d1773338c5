#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// A character of one reading of some bytes, with its code where GB18030 gives it two bytes, else 0; for a hanzi, its
/// codes in Big5 and EUC-JP, the encodings of traditional Chinese and Japanese, and for a hangul syllable its code in
/// EUC-KR, which has the common ones, where they have it in two bytes.
struct SReadCharacter {
    char32_t code;
    std::uint16_t gbCode = 0;
    std::uint16_t big5Code = 0;
    std::uint16_t eucJpCode = 0;
    std::uint16_t eucKrCode = 0;
};

using TextReading = std::vector<SReadCharacter>;

/// How a reading ends: where the text was written to end; where a full field or a length limit ended it, perhaps
/// inside its last word; or there and without the character that this end cut.
enum class EReadingEnd { kWhole, kFull, kCut };

/// How unlike the names and words that people write the characters are: nothing for ASCII, a little for common
/// letters, signs and hanzi, more for rare ones and much more for what nobody writes. Only the comparison of two
/// readings of the same bytes tells anything. A reading that drops a cut character is a little less plausible.
int Implausibility(std::span<const SReadCharacter> text, EReadingEnd end = EReadingEnd::kWhole);
