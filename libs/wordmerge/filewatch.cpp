// The system's watcher and the settling timer live as long as the watch: a notice may stop or
// destroy the watch while the timer is still delivering it, so a watch destroyed from its notice
// leaves them to the event loop to delete.
#include "filewatch.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace qv::wordmerge {

FileWatch::FileWatch() : m_watcher(std::make_unique<QFileSystemWatcher>()), m_settle(std::make_unique<QTimer>())
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    QObject::connect(m_settle.get(), &QTimer::timeout, m_settle.get(), [this] {
        if (m_path.isEmpty())
            return;
        rewatch();
        const Notice notice = m_notice;
        const std::weak_ptr<int> token = m_token;
        m_notifying = true;
        if (notice)
            notice();
        if (!token.expired())
            m_notifying = false;
    });
    const auto changed = [this] {
        if (!m_path.isEmpty())
            m_settle->start();
    };
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, m_watcher.get(), changed);
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(), changed);
}

FileWatch::~FileWatch()
{
    if (m_notifying) {
        m_watcher->disconnect();
        m_settle->disconnect();
        m_watcher.release()->deleteLater();
        m_settle.release()->deleteLater();
    }
}

void FileWatch::watch(const QString& path, Notice notice)
{
    stop();
    m_path = path;
    m_notice = std::move(notice);
    rewatch();
}

void FileWatch::stop()
{
    m_settle->stop();
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    if (!watched.isEmpty())
        (void)m_watcher->removePaths(watched);
    m_notice = nullptr;
    m_path.clear();
}

void FileWatch::rewatch()
{
    if (!m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
        (void)m_watcher->addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher->directories().contains(folder))
        (void)m_watcher->addPath(folder);
}

QByteArray FileWatch::contentHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace qv::wordmerge
