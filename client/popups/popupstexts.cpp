// Both tables are loaded once; the language is read on every call.
#include "popupstexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::popups {

QString PopupsTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Popups"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Popups"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::popups
