#pragma once

#include <vector>

#include "dkupublicdata/records/DataRecords.h"

/// A day that holds recordings.
struct SKuSearchDay {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nParam = 0;  ///< the host's own, as is the text
    int nMarkValue = 0;
    CString strText = {};
};

/// As the year and the month of `SearchDays`: every day of the source.
inline constexpr int kAnyDate = -1;

/// The host's way to the days on which a recorder or a recording folder holds recordings. `SearchDays` is called on a
/// worker thread, the rest on the user-interface thread.
class IRecordingSearch {
public:
    virtual ~IRecordingSearch() = default;

    /// Nonzero when all days of the source can be fetched at once, 0 when it is searched by month. The option is 0.
    virtual int SupportsDaySearch(int option) = 0;

    /// These make a device, an item of kind `kNodeFolderItem` or one of kind `kNodeFolderItemEx` the source of later
    /// searches; 0 refuses it. The option is the one that the host gave to `SetNode`.
    virtual int SelectDevice(SDataBaseInfo* record, int option) = 0;
    virtual int SelectFileItem(CString text, int option) = 0;
    virtual int SelectFileItemEx(CString text, int option) = 0;

    /// Fills the empty vector with the source's days in that month, in any order. It may take as long as it needs.
    virtual void SearchDays(std::vector<SKuSearchDay>* days, int year, int month) = 0;
};
