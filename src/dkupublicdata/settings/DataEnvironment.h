#pragma once

#include <mutex>

#include "dkupublicdata/settings/FIniFile.h"

/// Who has logged in; see "users/Login.h".
struct SLogin {
    CString user;  ///< empty for nobody
    bool local = true;
    CString server = {};  ///< the address of the cloud server that vouched for a login that is not local
};

/// The folders, the settings and the login in force. Every folder ends with a separator. Settings and folders may be
/// read on any thread.
class CDataEnvironment {
public:
    /// Stands for the folders while the library is closed: nothing can be found or created below it.
    static constexpr const char* kNoFolder = "/dev/null/";

    static CDataEnvironment* GetData();

    /// The operating-system user's setting, else the shipped one in "data/defaults.ini", else the default.
    int GetIniData(const CString& section, const CString& key, int defaultValue) const;
    CString GetIniData(const CString& section, const CString& key, const CString& defaultValue) const;
    /// Replaces `keys` with the section's keys, the user's and then the other shipped ones; returns their number.
    int GetSessionItems(const CString& section, CStringArray& keys) const;

    /// These write the user's settings at once and tell whether it worked.
    bool SetIniDataUser(const CString& section, const CString& key, int value);
    bool SetIniDataUser(const CString& section, const CString& key, const CString& value);
    bool DelSessionUser(const CString& section);
    /// Several changes in one write: all of them are stored, or none.
    bool EditIniDataUser(const std::function<void(CIniDocument&)>& change);

    /// The shipped files; templates and name files are in its folder "data".
    CString GetPathExe() const;
    CString GetPathConfigMain() const;
    CString GetPathSecret() const;
    /// The folder of whoever is logged in, which the login has created.
    CString GetPathUser() const { return GetPathUser(GetLogin()); }
    /// The folder of any user, such as `GetPathUser({name})`; it may not exist yet. Whatever the name holds, the folder
    /// is inside the configuration folder and is no other user's. For nobody it is the configuration folder itself.
    CString GetPathUser(const SLogin& login) const;

    /// The login in force. There is none while `SetIsLocal` says the other kind.
    SLogin GetLogin() const;
    CString GetUserName() const { return GetLogin().user; }
    /// The present key of whoever is logged in; empty for nobody. For the user-interface thread.
    CString GetKey() const;
    /// The kind of login in force. A successful login sets it itself.
    void SetIsLocal(int isLocal);
    int GetIsLocal() const;

    /// For `OpenDataLibrary` and the login operations.
    void SetFolders(const CString& config, const CString& secret);
    /// The user's settings count as damaged (see "files/DataFile.h") when they cannot be written back as they are.
    /// They are still read.
    void CheckSettings() const;
    void SetLogin(const SLogin& login);

private:
    CDataEnvironment() = default;

    CFIniFile UserSettings() const;
    CFIniFile ShippedSettings() const;

    mutable std::mutex m_mutex;
    CString m_config = kNoFolder;
    CString m_secret = kNoFolder;
    SLogin m_login;
    bool m_isLocal = true;
};
