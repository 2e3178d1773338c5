// The input is a GPX file. Whatever passes the screen must stay shallow in the XML library's eyes too.

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "dkumorview/recordings/blackbox/XmlScreen.h"
#include "support/TemporaryFolder.h"

namespace {

// Counts levels of elements below the node, ignoring text and comments: 0 without child elements,
// 2 for a document holding <gpx><trk/></gpx>. It recurses once per level, so it is called only on
// screened input.
int GetDepth(const TiXmlNode& node) {
    int depth = 0;
    for (const TiXmlElement* child = node.FirstChildElement(); child; child = child->NextSiblingElement()) {
        depth = std::max(depth, GetDepth(*child) + 1);
    }
    return depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> screened = ScreenXml(input)) {
        TiXmlDocument document;
        document.Parse(screened->c_str(), nullptr, TIXML_ENCODING_UTF8);
        // The root element already counts as 1 below the document, hence the extra level.
        if (GetDepth(document) > kDeepestXmlNesting + 1) {
            std::abort();
        }
    }

    static const TemporaryFolder folder;
    const CString path = folder.Path("track.gpx");
    // The temporary stream closes at the end of this statement, so Load finds the whole file.
    std::ofstream(path.Str(), std::ios::binary) << input;
    GpxFile file;
    file.SetPath(path.GetString());
    CString name;
    std::vector<GpxTrackPoint> points;
    // A failed load must leave both outputs empty.
    if (!file.Load(name, &points) && !(name.IsEmpty() && points.empty())) {
        std::abort();
    }
    return 0;
}
