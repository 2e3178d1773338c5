/*
 * Puts the user's clip and download choices into one line of text each. Both functions build a
 * list in which a choice that does not apply is an empty text, and Join drops those, so no
 * separator is left standing alone.
 */
#include "kumain/recordings/ChoiceTexts.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/text/FChangeType.h"

namespace {

/// Leaves out the empty texts.
CString Join(const CStringArray& texts, const char* separator) {
    CString joined;
    for (const CString& text : texts) {
        // The separator comes only between two texts that have content: "", "a", "", "b" become
        // "a, b".
        joined += (joined.IsEmpty() || text.IsEmpty() ? "" : separator) + text;
    }
    return joined;
}

CString TextIf(bool condition, const char* key) {
    return condition ? GetThemeText(key) : CString();
}

CString ChannelsText(const std::vector<int>& channels) {
    CStringArray numbers;
    for (const int channel : channels) {
        // Channels are counted from 0 in the data and from 1 on screen.
        numbers.push_back(CFChangeType::FAllChangeType(channel + 1));
    }
    return channels.empty() ? CString() : GetThemeText("Sys_Channel") + " " + Join(numbers, ", ");
}

CString FormatName(const SClipInfo& clip) {
    // The first match wins: AVI before MP4, and both before the Exe flag.
    return clip.Avi ? "AVI" : clip.Mp4 ? "MP4" : GetThemeText(clip.Exe ? "Clip_Exe" : "Clip_Standard");
}

}  // namespace

CString DescribeClip(const SClipInfo& clip) {
    return Join(
        {CFChangeType::FAllChangeTypeTime(clip.StartTime) + "–" + CFChangeType::FAllChangeTypeTime(clip.EndTime),
         FormatName(clip), ChannelsText(clip.Channels), TextIf(clip.Channels.empty(), "Recordings_AllChannels"),
         TextIf(clip.Exe && !clip.Key.IsEmpty(), "Recordings_WithKey"), TextIf(clip.DownloadBk, "Recordings_BlackBox"),
         TextIf(clip.Mailing, "Clip_Mailing"), clip.SavePath},
        " · ");
}

CString DescribeDownload(const SDvrPlaybackConfig& download) {
    // An empty channel list is simply left out here, unlike in DescribeClip.
    return Join({ChannelsText(download.Channels), TextIf(download.DownloadBlackFile, "Recordings_BlackBox"),
                 TextIf(download.DownloadLogFile, "Recordings_LogFile")},
                " · ");
}
