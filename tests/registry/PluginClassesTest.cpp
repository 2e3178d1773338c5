/*
 * Compares the classes that the plug-in registers with one fixed table of names and kinds. One
 * test walks the plug-in's descriptor in step with the table, creates an object by each name and
 * checks its kind and its state before use. The other runs the host program and compares its
 * listing with the same names as text. Both depend on the table's order, so a class that is added,
 * dropped or moved must be changed there too.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "classlib/DynamicLibrary.h"
#include "dkumorview/include/DKuMorView.h"
#include "properties/IThemeWindow.h"
#include "registry/ClassFactory.h"

namespace {

// Says which interface a created object must offer: IThemeWindow, IThemeControlUser or neither of
// them.
enum EKind { kWindow, kPanel, kPlainObject };

/// Hosts rely on these names and on their order.
constexpr std::pair<const char*, EKind> kClasses[] = {
    {"CalendarList2", kPanel},
    {"CDlgAlarmSubTypeConfig", kWindow},
    {"CDlgAlarmTimeSel", kWindow},
    {"CDlgColorConfig", kWindow},
    {"CDlgSearchDeviceList", kWindow},
    {"DlgSelectMapArea", kWindow},
    {"CDlgSetMultiScreen", kWindow},
    {"CKuAlarmAnalysis", kPlainObject},
    {"CKuDlgAddChannelGroup", kWindow},
    {"CKuDlgAddChGroup", kWindow},
    {"CKuDlgAddDvr", kWindow},
    {"CKuDlgAlarmConfig", kWindow},
    {"CKuDlgBatchDeviceSet", kWindow},
    {"CKuDlgChannelGroupEdit", kWindow},
    {"CKuDlgClipConfig", kWindow},
    {"CKuDlgDownload", kWindow},
    {"CKuDlgEditName", kWindow},
    {"CKuDlgLockScreen", kWindow},
    {"CKuDlgLogin1", kWindow},
    {"CKuDlgLoginAdvance", kWindow},
    {"KuDlgManagerServerItem", kWindow},
    {"KuDlgManagerServerList", kWindow},
    {"CKuDlgPatrolScheme", kWindow},
    {"CKuDlgPatrolSchemeConfig", kWindow},
    {"CKuDlgPermissionsConfig", kWindow},
    {"CKuDlgDvrPlaybackConfig", kWindow},
    {"KuDlgSearchBlackBoxConfig", kWindow},
    {"CKuDlgSelectChannel", kWindow},
    {"KuDlgSelectYearMonth", kWindow},
    {"CKuDlgSetDvrConfig", kWindow},
    {"UserBlackBoxFilter", kPanel},
    {"UserCalendarSearchMain", kPanel},
    {"UserCalendarSearchMainWOB", kPanel},
    {"UserClipConfig", kPanel},
    {"UserColorConfigPanel", kPanel},
    {"UserColorPlan", kPanel},
    {"UserDlgConfigAlarm", kPanel},
    {"UserDlgConfigMultiScreen", kPanel},
    {"UserDlgConfigPermissions", kPanel},
    {"UserDlgConfigSystem", kPanel},
    {"UserDvrSearchMonth", kPanel},
    {"UserLabel", kPanel},
    {"UserPlaybackTrainInfo", kPanel},
    {"UserSearchBlackBoxResults", kPanel},
    {"UserTrainLight", kPanel},
};

TEST(PluginClasses, AreListedInOrderAndEachIsCreatedByItsName) {
    CDynamicLibrary module;
    ASSERT_TRUE(module.Load(kPluginFile)) << module.GetError();
    IDVRLIB* plugin = module.GetExport<decltype(DVRGetLIB)>("DVRGetLIB")();

    // The descriptor keeps the position of this listing, and the creation by name inside the loop
    // must not disturb it.
    IDVRClassObject* listed = plugin->GetFirstClass();
    for (const auto& [name, kind] : kClasses) {
        // Ends the test before a null is used when the table has more names than the plug-in. The
        // check after the loop catches the opposite case, a class that the table lacks.
        ASSERT_NE(listed, nullptr) << name;
        EXPECT_STREQ(listed->GetClassName(), name);
        EXPECT_STREQ(listed->GetInterfaceName(), kind == kPlainObject ? "IKuAlarmAnalysis" : "0") << name;
        EXPECT_EQ(listed->GetLIB(), plugin) << name;

        const auto object = CreateObject<IDVRObject>(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->GetClassObject(), listed) << name;
        // The reference held here is the only one, so the object goes away at the end of each
        // turn.
        EXPECT_EQ(object->GetRefCount(), 1) << name;
        EXPECT_EQ(object->GetObjectID(), -1) << name;
        // Both casts are checked for each class, so an object that offered both interfaces would
        // fail, and CKuAlarmAnalysis must give null twice.
        auto* window = dynamic_cast<IThemeWindow*>(object.Get());
        auto* panel = dynamic_cast<IThemeControlUser*>(object.Get());
        EXPECT_EQ(window != nullptr, kind == kWindow) << name;
        EXPECT_EQ(panel != nullptr, kind == kPanel) << name;
        // What the markup and the caller give a window or panel is not there before it is shown. Its properties are
        // those of its interfaces, 54 for a window and 40 for a panel, and the framework's "ObjectProperty" and
        // "ControlObject".
        if (window) {
            EXPECT_EQ(window->GetPropertyCount(), 54 + 2) << name;
            EXPECT_EQ(window->GetConfigFile(), "") << name;
            EXPECT_EQ(window->GetTitle(), nullptr) << name;
            EXPECT_EQ(window->GetContent(), nullptr) << name;
        }
        if (panel) {
            EXPECT_EQ(panel->GetPropertyCount(), 40 + 2) << name;
            EXPECT_EQ(panel->GetConfigSource(), "") << name;
            EXPECT_EQ(panel->GetContent(), nullptr) << name;
        }
        listed = plugin->GetNextClass();
    }
    EXPECT_EQ(listed, nullptr);
}

// The expected text starts "CalendarList2", line end, "CDlgAlarmSubTypeConfig", line end. popen
// captures standard output alone, so what the host writes to standard error does not count.
TEST(PluginClasses, AreWhatTheHostListsOneALine) {
    std::string expected;
    for (const auto& [name, kind] : kClasses) {
        expected += std::string(name) + "\n";
    }
    std::FILE* host = popen("'" KUMAIN_PROGRAM "' --list", "r");
    ASSERT_NE(host, nullptr);
    std::string listed;
    // The character stays an int until it is stored, because a char could not tell EOF from a byte
    // of the text.
    for (int character = std::fgetc(host); character != EOF; character = std::fgetc(host)) {
        listed += static_cast<char>(character);
    }
    // pclose waits for the host and gives its wait status, which is 0 only after a normal exit
    // with code 0.
    EXPECT_EQ(pclose(host), 0);
    EXPECT_EQ(listed, expected);
}

}  // namespace
