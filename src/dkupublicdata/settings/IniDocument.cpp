/*
 * Keeps an INI file in a SimpleIni object, whose text is UTF-8 whatever the file's encoding is,
 * and turns it back into bytes in that encoding. Names and values are escaped on the way in and
 * unescaped on the way out, and lookups escape a name by the same rules as storing, so that it
 * finds its entry again. Trouble met while loading or setting is only recorded; it comes out
 * later, when ToBytes gives nothing or GetFault gives a message.
 */
#include "dkupublicdata/settings/IniDocument.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "classlib/Encoding.h"
#include "dkupublicdata/settings/IniText.h"

namespace {

constexpr std::string_view kEscapeStart = "%{";
// Counts the two characters of the start, two hexadecimal digits and the closing brace.
constexpr std::size_t kEscapeLength = 5;

/// The characters that a text cannot hold as they stand, by where they are in it.
struct SSyntax {
    std::string_view anywhere;
    std::string_view first;
    std::string_view last;
};

// A closing bracket would end the heading early, and blanks at the ends would be trimmed off the
// name.
constexpr SSyntax kSectionSyntax = {"]", " ", " "};
// An equals sign would end the key, and a leading semicolon, hash or bracket would turn the entry
// into a comment or a heading.
constexpr SSyntax kKeySyntax = {"=", " ;#[", " "};
// Blanks at the ends need no escape here, because the writer puts quotes round such a value.
constexpr SSyntax kValueSyntax = {"", "\"", ""};

bool Holds(std::string_view characters, char character) {
    return characters.find(character) != std::string_view::npos;
}

std::string Escape(const CString& original, const SSyntax& syntax, bool gbk) {
    const std::string_view text = original.Str();
    const std::optional<std::string> asGbk = gbk ? ToGbk(original) : std::nullopt;
    // One character that the encoding cannot give back makes every byte above 7F in the text an
    // escape, not just its own. In UTF-8 a leading byte-order mark counts too, since at the start
    // of the file it would be taken for the file's own mark.
    const bool fitsEncoding = gbk ? asGbk && FromGbk(*asGbk) == original : IsUtf8(text) && !text.starts_with(kUtf8Mark);
    std::string escaped;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // The start of an escape is itself escaped, so that plain text which looks like one
        // survives: "%{41}" is stored as "%{25}{41}" and comes back as "%{41}", not as "A". A key
        // "a=b" is stored as "a%{3D}b".
        const bool special = byte < ' ' || (byte > 0x7f && !fitsEncoding) || Holds(syntax.anywhere, text[at]) ||
                             (at == 0 && Holds(syntax.first, text[at])) ||
                             (at + 1 == text.size() && Holds(syntax.last, text[at])) ||
                             text.substr(at).starts_with(kEscapeStart);
        escaped += special ? FormatText("%%{%02X}", int{byte}).Str() : std::string(1, text[at]);
    }
    return escaped;
}

CString Unescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        const char* digits = text.data() + std::min(kEscapeStart.size(), text.size());
        // The length is tested first, so that no digit is read past the end. Both digits and the
        // brace must be there; texts such as "100%" or "%{4}" pass through unchanged, byte by
        // byte.
        const bool escaped = text.size() >= kEscapeLength && text.starts_with(kEscapeStart) &&
                             std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2 && digits[2] == '}';
        plain += escaped ? static_cast<char>(byte) : text.front();
        text.remove_prefix(escaped ? kEscapeLength : 1);
    }
    return plain;
}

bool IsIniLine(const CString& line) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    std::string_view text = line.Str();
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    // In empty text the search gives npos, and adding 1 wraps it to 0, so nothing is removed.
    text.remove_suffix(text.size() - std::min(text.find_last_not_of(kWhiteSpace) + 1, text.size()));
    if (text.empty() || Holds(";#", text.front())) {
        return true;
    }
    // A heading needs its closing bracket and an entry needs a key before the equals sign, so "[a"
    // and "=5" are both malformed.
    return text.find(text.front() == '[' ? ']' : '=') != std::string_view::npos && text.front() != '=';
}

}  // namespace

struct CIniDocument::SContents {
    // Repeated keys are not kept apart, and the last one wins: after a=1 and a=2 in one section
    // the value is 2, where CPlainIniFile would give 1.
    CSimpleIniA ini{true};
    bool gbk = false;
    bool marked = false;
    // Once false it stays false, and ToBytes then gives nothing. A malformed line, by contrast, is
    // only reported and does not stop the writing.
    bool lossless = true;
    /// The first line of no known kind, counted from 1; 0 for none.
    int malformedLine = 0;

    std::string Section(const CString& name) const { return Escape(name, kSectionSyntax, gbk); }
    std::string Key(const CString& name) const { return Escape(name, kKeySyntax, gbk); }

