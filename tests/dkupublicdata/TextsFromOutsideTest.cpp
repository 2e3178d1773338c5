/*
 * Feeds raw bytes to `DecodeText` and to two INI readers, and expects the same text from every
 * reader a case selects. Each row of the case table becomes one test, and its `readers` mask
 * decides which branches of the test body run. For the INI readers the bytes become the value of
 * `Name` in a temporary file, after the row's own lines, so those lines can affect how the value
 * is read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "classlib/Encoding.h"
#include "dkupublicdata/settings/FIniFile.h"
#include "dkupublicdata/settings/PlainIniFile.h"
#include "support/TemporaryFolder.h"

// Texts that fleets write, as an outside test of every reader of undeclared texts found them read wrong.

namespace {

/// Which readers a case goes through.
enum EReaders { kDecode = 1, kIni = 2, kEvery = kDecode | kIni };

struct STextCase {
    const char* name;
    /// The value in hex, as it came.
    const char* hex;
    /// What `DecodeText` is told of its end; an INI line is never told.
    ETextEnd end;
    /// In an INI file, the lines before the value's, which give the file its encoding.
    std::vector<std::string> before;
    const char* expected;
    // A row that leaves this out goes through all three readers, so its one expected text must
    // hold for each.
    int readers = kEvery;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `STextCase`.
void PrintTo(const STextCase& given, std::ostream* stream) {
    *stream << given.name << " (" << given.hex << ")";
}

// Two digits make one byte, so "e9aa" gives E9 AA. A last odd digit is dropped, and `std::stoi`
// throws on a pair that does not begin with a hex digit.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    }
    return bytes;
}

class Texts : public ::testing::TestWithParam<STextCase> {
protected:
    TemporaryFolder folder;
};

TEST_P(Texts, ReadAsTheyWereWritten) {
    const STextCase& given = GetParam();
    const std::string bytes = FromHex(given.hex);
    if (given.readers & kDecode) {
        EXPECT_EQ(DecodeText(bytes, {}, given.end).Str(), given.expected) << "DecodeText";
    }
    if (given.readers & kIni) {
        std::string contents = "[config]\r\n";
        for (const std::string& line : given.before) {
            contents += line + "\r\n";
        }
        const CString path = folder.Write("names.ini", contents + "Name=" + bytes + "\r\n");
        // The default "absent" tells a value that was not found from one that was read wrongly.
        EXPECT_EQ(CFIniFile(path).GetDataString("config", "Name", "absent").Str(), given.expected) << "CFIniFile";
        EXPECT_EQ(CPlainIniFile(path).GetData("config", "Name", "absent").Str(), given.expected) << "CPlainIniFile";
    }
}

// Pure ASCII, so these lines fit UTF-8 and GBK alike and settle nothing about the value after
// them.
const std::vector<std::string> kAddress = {"IP=10.0.0.5", "Port=6605"};
const std::vector<std::string> kRussianNames = {"1=Иван", "2=Пётр"};

// The cases turn on bytes that fit more than one encoding, or on characters cut short. C3 BC, for
// instance, is ü in UTF-8 but also a valid GBK pair. In `CyrillicCutInAUtf8File` the bytes D0 AF
// D0 BD D0 give Я and н, and the lone lead byte D0 at the end is dropped. A stray FF in the middle
// becomes U+FFFD instead.
const STextCase kCases[] = {
    {"MarkBlankWord", "d6b02061", ETextEnd::kWhole, {}, "职 a"},
    {"OneHanziAfterAsciiLines", "e9aa", ETextEnd::kFull, kAddress, "楠"},
    {"GbkPlateRoute", "553332343034c5a9e8b4", ETextEnd::kWhole, {}, "U32404农璐", kIni},
    {"GbkPlace", "ecbab5c2", ETextEnd::kWhole, {}, "旌德", kIni},
    {"CyrillicCutInAUtf8File", "d0afd0bdd0", ETextEnd::kWhole, kRussianNames, "Ян", kIni},
    {"LatinCutInAUtf8File", "4dc3bcc3", ETextEnd::kWhole, {"1=José"}, "Mü", kIni},
    {"StrayByteInAUtf8File", "d09fd0b5ffd182d180", ETextEnd::kWhole, kRussianNames, "Пе\uFFFDтр", kIni},
    {"RussianAddress", "d0bfd1802e20d09cd0b8d180d0b0", ETextEnd::kWhole, {}, "пр. Мира"},
    {"RussianPlate", "d0a22030323420d0a2d0a1203738", ETextEnd::kWhole, {}, "Т 024 ТС 78"},
    {"RussianInitials", "d0a8d0b0d180d0bed0b2d0b020d0a12e20d0ad2e", ETextEnd::kWhole, {}, "Шарова С. Э."},
    {"UkrainianApostrophe", "d094d0b5d0bccabcd18fd0bdd18ed0ba", ETextEnd::kWhole, {}, "Демʼянюк"},
    {"PolishRequestStop", "4c69706f7761206e2fc5bc", ETextEnd::kWhole, {}, "Lipowa n/ż"},
    {"GreekSquare", "cea0cebb2e20ce9fcebccebfcebdcebfceafceb1cf82", ETextEnd::kWhole, {}, "Πλ. Ομονοίας"},
    {"TurkishPlateInAFullField", "32373754204bc3bc", ETextEnd::kFull, {}, "277T Kü", kDecode},
    {"CzechRouteInAFullField", "4c696e6b612032303220c5bd", ETextEnd::kFull, {}, "Linka 202 Ž", kDecode},
    {"VietnameseName", "4cc3aa2054c3ba", ETextEnd::kWhole, {}, "Lê Tú"},
    {"VietnameseNameOfTwoWords", "54c3b42054c3ba", ETextEnd::kWhole, {}, "Tô Tú"},
    {"SpanishWordOfTwoLetters", "53c3a9", ETextEnd::kWhole, {}, "Sé"},
    {"GbkDriverInAFullField", "513837313730ecaf", ETextEnd::kFull, {}, "Q87170殳"},
};

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(FoundFromOutside, Texts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
