// Texts are read from the compiled-in table of the language in use at each call.
#include "docbundleerrors.h"

#include "language.h"
#include "stringtable.h"

#include <QMutex>
#include <QMutexLocker>

namespace qv::docbundle {
namespace {

QString text(int entry)
{
    static QMutex mutex;
    static text::StringTable tables[2];
    static bool loaded[2] = {false, false};
    const text::Language language = text::currentLanguage();
    const int index = language == text::Language::Chinese ? 1 : 0;
    QMutexLocker lock(&mutex);
    if (!loaded[index]) {
        tables[index] = text::StringTable::load(QStringLiteral("QUVO_DocBundle"), language);
        loaded[index] = true;
    }
    return tables[index].text(entry);
}

} // namespace

ErrorInfo docBundleError(DocBundleText entry, const char* source)
{
    return ErrorInfo{err::ComponentBase + static_cast<quint32>(entry - 100), QString::fromLatin1(source), text(entry)};
}

ErrorInfo serverError(DocBundleServer& server)
{
    ErrorInfo error = server.ErrInfo();
    // A negative answer without a recorded reason must still fail.
    if (!error.isError())
        error = ErrorInfo::make(err::InvalidUse, QStringLiteral("The data server failed without an error number"));
    return error;
}

ErrorInfo noServerError()
{
    return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
}

} // namespace qv::docbundle
