#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <tuple>

#include "classlib/Encoding.h"
#include "support/ByIconv.h"
#include "support/Names.h"

using namespace std::string_literals;

namespace {

/// By iconv's decoder of UTF-32, which refuses what lies beyond Unicode.
bool IsUnicode(std::string_view text) {
    return ByIconv(text, "UTF-8", "UTF-32LE").has_value();
}

void ExpectRead(const std::string& bytes, std::string_view text, ETextEncoding encoding) {
    EXPECT_EQ(GuessEncoding(bytes), encoding) << text;
    EXPECT_EQ(DecodeText(bytes).Str(), text);
}

/// The text in that encoding as a field of `size` bytes holds it, cut inside a character if need be; and the whole
/// characters that the field holds.
std::pair<std::string, std::string> InField(std::string_view text, std::size_t size, ETextEncoding encoding) {
    const auto encode = [&](std::string_view part) {
        return encoding == ETextEncoding::kGbk ? InGbk(part) : std::string(part);
    };
    std::string whole;
    std::string bytes;
    while (!text.empty()) {
        std::size_t length = 1;
        while (length < text.size() && (text[length] & 0xC0) == 0x80) {
            ++length;
        }
        const std::string character = encode(text.substr(0, length));
        if (bytes.size() + character.size() <= size) {
            whole += text.substr(0, length);
        }
        bytes += character.substr(0, size - bytes.size());
        text.remove_prefix(bytes.size() < size ? length : text.size());
    }
    return {bytes, whole};
}

}  // namespace

TEST(EncodingRule, ReadsEveryNameInTheEncodingItCameIn) {
    ForEachWord(kChineseNames, [](std::string_view name) {
        ExpectRead(InGbk(name), name, ETextEncoding::kGbk);
        ExpectRead(std::string(name), name, ETextEncoding::kUtf8);
        // As a name file holds it.
        ExpectRead("[config]\r\n9000002=" + InGbk(name) + "\r\n", "[config]\r\n9000002=" + std::string(name) + "\r\n",
                   ETextEncoding::kGbk);
    });
    ForEachWord(kUtf8Words, [](std::string_view word) { ExpectRead(std::string(word), word, ETextEncoding::kUtf8); });
    for (const std::string_view phrase : kUtf8Phrases) {
        ExpectRead(std::string(phrase), phrase, ETextEncoding::kUtf8);
    }
}

