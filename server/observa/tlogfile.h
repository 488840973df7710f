// TLogFile: the data server's operation log. Each successful data-changing call of the server is
// appended as one record (interface code, method code, the call's arguments as texts) so that the
// calls can later be read back in order and sent to another data server.
//
// Record layout on disk (all integers little-endian):
//     "QVLS"  u32 payload length  | payload
//     payload: i32 interface, i32 method, u32 session, u32 parameter count, then per parameter
//              u32 byte length and the parameter's UTF-8 bytes
// Every value survives unchanged: no character can end a record or a parameter early. The session
// tells the calls of concurrent server sessions apart, so that a reader can rebuild each
// session's transactions; records of the first version ("QVLR", no session) are still read.
// Each header record names its log with an id of its own, so that a reader can tell which calls
// of which log it has already handled (see FetchLoggedCall).
// Writing: records are only ever appended; with instant saving each record is on disk (fsync) when
// LogInterfaceCall answers. A log that still holds calls is never emptied: a replace on such a file
// keeps it and appends. A record cut short by a crash at the end of the file is dropped before new
// records are appended; a file that is not a log at all is refused rather than overwritten.
// Calls whose parameters name a password column are refused and never reach the file.
// New log files are created with mode 0600, and an existing log is set to 0600 when opened for
// writing. All sessions of the data server share one log: every member takes the log's lock.
#pragma once

#include "logenums.h"
#include "result.h"
#include "ttextstream.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv::observa {

class TLogFile {
public:
    // Parameters a reader always receives room for; records may carry more.
    static constexpr int kParamSlots = 16;

    // One call record as the upload reads it, with where it stands.
    struct LoggedCall {
        // The id of the header the record follows: its own id, or for a header of the first
        // version (which has none) a digest of its texts. Empty before the first header.
        QString logId;
        // The record's place among the records after that header, from 1 (damaged ones count).
        qint32 ordinal = 0;
        quint32 session = 0;
        qint32 interfaceCode = 0;
        qint32 methodCode = 0;
        QStringList params;
    };
    enum class Fetched { Call, Damaged, End };

    TLogFile();
    // Runs Terminate; a failure there is logged.
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Prepares the log. amRead loads the file for FetchInterfaceCall. amWrite (instant saving)
    // checks the file, drops a torn last record, empties it when it holds no calls and vSaveMode is
    // slmReplace, and appends the header record (product title, "Data Server Operation Log",
    // ActiveDatabase, the local time "yyyy-mm-dd hh:mm:ss", a new id of this log). Any other
    // mode: InvalidAccessMode.
    Status Initialize(const QString& FileName, qint32 vAccessMode, qint32 vSaveMode = slmReplace,
                      bool InstantlySaving = true, const QString& ActiveDatabase = {});

    // Appends one record with the first vParamCount texts of vParams. NotInitialized before
    // Initialize, WrongMode when not writing, SubscriptOutOfRange (9) when vParamCount exceeds the
    // list, PasswordInCall when a parameter names a password column; nothing is written then.
    // vSession names the server session that made the call (0: none).
    Status LogInterfaceCall(qint32 vInterface, qint32 vMethod, qint32 vParamCount, const QStringList& vParams,
                            quint32 vSession = 0);

    // Reads the next call record, passing over header records. irSucceeded with the codes, the
    // parameters (at least kParamSlots entries, empty beyond vParamCount) and their count; irFailed
    // at the end of the log and for a damaged record (which counts as read). NotInitialized before
    // Initialize, WrongMode when not reading.
    [[nodiscard]] Result<TInvokeResult> FetchInterfaceCall(qint32& vInterface, qint32& vMethod, qint32& vParamCount,
                                                           QStringList& vParams);

    // Reads the next record after the headers with its log id, ordinal and session: Call, Damaged
    // (consumed; call holds its log id and ordinal) or End (also at a torn or foreign rest).
    // NotInitialized before Initialize, WrongMode when not reading.
    [[nodiscard]] Result<Fetched> FetchLoggedCall(LoggedCall& call);

    // Ends the use of the log once; with deferred saving the collected records are written here.
    // InvalidAccessMode for a log initialised with an invalid mode.
    Status Terminate();

    [[nodiscard]] QString FileName() const;
    [[nodiscard]] qint32 AccessMode() const;
    [[nodiscard]] qint32 SaveMode() const;
    [[nodiscard]] bool InstantlySaving() const;
    [[nodiscard]] bool Initialized() const;
    [[nodiscard]] bool Terminated() const;

    // The clock of the header record (tests fix it).
    void setClock(std::function<QDateTime()> clock);

    // True when the text names a password column (F_...PSWD, F_...PASSWORD and the like).
    [[nodiscard]] static bool mentionsPassword(const QString& text);

private:
    Status logCall(qint32 vInterface, qint32 vMethod, qint32 vParamCount, const QStringList& vParams,
                   quint32 vSession);
    Status terminate();
    // Checks the file before appending to it; empties it when allowed.
    Status prepareForWriting(bool mayEmpty);
    Status saveStream(qint32 mode);

    mutable QMutex m_mutex;
    QString m_fileName;
    qint32 m_accessMode = smNone;
    qint32 m_saveMode = slmNone;
    bool m_instantlySaving = true;
    TTextStream m_stream;
    bool m_initialized = false;
    bool m_terminated = false;
    std::function<QDateTime()> m_clock;
    // Where the reader stands: the id of the last header and the records read after it.
    QString m_readLogId;
    qint32 m_readOrdinal = 0;
};

} // namespace qv::observa
