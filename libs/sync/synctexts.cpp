// Both tables are loaded once; the language can change while the program runs (tests).
#include "synctexts.h"

#include "stringtable.h"

namespace qv::sync {

text::Language syncLanguage()
{
    return text::currentLanguage();
}

QString syncText(int number, const QStringList& args)
{
    static const text::StringTable s_english = text::StringTable::load(QStringLiteral("ZKPSync"), text::Language::English);
    static const text::StringTable s_chinese = text::StringTable::load(QStringLiteral("ZKPSync"), text::Language::Chinese);
    const QString entry = (syncLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
    return text::fillArguments(entry, args);
}

} // namespace qv::sync
