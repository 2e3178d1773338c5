#include "dkumorview/recordings/blackbox/XmlScreen.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "classlib/Encoding.h"

// Counting levels is sound only if the library sees the same tags. So what it reads in its own way is left out
// (declarations, comments) or refused (a broken character or reference, with which it would swallow a tag).

namespace {

constexpr std::size_t kNone = std::string_view::npos;

std::size_t LengthThrough(std::string_view text, std::string_view open, std::string_view close) {
    const std::size_t position = text.find(close, open.size());
    return position == kNone ? kNone : position + close.size();
}

std::size_t TagLength(std::string_view text) {
    char quote = 0;
    for (std::size_t position = 1; position < text.size() && text[position] != '<'; ++position) {
        const char character = text[position];
        if (quote) {
            quote = character == quote ? '\0' : quote;
        } else if (character == '"' || character == '\'') {
            quote = character;
        } else if (character == '>') {
            return position + 1;
        }
    }
    return kNone;
}

/// The entities that XML predefines, the only ones that the library knows.
constexpr std::string_view kEntities[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};

/// Whether each "&" begins a reference to one of those or to a character, which ends in ";".
bool HasSoundReferences(std::string_view text) {
    for (std::size_t position = text.find('&'); position != kNone; position = text.find('&', position + 1)) {
        const std::string_view reference = text.substr(position + 1);
        if (std::ranges::any_of(kEntities, [&](std::string_view entity) { return reference.starts_with(entity); })) {
            continue;
        }
        const std::size_t end = text.find_first_not_of("x0123456789abcdefABCDEF", position + 2);
        if (!reference.starts_with('#') || end == kNone || text[end] != ';') {
            return false;
        }
    }
    return true;
}

enum class EPiece { kText, kVerbatim, kOpen, kClose, kEmpty, kIgnored };

struct SPiece {
    EPiece kind;
    std::size_t length;  ///< `kNone` when the piece does not end
};

SPiece ReadPiece(std::string_view text) {
    if (!text.starts_with('<')) {
        return {EPiece::kText, std::min(text.find('<'), text.size())};
    }
    if (text.starts_with("<![CDATA[")) {
        return {EPiece::kVerbatim, LengthThrough(text, "<![CDATA[", "]]>")};
    }
    if (text.starts_with("<!--")) {
        return {EPiece::kIgnored, LengthThrough(text, "<!--", "-->")};
    }
    if (text.starts_with("<?") || text.starts_with("<!")) {
        return {EPiece::kIgnored, LengthThrough(text, "<?", ">")};
    }
    const std::size_t length = TagLength(text);
    if (text.starts_with("</")) {
        return {EPiece::kClose, length};
    }
    return {text.substr(0, length).ends_with("/>") ? EPiece::kEmpty : EPiece::kOpen, length};
}

/// The encoding that the XML declaration at the start names, if it does.
std::string_view DeclaredEncoding(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
    if (start == kNone || text.compare(start, 5, "<?xml") != 0) {
        return {};
    }
    const std::string_view declaration = text.substr(start, text.find("?>", start) - start);
    const std::size_t name = declaration.find("encoding");
    const std::size_t quote = declaration.find_first_of("\"'", name);
    if (name == kNone || quote == kNone ||
        declaration.substr(name + 8, quote - name - 8).find_first_not_of(" \t\r\n=") != kNone) {
        return {};
    }
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    return end == kNone ? std::string_view() : declaration.substr(quote + 1, end - quote - 1);
}

/// The length of the UTF-8 character at the start, or 0 when there is none.
std::size_t CharacterLength(std::string_view text, char32_t& code) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const std::size_t length = byte(0) < 0x80   ? 1
                               : byte(0) < 0xC2 ? 0
                               : byte(0) < 0xE0 ? 2
                               : byte(0) < 0xF0 ? 3
                               : byte(0) < 0xF5 ? 4
                                                : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    code = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) {
            return 0;
        }
        code = code << 6 | (byte(at) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= kShortest[length] && code <= 0x10FFFF ? length : 0;
}

/// The characters of XML 1.0: no controls but tab and line ends, no surrogates, neither U+FFFE nor U+FFFF.
bool IsXmlCharacter(char32_t code) {
    return code == '\t' || code == '\n' || code == '\r' || (code >= ' ' && code < 0xD800) ||
           (code >= 0xE000 && code < 0xFFFE) || code >= 0x10000;
}

/// Appends the piece with each character reference to what XML cannot hold, such as "&#1;", as U+FFFD. Its
/// references are sound.
void AppendWithXmlReferences(std::string& screened, std::string_view piece) {
    for (std::size_t start = piece.find("&#"); start != kNone; start = piece.find("&#")) {
        const std::size_t end = piece.find(';', start);
        const bool hex = piece[start + 2] == 'x';
        const std::string_view digits = piece.substr(start + (hex ? 3 : 2), end - start - (hex ? 3 : 2));
        std::uint32_t code = 0;
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        const bool holds = !digits.empty() && error == std::errc() && last == digits.data() + digits.size() &&
                           code <= 0x10FFFF && IsXmlCharacter(code);
        screened += piece.substr(0, start);
        screened += holds ? piece.substr(start, end + 1 - start) : "\uFFFD";
        piece.remove_prefix(end + 1);
    }
    screened += piece;
}

/// As XML reads line ends before anything else: a carriage return, alone or before a line feed, is a line feed.
std::string WithLineFeeds(std::string_view text) {
    std::string normalised;
    normalised.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r') {
            normalised += text[at];
        } else if (at + 1 == text.size() || text[at + 1] != '\n') {
            normalised += '\n';
        }
    }
    return normalised;
}

/// The document as UTF-8 with line feeds for its line ends, the decoded text gone; nothing when no encoding reads it
/// whole or it holds a NUL.
std::optional<std::string> DecodeDocument(std::string_view bytes) {
    const std::optional<CString> decoded = DecodeValidText(bytes, DeclaredEncoding(bytes));
    if (!decoded || decoded->Str().find('\0') != kNone) {
        return std::nullopt;
    }
    return WithLineFeeds(decoded->Str());
}

}  // namespace

std::optional<std::string> ScreenXml(std::string_view bytes) {
    const std::optional<std::string> document = DecodeDocument(bytes);
    if (!document) {
        return std::nullopt;
    }
    std::string screened;
    screened.reserve(document->size());
    int depth = 0;
    for (std::string_view rest = *document; !rest.empty();) {
        const auto [kind, length] = ReadPiece(rest);
        const std::string_view piece = rest.substr(0, length);
        depth += (kind == EPiece::kOpen) - (kind == EPiece::kClose);
        const bool isParsed = kind != EPiece::kIgnored && kind != EPiece::kVerbatim;
        if (length == kNone || depth < 0 || depth > kDeepestXmlNesting || (isParsed && !HasSoundReferences(piece))) {
            return std::nullopt;
        }
        if (isParsed) {
            AppendWithXmlReferences(screened, piece);
        } else if (kind == EPiece::kVerbatim) {
            screened += piece;
        }
        rest.remove_prefix(length);
    }
    return depth == 0 ? std::optional(screened) : std::nullopt;
}

std::string XmlCharacters(std::string_view text) {
    std::string characters;
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = CharacterLength(text, code);
        if (length > 0 && IsXmlCharacter(code)) {
            characters += text.substr(0, length);
        }
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return characters;
}
