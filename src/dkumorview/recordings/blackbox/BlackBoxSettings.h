#pragma once

#include <map>
#include <vector>

#include "dkupublicdata/settings/FIniFile.h"

/// An alarm or an input kind that can be searched for.
struct SBlackBoxKind {
    CString key;
    CString name;  ///< translated when it is one of the template's
};

/// The "SearchBlackBox.ini" of whoever is logged in. The shipped template explains its sections.
class CBlackBoxSettings : public CFIniFile {
public:
    static constexpr const char* kColorMap = "ColorMap";
    /// The keys of that section, besides those of the input kinds.
    static constexpr const char* kAlarmColor = "ALARM";
    static constexpr const char* kSpeedColor = "SPEED";
    static constexpr const char* kAccelerationColor = "ACCELEROMETER";
    static constexpr const char* kFenceColor = "GPS";

    CBlackBoxSettings();

    /// Copies the template when the file is missing or of another version. The file that it replaces is kept as
    /// "SearchBlackBox.ini.bak"; when that fails, it stays in place.
    void RefreshFromTemplate() const;

    /// These are in file order, which gives each its check box, its bit in a mask and its row of colours.
    CStringArray GetKeys(const CString& section) const;
    std::vector<SBlackBoxKind> GetAlarmKinds() const { return GetKinds("AlarmString"); }
    std::vector<SBlackBoxKind> GetInputKinds() const { return GetKinds("InputString"); }

    /// From input position, "1" to "9", to the kind that is wired there.
    std::map<CString, CString> GetDefaultInputs() const;

    /// Counts from 1.
    int GetColorNumber(const CString& category) const;
    COLORREF GetColor(int number) const;

    /// The areas that the search dialog offers.
    CStringArray GetListedAreas() const;
    [[nodiscard]] bool SetListedAreas(const CStringArray& names);

private:
    std::vector<SBlackBoxKind> GetKinds(const CString& section) const;
};
