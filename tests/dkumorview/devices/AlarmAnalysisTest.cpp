/*
 * Feeds alarm messages to the converter and checks the one-line JSON record it writes. Messages
 * come in two forms, JSON text from fixed recorders and a struct from mobile ones; Convert picks
 * the call by type, and Members parses the record and joins chosen members for comparison. The
 * tests cover the wording per alarm type, mixed GBK and UTF-8 with cut or broken characters, the
 * limits on size and values, and the user's language and units. Settings made in a test body must
 * still take effect, although the fixture has created the converter by then.
 */
#include <json/reader.h>

#include <cstring>
#include <limits>

#include "classlib/Encoding.h"
#include "dkumorview/include/IKuAlarmAnalysis.h"
#include "registry/ClassFactory.h"
#include "support/GermanLocale.h"
#include "support/Names.h"
#include "uisupport/Application.h"
#include "uisupport/UiTest.h"

namespace {

// The count is of copies, not bytes; zero or less gives an empty text.
std::string Repeated(const std::string& text, int count) {
    std::string all;
    for (; count > 0; --count) {
        all += text;
    }
    return all;
}

// The members are pasted in as raw JSON, so a test can send broken bytes, wrong types or its own
// escapes.
std::string WithAlarm(const std::string& members) {
    return R"({"DVRID":"D1","PARAM":{)" + members + "}}";
}

SMdvrAlarmMessage FromVehicle(const SMdvrAlarmData& data) {
    return {.szDvrId = "M1", .tmAlarm = COleDateTime(2024, 3, 5, 7, 4, 9), .data = data};
}

class AlarmAnalysis : public UiTest {
protected:
    /// The record's text; empty when the message is refused, which has to leave the buffer alone.
    template <class Message>
    std::string Convert(const Message& message) {
        // The buffer has exactly the promised capacity and is filled with '#', so a refused
        // message that wrote even one other byte shows up in the comparison below.
        const std::string untouched(kAlarmRecordCapacity, '#');
        std::vector<char> buffer(untouched.begin(), untouched.end());
        int result = 0;
        if constexpr (std::is_same_v<Message, SMdvrAlarmMessage>) {
            result = m_converter->AnalysisMdvr(&message, buffer.data());
        } else {
            result = m_converter->Analysis(std::string(message).c_str(), buffer.data());
        }
        EXPECT_EQ(result, std::ranges::equal(buffer, untouched) ? 0 : 1);
        // The text is read up to its first zero byte, so the converter has to terminate what it
        // writes.
        return result ? buffer.data() : "";
    }

    /// These members of the record with "|" between them; "-" stands for one that is absent.
    template <class Message>
    std::string Members(const Message& message, std::initializer_list<const char*> names) {
        Json::Value record;
        // A refused message gives an empty text, which does not parse and so fails here instead of
        // passing as a record of absent members.
        EXPECT_TRUE(Json::Reader().parse(Convert(message), record));
        std::string values;
        for (const char* name : names) {
            values += "|" + record.get(name, "-").asString();
        }
        // Drops the leading "|". The list of names must not be empty, since substr(1) throws on an
        // empty string.
        return values.substr(1);
    }

private:
    CRef<IKuAlarmAnalysis> m_converter = CreateObject<IKuAlarmAnalysis>("CKuAlarmAnalysis");
};

}  // namespace

TEST_F(AlarmAnalysis, WritesOneLineOfJson) {
    // 4102531199 seconds after the start of 1970 is the last second of 2100-01-01, beyond what a
    // signed 32-bit count can hold. The id is copied as whatever JSON it was, here an array, and a
    // type without a name is written as its number.
    EXPECT_EQ(Convert(R"({"DVRID":[7],"PARAM":{"ALARMTYPE":12,"CMDTYPE":-2,"CURRENTTIME":4102531199}})"),
              R"({"AlarmType":"12","DvrID":[7],"Info":"","Open":-2,"SubType":"","Time":"2100-01-01 23:59:59"})"
              "\n");
    EXPECT_EQ(Convert("{}"), R"({"AlarmType":"Dvr_noSignal","Channel":"","DvrID":null,"Info":"Channel:","Open":0,)"
                             R"("SubType":"","Time":"1970-01-01 00:00:00"})"
                             "\n");
    EXPECT_EQ(Convert(FromVehicle({.nAlarmType = 2})),
              R"({"AlarmType":"Dvr_exigencyb","DvrID":"M1","Info":"","Open":1,"SubType":"",)"
              R"("Time":"2024-03-05 07:04:09"})"
              "\n");
}

