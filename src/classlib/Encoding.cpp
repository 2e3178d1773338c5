#include "classlib/Encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <utility>

#include "classlib/Conversion.h"
#include "classlib/Plausibility.h"

namespace {

constexpr std::pair<std::string_view, const char*> kMarks[] = {
    {kUtf8Mark, "UTF-8"}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};
constexpr std::string_view kGbkNames[] = {"GBK", "GB2312", "GB18030", "CP936", "EUC-CN", "X-GBK"};
constexpr std::size_t kLongestEncodingName = 40;
/// What a text that is valid in one encoding alone counts for it among the texts of a file.
constexpr int kValidInOne = 2;

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char byte) { return byte < 0x80; });
}

constexpr std::string_view kReplacementCharacter = {"\xFD\xFF\x00\x00", 4};

/// In UTF-32LE.
std::string_view ReplaceByte(unsigned char) {
    return kReplacementCharacter;
}

std::string_view ReplaceGbkByte(unsigned char byte) {
    constexpr unsigned char kEuroOfCodePage936 = 0x80;
    return byte == kEuroOfCodePage936 ? std::string_view("\xAC\x20\x00\x00", 4) : kReplacementCharacter;
}

/// Text of UTF-32LE as UTF-8. Its decoder, unlike that of UTF-8, refuses what lies beyond Unicode, so every text passes
/// through it.
std::string FromUtf32(std::string_view utf32) {
    return Convert(utf32, "UTF-32LE", "UTF-8").value_or(SConverted()).text;
}

/// The input as text, with each byte that is no part of a character replaced, and with the character that the end
/// cuts dropped when the text is full, else replaced as a whole.
std::string ConvertAll(std::string_view input, const char* from, Replacement replace, ETextEnd end) {
    std::optional<SConverted> converted = Convert(input, from, "UTF-32LE", replace);
    if (!converted) {
        return {};
    }
    if (converted->cut > 0 && end == ETextEnd::kWhole) {
        converted->text += replace(static_cast<unsigned char>(input[input.size() - converted->cut]));
    }
    return FromUtf32(converted->text);
}

/// The input as text when every byte of it is part of a character, but for the one that the end of a full text cuts.
/// Valid UTF-8 reads as itself, and GB18030 holds nothing beyond Unicode, so neither needs to pass through UTF-32.
std::optional<std::string> ConvertValid(std::string_view input, const char* from, ETextEnd end) {
    const std::string_view encoding = from;
    const bool direct = encoding == "GB18030";
    const std::optional<SConverted> converted = Convert(input, from, direct ? "UTF-8" : "UTF-32LE");
    if (!converted || (converted->cut > 0 && end == ETextEnd::kWhole)) {
        return std::nullopt;
    }
    if (encoding == "UTF-8") {
        return std::string(input.substr(0, input.size() - converted->cut));
    }
    return direct ? converted->text : FromUtf32(converted->text);
}

/// Upper case; empty when it is no encoding name as XML spells them.
std::string EncodingName(std::string_view declared) {
    const bool wellFormed =
        !declared.empty() && declared.size() <= kLongestEncodingName &&
        std::isalpha(static_cast<unsigned char>(declared.front())) &&
        std::all_of(declared.begin(), declared.end(), [](unsigned char character) {
            return std::isalnum(character) || character == '.' || character == '_' || character == '-';
        });
    std::string name;
    for (const char character : wellFormed ? declared : std::string_view()) {
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    }
    return name;
}

/// Converts characters from UTF-32 one at a time, each thread with a converter of its own.
class CCharacterConverter {
public:
    explicit CCharacterConverter(const char* to) : m_converter(iconv_open(to, "UTF-32LE")) {}
    ~CCharacterConverter() {
        if (m_converter != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(m_converter);
        }
    }
    CCharacterConverter(const CCharacterConverter&) = delete;
    CCharacterConverter& operator=(const CCharacterConverter&) = delete;

    /// Its two bytes in that encoding; 0 when it has none or another length.
    std::uint16_t TwoBytes(char32_t code) {
        std::array<char, 4> input = {static_cast<char>(code), static_cast<char>(code >> 8),
                                     static_cast<char>(code >> 16), static_cast<char>(code >> 24)};
        std::array<char, 8> output{};
        char* in = input.data();
        char* out = output.data();
        std::size_t inLeft = input.size();
        std::size_t outLeft = output.size();
        const bool converted = m_converter != reinterpret_cast<iconv_t>(-1) &&
                               iconv(m_converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(output[at]); };
        return converted && output.size() - outLeft == 2 ? static_cast<std::uint16_t>(byte(0) << 8 | byte(1)) : 0;
    }

private:
    iconv_t m_converter;
};

