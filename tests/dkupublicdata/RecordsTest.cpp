#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include "dkupublicdata/records/DataDeviceInfoMsg.h"
#include "dkupublicdata/records/MapLayers.h"
#include "dkupublicdata/records/Subjects.h"
#include "dkupublicdata/store/DataTables.h"

namespace {

class Notices : public ::testing::Test {
protected:
    struct Observer : CKuDataInfoObserver {
        Observer(std::string& log, char letter) : log(log), letter(letter) {}

        int DataChange(EKuDataType, EKuDataCmdType, CString) override {
            log += letter;
            onNotice();
            return 0;
        }
        int DataChangeBefore(EKuDataType, EKuDataCmdType, CString) override {
            log += letter;
            return !objects;
        }

        std::string& log;
        char letter;
        bool objects = false;
        std::function<void()> onNotice = [] {};
    };

    std::string Announce() {
        log.clear();
        EXPECT_EQ(subject.DataChange(kDataChannel, kCmdDelete, MakeChannelKey("D01", 4)), 1);
        return log;
    }

    std::string log;
    Observer a{log, 'a'}, b{log, 'b'}, c{log, 'c'};
    CKuDataInfoSubject subject;
};

TEST_F(Notices, AnObjectionStopsTheAskingButNotTheTelling) {
    CKuDataInfoObserver indifferent;
    subject.AddObject(&indifferent);
    EXPECT_TRUE(subject.DataChangeBefore(kDataDevice, kCmdModify, "D01"));

    for (Observer* observer : {&a, &b, &c}) {
        subject.AddObject(observer);
    }
    b.objects = true;
    EXPECT_FALSE(subject.DataChangeBefore(kDataDevice, kCmdModify, "D01"));
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(Announce(), "abc");
}

TEST_F(Notices, OneRemovalEndsEveryRegistration) {
    EXPECT_FALSE(subject.AddObject(nullptr));
    for (Observer* observer : {&a, &a, &b}) {
        EXPECT_TRUE(subject.AddObject(observer));
    }
    EXPECT_EQ(Announce(), "aab");
    EXPECT_EQ(subject.DelObject(&a), 0);
    EXPECT_EQ(Announce(), "b");
}

TEST_F(Notices, ObserversRemovedDuringANoticeAreSkippedAndNoOtherIs) {
    for (Observer* observer : {&a, &b, &c, &a}) {
        subject.AddObject(observer);
    }
    a.onNotice = [&] {
        subject.DelObject(&a);
        subject.DelObject(&c);
    };
    EXPECT_EQ(Announce(), "ab");
}

TEST(DeviceTexts, NameTheVehicleAndOnlyADifferentDeviceName) {
    SDataCarInfo vehicle;
    vehicle.strName = "Bus12";
    SDataDeviceInfo device;
    device.strSid = "D1";
    IDataDeviceInfoMsg texts;
    EXPECT_EQ(texts.IDataDeviceInfoMsg_GetName(&device), "D1");
    EXPECT_EQ(texts.IDataDeviceInfoMsg_GetName(nullptr), "");

    device.pParent = &vehicle;
    for (const auto& [name, shown] : std::map<CString, CString>{
             {"Front", "Bus12(Front)"}, {"", "Bus12"}, {"Bus12", "Bus12"}, {"bus12", "Bus12(bus12)"}}) {
        device.strName = name;
        EXPECT_EQ(CDataDeviceInfo::GetName(&device), shown);
        EXPECT_EQ(texts.IDataDeviceInfoMsg_GetNameSimple(&device), "Bus12");
    }
}

TEST(DeviceTexts, AChannelWithoutANameShowsItsNumber) {
    SDataDeviceInfo device;
    device.arChannelName.front().strChannelName = "Door";
    device.arChannelName.back().strChannelName = "Rear";
    for (const auto& [channel, shown] :
         std::map<int, CString>{{0, "Door"}, {31, "Rear"}, {1, "2"}, {32, "33"}, {-1, "0"}}) {
        EXPECT_EQ(CDataDeviceInfo::GetChannelName(&device, channel), shown);
    }
}

CLayerInfo* NewLayer(const CString& id, std::initializer_list<const char*> channels) {
    auto* layer = new CLayerInfo;
    layer->strLayerId = id;
    for (const char* name : channels) {
        SDevChannelInfo channel;
        std::strcpy(channel.szDisplayName, name);
        channel.nLayerParam1 = layer->listChannels.GetCount();
        layer->listChannels.Add(channel);
    }
    layer->listHotspots.Add({0, {}, {}, "text of " + id, "", "spot of " + id});
    return layer;
}

TEST(MapLayers, ALayerRemovesTheFirstMatchByTheRightText) {
    const std::unique_ptr<CLayerInfo> layer(NewLayer("L", {"a", "b", "b"}));
    EXPECT_FALSE(layer->listChannels.RemoveAt(3));
    EXPECT_FALSE(layer->DelChObjByID("B"));
    EXPECT_TRUE(layer->DelChObjByID("b"));
    ASSERT_EQ(layer->listChannels.GetCount(), 2);
    EXPECT_EQ(layer->listChannels[1]->nLayerParam1, 2);

    EXPECT_NE(layer->GetHotspotInfoByID("spot of L"), nullptr);
    EXPECT_FALSE(layer->DelHotspotObjByID("spot of L"));
    EXPECT_TRUE(layer->DelHotspotObjByID("text of L"));
    EXPECT_EQ(layer->listHotspots.GetCount(), 0);
}

TEST(MapLayers, TheCollectionSearchesAcrossLayersAndItsCopyOutlivesIt) {
    CDataMap2LayerInfo layers;
    layers.AddData(NewLayer("first", {"a"}));
    layers.AddData(nullptr);
    layers.AddData(NewLayer("last", {"b", "a"}));

    EXPECT_EQ(layers.GetLayerInfoByChDisplayName("a"), layers.GetAt(0));
    EXPECT_EQ(layers.GetLayerInfoByChDisplayName("b"), layers.GetAt(2));
    EXPECT_EQ(layers.GetLayerInfoByChDisplayName(nullptr), nullptr);
    layers.SetCurSelLayerIndexByID("last");
    layers.SetCurSelLayerIndexByID("none");
    EXPECT_EQ(layers.nCurSelLayerIndex, 2);

    CDataMap2LayerInfo copy = layers;
    EXPECT_TRUE(layers.DeleteHotspotByID("spot of last"));
    EXPECT_EQ(layers.GetHotspotObjByID("spot of last"), nullptr);
    layers.RemoveAt(1);
    layers.RemoveAt(0);
    EXPECT_EQ(layers.GetCount(), 2) << "a null entry stays";

    const CSmartLock held(&layers.csLock);
    layers.RemoveAll();
    EXPECT_EQ(layers.GetCount(), 0);
    ASSERT_NE(copy.GetHotspotObjByID("spot of last"), nullptr);
    EXPECT_EQ(copy.GetHotspotObjByID("spot of last")->strText1, "text of last");
}

}  // namespace
