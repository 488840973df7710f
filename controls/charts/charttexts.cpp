// A fresh table per look-up, so a change of language (tests, the preview's choice) applies at once;
// the table is small.
#include "charttexts.h"

#include "stringtable.h"

namespace qv::charts {

QString chartText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("ZKPChart")).text(number);
}

} // namespace qv::charts
