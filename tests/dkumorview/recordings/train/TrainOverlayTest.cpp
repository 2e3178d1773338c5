/*
 * Feeds text records to the train overlay and reads back its rows and the painted signal lamp. A
 * record is a list of name=value pairs separated by semicolons; the overlay turns it into labelled
 * rows, looking up some codes in name files. The lamp offers no text, so the tests sample its
 * pixels. Two tests also check which values outlast a stop and how the name files are decoded.
 */
#include <QImage>
#include <QWidget>

#include "classlib/Encoding.h"
#include "dkumorview/recordings/train/UserPlaybackTrainInfo.h"
#include "uisupport/UiTest.h"

namespace {

class TrainOverlay : public UiTest {
protected:
    CString Value(const CString& row) { return panel.Text(row + "/Text2"); }

    /// The colours down the lamp's left side, at a quarter, a half and three quarters of its height, then whether
    /// there is black in its centre above the divider. '.' is the background.
    std::string Lamp() {
        const QImage image = panel.Reach("TrainLight").grab().toImage();
        // Exact colours only, so a blended pixel at an edge also reads as '.'.
        const std::map<QRgb, char> names = {
            {0xff00ff00, 'G'}, {0xffffff00, 'Y'}, {0xffff0000, 'R'}, {0xffffffff, 'W'}, {0xff000000, '-'}};
        const auto at = [&](int x, int y) {
            return names.contains(image.pixel(x, y)) ? names.at(image.pixel(x, y)) : '.';
        };
        const int size = image.height();
        std::string colours = {at(size / 5, size / 4), at(size / 5, size / 2), at(size / 5, size * 3 / 4)};
        for (int x = size / 4; x < size * 3 / 4; ++x) {
            // Looks for a dark pixel just above the middle of an all yellow lamp. Once '2' is
            // added the text no longer equals "YYY", so it is added at most once.
            if (colours == "YYY" && qGray(image.pixel(x, size / 2 - 4)) < 64) {
                colours += '2';
            }
        }
        EXPECT_EQ(at(1, 1), '.') << "the lamp is not round";
        return colours;
    }

