// Both tables are loaded once; the language can change while the program runs (tests).
#include "importtexts.h"

#include "stringtable.h"

namespace qv::import {

text::Language importLanguage()
{
    return text::currentLanguage();
}

QString importText(int number, const QStringList& args)
{
    static const text::StringTable s_english = text::StringTable::load(QStringLiteral("ZKPImpt"), text::Language::English);
    static const text::StringTable s_chinese = text::StringTable::load(QStringLiteral("ZKPImpt"), text::Language::Chinese);
    const QString text = (importLanguage() == text::Language::Chinese ? s_chinese : s_english).text(number);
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

} // namespace qv::import
