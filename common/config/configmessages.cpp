// Built-in English texts of the configuration messages, kept exactly as the programs show them.
#include "configmessages.h"

#include <QHash>
#include <QMutex>

namespace qv::config {

namespace {

// Turns a message number into text, first through a lookup the program may have installed and then
// from the built-in English table, and builds numbered errors around that text. The lookup is one
// function for the whole process; the mutex guards only its exchange and its copying, not its
// calls.
QMutex s_sourceMutex;
std::function<QString(int)> s_source;

QString builtIn(int id)
{
    // Filled at the first call and only read afterwards. The text for OpenRegistryKeyFailed ends
    // with an opening quote, so the suffix given to error() has to bring the key name and the
    // closing quote.
    static const QHash<int, QString> texts = {
        {ConfigMessages::InvalidInstallationType, QStringLiteral("Invalid database installation type.")},
        {ConfigMessages::ReadInstallationTypeFailed,
         QStringLiteral("Error occured while reading the system installation type information.")},
        {ConfigMessages::ReadSettingsFailed, QStringLiteral("Error occured while reading the system settings.")},
        {ConfigMessages::SaveSettingsFailed, QStringLiteral("Error occured while saving the system settings.")},
        {ConfigMessages::ReadConnectionFailed,
         QStringLiteral("Error occured while reading the database connection information.")},
        {ConfigMessages::SaveConnectionFailed,
         QStringLiteral("Error occured while saving the database connection information.")},
        {ConfigMessages::ReadDefaultDatabaseFailed,
         QStringLiteral("Error occured while reading the default database information.")},
        {ConfigMessages::SaveDefaultDatabaseFailed,
         QStringLiteral("Error occured while saving the default database information.")},
        {ConfigMessages::ReadRunningDatabaseFailed,
         QStringLiteral("Error occured while reading the running database information.")},
        {ConfigMessages::SaveRunningDatabaseFailed,
         QStringLiteral("Error occured while saving the running database information.")},
        {ConfigMessages::ReadConnectionEntriesFailed,
         QStringLiteral("Error occured while reading the systemdatabase entries information.")},
        {ConfigMessages::DeleteConnectionEntryFailed,
         QStringLiteral("Error occured while deleting the system database entries information.")},
        {ConfigMessages::ReadDataServerAppIdFailed,
         QStringLiteral("Error occured while reading the Data Server Interfacd ID.")},
        {ConfigMessages::OpenRegistryKeyFailed, QStringLiteral("Error occured while opening system registry key '")},
    };
    // A number not in the table gives an empty string.
    return texts.value(id);
}

} // namespace

QString ConfigMessages::text(int id)
{
    // The copy lets the lookup run after the lock is released. Called under this non-recursive
    // mutex, a lookup that used text() or setTextSource() itself would block forever.
    std::function<QString(int)> source;
    {
        QMutexLocker locker(&s_sourceMutex);
        source = s_source;
    }
    // The program's own table wins; a number it lacks still gets its English text.
    if (source) {
        const QString own = source(id);
        if (!own.isEmpty())
            return own;
    }
    return builtIn(id);
}

ErrorInfo ConfigMessages::error(int id, const QString& source, const QString& suffix)
{
    // For example, id 5515 gives offset 515 (0x203). An id below 5000 would wrap round to a number
    // below the base.
    return ErrorInfo{err::ComponentBase + quint32(id - 5000), source, text(id) + suffix};
}

void ConfigMessages::setTextSource(std::function<QString(int id)> source)
{
    QMutexLocker locker(&s_sourceMutex);
    // A call of text() that has already taken its copy may still run the old lookup after this
    // returns, so whatever that lookup captures must live long enough.
    s_source = std::move(source);
}

} // namespace qv::config
