// Texts come from the table of the language in use, loaded once per language.
#include "bookerrors.h"

#include "stringtable.h"

namespace qv::reports {

namespace {

// One pass over the placeholders %1 to %9, so a % inside an argument is never read as one.
QString fill(const QString& text, const QStringList& args)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size() && text.at(i + 1) >= u'1' && text.at(i + 1) <= u'9') {
            const qsizetype n = text.at(i + 1).unicode() - u'1';
            if (n < args.size()) {
                out += args.at(n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

const text::StringTable& table()
{
    static text::StringTable s_english = text::StringTable::load(QStringLiteral("ReportBook"), text::Language::English);
    static text::StringTable s_chinese = text::StringTable::load(QStringLiteral("ReportBook"), text::Language::Chinese);
    return text::currentLanguage() == text::Language::Chinese ? s_chinese : s_english;
}

} // namespace

QString bookText(int number, const QStringList& args)
{
    return fill(table().text(number), args);
}

ErrorInfo bookError(BookError error, const QStringList& args)
{
    const int entry = int(error);
    return ErrorInfo{kBookErrorBase + quint32(entry), QStringLiteral("ReportBook"), bookText(entry, args)};
}

} // namespace qv::reports
