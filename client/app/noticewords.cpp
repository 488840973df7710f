#include "noticewords.h"

#include "language.h"
#include "stringtable.h"

#include <QList>

namespace qv::client {
namespace {

struct Notice {
    QString english;
    QString chinese;
};

// The audit requests' notices to the auditors, as the expense, quote and price-list audits send them
// (the expense text without its leading blank).
const QList<Notice>& notices()
{
    static const QList<Notice> list = [] {
        QList<Notice> out;
        const struct {
            const char* program;
            int number;
        } sources[] = {{"Expenses", 122}, {"Quotes", 270}, {"PriceLists", 122}};
        for (const auto& s : sources) {
            const QString program = QLatin1String(s.program);
            const QString en = text::StringTable::load(program, text::Language::English).text(s.number).trimmed();
            const QString zh = text::StringTable::load(program, text::Language::Chinese).text(s.number).trimmed();
            if (!en.isEmpty() && !zh.isEmpty())
                out.append({en, zh});
        }
        return out;
    }();
    return list;
}

} // namespace

QString noticeInUsersLanguage(const QString& text)
{
    const QString plain = text.trimmed();
    for (const Notice& n : notices()) {
        if (plain == n.english || plain == n.chinese)
            return text::currentLanguage() == text::Language::Chinese ? n.chinese : n.english;
    }
    return text;
}

} // namespace qv::client
