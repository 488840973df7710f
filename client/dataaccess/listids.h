// The client's list ids: the small numbers by which controllers and screens name the server frames
// they read. One fixed table maps every id to its frame; several ids share a frame, and id 608 has
// an empty frame name on purpose (a read by it is refused by the server). Reads by list id go
// through MdlDataCenter::DCenterOpenRecordsetByID, which asks GetColumnName.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace qv::client {

struct ListIdEntry {
    qint32 id;
    const char* frameName;
};

class ListIds {
public:
    // Every entry, in ascending id order.
    [[nodiscard]] static std::span<const ListIdEntry> table();
    // The frame of an id; nothing when the table does not hold it (608 gives an empty name).
    [[nodiscard]] static std::optional<QString> frameOf(qint32 id);
    // The distinct frame names of the table, the empty one left out, in order of first use.
    [[nodiscard]] static QStringList frameNames();
};

// The frame name of ListID. An id the table does not hold shows the box "没有找到该栏目名！" with the
// id (title "GetColumnName") and answers an empty text.
[[nodiscard]] QString GetColumnName(qint32 ListID);

} // namespace qv::client
