#include <gmock/gmock.h>

#include "classlib/File.h"
#include "dkupublicdata/settings/FIniFile.h"
#include "dkupublicdata/settings/PlainIniFile.h"
#include "support/Names.h"
#include "support/TemporaryFolder.h"

using namespace std::string_literals;

namespace {

class PlainIniFile : public ::testing::Test {
protected:
    CPlainIniFile Given(std::string_view contents) { return CPlainIniFile(folder.Write("peer.ini", contents)); }
    std::string Bytes() const { return CFile::ReadAll(folder.Path("peer.ini")).value_or("missing"); }

    TemporaryFolder folder;
};

TEST_F(PlainIniFile, WritesEachValueAsItStandsAndRefusesWhatALineCannotHold) {
    const std::pair<CString, std::optional<std::string>> cases[] = {
        {R"(a"b%{22}%c;d#e=[f]\)", R"(Key=a"b%{22}%c;d#e=[f]\)"},
        {"密钥 2", "Key=密钥 2"},
        {"", "Key="},
        {"   .   .   .   ", R"(Key="   .   .   .   ")"},
        {R"("q")", R"(Key=""q"")"},
        {"'q'", R"(Key="'q'")"},
        {"a\nb", std::nullopt},
        {"a\r\nKey2=injected", std::nullopt},
        {"a\tb", std::nullopt},
        {"a\0b"s, std::nullopt},
        {"\x7f", std::nullopt},
        {"\xff", std::nullopt},
    };
    for (const auto& [value, line] : cases) {
        CPlainIniFile file = Given("[S]\nKey=old\n");
        EXPECT_EQ(file.CanHold(value), line.has_value()) << value;
        EXPECT_EQ(file.SetData("S", {{"Key", value}}), line.has_value()) << value;
        EXPECT_EQ(Bytes(), "[S]\n" + line.value_or("Key=old") + "\n") << value;
        EXPECT_EQ(file.GetData("S", "Key", "absent"), line ? value : "old") << value;
    }
}

TEST_F(PlainIniFile, ChangesOnlyTheLinesOfItsEntries) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "[System]\nKey=new\n"},
        {"[Other]\nA=1", "[Other]\nA=1\n[System]\nKey=new\n"},
        {"; peer\r\n[system]\r\n  key = old \r\nNext=2\r\nKey=second\r\n",
         "; peer\r\n[system]\r\n  key =new\r\nNext=2\r\nKey=second\r\n"},
        {"[System]\nA=1\n\n; next\n[Video]\nKey=other\n", "[System]\nA=1\nKey=new\n\n; next\n[Video]\nKey=other\n"},
        {"\xEF\xBB\xBF[System]\nA=%{22}\n", "\xEF\xBB\xBF[System]\nA=%{22}\nKey=new\n"},
        {"[System]\nA=\xD6\xD0\xCE\xC4\nB=\xff\n", "[System]\nA=\xD6\xD0\xCE\xC4\nB=\xff\nKey=\xD0\xC2\n"},
    };
    for (const auto& [before, after] : cases) {
        CPlainIniFile file = Given(before);
        ASSERT_TRUE(file.SetData("System", {{"Key", after.find('\xD0') == std::string::npos ? "new" : "新"}}))
            << before;
        EXPECT_EQ(Bytes(), after);
    }
    EXPECT_FALSE(Given("[System]\nA=\xD6\xD0\xCE\xC4\n").SetData("System", {{"Key", "😀"}}));
    EXPECT_EQ(Bytes(), "[System]\nA=\xD6\xD0\xCE\xC4\n");
}

TEST_F(PlainIniFile, ReadsTheFirstEntryWithoutItsBlanksAndOnePairOfQuotes) {
    const CPlainIniFile file =
        Given("K=top\n[Sys]\r\n  Video Key =  'k'  \r\nvideo key=second\r\nB=\xD6\xD0\xCE\xC4\n[sys]\r\nV=\"\"\n");
    EXPECT_EQ(file.GetData("SYS", "VIDEO KEY", ""), "k");
    EXPECT_EQ(file.GetData("Sys", "V", "absent"), "absent");
    EXPECT_EQ(file.GetData("sys", "B", ""), "中文");
    EXPECT_EQ(file.GetData("", "K", ""), "");
    EXPECT_EQ(CPlainIniFile(folder.Path("missing.ini")).GetData("Sys", "Video Key", "default"), "default");
}

