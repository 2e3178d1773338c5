#include "classlib/Plausibility.h"

#include <algorithm>
#include <string_view>
#include <utility>

enum class CImplausibility::EScript : std::uint8_t {
    kNone,
    kLatin,
    kGreek,
    kCyrillic,
    kHan,
    kKana,
    kHangul,
    kHebrew,
    kArabic,
    kDevanagari,
    kThai,
    kLao,
    kMyanmar,
    kKhmer,
    kMark,
    /// What a broken byte stood for.
    kBroken,
    kOther
};

namespace {

using EScript = CImplausibility::EScript;
using SLetter = CImplausibility::SLetter;

enum class ECase : std::uint8_t { kNone, kLower, kUpper };

constexpr int kCommon = 1;
/// Less common signs, a mark over a letter, a hanzi of the second level of GB2312.
constexpr int kLess = 2;
/// Letters of alphabets that names here are seldom in, rare signs.
constexpr int kRare = 3;
constexpr int kRareHan = 4;
/// What nobody writes names in, and words against the rules of their alphabet.
constexpr int kUnwritten = 10;
/// Controls, private characters, surrogates and the sign of a damaged text.
constexpr int kNoText = 100;
/// A reading that drops a character cut at its end, which a full field or a length limit likely did.
constexpr int kCut = 1;

struct SBlock {
    char32_t first;
    char32_t last;
    int cost;
    EScript script;
};

constexpr char32_t kFirstSign = 0xA0;
constexpr char32_t kLastLatin1 = 0xFF;
constexpr char32_t kDegree = 0xB0;
constexpr char32_t kFirstUnifiedHan = 0x4E00;
constexpr char32_t kReplacement = 0xFFFD;
/// Of the syllables, those of EUC-KR are common, the others rare.
constexpr char32_t kFirstHangul = 0xAC00;

/// In order. What lies in none of them is unwritten. The letters of Hebrew and Arabic have two bytes in UTF-8 that
/// are as often a common hanzi in GBK, and count as a little less common than one. Emoji are in the blocks of arrows,
/// technical symbols such as watches and timers, enclosed letters and digits, shapes, symbols, dingbats, arrows and
/// stars, mahjong tiles, dominoes and cards, enclosed letters and ideographs, pictographs, faces, transport, shapes,
/// arrows and the symbols after them, with the tags that follow the flag of a region.
constexpr SBlock kBlocks[] = {
    {0x00, 0x08, kNoText, EScript::kNone},
    {0x09, 0x0A, 0, EScript::kNone},
    {0x0B, 0x0C, kNoText, EScript::kNone},
    {0x0D, 0x0D, 0, EScript::kNone},
    {0x0E, 0x1F, kNoText, EScript::kNone},
    {0x20, 0x7E, 0, EScript::kNone},
    {0x7F, 0x9F, kNoText, EScript::kNone},
    {kFirstSign, 0xBF, kLess, EScript::kNone},
    {0xC0, 0xD6, kCommon, EScript::kLatin},
    {0xD7, 0xD7, kCommon, EScript::kNone},
    {0xD8, 0xF6, kCommon, EScript::kLatin},
    {0xF7, 0xF7, kCommon, EScript::kNone},
    {0xF8, 0x17F, kCommon, EScript::kLatin},
    {0x180, 0x19F, kRare, EScript::kLatin},
    {0x1A0, 0x1A1, kCommon, EScript::kLatin},
    {0x1A2, 0x1AE, kRare, EScript::kLatin},
    {0x1AF, 0x1B0, kCommon, EScript::kLatin},
    {0x1B1, 0x1CC, kRare, EScript::kLatin},
    {0x1CD, 0x1DC, kCommon, EScript::kLatin},
    {0x1DD, 0x217, kRare, EScript::kLatin},
    {0x218, 0x21B, kCommon, EScript::kLatin},
    {0x21C, 0x24F, kRare, EScript::kLatin},
    {0x2BB, 0x2BC, kCommon, EScript::kNone},
    {0x300, 0x36F, kLess, EScript::kMark},
    {0x386, 0x386, kCommon, EScript::kGreek},
    {0x387, 0x387, kLess, EScript::kNone},
    {0x388, 0x38A, kCommon, EScript::kGreek},
    {0x38C, 0x38C, kCommon, EScript::kGreek},
    {0x38E, 0x3A1, kCommon, EScript::kGreek},
    {0x3A3, 0x3CE, kCommon, EScript::kGreek},
    {0x400, 0x45F, kCommon, EScript::kCyrillic},
    {0x490, 0x491, kCommon, EScript::kCyrillic},
    {0x492, 0x4FF, kRare, EScript::kCyrillic},
    {0x531, 0x556, kRare, EScript::kOther},
    {0x561, 0x587, kRare, EScript::kOther},
    {0x591, 0x5C7, kCommon, EScript::kHebrew},
    {0x5D0, 0x5EA, kLess, EScript::kHebrew},
    {0x5EF, 0x5F2, kLess, EScript::kHebrew},
    {0x5F3, 0x5F4, kLess, EScript::kNone},
    {0x60C, 0x60C, kLess, EScript::kNone},
    {0x61B, 0x61B, kLess, EScript::kNone},
    {0x61F, 0x61F, kLess, EScript::kNone},
    {0x620, 0x64A, kLess, EScript::kArabic},
    {0x64B, 0x65F, kCommon, EScript::kArabic},
    {0x660, 0x669, kLess, EScript::kNone},
    {0x66E, 0x6D5, kLess, EScript::kArabic},
    {0x6D6, 0x6ED, kCommon, EScript::kArabic},
    {0x6F0, 0x6F9, kLess, EScript::kNone},
    {0x6FA, 0x6FF, kLess, EScript::kArabic},
    {0x750, 0x77F, kLess, EScript::kArabic},
    {0x900, 0x963, kCommon, EScript::kDevanagari},
    {0x964, 0x96F, kLess, EScript::kNone},
    {0x970, 0x97F, kCommon, EScript::kDevanagari},
    {0xE01, 0xE3A, kCommon, EScript::kThai},
    {0xE3F, 0xE3F, kCommon, EScript::kNone},
    {0xE40, 0xE4E, kCommon, EScript::kThai},
    {0xE4F, 0xE5B, kLess, EScript::kNone},
    {0xE81, 0xECE, kCommon, EScript::kLao},
    {0xED0, 0xED9, kLess, EScript::kNone},
    {0xEDC, 0xEDF, kCommon, EScript::kLao},
    {0x1000, 0x103F, kCommon, EScript::kMyanmar},
    {0x1040, 0x104F, kLess, EScript::kNone},
    {0x1050, 0x109F, kRare, EScript::kMyanmar},
    {0x1780, 0x17D3, kCommon, EScript::kKhmer},
    {0x17D4, 0x17D6, kLess, EScript::kNone},
    {0x17D7, 0x17D7, kCommon, EScript::kKhmer},
    {0x17D8, 0x17DB, kLess, EScript::kNone},
    {0x17DC, 0x17DD, kCommon, EScript::kKhmer},
    {0x17E0, 0x17E9, kLess, EScript::kNone},
    {0x1E00, 0x1EFF, kLess, EScript::kLatin},
    {0x1F00, 0x1FFF, kRare, EScript::kGreek},
    {0x2000, 0x200A, kLess, EScript::kNone},
    {0x200D, 0x200D, kCommon, EScript::kNone},
    {0x2010, 0x2027, kCommon, EScript::kNone},
    {0x2030, 0x205E, kLess, EScript::kNone},
    {0x2070, 0x209F, kRare, EScript::kNone},
    {0x20A0, 0x20CF, kCommon, EScript::kNone},
    {0x20E3, 0x20E3, kCommon, EScript::kNone},
    {0x2100, 0x218F, kLess, EScript::kNone},
    {0x2190, 0x21FF, kCommon, EScript::kNone},
    {0x2200, 0x22FF, kRare, EScript::kNone},
    {0x2300, 0x23FF, kCommon, EScript::kNone},
    {0x2460, 0x24FF, kCommon, EScript::kNone},
    {0x25A0, 0x27BF, kCommon, EScript::kNone},
    {0x2900, 0x297F, kCommon, EScript::kNone},
    {0x2B00, 0x2BFF, kCommon, EScript::kNone},
    {0x3000, 0x303F, kCommon, EScript::kNone},
    {0x3040, 0x309F, kCommon, EScript::kKana},
    {0x30A0, 0x30FF, kCommon, EScript::kKana},
    {0x3100, 0x312F, kRare, EScript::kOther},
    {0x3200, 0x32FF, kLess, EScript::kNone},
    {0x3400, 0x4DBF, kRareHan, EScript::kHan},
    {kFirstUnifiedHan, 0x9FFF, kCommon, EScript::kHan},
    {kFirstHangul, 0xD7A3, kCommon, EScript::kHangul},
    {0xD800, 0xF8FF, kNoText, EScript::kNone},
    {0xF900, 0xFAFF, kRareHan, EScript::kHan},
    {0xFE00, 0xFE0F, kCommon, EScript::kNone},
    {0xFE30, 0xFE6F, kRare, EScript::kNone},
    {0xFF01, 0xFF5E, kCommon, EScript::kNone},
    {0xFFE0, 0xFFE6, kCommon, EScript::kNone},
    {0xFFF0, 0xFFFF, kNoText, EScript::kNone},
    {0x1F000, 0x1FBFF, kCommon, EScript::kNone},
    {0x20000, 0x3FFFF, kRareHan, EScript::kHan},
    {0xE0020, 0xE007F, kCommon, EScript::kNone},
    {0xF0000, 0x10FFFF, kNoText, EScript::kNone},
};

/// The vowel signs, tone marks and other marks of the scripts above, which belong to a letter of their script before
/// them, in order.
constexpr std::pair<char32_t, char32_t> kMarks[] = {
    {0x591, 0x5BD},   {0x5BF, 0x5BF},   {0x5C1, 0x5C2},   {0x5C4, 0x5C5},   {0x5C7, 0x5C7},   {0x64B, 0x65F},
    {0x670, 0x670},   {0x6D6, 0x6DC},   {0x6DF, 0x6E4},   {0x6E7, 0x6E8},   {0x6EA, 0x6ED},   {0x900, 0x903},
    {0x93A, 0x93C},   {0x93E, 0x94F},   {0x951, 0x957},   {0x962, 0x963},   {0xE31, 0xE31},   {0xE34, 0xE3A},
    {0xE47, 0xE4E},   {0xEB1, 0xEB1},   {0xEB4, 0xEBC},   {0xEC8, 0xECE},   {0x102B, 0x103E}, {0x1056, 0x1059},
    {0x105E, 0x1060}, {0x1062, 0x1064}, {0x1067, 0x106D}, {0x1071, 0x1074}, {0x1082, 0x108D}, {0x108F, 0x108F},
    {0x109A, 0x109D}, {0x17B4, 0x17D3}, {0x17DD, 0x17DD},
};

static_assert(std::ranges::is_sorted(kBlocks, {}, &SBlock::first));
static_assert(std::ranges::is_sorted(kMarks));

/// Of Greek and Cyrillic, the alphabets in which a word without one is unheard of.
constexpr std::u32string_view kVowels = U"αεηιουωάέήίόύώϊϋΐΰΑΕΗΙΟΥΩΆΈΉΊΌΎΏΪΫаеёиоуыэюяіїєАЕЁИОУЫЭЮЯІЇЄ";
/// No Cyrillic word begins with these.
constexpr std::u32string_view kNoInitials = U"ЪЫЬъыь";

bool IsMarkOfScript(char32_t code) {
    const auto* mark = std::upper_bound(std::begin(kMarks), std::end(kMarks), code,
                                        [](char32_t value, const auto& each) { return value < each.first; });
    return mark != std::begin(kMarks) && code <= (mark - 1)->second;
}

SBlock BlockOf(char32_t code) {
    const SBlock* block = std::upper_bound(std::begin(kBlocks), std::end(kBlocks), code,
                                           [](char32_t value, const SBlock& each) { return value < each.first; });
    if (block != std::begin(kBlocks) && code <= (block - 1)->last) {
        return *(block - 1);
    }
    return {code, code, kUnwritten, EScript::kOther};
}

/// By the two levels of GB2312, the first of which has the common hanzi of simplified Chinese. Those of traditional
/// Chinese and Japanese, the first levels of Big5 and of JIS X 0208, are a little less common here.
int HanCost(const SReadCharacter& hanzi) {
    const int row = hanzi.gbCode >> 8;
    const bool inGb2312 = (hanzi.gbCode & 0xFF) >= 0xA1;
    if (inGb2312 && row >= 0xB0 && row <= 0xD7) {
        return kCommon;
    }
    const bool inLevelTwo = inGb2312 && row >= 0xD8 && row <= 0xF7;
    const bool commonInBig5 = hanzi.big5Code >= 0xA440 && hanzi.big5Code <= 0xC67E;
    const bool commonInJis = hanzi.eucJpCode >= 0xB0A1 && hanzi.eucJpCode <= 0xCFD3;
    return inLevelTwo || commonInBig5 || commonInJis ? kLess : kRareHan;
}

bool IsAsciiUpper(char32_t code) {
    return code >= 'A' && code <= 'Z';
}

ECase CaseOf(char32_t code) {
    const auto within = [code](char32_t first, char32_t last) { return code >= first && code <= last; };
    if (code < 0x80) {
        return IsAsciiUpper(code) ? ECase::kUpper : within('a', 'z') ? ECase::kLower : ECase::kNone;
    }
    if (within(0xC0, 0xDE) || code == 0x386 || within(0x388, 0x38F) || within(0x391, 0x3AB) || within(0x400, 0x42F) ||
        code == 0x490) {
        return ECase::kUpper;
    }
    if (within(0xDF, 0xFF) || code == 0x390 || within(0x3AC, 0x3CE) || within(0x430, 0x45F) || code == 0x491) {
        return ECase::kLower;
    }
    if (!within(0x100, 0x17F)) {
        return ECase::kNone;
    }
    // Capital and small letters take turns, in some stretches from an odd position.
    const bool oddIsCapital = within(0x139, 0x148) || within(0x179, 0x17E);
    const bool capital = (code % 2 == 1) == oddIsCapital && code != 0x138 && code != 0x17F;
    return capital ? ECase::kUpper : ECase::kLower;
}

/// A word: a run of letters, and what stands around it.
struct SWord {
    std::span<const SLetter> letters;
    /// Whether it is the last word and the end of a full text may have cut it.
    bool cut = false;
    /// Whether a full stop follows it at once, as it does an abbreviation or an initial.
    bool dotted = false;
    /// Whether a word of Latin letters with a small one stands beside it in one phrase, as in "Linka 202 Ž" or "n/ż".
    bool amongLatinWords = false;
};

/// A hanzi beside a Latin capital or kana is usual, beside a small Latin letter less so; any other two scripts in
/// one word are unheard of. What a broken byte stood for may have been anything.
int SwitchCost(const SLetter& left, const SLetter& right) {
    if (left.script == right.script || left.script == EScript::kBroken || right.script == EScript::kBroken) {
        return 0;
    }
    if (left.script != EScript::kHan && right.script != EScript::kHan) {
        return kUnwritten;
    }
    const SLetter& other = left.script == EScript::kHan ? right : left;
    if (other.script == EScript::kKana) {
        return kCommon;
    }
    if (other.script != EScript::kLatin || other.code >= 0x80) {
        return kUnwritten;
    }
    return IsAsciiUpper(other.code) ? kCommon : kRare;
}

bool IsBeyondAsciiLatin(const SLetter& letter) {
    return letter.script == EScript::kLatin && letter.code >= 0x80;
}

/// ASCII capitals with one more Latin letter at either end, such as "GPSĢ" or "ĤY", are as rare as capitals and a
/// hanzi; but not a capital and a small letter of Latin-1, such as "Sé" or "Lê".
bool IsCapitalsAndALetter(std::span<const SLetter> word) {
    const auto isAsciiCapital = [](const SLetter& letter) { return IsAsciiUpper(letter.code); };
    const bool capitalsFirst =
        IsBeyondAsciiLatin(word.back()) && std::all_of(word.begin(), word.end() - 1, isAsciiCapital);
    const bool capitalsAfter =
        IsBeyondAsciiLatin(word.front()) && std::all_of(word.begin() + 1, word.end(), isAsciiCapital);
    const bool aWordOfTwo = word.size() == 2 && capitalsFirst && CaseOf(word.back().code) == ECase::kLower &&
                            word.back().code <= kLastLatin1;
    return word.size() >= 2 && (capitalsFirst || capitalsAfter) && !aWordOfTwo;
}

/// The rules of Latin, Greek and Cyrillic words that have a letter beyond ASCII. Of a word that the end of a full text
/// may have cut, or that a broken byte parts, only those of its beginning; of an abbreviation, not those of its length
/// or its vowels.
int AlphabetCost(const SWord& word) {
    int cost = 0;
    int letters = 0;
    bool beyondAscii = false;
    bool allBeyondAsciiLatin = true;
    bool greekOrCyrillic = false;
    bool hasVowel = false;
    bool allCapitals = true;
    bool broken = false;
    int capitalsAfterFirst = 0;
    for (const SLetter& letter : word.letters) {
        broken |= letter.script == EScript::kBroken;
        if (letter.script != EScript::kLatin && letter.script != EScript::kGreek &&
            letter.script != EScript::kCyrillic) {
            continue;
        }
        const ECase letterCase = CaseOf(letter.code);
        capitalsAfterFirst += letters > 0 && letterCase == ECase::kUpper;
        ++letters;
        beyondAscii |= letter.code >= 0x80;
        allBeyondAsciiLatin &= IsBeyondAsciiLatin(letter);
        greekOrCyrillic |= letter.script != EScript::kLatin;
        hasVowel |= kVowels.find(letter.code) != std::u32string_view::npos;
        allCapitals &= letterCase == ECase::kUpper;
    }
    if (!beyondAscii) {
        return 0;
    }
    const bool finished = !word.cut && !broken;
    if (finished && IsCapitalsAndALetter(word.letters)) {
        cost += kCommon;
    }
    if (!allCapitals && capitalsAfterFirst > 0) {
        cost += kRare;  // neither small letters, nor capitals, nor a capital and small letters
    }
    if (!finished) {
        // so nothing is told by its length or by the letters that it lacks
    } else if (word.letters.size() == 1) {
        cost += word.dotted || word.amongLatinWords ? 0 : kLess;
    } else if (allBeyondAsciiLatin) {
        cost += kUnwritten;  // a Latin word has ASCII letters
    }
    if (finished && !word.dotted && greekOrCyrillic && letters >= 2 && !hasVowel && !allCapitals) {
        cost += kUnwritten;
    }
    const SLetter& first = word.letters.front();
    return cost + (first.script == EScript::kCyrillic && kNoInitials.find(first.code) != std::u32string_view::npos
                       ? kUnwritten
                       : 0);
}

/// Words of Latin letters, not codes of capitals such as those of plates.
bool IsLatinWord(std::span<const SLetter> word) {
    return std::ranges::all_of(word, [](const SLetter& letter) { return letter.script == EScript::kLatin; }) &&
           std::ranges::any_of(word, [](const SLetter& letter) { return CaseOf(letter.code) == ECase::kLower; });
}

/// Among Latin words, a hanzi is rare, and more so glued to a letter.
int WordCost(const SWord& word) {
    if (word.letters.empty()) {
        return 0;
    }
    int cost = AlphabetCost(word);
    for (std::size_t at = 1; at < word.letters.size(); ++at) {
        cost += SwitchCost(word.letters[at - 1], word.letters[at]);
    }
    const bool hasHan =
        std::ranges::any_of(word.letters, [](const SLetter& letter) { return letter.script == EScript::kHan; });
    return cost + (hasHan && word.amongLatinWords ? kLess : 0);
}

bool IsAsciiDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

bool IsAsciiLetterOrDigit(char32_t code) {
    return code < 0x80 && (IsAsciiDigit(code) || CaseOf(code) != ECase::kNone);
}

/// What parts words of one phrase, such as the name of a stop and its number, or "n/ż".
constexpr std::string_view kWithinAPhrase = " 0123456789/-.,";

}  // namespace

