// Both tables are loaded once; the language can change while the program runs (tests).
#include "synctexts.h"

#include "stringtable.h"

namespace qv::sync {

text::Language syncLanguage()
{
    return text::currentLanguage();
}

QString syncText(int number, const QStringList& args)
{
    static const text::StringTable s_english = text::StringTable::load(QStringLiteral("ZKPSync"), text::Language::English);
    static const text::StringTable s_chinese = text::StringTable::load(QStringLiteral("ZKPSync"), text::Language::Chinese);
    const QString text = (syncLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
    // One pass, so a file name holding "%2" is never filled in again.
    QString filled;
    filled.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 1 < text.size() && text.at(i + 1) >= u'1' && text.at(i + 1) <= u'9') {
            const qsizetype n = text.at(i + 1).unicode() - u'1';
            if (n < args.size()) {
                filled += args.at(n);
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

} // namespace qv::sync
