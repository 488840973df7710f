// One program's numbered texts in one language, as the program shows them to the user.
// Tables are compiled into the program (quorvel_add_strings in CMake) and loaded by program name;
// the language is the one in use (see language.h) unless the caller names one. A table is a cheap,
// implicitly shared value: keep a copy wherever texts are needed.
#pragma once

#include "language.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qv::text {

class StringTable {
public:
    // An empty table: every text is missing.
    StringTable() = default;

    // The table of program ("QuorvelSales", "DataHost", ...) in the language in use / in the given
    // language. When it cannot be found the answer is an empty table with isLoaded() false and an
    // errorString(), and a warning is logged.
    [[nodiscard]] static StringTable load(const QString& program);
    [[nodiscard]] static StringTable load(const QString& program, Language language);

    // Reads a table from a file of the string-table format (tools and tests).
    [[nodiscard]] static StringTable fromFile(const QString& path, const QString& program, Language language);

    // Text number; a number the table does not hold answers "" and logs a warning (once per number).
    [[nodiscard]] QString text(int number) const;
    [[nodiscard]] bool contains(int number) const { return m_entries.contains(number); }
    [[nodiscard]] qsizetype count() const { return m_entries.size(); }

    [[nodiscard]] QString program() const { return m_program; }
    [[nodiscard]] Language language() const { return m_language; }
    // Whether the table was found; a table found with bad lines is loaded (its good lines count).
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // Why the table is not loaded; empty when it is.
    [[nodiscard]] QString errorString() const { return m_error; }

    // Where compiled-in tables live: ":/quorvel/strings/<program>.<en|zh>.txt".
    [[nodiscard]] static QString resourcePath(const QString& program, Language language);

private:
    [[nodiscard]] static StringTable read(const QString& path, const QString& program, Language language);

    QHash<int, QString> m_entries;
    QString m_program;
    QString m_error;
    Language m_language = Language::English;
    bool m_loaded = false;
};

// A table's text with %1..%9 filled in from args in one pass, so an argument holding "%2" (a file
// name, say) is never filled in again; a number without its argument stays as it is.
[[nodiscard]] QString fillArguments(const QString& text, const QStringList& args);

} // namespace qv::text
