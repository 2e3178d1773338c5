#pragma once

#include "kumain/playback/BlackBoxDay.h"

/// A made-up day of a bus that circles a town in three shifts, with a record each second. It stops, speeds, brakes
/// hard, raises alarms and loses its fix in a tunnel. The same recorder and day always give the same.
SBlackBoxDay MakeSampleBlackBoxDay(const CString& deviceKey, const COleDateTime& midnight);

/// Gives the logged-in user a fence around the town centre, unless they have an area. False when the write fails.
bool SeedSampleFence();
