#pragma once

#include <functional>
#include <stdexcept>

#include "classlib/CString.h"

// Inside the library: the rule that a file which could not be read is reported and never overwritten.

/// Thrown by a parser, with what is wrong.
class CDamagedData : public std::runtime_error {
public:
    explicit CDamagedData(const CString& problem) : std::runtime_error(problem.Str()) {}
};

/// Throws `CDamagedData` unless the condition holds.
void Require(bool condition, const char* problem);

enum class EReadResult { kRead, kMissing, kDamaged };

/// Hands the file's bytes to `parse`. A file that cannot be read, or for which `parse` throws, counts as damaged
/// until it is read again.
EReadResult ReadDataFile(const CString& path, const std::function<void(const std::string&)>& parse);

/// Atomically writes a file of mode 0600, creating its folder. False when that fails or the file counts as damaged.
bool WriteDataFile(const CString& path, std::string_view contents);

/// True only when the file certainly is not there, unlike one in a folder that may not be searched.
bool IsMissing(const CString& path);

bool IsDamaged(const CString& path);
CStringArray ListDamage();
void ForgetDamage();
