#pragma once

#include "pavlune/ThemeControlBase.h"

/// A panel: a control whose elements come from a markup file with the root <UserControl>.
class CThemeControlUserBase : public virtual CThemeControlContentBase, public virtual IThemeControlUser {
public:
    CThemeControlUserBase();
    ~CThemeControlUserBase() override;

    int InitElement() override;
    /// Loads the panel's own markup, then reads the attributes of the tag that placed it. The tag may be null.
    int LoadConfig(IDVRStream* node) override;
    /// Loads the markup if that is still to do; 0 when it does not load.
    int CreateElement(IThemeElement* parent) override;
    int DestroyElement() override;
    bool IsMarkupRoot() override { return true; }

private:
    bool m_isLoaded = false;
};
