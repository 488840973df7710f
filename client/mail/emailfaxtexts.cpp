// Both tables are loaded once; the language is read on every call.
#include "emailfaxtexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::emailfax {

QString EmailFaxTexts::text(int id)
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("EmailFax"), text::Language::English);
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("EmailFax"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::emailfax
