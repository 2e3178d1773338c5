#include <optional>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>

#include "pavlune/qt/Convert.h"
#include "uisupport/UiTest.h"
#include "usercontrols/devicetree/DeviceTreeView.h"

namespace {

using testing::IsEmpty;

CString PathOf(const QModelIndex& index) {
    return index.isValid() ? PathOf(index.parent()) + "/" + FromQt(index.data().toString()) : CString();
}

/// Listens to a model's notices in three places: before its view, between the view and an item model tester, and
/// after the tester. An insert, removal or move that begins while another notice is being handed out is put down to
/// the listener that was being told of that notice, or to the model when it begins within a change of its own. The
/// tester's reports are kept apart while it is told of a notice within which it began a change itself.
class CNoticeOrder {
public:
    enum EPlace { kBeforeView, kBeforeTester, kLast, kPlaceCount };

    CNoticeOrder(QAbstractItemModel& model, const QTreeView& view, WarningLog& warnings)
        : m_model(model), m_view(view), m_warnings(warnings) {
        Listen(kBeforeView);
    }
    void Listen(EPlace place);

    CStringArray byModel, byView;
    /// Of the changes that the tester began, those below a row that the view has open, which the view would have
    /// been given already.
    int testersOwnChanges = 0;
    CStringArray testersBelowOpenRows;
    std::string testersOwnReports, otherReports;

private:
    struct SDispatch {
        CString notice;
        EPlace passed = kBeforeView;
    };

    void Arrive(EPlace place, const QModelIndex& parent, const CString& notice, bool isBegin, bool isEnd);

    QAbstractItemModel& m_model;
    const QTreeView& m_view;
    WarningLog& m_warnings;
    QObject m_places[kPlaceCount];
    std::vector<SDispatch> m_dispatches;
    /// Begun and not yet ended.
    CStringArray m_changes;
    /// How many notices were being handed out when the tester began a change within the last; 0 when it did not.
    std::size_t m_disturbed = 0;
};

void CNoticeOrder::Listen(EPlace place) {
    const auto on = [&](auto signal, const char* kind, bool isBegin, bool isEnd) {
        QObject::connect(&m_model, signal, &m_places[place], [=, this](const QModelIndex& parent, int first, int last) {
            Arrive(place, parent, FormatText("%s %d-%d of %s", kind, first, last, PathOf(parent)), isBegin, isEnd);
        });
    };
    on(&QAbstractItemModel::rowsAboutToBeInserted, "insert", true, false);
    on(&QAbstractItemModel::rowsInserted, "inserted", false, true);
    on(&QAbstractItemModel::rowsAboutToBeRemoved, "remove", true, false);
    on(&QAbstractItemModel::rowsRemoved, "removed", false, true);
    QObject::connect(&m_model, &QAbstractItemModel::rowsAboutToBeMoved, &m_places[place],
                     [=, this](const QModelIndex& from, int first, int last, const QModelIndex&, int) {
                         Arrive(place, from, FormatText("move %d-%d of %s", first, last, PathOf(from)), true, false);
                     });
    QObject::connect(&m_model, &QAbstractItemModel::rowsMoved, &m_places[place],
                     [=, this](const QModelIndex& from, int first, int last, const QModelIndex&, int) {
                         Arrive(place, from, FormatText("moved %d-%d of %s", first, last, PathOf(from)), false, true);
                     });
    QObject::connect(&m_model, &QAbstractItemModel::dataChanged, &m_places[place],
                     [=, this](const QModelIndex& first, const QModelIndex&, const QList<int>&) {
                         Arrive(place, first, "changed " + PathOf(first), false, false);
                     });
}

void CNoticeOrder::Arrive(EPlace place, const QModelIndex& parent, const CString& notice, bool isBegin, bool isEnd) {
    if (place == kBeforeView) {
        if (isBegin && !m_dispatches.empty()) {
            const SDispatch& outer = m_dispatches.back();
            const CString what = notice + " while handing out " + outer.notice;
            if (outer.passed == kBeforeView) {
                byView.push_back(what);
            } else {
                ++testersOwnChanges;
                if (m_view.isExpanded(parent)) {
                    testersBelowOpenRows.push_back(what);
                }
                if (m_disturbed == 0) {
                    otherReports += m_warnings.Take();
                    m_disturbed = m_dispatches.size();
                }
            }
        } else if (isBegin && !m_changes.empty()) {
            byModel.push_back(notice + " within " + m_changes.back());
        }
        if (isEnd && !m_changes.empty()) {
            m_changes.pop_back();
        }
        m_dispatches.push_back({notice});
        return;
    }
    m_dispatches.back().passed = place;
    if (place == kLast) {
        if (m_disturbed == m_dispatches.size()) {
            testersOwnReports += m_warnings.Take();
            m_disturbed = 0;
        }
        m_dispatches.pop_back();
        if (isBegin) {
            m_changes.push_back(notice);
        }
    }
}

/// Every row of the model, each as its path, with all rows fetched.
CStringArray AllRows(CDeviceTreeModel& model, const QModelIndex& parent = {}) {
    while (parent.isValid() ? model.canFetchMore(parent) : model.ShowTopRows()) {
        model.fetchMore(parent);
    }
    CStringArray rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows.push_back(PathOf(index));
        const CStringArray below = AllRows(model, index);
        rows.insert(rows.end(), below.begin(), below.end());
    }
    return rows;
}

