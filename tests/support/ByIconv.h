#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

/// The text converted by iconv itself, so that a test leans on none of the conversions that it checks. Nothing when
/// iconv refuses it or knows either encoding not.
inline std::optional<std::string> ByIconv(std::string_view text, const char* from, const char* to) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string converted(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    char* out = converted.data();
    std::size_t inLeft = text.size();
    std::size_t outLeft = converted.size();
    const bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    converted.resize(converted.size() - outLeft);
    return whole ? std::optional(converted) : std::nullopt;
}
