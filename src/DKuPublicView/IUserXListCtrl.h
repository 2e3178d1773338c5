#pragma once

#include "classlib/CString.h"
#include "classlib/Color.h"
#include "registry/IDVRObject.h"

/// What a table tells its receiver of the user's actions. Nothing that code does to the table is reported.
class IMsgUserXListCtrl {
public:
    /// A double click, after the selection that its first click made.
    virtual void OnListNotify0(int /*row*/, int /*column*/) {}
    /// A row was selected by mouse or keyboard; -1 when a click beside the rows left none selected.
    virtual void OnListSelect(int /*row*/, int /*column*/) {}
    /// These two are for tables with cells to type in or to tick; a table of plain texts sends neither.
    virtual void OnListNotify2(int /*row*/, int /*column*/, CString /*text*/) {}
    virtual void OnListNotify3(int /*row*/, int /*column*/) {}

protected:
    ~IMsgUserXListCtrl() = default;
};

enum EColumnFormat : int { kColumnLeft = 0, kColumnRight = 1, kColumnCenter = 2 };

/// A ruled table of texts with at most one selected row. Registered as "UserXListCtrl". Rows and columns count from
/// 0; a cell that does not exist is ignored. Sizes are in pixels.
class IUserXListCtrl : public virtual IDVRInterface {
public:
    /// Not owned; null for none.
    virtual void SetReceiver(IMsgUserXListCtrl* receiver) = 0;
    /// Columns are inserted before any row is. A `minWidth` of -1 stands for the table's least column width.
    virtual void InsertColumn(int column, const CString& heading, EColumnFormat format, int width, int minWidth) = 0;
    /// Inserts an empty row, at the end when `row` is beyond it. A `height` of 0 stands for the usual one.
    virtual void InsertRow(int row, int height) = 0;
    virtual void SetCellText(int row, int column, const CString& text) = 0;
    /// The usual height of a row, in lines of text.
    virtual void SetLineSpacing(float lines) = 0;
    /// The heading still grows with its font.
    virtual void SetHeadingHeight(int height) = 0;
    /// The room that a cell leaves around its text, both sides together.
    virtual void SetCellPadding(int horizontal, int vertical) = 0;
    virtual void SetRowLineColor(COLORREF color) = 0;
    virtual void SetColumnLineColor(COLORREF color) = 0;
    /// With `fillWidth` the last column takes whatever width the others leave.
    virtual void SetMetrics(int minColumnWidth, int minRowHeight, int sidewaysScrollStep, int fillWidth) = 0;
    virtual void DeleteAllRows() = 0;
    /// Also scrolls to the row. With -1 none is selected.
    virtual void SelectRow(int row) = 0;
};
