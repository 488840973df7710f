// Loading and lookup of numbered texts. Loaded tables are kept per program and language for the life
// of the process (they are read-only resources), so load() is cheap after the first call. Missing
// entries are warned about once each: a list that shows the same missing text on every row must not
// flood the log.
#include "stringtable.h"

#include "stringtablefile.h"
#include "textlog.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

namespace qv::text {

namespace {
// Guards both containers below, which every thread shares. It is held only for a lookup or an
// insert, not while a file is read or a warning is logged.
QMutex s_mutex;
QHash<QString, StringTable> s_cache;  // key: resource path
QSet<QString> s_warnedMissing;         // "program.lang#number"

bool isProgramName(const QString& program)
{
    // The name becomes part of a resource path, so a slash, a dot or an empty name is refused.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    return name.match(program).hasMatch();
}
} // namespace

QString StringTable::resourcePath(const QString& program, Language language)
{
    return QStringLiteral(":/quorvel/strings/%1.%2.txt").arg(program, languageCode(language));
}

StringTable StringTable::load(const QString& program)
{
    // The language is settled at each call: after a change of language a new load gives the other
    // table, while a table already held keeps its own.
    return load(program, currentLanguage());
}

StringTable StringTable::load(const QString& program, Language language)
{
    // Tested before the cache and the path are touched. The refused table still carries program
    // and language, so later warnings about its texts can name them.
    if (!isProgramName(program)) {
        StringTable table;
        table.m_program = program;
        table.m_language = language;
        table.m_error = QStringLiteral("\"%1\" is not a program name (letters, digits and _ only)").arg(program);
        qCWarning(lcText).noquote() << table.m_error;
        return table;
    }
    const QString path = resourcePath(program, language);
    {
        QMutexLocker lock(&s_mutex);
        if (const auto it = s_cache.constFind(path); it != s_cache.cend())
            return *it;
    }
    StringTable table = read(path, program, language);
    // Two threads that both miss the cache each read the file, and the later insert replaces an
    // equal table. A failed read is not kept, so the next load tries again and warns again.
    if (table.isLoaded()) {
        QMutexLocker lock(&s_mutex);
        s_cache.insert(path, table);
    }
    return table;
}

StringTable StringTable::fromFile(const QString& path, const QString& program, Language language)
{
    // Goes round the cache and the name test, so each call reads the file afresh.
    return read(path, program, language);
}

StringTable StringTable::read(const QString& path, const QString& program, Language language)
{
    StringTable table;
    table.m_program = program;
    table.m_language = language;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.m_error = QStringLiteral("The %1 texts of %2 cannot be read from %3: %4")
                            .arg(languageWord(language), program, path, file.errorString());
        qCWarning(lcText).noquote() << table.m_error;
        return table;
    }
    const StringTableFile parsed = StringTableFile::parse(file.readAll());
    for (const StringTableProblem& problem : parsed.problems())
        qCWarning(lcText).noquote() << QStringLiteral("%1:%2: %3").arg(path).arg(problem.line).arg(problem.message);
    table.m_entries = parsed.entries();
    // Set even when lines were refused; only a file that cannot be opened leaves it false.
    table.m_loaded = true;
    return table;
}

QString StringTable::text(int number) const
{
    if (const auto it = m_entries.constFind(number); it != m_entries.cend())
        return *it;
    // Text 12 of DataHost in Chinese gives "DataHost.zh#12", so all copies of a table share one
    // warning.
    const QString key = QStringLiteral("%1.%2#%3").arg(m_program, languageCode(m_language)).arg(number);
    bool first = false;
    {
        QMutexLocker lock(&s_mutex);
        if (!s_warnedMissing.contains(key)) {
            s_warnedMissing.insert(key);
            first = true;
        }
    }
    // Logged after the lock is released, because a message handler that looked up a missing text
    // would otherwise wait on s_mutex for ever.
    if (first)
        qCWarning(lcText).noquote() << QStringLiteral("Text %1 is missing from the %2 texts of %3")
                                           .arg(number)
                                           .arg(languageWord(m_language), m_program.isEmpty() ? QStringLiteral("(no program)") : m_program);
    return {};
}

QString fillArguments(const QString& text, const QStringList& args)
{
    QString filled;
    filled.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Just one digit is read, so "%10" is argument 1 followed by "0". With the arguments "%2"
        // and "b", "%1-%2" becomes "%2-b".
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

} // namespace qv::text