constexpr char32_t kFirstUnifiedHan = 0x4E00;
constexpr char32_t kLastUnifiedHan = 0x9FFF;
constexpr char32_t kFirstHangul = 0xAC00;
constexpr char32_t kLastHangul = 0xD7A3;

const char* IconvName(ETextEncoding encoding) {
    return encoding == ETextEncoding::kGbk ? "GB18030" : "UTF-8";
}

Replacement ReplacementIn(ETextEncoding encoding) {
    return encoding == ETextEncoding::kGbk ? ReplaceGbkByte : ReplaceByte;
}

/// Adds the characters to the scorer, each with its code in GB18030 where that has two bytes, a hanzi with its codes
/// in Big5 and EUC-JP, and a hangul syllable with its code in EUC-KR.
void Pair(std::string_view utf32, std::string_view gb18030, CImplausibility& scorer) {
    std::size_t at = 0;
    for (std::size_t next = 0; next + 4 <= utf32.size(); next += 4) {
        const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(utf32[next + index]); };
        SReadCharacter character = {byte(0) | byte(1) << 8 | byte(2) << 16 | char32_t{byte(3)} << 24};
        const auto lead = static_cast<unsigned char>(at < gb18030.size() ? gb18030[at] : 0);
        const auto trail = static_cast<unsigned char>(at + 1 < gb18030.size() ? gb18030[at + 1] : 0);
        const bool fourBytes = trail >= '0' && trail <= '9';
        if (lead >= 0x80 && !fourBytes) {
            character.gbCode = static_cast<std::uint16_t>(lead << 8 | trail);
        }
        at += lead < 0x80 ? 1 : fourBytes ? 4 : 2;
        if (character.code >= kFirstUnifiedHan && character.code <= kLastUnifiedHan) {
            thread_local CCharacterConverter big5("BIG5");
            thread_local CCharacterConverter eucJp("EUC-JP");
            character.big5Code = big5.TwoBytes(character.code);
            character.eucJpCode = eucJp.TwoBytes(character.code);
        } else if (character.code >= kFirstHangul && character.code <= kLastHangul) {
            thread_local CCharacterConverter eucKr("EUC-KR");
            character.eucKrCode = eucKr.TwoBytes(character.code);
        }
        scorer.Add(character);
    }
}

/// A long text is read in pieces of about this many bytes, so that what reading it takes beyond its bytes stays small.
constexpr std::size_t kPiece = std::size_t{1} << 16;

/// Where the piece of the bytes that begins at `from` ends: after a byte below '0', which in UTF-8 and in GB18030
/// alike is a character of its own and never part of another, so that the pieces read as the whole text does.
std::size_t PieceEnd(std::string_view bytes, std::size_t from) {
    if (bytes.size() - from <= kPiece) {
        return bytes.size();
    }
    const auto isBoundary = [](char byte) { return static_cast<unsigned char>(byte) < '0'; };
    const std::size_t limit = from + kPiece;
    for (std::size_t at = limit; at > from; --at) {
        if (isBoundary(bytes[at - 1])) {
            return at;
        }
    }
    const auto* next = std::find_if(bytes.data() + limit, bytes.data() + bytes.size(), isBoundary);
    return next == bytes.data() + bytes.size() ? bytes.size() : next - bytes.data() + 1;
}

/// Calls `each` with each piece of the bytes and whether it is the last, while it returns true.
template <typename Each>
bool EachPiece(std::string_view bytes, const Each& each) {
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t to = PieceEnd(bytes, from);
        if (!each(bytes.substr(from, to - from), to == bytes.size())) {
            return false;
        }
        from = to;
    }
    return true;
}

/// One reading of some bytes, and how it ends.
struct SReading {
    /// The bytes read, without a character that the end cuts, and, where they are one piece, their characters in
    /// UTF-32LE.
    std::string_view bytes;
    std::optional<std::string> utf32;
    ETextEncoding encoding = ETextEncoding::kUtf8;
    EReadingEnd end = EReadingEnd::kWhole;
    CImplausibility scorer;
    /// False until `Score`, and where it could not read the characters.
    bool isScored = false;

