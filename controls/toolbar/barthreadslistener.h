// The events of the thread bar, delivered synchronously. The host may call removeLast() and add()
// from inside otherPanelClick; the bar cuts its chain only afterwards.
#pragma once

#include "historyplace.h"

namespace qv::toolbar {

class BarThreadsListener {
public:
    virtual ~BarThreadsListener() = default;
    // The tail was clicked; its rectangle within the bar, in twips.
    virtual void tailPanelClick(int left, int top, int right, int bottom) {}
    virtual void otherPanelClickBefore(bool& cancel) {}
    virtual void otherPanelClick(HistoryPlace& place) {}
    virtual void otherPanelClickAfter() {}
};

} // namespace qv::toolbar