TEST_F(AlarmAnalysis, TracesTheRecordersTextWithoutItsControls) {
    setenv("DKU_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_NE(Convert(FromVehicle({.nAlarmType = 2, .szText = "\x1b[2J\x1b]0;owned\x07"})), "");
    const std::string traced = testing::internal::GetCapturedStderr();
    // Tracing is switched off before the checks, so that it does not stay on for later tests in
    // the same process.
    unsetenv("DKU_TRACE");
    EXPECT_THAT(traced, testing::HasSubstr("szText=\\x1b[2J\\x1b]0;owned\\x07,"));
    EXPECT_EQ(traced.find_first_of("\x1b\x07"), std::string::npos);
}

TEST_F(AlarmAnalysis, DescribesEachTypeOfAFixedRecorder) {
    // Types 1 and 6 take their channels from CHANNELMASK, type 2 from CHANNEL: mask 5 has bits 0
    // and 2 set, which gives "0,2" in the record and "1,3" in the text. For type 5 CHANNEL is a
    // plain index instead, so 1 is shown as Channel2, and SNO 2147483647 plus one must not
    // overflow. In REP an entry without S is skipped, while an unknown S leaves its text empty.
    const std::pair<const char*, const char*> cases[] = {
        {R"("ALARMTYPE":1,"CHANNELMASK":5,"CHANNEL":7)", "Dvr_cover|0,2||Channel:1,3"},
        {R"("ALARMTYPE":2,"CHANNELMASK":4294967295,"CHANNEL":2147483648)", "Dvr_move|31||Channel:32"},
        {R"("ALARMTYPE":6,"CHANNEL":7)", "Dvr_violation|||Channel:"},
        {R"("ALARMTYPE":3,"STORAGETYPE":2,"ERRORCODE":5)", "Dvr_hardDiske|-||Storage:SD card,Error:not recognised"},
        {R"("ALARMTYPE":3,"STORAGETYPE":3,"ERRORCODE":-9)", "Dvr_hardDiske|-||Storage:,Error:-9"},
        {R"("ALARMTYPE":4,"SNO":3,"ALARMNAME":"Door")", "Dvr_userDefine|3|3|Door"},
        {R"("ALARMTYPE":5,"SNO":2147483647,"CHANNEL":1)", "Dvr_inspect|1||IO 2147483648,Channel2"},
        {R"("ALARMTYPE":7,"IP":"10.0.0.7")", "Dvr_ipAddr|-||IP address:10.0.0.7"},
        {R"("ALARMTYPE":7,"IP":7)", "Dvr_ipAddr|-||"},
        {R"("ALARMTYPE":8,"REP":[{"I":0,"S":5},{"I":1},{"I":2,"S":9}])", "Dvr_rep|-||Storage 1,normal;Storage 3,"},
        {R"("ALARMTYPE":8,"REP":"none")", "Dvr_rep|-||"},
        {R"("ALARMTYPE":-1)", "-1|-||"},
    };
    for (const auto& [members, expected] : cases) {
        EXPECT_EQ(Members(WithAlarm(members), {"AlarmType", "Channel", "SubType", "Info"}), expected);
    }
}

TEST_F(AlarmAnalysis, KeepsTheRecordersTextWholeCharacterByCharacter) {
    const auto gbk = [](const std::string& text) { return ToGbk(text).value(); };
    // An alarm name is cut at 64 bytes as sent. That holds 32 GBK characters of two bytes, or 21
    // UTF-8 characters of three bytes with one byte left over. A character split by the limit is
    // dropped, whereas one that is broken elsewhere becomes U+FFFD.
    const std::pair<std::string, std::string> cases[] = {
        {Repeated("x", 70), Repeated("x", 64)},
        {gbk("誠車門"), "誠車門"},  // the first character ends in the byte of a backslash
        {gbk("医院"), "医院"},      // well-formed UTF-8 by accident
        {gbk(Repeated("门", 33)), Repeated("门", 32)},
        {gbk("x" + Repeated("门", 33)), "x" + Repeated("门", 31)},
        {Repeated("门", 33), Repeated("门", 21)},
        {gbk("门") + "\xFF", "门\uFFFD"},  // a broken character keeps the quote that follows it
        {gbk("门") + "\x81", "门\uFFFD"},  // as one cut where no limit cut it does
        {gbk("x" + Repeated("门", 31)) + "\x81", "x" + Repeated("门", 31)},  // and one that the limit cut is dropped
        {Repeated("前", 21) + "\xE9\x97", Repeated("前", 21)},
        {gbk("谢伟"), "谢伟"},       // also Cyrillic and Greek in UTF-8
        {"Tür offen", "Tür offen"},  // also hanzi in GBK
        {"Дверь открыта", "Дверь открыта"},
        {"Πόρτα", "Πόρτα"},
    };
    for (const auto& [sent, expected] : cases) {
        EXPECT_EQ(Members(WithAlarm(R"("ALARMTYPE":4,"ALARMNAME":")" + sent + '"'), {"Info"}), expected);
    }

    SMdvrAlarmMessage message = FromVehicle({.nAlarmType = kMdvrSource, .nValue1 = 77, .szValue1 = "next field"});
    // Fills the 40 bytes of the id without a terminator, as the next line does with the 100 bytes
    // of the text. Reading past the end would bring "next field" or other members into the record.
    std::memset(message.szDvrId, 'M', sizeof message.szDvrId);
    gbk(Repeated("门", 50)).copy(message.data.szText, sizeof message.data.szText);
    EXPECT_EQ(Members(message, {"DvrID", "Info"}),
              Repeated("M", 40) + "|Alarm source: 77 (" + Repeated("门", 50) + ")");
    // Fields that end inside a character, as a recorder fills them.
    message = FromVehicle({.nAlarmType = kMdvrSource, .nValue1 = 77});
    (Repeated("前", 13) + "\xE9").copy(message.szDvrId, sizeof message.szDvrId);
    (Repeated("前", 33) + "\xE9").copy(message.data.szText, sizeof message.data.szText);
    // 13 characters of three bytes plus one byte make 40, and 33 plus one byte make 100, so each
    // field ends in the first byte of a character, which has to be dropped.
    EXPECT_EQ(Members(message, {"DvrID", "Info"}),
              Repeated("前", 13) + "|Alarm source: 77 (" + Repeated("前", 33) + ")");
    // Texts that end before the end of their field, which nothing can have cut.
    const std::pair<std::string, std::string> shortTexts[] = {
        {"café", "café"},
        {gbk("谢伟"), "谢伟"},
        {gbk("门") + "\x81", "门\uFFFD"},
        {Repeated("前", 21) + "\xE9\x97", Repeated("前", 21) + "\uFFFD"},
    };
    for (const auto& [sent, expected] : shortTexts) {
        // A fresh message in each round zeroes the field, because copy writes no terminator and
        // would leave the tail of a longer text behind.
        message = FromVehicle({.nAlarmType = kMdvrSource, .nValue1 = 77});
        sent.copy(message.data.szText, sizeof message.data.szText);
        EXPECT_EQ(Members(message, {"Info"}), CString("Alarm source: 77 (") + expected + ")");
    }
}

TEST_F(AlarmAnalysis, ReadsEachTextOfAMessageInItsOwnEncoding) {
    const auto gbk = [](const std::string& text) { return ToGbk(text).value(); };
    const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
        // A stray byte in the name, a name cut inside its last character, a name in GBK.
        {{"北京公交", "Door\xFF"}, "北京公交|Door\uFFFD"},
        {{"北京公交", Repeated("前", 21) + "\xE9"}, "北京公交|" + Repeated("前", 21)},
        {{"北京公交", gbk("前门")}, "北京公交|前门"},
        {{gbk("北京公交"), "Tür"}, "北京公交|Tür"},
        {{gbk("北京公交") + "\xFF", "🚌 경보"}, "北京公交\uFFFD|🚌 경보"},
        // The backslash that ends a GBK character, and an escaped quote after a UTF-8 one.
        {{gbk("誠"), "中\\\"x"}, "誠|中\"x"},
    };
    for (const auto& [fields, expected] : cases) {
        const std::string message =
            R"({"DVRID":")" + fields.first + R"(","PARAM":{"ALARMTYPE":4,"ALARMNAME":")" + fields.second + R"("}})";
        EXPECT_EQ(Members(message, {"DvrID", "Info"}), expected) << message;
        // A UTF-8 byte order mark in front must not change the result, nor make the GBK parts be
        // read as UTF-8.
        EXPECT_EQ(Members("\xEF\xBB\xBF" + message, {"DvrID", "Info"}), expected) << message;
    }
    // Every name as an id, beside a name with a stray byte.
    const auto expectId = [&](const std::string& sent, std::string_view name) {
        // The stray byte in the alarm name keeps the message as a whole from being valid UTF-8, so
        // the id's encoding has to be judged from the id alone.
        EXPECT_EQ(Members(R"({"DVRID":")" + sent +
                              R"(","PARAM":{"ALARMTYPE":4,"ALARMNAME":"Door)"
                              "\xFF"
                              R"("}})",
                          {"DvrID", "Info"}),
                  std::string(name) + "|Door\uFFFD");
    };
    ForEachWord(kChineseNames, [&](std::string_view name) {
        expectId(InGbk(name), name);
        expectId(std::string(name), name);
    });
    ForEachWord(kUtf8Words, [&](std::string_view word) { expectId(std::string(word), word); });
    // The recorder's limit counts bytes as it sent them.
    EXPECT_EQ(
        Members(WithAlarm(R"("ALARMTYPE":4,"ALARMNAME":")" + gbk(Repeated("前", 40)) + R"(","X":"前")"), {"Info"}),
        Repeated("前", 32));
}

