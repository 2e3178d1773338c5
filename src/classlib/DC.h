#pragma once

#include "classlib/CString.h"
#include "classlib/Color.h"
#include "classlib/Geometry.h"

/// What an element paints itself with, in its own coordinates.
class CDC {
public:
    /// Fills the part of the ellipse in `bounds` that lies counterclockwise between the rays to `from` and `to`.
    virtual void FillPie(CRect bounds, CPoint from, CPoint to, COLORREF color) = 0;
    virtual void DrawLine(CPoint from, CPoint to, int width, COLORREF color) = 0;
    /// One line in the element's font, centred in `bounds`, on a transparent background.
    virtual void DrawCenteredText(const CString& text, CRect bounds, COLORREF color) = 0;

protected:
    ~CDC() = default;
};
