#pragma once

/// Switches on every optional panel of the system page. False when the settings cannot be written.
bool SeedSampleSettings();
