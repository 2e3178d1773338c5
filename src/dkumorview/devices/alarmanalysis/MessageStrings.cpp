/*
 * Rewrites a message as UTF-8, one quoted string at a time, and copies what lies between the
 * strings unchanged. For each string the constructor finds the closing quote under both encodings,
 * guesses which one applies and decodes the contents. It notes where the GBK strings begin in the
 * new text, and `WasGbk` later looks up a parsed value's offset among them.
 */
#include "dkumorview/devices/alarmanalysis/MessageStrings.h"

#include <algorithm>

#include "classlib/Encoding.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// Where the string that opens at `open` closes, as UTF-8 or as GBK reads it; `kNone` when it does not close.
std::size_t StringEnd(std::string_view message, std::size_t open, ETextEncoding encoding) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(message[at]); };
    for (std::size_t at = open + 1; at < message.size(); ++at) {
        if (byte(at) == '"') {
            return at;
        }
        // The bytes 0x95 0x5C are one GBK character whose second byte is a backslash. Skipping
        // both keeps that backslash from escaping a closing quote after it. A second byte starts
        // at 0x40, so a quote is never taken for one.
        const bool pairs = encoding == ETextEncoding::kGbk && byte(at) >= 0x81 && byte(at) <= 0xFE &&
                           at + 1 < message.size() && byte(at + 1) >= 0x40 && byte(at + 1) != 0x7F &&
                           byte(at + 1) != 0xFF;
        at += byte(at) == '\\' || pairs ? 1 : 0;
    }
    return kNone;
}

}  // namespace

CMessageStrings::CMessageStrings(std::string_view message, std::size_t limit) {
    message.remove_prefix(message.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
    // Most messages have nothing to decode.
    if (std::ranges::all_of(message, [](char character) { return static_cast<unsigned char>(character) < 0x80; })) {
        m_text = message;
        return;
    }
    while (!message.empty()) {
        const std::size_t open = message.find('"');
        m_text += message.substr(0, open);
        if (open == kNone) {
            break;
        }
        const std::size_t utf8End = StringEnd(message, open, ETextEncoding::kUtf8);
        const std::size_t gbkEnd = StringEnd(message, open, ETextEncoding::kGbk);
        // For a string that does not close, `end` is `kNone` and the length is cut at the end of
        // the message, so the guess still has the rest to go by.
        const auto contents = [&](std::size_t end) { return message.substr(open + 1, end - open - 1); };
        const auto guess = [&](std::size_t end) {
            return GuessEncoding(contents(end), contents(end).size() >= limit ? ETextEnd::kFull : ETextEnd::kWhole);
        };
        // The readings differ where a backslash ends a GBK character; then the string is GBK if either says so.
        const bool gbk =
            guess(utf8End) == ETextEncoding::kGbk || (gbkEnd != utf8End && guess(gbkEnd) == ETextEncoding::kGbk);
        const std::size_t end = gbk ? gbkEnd : utf8End;
        if (end == kNone) {
            m_text += message.substr(open);
            break;
        }
        if (gbk) {
            // The position of the opening quote, which is also where the reader says a string
            // value begins. The text only grows, so the list stays sorted for the binary search.
            m_gbkStrings.push_back(m_text.size());
        }
        m_text += '"' +
                  Decode(contents(end), gbk ? ETextEncoding::kGbk : ETextEncoding::kUtf8,
                         contents(end).size() >= limit ? ETextEnd::kFull : ETextEnd::kWhole)
                      .Str() +
                  '"';
        message.remove_prefix(end + 1);
    }
}

bool CMessageStrings::WasGbk(const Json::Value& value) const {
    const auto start = static_cast<std::size_t>(value.getOffsetStart());
    return value.isString() && std::ranges::binary_search(m_gbkStrings, start);
}
