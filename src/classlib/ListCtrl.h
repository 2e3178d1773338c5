#pragma once

#include <cstdint>

#include "classlib/CString.h"

/// The style of a list in which at most one row is selected.
constexpr std::uint32_t kListSingleSelection = 0x0004;

/// Rows of texts in columns. Rows and columns count from 0; one that does not exist is ignored and reads as empty.
/// The theme framework supplies the real thing.
class CListCtrl {
public:
    virtual ~CListCtrl() = default;

    virtual void ModifyStyle(std::uint32_t remove, std::uint32_t add) = 0;
    /// Inserts a left-aligned column before any row is, and returns its position. The columns share the list's width
    /// in proportion to their widths. While all headings are empty none is shown.
    virtual int InsertColumn(int column, const CString& heading, int width) = 0;

    /// Inserts a row with the text in its first column, at the end when `row` is beyond it. Returns its position.
    virtual int InsertItem(int row, const CString& text) = 0;
    /// No other row takes over the selection.
    virtual bool DeleteItem(int row) = 0;
    virtual void DeleteAllItems() = 0;
    virtual int GetItemCount() = 0;
    virtual bool SetItemText(int row, int column, const CString& text) = 0;
    virtual CString GetItemText(int row, int column) = 0;

    /// The first selected row, or -1.
    virtual int GetSelectedRow() = 0;
    /// Makes the row the only selected one and scrolls to it; with -1 none is selected.
    virtual void SelectRow(int row) = 0;
};
