#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CFormatArgument;

/// A UTF-8 text. Lengths and positions count bytes; a position outside the text is clamped to it.
class CString {
public:
    CString() = default;
    /// A null pointer gives the empty text.
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}
    explicit CString(std::string_view text) : m_text(text) {}

    const char* GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    /// The searches give the position of what they found, or -1.
    int Find(const CString& part, int start = 0) const;
    int FindOneOf(const char* characters) const;
    int ReverseFind(char character) const;

    /// Returns the number of replacements.
    int Replace(const CString& from, const CString& to);
    /// Removes ASCII white space from both ends.
    CString& Trim();
    /// Case is that of the ASCII letters only.
    CString& MakeLower();
    int CompareNoCase(const CString& other) const;

    /// Replaces the text with `FormatText(format, arguments...)`.
    template <class... Arguments>
    void Format(const CString& format, const Arguments&... arguments);

    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }

    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend bool operator==(const CString& left, const CString& right) { return left.m_text == right.m_text; }
    friend std::strong_ordering operator<=>(const CString& left, const CString& right) {
        return left.m_text <=> right.m_text;
    }

private:
    std::string m_text;
};

std::ostream& operator<<(std::ostream& stream, const CString& text);

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& text) const noexcept { return std::hash<std::string>()(text.Str()); }
};

using CStringArray = std::vector<CString>;

/// One argument of a format, with its type. It refers to a text argument without copying it.
class CFormatArgument {
public:
    enum class EKind { kInt32, kInt64, kUnsigned, kReal, kText };

    CFormatArgument(int value) : kind(EKind::kInt32), integer(value) {}
    CFormatArgument(std::int64_t value) : kind(EKind::kInt64), integer(value) {}
    CFormatArgument(unsigned value) : CFormatArgument(std::uint64_t{value}) {}
    CFormatArgument(std::uint64_t value) : kind(EKind::kUnsigned), integer(static_cast<std::int64_t>(value)) {}
    CFormatArgument(double value) : kind(EKind::kReal), real(value) {}
    CFormatArgument(const char* value) : kind(EKind::kText), text(value ? value : "") {}
    CFormatArgument(const std::string& value) : kind(EKind::kText), text(value) {}
    CFormatArgument(const CString& value) : kind(EKind::kText), text(value.Str()) {}

    EKind kind;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

CString FormatArguments(const CString& format, std::initializer_list<CFormatArgument> arguments);

/// Formats as printf does, typed and the same under every locale. A format that does not fit its arguments (formats
/// come from translations) gives the format followed by the arguments, and a trace.
template <class... Arguments>
CString FormatText(const CString& format, const Arguments&... arguments) {
    return FormatArguments(format, {CFormatArgument(arguments)...});
}

template <class... Arguments>
void CString::Format(const CString& format, const Arguments&... arguments) {
    *this = FormatText(format, arguments...);
}
