#pragma once

#include "classlib/ListCtrl.h"
#include "dkumorview/include/MapAreas.h"
#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"

/// The search dialog's list of the areas that are offered as a fence. Each change is saved at once, and the user is
/// told when that fails.
class CFenceList {
public:
    /// Without a list there is no fence to choose.
    void Attach(CListCtrl* list);

    /// Lets the user pick the areas to offer.
    void Add();
    /// The area itself stays defined.
    void RemoveSelected();
    /// Opens the host's area editor, if it has one, on that view of the map.
    void Edit(const SGpsPoint& centre, int zoom);
    /// A click beside the rows, which is row -1, leaves the selection as it was.
    void OnClick(int row);

    /// Empty when no row is selected.
    std::vector<SGpsPoint> GetSelectedFence() const;

private:
    void FillRows();
    void SaveNames();

    CBlackBoxSettings m_settings;
    CListCtrl* m_list = nullptr;
    MapAreas m_areas;
    CStringArray m_names;
    int m_rememberedRow = 0;
};
