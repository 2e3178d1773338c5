#pragma once

#include "dkumorview/accounts/servers/ServerStorage.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgLoginAdvance.h"
#include "dkumorview/include/IKuDlgStart.h"
#include "pavlune/ThemeDataControls.h"

class CKuDlgLoginAdvance : public CThemeWindow<CKuDlgLoginAdvance>, public IKuDlgLoginAdvance {
public:
    int ShowModal(CString title) override;
    CString GetUserName() override { return m_userName; }
    CString GetKey() override { return m_key; }
    int GetLoginType() override { return m_loginType; }
    int GetLoginInfo(CString& address, CString& user, CString& key) override;
    CString GetReservedText() override { return {}; }
    void CloseStartWindow() override;

private:
    int OnLoaded() override;
    int OnEvent(IThemeEvent* event) override;

    void FillServerCombo();
    void ApplyLoginType();
    /// Only for a login type other than the local one.
    const SStoredServer& GetSelectedServer() const { return m_servers[m_loginType - 1]; }
    void OnLoginTypePicked();
    void OnTextEdited(const CString& box);
    void ForgetRememberedKey();
    void OnOk();
    void LogInLocally();
    void LogInToServer();
    bool CheckServerLogin(const CString& user, const CString& key);
    void OpenStartWindow();
    void OnOpenServer();
    void OnManagerServer();

    IThemeControlEdit* m_userBox = nullptr;
    IThemeControlEdit* m_keyBox = nullptr;
    IThemeControlCheckBox* m_rememberBox = nullptr;
    IMFCComboBox* m_typeCombo = nullptr;
    IThemeControlEdit* m_addressBox = nullptr;
    IThemeControlCheckBox* m_autoStartBox = nullptr;
    CString m_userName;
    CString m_key;
    CString m_address;
    /// Those that the combo box shows after the local entry, in its order.
    std::vector<SStoredServer> m_servers;
    int m_loginType = kLocalLogin;
    /// False while the key box holds the remembered key, which goes only to the address it was remembered for.
    bool m_isKeyTyped = false;
    CRef<IKuDlgStart> m_startWindow;
};
