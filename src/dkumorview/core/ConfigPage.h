#pragma once

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/include/IKuMainConfigItem.h"

/// The base of the configuration page `T`, which supplies `FindElements`, `InitData` and `SaveData`.
template <class T>
class CConfigPage : public CThemeControlUserImp<T>, public IKuMainConfigItem {
public:
    int CreateElement(IThemeElement* parent) override {
        const int created = CThemeControlUserBase::CreateElement(parent);
        if (created) {
            FindElements();
            InitData();
        }
        return created;
    }

    IThemeElement* GetElement() override { return this; }
    /// Answers for the element too, whatever name the markup gives it.
    CString GetName() override { return m_pageKey; }
    CString GetTitle() override { return GetThemeText(m_titleKey); }
    int CheckData(CString& /*message*/, IThemeElement*& /*field*/) override { return 1; }
    void CancelData() override {}
    void UnInitData() override {}

protected:
    CConfigPage(const char* pageKey, const char* titleKey) : m_pageKey(pageKey), m_titleKey(titleKey) {}

    /// Called when the page's elements stand, just before `InitData`.
    virtual void FindElements() = 0;

    /// Tells the user that a write failed; `SaveData` returns what this returns.
    static int ReportFailedSave() {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
        return kConfigNotSaved;
    }

private:
    const char* m_pageKey;
    const char* m_titleKey;
};