int Implausibility(std::span<const SReadCharacter> text, EReadingEnd end) {
    CImplausibility scorer;
    for (const SReadCharacter& character : text) {
        scorer.Add(character);
    }
    return scorer.Total(end);
}

void CImplausibility::Add(const SReadCharacter& character) {
    const char32_t code = character.code;
    const SBlock block = BlockOf(code);
    int cost = block.first == kFirstUnifiedHan ? HanCost(character)
               : block.first == kFirstHangul   ? (character.eucKrCode != 0 ? kCommon : kRare)
                                               : block.cost;
    const EScript script = code < 0x80 && CaseOf(code) != ECase::kNone ? EScript::kLatin
                           : code == kReplacement                      ? EScript::kBroken
                                                                       : block.script;
    const bool isLatin1Sign = script == EScript::kNone && code >= kFirstSign && code <= kLastLatin1;
    const bool isMark = script == EScript::kMark || IsMarkOfScript(code);
    // A mark of a script follows a letter of it; one of all scripts, any letter.
    if (isMark && (m_previousScript == EScript::kNone || (script != EScript::kMark && m_previousScript != script))) {
        cost = kUnwritten;
    } else if (isLatin1Sign && IsAsciiLetterOrDigit(m_previous)) {
        // Even after a letter or digit (m², 5½) less common than a hanzi, but for a temperature.
        cost = code == kDegree && IsAsciiDigit(m_previous) ? kCommon : kLess;
    }
    m_total += cost;
    if (script == EScript::kNone) {
        m_partedInAPhrase = (m_previousScript != EScript::kNone || m_partedInAPhrase) &&
                            kWithinAPhrase.find(static_cast<char>(code < 0x80 ? code : 0)) != std::string_view::npos;
        if (code == '.' && m_previousScript != EScript::kNone && m_pending > 0) {
            m_words[m_pending - 1].dotted = true;
        }
    } else if (!isMark) {
        if (m_previousScript == EScript::kNone) {
            if (m_pending == m_words.size()) {
                // A word has begun after the second, which completes it: the first now has both its neighbours.
                m_total += PendingWordCost(0, false);
                m_hasWordBefore = true;
                m_wordBeforeIsLatin = IsLatinWord(m_words[0].letters);
                std::swap(m_words[0], m_words[1]);
                --m_pending;
            }
            SPendingWord& word = m_words[m_pending];
            word.letters.clear();
            word.partedInAPhrase = m_partedInAPhrase && (m_pending > 0 || m_hasWordBefore);
            word.dotted = false;
            ++m_pending;
        }
        if (m_pending > 0) {
            // else it follows a mark of its script that began the text, and is part of no word
            m_words[m_pending - 1].letters.push_back({code, character.gbCode, script});
        }
        if (script == EScript::kHan) {
            const int lead = character.gbCode == 0 ? 0 : character.gbCode >> 8;
            ++m_hanzi;
            m_lowestRow = std::min(m_lowestRow, lead);
            m_highestRow = std::max(m_highestRow, lead);
        }
    }
    m_previous = code;
    m_previousScript = isMark && script == EScript::kMark ? m_previousScript : script;
}

