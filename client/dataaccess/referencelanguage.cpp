/*
 * Filters a recordset's rows by their language tag and then, for Chinese, overwrites names in
 * place, looking columns up by name and skipping absent ones, so that one function serves reads of
 * differing shape.
 */
#include "referencelanguage.h"

#include <utility>

namespace qv::client {

void showInLanguage(Recordset& rs, text::Language language)
{
    if (!rs.isOpen())
        return;
    // Whatever is not English counts as Chinese, so the tag word and the name step follow the same
    // choice.
    const bool chinese = language != text::Language::English;
    const QString word = text::languageWord(chinese ? text::Language::Chinese : text::Language::English);
    const int tag = rs.fieldIndex(u"F_LANGUAGE");
    if (tag >= 0) {
        rs.filter([tag, &word](const Recordset& r, int row) {
            const Variant v = r.value(row, tag);
            // An empty text counts as no tag, just like a missing value; case is ignored, so
            // "english" matches "English".
            return v.isMissing() || v.displayText().isEmpty() || v.displayText().compare(word, Qt::CaseInsensitive) == 0;
        });
        (void)rs.moveFirst();
    }
    if (!chinese)
        return;
    static const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"F_INDNAME", u"F_INDCNAME"}, {u"M_IND_NAME", u"M_IND_CNAME"},       {u"F_TZNAME", u"F_TZCNAME"},
        {u"TIMEZONE_NAME", u"TIMEZONE_CNAME"},
        {u"F_ACTSTATUS", u"F_ACTSTATUSCNAME"}, {u"ACT_STATUS", u"ACT_STATUS_CNAME"},
        {u"F_ACTPRIORITY", u"F_ACTPRIORITYCNAME"}, {u"ACT_PRIORITY", u"ACT_PRIORITY_CNAME"},
        {u"F_EPITYPE", u"F_EPITYPECNAME"}, {u"EPITYPE_NAME", u"EPITYPE_CNAME"},
        {u"F_CLUESRCDESCRIPT", u"F_CLUESRCCDESCRIPT"}, {u"CLUESRC_DESCRIPT", u"CLUESRC_CDESCRIPT"},
    };
    for (const auto& [english, other] : names) {
        const int to = rs.fieldIndex(english);
        const int from = rs.fieldIndex(other);
        if (to < 0 || from < 0)
            continue;
        for (int row = 0; row < rs.recordCount(); ++row) {
            const Variant name = rs.value(row, from);
            // A blank Chinese name leaves the English one standing, so no entry loses its label.
            if (!name.isMissing() && !name.displayText().isEmpty())
                (void)rs.setValue(row, to, name);
        }
    }
}

} // namespace qv::client
