#pragma once

#include "properties/IThemeEvent.h"

class CKuNetDevice;

/// Sends a configuration file to many recorders. Registered as "CKuDlgSetDvrConfig".
class IKuDlgSetDvrConfig {
public:
    /// `network` is called on a worker thread, never after this has returned; with a null one no recorder is reached.
    /// Each success goes to the store's operation log. Always 0.
    virtual int ShowModal(CKuNetDevice* network, int reserved = 0) = 0;

protected:
    ~IKuDlgSetDvrConfig() = default;
};

enum EPushRowState : int { kRowWaiting = 0, kRowWorking = 1, kRowPaused = 2, kRowSucceeded = 3, kRowFailed = 4 };

/// Posted to that dialog, it sets the state shown in a row. An unknown row or state is ignored.
class CThemeEventUpdateState : public IThemeEvent {
public:
    CThemeEventUpdateState(int row, int state) : IThemeEvent("CThemeEventUpdateState"), m_row(row), m_state(state) {}

    virtual int GetRow() { return m_row; }
    virtual void SetRow(int row) { m_row = row; }
    virtual int GetState() { return m_state; }
    virtual void SetState(int state) { m_state = state; }

private:
    int m_row;
    int m_state;
};
