#include "dkumorview/recordings/blackbox/GpxFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "classlib/Encoding.h"
#include "classlib/File.h"
#include "classlib/Numbers.h"
#include "dkumorview/recordings/blackbox/XmlScreen.h"

namespace {

constexpr std::pair<const char*, const char*> kRootAttributes[] = {
    {"xmlns", "http://www.topografix.com/GPX/1/1"},
    {"xmlns:gpxx", "http://www.garmin.com/xmlschemas/GpxExtensions/v3"},
    {"xmlns:gpxtpx", "http://www.garmin.com/xmlschemas/TrackPointExtension/v1"},
    {"creator", "Oregon 400t"},
    {"version", "1.1"},
    {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
    {"xsi:schemaLocation",
     "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
     "http://www.garmin.com/xmlschemas/GpxExtensions/v3 http://www.garmin.com/xmlschemas/GpxExtensionsv3.xsd "
     "http://www.garmin.com/xmlschemas/TrackPointExtension/v1 "
     "http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd"},
};

/// The parent owns the new element.
TiXmlElement& AddElement(TiXmlNode& parent, const char* name) {
    return *parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

void AddText(TiXmlNode& parent, const char* name, const char* text) {
    AddElement(parent, name).LinkEndChild(new TiXmlText(text));
}

/// A number or a time as the C library writes it in the "C" locale, but without a locale and on the stack: a track
/// has a point for every second.
class CShortText {
public:
    const char* Get() const { return m_characters.data(); }

    /// As "%0.6f" writes it.
    static CShortText Degrees(double value) {
        constexpr int kDecimals = 6;
        CShortText text;
        char* end = std::to_chars(text.End(), text.Last(), value, std::chars_format::fixed, kDecimals).ptr;
        text.m_length = end - text.m_characters.data();
        return text;
    }

    /// As "%04d-%02d-%02dT%02d:%02d:%02dZ" writes it.
    static CShortText Time(const SYSTEMTIME& time) {
        const struct {
            int value;
            int width;
            char after;
        } parts[] = {{time.wYear, 4, '-'}, {time.wMonth, 2, '-'},  {time.wDay, 2, 'T'},
                     {time.wHour, 2, ':'}, {time.wMinute, 2, ':'}, {time.wSecond, 2, 'Z'}};
        CShortText text;
        for (const auto& [value, width, after] : parts) {
            std::array<char, 8> digits{};
            char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
            for (auto count = end - digits.data(); count < width; ++count) {
                text.Append('0');
            }
            std::for_each(digits.data(), end, [&](char digit) { text.Append(digit); });
            text.Append(after);
        }
        return text;
    }

private:
    char* End() { return m_characters.data() + m_length; }
    char* Last() { return m_characters.data() + m_characters.size() - 1; }
    void Append(char character) {
        if (End() < Last()) {
            m_characters[m_length++] = character;
        }
    }

    std::array<char, 48> m_characters{};
    std::size_t m_length = 0;
};

/// UTF-8, read as GBK when it is not, without what XML cannot hold.
std::string NameText(const CString& name) {
    return XmlCharacters(IsUtf8(name.Str()) ? name.Str() : FromGbk(name.Str()).Str());
}

constexpr double kMostLatitude = 90;
constexpr double kMostLongitude = 180;

bool HasPosition(const BlackBoxItem& record) {
    return record.gpsValid && std::abs(record.latitude) <= kMostLatitude &&
           std::abs(record.longitude) <= kMostLongitude;
}

/// 0, as for a missing attribute, when the text is not a number of degrees up to `most` either way, with nothing but
/// blanks around it.
double ReadDegrees(const char* text, double most) {
    std::string_view digits = text ? text : "";
    constexpr std::string_view kBlanks = " \t\n";
    digits.remove_prefix(std::min(digits.find_first_not_of(kBlanks), digits.size()));
    digits.remove_suffix(digits.size() - std::min(digits.find_last_not_of(kBlanks) + 1, digits.size()));
    // XML Schema writes a positive number with a plus sign if it likes.
    digits.remove_prefix(digits.starts_with('+') && !digits.starts_with("+-") ? 1 : 0);
    const double degrees = ParseDouble(CString(digits)).value_or(0);
    return std::isfinite(degrees) && std::abs(degrees) <= most ? degrees : 0;
}

void AddPoint(TiXmlNode& segment, const BlackBoxItem& record) {
    TiXmlElement& point = AddElement(segment, "trkpt");
    point.SetAttribute("lat", CShortText::Degrees(record.latitude).Get());
    // The schema knows the date line only as -180.
    const CShortText longitude = CShortText::Degrees(record.longitude);
    point.SetAttribute("lon", std::string_view(longitude.Get()) == "180.000000" ? "-180.000000" : longitude.Get());
    if (ToDateTime(record.time).IsValid()) {
        AddText(point, "time", CShortText::Time(record.time).Get());
    }
}

constexpr std::string_view kGpxNamespaces[] = {"http://www.topografix.com/GPX/1/1",
                                               "http://www.topografix.com/GPX/1/0"};

/// Whether the element is the GPX element of that name: its prefix, if any, or else the default namespace where it
/// stands names GPX. Files that declare no namespace at all are read as GPX too.
bool IsGpx(const TiXmlElement& element, std::string_view name) {
    const std::string_view qualified = element.Value();
    const std::size_t colon = qualified.find(':');
    if (qualified.substr(colon == std::string_view::npos ? 0 : colon + 1) != name) {
        return false;
    }
    const std::string declaration =
        colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(qualified.substr(0, colon));
    for (const TiXmlNode* scope = &element; scope && scope->ToElement(); scope = scope->Parent()) {
        if (const char* space = scope->ToElement()->Attribute(declaration.c_str())) {
            return *space == '\0' ? colon == std::string_view::npos : std::ranges::count(kGpxNamespaces, space) > 0;
        }
    }
    return colon == std::string_view::npos;
}

/// The first child of the parent, or the next sibling of the element, that is the GPX element of that name.
const TiXmlElement* NextGpx(const TiXmlElement* element, std::string_view name) {
    while (element && !IsGpx(*element, name)) {
        element = element->NextSiblingElement();
    }
    return element;
}

const TiXmlElement* FirstGpxChild(const TiXmlNode* parent, std::string_view name) {
    return parent ? NextGpx(parent->FirstChildElement(), name) : nullptr;
}

/// Its text and CDATA sections one after the other; nothing when it has none.
std::optional<std::string> TextOf(const TiXmlElement* element) {
    std::optional<std::string> text;
    for (const TiXmlNode* child = element ? element->FirstChild() : nullptr; child; child = child->NextSibling()) {
        if (child->ToText()) {
            text = text.value_or("") + child->Value();
        }
    }
    return text;
}

/// By default the library squeezes the blanks of every text it reads, which would change a track's name. The setting
/// is the library's own, so it is made once; nothing else here parses XML.
void KeepBlanks() {
    [[maybe_unused]] static const bool kept = (TiXmlBase::SetCondenseWhiteSpace(false), true);
}

}  // namespace

bool GpxFile::SetPath(const char* path) {
    if (path) {
        m_path = path;
    }
    return path != nullptr;
}

bool GpxFile::Save(const CString& name, const std::vector<BlackBoxItem>* records) const {
    if (m_path.IsEmpty() || !records) {
        return false;
    }
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "no"));
    TiXmlElement& root = AddElement(document, "gpx");
    for (const auto& [attribute, value] : kRootAttributes) {
        root.SetAttribute(attribute, value);
    }

