// The row is always the first one: each settings read selects a single row.
#include "settingcolumn.h"

#include "recordset.h"

namespace qv::client {

Status readSettingColumn(const Recordset& rs, const QString& column, const QString& source, bool nullKeeps,
                         const std::function<Status(const Variant&)>& store)
{
    const auto fail = [&](ErrorInfo e) {
        if (e.source.isEmpty())
            e.source = source;
        e.description = QStringLiteral("%1 (%2)").arg(e.description, column);
        return e;
    };
    const int index = rs.fieldIndex(column);
    if (index < 0)
        return fail(ErrorInfo::make(err::ItemNotFound));
    const Variant value = rs.value(0, index);
    if (nullKeeps && value.isMissing())
        return {};
    if (const Status s = store(value); !s.ok())
        return fail(s.error());
    return {};
}

} // namespace qv::client
