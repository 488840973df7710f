// Both tables are loaded once; the language is read on every call.
#include "expensestexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::expenses {

QString ExpensesTexts::text(int id)
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("Expenses"), text::Language::English);
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("Expenses"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::expenses
