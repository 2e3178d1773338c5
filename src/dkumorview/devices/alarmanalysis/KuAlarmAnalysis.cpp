/*
 * Converts a recorder's JSON alarm message into an alarm record, written as JSON to the caller's
 * buffer. The text is first made UTF-8 by `CMessageStrings` and then parsed; the members of
 * "PARAM" are read through `CMembers`, which carries the strings along so that a field can ask for
 * its original encoding. The alarm number picks a row of `kAlarmTypes`, whose function fills in
 * what depends on the type. Input of the wrong shape travels up as an exception, which `Analysis`
 * turns into a result of 0.
 */
#include "dkumorview/devices/alarmanalysis/KuAlarmAnalysis.h"

#include <json/reader.h>

#include <array>
#include <span>
#include <stdexcept>

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Diagnostics.h"
#include "dkumorview/devices/alarmanalysis/AlarmAnalysisMdvr.h"
#include "dkumorview/devices/alarmanalysis/AlarmRecord.h"
#include "dkumorview/devices/alarmanalysis/MessageStrings.h"

namespace {

// The most bytes of a name that count. The same limit goes to `CMessageStrings`, so that a string
// long enough to have been cut is decoded as one whose last character may be incomplete.
constexpr std::size_t kMostNameBytes = 64;

// The order of these three tables is the recorder's numbering, from 0, so entries must not be
// moved.
constexpr std::array kStorageKinds = {"Sys_Hdd", "AlarmAnalysis_FlashDisk", "AlarmAnalysis_SDCards"};
constexpr std::array kStorageErrors = {"AlarmAnalysis_HddFull",         "AlarmAnalysis_NotFormatHdd",
                                       "AlarmAnalysis_HddRWProtection", "AlarmAnalysis_HddNotRecording",
                                       "AlarmAnalysis_HddLost",         "AlarmAnalysis_HddNotIdentify"};
constexpr std::array kStorageStates = {"Sys_Storage_NotExist", "Sys_Storage_NoFormat", "Sys_Storage_Formating",
                                       "Sys_Storage_NoMount",  "Sys_Storage_Full",     "Sys_Storage_Normal",
                                       "Sys_Storage_Record",   "Sys_Storage_Test",     "Sys_Storage_RW_Error"};

/// An object of the message. A missing member reads as 0 or empty, and one of another type throws.
class CMembers {
public:
    // Null is let through because a missing "PARAM" arrives as null. Both arguments are kept by
    // reference and must outlive this object.
    CMembers(const Json::Value& object, const CMessageStrings& strings) : m_object(object), m_strings(strings) {
        if (!object.isObject() && !object.isNull()) {
            throw std::invalid_argument("an object is expected");
        }
    }

    const Json::Value& operator[](const char* name) const { return m_object[name]; }
    const CMessageStrings& GetStrings() const { return m_strings; }

    template <class T>
    T Read(const char* name) const {
        const Json::Value& member = m_object[name];
        // Null is tested first: it is a missing member, which `as` turns into 0 or an empty
        // string, while `is` would refuse it.
        if (!member.isNull() && !member.is<T>()) {
            throw std::invalid_argument(std::string(name) + " has the wrong type");
        }
        return member.as<T>();
    }

    /// A number that the recorder counts from 0, as the user counts it.
    std::int64_t ReadOrdinal(const char* name) const { return std::int64_t{Read<Json::Int>(name)} + 1; }