/// The rows that the view has, shown open where the nodes are not or the other way round.
CStringArray OpenedOtherwise(CDeviceTreeModel& model, const QTreeView& view, const QModelIndex& parent = {}) {
    CStringArray rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (view.isExpanded(index) != model.NodeAt(index).isOpen) {
            rows.push_back(PathOf(index));
        }
        const CStringArray below = OpenedOtherwise(model, view, index);
        rows.insert(rows.end(), below.begin(), below.end());
    }
    return rows;
}

SDataGroupInfo* Group(const char* key) {
    return Store().Groups().GetData(CString(key));
}

SDataCarInfo* Vehicle(const char* key) {
    return Store().Vehicles().GetData(CString(key));
}

SDataDeviceInfo* Device(const char* key) {
    return Store().Devices().GetData(CString(key));
}

/// 40 depots of 8 buses with a recorder each, and a yard in the second: more than the view is given at first.
class DeviceTreeModel : public UiTest {
protected:
    DeviceTreeModel() {
        for (int group = 0; group < 40; ++group) {
            SDataGroupInfo* depot = AddGroup(FormatText("Depot %02d", group));
            for (int vehicle = 0; vehicle < 8; ++vehicle) {
                AddDevice(FormatText("D%02d-%d", group, vehicle),
                          AddVehicle(FormatText("Bus %02d-%d", group, vehicle), depot));
            }
        }
        AddDevice("DY-0", AddVehicle("Bus Y-0", AddGroup("Yard", Group("Depot 01"))));
    }
};