TEST(EncodingRule, DropsTheCharacterThatAFullFieldCuts) {
    std::vector<std::string> texts(std::begin(kLongTexts), std::end(kLongTexts));
    // From each name on, as many as a recorder's id field of 40 bytes holds, with blanks between them.
    std::vector<std::string_view> names;
    ForEachWord(kChineseNames, [&](std::string_view name) { names.push_back(name); });
    for (std::size_t first = 0; first < names.size(); ++first) {
        std::string text;
        for (std::size_t next = first; text.size() < 40; ++next) {
            text += std::string(names[next % names.size()]) + " ";
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (const ETextEncoding encoding : {ETextEncoding::kUtf8, ETextEncoding::kGbk}) {
            const std::size_t size = encoding == ETextEncoding::kGbk ? InGbk(text).size() - 1 : text.size() - 1;
            for (const std::size_t field : {size, std::min<std::size_t>(size, 40), std::min<std::size_t>(size, 39)}) {
                const auto [bytes, whole] = InField(text, field, encoding);
                EXPECT_EQ(GuessEncoding(bytes, ETextEnd::kFull), encoding) << text << " in " << field << " bytes";
                EXPECT_EQ(DecodeText(bytes, {}, ETextEnd::kFull).Str(), whole) << text << " in " << field << " bytes";
            }
        }
    }
}

TEST(EncodingRule, ReadsACutOnlyWhereTheTextFillsItsField) {
    for (const auto& [text, field] : kTextsInFields) {
        for (const ETextEncoding encoding : {ETextEncoding::kUtf8, ETextEncoding::kGbk}) {
            const auto [bytes, whole] = InField(text, field, encoding);
            const ETextEnd end = bytes.size() == field ? ETextEnd::kFull : ETextEnd::kWhole;
            EXPECT_EQ(GuessEncoding(bytes, end), encoding) << text << " in " << field << " bytes";
            EXPECT_EQ(DecodeText(bytes, {}, end).Str(), whole) << text << " in " << field << " bytes";
        }
    }
    // A character that a text ends inside where nothing cut it is broken, as a stray byte is.
    // A route cut after the first byte of its last character reads alike in both encodings.
    const std::tuple<std::string, std::string, std::string> ends[] = {
        {"Tür\xC3", "Tür\uFFFD", "Tür"},
        {InGbk("北京") + "\xCE", "北京\uFFFD", "北京"},
        {"\xE5\x89\x8D\xE9\x97", "前\uFFFD", "前"},
        {"Y424\xE8", "Y424\uFFFD", "Y424"},
        {InGbk("C826路").substr(0, 5), "C826\uFFFD", "C826"},
    };
    for (const auto& [bytes, whole, full] : ends) {
        EXPECT_EQ(DecodeText(bytes).Str(), whole);
        EXPECT_EQ(DecodeText(bytes, {}, ETextEnd::kFull).Str(), full);
    }
}

TEST(EncodingRule, GivesNothingButUnicodeWhateverTheBytes) {
    // Beyond U+10FFFF, which the decoder of UTF-8 alone would let through, and surrogates.
    for (const std::string& bytes : {"a\xF4\x90\x80\x80"s, "\xF4\xB9\xB9\xB9\xB9\xB9"s, "\xED\xA0\x80\xE9"s}) {
        for (const ETextEnd end : {ETextEnd::kWhole, ETextEnd::kFull}) {
            EXPECT_TRUE(IsUnicode(DecodeText(bytes, {}, end).Str())) << bytes;
            EXPECT_TRUE(IsUnicode(DecodeText(bytes, "UTF-8", end).Str())) << bytes;
            EXPECT_TRUE(IsUnicode(Decode(bytes, ETextEncoding::kUtf8, end).Str())) << bytes;
            EXPECT_FALSE(IsUtf8(bytes)) << bytes;
        }
    }
}

TEST(EncodingRule, DecidesTheUndecidedAsTheRuleSays) {
    // Words of one or two letters from the first half of the Greek or Cyrillic alphabet, an accented letter alone,
    // and a sign after a number, are also common hanzi in GBK.
    for (const char* word : {"он", "да", "να", "Ян", "רע", "أب", "é", "25°"}) {
        EXPECT_EQ(GuessEncoding(word), ETextEncoding::kGbk) << word;
    }
    EXPECT_EQ(DecodeText("он"), "芯薪");
    // A capital and a hanzi read as a word of a capital and a small letter.
    EXPECT_EQ(DecodeText(InGbk("A猫")), "Aè");
    EXPECT_EQ(DecodeText(InGbk("E茅")), "Eé");
    // The two bytes that a full field leaves of a route's last character are a hanzi in GBK.
    EXPECT_EQ(DecodeText("Y424\xE8\xB7", {}, ETextEnd::kFull), "Y424璺");
}

TEST(EncodingRule, AMarkOrADeclarationWins) {
    const std::string xieWei = InGbk("谢伟");
    const std::string munich = "Caf\xE9 M\xFCnchen";
    const std::pair<std::pair<std::string, const char*>, const char*> cases[] = {
        {{"\xEF\xBB\xBF" + xieWei, ""}, "лΰ"},
        {{"\xEF\xBB\xBF" + xieWei, "GBK"}, "лΰ"},
        {{std::string("\xFF\xFE\x22\x8C\x1F\x4F", 6), ""}, "谢伟"},
        {{munich, "ISO-8859-1"}, "Café München"},
        {{munich, "iso-8859-1"}, "Café München"},
        {{xieWei, "UTF-8"}, "лΰ"},
        {{"\xD0\xBE\xD0\xBD", "gb2312"}, "芯薪"},
        {{"\xD0\xBE\xD0\xBD", "utf-8"}, "он"},
        // Marks and declarations that the bytes belie, or that name no encoding, tell nothing.
        {{"\xEF\xBB\xBF" + InGbk("北京"), ""}, "北京"},
        {{InGbk("北京"), "UTF-8"}, "北京"},
        {{xieWei, "NO-SUCH-ENCODING"}, "谢伟"},
        {{xieWei, "UTF-8//IGNORE"}, "谢伟"},
        {{xieWei, " UTF-8"}, "谢伟"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(DecodeText(given.first, given.second), expected) << given.second;
        EXPECT_EQ(DecodeValidText(given.first, given.second), expected) << given.second;
    }
    // Bytes that no encoding reads whole.
    for (const std::string& broken : {"Caf\xE9 M\xFCnchen"s, "\xEF\xBB\xBF" + InGbk("北京") + "\xFF"}) {
        EXPECT_FALSE(DecodeValidText(broken, "UTF-8").has_value()) << broken;
        EXPECT_TRUE(DecodeText(broken, "UTF-8").Str().find("\uFFFD") != std::string::npos) << broken;
    }
}

TEST(EncodingRule, DecidesALongTextAsTheTextsInIt) {
    // A long text is weighed in pieces of 64 KiB; a line that the end of one parts, at any of its bytes, counts as it
    // does alone. Lines of ASCII before it weigh nothing and stand in no phrase with it.
    const std::string texts[] = {
        "Lipowa n/\xC5\xBC",  "\xCE\xA0\xCE\xBB. \xCE\x9F\xCE\xBC\xCE\xBF\xCE\xBD\xCE\xBF\xCE\xAF\xCE\xB1\xCF\x82",
        "Linka 202 \xC5\xBD", "\xD0\xAF\xD0\xBD",
        "Q87170\xEC\xAF",     InGbk("旌德 城市公交 25°")};
    constexpr std::size_t kPiece = 65536;
    for (const std::string& text : texts) {
        for (std::size_t start = kPiece - text.size() - 1; start <= kPiece + 1; ++start) {
            const std::string longText = std::string(start - 1, 'x') + "\n" + text;
            for (const ETextEnd end : {ETextEnd::kWhole, ETextEnd::kFull}) {
                EXPECT_EQ(GuessEncoding(longText, end), GuessEncoding(text, end)) << text << " at " << start;
            }
        }
    }
}
