/*
 * Packs and unpacks colours with red in the lowest byte: RGB(1, 2, 3) is 0x00030201, and GetGValue
 * shifts by 8 before masking to get 2.
 */
#pragma once

#include <cstdint>

/// A colour laid out 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<COLORREF>(red | green << 8 | blue << 16);
}

constexpr int GetRValue(COLORREF color) {
    return static_cast<int>(color & 0xff);
}

constexpr int GetGValue(COLORREF color) {
    return GetRValue(color >> 8);
}

constexpr int GetBValue(COLORREF color) {
    return GetRValue(color >> 16);
}
