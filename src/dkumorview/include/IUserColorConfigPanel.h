#pragma once

#include "classlib/CString.h"
#include "classlib/Color.h"
#include "registry/IDVRObject.h"

/// "UserColorConfigPanel": up to six rows, each a caption and a choice among eight colours.
class IUserColorConfigPanel : public virtual IDVRInterface {
public:
    /// The new row's index; -1 when there are six already.
    virtual int AddRow(CString caption) = 0;
    /// These three give 0 when there is no such row, position, colour or choice.
    virtual int SelectRowIndex(int row, int position) = 0;
    virtual int SelectRowColor(int row, COLORREF color) = 0;
    virtual int GetRowColor(int row, COLORREF* color) = 0;
};
