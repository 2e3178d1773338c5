/*
 * Measures whether showing a train record slows down as the name files grow. ShowRecord writes the
 * same files at two sizes, 5000 entries a section against 10, and times the overlay on ten records
 * in turn. Building the files, the panel and the records happens before the timed loop, so only
 * OnPlaybackData counts.
 */
#include "Comparison.h"
#include "classlib/File.h"
#include "dkumorview/recordings/train/UserPlaybackTrainInfo.h"
#include "uisupport/Application.h"
#include "uisupport/UiTest.h"

namespace {

/// A section whose keys are `keyPrefix` and a number, and whose names are the section's and that number.
std::string NameSection(const char* section, const char* keyPrefix, int entries) {
    CString text = FormatText("[%s]\n", section);
    for (int number = 0; number < entries; ++number) {
        text += FormatText("%s%d=%s %d\n", keyPrefix, number, section, number);
    }
    return text.Str();
}

/// Shows records whose codes are spread over name files of that many entries.
template <int Entries>
void ShowRecord(benchmark::State& state) {
    constexpr int kRecords = 10;
    StartApplication();
    const TemporaryFolder folder;
    CFile::CreateFolder(folder.Path("Data"));
    folder.Write("Data/trainstationname.ini",
                 NameSection("stationname", "7-", Entries) + NameSection("MachineType", "", Entries));
    folder.Write("Data/chexing.ini", NameSection("config", "", Entries));
    folder.Write("Data/driver.ini", NameSection("config", "", Entries));

    CStringArray records;
    // Ten codes, the last of them the last entry: 499, 999 up to 4999 for 5000 entries, 0 to 9 for
    // 10. Entries below 10 would make the step 0 and the loop endless.
    for (int code = Entries / kRecords - 1; code < Entries; code += Entries / kRecords) {
        records.push_back(FormatText(
            "playtime=20240503081509;speed=%d;signallight=1;routenum=7;stationnum=%d;traintype=%d;machtype=%d;"
            "drivercode=%d",
            code % 120, code, code, code, code));
    }
    const ShownPanel panel(CRef<IThemeElement>::Adopt(new CUserPlaybackTrainInfo(folder.Path() + "/")));
    auto& overlay = panel.As<IUserPlaybackTrainInfo>();
    overlay.OnPlaybackData(kPlaybackDataTrain, records.back());
    // Proves that the files are really read, since an overlay that finds no names could look fast.
    if (panel.Text("Station/Text2") != FormatText("stationname %d", Entries - 1)) {
        return state.SkipWithError("a name was not found");
    }

    std::size_t next = 0;
    for ([[maybe_unused]] auto iteration : state) {
        overlay.OnPlaybackData(kPlaybackDataTrain, records[next++ % records.size()]);
    }
}

const bool kRegistered = Compare("train-overlay", 1.5, ShowRecord<5000>, ShowRecord<10>);

}  // namespace
