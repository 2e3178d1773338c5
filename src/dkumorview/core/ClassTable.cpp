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
    Register<CKuAlarmAnalysis>("CKuAlarmAnalysis", "IKuAlarmAnalysis");
    Register<CKuDlgAddDvr>("CKuDlgAddDvr");
    Register<CKuDlgAlarmConfig>("CKuDlgAlarmConfig");
    Register<CKuDlgEditName>("CKuDlgEditName");
    Register<CKuDlgLockScreen>("CKuDlgLockScreen");
    Register<CKuDlgLogin1>("CKuDlgLogin1");
    Register<CKuDlgLoginAdvance>("CKuDlgLoginAdvance");
    Register<CKuDlgManagerServerItem>("KuDlgManagerServerItem");
    Register<CKuDlgManagerServerList>("KuDlgManagerServerList");
    Register<CKuDlgSelectChannel>("CKuDlgSelectChannel");
    Register<CUserDlgConfigAlarm>("UserDlgConfigAlarm");
    Register<CUserLabel>("UserLabel");
}