    /// Scores the characters, converting a long text again piece by piece. A reading in UTF-8 gives its characters
    /// their GB18030 codes only where every piece converts to GB18030, as the text does whole. A piece that no longer
    /// converts, as when iconv cannot be opened, leaves the reading unscored, and so the least plausible.
    void Score() {
        for (const bool withGbCodes : {true, false}) {
            scorer = {};
            bool isUnread = false;
            const bool paired = EachPiece(bytes, [&](std::string_view piece, bool) {
                const bool onePiece = utf32 && piece.size() == bytes.size();
                std::optional<SConverted> converted;
                if (!onePiece) {
                    converted = Convert(piece, IconvName(encoding), "UTF-32LE");
                    if (!converted) {
                        isUnread = true;
                        return false;
                    }
                }
                std::optional<SConverted> gb18030;
                if (encoding == ETextEncoding::kUtf8 && withGbCodes) {
                    gb18030 = Convert(piece, "UTF-8", "GB18030");
                    if (!gb18030) {
                        return false;
                    }
                }
                Pair(onePiece ? *utf32 : converted->text,
                     encoding == ETextEncoding::kGbk ? piece
                     : gb18030                       ? std::string_view(gb18030->text)
                                                     : "",
                     scorer);
                return true;
            });
            isScored = !isUnread;
            if (paired || isUnread) {
                return;
            }
        }
    }

    int Implausibility() const { return Total(end); }
    /// Read as ending so.
    int Total(EReadingEnd readAs) const { return isScored ? scorer.Total(readAs) : std::numeric_limits<int>::max(); }
};

/// Nothing when the bytes are not valid in that encoding, but for a character that the end of a full text cuts. With
/// `cutOnlyIfNeeded`, a full text that no end cuts is read as whole. It is left to score.
std::optional<SReading> ReadAs(std::string_view bytes, ETextEncoding encoding, ETextEnd end, bool cutOnlyIfNeeded) {
    std::optional<std::string> utf32;
    std::size_t cut = 0;
    const bool valid = EachPiece(bytes, [&](std::string_view piece, bool last) {
        std::optional<SConverted> converted = Convert(piece, IconvName(encoding), "UTF-32LE");
        if (!converted || (converted->cut > 0 && (end == ETextEnd::kWhole || !last))) {
            return false;
        }
        cut = converted->cut;
        if (last && piece.size() == bytes.size()) {
            utf32 = std::move(converted->text);
        }
        return true;
    });
    if (!valid) {
        return std::nullopt;
    }
    if (bytes.empty()) {
        utf32.emplace();
    }
    const std::string_view whole = bytes.substr(0, bytes.size() - cut);
    const bool readWhole = end == ETextEnd::kWhole || (cutOnlyIfNeeded && cut == 0);
    const EReadingEnd readingEnd = readWhole ? EReadingEnd::kWhole : cut > 0 ? EReadingEnd::kCut : EReadingEnd::kFull;
    return SReading{whole, std::move(utf32), encoding, readingEnd, {}};
}

/// The readings of some bytes in both encodings.
struct SReadings {
    SReadings(std::string_view text, ETextEnd end, bool cutOnlyIfNeeded = false)
        : bytes(text),
          utf8(ReadAs(text, ETextEncoding::kUtf8, end, cutOnlyIfNeeded)),
          gbk(ReadAs(text, ETextEncoding::kGbk, end, cutOnlyIfNeeded)) {
        if (utf8 && gbk) {
            utf8->Score();
            gbk->Score();
        }
    }

    /// Where both are valid, the one that reads as whole characters the bytes that the other drops as cut, and reads
    /// the bytes before them as plausibly, as a lone hanzi after ASCII is in GBK and a cut character in UTF-8. Nothing
    /// when neither does.
    std::optional<ETextEncoding> ReadsMore() const {
        if (!utf8 || !gbk) {
            return std::nullopt;
        }
        if (ReadsWhatItDrops(*utf8, *gbk)) {
            return ETextEncoding::kGbk;
        }
        return ReadsWhatItDrops(*gbk, *utf8) ? std::optional(ETextEncoding::kUtf8) : std::nullopt;
    }

    /// Where both are valid, the more plausible, GBK when neither is.
    ETextEncoding MorePlausible() const {
        if (const std::optional<ETextEncoding> more = ReadsMore()) {
            return *more;
        }
        return gbk->Implausibility() <= utf8->Implausibility() ? ETextEncoding::kGbk : ETextEncoding::kUtf8;
    }

    std::string_view bytes;
    std::optional<SReading> utf8;
    std::optional<SReading> gbk;

private:
    bool ReadsWhatItDrops(const SReading& cut, const SReading& other) const {
        const std::string_view kept = cut.bytes;
        const std::string_view dropped = bytes.substr(kept.size());
        if (cut.end != EReadingEnd::kCut || other.bytes.size() <= kept.size() || !IsValid(kept, other.encoding)) {
            return false;
        }
        std::optional<SReading> before = ReadAs(kept, other.encoding, ETextEnd::kWhole, false);
        before->Score();
        return IsValid(dropped, other.encoding, ETextEnd::kFull) &&
               before->Total(EReadingEnd::kFull) <= cut.Total(EReadingEnd::kFull);
    }
};

}  // namespace

