#pragma once

#include "dkumorview/core/ThemeControlUserImp.h"

/// The cab signal of a train, as a round lamp.
class CUserTrainLight : public CThemeControlUserImp<CUserTrainLight> {
public:
    enum EState : int { kDark, kGreen, kYellow, kTwoYellows, kRedYellow, kRed, kWhite, kGreenYellow, kYellow2 };

    /// Any number that is no `EState` paints nothing, like `kDark`.
    void SetState(int state);

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent*) override { return 1; }
    void Render(CDC* dc) override;

    int m_state = kYellow;
};
