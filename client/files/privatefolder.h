// PrivateFolder: the working folder of one running client. The user's base folder lies under
// $XDG_RUNTIME_DIR (read from the environment: Qt's fallback when it is unset is a folder in /tmp
// that other accounts can guess), else under the user's cache folder; it is mode 0700, owned by the
// user and never a link. Inside it each running client has a folder of its own, made with a random
// name, whose lock file the client holds for as long as it runs. Opening sweeps the base folder:
// the folders whose lock nobody holds belonged to clients no longer running and are removed (links
// inside are removed, never followed); a running client's folder stays, whoever started it.
// Making the own folder and sweeping happen under one lock of the base folder, so a client being
// started is never taken for a dead one.
#pragma once

#include "result.h"

#include <QString>

namespace qv::files {

class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // $XDG_RUNTIME_DIR/quorvel-files when that variable names a folder, else
    // <cache folder>/quorvel/files.
    [[nodiscard]] static QString defaultBase();

    // Makes (or checks) the base folder, removes the folders of clients no longer running and makes
    // this client's own. A second open keeps the folder it has.
    [[nodiscard]] Status open(const QString& base = defaultBase());
    // This client's folder; empty before open.
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString base() const { return m_base; }
    // Lets the lock go (the next client's sweep removes the folder); open makes a new one.
    void release();

private:
    QString m_base;
    QString m_path;
    int m_lock = -1;
};

} // namespace qv::files
