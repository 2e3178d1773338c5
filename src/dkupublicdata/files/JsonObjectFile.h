#pragma once

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classlib/File.h"

// Inside the library.

/// A JSON file whose root is an object, read a member at a time, and a member that is a list an element at a time, so
/// that no more of its tree is held than one element. Every value is read by jsoncpp as `ParseJson` reads a whole text:
/// once every member has been read, the file has been taken exactly when `ParseJson` takes its text and its root is an
/// object. Throws `CDamagedData` for what it finds wrong, naming the byte where the part begins.
class CJsonObjectFile {
public:
    /// Opens the file and finds the root's members. Throws `CDamagedData` when it cannot be read, when its root is no
    /// object or when the object's form is broken, and when a member is there twice.
    explicit CJsonObjectFile(const CString& path);

    /// The member's value; nothing when there is no such member.
    std::optional<Json::Value> ReadMember(const std::string& name);
    /// Hands each element of the member, which must be a list, to `take`, in their order. What `take` throws is
    /// passed on.
    void ReadList(const std::string& name, const std::function<void(const Json::Value&)>& take);
    /// Reads the members that have not been read yet, for what is wrong with them.
    void ReadRest();
    /// The share of the file that the elements of lists read so far take, from 0 to 1, in whatever order the lists are
    /// read.
    double GetShareRead() const;

private:
    struct SMember {
        std::int64_t start;  ///< of the value
        bool isList;
        bool isRead = false;
    };

    int Peek();
    char Take();
    void Expect(char character, const char* problem);
    void SkipSpaces();
    /// Moves over the bytes for which `passes` holds, appending them to `text` unless it is null.
    template <class Passes>
    void PassWhile(Passes passes, std::string* text);
    void Seek(std::int64_t position);
    std::int64_t GetPosition() const { return m_bufferStart + static_cast<std::int64_t>(m_next); }
    /// Moves over a value, appending its bytes to `text` unless it is null.
    void PassValue(std::string* text);
    void PassString(std::string* text);
    void ReadMembers();
    SMember* Find(const std::string& name);

    CFile m_file;
    std::vector<char> m_buffer;
    std::size_t m_next = 0;
    std::size_t m_size = 0;
    std::int64_t m_bufferStart = 0;
    std::map<std::string, SMember> m_members;
    /// Found with the members.
    std::int64_t m_length = 0;
    std::int64_t m_passed = 0;
};
