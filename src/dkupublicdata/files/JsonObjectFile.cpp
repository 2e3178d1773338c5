/*
 * Reads a large JSON object from disk in pieces, so that its full tree never has to be in memory.
 * The constructor scans the file once, notes where each member's value starts, and checks only the
 * form of the root object. ReadMember and ReadList later seek to those positions, collect the text
 * of one value and give it to jsoncpp, so errors inside a value appear only then. ReadRest does
 * the same for members nobody asked for, which completes the check. All of them share one buffer
 * and one file position, so a `take` callback must not read from the same object.
 */
#include "dkupublicdata/files/JsonObjectFile.h"

#include <algorithm>

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/files/JsonFields.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// The members lie in the root object, and the elements of a list in a member.
constexpr int kMemberDepth = 1;
constexpr int kElementDepth = 2;

bool IsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

bool IsBracketOrQuote(char character) {
    return character == '[' || character == ']' || character == '{' || character == '}' || character == '"';
}

/// What ends a number, true, false or null. jsoncpp reads no further than a zero byte.
bool EndsWord(char character) {
    return IsSpace(character) || character == ',' || character == ']' || character == '}' || character == '\0';
}

[[noreturn]] void Fail(std::int64_t position, const CString& problem) {
    throw CDamagedData(FormatText("at byte %lld: ", position) + problem);
}

void Keep(char character, std::string* text) {
    if (text) {
        *text += character;
    }
}

// jsoncpp counts from the start of the piece it is given, so the piece's place in the file is put
// in front of its message.
Json::Value ParseAt(std::int64_t position, const std::string& text, int depth) {
    try {
        return ParseJsonPart(text, depth);
    } catch (const CDamagedData& problem) {
        Fail(position, problem.what());
    }
}

}  // namespace

CJsonObjectFile::CJsonObjectFile(const CString& path) : m_buffer(kBufferSize) {
    Require(m_file.Open(path), "it cannot be read");
    ReadMembers();
}

std::optional<Json::Value> CJsonObjectFile::ReadMember(const std::string& name) {
    SMember* member = Find(name);
    if (!member) {
        return std::nullopt;
    }
    member->isRead = true;
    Seek(member->start);
    std::string text;
    PassValue(&text);
    return ParseAt(member->start, text, kMemberDepth);
}

void CJsonObjectFile::ReadList(const std::string& name, const std::function<void(const Json::Value&)>& take) {
    SMember* member = Find(name);
    Require(member && member->isList, "a list is missing");
    member->isRead = true;
    Seek(member->start);
    // Passes the opening bracket, which `isList` guarantees is here.
    Take();
    SkipSpaces();
    if (Peek() == ']') {
        Take();
        return;
    }
    for (;;) {
        const std::int64_t start = GetPosition();
        std::string text;
        // After a trailing comma, as in [1,], this stops at once with an empty text, which the
        // parser then rejects.
        PassValue(&text);
        // Counted before `take` runs, so a callback that asks for the share read sees its own
        // element included.
        m_passed += GetPosition() - start;
        take(ParseAt(start, text, kElementDepth));
        SkipSpaces();
        if (Peek() == ']') {
            Take();
            return;
        }
        Expect(',', "',' or ']' is expected");
        SkipSpaces();
    }
}

void CJsonObjectFile::ReadRest() {
    for (auto& [name, member] : m_members) {
        if (member.isRead) {
            continue;
        }
        if (member.isList) {
            // The values are thrown away; what counts is that parsing them throws if they are
            // damaged.
            ReadList(name, [](const Json::Value&) {});
        } else {
            ReadMember(name);
        }
    }
}

int CJsonObjectFile::Peek() {
    // Refills only when the buffer is used up. Moving the start on by the old size while `m_next`
    // returns to 0 keeps GetPosition the same: 0 + 65536 becomes 65536 + 0.
    if (m_next == m_size) {
        m_bufferStart += static_cast<std::int64_t>(m_size);
        m_next = 0;
        m_size = m_file.Read(m_buffer.data(), m_buffer.size());
        // An empty read is the end of the file only if the file says so; otherwise it is a read
        // error.
        if (m_size == 0 && !m_file.HasReadPastEnd()) {
            Fail(GetPosition(), "it cannot be read");
        }
    }
    // The cast keeps a byte of 0xFF at 255, apart from the -1 that marks the end.
    return m_next < m_size ? static_cast<unsigned char>(m_buffer[m_next]) : -1;
}

char CJsonObjectFile::Take() {
    if (Peek() < 0) {
        Fail(GetPosition(), "it ends early");
    }
    return m_buffer[m_next++];
}

