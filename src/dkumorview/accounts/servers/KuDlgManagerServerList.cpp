#include "dkumorview/accounts/servers/KuDlgManagerServerList.h"

#include "dkumorview/accounts/servers/KuDlgManagerServerItem.h"

namespace {

enum EColumn { kNameColumn, kAddressColumn };

constexpr COLORREF kLineColor = 0xe9e9e9;

/// Has the user edit the server's name and address; false, and no change, when they cancel.
bool AskForServer(const char* verbKey, tagServerInfo& server) {
    const CString verb = GetThemeText(verbKey);
    // Latin words need a blank between them; Chinese ones take none.
    const bool isLatin = !verb.IsEmpty() && static_cast<unsigned char>(verb.Str().back()) < 0x80;
    CKuDlgManagerServerItem dialog;
    dialog.name = server.name;
    dialog.address = server.address;
    if (dialog.ShowModal(verb + (isLatin ? " " : "") + GetThemeText("Sys_CloudServer")) != kConfirmed) {
        return false;
    }
    server.name = dialog.name;
    server.address = dialog.address;
    return true;
}

}  // namespace

int CKuDlgManagerServerList::ShowModal(const CString& title) {
    SetWindowTitle(this, title.IsEmpty() ? GetThemeText("Sys_ManageCloudServer") : title);
    return RunModal("Ku_DlgManagerServerList.xaml");
}

int CKuDlgManagerServerList::OnLoaded() {
    InitList();
    return 1;
}

void CKuDlgManagerServerList::InitList() {
    m_list = FindElementAs<IUserXListCtrl>(this, "UserServerList");
    if (m_list) {
        m_list->SetReceiver(this);
        m_list->SetLineSpacing(1.5F);
        m_list->SetCellPadding(16, 0);
        m_list->SetRowLineColor(kLineColor);
        m_list->SetColumnLineColor(kLineColor);
        m_list->SetMetrics(20, 20, 20, 1);
        m_list->SetHeadingHeight(20);
        m_list->InsertColumn(kNameColumn, GetThemeText("Sys_CloudServer"), kColumnLeft, 150, -1);
        m_list->InsertColumn(kAddressColumn, GetThemeText("Sys_Ip"), kColumnLeft, 200, -1);
    }
    m_servers = LoadServers();
    m_selectedRow = -1;
    RefreshList();
}

void CKuDlgManagerServerList::RefreshList() {
    EnableRowButtons();
    if (!m_list) {
        return;
    }
    m_list->DeleteAllRows();
    for (int row = 0; row < std::ssize(m_servers); ++row) {
        m_list->InsertRow(row, 0);
        m_list->SetCellText(row, kNameColumn, m_servers[row].name);
        m_list->SetCellText(row, kAddressColumn, m_servers[row].address);
    }
    m_list->SelectRow(m_selectedRow);
}

void CKuDlgManagerServerList::OnListSelect(int row, int /*column*/) {
    m_selectedRow = row;
    EnableRowButtons();
}

bool CKuDlgManagerServerList::HasSelection() const {
    return m_selectedRow >= 0 && m_selectedRow < std::ssize(m_servers);
}

void CKuDlgManagerServerList::EnableRowButtons() {
    EnableElementTreeByName(this, "ServerEdit", HasSelection());
    EnableElementTreeByName(this, "ServerDel", HasSelection());
}

int CKuDlgManagerServerList::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "ServerAdd") {
        AddServer();
    } else if (source == "ServerEdit") {
        EditServer();
    } else if (source == "ServerDel") {
        DeleteServer();
    } else if (source == "Ok") {
        OnOk();
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    }
    return 1;
}

void CKuDlgManagerServerList::AddServer() {
    if (tagServerInfo server; AskForServer("Sys_Add", server)) {
        m_servers.push_back(std::move(server));
        RefreshList();
    }
}

void CKuDlgManagerServerList::EditServer() {
    if (HasSelection() && AskForServer("Sys_Edit", m_servers[m_selectedRow])) {
        RefreshList();
    }
}

void CKuDlgManagerServerList::DeleteServer() {
    if (HasSelection()) {
        m_servers.erase(m_servers.begin() + m_selectedRow);
        --m_selectedRow;
        RefreshList();
    }
}

void CKuDlgManagerServerList::OnOk() {
    if (SaveServers(m_servers)) {
        CloseWith(kConfirmed);
    } else {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
}
