// Each language's table is loaded once; the language in use is asked on every call so that a change
// of language shows at the next message.
#include "userrighterrors.h"

#include "language.h"
#include "stringtable.h"

#include <QMutex>
#include <QMutexLocker>

namespace qv::userright {
namespace {

const text::StringTable& table(text::Language language)
{
    static QMutex mutex;
    static text::StringTable tables[2];
    static bool loaded[2] = {false, false};
    const int index = language == text::Language::Chinese ? 1 : 0;
    QMutexLocker lock(&mutex);
    if (!loaded[index]) {
        tables[index] = text::StringTable::load(QStringLiteral("QUVO_UserRight"), language);
        loaded[index] = true;
    }
    return tables[index];
}

} // namespace

QString userRightText(int entry)
{
    return table(text::currentLanguage()).text(entry);
}

ErrorInfo makeUserRightError(UserRightError error)
{
    return ErrorInfo{error.number, QString::fromLatin1(kUserRightSource), userRightText(error.entry)};
}

} // namespace qv::userright
