#include "dkumorview/core/ClassTable.h"

#include "dkumorview/accounts/UserLabel.h"
#include "dkumorview/accounts/color/UserColorPan.h"
#include "dkumorview/accounts/login/KuDlgLockScreen.h"
#include "dkumorview/accounts/login/KuDlgLogin1.h"
#include "dkumorview/accounts/login/KuDlgLoginAdvance.h"
#include "dkumorview/accounts/permissions/KuDlgPermissionsConfig.h"
#include "dkumorview/accounts/permissions/UserDlgConfigPermissions.h"
#include "dkumorview/accounts/screens/DlgSetMultiScreen.h"
#include "dkumorview/accounts/screens/UserDlgConfigMultiScreen.h"
#include "dkumorview/accounts/servers/KuDlgManagerServerItem.h"
#include "dkumorview/accounts/servers/KuDlgManagerServerList.h"
#include "dkumorview/accounts/system/UserDlgConfigSystem.h"
#include "dkumorview/devices/KuDlgEditName.h"
#include "dkumorview/devices/adddevice/KuDlgAddDvr.h"
#include "dkumorview/devices/alarmanalysis/KuAlarmAnalysis.h"
#include "dkumorview/devices/alarms/DlgAlarmSubTypeConfig.h"
#include "dkumorview/devices/alarms/DlgAlarmTimeSel.h"
#include "dkumorview/devices/alarms/KuDlgAlarmConfig.h"
#include "dkumorview/devices/alarms/KuDlgSelectChannel.h"
#include "dkumorview/devices/alarms/UserDlgConfigAlarm.h"
#include "dkumorview/devices/batch/KuDlgBatchDeviceSet.h"
#include "dkumorview/devices/groups/KuDlgAddChGroup.h"
#include "dkumorview/devices/groups/KuDlgAddChannelGroup.h"
#include "dkumorview/devices/groups/KuDlgChannelGroupEdit.h"
#include "dkumorview/devices/patrols/KuDlgPatrolScheme.h"
#include "dkumorview/devices/patrols/KuDlgPatrolSchemeConfig.h"
#include "dkumorview/devices/picker/DlgSearchDeviceList.h"
#include "dkumorview/devices/push/KuDlgSetDvrConfig.h"
#include "dkumorview/recordings/blackbox/DlgColorConfig.h"
#include "dkumorview/recordings/blackbox/DlgSelectMapArea.h"
#include "dkumorview/recordings/blackbox/KuDlgSearchBlackBoxConfig.h"
#include "dkumorview/recordings/blackbox/UserBlackBoxFilter.h"
#include "dkumorview/recordings/blackbox/UserColorConfigPanel.h"
#include "dkumorview/recordings/blackbox/UserSearchBlackBoxResults.h"
#include "dkumorview/recordings/calendar/CalendarList2.h"
#include "dkumorview/recordings/calendar/KuDlgSelectYearMonth.h"
#include "dkumorview/recordings/calendar/UserCalendarSearchMain.h"
#include "dkumorview/recordings/calendar/UserCalendarSearchMainWOB.h"
#include "dkumorview/recordings/calendar/UserDvrSearchMonth.h"
#include "dkumorview/recordings/clips/KuDlgClipConfig.h"
#include "dkumorview/recordings/clips/UserClipConfig.h"
#include "dkumorview/recordings/downloads/KuDlgDownload.h"
#include "dkumorview/recordings/downloads/KuDlgDvrPlaybackConfig.h"
#include "dkumorview/recordings/train/UserPlaybackTrainInfo.h"
#include "dkumorview/recordings/train/UserTrainLight.h"

namespace {

template <class T>
void Register(const char* className, const char* interfaceName = "0") {
    static IDVRClassObjectImp<T> classObject(className, interfaceName);
}

}  // namespace

// Hosts see the classes in this order.
void RegisterClasses() {
    Register<CCalendarList2>("CalendarList2");
    Register<CDlgAlarmSubTypeConfig>("CDlgAlarmSubTypeConfig");
    Register<CDlgAlarmTimeSel>("CDlgAlarmTimeSel");
    Register<CDlgColorConfig>("CDlgColorConfig");
    Register<CDlgSearchDeviceList>("CDlgSearchDeviceList");
    Register<CDlgSelectMapArea>("DlgSelectMapArea");
    Register<CDlgSetMultiScreen>("CDlgSetMultiScreen");
    Register<CKuAlarmAnalysis>("CKuAlarmAnalysis", "IKuAlarmAnalysis");
    Register<CKuDlgAddChannelGroup>("CKuDlgAddChannelGroup");
    Register<CKuDlgAddChGroup>("CKuDlgAddChGroup");
    Register<CKuDlgAddDvr>("CKuDlgAddDvr");
    Register<CKuDlgAlarmConfig>("CKuDlgAlarmConfig");
    Register<CKuDlgBatchDeviceSet>("CKuDlgBatchDeviceSet");
    Register<CKuDlgChannelGroupEdit>("CKuDlgChannelGroupEdit");
    Register<CKuDlgClipConfig>("CKuDlgClipConfig");
    Register<CKuDlgDownload>("CKuDlgDownload");
    Register<CKuDlgEditName>("CKuDlgEditName");
    Register<CKuDlgLockScreen>("CKuDlgLockScreen");
    Register<CKuDlgLogin1>("CKuDlgLogin1");
    Register<CKuDlgLoginAdvance>("CKuDlgLoginAdvance");
    Register<CKuDlgManagerServerItem>("KuDlgManagerServerItem");
    Register<CKuDlgManagerServerList>("KuDlgManagerServerList");
    Register<CKuDlgPatrolScheme>("CKuDlgPatrolScheme");
    Register<CKuDlgPatrolSchemeConfig>("CKuDlgPatrolSchemeConfig");
    Register<CKuDlgPermissionsConfig>("CKuDlgPermissionsConfig");
    Register<CKuDlgDvrPlaybackConfig>("CKuDlgDvrPlaybackConfig");
    Register<CKuDlgSearchBlackBoxConfig>("KuDlgSearchBlackBoxConfig");
    Register<CKuDlgSelectChannel>("CKuDlgSelectChannel");
    Register<CKuDlgSelectYearMonth>("KuDlgSelectYearMonth");
    Register<CKuDlgSetDvrConfig>("CKuDlgSetDvrConfig");
    Register<CUserBlackBoxFilter>("UserBlackBoxFilter");
    Register<CUserCalendarSearchMain>("UserCalendarSearchMain");
    Register<CUserCalendarSearchMainWOB>("UserCalendarSearchMainWOB");
    Register<CUserClipConfig>("UserClipConfig");
    Register<CUserColorConfigPanel>("UserColorConfigPanel");
    Register<CUserColorPan>("UserColorPlan");
    Register<CUserDlgConfigAlarm>("UserDlgConfigAlarm");
    Register<CUserDlgConfigMultiScreen>("UserDlgConfigMultiScreen");
    Register<CUserDlgConfigPermissions>("UserDlgConfigPermissions");
    Register<CUserDlgConfigSystem>("UserDlgConfigSystem");
    Register<CUserDvrSearchMonth>("UserDvrSearchMonth");
    Register<CUserLabel>("UserLabel");
    Register<CUserPlaybackTrainInfo>("UserPlaybackTrainInfo");
    Register<CUserSearchBlackBoxResults>("UserSearchBlackBoxResults");
    Register<CUserTrainLight>("UserTrainLight");
}
