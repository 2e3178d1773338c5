/*
 * Times the writing of one track of 86,400 points as GPX in two ways: through `GpxFile::Save`, and
 * through a TinyXML tree built node by node here. Both sides take their points from `MakeTrack`
 * and their time from the same fixed clock, so the two files can be compared byte for byte. The
 * baseline makes that comparison once ahead of its timed loop and gives up when the files differ,
 * so its loop only runs for equal output.
 */
#include <tinyxml.h>

#include <cstdio>

#include "Comparison.h"
#include "Track.h"
#include "classlib/File.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "support/Fakes.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kPoints = 86400;

/// The time on the clock of both sides, so that they write the same bytes.
const COleDateTime kSavedAt(2024, 3, 6, 10, 20, 30);

void Export(benchmark::State& state) {
    FakeSystem clock;
    clock.utcNow = kSavedAt;
    const TemporaryFolder folder;
    // Made ahead of the loop, so that making the points is not timed.
    const std::vector<BlackBoxItem> records = MakeTrack(kPoints);
    GpxFile file;
    file.SetPath(folder.Path("track.gpx").GetString());
    for ([[maybe_unused]] auto iteration : state) {
        if (!file.Save("Bus 101", &records)) {
            return state.SkipWithError("the track was not written");
        }
    }
}

TiXmlElement* AddElement(TiXmlNode* parent, const char* name) {
    // The parent takes ownership of the new element, so the returned pointer lives as long as the
    // tree and must not be deleted.
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

void AddText(TiXmlNode* parent, const char* name, const char* text) {
    AddElement(parent, name)->LinkEndChild(new TiXmlText(text));
}

// Taking the array by reference keeps `sizeof text` at 48; a plain pointer would give the size of
// the pointer. The clock's time becomes "2024-03-06T10:20:30Z", 20 characters and the end mark.
void FormatTime(char (&text)[48], const SYSTEMTIME& time) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, time.wSecond);
}

/// The document that `GpxFile::Save` writes, built and saved as the library's own examples do.
bool SaveWithTinyXml(const char* path, const std::vector<BlackBoxItem>& records) {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "no"));
    TiXmlElement* root = AddElement(&document, "gpx");
    // TinyXML writes attributes in the order in which they were set, so a changed order here would
    // fail the comparison in `BareTinyXml`.
    root->SetAttribute("xmlns", "http://www.topografix.com/GPX/1/1");
    root->SetAttribute("xmlns:gpxx", "http://www.garmin.com/xmlschemas/GpxExtensions/v3");
    root->SetAttribute("xmlns:gpxtpx", "http://www.garmin.com/xmlschemas/TrackPointExtension/v1");
    root->SetAttribute("creator", "Oregon 400t");
    root->SetAttribute("version", "1.1");
    root->SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    root->SetAttribute("xsi:schemaLocation",
                       "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
                       "http://www.garmin.com/xmlschemas/GpxExtensions/v3 "
                       "http://www.garmin.com/xmlschemas/GpxExtensionsv3.xsd "
                       "http://www.garmin.com/xmlschemas/TrackPointExtension/v1 "
                       "http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd");
    // One buffer serves all values, because TinyXML copies each text into its node or attribute
    // before the next is formatted.
    char text[48];
    TiXmlElement* metadata = AddElement(root, "metadata");
    TiXmlElement* link = AddElement(metadata, "link");
    link->SetAttribute("href", "http://www.garmin.com");
    AddText(link, "text", "Garmin International");
    FormatTime(text, ToSystemTime(System().GetUtcTime()));
    AddText(metadata, "time", text);

    TiXmlElement* track = AddElement(root, "trk");
    AddText(track, "name", "Bus 101");
    TiXmlElement* segment = AddElement(track, "trkseg");
    for (const BlackBoxItem& record : records) {
        TiXmlElement* point = AddElement(segment, "trkpt");
        std::snprintf(text, sizeof text, "%0.6f", record.latitude);
        point->SetAttribute("lat", text);
        std::snprintf(text, sizeof text, "%0.6f", record.longitude);
        point->SetAttribute("lon", text);
        FormatTime(text, record.time);
        AddText(point, "time", text);
    }
    return document.SaveFile(path);
}

void BareTinyXml(benchmark::State& state) {
    FakeSystem clock;
    clock.utcNow = kSavedAt;
    const TemporaryFolder folder;
    const std::vector<BlackBoxItem> records = MakeTrack(kPoints);
    const CString path = folder.Path("track.gpx");
    const CString product = folder.Path("product.gpx");
    GpxFile file;
    file.SetPath(product.GetString());
    // The files are read back only when both writes succeeded. This first write is outside the
    // timing.
    if (!file.Save("Bus 101", &records) || !SaveWithTinyXml(path.GetString(), records) ||
        CFile::ReadAll(path) != CFile::ReadAll(product)) {
        return state.SkipWithError("the baseline does not write the same file");
    }
    for ([[maybe_unused]] auto iteration : state) {
        if (!SaveWithTinyXml(path.GetString(), records)) {
            return state.SkipWithError("the track was not written");
        }
    }
}

const bool kRegistered = Compare("gpx-export", 1.3, Export, BareTinyXml);

}  // namespace
