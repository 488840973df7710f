// Both tables are loaded once; the language can change while the program runs (tests).
#include "optiontexts.h"

#include "optionbuild.h"

#include "language.h"
#include "stringtable.h"

namespace qv::options {

QString optionText(int number)
{
    return currentOptionBuild().text(number);
}

QString optionLibraryText(int number)
{
    static const text::StringTable s_english = text::StringTable::load(QStringLiteral("ZKPOptn"), text::Language::English);
    static const text::StringTable s_chinese = text::StringTable::load(QStringLiteral("ZKPOptn"), text::Language::Chinese);
    return (text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
}

bool isChineseWord(const QString& languageWord)
{
    const QString word = languageWord.toUpper();
    return word == QLatin1String("CHINESE") || word == QLatin1String("TRADITION");
}

} // namespace qv::options
