// The events of the history bar, delivered synchronously in the bar's order. The host may call the
// bar (Add, GetStatus) from inside them. Places arrive as fresh copies; the query objects inside are
// the stored ones.
#pragma once

#include "historyplace.h"

namespace qv::toolbar {

class BarHistoryListener {
public:
    virtual ~BarHistoryListener() = default;
    virtual void comboSelectedBefore(bool& cancel) {}
    virtual void comboSelected(HistoryPlace& place) {}
    virtual void comboSelectedAfter() {}
    virtual void changeStatus() {}
    virtual void moveBefore(bool& cancel) {}
    virtual void move(bool& flag, HistoryPlace& place) {}
    virtual void moveAfter() {}
};

} // namespace qv::toolbar
