#pragma once

#include "dkumorview/include/BlackBoxHost.h"
#include "dkumorview/recordings/blackbox/BlackBoxFilter.h"

class IThemeElement;

/// Runs a search and shows its hits in a tree, on the timeline and on the map. It owns nothing that it is handed.
class IUserSearchBlackBoxResults : public virtual IDVRInterface {
public:
    /// The element that is told when the user chooses a hit.
    virtual void SetOwner(IThemeElement* owner) = 0;
    /// Takes the place of a search that is running, which it stops at once. The elements around are told when the
    /// search has ended, stopped or not, unless another has started since.
    virtual int StartSearch(SBlackBoxFilter filter) = 0;
    virtual void SetMap(IMapView* map) = 0;
    virtual void SetHostValue(IPlaybackTimeline* timeline) = 0;
    virtual void SetDataSource(IBlackBoxDataSource* source) = 0;
    /// Drops the hits that are shown; a running search goes on.
    virtual void Clear() = 0;
    /// Keeps the hits that are shown. When it returns, nothing reads the data source any more.
    virtual void StopSearch() = 0;
};
