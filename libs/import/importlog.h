// The import log: the records an import refused or took only in part, in the layout of an
// initialisation file ("[Failed Records]", then "key=value" lines). A key names a record (and the
// reason), the value is the record's line with its tabs turned into commas; writing a key again
// replaces its value. The log lives in a per-user folder (importLogFolder()), is readable by its
// owner only, and is replaced atomically, so a reader never sees half an entry. Line breaks and
// backslashes in keys and values are escaped (\n, \r, \\, and \= for an equals sign in a key), so a
// value can never break the layout.
#pragma once

#include "result.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

namespace qv::import {

struct ImportSession;

// The folder of the import log: $QUORVEL_HOME/user/import, else the user's data folder.
[[nodiscard]] QString importLogFolder();
// The log file the options dialog names: importLogFolder() + "/Error.log".
[[nodiscard]] QString importLogPath();

// The entries of one log file, kept in memory and written out whole.
class ImportLog {
public:
    // Sets one entry of section in file (a new file, section or key as needed) and writes the file,
    // at most a few times a second; flush() writes what is still pending.
    [[nodiscard]] Status write(const QString& fileName, const QString& section, const QString& key,
                               const QString& value);
    [[nodiscard]] Status flush();
    // Forgets the entries (the options dialog starts a new log).
    void reset();

    // The escaped forms used in the file.
    [[nodiscard]] static QString escapeKey(const QString& key);
    [[nodiscard]] static QString escapeValue(const QString& value);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        // Where each key stands in entries, by its case-folded form: a run that refuses many
        // records looks its key up once per record.
        QHash<QString, qsizetype> byKey;

        // The entry of key (compared without case), or nullptr.
        [[nodiscard]] Entry* find(const QString& key);
        // Adds an entry; a key already present keeps its first place for lookups.
        void add(Entry entry);
    };
    void load(const QString& fileName);
    [[nodiscard]] Status save();

    QString m_fileName;
    QList<Section> m_sections;
    bool m_dirty = false;
    qsizetype m_bytes = 0;
    QElapsedTimer m_lastSave;
};

// Writes one log entry for the session's import (tabs in Value become commas). A write that fails is
// shown once per import (the message box "Error!" with the reason); later failures of the same
// import are not shown again, and the counters count the record all the same.
void WriteImportLog(ImportSession& session, const QString& FileName, const QString& Section, const QString& Key,
                    const QString& Value);
// Writes what is pending of the session's log; the run calls it when it ends and the result window
// when it opens.
void FlushImportLog(ImportSession& session);

} // namespace qv::import
