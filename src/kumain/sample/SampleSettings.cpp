/*
 * Writes 1 to the switches of several settings sections, plus the list of map types, in a single
 * edit, and passes on whether that edit succeeded.
 */
#include "kumain/sample/SampleSettings.h"

#include "dkupublicdata/settings/DataEnvironment.h"

bool SeedSampleSettings() {
    return CDataEnvironment::GetData()->EditIniDataUser([](CIniDocument& settings) {
        for (const char* panel : {"ShowLoginKey", "ShowVideoKey", "ShowIpPort"}) {
            settings.Set("Video", panel, 1);
        }
        settings.Set("Unit", "ShowUnitConfig", 1);
        settings.Set("Map", "Show", 1);
        settings.Set("Map", "Types", "Google;MapInfo");
        settings.Set("LiveView", "AutoOpen", 1);
    });
}
