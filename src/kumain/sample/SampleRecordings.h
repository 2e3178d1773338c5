#pragma once

#include <mutex>

#include "dkumorview/include/IRecordingSearch.h"

/// Made-up days with recordings, from about two years ago until today, which always has some. The same recorder
/// always has the same days. A search takes a moment; shuttles and fixed recorders answer only month by month.
class CSampleRecordingSearch : public IRecordingSearch {
public:
    int SupportsDaySearch(int option) override;
    int SelectDevice(SDataBaseInfo* record, int option) override;
    /// The sample has no recording folders.
    int SelectFileItem(CString, int) override { return 0; }
    int SelectFileItemEx(CString, int) override { return 0; }
    void SearchDays(std::vector<SKuSearchDay>* days, int year, int month) override;

private:
    CString GetSource();

    std::mutex m_mutex;
    CString m_deviceKey;
};

/// What a made-up train that stops every twenty minutes records at that moment, with the codes of the shipped name
/// files.
CString MakeSampleTrainRecord(const CString& deviceKey, const COleDateTime& moment);
