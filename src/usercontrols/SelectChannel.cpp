/*
 * Lets the user tick channels in a grid of numbered check rows and hands the ticks back as
 * zero-based channel numbers. SetSelectChannel rebuilds the rows, whose number decides the grid's
 * size, and GetSelectChannel reads the ticks straight from those rows, so the selection is held in
 * one place. A tick that the user changes is passed on as a click event of the control.
 */
#include "DKuPublicView/IUserSelectChannel.h"
#include "dkupublicdata/records/DataRecords.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"
#include "usercontrols/CheckList.h"

namespace {

/// Shows all its rows at once, eight abreast.
class CChannelGrid final : public CCheckListView {
public:
    explicit CChannelGrid(std::function<void()> onToggled) : CCheckListView(std::move(onToggled)) {
        setFlow(LeftToRight);
        setWrapping(true);
        setUniformItemSizes(false);
        setFrameShape(NoFrame);
        viewport()->setAutoFillBackground(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        // Rounded up to whole lines: 9 rows give (9 + 7) / 8 = 2, and an empty grid still keeps
        // the height of one.
        const int lines = std::max(1, (Rows().rowCount() + kColumns - 1) / kColumns);
        // A cell that touches the right edge would be wrapped.
        return {kColumns * CellSize().width() + 2, lines * CellSize().height()};
    }

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        setGridSize(CellSize());
        CCheckListView::resizeEvent(event);
    }

private:
    static constexpr int kColumns = 8;

    QSize CellSize() const {
        const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth);
        return {box + fontMetrics().horizontalAdvance("00") + 3 * kSpacing, fontMetrics().height() + kSpacing};
    }
};

class CUserSelectChannel final : public CDVRObject<CUserSelectChannel, CThemeControlBase>,
                                 public virtual IUserSelectChannel {
public:
    void SetSelectChannel(std::vector<int> channels, int count) override {
        m_grid->Rows().Clear();
        // A count above `kMaxChannelCount` is cut and one of zero or less leaves no rows. The row
        // is the channel number, while the caption counts from 1.
        for (int channel = 0; channel < std::min(count, kMaxChannelCount); ++channel) {
            m_grid->Rows().Append(FormatText("%d", channel + 1), std::ranges::count(channels, channel) > 0);
        }
        // The size hint has changed with the row count, and a layout asks for it again only when
        // told.
        m_grid->updateGeometry();
    }

    void GetSelectChannel(std::vector<int>& channels) override {
        channels.clear();
        for (int channel = 0; channel < m_grid->Rows().rowCount(); ++channel) {
            if (m_grid->Rows().IsChecked(channel)) {
                channels.push_back(channel);
            }
        }
    }

    void EnableSelect(int enable) override { SetIsEnabled(enable != 0); }

private:
    CChannelGrid* m_grid = CElementPeer::Attach(*this, new CChannelGrid([this] { FireMouseEvent(kEventClick); }));
};

IDVRClassObjectImp<CUserSelectChannel> g_selectChannel("UserSelectChannel");

}  // namespace
