// Both tables are loaded once; the language is read on every call.
#include "productstexts.h"

#include "errorreporter.h"
#include "language.h"
#include "stringtable.h"

namespace qv::products {

// Looks up a numbered text in the English or Chinese table and, for notices, passes two such texts
// to the error reporter as title and message.
QString ProductsTexts::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Products"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Products"), text::Language::Chinese);
    // Any language other than Chinese gets the English text.
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

void ProductsTexts::inform(int titleText, int messageText)
{
    // The notice carries number 0.
    qint32 number = 0;
    QString description = text(messageText);
    dialogs::ErrorReporter::instance().ShowErrMessage(text(titleText), number, description);
}

} // namespace qv::products
