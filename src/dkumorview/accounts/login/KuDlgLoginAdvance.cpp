#include "dkumorview/accounts/login/KuDlgLoginAdvance.h"

#include "classlib/Desktop.h"
#include "dkumorview/accounts/autostart/AutoStart.h"
#include "dkumorview/accounts/login/LoginCheck.h"
#include "dkumorview/accounts/login/RememberedLogin.h"
#include "dkumorview/accounts/servers/KuDlgManagerServerList.h"
#include "dkupublicdata/store/KuDataInfo.h"

namespace {

constexpr const char* kSystemSection = "System";
constexpr const char* kLoginTypeKey = "LoginType";
constexpr const char* kRememberKey = "Rember";
/// The product variant that proposes an address.
constexpr int kCloudVersion = 1;

CDataEnvironment& Settings() {
    return *CDataEnvironment::GetData();
}

CString GetInitialAddress() {
    const bool proposesOne = Settings().GetIniData(kSystemSection, "VersionType", 0) == kCloudVersion;
    return proposesOne ? Settings().GetIniData(kSystemSection, "CloudAddress", "") : "";
}

}  // namespace

int CKuDlgLoginAdvance::ShowModal(CString title) {
    SetWindowTitle(this, title.IsEmpty() ? GetThemeText("Sys_Login") : title);
    return RunModal("Ku_DlgLoginAdvance.xaml");
}

int CKuDlgLoginAdvance::GetLoginInfo(CString& address, CString& user, CString& key) {
    address = m_address;
    user = m_userName;
    key = m_key;
    return 1;
}

int CKuDlgLoginAdvance::OnLoaded() {
    m_userBox = FindElementAs<IThemeControlEdit>(this, "User");
    m_keyBox = FindElementAs<IThemeControlEdit>(this, "Key");
    m_rememberBox = FindElementAs<IThemeControlCheckBox>(this, "RememberKey");
    m_typeCombo = FindElementAs<IMFCComboBox>(this, "LoginTypeCombo");
    m_addressBox = FindElementAs<IThemeControlEdit>(this, "ServerIp");
    m_autoStartBox = FindElementAs<IThemeControlCheckBox>(this, "AutoStart");

    m_loginType = Settings().GetIniData(kSystemSection, kLoginTypeKey, kLocalLogin);
    m_address = GetInitialAddress();
    FillServerCombo();
    LoadAutoStart(m_autoStartBox);
    return 1;
}

void CKuDlgLoginAdvance::FillServerCombo() {
    if (!m_typeCombo) {
        m_loginType = kLocalLogin;
        return;
    }
    // Seeding is tried again at the next opening, and the typed server stands in meanwhile.
    SeedServerList();
    m_servers = GetLoginServers();
    m_typeCombo->ResetContent();
    m_typeCombo->AddString(GetThemeText("Sys_Local"));
    for (SStoredServer& server : m_servers) {
        if (server.number == kTypedServer) {
            server.info.name = GetThemeText("Sys_Server");
            if (server.info.address.IsEmpty()) {
                // A key remembered for no address goes to none, the proposed one included.
                server.info.address = GetInitialAddress();
                server.info.key.Empty();
            }
            m_address = server.info.address;
        }
        m_typeCombo->AddString(server.info.name);
    }
    m_loginType = std::clamp(m_loginType, kLocalLogin, static_cast<int>(m_servers.size()));
    m_typeCombo->SetCurSel(m_loginType);
    ApplyLoginType();
}

void CKuDlgLoginAdvance::ApplyLoginType() {
    const bool isLocal = m_loginType == kLocalLogin;
    if (isLocal) {
        const CString lastUser = ReadLastUser();
        m_userName = lastUser.IsEmpty() ? "admin" : lastUser;
        m_key = ReadRememberedKey({m_userName});
    } else {
        const tagServerInfo& server = GetSelectedServer().info;
        m_address = server.address;
        m_userName = server.user;
        m_key = server.key;
    }
    SetEditText(m_userBox, m_userName);
    SetEditText(m_keyBox, m_key);
    m_isKeyTyped = false;
    ShowElementByName(this, "KeyClearedRow", false);
    SetEditText(m_addressBox, m_address);
    SetCheckBoxChecked(m_rememberBox, isLocal ? Settings().GetIniData(kSystemSection, kRememberKey, 0) != 0
                                              : GetServerLoginRemembered());
    EnableElementTree(m_addressBox, !isLocal);
    EnableElementTreeByName(this, "OpenServer", !isLocal);
}