    /// The whole characters within the first `limit` bytes that the recorder sent.
    CString ReadCutText(const char* name, std::size_t limit) const {
        const std::string text = Read<std::string>(name);
        const bool wasGbk = m_strings.WasGbk(m_object[name]);
        const auto continues = [&](std::size_t at) { return at < text.size() && (text[at] & 0xC0) == 0x80; };
        std::size_t end = 0;
        // `end` is where the current character starts, and `next` moves past its continuation
        // bytes. Breaking before `end` advances drops the character that crosses the limit as a
        // whole.
        for (std::size_t sent = 0, next = 1; end < text.size(); end = next++) {
            while (continues(next)) {
                ++next;
            }
            // The text is UTF-8 by now, but the limit counts bytes as sent. A Chinese character of
            // 3 bytes here took 2 in GBK, so 32 of them fill a limit of 64 although they are 96
            // bytes long in `text`.
            sent += wasGbk ? std::min<std::size_t>(next - end, 2) : next - end;
            if (sent > limit) {
                break;
            }
        }
        return text.substr(0, end);
    }

private:
    const Json::Value& m_object;
    const CMessageStrings& m_strings;
};

CString TextOfCode(std::span<const char* const> keys, int code, const CString& otherwise = {}) {
    // The code comes straight from the message, so the range is checked before it is used as an
    // index.
    return code >= 0 && code < std::ssize(keys) ? GetThemeText(keys[code]) : otherwise;
}

// The description counts channels from 1 for the user, the record from 0. If bits 0 and 2 are left
// after the mask, the description lists "1,3" and `channels` holds "0,2".
void ParseChannelAlarm(const CMembers& alarm, SAlarmRecord& record) {
    const std::uint32_t alarmed = alarm.Read<Json::UInt>("CHANNELMASK") & alarm.Read<Json::UInt>("CHANNEL");
    record.description = GetThemeText("Sys_Channel") + ":" + JoinSetBits(alarmed, 1, ",");
    record.channels = JoinSetBits(alarmed, 0, ",");
}

// An error code outside the table is shown as its number, such as "9"; an unknown storage type
// leaves its place empty.
void ParseStorageAlarm(const CMembers& alarm, SAlarmRecord& record) {
    const int error = alarm.Read<Json::Int>("ERRORCODE");
    record.description.Format("%s:%s,%s:%s", GetThemeText("AlarmAnalysis_StorageType"),
                              TextOfCode(kStorageKinds, alarm.Read<Json::Int>("STORAGETYPE")),
                              GetThemeText("AlarmAnalysis_ErrorType"),
                              TextOfCode(kStorageErrors, error, std::to_string(error)));
}

void ParseUserDefineAlarm(const CMembers& alarm, SAlarmRecord& record) {
    // The one number serves as channel and as sub-type, and is stored as it came, without adding
    // 1.
    record.channels = record.subType = std::to_string(alarm.Read<Json::Int>("SNO"));
    record.description = alarm.ReadCutText("ALARMNAME", kMostNameBytes);
}

void ParseInspectAlarm(const CMembers& alarm, SAlarmRecord& record) {
    record.description.Format("IO %d,%s%d", alarm.ReadOrdinal("SNO"), GetThemeText("Sys_Channel"),
                              alarm.ReadOrdinal("CHANNEL"));
    // Stored from 0, while the description above shows the same channel from 1.
    record.channels = std::to_string(alarm.Read<Json::Int>("CHANNEL"));
}

void ParseIpAlarm(const CMembers& alarm, SAlarmRecord& record) {
    // Tested here instead of through `Read`, so that an address of another type leaves the
    // description empty and does not fail the whole message.
    if (alarm["IP"].isString()) {
        record.description = GetThemeText("Sys_Ip") + ":" + alarm["IP"].asString();
    }
}

CString GetStorageStateText(int state) {
    return TextOfCode(kStorageStates, state);
}

void ParseStorageReport(const CMembers& alarm, SAlarmRecord& record) {
    if (!alarm["REP"].isArray()) {
        return;
    }
    // Entries are joined with ";" and one without a number or a state is skipped. An element that
    // is neither an object nor null throws, which rejects the whole message.
    for (const Json::Value& element : alarm["REP"]) {
        const CMembers storage(element, alarm.GetStrings());
        if (!storage["I"].isNull() && !storage["S"].isNull()) {
            record.description += record.description.IsEmpty() ? "" : ";";
            record.description += FormatText("%s%d,%s", GetThemeText("Sys_Storage"), storage.ReadOrdinal("I"),
                                             GetStorageStateText(storage.Read<Json::Int>("S")));
        }
    }
}

// A type's key and the function that reads its own members. The row's position in the table is the
// alarm number, so a row inserted in the middle would renumber those after it; number 3 is
// "Dvr_hardDiske".
struct SAlarmType {
    const char* key;
    void (*parse)(const CMembers& alarm, SAlarmRecord& record);
};

/// By "ALARMTYPE".
constexpr SAlarmType kAlarmTypes[] = {
    {"Dvr_noSignal", ParseChannelAlarm},      {"Dvr_cover", ParseChannelAlarm},
    {"Dvr_move", ParseChannelAlarm},          {"Dvr_hardDiske", ParseStorageAlarm},
    {"Dvr_userDefine", ParseUserDefineAlarm}, {"Dvr_inspect", ParseInspectAlarm},
    {"Dvr_violation", ParseChannelAlarm},     {"Dvr_ipAddr", ParseIpAlarm},
    {"Dvr_rep", ParseStorageReport},
};

bool IsKnownType(int type) {
    return type >= 0 && type < std::ssize(kAlarmTypes);
}

// A number without a row becomes its own key: 12 gives "12". No parse function runs for it, so its
// description stays empty.
CString GetAlarmTypeKey(int type) {
    return IsKnownType(type) ? kAlarmTypes[type].key : std::to_string(type);
}

COleDateTime ReadAlarmTime(const CMembers& alarm) {
    // Values beyond the signed range are held at its maximum, since the cast would otherwise make
    // them negative.
    const auto seconds = std::min<Json::UInt64>(alarm.Read<Json::UInt64>("CURRENTTIME"), INT64_MAX);
    return COleDateTime::FromUnixSeconds(static_cast<std::int64_t>(seconds));
}

SAlarmRecord ParseMessage(std::string_view message) {
    const CMessageStrings strings(message, kMostNameBytes);
    const std::string& text = strings.GetText();
    Json::Value root;
    // The reader must be given this very text from its start, because `WasGbk` compares the
    // offsets noted in the parsed values with positions in it.
    if (!Json::Reader().parse(text.data(), text.data() + text.size(), root) || !root.isObject()) {
        throw std::invalid_argument("no JSON object");
    }

    // The const access yields null for a missing "PARAM". Every member then reads as 0 or empty,
    // so the alarm counts as number 0.
    const CMembers alarm(std::as_const(root)["PARAM"], strings);
    const int type = alarm.Read<Json::Int>("ALARMTYPE");
    SAlarmRecord record;
    record.typeKey = GetAlarmTypeKey(type);
    record.time = ReadAlarmTime(alarm);
    record.open = alarm.Read<Json::Int>("CMDTYPE");
    // Passed on in whatever JSON type it came. It lies beside "PARAM", so `alarm` still refers to
    // an intact object.
    record.recorderId = std::move(root["DVRID"]);
    if (IsKnownType(type)) {
        kAlarmTypes[type].parse(alarm, record);
    }
    return record;
}

}  // namespace

int CKuAlarmAnalysis::Analysis(const char* message, char* output) {
    try {
        // The null tests must come first, as a string view cannot be made from a null pointer. The
        // result is also 0 when the time is impossible or the text does not fit.
        if (!message || !output || !WriteAlarmRecord(ParseMessage(message), output)) {
            return 0;
        }
    } catch (const std::exception&) {
        return 0;
    }
    Diagnostics().Trace(output);
    return 1;
}

int CKuAlarmAnalysis::AnalysisMdvr(const SMdvrAlarmMessage* message, char* output) {
    // The null checks short-circuit, as the builder requires valid pointers; any nonzero result of
    // it becomes 1.
    return message && output && BuildMdvrAlarmMessage(message, output);
}
