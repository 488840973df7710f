// ClsMergeTree: the merge-field catalogue, one ClsMergeFields group per row of the local table
// MergeObject and in each group one field per valid row of MergeFields, in the tables' sort order.
// A catalogue is read once after it is made and then only read; groups are reached by position or
// by name (letter case not counted).
#pragma once

#include "clsmergefields.h"
#include "mergecollection.h"

#include "value/result.h"
#include "value/variant.h"

#include <QString>

#include <memory>

namespace qv::db {
class Connection;
}

namespace qv::wordmerge {

class ClsMergeTree {
public:
    using Group = std::shared_ptr<ClsMergeFields>;

    // Makes a group (display name, name, IsGroup; for a group also its type and then its bookmark
    // name) and adds it under `name`. Errors of the group's setters and of the collection reach
    // the caller unchanged.
    [[nodiscard]] Result<Group> Add(const QString& name, const QString& displayName, bool isGroup,
                                    const QString& groupName = {}, const QString& groupType = {});
    [[nodiscard]] Result<Group> Item(const Variant& indexKey) const { return m_groups.item(indexKey); }
    [[nodiscard]] qint32 Count() const { return m_groups.count(); }
    [[nodiscard]] Status Remove(const Variant& indexKey) { return m_groups.remove(indexKey); }
    [[nodiscard]] QList<Group> NewEnum() const { return m_groups.items(); }

    // Reads the catalogue: the objects of MergeObject that meet `condition` (an SQL condition
    // written by the calling program; empty for all) and their valid fields. Reads through
    // `connection`, else through a read-only connection to the local database file
    // `connectString`. False when all was read; True after the failure was reported (procedure
    // "ReadMergeTreeMessage"), with the groups read before it kept.
    [[nodiscard]] bool ReadMergeTreeMessage(const QString& condition = {}, db::Connection* connection = nullptr,
                                            const QString& connectString = {});

private:
    MergeCollection<ClsMergeFields> m_groups;
};

} // namespace qv::wordmerge
