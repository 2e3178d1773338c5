#include "dkumorview/accounts/system/SystemSettings.h"

#include "classlib/Numbers.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/settings/PlainIniFile.h"
#include "dkupublicdata/text/FString.h"

namespace {

constexpr const char* kLoginKeyFile = "kd.dat";
constexpr const char* kVideoKeyFile = "ostrel/config.ini";
constexpr const char* kVideoServerFile = "ostrel/init.ini";
constexpr const char* kEmptyAddressMask = "   .   .   .   ";
constexpr int kHighestPort = 65535;

CString ConfigPath(const char* name) {
    return CDataEnvironment::GetData()->GetPathConfigMain() + name;
}

}  // namespace

CString ReadLoginKey() {
    CString key;
    CFSystemApi::ReadFile(ConfigPath(kLoginKeyFile), key);
    return key;
}

bool WriteLoginKey(const CString& key) {
    return CanWriteLoginKey(key) && CFSystemApi::WriteFile(ConfigPath(kLoginKeyFile), key);
}

CString ReadVideoKey() {
    return CPlainIniFile(ConfigPath(kVideoKeyFile)).GetData("System", "VideoKey", "");
}

bool WriteVideoKey(const CString& key) {
    return CanWriteVideoKey(key) && CPlainIniFile(ConfigPath(kVideoKeyFile)).SetData("System", {{"VideoKey", key}});
}

bool CanWriteLoginKey(const CString& key) {
    return FitsOnALine(key);
}

bool CanWriteVideoKey(const CString& key) {
    return !NeedsQuotes(key) && CPlainIniFile(ConfigPath(kVideoKeyFile)).CanHold(key);
}

SVideoServer ReadVideoServer() {
    const CPlainIniFile file(ConfigPath(kVideoServerFile));
    return {file.GetData("VideoAddr", "Ip", ""), file.GetData("VideoAddr", "Port", "")};
}

bool WriteVideoServer(const SVideoServer& server) {
    return CPlainIniFile(ConfigPath(kVideoServerFile))
        .SetData("VideoAddr", {{"Ip", server.address}, {"Port", server.port}});
}

CStringArray ReadMapTypes() {
    CStringArray types = CFString::Split(CDataEnvironment::GetData()->GetIniData("Map", "Types", ""), ';');
    std::erase(types, CString());
    return types;
}

bool IsVideoAddress(const CString& text) {
    return text == kEmptyAddressMask || CFSystemApi::IsIp(text);
}

bool IsVideoPort(const CString& text) {
    return text.Str().find_first_not_of("0123456789") == std::string::npos && LeadingInt(text) <= kHighestPort;
}