TEST_F(DeviceTreeModel, BeginsNoChangeWhileANoticeIsHandedOutAndEndsAsATreeReadAfresh) {
    CDeviceTreeView view([](int, const QModelIndex&) {});
    auto& model = *new CDeviceTreeModel(&view);
    CNoticeOrder order(model, view, warnings);
    view.SetModel(model);
    order.Listen(CNoticeOrder::kBeforeTester);
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    order.Listen(CNoticeOrder::kLast);
    model.Read(&Store(), {});
    view.resize(300, 400);
    view.show();
    ProcessEvents();

    const auto follow = [&](EKuDataType type, const CString& key) { model.Follow(type, key); };
    const auto rowOf = [&](EKuNodeKind kind, const char* key) { return model.IndexOf(*model.Nodes().Find(kind, key)); };
    // The view has been given the first depots only.
    const std::pair<const char*, std::function<void()>> notices[] = {
        {"a bus added to a shown depot and to one not shown",
         [&] {
             AddDevice("N1", AddVehicle("New 1", Group("Depot 02")));
             follow(kDataVehicle, "New 1");
             follow(kDataDevice, "N1");
             AddVehicle("New 2", Group("Depot 35"));
             follow(kDataVehicle, "New 2");
         }},
        {"recorders, a bus and a depot renamed, shown and not",
         [&] {
             for (const char* key : {"D03-1", "D36-1"}) {
                 Device(key)->strName = "Renamed";
                 follow(kDataDevice, key);
             }
             Vehicle("Bus 03-2")->strName = "Renamed bus";
             follow(kDataVehicle, "Bus 03-2");
             Group("Depot 37")->strName = "Far depot";
             follow(kDataGroup, "Depot 37");
         }},
        {"buses moved out of sight and into it",
         [&] {
             Vehicle("Bus 04-0")->pParent = Group("Depot 37");
             follow(kDataVehicle, "Bus 04-0");
             Vehicle("Bus 38-0")->pParent = Group("Depot 05");
             follow(kDataVehicle, "Bus 38-0");
         }},
        {"a recorder moved to another bus",
         [&] {
             Device("D05-1")->pParent = Vehicle("Bus 05-2");
             follow(kDataDevice, "D05-1");
         }},
        {"a shown depot removed, its buses going to the top",
         [&] {
             Store().Groups().DeleteData("Depot 06");
             follow(kDataGroup, "Depot 06");
         }},
        {"channels added to an open recorder, taken from a closed one, and renamed",
         [&] {
             view.expand(rowOf(kNodeVehicle, "Bus 08-0"));
             view.expand(rowOf(kNodeDevice, "D08-0"));
             Device("D08-0")->nChannelCount = 6;
             Device("D08-0")->arChannelName[0].strChannelName = "Door";
             follow(kDataDevice, "D08-0");
             Device("D08-1")->nChannelCount = 2;
             follow(kDataDevice, "D08-1");
         }},
        {"a bus added to a closed depot, which is opened again",
         [&] {
             view.collapse(rowOf(kNodeGroup, "Depot 09"));
             AddVehicle("New 3", Group("Depot 09"));
             follow(kDataVehicle, "New 3");
             view.expand(rowOf(kNodeGroup, "Depot 09"));
         }},
        {"a bus and its recorder removed, with the recorder open",
         [&] {
             view.expand(rowOf(kNodeVehicle, "Bus 10-1"));
             view.expand(rowOf(kNodeDevice, "D10-1"));
             Store().Devices().DeleteData("D10-1");
             Store().Vehicles().DeleteData("Bus 10-1");
             follow(kDataDevice, "D10-1");
             follow(kDataVehicle, "Bus 10-1");
         }},
        {"the view scrolled to the end, which pulls in more depots", [&] { view.scrollToBottom(); }},
        {"a depot moved into another",
         [&] {
             Group("Depot 10")->pParent = Group("Depot 11");
             follow(kDataGroup, "Depot 10");
         }},
        {"the yard emptied and removed",
         [&] {
             Store().Devices().DeleteData("DY-0");
             follow(kDataDevice, "DY-0");
             Store().Groups().DeleteData("Yard");
             follow(kDataGroup, "Yard");
         }},
        {"a bus without a depot, which opens the automatic group, and a depot in a depot",
         [&] {
             AddVehicle("Loose", Group(kGroupAutoKey));
             follow(kDataVehicle, "Loose");
             AddGroup("Depot 99", Group("Depot 12"));
             follow(kDataGroup, "Depot 99");
         }},
        {"buses swapped between a closed depot and an open one",
         [&] {
             view.collapse(rowOf(kNodeGroup, "Depot 11"));
             Vehicle("Bus 11-1")->pParent = Group("Depot 13");
             follow(kDataVehicle, "Bus 11-1");
             Vehicle("Bus 13-1")->pParent = Group("Depot 11");
             follow(kDataVehicle, "Bus 13-1");
         }},
        {"the automatic group emptied again",
         [&] {
             Store().Vehicles().DeleteData("Loose");
             follow(kDataVehicle, "Loose");
         }},
    };
    for (const auto& [notice, make] : notices) {
        make();
        ProcessEvents();
        EXPECT_THAT(OpenedOtherwise(model, view), IsEmpty()) << notice;
    }

    EXPECT_THAT(order.byModel, IsEmpty());
    EXPECT_THAT(order.byView, IsEmpty());
    // Qt's tester asks for the rows below closed ones from its own slots, and then reports a change in flight.
    EXPECT_THAT(order.testersBelowOpenRows, IsEmpty());
    EXPECT_EQ(order.testersOwnChanges > 0, !order.testersOwnReports.empty());
    EXPECT_EQ(order.otherReports + warnings.Take(), "");

    const CStringArray followed = AllRows(model);
    CDeviceTreeModel fresh(nullptr);
    fresh.Read(&Store(), {});
    EXPECT_EQ(followed, AllRows(fresh));
}

