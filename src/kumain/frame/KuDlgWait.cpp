#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgWait.h"
#include "pavlune/ThemeWindowBase.h"
#include "registry/DVRObject.h"

namespace {

class CKuDlgWait final : public CDVRObject<CKuDlgWait, CThemeWindowBase>, public IKuDlgWait {
public:
    void ShowWait(CString text, CString title) override {
        m_text = std::move(text);
        m_title = std::move(title);
        RunModal("Ku_DlgWait.xaml");
    }

    void CloseWait() override { Close(); }

private:
    int OnLoaded() override {
        if (!m_title.IsEmpty()) {
            SetWindowTitle(this, m_title);
        }
        if (!m_text.IsEmpty()) {
            SetElementText(this, "Text", m_text);
        }
        return 1;
    }

    CString m_text;
    CString m_title;
};

IDVRClassObjectImp<CKuDlgWait> g_waitWindow("CKuDlgWait");

}  // namespace
