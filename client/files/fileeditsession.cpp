#include "fileeditsession.h"

#include "filewatch.h"

#include <QFile>

#include <sys/stat.h>

namespace qv::files {
namespace {

// The copy itself or a link in its place: only a name that is gone ends the session.
bool present(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

FileEditSession::FileEditSession(const QString& path, Changed changed, Ended ended)
    : m_path(path), m_openHash(wordmerge::FileWatch::contentHash(path)), m_changed(std::move(changed)),
      m_ended(std::move(ended)), m_watch(std::make_unique<wordmerge::FileWatch>())
{
    m_watch->watch(m_path, [this] { check(); });
}

FileEditSession::~FileEditSession() = default;

bool FileEditSession::changedSinceOpen() const
{
    const QByteArray now = wordmerge::FileWatch::contentHash(m_path);
    return !now.isEmpty() && now != m_openHash;
}

void FileEditSession::check()
{
    if (!m_active)
        return;
    if (!present(m_path)) {
        end();
        // The owner may destroy the session from here: nothing of it is touched afterwards.
        const Ended ended = m_ended;
        if (ended)
            ended();
        return;
    }
    // A copy being written may not read yet; the next notice looks again.
    if (changedSinceOpen()) {
        const Changed changed = m_changed;
        if (changed)
            changed();
    }
}

void FileEditSession::end()
{
    m_active = false;
    m_watch->stop();
}

} // namespace qv::files
