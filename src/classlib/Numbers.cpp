/*
 * Reads numbers with std::from_chars, which knows no locale: the strict pair takes a text only
 * when the number fills it, while the lenient pair skips leading white space and a plus and
 * ignores what follows the number.
 */
#include "classlib/Numbers.h"

#include <charconv>
#include <limits>

namespace {

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end()) {
        return std::nullopt;
    }
    return value;
}

std::string_view SkipSpaceAndPlus(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n\v\f"), text.size()));
    // The plus of "+-5" stays, so from_chars finds no number and the result is 0, not -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::optional<int> ParseInt(const CString& text) {
    return ParseWhole<int>(text.Str());
}

std::optional<double> ParseDouble(const CString& text) {
    return ParseWhole<double>(text.Str());
}

int LeadingInt(const CString& text) {
    const std::string_view digits = SkipSpaceAndPlus(text.Str());
    int value = 0;
    // from_chars leaves value alone on overflow, so the sign picks the limit: "-3000000000" gives
    // the lowest int.
    if (std::from_chars(digits.begin(), digits.end(), value).ec == std::errc::result_out_of_range) {
        return digits.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return value;
}

double LeadingDouble(const CString& text) {
    const std::string_view digits = SkipSpaceAndPlus(text.Str());
    double value = 0;
    std::from_chars(digits.begin(), digits.end(), value);
    return value;
}
