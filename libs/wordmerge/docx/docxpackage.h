// The zip package of a .docx file: its parts by name, in the order the file holds them, with their
// bytes as read. Opening is bounded (file size, number of parts, size of each part and of all of
// them) and refuses names that could leave a folder, so a hostile file fails with a clear error
// instead of filling memory. Saving writes the whole package aside and renames it over the target,
// so a failed save never leaves a half-written file.
#pragma once

#include "value/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qv::docx {

class DocxPackage {
public:
    struct Limits {
        qint64 maxFileBytes = 256ll * 1024 * 1024;
        qint64 maxPartBytes = 128ll * 1024 * 1024;
        qint64 maxTotalBytes = 512ll * 1024 * 1024;
        int maxParts = 10000;
    };

    // Reads every part of the file. BadFormat when the file is not a complete zip package or
    // passes a limit, ObjectClosed when it cannot be read.
    [[nodiscard]] static Result<DocxPackage> open(const QString& path, const Limits& limits);
    [[nodiscard]] static Result<DocxPackage> open(const QString& path) { return open(path, Limits{}); }
    // The bytes of a file, bounded by maxFileBytes (the same errors as open).
    [[nodiscard]] static Result<QByteArray> readFile(const QString& path, const Limits& limits);
    // The same from bytes in memory.
    [[nodiscard]] static Result<DocxPackage> fromBytes(const QByteArray& bytes, const Limits& limits);

    // The package as zip bytes: the parts in their order, compressed.
    [[nodiscard]] Result<QByteArray> toBytes() const;
    // Writes the package to path through a temporary file in the same folder.
    [[nodiscard]] Status save(const QString& path) const;

    [[nodiscard]] QStringList partNames() const;
    [[nodiscard]] bool contains(const QString& name) const;
    // The bytes of a part; empty when there is none.
    [[nodiscard]] QByteArray part(const QString& name) const;
    // Replaces a part's bytes, or adds the part at the end.
    void setPart(const QString& name, const QByteArray& bytes);

private:
    struct Part {
        QString name;
        QByteArray bytes;
    };
    QList<Part> m_parts;
};

} // namespace qv::docx
