// Both tables are loaded once; the language is read on every call.
#include "quotestexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::quotes {

QString QuotesTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Quotes"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Quotes"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::quotes