TEST_F(DeviceTreeModel, AKeyTypedWhileTheNodesAreMadeFindsWhatTheWholeTreeFinds) {
    for (int group = 40; group < 200; ++group) {
        SDataGroupInfo* depot = AddGroup(FormatText("Depot %02d", group));
        for (int vehicle = 0; vehicle < 8; ++vehicle) {
            AddVehicle(FormatText("Bus %02d-%d", group, vehicle), depot);
        }
    }
    // The view is given the first 58 depots, whose nodes are made then. A device on a bus is not shown, as the bus is
    // closed.
    for (const int depot : {5, 61, 63, 69}) {
        AddVehicle(FormatText("Zebra %02d", depot), Group(FormatText("Depot %02d", depot).GetString()));
    }
    AddDevice("Zed", Vehicle("Bus 66-0"));
    struct STree {
        explicit STree(WarningLog& warnings) : order(model, view, warnings) {
            view.SetModel(model);
            order.Listen(CNoticeOrder::kBeforeTester);
            tester.emplace(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
            order.Listen(CNoticeOrder::kLast);
            model.Read(&Store(), {});
            view.resize(300, 400);
            view.show();
            ProcessEvents();
        }
        /// From the current row, or from the top.
        CString Type(const char* keys) {
            view.setFocus();
            view.keyboardSearch({});
            QTest::keyClicks(&view, keys);
            return FromQt(view.currentIndex().data().toString());
        }
        CDeviceTreeView view{[](int, const QModelIndex&) {}};
        CDeviceTreeModel& model = *new CDeviceTreeModel(&view);
        CNoticeOrder order;
        std::optional<QAbstractItemModelTester> tester;
    };
    STree whole(warnings);
    WaitUntil([&] { return !whole.model.Nodes().IsPartlyMade(); });
    STree early(warnings);
    early.model.PutOffMaking();
    const int kUsualInterval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60'000);

    // Beyond what the view has, before a match whose node is made, wrapping round to a group without nodes or to a made
    // node, none, and what was shown from the start.
    for (const char* keys :
         {"zebra 69", "depot 62", "zebra", "zebra 61", "zebra 0", "zed", "nothing", "bus y", "depot 01 (", "bus"}) {
        EXPECT_EQ(early.Type(keys), whole.Type(keys)) << keys;
    }
    QApplication::setKeyboardInputInterval(kUsualInterval);
    EXPECT_TRUE(early.model.Nodes().IsPartlyMade());
    for (const STree* tree : {&early, &whole}) {
        EXPECT_THAT(tree->order.byModel, IsEmpty());
        EXPECT_THAT(tree->order.byView, IsEmpty());
        EXPECT_THAT(tree->order.testersBelowOpenRows, IsEmpty());
        EXPECT_EQ(tree->order.testersOwnChanges > 0, !tree->order.testersOwnReports.empty());
    }
    EXPECT_EQ(early.order.otherReports + whole.order.otherReports + warnings.Take(), "");
    EXPECT_EQ(AllRows(early.model), AllRows(whole.model));
}

}  // namespace