int CKuDlgLoginAdvance::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        OnOk();
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source == "OpenServer") {
        OnOpenServer();
    } else if (source == "ManagerServer") {
        OnManagerServer();
    } else if (source == "AutoStart") {
        OnAutoStart(m_autoStartBox);
    } else if (source == "LoginTypeCombo" && event->GetEventName() == "CThemeEventComboBox") {
        OnLoginTypePicked();
        return 0;
    } else if (event->GetEventName() == "CThemeEventEdit") {
        OnTextEdited(source);
        return 0;
    }
    return 1;
}

void CKuDlgLoginAdvance::OnTextEdited(const CString& box) {
    if (box == "Key") {
        m_isKeyTyped = true;
    } else if (box == "ServerIp" && !m_isKeyTyped && !GetEditText(m_keyBox).IsEmpty()) {
        ForgetRememberedKey();
    }
}

void CKuDlgLoginAdvance::ForgetRememberedKey() {
    m_key.Empty();
    SetEditText(m_keyBox, m_key);
    ShowElementByName(this, "KeyClearedRow", true);
}

void CKuDlgLoginAdvance::OnLoginTypePicked() {
    // Picking the same entry again must not wipe what has been typed.
    if (const int picked = m_typeCombo->GetCurSel(); picked != m_loginType) {
        m_loginType = picked;
        ApplyLoginType();
    }
}

void CKuDlgLoginAdvance::OnOk() {
    m_key = GetEditText(m_keyBox);
    m_userName = GetEditText(m_userBox);
    m_address = GetEditText(m_addressBox);
    // If the settings cannot be written, a login that succeeds says so.
    Settings().SetIniDataUser(kSystemSection, kLoginTypeKey, m_loginType);
    if (!CheckUserNameGiven(m_userName)) {
        SetElementFocus(m_userBox);
    } else if (m_loginType == kLocalLogin) {
        LogInLocally();
    } else {
        LogInToServer();
    }
}

void CKuDlgLoginAdvance::LogInLocally() {
    Settings().SetIsLocal(1);
    if (!CheckUser(m_userName, m_key)) {
        return;
    }
    CKuDataInfo::GetData()->ReadData();
    const int remember = GetCheckBoxChecked(m_rememberBox);
    if (!RememberLocalLogin(m_userName, remember != 0 ? m_key : "") ||
        !Settings().SetIniDataUser(kSystemSection, kRememberKey, remember)) {
        ReportLoginNotRemembered();
    }
    CloseWith(kConfirmed);
}

void CKuDlgLoginAdvance::LogInToServer() {
    if (!CheckServerLogin(m_userName, m_key)) {
        return;
    }
    const tagServerInfo login{"", m_address, m_userName, m_key};
    if (!StoreServerLogin(GetSelectedServer().number, login, GetCheckBoxChecked(m_rememberBox))) {
        CloseStartWindow();
        ReportLoginNotRemembered();
    }
    CloseWith(kConfirmed);
}

bool CKuDlgLoginAdvance::CheckServerLogin(const CString& user, const CString& key) {
    // However the address came to differ, the remembered key is not sent to it.
    if (!m_isKeyTyped && !key.IsEmpty() && m_address != GetSelectedServer().info.address) {
        ForgetRememberedKey();
        ShowThemeMessageBox(GetThemeText("Login_KeyCleared"));
        SetElementFocus(m_keyBox);
        return false;
    }
    OpenStartWindow();
    const ELoginResult result = LoginToServer(m_address, user, key);
    if (result != ELoginResult::kAccepted) {
        CloseStartWindow();
    }
    return CheckLoginResult(result);
}

void CKuDlgLoginAdvance::OpenStartWindow() {
    if (!m_startWindow) {
        m_startWindow = CreateThemeWindow<IKuDlgStart>("CKuDlgStart");
        if (!m_startWindow) {
            return;
        }
        m_startWindow->ShowStart("");
    }
    m_startWindow->SetStartText(GetThemeText("Sys_ConnectServer") + " " + GetThemeText("Sys_PleaseWait"));
}

void CKuDlgLoginAdvance::CloseStartWindow() {
    if (const CRef<IKuDlgStart> window = std::exchange(m_startWindow, {})) {
        window->CloseStart();
    }
}

void CKuDlgLoginAdvance::OnOpenServer() {
    m_address = GetEditText(m_addressBox);
    Desktop().OpenUrl("http://" + m_address);
}

void CKuDlgLoginAdvance::OnManagerServer() {
    CKuDlgManagerServerList dialog;
    if (dialog.ShowModal(GetThemeText("Sys_ManageCloudServer")) == kConfirmed) {
        FillServerCombo();
    }
}
