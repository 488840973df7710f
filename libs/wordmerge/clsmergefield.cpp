// The refusal's number, source and wording are what callers of the library test for.
#include "clsmergefield.h"

namespace qv::wordmerge {

Status ClsMergeField::setDisplayName(const QString& value)
{
    if (value.isEmpty()) {
        return ErrorInfo{1, QStringLiteral("DisplayName"),
                         QStringLiteral("The length of the display field name can't equal zero!")};
    }
    m_displayName = value;
    return Status::success();
}

} // namespace qv::wordmerge
