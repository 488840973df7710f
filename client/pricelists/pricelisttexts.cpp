// Both tables are loaded once; the language is read on every call.
#include "pricelisttexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "language.h"
#include "stringtable.h"

namespace qv::pricelists {

// Picks the Chinese table when that language is in use and the English one for any other, then
// looks the number up there. The message window gets its title and its body from the same lookup.
QString PriceListTexts::text(int id)
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("PriceLists"), text::Language::English);
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("PriceLists"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

void PriceListTexts::inform(int titleText, int messageText)
{
    // The number passed is 0 because the message is a numbered text.
    qint32 number = 0;
    QString description = text(messageText);
    dialogs::ErrorReporter::instance().ShowErrMessage(text(titleText), number, description);
}

} // namespace qv::pricelists