TEST_F(AlarmAnalysis, RefusesWhatIsMalformedOrDoesNotFit) {
    const auto withId = [](std::size_t length) { return R"({"DVRID":")" + std::string(length, 'x') + R"("})"; };
    // One byte of the capacity is for the terminator, and the record with an empty id gives the
    // size of the rest. Each 'x' adds one byte, so this id fills the buffer exactly and one more
    // has to be refused.
    const std::size_t longestId = kAlarmRecordCapacity - 1 - Convert(withId(0)).size();
    EXPECT_EQ(Convert(withId(longestId)).size(), kAlarmRecordCapacity - 1);

    // 253402300800 is the first second of the year 10000, which no longer fits a four-digit year.
    // The 100,000 open brackets must be refused without exhausting the stack. Wrong types are not
    // treated alike: a numeric ALARMNAME or a number inside REP refuses the message, while a
    // numeric IP or a REP that is text merely leaves the description empty.
    const std::string messages[] = {
        withId(longestId + 1),
        "",
        "{",
        "[]",
        "null",
        R"({"PARAM":[]})",
        R"({"DVRID":)" + Repeated("[", 100'000),
        WithAlarm(R"("ALARMTYPE":"4")"),
        WithAlarm(R"("ALARMTYPE":1.5)"),
        WithAlarm(R"("CMDTYPE":true)"),
        WithAlarm(R"("CHANNELMASK":-1)"),
        WithAlarm(R"("CURRENTTIME":-1)"),
        WithAlarm(R"("CURRENTTIME":253402300800)"),
        WithAlarm(R"("CURRENTTIME":18446744073709551615)"),
        WithAlarm(R"("ALARMTYPE":4,"ALARMNAME":5)"),
        WithAlarm(R"("ALARMTYPE":8,"REP":[5])"),
    };
    for (const std::string& message : messages) {
        EXPECT_EQ(Convert(message), "") << message.substr(0, 80);
    }

    EXPECT_EQ(Convert(FromVehicle({.nAlarmType = kMdvrNone})), "");
    // NaN compares false with both ends of a range, so a check that looks only for values outside
    // it would let NaN through.
    for (const double days : {1e300, std::numeric_limits<double>::quiet_NaN()}) {
        SMdvrAlarmMessage message = FromVehicle({.nAlarmType = kMdvrEmergency});
        message.tmAlarm.m_dt = days;
        EXPECT_EQ(Convert(message), "");
    }
}

TEST_F(AlarmAnalysis, DescribesEachTypeOfAMobileRecorderUnderAnyLocale) {
    // A German locale writes decimals with a comma, so "-5.5" and "12.5" show that the numbers are
    // formatted independently of it.
    const GermanLocale german;
    // The values are scaled by type: temperatures in hundredths, so -550 is -5.5°C, voltages and
    // accelerations in tenths. An upper voltage limit of 0 means there is none and changes the
    // wording to "must be above". INT32_MIN + 5 has bits 0, 2 and 31 set, hence channels 1, 3 and
    // 32.
    const std::pair<SMdvrAlarmData, const char*> cases[] = {
        {{1, 2}, "Dvr_userDefine|Alarm source: [2]"},
        {{3}, "Dvr_shake|Alarm of type 3"},
        {{4}, "Dvr_noSignal|Channel"},
        {{20, INT32_MIN + 5}, "Dvr_move|Channel 1 3 32"},
        {{9, -1, -550, 0, 0, 4000}, "Dvr_temperature|Cabin temperature: -5.5°C (allowed 0°C to 40°C)"},
        {{10, 5, 0, 0, 0, 0, 0, "lost"}, "Dvr_hardDiske|Disk 2, 4, lost"},
        {{10, 16}, "Dvr_hardDiske|Disk 4, "},
        {{10, 0}, "Dvr_hardDiske|Disk "},
        {{10, INT32_MIN + 1}, "Dvr_hardDiske|Disk 1, 32, "},
        {{11, 90, 12, 0, 5, 80}, "Dvr_speed|Speed 90 km/h (allowed 5 km/h to 80 km/h) for 12 s"},
        {{12}, "|Alarm of type 12"},
        {{13, 2}, "Dvr_openDoorr|Door opened between stops"},
        {{13, 7}, "Dvr_openDoorr|Doors not opened at a stop"},
        {{15, 125, 0, 0, 110, 0}, "Dvr_voltage|Voltage 12.5 V (must be above 11.0 V)"},
        {{15, 125, 0, 0, 110, 150}, "Dvr_voltage|Voltage 12.5 V (allowed 11.0 V to 15.0 V)"},
        {{16, 0, 0, 0, 0x8005, 20},
         "Dvr_accelerAtion|X -0.5 (-2.0 to +2.0) Y -0.5 (-2.0 to +2.0) Z -0.5 (-2.0 to +2.0)"},
        {{17}, "|"},
        {{18, 11, 0}, "Dvr_fence|Too fast outside the area"},
        {{18, 6, 1}, "Dvr_fence|Door used inside the area"},
        {{19, 12, 1}, "|Entered the area"},
        {{19, 7, 1}, "|"},
        {{99, 3, 0, 0, 0, 0, 0, "", "Rough road"}, "Null|[3]Rough road"},
        {{99, 12, 0, 0, 0, 0, 0, "", "Rough road"}, "Null|"},
        {{99, 0}, "Null|"},
        {{-4}, "Null|Alarm of type -4"},
    };
    for (const auto& [alarm, expected] : cases) {
        EXPECT_EQ(Members(FromVehicle(alarm), {"AlarmType", "Info"}), expected);
    }
}

TEST_F(AlarmAnalysis, SignsAnAccelerationByItsSixteenthBitAlone) {
    // The value is sign and magnitude, not two's complement: 0x8001 is -0.1, and 0xffff is -3276.7
    // where two's complement would give -0.1. Bits above the sixteenth are ignored, so 0x18005
    // reads like 0x8005. A set sign with no magnitude still shows as "-0.0".
    const std::pair<std::int32_t, const char*> cases[] = {
        {0x0000, "0.0"}, {0x8000, "-0.0"}, {0x8001, "-0.1"}, {0x7fff, "3276.7"}, {0xffff, "-3276.7"}, {0x18005, "-0.5"},
    };
    for (const auto& [value, shown] : cases) {
        const std::string info = Members(FromVehicle({16, 0, 0, 0, value, 20}), {"Info"});
        // Compares the text up to the first closing bracket, which is the X part; Y and Z repeat
        // the same value.
        EXPECT_EQ(info.substr(0, info.find(')') + 1), std::string("X ") + shown + " (-2.0 to +2.0)") << value;
    }
}

TEST_F(AlarmAnalysis, SpeaksTheUsersLanguageAndUnits) {
    UseLanguage("zh");
    Settings().SetIniDataUser("Unit", "Speed", 1);
    Settings().SetIniDataUser("Unit", "Temp", 1);
    // The reading of 10000 hundredths is 100°C and so 212°F, and the limits 0 and 9000 become 32°F
    // and 194°F. Limits are converted like the reading, as with the speeds below, where 80 km/h
    // becomes 49.71 mph.
    EXPECT_EQ(Members(FromVehicle({9, 1, 10000, 0, 0, 9000}), {"Info"}), "发动机温度: 212°F (设定范围32°F-194°F)");
    EXPECT_EQ(Members(FromVehicle({11, 100, 3, 0, 0, 80}), {"Info"}),
              "当前速度：62.137 mph 允许范围(0 mph-49.71 mph) 持续时间: 3秒");
}
