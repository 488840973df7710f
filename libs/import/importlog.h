// The import log: the records an import refused or took only in part, in the layout of an
// initialisation file ("[Failed Records]", then "key=value" lines). A key names a record (and the
// reason), the value is the record's line with its tabs turned into commas; writing a key again
// replaces its value. The log lives in a per-user folder (importLogFolder()), is readable by its
// owner only, and is replaced atomically, so a reader never sees half an entry. Line breaks and
// backslashes in keys and values are escaped (\n, \r, \\, and \= for an equals sign in a key), so a
// value can never break the layout.
//
// Each entry is on disk before write() answers: its line is appended to the file and handed to the
// system at once, so a crash of the program loses no record written before it. A key written again
// or a section written after another appends a line (or a section line) again; reading the file
// takes the last value of a key and merges sections of one name, and flush() writes the file back
// whole in its plain layout, synced to disk.
#pragma once

#include "result.h"

#include <QFile>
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
    // Sets one entry of section in file (a new file, section or key as needed); its line is in the
    // file when the call answers.
    [[nodiscard]] Status write(const QString& fileName, const QString& section, const QString& key,
                               const QString& value);
    // Writes the file back in its plain layout when lines were appended out of it, and syncs it.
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
    // Appends text to the file (made private to the user when new) and hands it to the system.
    [[nodiscard]] Status append(const QByteArray& text);
    [[nodiscard]] ErrorInfo failed(const QString& reason) const;

    QString m_fileName;
    QList<Section> m_sections;
    qsizetype m_bytes = 0;
    // The file as appended to, open between entries; the section its last line belongs to.
    QFile m_file;
    QString m_fileSection;
    // Whether the file is laid out as save() would write it (no section or key twice).
    bool m_plain = true;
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
