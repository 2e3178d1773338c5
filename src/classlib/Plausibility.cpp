#include "classlib/Plausibility.h"

#include <algorithm>
#include <string_view>

namespace {

enum class EScript : std::uint8_t { kNone, kLatin, kGreek, kCyrillic, kHan, kKana, kHangul, kMark, kOther };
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
/// A reading that drops a character cut at its end, which only a full field or a length limit explains.
constexpr int kCut = 7;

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

/// In order. What lies in none of them is unwritten.
constexpr SBlock kBlocks[] = {
    {0x00, 0x08, kNoText, EScript::kNone},        {0x09, 0x0A, 0, EScript::kNone},
    {0x0B, 0x0C, kNoText, EScript::kNone},        {0x0D, 0x0D, 0, EScript::kNone},
    {0x0E, 0x1F, kNoText, EScript::kNone},        {0x20, 0x7E, 0, EScript::kNone},
    {0x7F, 0x9F, kNoText, EScript::kNone},        {kFirstSign, 0xBF, kLess, EScript::kNone},
    {0xC0, 0xD6, kCommon, EScript::kLatin},       {0xD7, 0xD7, kCommon, EScript::kNone},
    {0xD8, 0xF6, kCommon, EScript::kLatin},       {0xF7, 0xF7, kCommon, EScript::kNone},
    {0xF8, 0x17F, kCommon, EScript::kLatin},      {0x180, 0x19F, kRare, EScript::kLatin},
    {0x1A0, 0x1A1, kCommon, EScript::kLatin},     {0x1A2, 0x1AE, kRare, EScript::kLatin},
    {0x1AF, 0x1B0, kCommon, EScript::kLatin},     {0x1B1, 0x1CC, kRare, EScript::kLatin},
    {0x1CD, 0x1DC, kCommon, EScript::kLatin},     {0x1DD, 0x217, kRare, EScript::kLatin},
    {0x218, 0x21B, kCommon, EScript::kLatin},     {0x21C, 0x24F, kRare, EScript::kLatin},
    {0x300, 0x36F, kLess, EScript::kMark},        {0x386, 0x386, kCommon, EScript::kGreek},
    {0x387, 0x387, kLess, EScript::kNone},        {0x388, 0x38A, kCommon, EScript::kGreek},
    {0x38C, 0x38C, kCommon, EScript::kGreek},     {0x38E, 0x3A1, kCommon, EScript::kGreek},
    {0x3A3, 0x3CE, kCommon, EScript::kGreek},     {0x400, 0x45F, kCommon, EScript::kCyrillic},
    {0x490, 0x491, kCommon, EScript::kCyrillic},  {0x492, 0x4FF, kRare, EScript::kCyrillic},
    {0x531, 0x556, kRare, EScript::kOther},       {0x561, 0x587, kRare, EScript::kOther},
    {0x5D0, 0x5EA, kRare, EScript::kOther},       {0x620, 0x64A, kRare, EScript::kOther},
    {0x66E, 0x6D3, kRare, EScript::kOther},       {0x1E00, 0x1EFF, kLess, EScript::kLatin},
    {0x1F00, 0x1FFF, kRare, EScript::kGreek},     {0x2000, 0x200A, kLess, EScript::kNone},
    {0x200D, 0x200D, kCommon, EScript::kNone},    {0x2010, 0x2027, kCommon, EScript::kNone},
    {0x2030, 0x205E, kLess, EScript::kNone},      {0x2070, 0x209F, kRare, EScript::kNone},
    {0x20A0, 0x20CF, kCommon, EScript::kNone},    {0x20E3, 0x20E3, kCommon, EScript::kNone},
    {0x2100, 0x218F, kLess, EScript::kNone},      {0x2190, 0x22FF, kRare, EScript::kNone},
    {0x2460, 0x24FF, kLess, EScript::kNone},      {0x25A0, 0x25FF, kRare, EScript::kNone},
    {0x2600, 0x27BF, kCommon, EScript::kNone},    {0x3000, 0x303F, kCommon, EScript::kNone},
    {0x3040, 0x309F, kCommon, EScript::kKana},    {0x30A0, 0x30FF, kCommon, EScript::kKana},
    {0x3100, 0x312F, kRare, EScript::kOther},     {0x3200, 0x32FF, kRare, EScript::kNone},
    {0x3400, 0x4DBF, kRareHan, EScript::kHan},    {kFirstUnifiedHan, 0x9FFF, kCommon, EScript::kHan},
    {0xAC00, 0xD7A3, kCommon, EScript::kHangul},  {0xD800, 0xF8FF, kNoText, EScript::kNone},
    {0xF900, 0xFAFF, kRareHan, EScript::kHan},    {0xFE00, 0xFE0F, kCommon, EScript::kNone},
    {0xFE30, 0xFE6F, kRare, EScript::kNone},      {0xFF01, 0xFF5E, kCommon, EScript::kNone},
    {0xFFE0, 0xFFE6, kCommon, EScript::kNone},    {0xFFF0, 0xFFFF, kNoText, EScript::kNone},
    {0x1F1E6, 0x1F1FF, kCommon, EScript::kNone},  {0x1F300, 0x1F6FF, kCommon, EScript::kNone},
    {0x1F900, 0x1FAFF, kCommon, EScript::kNone},  {0x20000, 0x3FFFF, kRareHan, EScript::kHan},
    {0xF0000, 0x10FFFF, kNoText, EScript::kNone},
};

static_assert(std::ranges::is_sorted(kBlocks, {}, &SBlock::first));

/// Of Greek and Cyrillic, the alphabets in which a word without one is unheard of.
constexpr std::u32string_view kVowels = U"αεηιουωάέήίόύώϊϋΐΰΑΕΗΙΟΥΩΆΈΉΊΌΎΏΪΫаеёиоуыэюяіїєАЕЁИОУЫЭЮЯІЇЄ";
/// No Cyrillic word begins with these.
constexpr std::u32string_view kNoInitials = U"ЪЫЬъыь";

SBlock BlockOf(char32_t code) {
    const SBlock* block = std::upper_bound(std::begin(kBlocks), std::end(kBlocks), code,
                                           [](char32_t value, const SBlock& each) { return value < each.first; });
    if (block != std::begin(kBlocks) && code <= (block - 1)->last) {
        return *(block - 1);
    }
    return {code, code, kUnwritten, EScript::kOther};
}

/// By the two levels of GB2312, the first of which has the common hanzi.
int HanCost(std::uint16_t gbCode) {
    const int row = gbCode >> 8;
    const bool inGb2312 = (gbCode & 0xFF) >= 0xA1;
    if (inGb2312 && row >= 0xB0 && row <= 0xD7) {
        return kCommon;
    }
    return inGb2312 && row >= 0xD8 && row <= 0xF7 ? kLess : kRareHan;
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

struct SLetter {
    char32_t code;
    std::uint16_t gbCode;
    EScript script;
};

/// A hanzi beside a Latin capital or kana is usual, beside a small Latin letter less so; any other two scripts in
/// one word are unheard of.
int SwitchCost(const SLetter& left, const SLetter& right) {
    if (left.script == right.script) {
        return 0;
    }
    if (left.script != EScript::kHan && right.script != EScript::kHan) {
        return kUnwritten;
    }
    const SLetter& other = left.script == EScript::kHan ? right : left;
    if (other.script == EScript::kKana || IsAsciiUpper(other.code)) {
        return kCommon;
    }
    return other.script == EScript::kLatin && other.code < 0x80 ? kRare : kUnwritten;
}

/// The rules of Latin, Greek and Cyrillic words that have a letter beyond ASCII.
int AlphabetCost(std::span<const SLetter> word) {
    int cost = 0;
    int letters = 0;
    bool beyondAscii = false;
    bool allBeyondAsciiLatin = true;
    bool greekOrCyrillic = false;
    bool hasVowel = false;
    bool allCapitals = true;
    int capitalsAfterFirst = 0;
    for (const SLetter& letter : word) {
        if (letter.script != EScript::kLatin && letter.script != EScript::kGreek &&
            letter.script != EScript::kCyrillic) {
            continue;
        }
        const ECase letterCase = CaseOf(letter.code);
        capitalsAfterFirst += letters > 0 && letterCase == ECase::kUpper;
        ++letters;
        beyondAscii |= letter.code >= 0x80;
        allBeyondAsciiLatin &= letter.code >= 0x80 && letter.script == EScript::kLatin;
        greekOrCyrillic |= letter.script != EScript::kLatin;
        hasVowel |= kVowels.find(letter.code) != std::u32string_view::npos;
        allCapitals &= letterCase == ECase::kUpper;
    }
    if (!beyondAscii) {
        return 0;
    }
    // ASCII capitals with one more letter at either end, such as "Aé", "GPSĢ" or "ĤY", are as rare as capitals and a
    // hanzi.
    const auto isBeyondAsciiLatin = [](const SLetter& letter) {
        return letter.script == EScript::kLatin && letter.code >= 0x80;
    };
    const auto isAsciiCapital = [](const SLetter& letter) { return IsAsciiUpper(letter.code); };
    if (word.size() >= 2 &&
        ((isBeyondAsciiLatin(word.back()) && std::all_of(word.begin(), word.end() - 1, isAsciiCapital)) ||
         (isBeyondAsciiLatin(word.front()) && std::all_of(word.begin() + 1, word.end(), isAsciiCapital)))) {
        cost += kCommon;
    }
    if (!allCapitals && capitalsAfterFirst > 0) {
        cost += kRare;  // neither small letters, nor capitals, nor a capital and small letters
    }
    if (word.size() == 1) {
        cost += kLess;
    } else if (allBeyondAsciiLatin) {
        cost += kUnwritten;  // a Latin word has ASCII letters
    }
    if (greekOrCyrillic && letters >= 2 && !hasVowel && !allCapitals) {
        cost += kUnwritten;
    }
    const SLetter& first = word.front();
    return cost + (first.script == EScript::kCyrillic && kNoInitials.find(first.code) != std::u32string_view::npos
                       ? kUnwritten
                       : 0);
}

/// The GB table puts hanzi in the order of their sounds. Three or more from one row are no Chinese word, but they
/// are what a Greek or Cyrillic word gives when it is read as GBK.
int RowCost(std::span<const SLetter> word) {
    int count = 0;
    int row = 0;
    bool oneRow = true;
    for (const SLetter& letter : word) {
        if (letter.script == EScript::kHan) {
            const int lead = letter.gbCode >> 8;
            row = count++ == 0 ? lead : row;
            oneRow &= lead != 0 && lead == row;
        }
    }
    return count >= 3 && oneRow ? count - 2 : 0;
}

int WordCost(std::span<const SLetter> word) {
    if (word.empty()) {
        return 0;
    }
    int cost = AlphabetCost(word) + RowCost(word);
    for (std::size_t at = 1; at < word.size(); ++at) {
        cost += SwitchCost(word[at - 1], word[at]);
    }
    return cost;
}

bool IsAsciiDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

bool IsAsciiLetterOrDigit(char32_t code) {
    return code < 0x80 && (IsAsciiDigit(code) || CaseOf(code) != ECase::kNone);
}

}  // namespace

int Implausibility(std::span<const SReadCharacter> text, bool cut) {
    int total = 0;
    std::vector<SLetter> word;
    char32_t previous = ' ';
    bool afterLetter = false;
    for (const auto [code, gbCode] : text) {
        const SBlock block = BlockOf(code);
        int cost = block.first == kFirstUnifiedHan ? HanCost(gbCode) : block.cost;
        const EScript script = code < 0x80 && CaseOf(code) != ECase::kNone ? EScript::kLatin : block.script;
        const bool isLatin1Sign = script == EScript::kNone && code >= kFirstSign && code <= kLastLatin1;
        if (script == EScript::kMark && !afterLetter) {
            cost = kUnwritten;
        } else if (isLatin1Sign && IsAsciiLetterOrDigit(previous)) {
            // Even after a letter or digit (m², 5½) less common than a hanzi, but for a temperature.
            cost = code == kDegree && IsAsciiDigit(previous) ? kCommon : kLess;
        }
        total += cost;
        if (script == EScript::kNone) {
            total += WordCost(word);
            word.clear();
        } else if (script != EScript::kMark) {
            word.push_back({code, gbCode, script});
        }
        previous = code;
        afterLetter = script != EScript::kNone;
    }
    return total + WordCost(word) + (cut ? kCut : 0);
}
