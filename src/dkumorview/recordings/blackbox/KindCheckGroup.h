#pragma once

#include <cstdint>

#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"

class IThemeElement;

/// The boxes "<name>Check0", "<name>Check1" ... of a window, one for each kind, and its box "SelectAll<name>s".
/// A kind for which there is no box is never chosen.
class CKindCheckGroup {
public:
    CKindCheckGroup(IThemeElement* window, const char* name, int boxCount)
        : m_window(window), m_name(name), m_boxCount(boxCount) {}

    /// Labels the boxes, collapses the spare ones and ticks box i when bit i is set.
    void Fill(const std::vector<SBlackBoxKind>& kinds, std::uint32_t mask);
    std::uint32_t GetMask() const;
    /// Keeps the boxes and the one for all in step after a click on the named element, whichever that is.
    void OnClick(const CString& source) const;

private:
    CString GetBoxName(int index) const { return FormatText("%sCheck%d", m_name, index); }
    CString GetAllName() const { return "SelectAll" + m_name + "s"; }
    std::uint32_t GetFullMask() const { return (1U << m_count) - 1; }
    void SetMask(std::uint32_t mask) const;

    IThemeElement* m_window;
    CString m_name;
    int m_boxCount;
    int m_count = 0;
};
