// Texts come from the library's compiled-in table; the table of each language is loaded once
// (StringTable is an implicitly shared value) and the language in use is asked on every call, so
// a change of language shows at the next error.
#include "observaerrors.h"

#include "stringtable.h"

#include <QMutex>
#include <QMutexLocker>

namespace qv::observa {
namespace {

const text::StringTable& table(text::Language language)
{
    static QMutex mutex;
    static text::StringTable english;
    static text::StringTable chinese;
    static bool englishLoaded = false;
    static bool chineseLoaded = false;
    QMutexLocker lock(&mutex);
    if (language == text::Language::Chinese) {
        if (!chineseLoaded) {
            chinese = text::StringTable::load(QStringLiteral("Observa"), language);
            chineseLoaded = true;
        }
        return chinese;
    }
    if (!englishLoaded) {
        english = text::StringTable::load(QStringLiteral("Observa"), language);
        englishLoaded = true;
    }
    return english;
}

// Replaces %1..%9 in one pass so that text coming from an argument is never substituted again.
QString substitute(const QString& pattern, const QStringList& args)
{
    QString out;
    out.reserve(pattern.size() + 32);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size() && pattern.at(i + 1) >= u'1' && pattern.at(i + 1) <= u'9') {
            const qsizetype index = pattern.at(i + 1).unicode() - u'1';
            if (index < args.size()) {
                out += args.at(index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

QString observaText(int entry, const QStringList& args)
{
    return substitute(table(text::currentLanguage()).text(entry), args);
}

QString observaTextIfPresent(int entry)
{
    const text::StringTable& texts = table(text::currentLanguage());
    return texts.contains(entry) ? texts.text(entry) : QString();
}

ErrorInfo makeError(ObservaError error, const char* source, const QStringList& args)
{
    return ErrorInfo{error.number, QString::fromLatin1(source), observaText(error.entry, args)};
}

} // namespace qv::observa
