// Both tables are loaded once; the language is read on every call.
#include "recordstexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::records {

QString RecordsTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Records"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Records"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::records
