// What the file store's tests share: the error reporter's boxes recorded as "title|text", a file
// written with given bytes, and a child process that holds a file open until it is stopped.
#pragma once

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace qv::files::testing {

// Records the error and information boxes of the client's reporter while it lives.
class ReportedBoxes {
public:
    ReportedBoxes()
    {
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            QString text;
            if (auto* error = qobject_cast<dialogs::FrmShowErr*>(&box))
                text = error->titleLine() + u'|' + error->description();
            else if (auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box))
                text = info->description();
            boxes << box.windowTitle() + u'|' + text;
        });
    }
    ~ReportedBoxes() { dialogs::ErrorReporter::instance().setBoxRunner({}); }
    ReportedBoxes(const ReportedBoxes&) = delete;
    ReportedBoxes& operator=(const ReportedBoxes&) = delete;

    QStringList boxes;
};

inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that differ from block to block, so a block out of place shows.
inline QByteArray pattern(qint64 size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed + i / 4096) % 251);
    return bytes;
}

// Another program of the user with the file open for reading, as an editor keeps its document.
class HoldingProcess {
public:
    explicit HoldingProcess(const QString& path)
    {
        m_process.start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), QStringLiteral("exec 3<\"$1\"; echo held; exec sleep 60"), QStringLiteral("sh"), path});
        m_process.waitForStarted(5000);
        m_process.waitForReadyRead(5000);
    }
    ~HoldingProcess() { release(); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

} // namespace qv::files::testing
