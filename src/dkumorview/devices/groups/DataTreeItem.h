#pragma once

#include "pavlune/ThemeDataControls.h"

/// One row of an editor's list.
struct SDataTreeItem {
    CString strKey;  ///< of the channel or channel group that the row stands for
    CString strText;
    HTREEITEM hItem = nullptr;  ///< null until the row is shown
};

using TreeItems = std::vector<SDataTreeItem>;