    ShownPanel panel{"UserPlaybackTrainInfo"};
    IUserPlaybackTrainInfo& overlay = panel.As<IUserPlaybackTrainInfo>();
};

TEST_F(TrainOverlay, ShowsEachFieldInItsRowWithTheNamesOfTheShippedGbkFiles) {
    EXPECT_EQ(overlay.OnPlaybackData(
                  kPlaybackDataTrain,
                  "speed=45;speedlimit=80;pipe=600;mailstone=12250;trainline=K105;trainnum=0312;drivercode=9000002;"
                  "routenum=900;stationnum=2;traintype=901;playtime=20240503081509;ctrainstate=20;signalmachcode=77;"
                  "machtype=3;traincount=18;length=43.2;weight=950;enginespeed=820"),
              1);
    CString shown;
    // Walks the overlay's own table of rows, so a row added there changes the text and must be
    // added to the expectation.
    for (const STrainRow& row : kTrainRows) {
        shown += FormatText("%s=%s|", panel.Text(CString(row.element) + "/Text1"), Value(row.element));
        EXPECT_FALSE(panel.Reach(row.element).toolTip().isEmpty()) << row.element << " has no translation";
    }
    EXPECT_EQ(
        shown,
        "时间=2024-05-03 08:15:09|机车号=内燃甲型-0312|车次=K105|司机=李四|车站=白石桥|辆数=18|计长=43.2|总重=950|"
        "工况=前进-牵引|速度=45 Km/h|限速=80 Km/h|管压=600|公里标=12.250 Km|信号机编号=77|信号机=进站|区段=900|"
        "柴油机转速=820|");
}

TEST_F(TrainOverlay, ShortAndGarbledRecordsGiveTheFallbacks) {
    // A cut time leaves its missing parts empty, and text without a number counts as 0, as does
    // 1e300, which is too large. 16777217 comes out as 16777.216 because single precision cannot
    // hold that odd number. A station without a name is shown as its two numbers.
    const std::array<const char*, 3> cases[] = {
        {"playtime=2024050308", "PlayTime", "2024-05-03 08::"},
        {"\xff;;==;playtime", "PlayTime", ""},
        {"mailstone=-500", "MailStone", "-0.500 Km"},
        {"mailstone=16777217", "MailStone", "16777.216 Km"},
        {"mailstone=far", "MailStone", "0.000 Km"},
        {"mailstone=1e300", "MailStone", "0.000 Km"},
        {"ctrainstate=10", "Status", "后退-制动"},
        {"ctrainstate=6", "Status", "后退-"},
        {"ctrainstate=x", "Status", "-"},
        {"routenum=12;stationnum=3", "Station", "12-3"},
        {"", "Speed", ""},
    };
    for (const auto& [record, row, value] : cases) {
        overlay.OnPlaybackData(kPlaybackDataTrain, record);
        EXPECT_EQ(Value(row), value) << record;
    }
    CTrainRecordReader withoutFiles(data.Root() + "/");
    // With no name files the code itself is shown.
    EXPECT_THAT(withoutFiles.Read("drivercode=9000002").values, testing::Contains("9000002"));

    TemporaryFolder inUtf8;
    inUtf8.Write("Data/driver.ini", "[config]\n9000002=王五\n");
    EXPECT_THAT(CTrainRecordReader(inUtf8.Path() + "/").Read("drivercode=9000002").values, testing::Contains("王五"));
    // A short name in GBK can also be valid UTF-8.
    TemporaryFolder inGbk;
    inGbk.Write("Data/driver.ini", "[config]\n9000002=" + ToGbk("谢伟").value() + "\n");
    EXPECT_THAT(CTrainRecordReader(inGbk.Path() + "/").Read("drivercode=9000002").values, testing::Contains("谢伟"));
    // So can one hanzi after lines of ASCII, which is no cut character.
    inGbk.Write("Data/driver.ini", "[config]\r\nIP=10.0.0.5\r\nPort=6605\r\n9000002=\xE9\xAA\r\n");
    // In UTF-8, E9 AA would be the first two bytes of a three-byte character. The reader must not
    // take that for UTF-8 text cut short, but read one GBK character.
    EXPECT_THAT(CTrainRecordReader(inGbk.Path() + "/").Read("drivercode=9000002").values, testing::Contains("楠"));
}

TEST_F(TrainOverlay, StoppingEmptiesTheRowsButTheLastValuesAndSignalComeBack) {
    EXPECT_FALSE(panel.IsVisible("TrainLight"));
    overlay.OnPlaybackData(kPlaybackDataTrain, "speed=45;speedlimit=80;length=43;pipe=600;signallight=5");
    // Another kind of data is answered with 0 and changes nothing, so the speed is still 45 below.
    EXPECT_EQ(overlay.OnPlaybackData(2, "speed=99"), 0);
    // Not the stopped state, so the rows keep their values.
    overlay.OnPlaybackState(0, 2);
    EXPECT_EQ(Value("Speed"), "45 Km/h");

    overlay.OnPlaybackState(0, kPlaybackStopped);
    // The label stays; only the value goes.
    EXPECT_EQ(panel.Text("Speed/Text1") + Value("Speed"), "速度");
    EXPECT_FALSE(panel.IsVisible("TrainLight"));

    overlay.OnPlaybackData(kPlaybackDataTrain, "speed=");
    // An empty speed brings back the last one, and speed limit, length and signal return without
    // being in the record. The pipe pressure is not remembered.
    EXPECT_EQ(Value("Speed") + "|" + Value("SpeedLimit") + "|" + Value("Length") + "|" + Value("Pipe"),
              "45 Km/h|80 Km/h|43|");
    EXPECT_EQ(Lamp(), "RRR");
}

TEST_F(TrainOverlay, TheLampPaintsEachOfItsStatesAndNothingForAnyOther) {
    overlay.OnPlaybackData(kPlaybackDataTrain, "");
    // A record without a signal paints the same as state 8.
    EXPECT_EQ(Lamp(), "YYY2");
    // The list covers states -1 to 9: the first two and the last paint nothing, and state 5 is the
    // all red lamp.
    int state = -1;
    for (const char* colours : {"...", "...", "GGG", "YYY", "Y-Y", "R-Y", "RRR", "WWW", "G-Y", "YYY2", "..."}) {
        overlay.OnPlaybackData(kPlaybackDataTrain, FormatText("signallight=%d", state));
        EXPECT_EQ(Lamp(), colours) << "state " << state;
        ++state;
    }
}

}  // namespace
