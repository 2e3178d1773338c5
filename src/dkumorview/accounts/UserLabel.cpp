/*
 * Shows a caption and a value in the text blocks "Text1" and "Text2", which are looked up once the
 * base class has created the element; the texts are kept in those blocks alone and read back from
 * them.
 */
#include "dkumorview/accounts/UserLabel.h"

void CUserLabel::SetText(const CString& caption, const CString& value) {
    SetTextBlockText(m_caption, caption);
    SetTextBlockText(m_value, value);
    UpdateLayout();
}

void CUserLabel::GetText(CString& caption, CString& value) const {
    caption = GetTextBlockText(m_caption);
    value = GetTextBlockText(m_value);
}

int CUserLabel::CreateElement(IThemeElement* parent) {
    CThemeControlUserBase::CreateElement(parent);
    m_caption = FindElementAs<IThemeEleTextBlock>(this, "Text1");
    m_value = FindElementAs<IThemeEleTextBlock>(this, "Text2");
    return 0;
}

int CUserLabel::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    return 1;
}
