// Both tables are loaded once; StringTable is an implicitly shared value.
#include "dialogtexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::dialogs {

QString DialogTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Dialogs"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Dialogs"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::dialogs