TEST_F(PlainIniFile, TellsGbkFromUtf8AsEveryReaderDoesAndKeepsWhatItWritesReadable) {
    // 谢伟 in GBK is also valid UTF-8 ("лΰ"); café and Grüße are UTF-8 without a character of three bytes.
    EXPECT_EQ(Given("[Video]\nName=\xD0\xBB\xCE\xB0\n").GetData("Video", "Name", ""), "谢伟");
    EXPECT_EQ(Given("[Video]\nName=café\nOther=Grüße\n").GetData("Video", "Other", ""), "Grüße");

    // A lone é would turn a file of UTF-8 into one that reads as GBK.
    CPlainIniFile file = Given("[Video]\nName=Key\n");
    EXPECT_FALSE(file.CanHold("é"));
    EXPECT_FALSE(file.SetData("Video", {{"Name", "é"}}));
    EXPECT_EQ(Bytes(), "[Video]\nName=Key\n");
    EXPECT_TRUE(file.CanHold("Café München"));
    ASSERT_TRUE(file.SetData("Video", {{"Name", "Café München"}}));
    EXPECT_EQ(file.GetData("Video", "Name", ""), "Café München");
}

TEST_F(PlainIniFile, ReadsZeroBytesAndEveryLineEndAsTheOtherIniReaderDoes) {
    const std::string files[] = {
        "[S]\nA=x\0y\nB=2\n\0\nC=3"s,
        "[S]\rA=x\0y\rB=2\r\0\rC=3\r"s,
        "[S]\r\nA=x\0y\r\nB=2\r\n\0\r\nC=3\r\n"s,
        "[S]\nA=x\0y\r\nB=2\r\0\nC=3"s,
        "\xEF\xBB\xBF[S]\rA=x\0y\rB=2\r\0\rC=3"s,
        "[S]\rA=x\0y\rB=2\r\0\rC=3\r\xD6\xD0=\xCE\xC4"s,
    };
    for (const std::string& contents : files) {
        const CPlainIniFile plain = Given(contents);
        const CFIniFile other(folder.Path("peer.ini"));
        for (const auto& [key, value] : {std::pair{"A", "x\uFFFDy"}, {"B", "2"}, {"C", "3"}}) {
            EXPECT_EQ(plain.GetData("S", key, "absent"), value) << contents;
            EXPECT_EQ(other.GetDataString("S", key, "absent"), value) << contents;
        }
    }
    // A new entry ends its line as the file's first line does.
    CPlainIniFile file = Given("[S]\rA=1");
    ASSERT_TRUE(file.SetData("S", {{"B", "2"}}));
    EXPECT_EQ(Bytes(), "[S]\rA=1\rB=2\r");
}

TEST_F(PlainIniFile, ReadsEachLineInTheEncodingThatTheFileAgreesOnAsTheOtherReaderDoes) {
    const std::vector<std::string_view> inUtf8 = {"北京西站", "上海虹桥", "王小明", "Tür offen", "สมชาย", "🆘"};
    const std::vector<std::string_view> inGbk = {"北京西站", "上海虹桥", "王小明", "A楼", "谢伟", "欧阳建国"};
    for (const bool gbk : {false, true}) {
        const auto encode = [&](std::string_view text) { return gbk ? InGbk(text) : std::string(text); };
        const std::string station = encode("北京西站");
        // One line of a name file is damaged: a value cut inside its last character, a stray byte, or a line in the
        // other encoding, which is read in the file's as any other broken line is.
        const std::pair<std::string, std::string> damages[] = {
            {station.substr(0, station.size() - 1), "北京西"},
            {station + "\xFF", "北京西站\uFFFD"},
            {gbk ? std::string("前门开启") : InGbk("前门开启"),
             gbk ? "鍓嶉棬寮€鍚\uFFFD" : "ǰ\uFFFDſ\uFFFD\uFFFD\uFFFD"},
        };
        for (const auto& [damaged, read] : damages) {
            std::string contents = "[config]\r\n";
            const std::vector<std::string_view>& names = gbk ? inGbk : inUtf8;
            for (std::size_t index = 0; index < names.size(); ++index) {
                contents += FormatText("%d=", static_cast<int>(index)).Str() + encode(names[index]) + "\r\n";
            }
            const CPlainIniFile plain = Given(contents + "damaged=" + damaged + "\r\n");
            const CFIniFile other(folder.Path("peer.ini"));
            for (std::size_t index = 0; index < names.size(); ++index) {
                const CString key = FormatText("%d", static_cast<int>(index));
                EXPECT_EQ(plain.GetData("config", key, ""), CString(names[index])) << damaged;
                EXPECT_EQ(other.GetDataString("config", key, ""), CString(names[index])) << damaged;
            }
            EXPECT_EQ(plain.GetData("config", "damaged", ""), read);
            EXPECT_EQ(other.GetDataString("config", "damaged", ""), read);
        }
    }
}

}  // namespace
