// The template file the editor window works on: the document read from it, and what the file held
// when the window last read or wrote it (a content hash). A change made by another program is read
// again instead of being written over: saving checks the file first and refuses when it changed.
// Writing goes through a temporary file renamed over the template, so a reader never sees half.
#pragma once

#include "mdlwordprocess.h"

#include "value/result.h"

#include <QByteArray>
#include <QString>

namespace qv::wordmerge {

class TemplateFile {
public:
    // The error of a save refused because the file changed outside (the template was read again).
    static constexpr quint32 kChangedOutside = err::ComponentBase + 0x0468;

    // Reads the file. The document and the hash stay unset on failure.
    [[nodiscard]] Status open(const QString& path);
    [[nodiscard]] const WordDoc& document() const { return m_document; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] bool isOpen() const { return m_document != nullptr; }

    // Whether the file no longer holds what was last read or written (also when it is gone).
    [[nodiscard]] bool changedOnDisk() const;
    // Reads the file again, in place, when it changed. True when it did; an unreadable file is an
    // error and leaves the document as it was.
    [[nodiscard]] Result<bool> reloadIfChanged();
    // Writes the document unless the file changed since it was read; then the file is read again
    // and the answer is kChangedOutside.
    [[nodiscard]] Status save();
    // Forgets the document (the edit session ends).
    void close();

    // SHA-256 of the file's bytes, read in pieces; empty when it cannot be read (FileWatch's).
    [[nodiscard]] static QByteArray contentHash(const QString& path);

private:
    QString m_path;
    WordDoc m_document;
    QByteArray m_hash;
};

} // namespace qv::wordmerge
