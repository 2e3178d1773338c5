/*
 * Translates between a bit mask and a row of check boxes with one more box for all. Fill must run
 * first, since it sets how many boxes are in use; the ticks themselves live only in the window and
 * are read from there each time.
 */
#include "dkumorview/recordings/blackbox/KindCheckGroup.h"

#include <algorithm>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/recordings/blackbox/BlackBoxFilter.h"

void CKindCheckGroup::Fill(const std::vector<SBlackBoxKind>& kinds, std::uint32_t mask) {
    m_count = std::min(static_cast<int>(kinds.size()), m_boxCount);
    for (int index = 0; index < m_boxCount; ++index) {
        auto* box = FindElementAs<IThemeControlCheckBox>(m_window, GetBoxName(index));
        ShowElement(box, index < m_count);
        if (index < m_count) {
            SetContentText(box, kinds[index].name);
        }
    }
    SetMask(mask);
}

std::uint32_t CKindCheckGroup::GetMask() const {
    std::uint32_t mask = 0;
    for (int index = 0; index < m_count; ++index) {
        mask |= GetCheckedByName(m_window, GetBoxName(index)) == 1 ? 1U << index : 0;
    }
    return mask;
}

void CKindCheckGroup::SetMask(std::uint32_t mask) const {
    for (int index = 0; index < m_count; ++index) {
        SetCheckedByName(m_window, GetBoxName(index), IsBitSet(mask, index));
    }
    // Bits beyond the boxes in use are ignored: with three kinds, 65535 & 7 is 7, so the box for
    // all is ticked.
    SetCheckedByName(m_window, GetAllName(), (mask & GetFullMask()) == GetFullMask());
}

void CKindCheckGroup::OnClick(const CString& source) const {
    if (source == GetAllName()) {
        SetMask(GetCheckedByName(m_window, source) ? GetFullMask() : 0);
    } else if (source.Find(m_name + "Check") >= 0) {
        // Writing the mask back updates the box for all.
        SetMask(GetMask());
    }
}
