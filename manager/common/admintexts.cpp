// Both tables are loaded once; the language is read on every call.
#include "admintexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::manager {

QString AdminTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("AdminDesk"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("AdminDesk"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

bool AdminTexts::isChinese()
{
    return text(0).toUpper() == QLatin1String("CHINESE");
}

QString AdminTexts::fontName()
{
    return isChinese() ? QStringLiteral("宋体") : QStringLiteral("MS Sans Serif");
}

} // namespace qv::manager
