// A fresh table each time, so that a change of language applies at once.
#include "othertexts.h"

#include "stringtable.h"

namespace qv::other {

QString otherText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("ZKPOther")).text(number);
}

} // namespace qv::other
