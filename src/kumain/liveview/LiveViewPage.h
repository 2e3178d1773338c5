#pragma once

#include <QWidget>

#include "kumain/liveview/LiveViewModel.h"

class CPanelHost;
class CVideoWall;
class IThemeElement;
class QComboBox;
class QLabel;

/// The first monitor's video windows with the choice of their layout and the colour panel, and a window of its own for
/// each further monitor that has a layout. The model has to outlive the page.
class CLiveViewPage final : public QWidget, private IDlgSetMultiScreen_Msg {
public:
    explicit CLiveViewPage(CLiveViewModel& model);
    ~CLiveViewPage() override;

    /// The video windows as an `IUserLiveViewMain`.
    IThemeElement* GetElement() const;
    void ShowNode(const SFleetNode& node);
    const SFleetNode& GetNode() const { return m_node; }
    /// Follows the monitors' layouts in the settings, if they have changed.
    void ApplySettings();

private:
    int OnMultiScreenInfo(SMultiScreenInfo* info) override;
    QWidget* MakeColorPanel();
    void AddLayout();
    void UseLayout(int windowCount);
    void ListLayouts();
    void OpenOtherMonitors();
    void Refresh();

    CLiveViewModel& m_model;
    SFleetNode m_node;
    std::vector<int> m_storedCounts;
    /// By monitor: those of the settings, until the user picks another layout for the first.
    std::vector<int> m_windowCounts;
    /// By monitor; null where the live view is closed.
    std::vector<CVideoWall*> m_walls;
    CPanelHost* m_element;
    QComboBox* m_layouts;
    QLabel* m_hint;
};
