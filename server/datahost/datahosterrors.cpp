// Texts come from the program's compiled-in table, loaded once per language; the language in use is
// asked on every call so that a change of language shows at the next error.
#include "datahosterrors.h"

#include "language.h"
#include "stringtable.h"

#include "db/dberrors.h"

#ifdef QUORVEL_HAS_POSTGRES
#include "pgdb/pgerrors.h"
#endif

#include <QMutex>
#include <QMutexLocker>

namespace qv::datahost {

QString dataHostText(int entry)
{
    static QMutex mutex;
    static text::StringTable english;
    static text::StringTable chinese;
    static bool englishLoaded = false;
    static bool chineseLoaded = false;
    const text::Language language = text::currentLanguage();
    QMutexLocker lock(&mutex);
    text::StringTable& table = language == text::Language::Chinese ? chinese : english;
    bool& loaded = language == text::Language::Chinese ? chineseLoaded : englishLoaded;
    if (!loaded) {
        table = text::StringTable::load(QStringLiteral("DataHost"), language);
        loaded = true;
    }
    return table.text(entry);
}

ErrorInfo makeError(DataHostError error)
{
    return ErrorInfo{error.number, QString::fromLatin1(kSourceDataServer), dataHostText(error.entry)};
}

ErrorInfo notLoggedInError()
{
    return ErrorInfo{kNotLoggedInNumber, QString::fromLatin1(kSourceDataServer), QString::fromLatin1(kNotLoggedInText)};
}

bool isDuplicateKey(const ErrorInfo& error)
{
    // SQLite's extended codes SQLITE_CONSTRAINT_PRIMARYKEY and SQLITE_CONSTRAINT_UNIQUE.
    const int code = db::engineCode(error);
    if (code == 1555 || code == 2067)
        return true;
#ifdef QUORVEL_HAS_POSTGRES
    return error.number == pg::err::UniqueViolation && error.source == pg::EngineSource;
#else
    return false;
#endif
}

} // namespace qv::datahost
