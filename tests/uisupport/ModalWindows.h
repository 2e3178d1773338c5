#pragma once

/// From now on each modal window that appears gets the script that waits for it, or fails the test and is closed.
void WatchModalWindows();
