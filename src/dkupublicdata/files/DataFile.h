#pragma once

#include <functional>
#include <stdexcept>

#include "classlib/CString.h"
#include "dkupublicdata/DataLibrary.h"

// Inside the library: the rule that a file which could not be read is reported and never overwritten.

/// Thrown by a parser, with what is wrong. The file at fault is the one being read, unless another is named: then
/// that one counts as damaged and is reported, and the one being read is only kept from being overwritten.
class CDamagedData : public std::runtime_error {
public:
    explicit CDamagedData(const CString& problem, const CString& fileAtFault = {},
                          EFileProblem kind = EFileProblem::kDamaged)
        : std::runtime_error(problem.Str()), m_fileAtFault(fileAtFault), m_kind(kind) {}

    const CString& GetFileAtFault() const { return m_fileAtFault; }
    EFileProblem GetKind() const { return m_kind; }

private:
    CString m_fileAtFault;
    EFileProblem m_kind;
};

/// Throws `CDamagedData` unless the condition holds.
void Require(bool condition, const char* problem);

enum class EReadResult { kRead, kMissing, kDamaged };

/// Hands the file's bytes to `parse`. A file that cannot be read, or for which `parse` throws, counts as damaged
/// until it is read again.
EReadResult ReadDataFile(const CString& path, const std::function<void(const std::string&)>& parse);
/// The same for a file that `read` opens itself.
EReadResult OpenDataFile(const CString& path, const std::function<void()>& read);

/// Atomically writes a file of mode 0600, creating its missing folders with mode 0700. False when that fails or the
/// file counts as damaged.
bool WriteDataFile(const CString& path, std::string_view contents);

/// True only when the file certainly is not there, unlike one in a folder that may not be searched.
bool IsMissing(const CString& path);

/// Keeps a file that was read from being written, for lack of permission.
void MarkUnwritable(const CString& path);
/// Also true for a file that could not be read because another is damaged, and for one that may not be written.
bool IsDamaged(const CString& path);
/// The files at fault, sorted.
CStringArray ListDamage();
/// Why the file at fault counts as damaged.
EFileProblem GetProblem(const CString& path);
/// The program that holds a file that is in use.
SFileHolder GetHolder(const CString& path);

/// For a file that did not belong where it was found and was renamed to this path, which is listed until forgotten.
void NoteSetAside(const CString& path);
CStringArray ListSetAside();
/// Forgets the damage and the files set aside.
void ForgetDamage();
