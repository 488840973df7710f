// Both tables are loaded once; the language is read on every call.
#include "salesmethodstexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::salesmethods {

QString SalesMethodsTexts::text(int id)
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("SalesMethods"), text::Language::English);
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("SalesMethods"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::salesmethods
