#pragma once

#include "uisupport/Ui.h"

class QMenu;

/// Clicks a button that opens a popup menu, which the caller has to close.
QMenu& OpenMenu(Ui& ui, const CString& button);
/// The same, and clicks the item of that name.
void ChooseFromMenu(Ui& ui, const CString& button, const CString& item);

/// Clicks the tab with that title.
void OpenTab(Ui& ui, const CString& tabs, const CString& title);
