// ClsFileProcess: the client's one opener of local files (a working copy of an attachment, a new
// Office document, a file of a combined document) in the desktop's program for their type. The
// file goes through the Word merge library's replaceable desktop opener (a file URL for the
// desktop; tests install their own) and an edit session starts for it (FileEditSession), one per
// file: opening a file that has a session keeps that session and its content at the first opening.
//
// Nothing tells us when an outside program closes a document, so the calling window is not
// disabled while the document is out; the row's save finds out whether the program still holds it
// (MdlFile::FileIsInUse). The desktop's opener is the only way to hand a file over, so a caller
// whose opening failed does not try another.
#pragma once

#include "fileeditsession.h"

#include <QString>

#include <map>
#include <memory>

class QWidget;

namespace qv::files {

class ClsFileProcess {
public:
    ClsFileProcess();
    ~ClsFileProcess();
    ClsFileProcess(const ClsFileProcess&) = delete;
    ClsFileProcess& operator=(const ClsFileProcess&) = delete;

    // Hands the file to the desktop's program and starts (or keeps) its edit session, whose changes
    // go to changed. 1 handed over; -1 not (no such file, or no program took it: reported in the
    // error window titled text 100, the session not started). window is the caller's; it stays
    // enabled.
    [[nodiscard]] qint16 FileOpen(const QString& path, QWidget* window, FileEditSession::Changed changed = {});

    // The session of a file, or none.
    [[nodiscard]] FileEditSession* session(const QString& path) const;
    [[nodiscard]] int sessionCount() const { return int(m_sessions.size()); }
    // Ends the session of a file (its copy is let go); nothing when it has none.
    void endSession(const QString& path);
    void endAll();

private:
    std::map<QString, std::unique_ptr<FileEditSession>> m_sessions;
};

} // namespace qv::files
