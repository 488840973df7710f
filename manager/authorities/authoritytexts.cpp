// Both tables are loaded once; the language is read on every call.
#include "authoritytexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::manager::authorities {

QString AuthorityTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Authorities"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Authorities"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::manager::authorities
