/*
 * Shows a search panel against a scripted search object and records what passes on both sides. The
 * scripted object answers with fixed days and notes each request, the observer notes each
 * notification as a word, and the fixture connects both to the panel. A test starts a search with
 * Search, which returns after the worker has ended and the waiting events are handled. It then
 * reads the two logs, and reading also empties them.
 */
#pragma once

#include "dkumorview/include/IUserCalendarSearchMain.h"
#include "uisupport/CalendarUi.h"
#include "uisupport/UiTest.h"

/// Answers every search with `days`, and lists what it was asked.
class ScriptedSearch : public IRecordingSearch {
public:
    int SupportsDaySearch(int) override { return isCalendarMode; }
    int SelectDevice(SDataBaseInfo* record, int option) override { return Select("device " + record->strSid, option); }
    int SelectFileItem(CString text, int option) override { return Select("item " + text, option); }
    int SelectFileItemEx(CString text, int option) override { return Select("itemEx " + text, option); }

    void SearchDays(std::vector<SKuSearchDay>* found, int year, int month) override {
        // The hook runs before the request is logged and before a day is handed over, so a test
        // can act in the middle of a search.
        if (whileSearching) {
            whileSearching();
        }
        calls.push_back(FormatText("search %d %d", year, month));
        found->insert(found->end(), days.begin(), days.end());
    }

    CStringArray TakeCalls() { return std::exchange(calls, {}); }

    // Neither sorted nor all real: there is no 30 February.
    std::vector<SKuSearchDay> days = {{2024, 5, 9}, {2024, 5, 3}, {2024, 2, 30}};
    bool isCalendarMode = true;
    bool accepts = true;
    Action whileSearching;
    CStringArray calls;

private:
    int Select(const CString& source, int option) {
        calls.push_back(FormatText("%s %d", source, option));
        // The request is logged even when it is refused.
        return accepts;
    }
};

class SearchLog : public IUserCalendarSearchMainObserver {
public:
    int OnBeforeChange() override {
        Note("before");
        return agrees;
    }
    void OnDaySelected() override { Note("selected"); }
    void OnDayClick(int year, int month, int day) override { Note(FormatText("click:%d-%d-%d", year, month, day)); }
    void OnDayDoubleClick(int year, int month, int day) override {
        Note(FormatText("double:%d-%d-%d", year, month, day));
    }
    void OnSearchFinished() override { Note("finished"); }

    CString Take() { return std::exchange(m_notes, {}).Trim(); }

    bool agrees = true;

private:
    void Note(const CString& note) { m_notes += note + " "; }

    CString m_notes;
};

/// A search panel in May 2024, for "admin", with the device "D1" on "Bus1". There is no wait window in this program.
class SearchFixture : public UiTest {
protected:
    explicit SearchFixture(const char* className = "UserCalendarSearchMain") {
        // The clock, the login and the device have to be there before the panel is created below.
        system.now = COleDateTime(2024, 5, 20, 9, 0, 0);
        LogInAsAdmin();
        AddDevice("D1", AddVehicle("Bus1"));
        ui.emplace(className);
        Panel().SetSearchObject(&search);
        Panel().AddObserver(&log);
    }

    IUserCalendarSearchMain& Panel() { return ui->As<IUserCalendarSearchMain>(); }

    void AwaitResults() {
        // Replacing the search object waits for the worker.
        Panel().SetSearchObject(&search);
        ProcessEvents();
    }

    void Search(int kind = kNodeVehicle, const CString& key = "Bus1") {
        Panel().SetNode(kind, key, 7);
        AwaitResults();
    }

    /// Its key is "F" and its text "T", each followed by the table's number.
    static void AddFolderItem(int table) {
        SDataFileDvrGroupItem item;
        item.strSid = FormatText("F%d", table);
        item.strItemText1 = FormatText("T%d", table);
        Store().FolderItems(table).AddData(item);
    }

    // The panel is given pointers to both, so they are declared before it and destroyed after it.
    ScriptedSearch search;
    SearchLog log;
    // Optional, so that the constructor can prepare the data first.
    std::optional<ShownPanel> ui;
};
