// Texts are read from the library's own table each time, so a change of language shows at once.
#include "locationmessages.h"

#include "language.h"
#include "stringtable.h"

namespace qv::location {

QString LocationMessages::text(int id)
{
    static const text::StringTable english = text::StringTable::load(QStringLiteral("Location"), text::Language::English);
    static const text::StringTable chinese = text::StringTable::load(QStringLiteral("Location"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

ErrorInfo LocationMessages::error(int id, const QString& source, const QString& suffix)
{
    return ErrorInfo{err::ComponentBase + quint32(id - 5000), source, text(id) + suffix};
}

} // namespace qv::location
