#include "classlib/File.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "classlib/Paths.h"

bool CFile::Open(const CString& path) {
    const CString resolved = ResolvePath(path);
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(resolved.Str(), error);
    m_file = {regular ? std::fopen(resolved.GetString(), "rbe") : nullptr, &std::fclose};
    return m_file != nullptr;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    return m_file ? std::fread(buffer, 1, count, m_file.get()) : 0;
}

std::int64_t CFile::GetPosition() const {
    return m_file ? std::ftell(m_file.get()) : 0;
}

bool CFile::Seek(std::int64_t position) {
    return m_file && fseeko(m_file.get(), position, SEEK_SET) == 0;
}

bool CFile::HasReadPastEnd() const {
    return !m_file || std::feof(m_file.get());
}

bool CFile::Exists(const CString& path) {
    return access(ResolvePath(path).GetString(), F_OK) == 0;
}

std::optional<std::string> CFile::ReadAll(const CString& path) {
    CFile file;
    if (!file.Open(path)) {
        return std::nullopt;
    }
    std::string contents;
    char block[16384];
    while (const std::size_t count = file.Read(block, sizeof block)) {
        contents.append(block, count);
    }
    if (std::ferror(file.m_file.get())) {
        return std::nullopt;
    }
    return contents;
}

bool CFile::Replace(const CString& path, std::string_view contents, EFileAccess access) {
    return System().ReplaceFile(ResolvePath(path), contents, access);
}

bool CFile::Copy(const CString& from, const CString& to, EFileAccess access) {
    const std::optional<std::string> contents = ReadAll(from);
    return contents && Replace(to, *contents, access);
}

bool CFile::Remove(const CString& path) {
    return unlink(ResolvePath(path).GetString()) == 0 || errno == ENOENT;
}

bool CFile::CreateFolder(const CString& path, EFileAccess access) {
    const std::filesystem::path folder = ResolvePath(path).Str();
    std::error_code error;
    if (access == EFileAccess::kOwnerOnly) {
        std::filesystem::path above;
        for (const std::filesystem::path& part : folder) {
            above /= part;
            mkdir(above.c_str(), 0700);
        }
    } else {
        std::filesystem::create_directories(folder, error);
    }
    return std::filesystem::is_directory(folder, error);
}

CStringArray CFile::ListFolder(const CString& path) {
    CStringArray names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(ResolvePath(path).Str(), error), end; entry != end;
         entry.increment(error)) {
        names.emplace_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
