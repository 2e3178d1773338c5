#pragma once

#include "pavlune/ThemeControlBase.h"

/// A container of any number of elements; `OnChildrenChanged` says how they are laid out.
class CThemePanelBase : public CThemeControlBase {
protected:
    CThemePanelBase();
    int OnReadContent(IDVRStream* node) override;
    int GetSpacing() const { return m_spacing; }

private:
    int m_spacing;
};
