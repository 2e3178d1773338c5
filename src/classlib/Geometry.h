#pragma once

#include <cstdint>

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const CPoint&) const = default;
};

struct CSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    bool operator==(const CSize&) const = default;
};

/// A rectangle without its right and bottom edges, or the four sides of a margin.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};
