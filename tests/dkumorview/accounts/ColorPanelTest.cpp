#include <limits>

#include "dkumorview/accounts/FakeLiveView.h"
#include "dkumorview/include/IUserColorPlan.h"
#include "uisupport/UiTest.h"

class ColorPanel : public UiTest {
protected:
    ColorPanel() {
        live.colors[0] = {32, 10, -50, 7, 0, 64, 5, 15, -100, 100, 7, 7};
        live.colors[1] = {16, 1, 2, 3, 0, 64, 0, 64, 0, 64, 0, 64};
        panel->As<IUserColorPlan>().SetVideo(&live, &live.view);
    }

    /// The slider's position, the value beside it, and whether it can be used.
    CString Shown(const CString& name) const {
        return FormatText("%d%% %s %s", panel->Value(name), panel->Text(name + "Text"),
                          panel->IsEnabled(name) ? "on" : "off");
    }

    FakeLiveView live;
    std::optional<ShownPanel> panel{"UserColorPlan"};
};

TEST_F(ColorPanel, EachSliderSpansItsValuesRange) {
    live.view.Select(0);
    EXPECT_EQ(Shown("Brightness"), "50% 32 on");
    EXPECT_EQ(Shown("Contrast"), "50% 10 on");
    EXPECT_EQ(Shown("Saturation"), "25% -50 on");
    EXPECT_EQ(Shown("Chroma"), "0% 7 off");

    panel->Slide("Brightness", 25);
    panel->Slide("Contrast", 100);
    panel->Slide("Saturation", 0);
    const SVideoColor& color = live.colors[0];
    EXPECT_EQ(std::tie(color.nBrightness, color.nContrast, color.nSaturation, color.nChroma),
              std::tuple(16, 15, -100, 7));
    EXPECT_EQ(Shown("Brightness"), "25% 16 on");
    EXPECT_EQ(live.colors[1].nContrast, 1);

    live.colors[0].nChromaMin = std::numeric_limits<int>::min();
    live.colors[0].nChromaMax = std::numeric_limits<int>::max();
    live.Announce(0);
    panel->Slide("Chroma", 100);
    EXPECT_EQ(color.nChroma, std::numeric_limits<int>::max());
}

TEST_F(ColorPanel, DefaultsAreWrittenWithinTheRange) {
    live.view.Select(1);
    for (const char* button : {"DefaultChroma", "DefaultBrightness", "DefaultContrast", "DefaultSaturation"}) {
        panel->Click(button);
    }
    const SVideoColor& color = live.colors[1];
    EXPECT_EQ(std::tie(color.nBrightness, color.nContrast, color.nSaturation, color.nChroma),
              std::tuple(26, 23, 23, 31));
    EXPECT_EQ(Shown("Brightness"), "40% 26 on");

    live.view.Select(0);
    panel->Click("DefaultContrast");
    EXPECT_EQ(live.colors[0].nContrast, 15);
}

TEST_F(ColorPanel, FollowsTheSelectedChannelWhileItIsShown) {
    EXPECT_EQ(Shown("Brightness"), "0% 0 off");
    live.Announce(1);
    live.Announce(0);
    EXPECT_EQ(Shown("Brightness"), "25% 16 on");
    live.view.Select(5);
    EXPECT_EQ(Shown("Brightness"), "0% 0 off");
    EXPECT_FALSE(panel->IsEnabled("DefaultBrightness"));

    panel->Element().SetVisibility(kCollapsed);
    live.view.Select(0);
    EXPECT_EQ(Shown("Brightness"), "0% 0 off");
    panel->Element().SetVisibility(kVisible);
    EXPECT_EQ(Shown("Brightness"), "50% 32 on");
}

TEST_F(ColorPanel, LeavesEveryHostObjectWhenItIsDestroyed) {
    FakeLiveView other;
    panel->As<IUserColorPlan>().SetVideo(&other, &other.view);
    IFObserver* ofLiveView = &panel->As<IKuVideoLiveView_Observer>();
    IFObserver* ofView = &panel->As<IVideoView_Observer>();
    panel.reset();
    for (FakeLiveView* host : {&live, &other}) {
        EXPECT_FALSE(host->Detach(ofLiveView) || host->view.Detach(ofView));
    }
}
