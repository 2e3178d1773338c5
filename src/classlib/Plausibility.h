#pragma once

#include <array>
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

/// How a reading ends: where the text was written to end; where a full field or a length limit ended it, perhaps
/// inside its last word; or there and without the character that this end cut.
enum class EReadingEnd { kWhole, kFull, kCut };

/// How unlike the names and words that people write the characters are: nothing for ASCII, a little for common
/// letters, signs and hanzi, more for rare ones and much more for what nobody writes. Only the comparison of two
/// readings of the same bytes tells anything. A reading that drops a cut character is a little less plausible.
int Implausibility(std::span<const SReadCharacter> text, EReadingEnd end = EReadingEnd::kWhole);

/// The same for a text that is given a character at a time, as a long one read in pieces is. It keeps only the words
/// that are still to be weighed against their neighbours, so it needs no more memory for a long text than for its
/// longest two words.
class CImplausibility {
public:
    void Add(const SReadCharacter& character);
    /// Of the characters added so far, read as ending so.
    int Total(EReadingEnd end = EReadingEnd::kWhole) const;

    /// The script of a character, which words are made of.
    enum class EScript : std::uint8_t;
    /// A letter of a word, or a hanzi.
    struct SLetter {
        char32_t code;
        std::uint16_t gbCode;
        EScript script;
    };
    /// A word that is not weighed yet, and what stands before it.
    struct SPendingWord {
        std::vector<SLetter> letters;
        /// Whether only what parts words of one phrase parts it from the word before.
        bool partedInAPhrase = false;
        /// Whether a full stop follows it at once.
        bool dotted = false;
    };

private:
    int PendingWordCost(std::size_t index, bool cut) const;

    int m_total = 0;
    char32_t m_previous = ' ';
    EScript m_previousScript{};
    bool m_partedInAPhrase = false;
    /// The last two words, of which only the first may be weighed, once a word after them begins.
    std::array<SPendingWord, 2> m_words;
    std::size_t m_pending = 0;
    /// Whether a word was weighed before them, and whether it was a word of Latin letters.
    bool m_hasWordBefore = false;
    bool m_wordBeforeIsLatin = false;
    /// The hanzi, and the lowest and highest of their GB lead rows.
    int m_hanzi = 0;
    int m_lowestRow = 0xFF;
    int m_highestRow = 0;
};
