// The text form of each value type.

#include <algorithm>

#include <QGuiApplication>
#include <QPalette>

#include "classlib/Numbers.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/markup/Markup.h"
#include "pavlune/qt/Convert.h"

namespace {

using Words = std::initializer_list<const char*>;

// The position found becomes the value, so each list in Convert has to keep the order of the type
// it is cast to: "True" is at position 1 and becomes true. Upper and lower case have to match.
std::optional<int> FindWord(const CString& text, Words words) {
    const auto* found = std::find(words.begin(), words.end(), text.Str());
    return found == words.end() ? std::nullopt : std::optional(static_cast<int>(found - words.begin()));
}

/// "8" for all sides, "8,4" for left and right, then top and bottom, or "left,top,right,bottom".
std::optional<CRect> ParseSides(const CString& text) {
    std::vector<int> sides;
    for (const CString& part : SplitAtCommas(text)) {
        // One part that is not a number rejects the whole text, so "8,x" sets no side at all.
        const std::optional<int> side = ParseInt(part);
        if (!side) {
            return std::nullopt;
        }
        sides.push_back(*side);
    }
    const std::size_t count = sides.size();
    // This also keeps a count of zero away from the modulus below.
    if (count != 1 && count != 2 && count != 4) {
        return std::nullopt;
    }
    // The modulus repeats the short forms. With two values the indices are 0, 1, 0, 1, so "8,4"
    // gives 8 left and right and 4 at top and bottom; with one value all indices are 0.
    return CRect{sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

/// The window's text colour thinned with its background, so that it suits light and dark desktops alike.
QColor ThinnedText(int percent) {
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    const QColor back = QGuiApplication::palette().color(QPalette::Window);
    // A weighted mean for each channel, rounded down. Black text on white at 62 percent gives 255
    // * 38 / 100 = 96, and white text on black gives 255 * 62 / 100 = 158.
    const auto mix = [percent](int front, int behind) { return (front * percent + behind * (100 - percent)) / 100; };
    return {mix(text.red(), back.red()), mix(text.green(), back.green()), mix(text.blue(), back.blue())};
}

// The four words are looked up in the desktop palette when the text is read; other text goes to
// QColor, which knows colour names and forms such as "#ff0000". Text that it does not know gives
// null.
IDVRObject* ParseBrush(const CString& text) {
    const QColor color = text == "Muted"       ? ThinnedText(62)
                         : text == "Line"      ? ThinnedText(20)
                         : text == "Base"      ? QGuiApplication::palette().color(QPalette::Base)
                         : text == "Highlight" ? QGuiApplication::palette().color(QPalette::Highlight)
                                               : QColor(ToQt(text));
    return color.isValid() ? MakeThemeBrush(FromQColor(color)).Detach() : nullptr;
}

IDVRObject* FindResource(const CString& key) {
    IThemeResource* resource = CThemeManager::GetThemeManger()->FindResourceA(key.GetString(), 1);
    // Share takes a reference of its own and Detach passes it on, so the caller has one to release
    // while the resource keeps its value.
    return resource ? CRef<IDVRObject>::Share(resource->GetValue()).Detach() : nullptr;
}

/// A translation key or, after "{}", the text itself. The element gets a copy, so it cannot change the translation.
IDVRObject* ParseText(const CString& text) {
    // "{}Save" becomes "Save". Empty text also ends up here and gives an empty string, so it needs
    // no translation.
    if (text.IsEmpty() || text.Left(2) == "{}") {
        return MakeThemeString(text.Mid(2)).Detach();
    }
    // Adopt takes over the reference that FindResource handed out, without adding another, and
    // releases it on return.
    const auto translation = CRef<IThemeString>::Adopt(FindResource(text));
    return translation ? MakeThemeString(translation->GetText()).Detach() : nullptr;
}

// A failed parse leaves the target untouched, so the caller's default survives. The void pointer
// hides the target's type, so T has to be the type of the variable behind it.
template <class T, class Parsed>
bool Put(void* value, const std::optional<Parsed>& parsed) {
    if (parsed) {
        *static_cast<T*>(value) = static_cast<T>(*parsed);
    }
    return parsed.has_value();
}

// Unlike Put, this writes on failure too and leaves a null pointer. On success the caller takes
// over the reference.
bool PutObject(void* value, IDVRObject* object) {
    *static_cast<IDVRObject**>(value) = object;
    return object != nullptr;
}

// The type code alone decides what is written through the pointer, so it has to match the caller's
// variable.
bool Convert(const CString& text, void* value, int type) {
    switch (type) {
        case kAttributeInt:
            return Put<int>(value, ParseInt(text));
        case kAttributeBool:
            return Put<bool>(value, FindWord(text, {"False", "True"}));
        case kAttributeDouble:
            return Put<double>(value, ParseDouble(text));
        case kAttributeString:
            // Any text is a valid string, so this case cannot fail.
            return Put<CString>(value, std::optional(text));
        case kAttributeRect:
            return Put<CRect>(value, ParseSides(text));
        case kAttributeWindowState:
            return Put<WindowStateType>(value, FindWord(text, {"Normal", "Minimized", "Maximized"}));
        case kAttributeWindowStyle:
            return Put<WindowStyleType>(value, FindWord(text, {"None", "SingleBorderWindow"}));
        case kAttributeResizeMode:
            return Put<ResizeModeType>(value, FindWord(text, {"NoResize", "CanResize"}));
        case kAttributeStartupLocation:
            return Put<WindowStartupLocationType>(value, FindWord(text, {"Manual", "CenterScreen", "CenterOwner"}));
        case kAttributeHorizontalAlignment:
            return Put<HorizontalAlignmentType>(value, FindWord(text, {"Left", "Center", "Right", "Stretch"}));
        case kAttributeVerticalAlignment:
            return Put<VerticalAlignmentType>(value, FindWord(text, {"Top", "Center", "Bottom", "Stretch"}));
        case kAttributeVisibility:
            return Put<VisibilityType>(value, FindWord(text, {"Visible", "Hidden", "Collapsed"}));
        // An attribute asked for as a plain object is read as text, just like a theme string.
        case kAttributeObject:
        case kAttributeThemeString:
            return PutObject(value, ParseText(text));
        case kAttributeBrush:
            return PutObject(value, ParseBrush(text));
        case kAttributeResource:
            return PutObject(value, FindResource(text));
        default:
            return false;
    }
}

}  // namespace

// Returns 1 if a value was written and 0 if the attribute is missing or its text is bad. Only bad
// text is reported, so callers can read optional attributes and keep their defaults.
int CMarkupNode::ReadAttribute(const char* name, void* value, int type, int) {
    for (const auto& [attribute, text] : m_attributes) {
        if (attribute.Str() != name) {
            continue;
        }
        if (Convert(text, value, type)) {
            return 1;
        }
        // Text fails only if its key is not found, so the message names the missing translation
        // instead of the form of the value.
        const bool isText = type == kAttributeObject || type == kAttributeThemeString;
        ReportError(attribute + "=\"" + text + (isText ? "\" has no translation" : "\" is not a valid value"));
    }
    return 0;
}

// Gives nothing both for a missing attribute and for an unknown word, but reports only the word.
// Callers can treat both as their default.
std::optional<int> ReadWord(IDVRStream* node, const char* name, Words words) {
    CString text;
    if (!ReadThemeAttribute(node, name, &text)) {
        return std::nullopt;
    }
    const std::optional<int> position = FindWord(text, words);
    if (!position) {
        node->ReportError(CString(name) + "=\"" + text + "\" is not a valid value");
    }
    return position;
}

CStringArray SplitAtCommas(const CString& text) {
    CStringArray parts;
    // Empty parts are kept: "8,,4" gives three parts and empty text gives one, which lets number
    // parsing refuse them. Trimming allows "8, 4".
    for (const QString& part : ToQt(text).split(',')) {
        parts.push_back(FromQt(part.trimmed()));
    }
    return parts;
}
