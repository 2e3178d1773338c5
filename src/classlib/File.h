#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "classlib/CString.h"
#include "classlib/System.h"

/// A file open for reading, and the operations on whole files. Every path goes through `ResolvePath`; nothing throws.
class CFile {
public:
    /// False unless the path names a readable regular file.
    bool Open(const CString& path);
    /// Returns the number of bytes read, which is less than `count` at the end of the file.
    std::size_t Read(void* buffer, std::size_t count);
    /// The number of bytes read so far.
    std::int64_t GetPosition() const;
    /// Goes on reading from that byte of the file; false when it cannot.
    bool Seek(std::int64_t position);
    /// True once a read has asked for more than was left.
    bool HasReadPastEnd() const;

    static bool Exists(const CString& path);
    /// The file's bytes; nothing when it is missing or cannot be read to its end.
    static std::optional<std::string> ReadAll(const CString& path);
    /// Atomically gives the file new contents or creates it; its folder must exist. On failure it is as before.
    [[nodiscard]] static bool Replace(const CString& path, std::string_view contents,
                                      EFileAccess access = EFileAccess::kUsual);
    /// Atomic for the target, as `Replace` is.
    [[nodiscard]] static bool Copy(const CString& from, const CString& to, EFileAccess access = EFileAccess::kUsual);
    /// True when the file is gone, also if it never was there.
    static bool Remove(const CString& path);

    /// Creates the folder and those above it, each of mode 0700 for `kOwnerOnly`; true when it exists afterwards.
    /// Folders that exist already are left as they are.
    static bool CreateFolder(const CString& path, EFileAccess access = EFileAccess::kUsual);
    /// The names in a folder, sorted.
    static CStringArray ListFolder(const CString& path);

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file{nullptr, nullptr};
};
