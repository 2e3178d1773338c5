/*
 * Reads and changes an INI file line by line, without a parser that would lay the file out anew.
 * SLines holds each line both as bytes and as decoded text: the text is searched and interpreted,
 * the bytes are what is written. A read loads the file afresh each time and takes no lock. A write
 * alters its own copy of the lines under a mutex, checks that the result would be read in the same
 * encoding, and only then replaces the file.
 */
#include "dkupublicdata/settings/PlainIniFile.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "classlib/Encoding.h"
#include "classlib/File.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/settings/IniText.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kQuotes = "\"'";

std::mutex g_writeMutex;

bool IsQuoted(std::string_view text) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    return text.size() >= 2 && kQuotes.find(text.front()) != std::string_view::npos && text.back() == text.front();
}

/// What a line says: a section heading gives its name, an entry its key, its value and where the value begins.
struct SLineMeaning {
    enum class EKind { kOther, kSection, kEntry } kind = EKind::kOther;
    CString name = {};
    CString value = {};
    int valueStart = 0;
};

SLineMeaning Interpret(const CString& line) {
    const CString trimmed = CString(line).Trim();
    if (trimmed.IsEmpty() || trimmed.Left(1) == ";" || trimmed.Left(1) == "#") {
        return {};
    }
    if (trimmed.Left(1) == "[") {
        const int end = trimmed.Find("]");
        return end > 0 ? SLineMeaning{SLineMeaning::EKind::kSection, trimmed.Mid(1, end - 1).Trim()} : SLineMeaning{};
    }
    // The search runs on the untrimmed line, so that valueStart is an offset that Set can use on
    // the same text. In "  Name = x" the equals sign is at 7 and valueStart is 8.
    const int equals = line.Find("=");
    CString key = line.Left(equals).Trim();
    if (equals < 0 || key.IsEmpty()) {
        return {};
    }
    CString value = line.Mid(equals + 1).Trim();
    value = IsQuoted(value.Str()) ? value.Mid(1, value.GetLength() - 2) : value;
    return {SLineMeaning::EKind::kEntry, key, value, equals + 1};
}

/// A line of the file: its bytes, the text that they hold, and the line end that follows them.
struct SLine {
    std::string bytes;
    CString text;
    std::string end;
};

/// The file's lines, with what is needed to change one and leave the others as they were.
struct SLines {
    explicit SLines(std::string_view bytes) {
        const SIniText file = ReadIniText(bytes);
        mark = file.marked ? kUtf8Mark : "";
        gbk = file.encoding == ETextEncoding::kGbk;
        for (const SIniLine& line : file.lines) {
            // The bytes are copied because the views from ReadIniText would dangle once the
            // caller's buffer is gone, as it is after ReadLines. They are kept even for a line
            // that did not decode exactly, so an untouched line is written back unchanged.
            lines.push_back({std::string(line.bytes), line.text, std::string(line.end)});
        }
    }

    std::optional<std::string> Encode(const CString& text) const {
        return gbk ? ToGbk(text) : IsUtf8(text.Str()) ? std::optional(text.Str()) : std::nullopt;
    }

    /// Whether the bytes are read again in the encoding that they were written in. A file of UTF-8 that gains only
    /// something as short as a lone accented letter would be taken for GBK, which such a file cannot hold either.
    bool ReadsBackAsWritten(std::string_view bytes) const {
        return (ReadIniText(bytes).encoding == ETextEncoding::kGbk) == gbk;
    }

    std::string ToBytes() const {
        std::string bytes(mark);
        for (const SLine& line : lines) {
            bytes += line.bytes + line.end;
        }
        return bytes;
    }

    /// The lines of the first section of that name: from its heading up to the next heading. Nothing without one.
    std::optional<std::pair<std::size_t, std::size_t>> FindSection(const CString& name) const {
        const auto isHeading = [](const SLine& line) {
            return Interpret(line.text).kind == SLineMeaning::EKind::kSection;
        };
        // For the lines "[a]", "x=1", "" and "[b]", the section "a" gives 0 and 3, the second
        // being one past its end. Entries before the first heading are in no section and are not
        // found.
        const auto heading = std::find_if(lines.begin(), lines.end(), [&](const SLine& line) {
            return isHeading(line) && Interpret(line.text).name.CompareNoCase(name) == 0;
        });
        if (heading == lines.end()) {
            return std::nullopt;
        }
        const auto next = std::find_if(heading + 1, lines.end(), isHeading);
        return std::pair(heading - lines.begin(), next - lines.begin());
    }

