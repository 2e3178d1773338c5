#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <vector>

/// A recorder's JSON message as UTF-8 that the JSON reader takes, without a byte-order mark. Each string is decoded
/// on its own bytes (see `GuessEncoding`), so that one field's stray byte garbles no other; a GBK string is read as
/// GBK pairs its bytes, in which a backslash can end a character. Only a string of at least `limit` bytes reaches the
/// recorder's length limit, which may have cut its last character. What is no string is left as it was.
class CMessageStrings {
public:
    CMessageStrings(std::string_view message, std::size_t limit);

    const std::string& GetText() const { return m_text; }
    /// Whether a string value that the reader took from `GetText` came in GBK.
    bool WasGbk(const Json::Value& value) const;

private:
    std::string m_text;
    /// Where the strings that came in GBK begin in the text, in order.
    std::vector<std::size_t> m_gbkStrings;
};
