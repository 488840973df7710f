// A place where the user was: the column bar group and item of the screen, the keys of its current
// records, its data state, the saved query in use and the query values of up to three data sources.
// The history and thread bars take a place in their Add and hand fresh copies back in their events;
// the query value objects are shared, never copied.
#pragma once

#include "clshistoryqueries.h"
#include "variant.h"

#include <QString>

#include <memory>
#include <optional>

namespace qv::toolbar {

// A record key: a value, or std::nullopt when the caller left the argument out (the omission is
// kept and given back as such).
using RecordKey = std::optional<qv::Variant>;

struct HistoryPlace {
    QString titleColumnName;
    QString listColumnName;
    RecordKey recordId1;
    RecordKey recordId2;
    RecordKey recordId3;
    qint32 stat = 0;
    QString queryName;
    std::shared_ptr<ClsHistoryQueries> queries1;
    std::shared_ptr<ClsHistoryQueries> queries2;
    std::shared_ptr<ClsHistoryQueries> queries3;

    friend bool operator==(const HistoryPlace&, const HistoryPlace&) = default;
};

} // namespace qv::toolbar
