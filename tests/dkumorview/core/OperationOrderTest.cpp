// Hosts and libraries that are built apart from the plug-in call its interfaces by position in their tables of
// virtual operations, so moving or dropping an operation breaks them although everything here still compiles.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "DKuPublicView/IUserXListCtrl.h"
#include "dkumorview/devices/push/ThreadEvents.h"
#include "dkumorview/include/IKuAlarmAnalysis.h"
#include "dkumorview/include/IKuDlgAddDvr.h"
#include "dkumorview/include/IKuDlgClipConfig.h"
#include "dkumorview/include/IKuDlgDvrPlaybackConfig.h"
#include "dkumorview/include/IKuDlgLogin1.h"
#include "dkumorview/include/IKuDlgLoginAdvance.h"
#include "dkumorview/include/IKuDlgPatrolScheme.h"
#include "dkumorview/include/IKuDlgSetDvrConfig.h"
#include "dkumorview/include/IKuMainConfigItem.h"
#include "dkumorview/include/IUserCalendarSearchMain.h"
#include "dkumorview/include/IUserClipConfig.h"
#include "dkumorview/include/IUserColorConfigPanel.h"
#include "dkumorview/include/IUserColorPlan.h"
#include "dkumorview/include/IUserDvrSearchMonth.h"
#include "dkumorview/include/IUserPlaybackEventList.h"
#include "dkumorview/include/IUserPlaybackTrainInfo.h"
#include "dkumorview/include/LiveView.h"
#include "dkumorview/recordings/blackbox/BlackBoxEvents.h"
#include "dkumorview/recordings/blackbox/IUserSearchBlackBoxResults.h"
#include "dkumorview/recordings/calendar/CalendarEvents.h"
#include "dkumorview/recordings/calendar/CalendarList2.h"
#include "pavlune/ThemeDataControls.h"
#include "pavlune/ThemeEvents.h"
#include "properties/IThemeWindow.h"
#include "registry/IDVRLIB.h"

