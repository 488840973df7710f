// Both tables are loaded once; the language is read on every call.
#include "productstexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::products {

QString ProductsTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Products"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Products"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::products