    /// False when the file's encoding cannot hold the line.
    bool Put(std::size_t at, const CString& text, bool isNew) {
        const std::optional<std::string> bytes = Encode(text);
        if (!bytes) {
            return false;
        }
        // A new line takes the line end of the first line, so a file with "\r\n" keeps to it; an
        // empty file, or a single line without an end, gets "\n".
        const std::string end = lines.empty() || lines.front().end.empty() ? "\n" : lines.front().end;
        if (isNew) {
            // A last line without an end must get one first, or the new line would run on from it,
            // as in "a=1b=2".
            if (at > 0 && lines[at - 1].end.empty()) {
                lines[at - 1].end = end;
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {*bytes, text, end});
        } else {
            // Both forms change together: ToBytes writes the bytes, while a later Set in the same
            // batch searches the text.
            lines[at].bytes = *bytes;
            lines[at].text = text;
        }
        return true;
    }

    bool Set(const CString& section, const CString& key, const CString& value) {
        const CString text = NeedsQuotes(value) ? "\"" + value + "\"" : value;
        std::optional<std::pair<std::size_t, std::size_t>> found = FindSection(section);
        if (!found) {
            if (!Put(lines.size(), "[" + section + "]", true)) {
                return false;
            }
            found = std::pair(lines.size() - 1, lines.size());
        }
        // Starting at the heading puts the first entry of a section directly below it.
        std::size_t last = found->first;
        for (std::size_t index = found->first + 1; index < found->second; ++index) {
            const SLineMeaning meaning = Interpret(lines[index].text);
            if (meaning.kind == SLineMeaning::EKind::kEntry && meaning.name.CompareNoCase(key) == 0) {
                // What stands up to the equals sign is kept, including the spelling of the key,
                // and the rest is replaced: "Name = old" becomes "Name =new".
                return Put(index, lines[index].text.Left(meaning.valueStart) + text, false);
            }
            last = meaning.kind == SLineMeaning::EKind::kEntry ? index : last;
        }
        // The new entry follows the last one of the section, so blank lines and comments before
        // the next heading stay below it.
        return Put(last + 1, key + "=" + text, true);
    }

    std::string_view mark;
    bool gbk = false;
    std::vector<SLine> lines;
};

SLines ReadLines(const CString& path) {
    // A missing or unreadable file counts as empty here, which suits a reader. SetData must tell
    // the two apart and so reads the file itself.
    return SLines(CFile::ReadAll(path).value_or(""));
}

}  // namespace

bool NeedsQuotes(const CString& value) {
    const std::string_view text = value.Str();
    // An empty value has no first or last character to test and is written with nothing after the
    // equals sign. A value already in quotes gets a second pair, because reading takes one pair
    // off.
    return !text.empty() && (kBlanks.find(text.front()) != std::string_view::npos ||
                             kBlanks.find(text.back()) != std::string_view::npos || IsQuoted(text));
}

bool FitsOnALine(const CString& text) {
    return std::none_of(text.Str().begin(), text.Str().end(), [](char character) {
        // Where char is signed, the bytes of a non-ASCII character are negative and would pass for
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(character);
        return byte < ' ' || byte == 0x7f;
    });
}

CString CPlainIniFile::GetData(const CString& section, const CString& key, const CString& defaultValue) const {
    const SLines file = ReadLines(m_path);
    const auto found = file.FindSection(section);
    for (std::size_t index = found ? found->first + 1 : 0; found && index < found->second; ++index) {
        const SLineMeaning meaning = Interpret(file.lines[index].text);
        if (meaning.kind == SLineMeaning::EKind::kEntry && meaning.name.CompareNoCase(key) == 0) {
            // An entry that is there but empty gives an empty text, not the default.
            return meaning.value;
        }
    }
    return defaultValue;
}

bool CPlainIniFile::CanHold(const CString& value) const {
    const SLines file = ReadLines(m_path);
    const std::optional<std::string> bytes = file.Encode(value);
    // The value is tried on a line of its own after the present contents, with a line break in
    // case the last line has none. SetData still checks its real result, which can differ because
    // an old value may be replaced.
    return FitsOnALine(value) && bytes && file.ReadsBackAsWritten(file.ToBytes() + "\n" + *bytes);
}

bool CPlainIniFile::SetData(const CString& section, const Entries& entries) {
    // Covers reading as well as writing, so that two calls, even on different objects, do not
    // overwrite each other's entries.
    const std::lock_guard lock(g_writeMutex);
    const std::optional<std::string> before = IsMissing(m_path) ? "" : CFile::ReadAll(m_path);
    if (!before) {
        return false;
    }
    SLines file(*before);
    for (const auto& [key, value] : entries) {
        // Entries are applied in order to the copy in memory, so a failure half-way leaves the
        // file untouched, and a key given twice ends with its last value.
        if (!FitsOnALine(value) || !file.Set(section, key, value)) {
            return false;
        }
    }
    const std::string after = file.ToBytes();
    return file.ReadsBackAsWritten(after) && WriteDataFile(m_path, after);
}
