#pragma once

#include "DKuPublicView/IUserCheckButtonList.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/MapAreas.h"

class CDlgSelectMapArea : public CThemeWindow<CDlgSelectMapArea> {
public:
    /// Offers the areas with the chosen ones ticked. After "Ok" it returns 1, and `chosen` holds the ticked ones.
    int Show(const MapAreas* areas, CStringArray* chosen);

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    const MapAreas* m_areas = nullptr;
    CStringArray* m_chosen = nullptr;
    IUserCheckButtonList* m_list = nullptr;
};
