// Both tables are loaded once; the language is read on every call.
#include "clienttexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::client {

QString ClientTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Client"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Client"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::client
