/*
 * Cuts the bytes of an INI file into lines, settles one encoding for the whole file and decodes
 * each line in it. Splitting comes first because the encoding is judged from the lines. The result
 * refers to the caller's bytes instead of copying them, so they must outlive it; only the decoded
 * texts are its own.
 */
#include "dkupublicdata/settings/IniText.h"

#include <algorithm>
#include <string>

namespace {

struct SRawLine {
    std::string_view bytes;
    std::string_view end;
};

std::vector<SRawLine> SplitLines(std::string_view bytes) {
    std::vector<SRawLine> lines;
    while (!bytes.empty()) {
        // Splitting before decoding works because neither line-end byte occurs inside a multi-byte
        // character of UTF-8 or GBK.
        const std::size_t length = std::min(bytes.find_first_of("\r\n"), bytes.size());
        // "a\r\nb" gives "a" with a two-byte end and "b" with none. A final line end adds no empty
        // line after it.
        const std::size_t endLength = bytes.substr(length).starts_with("\r\n") ? 2 : length < bytes.size() ? 1 : 0;
        lines.push_back({bytes.substr(0, length), bytes.substr(length, endLength)});
        bytes.remove_prefix(length + endLength);
    }
    return lines;
}

ETextEncoding FileEncoding(bool marked, const std::vector<SRawLine>& lines) {
    std::vector<std::string_view> texts;
    for (const SRawLine& line : lines) {
        if (line.bytes == kGbkComment || line.bytes == kUtf8Comment) {
            // The first line that equals one of the comments byte for byte decides, before the
            // mark or a guess is considered.
            return line.bytes == kGbkComment ? ETextEncoding::kGbk : ETextEncoding::kUtf8;
        }
        texts.push_back(line.bytes);
    }
    return marked ? ETextEncoding::kUtf8 : GuessCommonEncoding(texts, ETextEnd::kFull);
}

}  // namespace

SIniText ReadIniText(std::string_view bytes) {
    SIniText text;
    text.marked = bytes.starts_with(kUtf8Mark);
    const std::vector<SRawLine> lines = SplitLines(bytes.substr(text.marked ? kUtf8Mark.size() : 0));
    text.encoding = FileEncoding(text.marked, lines);
    for (const auto& [line, end] : lines) {
        // A line is cut only where nothing else makes it valid; anything else broken in it is replaced.
        const bool valid = IsValid(line, text.encoding);
        const bool cut = !valid && IsValid(line, text.encoding, ETextEnd::kFull);
        std::string decoded = Decode(line, text.encoding, cut ? ETextEnd::kFull : ETextEnd::kWhole).Str();
        // GB18030 has characters that GBK, in which the file is written again, lacks.
        const bool exact = line.find('\0') == std::string_view::npos && valid &&
                           (text.encoding == ETextEncoding::kUtf8 || ToGbk(decoded) == line);
        // Each zero byte grows into the three bytes of U+FFFD, none of which is zero, so searching
        // on from the same place still comes to an end.
        for (std::size_t zero = decoded.find('\0'); zero != std::string::npos; zero = decoded.find('\0', zero)) {
            decoded.replace(zero, 1, "\uFFFD");
        }
        text.lines.push_back({line, end, std::move(decoded), exact});
    }
    return text;
}
