/*
 * Shows a modal message window. ShowMessage has to store both texts before it runs the window,
 * because OnLoaded copies them into the title and the text block, and an event from the element
 * named "Ok" closes the window as confirmed.
 */
#include "pavlune/ThemeControls.h"
#include "pavlune/ThemeWindowBase.h"
#include "registry/DVRObject.h"

namespace {

class CThemeMessageBox final : public CDVRObject<CThemeMessageBox, CThemeWindowBase>, public IMessageBox {
public:
    int ShowMessage(CString text, CString caption, int) override {
        m_text = std::move(text);
        m_caption = std::move(caption);
        return RunModal("ThemeMessageBox.xaml");
    }

private:
    int OnLoaded() override {
        // An empty caption leaves the window's title as it is.
        if (!m_caption.IsEmpty()) {
            SetTitle(m_caption.GetString());
        }
        if (auto* block = dynamic_cast<IThemeEleTextBlock*>(FindElement("Text"))) {
            block->SetText(m_text.GetString());
        }
        return 1;
    }

    int OnEvent(IThemeEvent* event) override {
        if (event->GetSourceName() == "Ok") {
            CloseWith(kConfirmed);
        }
        return 1;
    }

    CString m_text;
    CString m_caption;
};

IDVRClassObjectImp<CThemeMessageBox> g_messageBox("CThemeMessageBox");

}  // namespace
