// Both tables are loaded once; the language is read on every call.
#include "categoriestexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::categories {

QString CategoriesTexts::text(int id)
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("Categories"), text::Language::English);
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("Categories"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::categories