int CImplausibility::PendingWordCost(std::size_t index, bool cut) const {
    const SPendingWord& word = m_words[index];
    const bool latinBefore =
        word.partedInAPhrase && (index > 0 ? IsLatinWord(m_words[index - 1].letters) : m_wordBeforeIsLatin);
    const bool latinAfter =
        index + 1 < m_pending && m_words[index + 1].partedInAPhrase && IsLatinWord(m_words[index + 1].letters);
    return WordCost({word.letters, cut, word.dotted, latinBefore || latinAfter});
}

int CImplausibility::Total(EReadingEnd end) const {
    const bool lastCut = end != EReadingEnd::kWhole && m_previousScript != EScript::kNone;
    int total = m_total;
    for (std::size_t index = 0; index < m_pending; ++index) {
        total += PendingWordCost(index, lastCut && index + 1 == m_pending);
    }
    // The GB table puts hanzi in the order of their sounds. Three or more from one row, or from two rows side by side,
    // are no Chinese text, but they are what a Greek, Cyrillic or Hebrew text gives when it is read as GBK.
    const bool oneOrTwoRows = m_hanzi >= 3 && m_lowestRow != 0 && m_highestRow - m_lowestRow <= 1;
    return total + (oneOrTwoRows ? kUnwritten : 0) + (end == EReadingEnd::kCut ? kCut : 0);
}
