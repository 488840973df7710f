// Both tables are loaded once; the language can change while the program runs (tests).
#include "importtexts.h"

#include "stringtable.h"

namespace qv::import {

text::Language importLanguage()
{
    return text::currentLanguage();
}

QString importText(int number, const QStringList& args)
{
    static const text::StringTable s_english = text::StringTable::load(QStringLiteral("ZKPImpt"), text::Language::English);
    static const text::StringTable s_chinese = text::StringTable::load(QStringLiteral("ZKPImpt"), text::Language::Chinese);
    const QString entry = (importLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
    return text::fillArguments(entry, args);
}

} // namespace qv::import
