#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <sys/stat.h>

#include "Comparison.h"
#include "classlib/Encoding.h"
#include "dkupublicdata/settings/FIniFile.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kLines = 125'000;
constexpr const char* kStations[] = {"北京西", "上海虹桥", "广州南",   "郑州东", "武汉",   "长沙南",
                                     "石家庄", "保定东",   "邯郸东",   "安阳东", "鹤壁东", "新乡东",
                                     "许昌东", "漯河西",   "驻马店西", "信阳东", "孝感北", "岳阳东",
                                     "株洲西", "衡阳东",   "韶关",     "清远",   "英德西", "乐昌东"};

/// A station name file of the railway in GBK, one name a line, as the train overlay reads it.
class CStationFile {
public:
    CStationFile() {
        std::string text = "[stationname]\r\n";
        for (int line = 0; line < kLines; ++line) {
            const std::size_t station = line % std::size(kStations);
            text += FormatText("%d-%d=", line / 100, line % 100).Str() + *ToGbk(kStations[station]) + "\r\n";
        }
        m_path = m_folder.Write("trainstationname.ini", text);
    }

    const CString& Path() const { return m_path; }

    /// So that the next read finds the file changed, as after a new one is put in place.
    void Touch() const { chmod(m_path.GetString(), (++m_touches % 2) != 0 ? 0600 : 0644); }

private:
    TemporaryFolder m_folder;
    CString m_path;
    mutable int m_touches = 0;
};

void ThroughIniFile(benchmark::State& state) {
    const CStationFile file;
    const CFIniFile names(file.Path());
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        file.Touch();
        state.ResumeTiming();
        if (names.GetDataString("stationname", "1249-99", "") != kStations[(kLines - 1) % std::size(kStations)]) {
            return state.SkipWithError("the last name was not read");
        }
    }
}

/// Loads the same file with SimpleIni alone, as a reader that decodes nothing would.
void BareSimpleIni(benchmark::State& state) {
    const CStationFile file;
    for ([[maybe_unused]] auto iteration : state) {
        CSimpleIniA ini;
        if (ini.LoadFile(file.Path().GetString()) < 0 || ini.GetValue("stationname", "1249-99") == nullptr) {
            return state.SkipWithError("SimpleIni did not load the file");
        }
    }
}

const bool kRegistered = Compare("ini-read", 4, ThroughIniFile, BareSimpleIni);

}  // namespace
