// The whole file is rewritten (QSaveFile: a new file synced to disk, then renamed over the old one),
// which keeps it consistent however the program ends. A sync per record would slow a run with many
// refused records to a crawl, so the file is written at most every kSaveIntervalMs; what is still
// pending is written by flush(), which the result window calls when it opens.
#include "importlog.h"

#include "clserror.h"
#include "importsession.h"
#include "importtexts.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringConverter>

namespace qv::import {

namespace {

constexpr qint64 kSaveIntervalMs = 250;

QString escaped(const QString& text, bool key)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (key && c == u'=')
            out += QStringLiteral("\\=");
        else
            out += c;
    }
    return out;
}

// The position of the first equals sign that is not escaped; -1 when there is none.
qsizetype separatorOf(const QString& line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'\\')
            ++i;
        else if (line.at(i) == u'=')
            return i;
    }
    return -1;
}

} // namespace

QString importLogFolder()
{
    const QByteArray home = qgetenv("QUORVEL_HOME");
    if (!home.isEmpty())
        return QDir(QFile::decodeName(home)).filePath(QStringLiteral("user/import"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("quorvel/import"));
}

QString importLogPath()
{
    return QDir(importLogFolder()).filePath(QStringLiteral("Error.log"));
}

QString ImportLog::escapeKey(const QString& key)
{
    return escaped(key, true);
}

QString ImportLog::escapeValue(const QString& value)
{
    return escaped(value, false);
}

ImportLog::Entry* ImportLog::Section::find(const QString& key)
{
    const auto it = byKey.constFind(key.toCaseFolded());
    return it == byKey.cend() ? nullptr : &entries[*it];
}

void ImportLog::Section::add(Entry entry)
{
    const QString folded = entry.key.toCaseFolded();
    if (!byKey.contains(folded))
        byKey.insert(folded, entries.size());
    entries.append(std::move(entry));
}

void ImportLog::reset()
{
    m_fileName.clear();
    m_sections.clear();
    m_dirty = false;
    m_bytes = 0;
}

void ImportLog::load(const QString& fileName)
{
    reset();
    m_fileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A log of another import is read only up to the size the writer would produce itself.
    const QString text = QString::fromUtf8(file.read(64 * 1024 * 1024));
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            m_sections.append(Section{trimmed.mid(1, trimmed.size() - 2), {}, {}});
            continue;
        }
        const qsizetype eq = separatorOf(trimmed);
        if (eq < 0 || m_sections.isEmpty())
            continue;
        m_sections.last().add(Entry{trimmed.left(eq), trimmed.mid(eq + 1)});
        m_bytes += trimmed.size() + 1;
    }
}

Status ImportLog::write(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    if (fileName != m_fileName)
        load(fileName);
    const QString k = escapeKey(key);
    const QString v = escapeValue(value);
    auto sectionIt = std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& s) {
        return s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
    if (sectionIt == m_sections.end()) {
        m_sections.append(Section{section, {}, {}});
        sectionIt = std::prev(m_sections.end());
    }
    if (Entry* entry = sectionIt->find(k)) {
        m_bytes += v.size() - entry->value.size();
        entry->value = v;
    } else {
        sectionIt->add(Entry{k, v});
        m_bytes += k.size() + v.size() + 2;
    }
    m_dirty = true;
    if (m_lastSave.isValid() && m_lastSave.elapsed() < kSaveIntervalMs)
        return {};
    return save();
}

Status ImportLog::flush()
{
    return m_dirty ? save() : Status{};
}

Status ImportLog::save()
{
    auto failed = [&](const QString& reason) {
        return ErrorInfo::make(75, importText(906, {m_fileName, reason}), QStringLiteral("ZKPImpt"));
    };
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("the folder cannot be made"));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString text;
    text.reserve(m_bytes + 64 * m_sections.size());
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const Entry& e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
    }
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text.toUtf8());
    if (!file.commit())
        return failed(file.errorString());
    m_dirty = false;
    m_lastSave.start();
    return {};
}

void WriteImportLog(ImportSession& session, const QString& FileName, const QString& Section, const QString& Key,
                    const QString& Value)
{
    QString value = Value;
    value.replace(u'\t', u',');
    const Status written = session.Log.write(FileName, Section, Key, value);
    if (!written.ok() && !session.LogFailureShown) {
        session.LogFailureShown = true;
        session.ErrorDisplay().ShowError(importText(181), 0, written.error().description);
    }
}

void FlushImportLog(ImportSession& session)
{
    const Status written = session.Log.flush();
    if (!written.ok() && !session.LogFailureShown) {
        session.LogFailureShown = true;
        session.ErrorDisplay().ShowError(importText(181), 0, written.error().description);
    }
}

} // namespace qv::import