void CJsonObjectFile::Expect(char character, const char* problem) {
    if (Peek() != static_cast<unsigned char>(character)) {
        Fail(GetPosition(), problem);
    }
    Take();
}

template <class Passes>
void CJsonObjectFile::PassWhile(Passes passes, std::string* text) {
    // Peek guarantees at least one byte in the buffer. A run that reaches the buffer's end goes on
    // in the next one, so a value may span any number of refills.
    while (Peek() >= 0) {
        const char* first = m_buffer.data() + m_next;
        const char* last = m_buffer.data() + m_size;
        const char* stop = std::find_if_not(first, last, passes);
        if (text) {
            text->append(first, stop);
        }
        m_next += static_cast<std::size_t>(stop - first);
        if (stop != last) {
            return;
        }
    }
}

void CJsonObjectFile::SkipSpaces() {
    PassWhile(IsSpace, nullptr);
}

void CJsonObjectFile::Seek(std::int64_t position) {
    if (!m_file.Seek(position)) {
        Fail(position, "it cannot be read");
    }
    m_bufferStart = position;
    // An empty buffer makes the next Peek read from the new position, and with a size of 0 it does
    // not move `m_bufferStart`.
    m_next = m_size = 0;
}

void CJsonObjectFile::PassValue(std::string* text) {
    if (Peek() == '[' || Peek() == '{') {
        // The value ends where its brackets are even again; jsoncpp reads what lies between.
        int depth = 0;
        // For {"a":[1]} the depth goes 1, 2, 1, 0. Both kinds of bracket count alike, so [} also
        // ends here and is left for jsoncpp to reject. Strings are passed whole, so brackets
        // inside them do not count.
        do {
            PassWhile([](char character) { return !IsBracketOrQuote(character); }, text);
            if (Peek() == '"') {
                PassString(text);
                continue;
            }
            const char bracket = Take();
            Keep(bracket, text);
            depth += bracket == '[' || bracket == '{' ? 1 : -1;
        } while (depth > 0);
    } else if (Peek() == '"') {
        PassString(text);
    } else {
        // A number, true, false or null, as far as the next space or mark that ends a value.
        PassWhile([](char character) { return !EndsWord(character); }, text);
    }
}

void CJsonObjectFile::PassString(std::string* text) {
    Keep(Take(), text);
    for (;;) {
        PassWhile([](char character) { return character != '"' && character != '\\'; }, text);
        const char mark = Take();
        Keep(mark, text);
        if (mark == '"') {
            return;
        }
        // The character after a backslash is taken unseen, so an escaped quote does not end the
        // string.
        Keep(Take(), text);
    }
}

void CJsonObjectFile::ReadMembers() {
    // jsoncpp passes over a byte order mark at the start.
    for (const char mark : kByteOrderMark) {
        if (Peek() != static_cast<unsigned char>(mark)) {
            break;
        }
        Take();
    }
    SkipSpaces();
    Expect('{', "its root is no object");
    SkipSpaces();
    bool isEnd = Peek() == '}';
    if (isEnd) {
        Take();
    }
    while (!isEnd) {
        SkipSpaces();
        const std::int64_t start = GetPosition();
        if (Peek() != '"') {
            Fail(start, "a member's name is expected");
        }
        std::string text;
        PassString(&text);
        const std::string name = ParseAt(start, text, kMemberDepth).asString();
        if (m_members.contains(name)) {
            Fail(start, "the member '" + name + "' is there twice");
        }
        SkipSpaces();
        Expect(':', "':' is expected");
        SkipSpaces();
        m_members[name] = {GetPosition(), Peek() == '['};
        // Passed without keeping the text: only the value's extent matters now, and its content is
        // checked when it is read.
        PassValue(nullptr);
        SkipSpaces();
        isEnd = Peek() == '}';
        // After a comma the loop demands another name, so {"a":1,} is rejected.
        Expect(isEnd ? '}' : ',', "',' or '}' is expected");
    }
    SkipSpaces();
    // As far as jsoncpp reads.
    if (Peek() > 0) {
        Fail(GetPosition(), "more follows the root object");
    }
    m_length = GetPosition();
}

double CJsonObjectFile::GetShareRead() const {
    // Names, brackets and commas between elements are not in `m_passed`, so the share stays below
    // 1 even when every list has been read once.
    return m_length > 0 ? static_cast<double>(m_passed) / static_cast<double>(m_length) : 1;
}

// The pointer stays valid, because the map does not change once the constructor is done.
CJsonObjectFile::SMember* CJsonObjectFile::Find(const std::string& name) {
    const auto found = m_members.find(name);
    return found == m_members.end() ? nullptr : &found->second;
}
