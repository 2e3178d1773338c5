#include "classlib/Encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "classlib/Plausibility.h"

namespace {

constexpr std::pair<std::string_view, const char*> kMarks[] = {
    {kUtf8Mark, "UTF-8"}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};
constexpr std::string_view kGbkNames[] = {"GBK", "GB2312", "GB18030", "CP936", "EUC-CN", "X-GBK"};
constexpr std::size_t kLongestEncodingName = 40;

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char byte) { return byte < 0x80; });
}

/// What stands for a byte that is no part of a character.
using Replacement = std::string_view (*)(unsigned char byte);

std::string_view ReplaceByte(unsigned char) {
    return "\uFFFD";
}

std::string_view ReplaceGbkByte(unsigned char byte) {
    constexpr unsigned char kEuroOfCodePage936 = 0x80;
    return byte == kEuroOfCodePage936 ? "\u20AC" : "\uFFFD";
}

/// Without a replacement, a byte that is no part of a character fails the conversion.
std::optional<std::string> Convert(std::string_view input, const char* from, const char* to,
                                   Replacement replace = nullptr) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    constexpr std::size_t kMostGrowth = 4;
    std::string output(input.size() * kMostGrowth + kMostGrowth, '\0');
    std::size_t done = 0;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    bool failed = false;
    while (!failed) {
        char* out = output.data() + done;
        std::size_t outLeft = output.size() - done;
        const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        done = out - output.data();
        if (converted) {
            break;
        }
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
        } else if (replace) {
            const std::string_view replacement = replace(static_cast<unsigned char>(*in));
            output.resize(std::max(output.size(), done + replacement.size() + inLeft * kMostGrowth));
            done += replacement.copy(output.data() + done, replacement.size());
            ++in;
            --inLeft;
        } else {
            failed = true;
        }
    }
    iconv_close(converter);
    if (failed) {
        return std::nullopt;
    }
    output.resize(done);
    return output;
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

/// The characters, each with its code in GB18030 where that has two bytes.
TextReading Pair(std::string_view utf32, std::string_view gb18030) {
    TextReading reading;
    std::size_t at = 0;
    for (std::size_t next = 0; next + 4 <= utf32.size(); next += 4) {
        const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(utf32[next + index]); };
        SReadCharacter character = {byte(0) | byte(1) << 8 | byte(2) << 16 | char32_t{byte(3)} << 24, 0};
        const auto lead = static_cast<unsigned char>(at < gb18030.size() ? gb18030[at] : 0);
        const auto trail = static_cast<unsigned char>(at + 1 < gb18030.size() ? gb18030[at + 1] : 0);
        const bool fourBytes = trail >= '0' && trail <= '9';
        if (lead >= 0x80 && !fourBytes) {
            character.gbCode = static_cast<std::uint16_t>(lead << 8 | trail);
        }
        at += lead < 0x80 ? 1 : fourBytes ? 4 : 2;
        reading.push_back(character);
    }
    return reading;
}

/// The length of the UTF-8 character that the end begins but does not finish; 0 when it finishes its last one or
/// begins none that could be finished.
std::size_t Utf8CutLength(std::string_view bytes) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    constexpr std::size_t kLongest = 4;
    std::size_t start = bytes.size();
    while (start > 0 && bytes.size() - start < kLongest - 1 && (byte(start - 1) & 0xC0) == 0x80) {
        --start;
    }
    if (start == 0) {
        return 0;
    }
    const unsigned char lead = byte(--start);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? kLongest
                                                              : 0;
    const std::size_t given = bytes.size() - start;
    if (given >= length) {
        return 0;
    }
    // Some leads allow only part of the range of continuation bytes after them.
    const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    return given < 2 || (byte(start + 1) >= lowest && byte(start + 1) <= highest) ? given : 0;
}

/// The same for GB18030, whose characters have one, two or four bytes.
std::size_t GbCutLength(std::string_view bytes) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    std::size_t at = 0;
    while (at < bytes.size()) {
        const bool single = byte(at) < 0x81 || byte(at) == 0xFF;
        const bool fourBytes = !single && at + 1 < bytes.size() && std::isdigit(byte(at + 1));
        const std::size_t length = single ? 1 : fourBytes ? 4 : 2;
        if (at + length > bytes.size()) {
            return bytes.size() - at;
        }
        at += length;
    }
    return 0;
}

/// The bytes without a character that their end cuts.
std::string_view WholeCharacters(std::string_view bytes, ETextEncoding encoding) {
    return bytes.substr(0,
                        bytes.size() - (encoding == ETextEncoding::kGbk ? GbCutLength(bytes) : Utf8CutLength(bytes)));
}

/// The characters of one reading, and whether it drops a character that the end cuts.
struct SReading {
    TextReading characters;
    bool cut = false;

    int Implausibility() const { return ::Implausibility(characters, cut); }
};

/// Nothing when the bytes are not valid in that encoding apart from a character that the end cuts.
std::optional<SReading> ReadAs(std::string_view bytes, ETextEncoding encoding) {
    const bool isGb = encoding == ETextEncoding::kGbk;
    const std::string_view whole = WholeCharacters(bytes, encoding);
    const std::optional<std::string> utf32 = Convert(whole, isGb ? "GB18030" : "UTF-8", "UTF-32LE");
    if (!utf32) {
        return std::nullopt;
    }
    const std::string gb18030 = isGb ? std::string(whole) : Convert(whole, "UTF-8", "GB18030").value_or("");
    return SReading{Pair(*utf32, gb18030), whole.size() < bytes.size()};
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    return IsAscii(bytes) || Convert(bytes, "UTF-8", "UTF-32LE").has_value();
}

CString FromGbk(std::string_view bytes) {
    return IsAscii(bytes) ? CString(bytes) : Convert(bytes, "GB18030", "UTF-8", ReplaceGbkByte).value_or("");
}

std::optional<std::string> ToGbk(const CString& text) {
    return IsAscii(text.Str()) ? std::optional(text.Str()) : Convert(text.Str(), "UTF-8", "GBK");
}

ETextEncoding GuessEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark) || IsAscii(bytes)) {
        return ETextEncoding::kUtf8;
    }
    const std::optional<SReading> asUtf8 = ReadAs(bytes, ETextEncoding::kUtf8);
    if (!asUtf8) {
        return ETextEncoding::kGbk;
    }
    const std::optional<SReading> asGbk = ReadAs(bytes, ETextEncoding::kGbk);
    return asGbk && asGbk->Implausibility() <= asUtf8->Implausibility() ? ETextEncoding::kGbk : ETextEncoding::kUtf8;
}

CString Decode(std::string_view bytes, ETextEncoding encoding) {
    const std::string_view whole = WholeCharacters(bytes, encoding);
    if (encoding == ETextEncoding::kGbk) {
        return FromGbk(whole);
    }
    return IsUtf8(whole) ? CString(whole) : Convert(whole, "UTF-8", "UTF-8", ReplaceByte).value_or("");
}

CString DecodeText(std::string_view bytes, std::string_view declared) {
    for (const auto& [mark, encoding] : kMarks) {
        if (bytes.starts_with(mark)) {
            return Convert(bytes.substr(mark.size()), encoding, "UTF-8", ReplaceByte).value_or("");
        }
    }
    const std::string name = EncodingName(declared);
    if (!name.empty()) {
        const bool isGbk = std::ranges::find(kGbkNames, name) != std::end(kGbkNames);
        if (std::optional<std::string> text = Convert(bytes, isGbk ? "GB18030" : name.c_str(), "UTF-8")) {
            return CString(std::move(*text));
        }
    }
    return Decode(bytes, GuessEncoding(bytes));
}
