// Keeps one loaded table per language: the language can be switched at run time (tests force it),
// and reloading a table for every message would parse the resource again each time.
#include "datasourcetexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::datasource {

namespace {
const qv::text::StringTable& table(qv::text::Language language)
{
    // Function-local statics: loaded on first use, thread-safe initialisation.
    static const qv::text::StringTable english = qv::text::StringTable::load(QStringLiteral("ZKPDSour"),
                                                                            qv::text::Language::English);
    static const qv::text::StringTable chinese = qv::text::StringTable::load(QStringLiteral("ZKPDSour"),
                                                                            qv::text::Language::Chinese);
    return language == qv::text::Language::Chinese ? chinese : english;
}
} // namespace

QString dsText(int number)
{
    return table(qv::text::currentLanguage()).text(number);
}

} // namespace qv::datasource
