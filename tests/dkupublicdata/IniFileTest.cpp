#include <gmock/gmock.h>

#include <filesystem>

#include "classlib/Encoding.h"
#include "support/Fakes.h"
#include "support/FreshData.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::string_literals;

namespace {

class IniFile : public ::testing::Test {
protected:
    CFIniFile Given(std::string_view contents) { return CFIniFile(folder.Write("test.ini", contents)); }
    std::string Bytes() { return CFile::ReadAll(folder.Path("test.ini")).value_or(""); }

    static CStringArray Keys(const CFIniFile& file, const CString& section) {
        CStringArray keys = {"stale"};
        file.GetDataSection(section, keys);
        return keys;
    }

    TemporaryFolder folder;
};

TEST_F(IniFile, KeepsOrderCommentsAndSemicolonsAndIgnoresTheCaseOfSections) {
    CFIniFile file = Given("\xEF\xBB\xBF; why\r\n[ServerIp]\r\nz[1] = a;b; \r\nb=C:\\new\\100%\r\n");
    EXPECT_TRUE(file.SetData("SERVERIP", "a", 7));
    EXPECT_TRUE(file.SetData("ServerIP", "b", file.GetDataString("serverip", "b", "") + "!"));

    EXPECT_THAT(Keys(file, "ServerIP"), ElementsAre("z[1]", "b", "a"));
    EXPECT_THAT(Keys(file, "absent"), ElementsAre());
    EXPECT_EQ(file.GetDataString("ServerIp", "z[1]", ""), "a;b;");
    EXPECT_EQ(file.GetDataString("ServerIp", "absent", "default"), "default");
    EXPECT_THAT(Bytes(), HasSubstr("; why"));
    EXPECT_THAT(Bytes(), HasSubstr("b=C:\\new\\100%!\n"));
}

TEST_F(IniFile, AnyTextComesBackAndChangesNoOtherEntry) {
    for (const CString& text :
         CStringArray{"x\n[Safe]\nKey=bad", "x\rKey=bad", "Key=bad", "Safe]", "[Safe", " Key ", "   .   .   .   ",
                      "\"quoted\"", " \"a\" ", ";a", "#a", "%{0A}", "\t", "a\0b"s, "\xff\xfe", "中文", "😀"}) {
        for (const std::string& original : {"[Safe]\nKey=中\n"s, "[Safe]\nKey=\xD6\xD0\n"s}) {
            SCOPED_TRACE(text.Str() + " in " + original);
            CFIniFile file = Given(original);
            ASSERT_TRUE(file.SetData("Safe", text, text));
            ASSERT_TRUE(file.SetData(text, "Key", text));

            EXPECT_THAT(Keys(file, "Safe"), ElementsAre("Key", text));
            EXPECT_EQ(file.GetDataString("Safe", "Key", ""), "中");
            EXPECT_EQ(file.GetDataString("Safe", text, ""), text);
            EXPECT_EQ(file.GetDataString(text, "Key", ""), text);
        }
    }
}

TEST_F(IniFile, AValueInQuotesKeepsItsInnerQuotesWhenTheFileIsRewritten) {
    CFIniFile file = Given("[S]\nq=\"\"x\"\"\nblank=\" x \"\n");
    EXPECT_TRUE(file.SetData("S", "other", 1));

    const CFIniFile reread(folder.Path("test.ini"));
    EXPECT_EQ(reread.GetDataString("S", "q", ""), "\"x\"");
    EXPECT_EQ(reread.GetDataString("S", "blank", ""), " x ");
}

TEST_F(IniFile, AFileInGbkStaysGbk) {
    // The second byte of the first character is a "]" in ASCII.
    CFIniFile file = Given("[\xD6\x5D]\n1=\xB1\xB1\xBE\xA9\n");
    const CString section = FromGbk("\xD6\x5D");
    EXPECT_EQ(file.GetDataString(section, "1", ""), "北京");
    EXPECT_TRUE(file.SetData(section, "2", "上海"));
    EXPECT_THAT(Bytes(), HasSubstr("1=\xB1\xB1\xBE\xA9\n2=\xC9\xCF\xBA\xA3\n"));

    // In GBK this character is also valid UTF-8.
    file = Given("[S]\n1=\xB1\xB1\n");
    EXPECT_TRUE(file.SetData("S", "1", "路"));
    EXPECT_THAT(Bytes(), HasSubstr("1=\xC2\xB7\n"));
    EXPECT_EQ(file.GetDataString("S", "1", ""), "路");

    // So is this name, which would be Cyrillic and Greek in one word.
    file = Given("[config]\n9000002=" + *ToGbk("谢伟") + "\n");
    EXPECT_EQ(file.GetDataString("config", "9000002", ""), "谢伟");
}

TEST_F(IniFile, AFileInUtf8StaysUtf8) {
    // Alone, this letter is also a common hanzi in GBK.
    CFIniFile file = Given("[S]\n");
    EXPECT_TRUE(file.SetData("S", "1", "é"));
    EXPECT_EQ(CFIniFile(folder.Path("test.ini")).GetDataString("S", "1", ""), "é");
    EXPECT_TRUE(file.SetData("S", "2", "Tür offen"));
    EXPECT_EQ(CFIniFile(folder.Path("test.ini")).GetDataString("S", "2", ""), "Tür offen");
}

TEST_F(IniFile, ReadsNumbersAndColoursOrGivesTheDefault) {
    CFIniFile file = Given("");
    constexpr int kDefault = 99;
    for (const auto& [text, number, color] : std::vector<std::tuple<CString, int, COLORREF>>{
             {"255", 255, 0x0000ff},
             {"-12 km", -12, kDefault},
             {"", kDefault, kDefault},
             {"x1", kDefault, kDefault},
             {"#102030", kDefault, 0x302010},
             {"#1020", kDefault, kDefault},
             {"1, 2, 3", 1, 0x030201},
             {"1,2,256", 1, kDefault},
         }) {
        file.SetData("S", "K", text);
        EXPECT_EQ(file.GetDataInt("S", "K", kDefault), number) << text;
        EXPECT_EQ(file.GetDataColor("S", "K", kDefault), color) << text;
    }
}

TEST_F(IniFile, SeesWhatOthersWrite) {
    CFIniFile one(folder.Path("new/folder.ini"));
    CFIniFile other(folder.Path() + "\\new\\folder.ini");
    for (int value = 0; value < 5; ++value) {
        ASSERT_TRUE(one.SetData("S", "K", value));
        EXPECT_EQ(other.GetDataInt("S", "K", -1), value);
    }
    EXPECT_EQ(std::filesystem::status(one.GetPathName().Str()).permissions(), std::filesystem::perms(0600));

    folder.Write("new/folder.ini", "[S]\nK=12345\n");
    EXPECT_EQ(one.GetDataInt("S", "K", -1), 12345);
    CFile::Remove(one.GetPathName());
    EXPECT_EQ(one.GetDataInt("S", "K", -1), -1);
}

TEST_F(IniFile, AWriteThatFailsOrWouldLoseDataChangesNothing) {
    for (const std::string& contents : {"[S]\nK=1\n\0[Hidden]\nH=2\n"s, "[S]\nK=1\nBroken=\xff\n"s}) {
        CFIniFile file = Given(contents);
        EXPECT_FALSE(file.SetData("S", "K", 2));
        EXPECT_EQ(file.GetDataInt("S", "K", 0), 1);
        EXPECT_EQ(Bytes(), contents);
    }
    CFIniFile file = Given("[S]\nK=1\n");
    EXPECT_FALSE(file.SetData("S", "", 2));
    FakeSystem system;
    system.diskFull = true;
    EXPECT_FALSE(file.SetData("S", "K", 2));
    EXPECT_EQ(file.GetDataInt("S", "K", 0), 1);
}

TEST(UserSettings, LieOverTheShippedOnesAndAreSharedByAllClientUsers) {
    FreshData data;
    EXPECT_EQ(Settings().GetIniData("Video", "Count", 0), 60);
    EXPECT_TRUE(Settings().SetIniDataUser("Video", "Own", "text"));
    CStringArray keys;
    Settings().GetSessionItems("video", keys);
    EXPECT_THAT(keys, ::testing::IsSupersetOf({"Own", "Count"}));
    EXPECT_TRUE(Settings().SetIniDataUser("Video", "Count", 16));
    data.Restart();
    LogInAsAdmin();

    EXPECT_EQ(Settings().GetIniData("Video", "Count", 0), 16);
    EXPECT_EQ(Settings().GetSessionItems("Video", keys), std::ssize(keys));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Count"), 1);
    EXPECT_TRUE(Settings().DelSessionUser("VIDEO"));
    EXPECT_EQ(Settings().GetIniData("Video", "Count", 0), 60);
    EXPECT_EQ(Settings().GetIniData("Video", "Own", "gone"), "gone");
}

}  // namespace
