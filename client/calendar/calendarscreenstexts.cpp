// Both tables are loaded once; the language is read on every call.
#include "calendarscreenstexts.h"

#include "language.h"
#include "stringtable.h"

namespace qv::calendar {

QString CalendarScreensTexts::text(int id)
{
    static const text::StringTable english =
        text::StringTable::load(QStringLiteral("CalendarScreens"), text::Language::English);
    static const text::StringTable chinese =
        text::StringTable::load(QStringLiteral("CalendarScreens"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? chinese.text(id) : english.text(id);
}

} // namespace qv::calendar
