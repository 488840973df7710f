// A fresh table per call keeps a language change (tests, a user's choice) effective at once.
#include "toolbartexts.h"

#include "stringtable.h"

namespace qv::toolbar {

QString toolbarText(int number)
{
    return qv::text::StringTable::load(QStringLiteral("Toolbar")).text(number);
}

} // namespace qv::toolbar
