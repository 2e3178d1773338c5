/*
 * Serves reads from a process-wide cache of parsed INI files and makes changes by rewriting the
 * whole file. A getter resolves the path, takes a shared const document from the cache and falls
 * back to the caller's default. A setter goes through Edit, which parses its own copy from the
 * disk, lets the callback change it, writes the bytes and empties the cache. The cache and the
 * edits have separate mutexes, so readers do not wait while a file is written.
 */
#include "dkupublicdata/settings/FIniFile.h"

#include <sys/stat.h>

#include <charconv>
#include <map>
#include <mutex>
#include <tuple>

#include "classlib/File.h"
#include "classlib/Numbers.h"
#include "classlib/Paths.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/text/FString.h"

namespace {

/// The parsed files that all objects share, each with what told its version on the disk apart.
class CIniCache {
public:
    std::shared_ptr<const CIniDocument> Load(const CString& path) {
        struct stat status {};
        if (stat(path.GetString(), &status) != 0) {
            return m_empty;
        }
        // The version is taken before the bytes are read. If the file changes in between, the
        // newer contents are stored under the older version and the next call parses again; the
        // other way round, old contents could pass for current ones.
        const Version version = {status.st_ino, status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
        const std::lock_guard lock(m_mutex);
        SEntry& entry = m_entries[path];
        if (!entry.document || entry.version != version) {
            entry = {version, std::make_shared<CIniDocument>(CFile::ReadAll(path).value_or(""))};
        }
        return entry.document;
    }

    /// Two quick writes can give a file the same inode, size and time, so a writer says so itself.
    void Forget() {
        const std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

private:
    using Version = std::tuple<ino_t, off_t, time_t, long>;
    struct SEntry {
        Version version;
        std::shared_ptr<const CIniDocument> document;
    };

    const std::shared_ptr<const CIniDocument> m_empty = std::make_shared<CIniDocument>();
    std::mutex m_mutex;
    std::map<CString, SEntry> m_entries;
};

CIniCache& Cache() {
    static CIniCache cache;
    return cache;
}

std::mutex g_editMutex;

std::optional<COLORREF> ParseHexColor(std::string_view digits) {
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() != 6 || std::from_chars(digits.data(), end, value, 16).ptr != end) {
        return std::nullopt;
    }
    // The second and third arguments still carry the higher digits, so RGB has to take the low
    // byte of each: FF8000 passes FF, FF80 and FF8000, meaning 255, 128 and 0.
    return RGB(value >> 16, value >> 8, value);
}

std::optional<COLORREF> ParseColor(const CString& text) {
    if (text.Left(1) == "#") {
        return ParseHexColor(text.Mid(1).Str());
    }
    CStringArray parts = CFString::Split(text, ',');
    if (parts.size() != 1 && parts.size() != 3) {
        return std::nullopt;
    }
    const int highest = parts.size() == 1 ? 0xffffff : 0xff;
    COLORREF color = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const int value = ParseInt(parts[index].Trim()).value_or(-1);
        if (value < 0 || value > highest) {
            return std::nullopt;
        }
        // Red goes into the lowest byte: "255,128,0" becomes 255 + 128 * 256 = 33023, and "33023"
        // as a single part gives the same colour.
        color |= static_cast<COLORREF>(value) << (8 * index);
    }
    return color;
}

}  // namespace

std::shared_ptr<const CIniDocument> CFIniFile::Load() const {
    return Cache().Load(ResolvePath(m_path));
}

CString CFIniFile::GetDataString(const CString& section, const CString& key, const CString& defaultValue) const {
    return Load()->Get(section, key).value_or(defaultValue);
}

int CFIniFile::GetDataInt(const CString& section, const CString& key, int defaultValue) const {
    const CString text = GetDataString(section, key, "").Trim();
    const int digit = text.FindOneOf("0123456789");
    // The first digit must lead or follow one sign, so "-5" goes on to LeadingInt, while "", "x5"
    // and "- 5" give the default.
    return digit == 0 || (digit == 1 && text.FindOneOf("+-") == 0) ? LeadingInt(text) : defaultValue;
}

COLORREF CFIniFile::GetDataColor(const CString& section, const CString& key, COLORREF defaultValue) const {
    return ParseColor(GetDataString(section, key, "")).value_or(defaultValue);
}

int CFIniFile::GetDataSection(const CString& section, CStringArray& keys) const {
    keys = Load()->GetKeys(section);
    return static_cast<int>(keys.size());
}

bool CFIniFile::SetData(const CString& section, const CString& key, const CString& value) {
    return Edit([&](CIniDocument& document) { document.Set(section, key, value); });
}

bool CFIniFile::SetData(const CString& section, const CString& key, int value) {
    return SetData(section, key, std::to_string(value));
}

bool CFIniFile::Edit(const std::function<void(CIniDocument&)>& change) {
    // Held from the read to the write, or two edits at once would start from the same contents and
    // the later write would undo the earlier. The mutex is not recursive, which is why the
    // callback must not edit again.
    const std::lock_guard lock(g_editMutex);
    const std::optional<std::string> before = IsMissing(m_path) ? "" : CFile::ReadAll(m_path);
    // A missing file starts as an empty document, but one that exists and cannot be read ends the
    // edit, so that the change alone does not replace its contents.
    if (m_path.IsEmpty() || !before) {
        return false;
    }
    CIniDocument document(*before);
    change(document);
    const std::optional<std::string> after = document.ToBytes();
    const bool written = after && WriteDataFile(m_path, *after);
    Cache().Forget();
    return written;
}