    /// Reading takes one pair of quotes off a value, and writing puts them back only round outer blanks. So a value
    /// that still begins and ends with a quote is escaped as a value that is set, or the next write would lose a pair.
    void KeepInnerQuotes() {
        CSimpleIniA::TNamesDepend sections;
        ini.GetAllSections(sections);
        for (const CSimpleIniA::Entry& section : sections) {
            std::vector<std::pair<const char*, std::string>> quoted;
            for (const auto& [key, text] : *ini.GetSection(section.pItem)) {
                const std::string_view value = text;
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                    quoted.emplace_back(key.pItem, value);
                }
            }
            // The values are collected first, so that the map is not changed while it is walked.
            // Unescaping before escaping keeps an escape from the file from being escaped twice.
            // For example, the line a=""x"" loads as "x" with its quotes and is stored here as
            // %{22}x".
            for (const auto& [key, value] : quoted) {
                ini.SetValue(section.pItem, key, Escape(Unescape(value), kValueSyntax, gbk).c_str());
            }
        }
    }
};

CIniDocument::CIniDocument(std::string_view bytes) : m_contents(std::make_unique<SContents>()) {
    SContents& contents = *m_contents;
    const SIniText file = ReadIniText(bytes);
    contents.marked = file.marked;
    contents.gbk = file.encoding == ETextEncoding::kGbk;
    std::string text;
    for (const SIniLine& line : file.lines) {
        text += line.text.Str();
        text += line.end;
        contents.lossless &= line.exact;
    }
    const auto malformed = std::ranges::find_if(file.lines, [](const SIniLine& line) { return !IsIniLine(line.text); });
    contents.malformedLine = malformed == file.lines.end() ? 0 : static_cast<int>(malformed - file.lines.begin()) + 1;

    // This must come before loading, because it decides whether the parser takes quotes off a
    // value as well as whether the writer adds them.
    contents.ini.SetQuotes(true);
    contents.ini.SetSpaces(false);
    if (contents.ini.LoadData(text) < 0) {
        contents.lossless = false;
    }
    contents.KeepInnerQuotes();
}

CIniDocument::~CIniDocument() = default;

std::optional<CString> CIniDocument::Get(const CString& section, const CString& key) const {
    const char* value = m_contents->ini.GetValue(m_contents->Section(section).c_str(), m_contents->Key(key).c_str());
    // A key with nothing after its equals sign gives an empty text; only an absent key gives no
    // value.
    return value ? std::optional(Unescape(value)) : std::nullopt;
}

namespace {

CStringArray InLoadOrder(CSimpleIniA::TNamesDepend entries) {
    // The entries only point into the SimpleIni object, so the names are copied out. They are
    // unescaped too, and can be handed to Get, which escapes them again.
    entries.sort(CSimpleIniA::Entry::LoadOrder());
    CStringArray names;
    for (const CSimpleIniA::Entry& entry : entries) {
        names.push_back(Unescape(entry.pItem));
    }
    return names;
}

}  // namespace

CStringArray CIniDocument::GetSections() const {
    CSimpleIniA::TNamesDepend sections;
    m_contents->ini.GetAllSections(sections);
    return InLoadOrder(sections);
}

CStringArray CIniDocument::GetKeys(const CString& section) const {
    CSimpleIniA::TNamesDepend entries;
    m_contents->ini.GetAllKeys(m_contents->Section(section).c_str(), entries);
    return InLoadOrder(entries);
}

void CIniDocument::Set(const CString& section, const CString& key, const CString& value) {
    SContents& contents = *m_contents;
    // Set returns nothing, so a failure shows only when ToBytes gives nothing; CFIniFile::Edit
    // then drops all the changes of that edit.
    if (key.IsEmpty() || contents.ini.SetValue(contents.Section(section).c_str(), contents.Key(key).c_str(),
                                               Escape(value, kValueSyntax, contents.gbk).c_str()) < 0) {
        contents.lossless = false;
    }
}

void CIniDocument::Set(const CString& section, const CString& key, int value) {
    Set(section, key, std::to_string(value));
}

void CIniDocument::RemoveSection(const CString& section) {
    // A null key deletes the section together with all its entries; an absent section changes
    // nothing.
    m_contents->ini.Delete(m_contents->Section(section).c_str(), nullptr);
}

CString CIniDocument::GetFault() const {
    if (!m_contents->lossless) {
        return "it holds bytes that cannot be written back, such as a zero byte or a broken character";
    }
    return m_contents->malformedLine == 0
               ? CString()
               : FormatText("line %d is neither blank, a comment, a section heading nor an entry",
                            m_contents->malformedLine);
}

std::optional<std::string> CIniDocument::ToBytes() const {
    std::string text;
    if (!m_contents->lossless || m_contents->ini.Save(text, m_contents->marked) < 0) {
        return std::nullopt;
    }
    const auto readsAs = [](std::string_view bytes, ETextEncoding encoding) {
        return ReadIniText(bytes).encoding == encoding;
    };
    if (!m_contents->gbk) {
        // The bytes are checked the way the next load will read them. Where that would pick the
        // other encoding, a comment that names the right one is added as a line of its own,
        // because only a whole line is recognised.
        return readsAs(text, ETextEncoding::kUtf8) ? text : text + std::string(kUtf8Comment) + "\n";
    }
    std::optional<std::string> bytes = ToGbk(text);
    // This comment is added after the conversion, since its bytes are GBK already.
    if (bytes && !readsAs(*bytes, ETextEncoding::kGbk)) {
        *bytes += std::string(kGbkComment) + "\n";
    }
    return bytes;
}