bool IsUtf8(std::string_view bytes) {
    return IsValid(bytes, ETextEncoding::kUtf8);
}

CString FromGbk(std::string_view bytes) {
    return Decode(bytes, ETextEncoding::kGbk);
}

std::optional<std::string> ToGbk(const CString& text) {
    if (IsAscii(text.Str())) {
        return text.Str();
    }
    std::optional<SConverted> converted = Convert(text.Str(), "UTF-8", "GBK");
    return converted && converted->cut == 0 ? std::optional(std::move(converted->text)) : std::nullopt;
}

ETextEncoding GuessEncoding(std::string_view bytes, ETextEnd end) {
    if (bytes.starts_with(kUtf8Mark) || IsAscii(bytes)) {
        return ETextEncoding::kUtf8;
    }
    const SReadings readings(bytes, end);
    if (readings.utf8 && readings.gbk) {
        return readings.MorePlausible();
    }
    if (readings.utf8 || readings.gbk) {
        return readings.utf8 ? ETextEncoding::kUtf8 : ETextEncoding::kGbk;
    }
    // Valid in neither: the one that has to replace fewer bytes, or less of what reads well.
    const auto replaced = [&](ETextEncoding encoding) {
        const std::string text = Decode(bytes, encoding, end).Str();
        SReading reading = *ReadAs(text, ETextEncoding::kUtf8, ETextEnd::kWhole, false);
        reading.Score();
        return reading.Implausibility();
    };
    return replaced(ETextEncoding::kGbk) <= replaced(ETextEncoding::kUtf8) ? ETextEncoding::kGbk : ETextEncoding::kUtf8;
}

bool IsValid(std::string_view bytes, ETextEncoding encoding, ETextEnd end) {
    if (IsAscii(bytes)) {
        return true;
    }
    return ReadAs(bytes, encoding, end, false).has_value();
}

ETextEncoding GuessCommonEncoding(std::span<const std::string_view> texts, ETextEnd end) {
    int utf8Advantage = 0;
    bool allAscii = true;
    for (const std::string_view text : texts) {
        if (IsAscii(text)) {
            continue;
        }
        allAscii = false;
        const SReadings readings(text, end, true);
        const std::optional<ETextEncoding> more = readings.ReadsMore();
        if (more) {
            utf8Advantage += *more == ETextEncoding::kUtf8 ? kValidInOne : -kValidInOne;
        } else if (readings.utf8 && readings.gbk) {
            utf8Advantage += readings.gbk->Implausibility() - readings.utf8->Implausibility();
        } else if (readings.utf8 || readings.gbk) {
            utf8Advantage += readings.utf8 ? kValidInOne : -kValidInOne;
        }
    }
    return allAscii || utf8Advantage > 0 ? ETextEncoding::kUtf8 : ETextEncoding::kGbk;
}

CString Decode(std::string_view bytes, ETextEncoding encoding, ETextEnd end) {
    if (IsAscii(bytes)) {
        return CString(bytes);
    }
    if (std::optional<std::string> text = ConvertValid(bytes, IconvName(encoding), end)) {
        return CString(std::move(*text));
    }
    return ConvertAll(bytes, IconvName(encoding), ReplacementIn(encoding), end);
}

namespace {

/// The reading that a mark or a declaration gives, and the bytes that are left to guess when it gives none.
std::optional<std::string> Declared(std::string_view& bytes, std::string_view declared, ETextEnd end) {
    for (const auto& [mark, encoding] : kMarks) {
        if (bytes.starts_with(mark)) {
            bytes.remove_prefix(mark.size());
            return ConvertValid(bytes, encoding, end);
        }
    }
    const std::string name = EncodingName(declared);
    if (name.empty()) {
        return std::nullopt;
    }
    const bool isGbk = std::ranges::find(kGbkNames, name) != std::end(kGbkNames);
    return ConvertValid(bytes, isGbk ? "GB18030" : name.c_str(), end);
}

}  // namespace

std::optional<CString> DecodeValidText(std::string_view bytes, std::string_view declared, ETextEnd end) {
    if (std::optional<std::string> text = Declared(bytes, declared, end)) {
        return CString(std::move(*text));
    }
    const ETextEncoding encoding = GuessEncoding(bytes, end);
    if (std::optional<std::string> text = ConvertValid(bytes, IconvName(encoding), end)) {
        return CString(std::move(*text));
    }
    return std::nullopt;
}

CString DecodeText(std::string_view bytes, std::string_view declared, ETextEnd end) {
    if (std::optional<std::string> text = Declared(bytes, declared, end)) {
        return CString(std::move(*text));
    }
    return Decode(bytes, GuessEncoding(bytes, end), end);
}
