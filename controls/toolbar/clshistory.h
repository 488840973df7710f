// One stored place with the caption the thread bar shows for it. A new entry has empty texts, empty
// record keys, data state 0 and no query objects.
#pragma once

#include "historyplace.h"

namespace qv::toolbar {

struct ClsHistory {
    [[nodiscard]] static HistoryPlace emptyPlace()
    {
        HistoryPlace p;
        p.recordId1 = p.recordId2 = p.recordId3 = qv::Variant();
        return p;
    }

    HistoryPlace place = emptyPlace();
    QString caption;

    friend bool operator==(const ClsHistory&, const ClsHistory&) = default;
};

} // namespace qv::toolbar
