#pragma once

#include "dkupublicdata/DataLibrary.h"

// A made-up fleet as a large operator has it: each recorder on a vehicle of its own, with 16 named channels and a
// password, and 100 recorders to a group.

inline constexpr int kRecordersPerGroup = 100;
inline constexpr int kChannelsPerRecorder = 16;

/// The key of a recorder of the fleet, counted from 0.
CString LargeFleetRecorder(int number);
/// The key of the group that holds that recorder.
CString LargeFleetGroup(int number);

/// Adds the fleet's recorders from `first` on to the open store, without notices. A group begins at each hundredth.
/// False when they could not be added.
bool AddLargeFleet(int recorders, int first = 0);

/// Fills a new data folder with the fleet, in a process of its own so that the memory it takes is not counted here.
/// False when that fails.
bool PrepareLargeFleet(const SDataFolders& folders, int recorders);
