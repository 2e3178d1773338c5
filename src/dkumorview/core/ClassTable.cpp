#include "dkumorview/core/ClassTable.h"

#include "dkumorview/accounts/UserLabel.h"
#include "dkumorview/accounts/login/KuDlgLockScreen.h"
#include "dkumorview/accounts/login/KuDlgLogin1.h"
#include "dkumorview/accounts/login/KuDlgLoginAdvance.h"
#include "dkumorview/accounts/servers/KuDlgManagerServerItem.h"
#include "dkumorview/accounts/servers/KuDlgManagerServerList.h"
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

namespace {

template <class T>
void Register(const char* className, const char* interfaceName = "0") {
    static IDVRClassObjectImp<T> classObject(className, interfaceName);
}

}  // namespace

// Hosts see the classes in this order.
void RegisterClasses() {
    Register<CDlgAlarmSubTypeConfig>("CDlgAlarmSubTypeConfig");
    Register<CDlgAlarmTimeSel>("CDlgAlarmTimeSel");
    Register<CDlgColorConfig>("CDlgColorConfig");
    Register<CDlgSearchDeviceList>("CDlgSearchDeviceList");
    Register<CDlgSelectMapArea>("DlgSelectMapArea");
    Register<CKuAlarmAnalysis>("CKuAlarmAnalysis", "IKuAlarmAnalysis");
    Register<CKuDlgAddChannelGroup>("CKuDlgAddChannelGroup");
    Register<CKuDlgAddChGroup>("CKuDlgAddChGroup");
    Register<CKuDlgAddDvr>("CKuDlgAddDvr");
    Register<CKuDlgAlarmConfig>("CKuDlgAlarmConfig");
    Register<CKuDlgBatchDeviceSet>("CKuDlgBatchDeviceSet");
    Register<CKuDlgChannelGroupEdit>("CKuDlgChannelGroupEdit");
    Register<CKuDlgEditName>("CKuDlgEditName");
    Register<CKuDlgLockScreen>("CKuDlgLockScreen");
    Register<CKuDlgLogin1>("CKuDlgLogin1");
    Register<CKuDlgLoginAdvance>("CKuDlgLoginAdvance");
    Register<CKuDlgManagerServerItem>("KuDlgManagerServerItem");
    Register<CKuDlgManagerServerList>("KuDlgManagerServerList");
    Register<CKuDlgPatrolScheme>("CKuDlgPatrolScheme");
    Register<CKuDlgPatrolSchemeConfig>("CKuDlgPatrolSchemeConfig");
    Register<CKuDlgSearchBlackBoxConfig>("KuDlgSearchBlackBoxConfig");
    Register<CKuDlgSelectChannel>("CKuDlgSelectChannel");
    Register<CKuDlgSetDvrConfig>("CKuDlgSetDvrConfig");
    Register<CUserBlackBoxFilter>("UserBlackBoxFilter");
    Register<CUserColorConfigPanel>("UserColorConfigPanel");
    Register<CUserDlgConfigAlarm>("UserDlgConfigAlarm");
    Register<CUserLabel>("UserLabel");
    Register<CUserSearchBlackBoxResults>("UserSearchBlackBoxResults");
}
