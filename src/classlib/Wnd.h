#pragma once

/// Something on screen. The theme framework supplies the real thing.
class CWnd {
public:
    virtual ~CWnd() = default;

    /// The window that this one is shown over. With none, or itself, it is shown over the window in front.
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* GetOwner() const { return m_owner; }

private:
    CWnd* m_owner = nullptr;
};

class CDialog : public CWnd {
protected:
    /// Called when the dialog has been built and is about to appear.
    virtual int OnInitDialog() = 0;
    /// Called for Escape and for the window manager's close request.
    virtual void OnCancel() = 0;
};
