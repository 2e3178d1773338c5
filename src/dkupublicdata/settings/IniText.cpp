#include "dkupublicdata/settings/IniText.h"

#include <string>

std::vector<SIniLine> SplitIniLines(std::string_view bytes) {
    std::vector<SIniLine> lines;
    while (!bytes.empty()) {
        const std::size_t length = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::size_t endLength = bytes.substr(length).starts_with("\r\n") ? 2 : length < bytes.size() ? 1 : 0;
        lines.push_back({bytes.substr(0, length), bytes.substr(length, endLength)});
        bytes.remove_prefix(length + endLength);
    }
    return lines;
}

CString DecodeIniText(std::string_view bytes, ETextEncoding encoding) {
    std::string text = Decode(bytes, encoding).Str();
    for (std::size_t zero = text.find('\0'); zero != std::string::npos; zero = text.find('\0', zero)) {
        text.replace(zero, 1, "\uFFFD");
    }
    return text;
}
