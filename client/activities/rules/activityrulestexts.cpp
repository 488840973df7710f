// Both tables are loaded once; the language is read on every call.
#include "activityrulestexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::activities {

QString ActivityRulesTexts::text(int id)
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("ActivityRules"), text::Language::English);
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("ActivityRules"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

bool ActivityRulesTexts::chinese()
{
    return text(Language) == QLatin1String("Chinese");
}

} // namespace qv::activities
