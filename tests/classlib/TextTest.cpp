/*
 * Pins down the edge cases of CString, FormatText, the number parsers and the GBK conversion,
 * mostly input that is out of range, malformed or does not fit.
 */
#include <gtest/gtest.h>

#include <climits>

#include "classlib/CString.h"
#include "classlib/Encoding.h"
#include "classlib/Numbers.h"
#include "support/GermanLocale.h"

TEST(String, ClampsPositionsOutsideTheText) {
    const CString text = "recorder";
    EXPECT_EQ(text.Left(-1) + "|" + text.Left(99), "|recorder");
    EXPECT_EQ(text.Right(3) + "|" + text.Right(99), "der|recorder");
    EXPECT_EQ(text.Mid(2, 4) + "|" + text.Mid(99), "cord|");
    EXPECT_EQ(text.Find("r", 99), -1);
}

TEST(String, ReplacesWithoutRescanningWhatItPutIn) {
    CString text = " a.b. ";
    // Trim changes the text itself and returns it, so both steps act on the same string. Scanning
    // the inserted dots again would never end.
    EXPECT_EQ(text.Trim().Replace(".", ".."), 2);
    EXPECT_EQ(text, "a..b..");
}

TEST(Format, IsTyped) {
    EXPECT_EQ(FormatText("%s_%02d %x %u", CString("bus"), 7, -1, 4000000000U), "bus_07 ffffffff 4000000000");
}

TEST(Format, ThatDoesNotFitItsArgumentsStaysReadable) {
    // On a mismatch the format stays as it is and the arguments follow it.
    EXPECT_EQ(FormatText("Port %d", "eighty"), "Port %d eighty");
    EXPECT_EQ(FormatText("%s and %s", 1), "%s and %s 1");
    EXPECT_EQ(FormatText("%n", 1.5), "%n 1.5");
}

TEST(Numbers, UseAPointUnderAGermanLocale) {
    const GermanLocale german;
    EXPECT_EQ(FormatText("%.2f", 1.5), "1.50");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(LeadingDouble(" +2.25 km"), 2.25);
}

TEST(Numbers, NeverWrap) {
    // 4294967376 is 2^32 + 80, so a 32-bit wrap would give a believable 80. ParseInt refuses it;
    // LeadingInt stops at the limit.
    EXPECT_EQ(ParseInt("4294967376"), std::nullopt);
    EXPECT_EQ(ParseInt("80x"), std::nullopt);
    EXPECT_EQ(LeadingInt("80x"), 80);
    EXPECT_EQ(LeadingInt("4294967376"), INT_MAX);
    EXPECT_EQ(LeadingInt("-4294967376"), INT_MIN);
    EXPECT_EQ(LeadingInt("x"), 0);
}

TEST(Gbk, ConvertsBothWaysAndMarksDamage) {
    const std::string gbk = "\xCD\xA8\xB5\xC0 1";
    EXPECT_EQ(FromGbk(gbk), "通道 1");
    EXPECT_EQ(ToGbk("通道 1"), gbk);
    EXPECT_EQ(FromGbk("\xCD\xA8\xB5"), "通\uFFFD");
    EXPECT_EQ(FromGbk("\x80 \x81\x30\x81\x30"), "\u20AC \u0080");  // code page 936, and a character of four bytes
    EXPECT_EQ(ToGbk("🚌"), std::nullopt);
    // CD A8 could pass for a UTF-8 character, but B5 cannot begin one.
    EXPECT_FALSE(IsUtf8(gbk));
    EXPECT_TRUE(IsUtf8("通道"));
}
