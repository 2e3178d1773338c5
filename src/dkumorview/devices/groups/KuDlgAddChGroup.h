#pragma once

#include "dkumorview/core/ThemeWindow.h"

/// Asks for the name of a new channel group and adds it to the store, with that name as its key.
class CKuDlgAddChGroup : public CThemeWindow<CKuDlgAddChGroup> {
public:
    /// 1 when a group was added, whose name `name` then holds; otherwise 0, and `name` is untouched.
    int ShowModal(CString* name);
    /// The text in the name box, not the element's name.
    CString GetName() const;
    /// False when the store refuses the group.
    static bool AddGroup(const CString& name);

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void OnAdd();

    CString* m_name = nullptr;
    IThemeControlEdit* m_nameBox = nullptr;
};
