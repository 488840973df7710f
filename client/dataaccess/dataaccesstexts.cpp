// Both tables are loaded once; the language is read on every call.
#include "dataaccesstexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::client {

QString DataAccessTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("DataAccess"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("DataAccess"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::client
