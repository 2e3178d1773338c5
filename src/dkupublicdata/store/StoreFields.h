/*
 * Hands the fields of a record by reference, each under a fixed name, to a visitor, so that one
 * list can serve both to fill a record and to write it out. An overload for a derived record
 * visits its base first, so key and name come ahead of its own fields. Parent pointers are not
 * visited: whoever reads a record links it separately.
 */
#pragma once

#include "dkupublicdata/records/DataRecords.h"

// Inside the library: the fields that the store keeps of each record, in one list for every form of its file. A form
// visits them as `visit(name, field)`.

/// A text that is kept only in protected form.
struct SPassword {
    CString& plain;
};

// The visitor is taken by value and copied for the base call, so a count kept inside it would
// still be 0 after key and name. Its state has to lie behind a reference.
template <class Visit>
void VisitFields(SDataBaseInfo& record, Visit visit) {
    visit("key", record.strSid);
    visit("name", record.strName);
}

template <class Visit>
void VisitFields(SDataGroupInfo& group, Visit visit) {
    // Without the cast the call would pick this same overload again and never end.
    VisitFields(static_cast<SDataBaseInfo&>(group), visit);
    visit("param", group.nGroupParam);
}

template <class Visit>
void VisitFields(SDataCarInfo& vehicle, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(vehicle), visit);
    visit("param1", vehicle.nCarParam1);
    visit("param2", vehicle.nCarParam2);
    visit("param3", vehicle.nCarParam3);
}

template <class Visit>
void VisitFields(SDataDeviceInfo& device, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(device), visit);
    // A type of its own lets a form choose another conversion than for plain text; what is written
    // through it lands in the record.
    SPassword password{device.strPassword};
    visit("type", device.nDvrType);
    visit("id", device.strDvrId);
    visit("port", device.nPort);
    visit("user", device.strUser);
    visit("password", password);
    visit("server", device.strServerIp);
    visit("codeType", device.nCodeType);
    visit("channelCount", device.nChannelCount);
    visit("channels", device.arChannelName);
    visit("params", device.arDevParam);
    visit("param1", device.nDevParam1);
    visit("param2", device.nDevParam2);
    visit("param3", device.nDevParam3);
    visit("param4", device.nDevParam4);
    visit("param5", device.nDevParam5);
    visit("param6", device.nDevParam6);
    visit("param7", device.nDevParam7);
    visit("param8", device.nDevParam8);
}

template <class Visit>
void VisitFields(SDataFileDvrGroup& folder, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(folder), visit);
    visit("path", folder.strDirPath);
}

template <class Visit>
void VisitFields(SDataFileDvrGroupItem& item, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(item), visit);
    visit("param", item.nItemParam);
    visit("text1", item.strItemText1);
    visit("text2", item.strItemText2);
    visit("text3", item.strItemText3);
    visit("text4", item.strItemText4);
    visit("text5", item.strItemText5);
}
