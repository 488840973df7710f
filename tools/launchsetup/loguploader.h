// LogUploader: replays the local data server's operation log on another data server, through a
// session the caller has logged in there, so that the other server's guard and the user's rights
// judge every call. The calls of one server session between BeginTrans and CommitTrans are one
// group, replayed in one transaction there; a call outside a transaction is a group of its own. A
// group its session rolled back (or never ended) changed nothing here and is skipped; a group with
// a refused call is rolled back there whole. Each group's records are marked as uploaded in the
// same transaction as its calls, so a second upload of the same log applies nothing twice. The log
// file itself is left as it is.
//
// A call that names a user by the id it has where the log was made is not replayed, and an insert
// only when the uploading user may create a record of its table (uploadrights.h).
//
// One InvokeFinished per log record (headers aside) tells how it went: 1 when its group is applied
// there (now or by an earlier upload) or was skipped, 0 when it was not applied. Groups are replayed
// in the order they ended in the log, the order in which they became visible where they were made.
#pragma once

#include "result.h"
#include "tlogfile.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace qv::proxy {
class DataCenter;
}

namespace qv::launchsetup {

class UploadCreateRights;

class LogUploader : public QObject {
    Q_OBJECT
public:
    // The log to upload: the operation log file of the local data server.
    explicit LogUploader(QString logFile, QObject* parent = nullptr);
    ~LogUploader() override;

    // Takes the logged-in session on the other server; the reference is left as the session the
    // uploader works with. Refuses none and a session that is not logged in.
    [[nodiscard]] Status AttachDataCenter(std::shared_ptr<proxy::DataCenter>& dataCenter);
    // Reads the whole log and replays it; InvokeFinished comes once per record before it returns.
    // Fails (at once) when the log cannot be read or the other server cannot say what it holds.
    [[nodiscard]] Status UploadLog();
    // The closing step: nothing stays open on the other server and the session is let go.
    [[nodiscard]] Status FinishUpload();

signals:
    void InvokeFinished(qint32 InvokeResult);

private:
    using LoggedCall = observa::TLogFile::LoggedCall;
    struct Group {
        QList<LoggedCall> calls;
        bool tainted = false; // a damaged record may have belonged to it
    };

    [[nodiscard]] Status enterLog(const QString& logId);
    void take(LoggedCall call);
    void apply(const Group& group);
    [[nodiscard]] Status replayGroup(const Group& group);
    [[nodiscard]] Status replay(const LoggedCall& call);
    [[nodiscard]] Status remoteError() const;
    void report(const Group& group, qint32 result);
    // Groups left open when their log ends were never committed where they were made.
    void dropOpenGroups();

    QString m_logFile;
    std::shared_ptr<proxy::DataCenter> m_dataCenter;
    std::unique_ptr<UploadCreateRights> m_createRights;
    QString m_logId;
    QSet<qint32> m_uploaded; // ordinals of m_logId already applied on the other server
    QHash<quint32, Group> m_open;
};

} // namespace qv::launchsetup
