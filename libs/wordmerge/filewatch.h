// FileWatch: notice that another program changed one file, and the SHA-256 of a file's content to
// tell whether it really did. Programs save either in place or by writing a new file and renaming
// it over the old one; the file's own notice covers the first, its folder's the second (a file
// renamed over the old one is a new file to the system's watcher, so the file is watched again after
// each notice). Notices that come close together are settled into one, a short pause after the
// last, so the several writes of one save are read once. The template editor window and the edit
// sessions of the client's working copies share it.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace qv::wordmerge {

class FileWatch {
public:
    using Notice = std::function<void()>;
    // The pause after the last notice before the owner hears of it.
    static constexpr int kSettleMs = 150;

    FileWatch();
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Watches path (and its folder) and calls notice, on the user-interface thread, once the
    // changes settled; a second call watches the new path instead.
    void watch(const QString& path, Notice notice);
    // Stops watching; no notice follows, not even one already waiting. The owner may stop the watch,
    // or destroy it, from its notice.
    void stop();
    [[nodiscard]] bool isWatching() const { return !m_path.isEmpty(); }
    [[nodiscard]] const QString& path() const { return m_path; }

    // SHA-256 of the file's bytes, read in pieces; empty when it cannot be read.
    [[nodiscard]] static QByteArray contentHash(const QString& path);

private:
    void rewatch();

    QString m_path;
    Notice m_notice;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    std::unique_ptr<QTimer> m_settle;
    // Set while the notice runs; the token tells whether the watch outlived it.
    bool m_notifying = false;
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

} // namespace qv::wordmerge
