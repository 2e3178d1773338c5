#include "classlib/Encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>

namespace {

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](unsigned char byte) { return byte < 0x80; });
}

/// A byte that cannot be converted becomes `replacement`; without one it fails the conversion.
std::optional<std::string> Convert(std::string_view input, const char* from, const char* to,
                                   std::string_view replacement = {}) {
    if (IsAscii(input)) {
        return std::string(input);
    }
    iconv_t converter = iconv_open(to, from);
    if (reinterpret_cast<std::intptr_t>(converter) == -1) {
        return std::nullopt;
    }
    constexpr std::size_t kMostGrowth = 4;
    std::string output(input.size() * kMostGrowth, '\0');
    char* in = const_cast<char*>(input.data());
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    while (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) && !replacement.empty()) {
        out = std::copy(replacement.begin(), replacement.end(), out);
        outLeft -= replacement.size();
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    if (inLeft > 0) {
        return std::nullopt;
    }
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    return Convert(bytes, "UTF-8", "UTF-32LE").has_value();
}

CString FromGbk(std::string_view bytes) {
    return Convert(bytes, "GBK", "UTF-8", "\uFFFD").value_or("");
}

std::optional<std::string> ToGbk(const CString& text) {
    return Convert(text.Str(), "UTF-8", "GBK");
}
