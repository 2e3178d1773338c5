/*
 * Implements byte-based text operations on std::string and typed printf formatting through fmt.
 * Left and Right both end in Mid, which clamps the range, and the searches turn npos into -1.
 * FormatArguments hands each typed argument to fmt by way of Visit and falls back to plain text
 * when the format fails.
 */
#include "classlib/CString.h"

#include <fmt/args.h>
#include <fmt/printf.h>

#include <algorithm>
#include <ostream>

#include "classlib/Diagnostics.h"

namespace {

int ToPosition(std::size_t position) {
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

template <class Visitor>
void Visit(const CFormatArgument& argument, Visitor visitor) {
    switch (argument.kind) {
        case CFormatArgument::EKind::kInt32:
            return visitor(static_cast<int>(argument.integer));
        case CFormatArgument::EKind::kInt64:
            return visitor(argument.integer);
        case CFormatArgument::EKind::kUnsigned:
            // CFormatArgument stores unsigned values as signed; the cast restores those above the
            // signed maximum.
            return visitor(static_cast<std::uint64_t>(argument.integer));
        case CFormatArgument::EKind::kReal:
            return visitor(argument.real);
        case CFormatArgument::EKind::kText:
            return visitor(fmt::string_view(argument.text));
    }
}

}  // namespace

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    // For "abcd", a count of 3 gives Mid(1), "bcd"; 9 is clamped to 4 and gives the whole text.
    return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // substr throws for a start past the end, and a negative count would turn into a huge one. A
    // negative start moves to 0 without shortening the count: Mid(-2, 3) of "abcd" is "abc".
    return m_text.substr(std::clamp(first, 0, GetLength()), std::max(count, 0));
}

int CString::Find(const CString& part, int start) const {
    return ToPosition(m_text.find(part.m_text, std::max(start, 0)));
}

int CString::FindOneOf(const char* characters) const {
    return ToPosition(m_text.find_first_of(characters));
}

int CString::ReverseFind(char character) const {
    return ToPosition(m_text.rfind(character));
}

int CString::Replace(const CString& from, const CString& to) {
    // An empty text is found at every position, so the loop below would never end.
    if (from.IsEmpty()) {
        return 0;
    }
    int count = 0;
    // The search goes on behind the inserted text, so replacing "a" by "aa" in "aba" gives "aabaa"
    // and returns 2.
    for (int position = Find(from); position >= 0; position = Find(from, position + to.GetLength())) {
        m_text.replace(position, from.m_text.size(), to.m_text);
        ++count;
    }
    return count;
}

CString& CString::Trim() {
    constexpr const char* kWhiteSpace = " \t\r\n\v\f";
    // When the text is all white space, npos + 1 wraps to 0 and everything is erased.
    m_text.erase(m_text.find_last_not_of(kWhiteSpace) + 1);
    m_text.erase(0, m_text.find_first_not_of(kWhiteSpace));
    return *this;
}

CString& CString::MakeLower() {
    for (char& character : m_text) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return *this;
}

int CString::CompareNoCase(const CString& other) const {
    return CString(*this).MakeLower().m_text.compare(CString(other).MakeLower().m_text);
}

std::ostream& operator<<(std::ostream& stream, const CString& text) {
    return stream << '"' << text.Str() << '"';
}

CString FormatArguments(const CString& format, std::initializer_list<CFormatArgument> arguments) {
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    store.reserve(arguments.size(), 0);
    for (const CFormatArgument& argument : arguments) {
        Visit(argument, [&](auto value) { store.push_back(value); });
    }
    try {
        return fmt::vsprintf(fmt::string_view(format.Str()), fmt::printf_args(store));
    } catch (const fmt::format_error& error) {
        TRACE("The format \"" + format + "\" does not fit its arguments: " + error.what());
    }
    // Reached only after a failed format: "%d of %d" with the single argument 3 gives "%d of %d
    // 3".
    std::string text = format.Str();
    for (const CFormatArgument& argument : arguments) {
        Visit(argument, [&](auto value) { text += fmt::format(" {}", value); });
    }
    return text;
}
