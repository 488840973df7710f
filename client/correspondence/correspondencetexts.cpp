// Both tables are loaded once; the language is read on every call.
#include "correspondencetexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::correspondence {

namespace {

// Loaded on the first call and shared by text and englishText.
const text::StringTable& englishTable()
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("Correspondence"), text::Language::English);
    return english;
}

} // namespace

QString CorrespondenceTexts::englishText(int id)
{
    return englishTable().text(id);
}

QString CorrespondenceTexts::text(int id)
{
    // Both tables load on the first call, whichever language is in use, so a later switch needs no
    // load. Any language other than Chinese gets the English text.
    const text::StringTable& english = englishTable();
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("Correspondence"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::correspondence
