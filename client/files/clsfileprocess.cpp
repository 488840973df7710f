#include "clsfileprocess.h"

#include "filestexts.h"

#include "errorreporter.h"
#include "mdlwordprocess.h"

#include <QFileInfo>

namespace qv::files {

ClsFileProcess::ClsFileProcess() = default;

ClsFileProcess::~ClsFileProcess() = default;

qint16 ClsFileProcess::FileOpen(const QString& path, QWidget* window, FileEditSession::Changed changed)
{
    Q_UNUSED(window); // nothing tells when the document closes, so the window is never disabled
    const auto report = [](qint32 number, const QString& text) {
        QString description = text;
        dialogs::ErrorReporter::instance().ShowErrMessage(filesText(TxtError), number, description);
        return qint16(-1);
    };
    const QFileInfo info(path);
    // Only a file of its own is handed over, never one through a link.
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return report(53, filesText(TxtFileNotFound) + u' ' + path);
    // The content at the opening is taken before the program can write.
    FileEditSession* running = session(path);
    const bool kept = running && running->isActive();
    if (!kept) {
        // A session whose copy is gone goes (a session may be destroyed from its own notice).
        auto ended = [this, path] {
            const auto it = m_sessions.find(path);
            if (it != m_sessions.end() && !it->second->isActive())
                m_sessions.erase(it);
        };
        running = (m_sessions[path] = std::make_unique<FileEditSession>(path, FileEditSession::Changed{}, std::move(ended))).get();
    }
    if (!wordmerge::openWithDesktop(path)) {
        if (!kept)
            m_sessions.erase(path);
        return report(0, filesText(TxtNoProgram).arg(path));
    }
    running->setChanged(std::move(changed));
    return 1;
}

FileEditSession* ClsFileProcess::session(const QString& path) const
{
    const auto it = m_sessions.find(path);
    return it == m_sessions.end() ? nullptr : it->second.get();
}

void ClsFileProcess::endSession(const QString& path)
{
    const auto it = m_sessions.find(path);
    if (it == m_sessions.end())
        return;
    m_sessions.erase(it);
}

void ClsFileProcess::endAll()
{
    m_sessions.clear();
}

} // namespace qv::files
