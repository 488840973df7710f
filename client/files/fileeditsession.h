// FileEditSession: one working copy out in the desktop's program. Nothing tells us when that
// program saves or closes a document, so the session watches the copy (FileWatch: the file and its
// folder, since programs save by writing a new file and renaming it) and compares its content with
// what it held when it was opened (SHA-256). A change to other content tells the owner, who marks
// its row changed so that the row's next save stores the copy back; writing the same bytes again
// tells nothing. The session ends when the copy is deleted (by the program, the user or the file
// store); an ended session tells nothing more.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace qv::wordmerge {
class FileWatch;
}

namespace qv::files {

class FileEditSession {
public:
    // Told, on the user-interface thread, each time a settled change leaves the copy with other
    // content than at the opening.
    using Changed = std::function<void()>;
    // Told once when the session ends because the copy is gone.
    using Ended = std::function<void()>;

    FileEditSession(const QString& path, Changed changed, Ended ended = {});
    ~FileEditSession();
    FileEditSession(const FileEditSession&) = delete;
    FileEditSession& operator=(const FileEditSession&) = delete;

    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] bool isActive() const { return m_active; }
    // Whether the copy now holds other bytes than at the opening (false once it cannot be read).
    [[nodiscard]] bool changedSinceOpen() const;
    // Who is told of a change from now on (a caller that opens the same copy again).
    void setChanged(Changed changed) { m_changed = std::move(changed); }
    // Looks at the copy now, as a notice of the watch does.
    void check();
    // Ends the session without telling anyone (the owner let the copy go).
    void end();

private:
    QString m_path;
    QByteArray m_openHash;
    Changed m_changed;
    Ended m_ended;
    bool m_active = true;
    std::unique_ptr<wordmerge::FileWatch> m_watch;
};

} // namespace qv::files
