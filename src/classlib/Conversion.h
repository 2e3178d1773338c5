#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one place that calls iconv for the texts of `Encoding.h`.

/// What stands, in the encoding converted to, for a byte that is no part of a character.
using Replacement = std::string_view (*)(unsigned char byte);

/// The converted text, and the length of the character that the input's end begins but does not finish, which is
/// left unconverted.
struct SConverted {
    std::string text;
    std::size_t cut = 0;
};

/// The input converted between two encodings that iconv knows by those names. Nothing when iconv knows either of them
/// not, or, without a replacement, when a byte is no part of a character. Each thread keeps the converters of the few
/// encodings that it uses most open, as opening one costs more than converting a line.
std::optional<SConverted> Convert(std::string_view input, const char* from, const char* to,
                                  Replacement replace = nullptr);
