// The shared outcome of the system manager's pickers: each picker resets it when it loads and sets
// it when it closes; the window that opened the picker reads it afterwards.
#pragma once

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::manager {

struct PickResult {
    // The picker's rows when several were picked (not owned; null otherwise).
    datasource::ClsRecordset* PickedRows = nullptr;
    bool PickDone = false;      // a choice was handed back
    bool PickCancelled = false; // closed without a choice
    bool PickMultiple = false;  // more than one row was picked

    void reset() { *this = PickResult{}; }
};

// The one outcome of this program's pickers.
inline PickResult& pickResult()
{
    static PickResult shared;
    return shared;
}

} // namespace qv::manager
