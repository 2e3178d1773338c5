#include "dkumorview/recordings/train/UserTrainLight.h"

#include "classlib/DC.h"

namespace {

constexpr COLORREF kGreenLight = RGB(0, 255, 0);
constexpr COLORREF kYellowLight = RGB(255, 255, 0);
constexpr COLORREF kRedLight = RGB(255, 0, 0);
constexpr COLORREF kWhiteLight = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct SAspect {
    CUserTrainLight::EState state;
    COLORREF upper;
    COLORREF lower;
    bool isDivided = false;
    const char* figure = nullptr;
};

constexpr SAspect kAspects[] = {
    {CUserTrainLight::kGreen, kGreenLight, kGreenLight},
    {CUserTrainLight::kYellow, kYellowLight, kYellowLight},
    {CUserTrainLight::kTwoYellows, kYellowLight, kYellowLight, true},
    {CUserTrainLight::kRedYellow, kRedLight, kYellowLight, true},
    {CUserTrainLight::kRed, kRedLight, kRedLight},
    {CUserTrainLight::kWhite, kWhiteLight, kWhiteLight},
    {CUserTrainLight::kGreenYellow, kGreenLight, kYellowLight, true},
    {CUserTrainLight::kYellow2, kYellowLight, kYellowLight, false, "2"},
};

void Paint(CDC& dc, CRect bounds, const SAspect& aspect) {
    const CPoint left{bounds.left, bounds.top + bounds.Height() / 2};
    const CPoint right{bounds.right, left.y};
    dc.FillPie(bounds, right, left, aspect.upper);
    dc.FillPie(bounds, left, right, aspect.lower);
    if (aspect.isDivided) {
        dc.DrawLine({left.x - 1, left.y}, right, 2, kBlack);
    }
    if (aspect.figure) {
        dc.DrawCenteredText(aspect.figure, bounds, kBlack);
    }
}

}  // namespace

void CUserTrainLight::SetState(int state) {
    m_state = state;
    UpdateLayout();
}

int CUserTrainLight::CreateElement(IThemeElement* parent) {
    CThemeControlUserBase::CreateElement(parent);
    AddHander(this);
    SetElementFlag3(true);
    SetState(kYellow2);
    return 0;
}

void CUserTrainLight::Render(CDC* dc) {
    if (const auto* aspect = std::ranges::find(kAspects, m_state, &SAspect::state); aspect != std::end(kAspects)) {
        Paint(*dc, GetThemeClientRect(), *aspect);
    }
    CThemeElementBase::Render(dc);
}