    TiXmlElement& metadata = AddElement(root, "metadata");
    TiXmlElement& link = AddElement(metadata, "link");
    link.SetAttribute("href", "http://www.garmin.com");
    AddText(link, "text", "Garmin International");
    AddText(metadata, "time", CShortText::Time(ToSystemTime(System().GetUtcTime())).Get());

    TiXmlElement& track = AddElement(root, "trk");
    AddText(track, "name", NameText(name).c_str());
    TiXmlElement& segment = AddElement(track, "trkseg");
    for (const BlackBoxItem& record : *records) {
        if (HasPosition(record)) {
            AddPoint(segment, record);
        }
    }

    TiXmlPrinter printer;
    return document.Accept(&printer) && CFile::Replace(m_path, {printer.CStr(), printer.Size()});
}

bool GpxFile::Load(CString& name, std::vector<GpxTrackPoint>* points) const {
    std::optional<std::string> text = ScreenXml(CFile::ReadAll(m_path).value_or(""));
    if (!text || !points) {
        return false;
    }
    KeepBlanks();
    TiXmlDocument document;
    document.Parse(text->c_str(), nullptr, TIXML_ENCODING_UTF8);
    // The document has copies of all it keeps; the text would only stand beside it while the points are read.
    text.reset();
    const TiXmlElement* root = FirstGpxChild(&document, "gpx");
    if (document.Error() || !root) {
        return false;
    }

    const TiXmlElement* track = FirstGpxChild(root, "trk");
    if (const std::optional<std::string> trackName = TextOf(FirstGpxChild(track, "name"))) {
        name = *trackName;
    }
    for (const TiXmlElement* element = FirstGpxChild(FirstGpxChild(track, "trkseg"), "trkpt"); element;
         element = NextGpx(element->NextSiblingElement(), "trkpt")) {
        GpxTrackPoint& point = points->emplace_back();
        point.latitude = ReadDegrees(element->Attribute("lat"), kMostLatitude);
        point.longitude = ReadDegrees(element->Attribute("lon"), kMostLongitude);
        if (const std::optional<std::string> time = TextOf(FirstGpxChild(element, "time"))) {
            ParseTime(*time, point.time);
        }
    }
    return true;
}
