#pragma once

#include <optional>

#include "dkumorview/core/ConfigPage.h"

class CListCtrl;

/// The configuration page of alarm levels, types and sub-types. Every action changes the alarm manager at once;
/// saving writes its settings, and cancelling undoes nothing.
class CUserDlgConfigAlarm : public CConfigPage<CUserDlgConfigAlarm> {
public:
    CUserDlgConfigAlarm();
    ~CUserDlgConfigAlarm() override;

    void InitData() override;
    int SaveData() override;
    int OnEvent(IThemeEvent* event) override;

private:
    enum class ETypeKind { kMain = 1, kSub = 3 };

    struct SAlarmTypeListItem {
        ETypeKind kind;
        CString id;
    };

    void FindElements() override;
    void FillLevels();
    void FillTypes();
    void AddTypeRow(SAlarmTypeListItem item, const CString& name, const CString& level);

    std::optional<CString> GetSelectedLevel();
    const SAlarmTypeListItem* GetSelectedType();
    std::optional<CString> GetSelectedSubType();

    void OnLevelListEvent(int code);
    void OnTypeListEvent(int code);

    void AddLevel();
    void ModifyLevel();
    void DeleteLevel();
    void MoveToLevel();
    void AddSubType();
    void ModifySubType();
    void DeleteSubType();
    void EditSubType(const CString& id);

    CListCtrl* m_levelList = nullptr;
    CListCtrl* m_typeList = nullptr;
    /// These two are in the order of their lists' rows.
    CStringArray m_levelKeys;
    std::vector<SAlarmTypeListItem> m_typeRows;
};
