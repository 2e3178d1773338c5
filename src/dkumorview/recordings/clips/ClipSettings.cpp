#include "dkumorview/recordings/clips/ClipSettings.h"

#include "classlib/Numbers.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FChangeType.h"
#include "dkupublicdata/text/FString.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

constexpr const char* kSection = "ClipConfig";

template <class Value>
auto Read(const char* key, Value defaultValue) {
    return CDataEnvironment::GetData()->GetIniData(kSection, key, defaultValue);
}

}  // namespace

std::vector<int> ParseChannelText(const CString& text) {
    CStringArray pieces = CFString::Split(text, ',');
    if (!pieces.empty() && pieces.back().IsEmpty()) {
        pieces.pop_back();
    }
    std::vector<int> channels;
    for (const CString& piece : pieces) {
        channels.push_back(LeadingInt(piece));
    }
    return channels;
}

CString ToChannelText(const std::vector<int>& channels) {
    CString text;
    for (const int channel : channels) {
        text += (text.IsEmpty() ? "" : ",") + CFChangeType::FAllChangeType(channel);
    }
    return text;
}

void ReadClipSettings(SClipInfo& info) {
    info.ChannelDownloadAll = Read("bChannelDownloadAll", 0);
    info.Spare = 0;
    info.DownloadBk = 0;
    info.Exe = Read("bExe", 1) == 1;
    info.Avi = Read("bAvi", 0) == 1;
    info.Mp4 = Read("bMp4", 0) == 1;
    info.Standard = Read("bStandard", 0) == 1;
    info.Key = UnprotectKey(Read("Key", "")).value_or("");
    info.SavePath = Read("Path", "");
    if (info.Standard + info.Exe + info.Avi + info.Mp4 != 1) {
        info.Standard = 1;
        info.Exe = info.Avi = info.Mp4 = 0;
    }
}

std::vector<int> ReadClipChannels() {
    return ParseChannelText(Read("Channel", "0"));
}

bool SaveClipSettings(const SClipInfo& info, int isClipAll) {
    const std::optional<CString> key = ProtectKey(info.Key);
    return key && CDataEnvironment::GetData()->EditIniDataUser([&](CIniDocument& settings) {
        settings.Set(kSection, "Channel", ToChannelText(info.Channels));
        settings.Set(kSection, "DownloadBk", info.DownloadBk);
        settings.Set(kSection, "bExe", info.Exe);
        settings.Set(kSection, "bAvi", info.Avi);
        settings.Set(kSection, "bMp4", info.Mp4);
        settings.Set(kSection, "bStandard", info.Standard);
        settings.Set(kSection, "Key", *key);
        settings.Set(kSection, "Path", info.SavePath);
        settings.Set(kSection, "bChannelDownloadAll", info.ChannelDownloadAll);
        settings.Set(kSection, "IsClipAll", isClipAll);
    });
}

int ReadIsClipAll() {
    return Read("IsClipAll", 0);
}

bool SaveIsClipAll(int isClipAll) {
    return CDataEnvironment::GetData()->SetIniDataUser(kSection, "IsClipAll", isClipAll);
}

bool IsClipMailingOn() {
    return CDataEnvironment::GetData()->GetIniData("Playback", "ClipSendEmail", 0) != 0;
}
