#pragma once

#include "DKuPublicView/IUserXListCtrl.h"
#include "dkumorview/accounts/servers/ServerStorage.h"
#include "dkumorview/core/ThemeWindow.h"

/// Edits the list of cloud servers in memory; only "Ok" stores it.
class CKuDlgManagerServerList : public CThemeWindow<CKuDlgManagerServerList>, public IMsgUserXListCtrl {
public:
    /// 1 when the list has been stored; otherwise 0. An empty title stands for the usual one.
    int ShowModal(const CString& title);

private:
    int OnLoaded() override;
    int OnEvent(IThemeEvent* event) override;
    void OnListSelect(int row, int column) override;

    void InitList();
    void RefreshList();
    bool HasSelection() const;
    void EnableRowButtons();
    void AddServer();
    void EditServer();
    void DeleteServer();
    void OnOk();

    IUserXListCtrl* m_list = nullptr;
    std::vector<tagServerInfo> m_servers;
    int m_selectedRow = -1;
};
