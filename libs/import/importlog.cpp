// An entry is one appended line (and a section line when the section changes), written unbuffered,
// so it reaches the system before the next record starts and a crash of the program loses nothing;
// the cost is one small write a record, not a rewrite of the file. A sync to the disk per record
// would slow a run with many refused records to a crawl, so the file is synced when the run ends:
// flush() (the run's end and the result window) rewrites it whole in its plain layout when a key or
// a section was appended again (QSaveFile: a new file synced to disk, then renamed over the old
// one), and else syncs the appended file.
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

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace qv::import {

namespace {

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
    m_file.close();
    m_fileName.clear();
    m_sections.clear();
    m_bytes = 0;
    m_fileSection.clear();
    m_plain = true;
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
    Section* current = nullptr;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A section appended again continues the one of its name.
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            const auto it = std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& s) {
                return s.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it == m_sections.end()) {
                m_sections.append(Section{name, {}, {}});
                current = &m_sections.last();
            } else {
                current = &*it;
                m_plain = false;
            }
            m_fileSection = name;
            continue;
        }
        const qsizetype eq = separatorOf(trimmed);
        if (eq < 0 || !current)
            continue;
        const QString key = trimmed.left(eq);
        const QString value = trimmed.mid(eq + 1);
        // A key appended again holds its latest value.
        if (Entry* entry = current->find(key)) {
            m_bytes += value.size() - entry->value.size();
            entry->value = value;
            m_plain = false;
        } else {
            current->add(Entry{key, value});
            m_bytes += key.size() + value.size() + 2;
        }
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
    const bool newSection = sectionIt == m_sections.end();
    if (newSection) {
        m_sections.append(Section{section, {}, {}});
        sectionIt = std::prev(m_sections.end());
    }
    QString lines;
    if (m_fileSection.isNull() || m_fileSection.compare(sectionIt->name, Qt::CaseInsensitive) != 0) {
        lines += QLatin1Char('[') + sectionIt->name + QStringLiteral("]\n");
        if (!newSection)
            m_plain = false;
    }
    lines += k + QLatin1Char('=') + v + QLatin1Char('\n');
    if (Entry* entry = sectionIt->find(k)) {
        m_bytes += v.size() - entry->value.size();
        entry->value = v;
        m_plain = false;
    } else {
        sectionIt->add(Entry{k, v});
        m_bytes += k.size() + v.size() + 2;
    }
    const Status appended = append(lines.toUtf8());
    if (appended.ok())
        m_fileSection = sectionIt->name;
    return appended;
}

Status ImportLog::flush()
{
    if (m_fileName.isEmpty())
        return {};
    if (!m_plain)
        return save();
    if (m_file.isOpen() && ::fsync(m_file.handle()) != 0)
        return failed(QString::fromLocal8Bit(strerror(errno)));
    return {};
}

ErrorInfo ImportLog::failed(const QString& reason) const
{
    return ErrorInfo::make(75, importText(906, {m_fileName, reason}), QStringLiteral("ZKPImpt"));
}

Status ImportLog::append(const QByteArray& text)
{
    if (!m_file.isOpen()) {
        const QString folder = QFileInfo(m_fileName).absolutePath();
        if (!QDir().mkpath(folder))
            return failed(QStringLiteral("the folder cannot be made"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_file.setFileName(m_fileName);
        // Unbuffered: every write goes to the system as it is made.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return failed(m_file.errorString());
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (m_file.write(text) != text.size()) {
        const ErrorInfo error = failed(m_file.errorString());
        m_file.close();
        return error;
    }
    return {};
}

Status ImportLog::save()
{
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
    // The appends go on at the end of the file just written.
    m_file.close();
    m_plain = true;
    m_fileSection = m_sections.isEmpty() ? QString() : m_sections.last().name;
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
