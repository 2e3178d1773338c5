/*
 * Photographs the calendars, clip settings, downloads, train data and recordings page with sample
 * recordings. A scene sets up its data, shows a panel, a modal window or the whole host, brings it
 * into the wanted state with simulated input and then captures it. Objects that a panel or window
 * gets by pointer are declared before it, so they are destroyed after it.
 */
#include <QTabWidget>

#include "dkumorview/include/IKuDlgDownload.h"
#include "dkumorview/include/IKuDlgDvrPlaybackConfig.h"
#include "dkumorview/include/IUserCalendarSearchMain.h"
#include "dkumorview/include/IUserClipConfig.h"
#include "dkumorview/include/IUserDvrSearchMonth.h"
#include "dkumorview/include/IUserPlaybackTrainInfo.h"
#include "dkumorview/recordings/calendar/CalendarList2.h"
#include "dkumorview/recordings/train/UserTrainLight.h"
#include "hostsupport/ShownHost.h"
#include "kumain/sample/SampleDownloads.h"
#include "kumain/sample/SampleRecordings.h"
#include "tour/Tour.h"
#include "uisupport/CalendarUi.h"

namespace {

// Fixed, so that the pictures do not depend on the day of the run. The clicks on "2024-05-24" need
// a calendar that shows this month, since no scene turns the months first.
const COleDateTime kNow(2024, 5, 24, 9, 12, 30);

}  // namespace

TEST_F(Tour, RecordingCalendars) {
    system.now = kNow;
    SeedSampleFleet();
    LogInAsAdmin();
    CSampleRecordingSearch search;
    for (const char* name : {"UserCalendarSearchMain", "UserCalendarSearchMainWOB"}) {
        ShownPanel panel(name);
        panel.As<IUserCalendarSearchMain>().SetSearchObject(&search);
        panel.As<IUserCalendarSearchMain>().SetNode(kNodeVehicle, kSampleBus, 0);
        ClickDay(panel, "Calendar", "2024-05-24");
        Capture(panel);
    }

    ShownPanel month("UserDvrSearchMonth");
    month.As<IUserDvrSearchMonth>().SetSearchObject(&search);
    month.As<IUserDvrSearchMonth>().SearchShownMonth();
    Capture(month);

    std::vector<SKuSearchDay> days;
    search.SearchDays(&days, kAnyDate, kAnyDate);
    ShownPanel list("CalendarList2");
    list.As<ICalendarList>().SetDayItems(ToDayItems(days));
    Capture(list);
    CaptureWindow([&] { list.Click("YearMonth"); });
}

TEST_F(Tour, Clips) {
    SClipInfo clip;
    clip.ChannelCount = 8;
    clip.SavePath = "/home/dispatcher/Videos/Incidents";
    ShownPanel panel("UserClipConfig");
    panel.As<IUserClipConfig>().SetClipInfo(clip);
    // The span is five minutes, so the clip runs from 09:12:30 to 09:17:30.
    panel.As<IUserClipConfig>().SetClipTimes(kNow, kNow + COleDateTimeSpan(0, 0, 5, 0));
    panel.Click("CreateExe");
    Capture(panel);
    CaptureWindow([&] { panel.Click("Save"); });
}

TEST_F(Tour, Downloads) {
    CaptureWindow([] { CreateThemeWindow<IKuDlgDvrPlaybackConfig>("CKuDlgDvrPlaybackConfig")->Show(8, 1, 1, 1); });

    CKuDownloadItemManager queue;
    CSampleDownloads downloads(queue);
    downloads.Start();
    // CaptureWindow would take the picture at once, whereas this list first needs timer ticks and
    // a selected row. The script therefore also has to close the window itself.
    RunWindow([&] { CreateThemeWindow<IKuDlgDownload>("CKuDlgDownload")->Show(&queue); },
              [](Ui& list) {
                  // Each round fires the running dispatcher timers once without waiting, so twelve
                  // rounds pass far faster than twelve seconds.
                  for (int second = 0; second < 12; ++second) {
                      TickTimers();
                  }
                  list.ClickRow("ListView", 0);
                  Capture(list);
                  list.Click("Close");
              });
}

TEST_F(Tour, TrainData) {
    ShownPanel overlay("UserPlaybackTrainInfo");
    overlay.As<IUserPlaybackTrainInfo>().OnPlaybackData(kPlaybackDataTrain,
                                                        MakeSampleTrainRecord(kSampleTrainRecorder, kNow));
    Capture(overlay);

    ShownPanel light("UserTrainLight");
    light.As<CUserTrainLight>().SetState(CUserTrainLight::kGreenYellow);
    Capture(light);
}

TEST_F(Tour, RecordingsPage) {
    system.now = kNow;
    ShownHost host;
    host.OpenPage("Recordings_Page");
    host.Select(kNodeVehicle, "Shuttle 31");
    // Pages seen inside the host go to the folder "more" and do not count as shown for the check
    // at the end of the tour.
    CaptureExtra(host, "RecordingsByMonth");

    host.Select(kNodeVehicle, kSampleTrain);
    ClickDay(host, "Recordings_Page/Calendar", "2024-05-24");
    host.Click("DefaultLocation");
    host.Click("Recordings_Page/Save");
    CaptureExtra(host, "Recordings");

    host.Click("Recordings_Open");
    auto* sidePanels = host.Find("Playback_Page").findChild<QTabWidget*>();
    // The tab is chosen by position: of three tabs it is index 2. A tab added behind it would be
    // photographed in its place.
    sidePanels->setCurrentIndex(sidePanels->count() - 1);
    CaptureExtra(host, "TrainData");
}