namespace {

/// Where a virtual operation stands in the table of the class that declares it (the 64-bit Itanium C++ ABI, which
/// GCC and Clang use here).
template <class Member>
std::ptrdiff_t TableIndex(Member member) {
    struct {
        std::uintptr_t entry;  // one more than the operation's offset in the table
        std::ptrdiff_t adjustment;
    } pointer;
    static_assert(sizeof(Member) == sizeof(pointer));
    std::memcpy(&pointer, &member, sizeof pointer);
    return static_cast<std::ptrdiff_t>((pointer.entry - 1) / sizeof(void*));
}

struct SSlot {
    const char* name;
    std::ptrdiff_t expected;
    std::ptrdiff_t index;
};

#define SLOT(Interface, operation, position)                    \
    SSlot {                                                     \
#operation, position, TableIndex(&Interface::operation) \
    }

/// The first slot fixes where the interface's own operations begin; a table may start with those of a base.
void ExpectSlots(const char* interface, std::initializer_list<SSlot> slots) {
    const std::ptrdiff_t start = slots.begin()->index - slots.begin()->expected;
    for (const SSlot& slot : slots) {
        EXPECT_EQ(slot.index - start, slot.expected) << interface << "::" << slot.name;
    }
}

TEST(OperationOrder, OfTheRegistryInterfaces) {
    ExpectSlots("IDVRObject",
                {SLOT(IDVRObject, GetClassObject, 0), SLOT(IDVRObject, GetObjectID, 1),
                 SLOT(IDVRObject, SetObjectID, 2), SLOT(IDVRObject, CopyFrom, 3), SLOT(IDVRObject, Clone, 4),
                 SLOT(IDVRObject, AddRef, 5), SLOT(IDVRObject, Release, 6), SLOT(IDVRObject, GetRefCount, 7)});
    ExpectSlots("IDVRClassObject", {SLOT(IDVRClassObject, CreateInstance, 0), SLOT(IDVRClassObject, GetInstance, 1),
                                    SLOT(IDVRClassObject, GetLIB, 2), SLOT(IDVRClassObject, GetClassName, 3),
                                    SLOT(IDVRClassObject, GetInterfaceName, 4)});
    ExpectSlots("IDVRLIB",
                {SLOT(IDVRLIB, Destroy, 0), SLOT(IDVRLIB, GetName, 1), SLOT(IDVRLIB, GetVersion, 2),
                 SLOT(IDVRLIB, GetLIBText, 3), SLOT(IDVRLIB, GetLIBValue2, 4), SLOT(IDVRLIB, GetLIBValue, 5),
                 SLOT(IDVRLIB, SetName, 6), SLOT(IDVRLIB, SetVersion, 7), SLOT(IDVRLIB, SetLIBText, 8),
                 SLOT(IDVRLIB, SetLIBValue, 9), SLOT(IDVRLIB, SetLIBValue2, 10), SLOT(IDVRLIB, GetClassCount, 11),
                 SLOT(IDVRLIB, GetFirstClass, 12), SLOT(IDVRLIB, GetNextClass, 13), SLOT(IDVRLIB, FindClass, 14),
                 SLOT(IDVRLIB, AddClass, 15)});
    ExpectSlots("IDVRPropertyObject",
                {SLOT(IDVRPropertyObject, GetPropertyCount, 0), SLOT(IDVRPropertyObject, FindProperty, 4),
                 SLOT(IDVRPropertyObject, GetNotifyEnabled, 11), SLOT(IDVRPropertyObject, OnPropertyChanged, 12),
                 SLOT(IDVRPropertyObject, GetOwnerObject, 13), SLOT(IDVRPropertyObject, SetOwnerObject, 14)});
}

TEST(OperationOrder, OfTheElementAndWindowInterfaces) {
    ExpectSlots("IThemeEvent",
                {SLOT(IThemeEvent, GetSource, 0), SLOT(IThemeEvent, SetSource, 1), SLOT(IThemeEvent, GetEventName, 2),
                 SLOT(IThemeEvent, SetEventName, 3), SLOT(IThemeEvent, GetSourceName, 4),
                 SLOT(IThemeEvent, SetSourceName, 5), SLOT(IThemeEvent, GetParam1, 6), SLOT(IThemeEvent, SetParam1, 7),
                 SLOT(IThemeEvent, GetParam2, 8), SLOT(IThemeEvent, SetParam2, 9)});
    ExpectSlots("IThemeEventSender",
                {SLOT(IThemeEventSender, SendEvent, 0), SLOT(IThemeEventSender, AddHander, 1),
                 SLOT(IThemeEventSender, RemoveHander, 2), SLOT(IThemeEventSender, ClearHanders, 3)});
    ExpectSlots("IThemeVisual", {SLOT(IThemeVisual, GetChildElement, 0), SLOT(IThemeVisual, DelChildElement, 3),
                                 SLOT(IThemeVisual, PointToRender, 5)});
    ExpectSlots("IThemeElementFramework",
                {SLOT(IThemeElementFramework, GetName, 0), SLOT(IThemeElementFramework, SetStyleNoNotify, 4),
                 SLOT(IThemeElementFramework, SetMargin, 14), SLOT(IThemeElementFramework, GetElementSize, 23),
                 SLOT(IThemeElementFramework, GetObjectProperty, 27), SLOT(IThemeElementFramework, SetCursor, 30)});
    ExpectSlots("IThemeElement", {SLOT(IThemeElement, InitElement, 0), SLOT(IThemeElement, CreateElement, 3),
                                  SLOT(IThemeElement, FindElement, 10), SLOT(IThemeElement, Arrange, 14),
                                  SLOT(IThemeElement, HitTestElement, 19), SLOT(IThemeElement, GetWindowID, 20),
                                  SLOT(IThemeElement, SetVisibility, 25), SLOT(IThemeElement, GetIsVisible, 34),
                                  SLOT(IThemeElement, SetIsEnabled, 36), SLOT(IThemeElement, SetIsFocused, 38),
                                  SLOT(IThemeElement, SetElementWnd, 54), SLOT(IThemeElement, SetParentElement, 58),
                                  SLOT(IThemeElement, SetParentAttachData, 72)});
    ExpectSlots("IThemeControl",
                {SLOT(IThemeControl, GetTemplate, 0), SLOT(IThemeControl, SetTemplateNoNotify, 2),
                 SLOT(IThemeControl, SetForegroundNoNotify, 11), SLOT(IThemeControl, GetObjectProperty, 12),
                 SLOT(IThemeControl, SetObjectProperty, 13), SLOT(IThemeControl, GetBorderThickness, 14),
                 SLOT(IThemeControl, SetTabIndex, 35), SLOT(IThemeControl, SetControlString, 37),
                 SLOT(IThemeControl, OnTemplateChanged, 38)});
    ExpectSlots("IThemeControlContent",
                {SLOT(IThemeControlContent, GetContent, 0), SLOT(IThemeControlContent, SetContent, 1),
                 SLOT(IThemeControlContent, SetContentNoNotify, 2), SLOT(IThemeControlContent, OnContentChanged, 3)});
    ExpectSlots("IThemeControlUser",
                {SLOT(IThemeControlUser, GetConfigSource, 0), SLOT(IThemeControlUser, SetConfigSource, 1)});
    ExpectSlots("IThemeWindow", {SLOT(IThemeWindow, GetConfigFile, 0), SLOT(IThemeWindow, SetConfigFile, 1),
                                 SLOT(IThemeWindow, SetDialogResult, 9), SLOT(IThemeWindow, GetTitle, 18),
                                 SLOT(IThemeWindow, SetTitleNoNotify, 20), SLOT(IThemeWindow, SetWindowState, 28),
                                 SLOT(IThemeWindow, GetWindowBounds, 33), SLOT(IThemeWindow, SetWindowValue, 36),
                                 SLOT(IThemeWindow, Show, 37), SLOT(IThemeWindow, ShowDialog, 38),
                                 SLOT(IThemeWindow, Close, 39), SLOT(IThemeWindow, DragMove, 42)});
}

TEST(OperationOrder, OfTheElementBaseOwnOperations) {
    // Reaches the protected ones.
    struct Slots : CThemeElementBase {
        static void Expect() {
            using ByName = IThemeElement* (CThemeElementBase::*)(const char*);
            using ByNode = IThemeElement* (CThemeElementBase::*)(IDVRStream*);
            ExpectSlots("CThemeElementBase",
                        {SLOT(Slots, SetBaseValue1, 0),
                         {"InstanceObject", 1, TableIndex(static_cast<ByName>(&Slots::InstanceObject))},
                         {"InstanceObject", 2, TableIndex(static_cast<ByNode>(&Slots::InstanceObject))},
                         SLOT(Slots, OnReadPropertys, 3),
                         SLOT(Slots, OnReadContent, 4),
                         SLOT(Slots, OnCreateThemeData, 5),
                         SLOT(Slots, OnStyleChanged, 6),
                         SLOT(Slots, OnTemplateBinding, 7),
                         SLOT(Slots, OnReadPropertyItem, 8),
                         SLOT(Slots, SetBaseValue2, 9)});
        }
    };
    Slots::Expect();
}

TEST(OperationOrder, OfTheEventsAfterThoseOfEveryEvent) {
    // Receivers read an event's code from the first operation of its class.
    ExpectSlots("CThemeEventMouse", {SLOT(IThemeEvent, GetSource, 0), SLOT(CThemeEventMouse, GetCode, 10)});
    ExpectSlots("CThemeEvent_ListCtrl", {SLOT(IThemeEvent, GetSource, 0), SLOT(CThemeEvent_ListCtrl, GetCode, 10)});
    ExpectSlots("CThemeEvent_CalendarList",
                {SLOT(IThemeEvent, GetSource, 0), SLOT(CThemeEvent_CalendarList, GetCode, 10),
                 SLOT(CThemeEvent_CalendarList, SetDate, 13)});
    ExpectSlots("CThemeEventSearchMonth", {SLOT(IThemeEvent, GetSource, 0), SLOT(CThemeEventSearchMonth, GetCode, 10),
                                           SLOT(CThemeEventSearchMonth, SetValue, 13)});
    ExpectSlots("CThemeEventFilterBlackBox",
                {SLOT(IThemeEvent, GetSource, 0), SLOT(CThemeEventFilterBlackBox, GetCode, 10),
                 SLOT(CThemeEventFilterBlackBox, SetText, 13)});
    ExpectSlots("CThemeEventBlackBoxResults",
                {SLOT(IThemeEvent, GetSource, 0), SLOT(CThemeEventBlackBoxResults, GetCode, 10),
                 SLOT(CThemeEventBlackBoxResults, SetData, 13)});
    ExpectSlots("CThemeEventUpdateState", {SLOT(IThemeEvent, GetSource, 0), SLOT(CThemeEventUpdateState, GetRow, 10),
                                           SLOT(CThemeEventUpdateState, SetState, 13)});
    ExpectSlots("Event_Thread_Info", {SLOT(IThemeEvent, GetSource, 0), SLOT(Event_Thread_Info, GetThreadName, 10),
                                      SLOT(Event_Thread_Info, SetResult, 13)});
    ExpectSlots("Event_Thread_End", {SLOT(IThemeEvent, GetSource, 0), SLOT(Event_Thread_End, GetThreadName, 10),
                                     SLOT(Event_Thread_End, SetDetail, 15)});
}

TEST(OperationOrder, OfTheDialogsOwnInterfaces) {
    ExpectSlots("IKuDlgAddDvr", {SLOT(IKuDlgAddDvr, SetParam, 0), SLOT(IKuDlgAddDvr, SetEditDevice, 1),
                                 SLOT(IKuDlgAddDvr, ShowModal, 2), SLOT(IKuDlgAddDvr, CheckAndSave, 3),
                                 SLOT(IKuDlgAddDvr, IsSaved, 4), SLOT(IKuDlgAddDvr, GetData, 5)});
    ExpectSlots("IKuDlgClipConfig",
                {SLOT(IKuDlgClipConfig, Show, 0), SLOT(IKuDlgClipConfig, SetClipInfo, 1),
                 SLOT(IKuDlgClipConfig, SetStringParam, 2), SLOT(IKuDlgClipConfig, GetClipInfoPtr, 3),
                 SLOT(IKuDlgClipConfig, LoadClipSettings, 4)});
    // Its table begins with the destructor.
    ExpectSlots("IKuDlgDvrPlaybackConfig",
                {SLOT(IKuDlgDvrPlaybackConfig, Show, 1), SLOT(IKuDlgDvrPlaybackConfig, GetSettings, 2),
                 SLOT(IKuDlgDvrPlaybackConfig, LoadSettings, 3)});
    ExpectSlots("IKuDlgLogin1", {SLOT(IKuDlgLogin1, ShowModal, 0), SLOT(IKuDlgLogin1, GetUserName, 1)});
    ExpectSlots("IKuDlgLoginAdvance",
                {SLOT(IKuDlgLoginAdvance, ShowModal, 0), SLOT(IKuDlgLoginAdvance, GetUserName, 1),
                 SLOT(IKuDlgLoginAdvance, GetKey, 2), SLOT(IKuDlgLoginAdvance, GetLoginType, 3),
                 SLOT(IKuDlgLoginAdvance, GetLoginInfo, 4), SLOT(IKuDlgLoginAdvance, GetReservedText, 5),
                 SLOT(IKuDlgLoginAdvance, CloseStartWindow, 6)});
    ExpectSlots("IKuDlgPatrolScheme", {SLOT(IKuDlgPatrolScheme, ShowModal, 0), SLOT(IKuDlgPatrolScheme, EditScheme, 1),
                                       SLOT(IKuDlgPatrolScheme, RemoveScheme, 2)});
    ExpectSlots("IMsgUserXListCtrl",
                {SLOT(IMsgUserXListCtrl, OnListNotify0, 0), SLOT(IMsgUserXListCtrl, OnListSelect, 1),
                 SLOT(IMsgUserXListCtrl, OnListNotify2, 2), SLOT(IMsgUserXListCtrl, OnListNotify3, 3)});
    ExpectSlots("IKuAlarmAnalysis", {SLOT(IKuAlarmAnalysis, Analysis, 0), SLOT(IKuAlarmAnalysis, AnalysisMdvr, 1)});
}

TEST(OperationOrder, OfThePanelsOwnInterfaces) {
    ExpectSlots("ICalendarList", {SLOT(ICalendarList, SetDayItems, 0), SLOT(ICalendarList, MarkDay, 1),
                                  SLOT(ICalendarList, ClearDayMarks, 2), SLOT(ICalendarList, IsDayMarked, 3),
                                  SLOT(ICalendarList, UpdateCalendar, 4), SLOT(ICalendarList, SetShowDate, 5),
                                  SLOT(ICalendarList, Reserved1, 6), SLOT(ICalendarList, Reserved2, 7),
                                  SLOT(ICalendarList, Reserved3, 8)});
    ExpectSlots("IUserPlaybackEventList",
                {SLOT(IUserPlaybackEventList, GetElement, 0), SLOT(IUserPlaybackEventList, SetPlaybackHost, 1),
                 SLOT(IUserPlaybackEventList, ResetPanel, 2), SLOT(IUserPlaybackEventList, OnPlaybackStopped, 3),
                 SLOT(IUserPlaybackEventList, SetSeekTarget, 4), SLOT(IUserPlaybackEventList, SetPlaybackDate, 6),
                 SLOT(IUserPlaybackEventList, RefreshState, 9), SLOT(IUserPlaybackEventList, Reserved12, 12),
                 SLOT(IUserPlaybackEventList, Reserved16, 16)});
    ExpectSlots("IUserCalendarSearchMain",
                {SLOT(IUserCalendarSearchMain, SetSearchObject, 0), SLOT(IUserCalendarSearchMain, AddObserver, 1),
                 SLOT(IUserCalendarSearchMain, Reset, 2), SLOT(IUserCalendarSearchMain, SetNode, 3),
                 SLOT(IUserCalendarSearchMain, GetElement, 4), SLOT(IUserCalendarSearchMain, SetDate, 5),
                 SLOT(IUserCalendarSearchMain, SetSearchDays, 6), SLOT(IUserCalendarSearchMain, SetCalendarDate, 7)});
    ExpectSlots("IUserCalendarSearchMainSubject", {SLOT(IUserCalendarSearchMainSubject, NotifyBeforeChange, 0),
                                                   SLOT(IUserCalendarSearchMainSubject, NotifyDaySelected, 1),
                                                   SLOT(IUserCalendarSearchMainSubject, NotifyDayClick, 2),
                                                   SLOT(IUserCalendarSearchMainSubject, NotifyDayDoubleClick, 3),
                                                   SLOT(IUserCalendarSearchMainSubject, NotifySearchFinished, 4)});
    ExpectSlots("IUserClipConfig",
                {SLOT(IUserClipConfig, SetObserver, 0), SLOT(IUserClipConfig, SetClipInfo, 1),
                 SLOT(IUserClipConfig, GetClipInfoPtr, 2), SLOT(IUserClipConfig, LoadClipSettings, 3),
                 SLOT(IUserClipConfig, EmptySlot4, 4), SLOT(IUserClipConfig, SetClipTimes, 5),
                 SLOT(IUserClipConfig, SetSaveState, 6), SLOT(IUserClipConfig, GetElement, 7)});
    ExpectSlots("IUserColorConfigPanel",
                {SLOT(IUserColorConfigPanel, AddRow, 0), SLOT(IUserColorConfigPanel, SelectRowIndex, 1),
                 SLOT(IUserColorConfigPanel, SelectRowColor, 2), SLOT(IUserColorConfigPanel, GetRowColor, 3)});
    // Its table begins with the destructor.
    ExpectSlots("IUserColorPlan", {SLOT(IUserColorPlan, SetVideo, 1), SLOT(IUserColorPlan, GetElement, 2)});
    ExpectSlots("IVideoView_Observer",
                {SLOT(IVideoView_Observer, OnVideoViewNotify, 0), SLOT(IVideoView_Observer, OnVideoViewNotice5, 5),
                 SLOT(IVideoView_Observer, OnVideoViewNotice9, 9)});
    ExpectSlots("IKuVideoLiveView_Observer", {SLOT(IKuVideoLiveView_Observer, OnLiveViewNotice0, 0),
                                              SLOT(IKuVideoLiveView_Observer, OnLiveViewChannel, 2),
                                              SLOT(IKuVideoLiveView_Observer, OnLiveViewNotice5, 5)});
    ExpectSlots("IKuMainConfigItem", {SLOT(IKuMainConfigItem, GetElement, 0), SLOT(IKuMainConfigItem, GetName, 1),
                                      SLOT(IKuMainConfigItem, GetTitle, 2), SLOT(IKuMainConfigItem, InitData, 3),
                                      SLOT(IKuMainConfigItem, CheckData, 4), SLOT(IKuMainConfigItem, SaveData, 5),
                                      SLOT(IKuMainConfigItem, CancelData, 6), SLOT(IKuMainConfigItem, SetMainObject, 7),
                                      SLOT(IKuMainConfigItem, UnInitData, 8), SLOT(IKuMainConfigItem, IsEnabled, 9)});
    // These two begin with the notices of a host's observer.
    ExpectSlots("IUserDvrSearchMonth",
                {SLOT(IUserDvrSearchMonth, OnTreeClick, 0), SLOT(IUserDvrSearchMonth, OnTreeDoubleClick, 1),
                 SLOT(IUserDvrSearchMonth, OnTreeNotice5, 4), SLOT(IUserDvrSearchMonth, SetSearchObject, 5),
                 SLOT(IUserDvrSearchMonth, GetElement, 6), SLOT(IUserDvrSearchMonth, Reset, 7),
                 SLOT(IUserDvrSearchMonth, SearchShownMonth, 8)});
    ExpectSlots("IUserPlaybackTrainInfo",
                {SLOT(IUserPlaybackTrainInfo, OnPlaybackData, 0), SLOT(IUserPlaybackTrainInfo, OnPlaybackState, 2),
                 SLOT(IUserPlaybackTrainInfo, OnPlaybackNotice7, 7), SLOT(IUserPlaybackTrainInfo, GetElement, 8),
                 SLOT(IUserPlaybackTrainInfo, ClearInfo, 9)});
    ExpectSlots("IUserSearchBlackBoxResults",
                {SLOT(IUserSearchBlackBoxResults, SetOwner, 0), SLOT(IUserSearchBlackBoxResults, StartSearch, 1),
                 SLOT(IUserSearchBlackBoxResults, SetMap, 2), SLOT(IUserSearchBlackBoxResults, SetHostValue, 3),
                 SLOT(IUserSearchBlackBoxResults, SetDataSource, 4), SLOT(IUserSearchBlackBoxResults, Clear, 5),
                 SLOT(IUserSearchBlackBoxResults, StopSearch, 6)});
    ExpectSlots("IKuMapObserver", {SLOT(IKuMapObserver, OnMapNotice0, 0), SLOT(IKuMapObserver, OnMapNotify, 1),
                                   SLOT(IKuMapObserver, OnMapNotice2, 2)});
}

}  // namespace
