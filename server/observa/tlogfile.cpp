// The log writes through its TTextStream: with instant saving the stream holds one record at a
// time and is appended to the file (fsync) at once; with deferred saving it collects the run's
// records until Terminate. Before anything is appended the file is checked (prepareForWriting):
// that is where a log that still holds calls is protected from being emptied.
#include "tlogfile.h"

#include "logrecord.h"
#include "observaerrors.h"
#include "privatefile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUuid>

namespace qv::observa {
namespace {

Q_LOGGING_CATEGORY(lcLog, "qv.observa.log")

// A header carries its log's id as its fifth text; one of the first version has none and is named
// by a digest of what it holds.
QString headerId(const QStringList& params)
{
    if (params.size() >= 5 && !params.at(4).isEmpty())
        return params.at(4);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& param : params) {
        const QByteArray utf8 = param.toUtf8();
        digest.addData(QByteArray::number(utf8.size()) + ':');
        digest.addData(utf8);
    }
    return QStringLiteral("v1-") + QString::fromLatin1(digest.result().toHex());
}

ErrorInfo subscriptError()
{
    return ErrorInfo::make(err::SubscriptOutOfRange, {}, QString::fromLatin1(kSourceLogFile));
}

ErrorInfo fileAccessError(const QFile& file)
{
    return ErrorInfo{75, QString::fromLatin1(kSourceLogFile),
                     QStringLiteral("%1: %2").arg(file.fileName(), file.errorString())};
}

} // namespace

TLogFile::TLogFile()
    : m_clock([] { return QDateTime::currentDateTime(); })
{
    m_stream.setLineTerminator(QString::fromLatin1("\x11\x1b\r\n"));
}

TLogFile::~TLogFile()
{
    const Status status = terminate();
    if (!status.ok())
        qCWarning(lcLog) << "Operation log" << m_fileName << "not saved:" << status.error().description;
}

bool TLogFile::mentionsPassword(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\bF_\w*(PSWD|PASSWORD|PASSWD|PWHASH)\w*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        // The flag that asks for a password at start-up is no password.
        if (matches.next().captured(0).compare(u"F_VALIDITYPSWD", Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

QString TLogFile::FileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_fileName;
}

qint32 TLogFile::AccessMode() const
{
    QMutexLocker lock(&m_mutex);
    return m_accessMode;
}

qint32 TLogFile::SaveMode() const
{
    QMutexLocker lock(&m_mutex);
    return m_saveMode;
}

bool TLogFile::InstantlySaving() const
{
    QMutexLocker lock(&m_mutex);
    return m_instantlySaving;
}

bool TLogFile::Initialized() const
{
    QMutexLocker lock(&m_mutex);
    return m_initialized;
}

bool TLogFile::Terminated() const
{
    QMutexLocker lock(&m_mutex);
    return m_terminated;
}

void TLogFile::setClock(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}

Status TLogFile::Initialize(const QString& FileName, qint32 vAccessMode, qint32 vSaveMode, bool InstantlySaving,
                            const QString& ActiveDatabase)
{
    QMutexLocker lock(&m_mutex);
    m_fileName = FileName;
    m_accessMode = vAccessMode;
    m_saveMode = vSaveMode;
    m_instantlySaving = InstantlySaving;
    m_initialized = true;
    m_terminated = false;

    if (vAccessMode == amRead) {
        m_stream.Clear();
        m_readLogId.clear();
        m_readOrdinal = 0;
        return m_stream.LoadFromFile(FileName);
    }
    if (vAccessMode != amWrite)
        return makeError(errors::InvalidAccessMode, kSourceLogFile);

    if (InstantlySaving) {
        if (vSaveMode != slmAppend && vSaveMode != slmReplace)
            return makeError(errors::InvalidSaveMode, kSourceTextStream);
        m_stream.Clear();
        const Status prepared = prepareForWriting(vSaveMode == slmReplace);
        if (!prepared.ok())
            return prepared;
    }
    const QStringList header = {QStringLiteral("QUORVEL Sales System"), QStringLiteral("Data Server Operation Log"),
                                ActiveDatabase, m_clock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()};
    return logCall(dsiInitialize, aaInitialize, static_cast<qint32>(header.size()), header, 0);
}

Status TLogFile::prepareForWriting(bool mayEmpty)
{
    QFile file(m_fileName);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFile))
            return fileAccessError(file);
        return {};
    }

    TTextStream existing;
    const Status loaded = existing.LoadFromFile(m_fileName);
    if (!loaded.ok())
        return loaded;
    const detail::LogScan scan = detail::scanLog(existing, dsiInitialize);
    // Bytes that are no log may be someone's data: neither destroy nor extend them.
    if (scan.notALog)
        return makeError(errors::DamagedLog, kSourceLogFile);

    qint32 keep = scan.completeBytes;
    // A log whose calls have not gone anywhere yet is kept whatever the save mode says.
    if (mayEmpty && !scan.holdsCalls)
        keep = 0;
    if (keep != existing.DataLength()) {
        if (!file.open(QIODevice::ReadWrite) || !file.resize(keep) || !file.flush())
            return fileAccessError(file);
        file.close();
    }
    if (!file.setPermissions(kPrivateFile))
        return fileAccessError(file);
    return {};
}

Status TLogFile::saveStream(qint32 mode)
{
    if (mode != slmAppend && mode != slmReplace)
        return makeError(errors::InvalidSaveMode, kSourceTextStream);
    const Status prepared = prepareForWriting(mode == slmReplace);
    if (!prepared.ok())
        return prepared;
    return m_stream.SaveToFile(m_fileName, TTextStream::kAppend);
}

Status TLogFile::LogInterfaceCall(qint32 vInterface, qint32 vMethod, qint32 vParamCount, const QStringList& vParams,
                                  quint32 vSession)
{
    QMutexLocker lock(&m_mutex);
    return logCall(vInterface, vMethod, vParamCount, vParams, vSession);
}

Status TLogFile::logCall(qint32 vInterface, qint32 vMethod, qint32 vParamCount, const QStringList& vParams,
                         quint32 vSession)
{
    if (!m_initialized)
        return makeError(errors::NotInitialized, kSourceLogFile);
    if (m_accessMode != amWrite)
        return makeError(errors::WrongMode, kSourceLogFile);
    if (vParamCount > vParams.size())
        return subscriptError();

    detail::LogRecord record{vInterface, vMethod, {}, vSession};
    if (vParamCount > 0)
        record.params = vParams.first(vParamCount);
    for (const QString& param : std::as_const(record.params)) {
        if (mentionsPassword(param))
            return makeError(errors::PasswordInCall, kSourceLogFile);
    }
    const QByteArray bytes = detail::encodeLogRecord(record);

    if (!m_instantlySaving) {
        m_stream.WriteBytes(bytes);
        return {};
    }
    m_stream.Clear();
    m_stream.WriteBytes(bytes);
    return m_stream.SaveToFile(m_fileName, TTextStream::kAppend);
}

Result<TInvokeResult> TLogFile::FetchInterfaceCall(qint32& vInterface, qint32& vMethod, qint32& vParamCount,
                                                   QStringList& vParams)
{
    QMutexLocker lock(&m_mutex);
    if (!m_initialized)
        return makeError(errors::NotInitialized, kSourceLogFile);
    if (m_accessMode != amRead)
        return makeError(errors::WrongMode, kSourceLogFile);

    vParams = QStringList(kParamSlots);
    for (;;) {
        detail::LogRecord record;
        switch (detail::readLogRecord(m_stream, record)) {
        case detail::LogReadOutcome::End:
            return irFailed;
        case detail::LogReadOutcome::Damaged:
            return irFailed;
        case detail::LogReadOutcome::Torn:
        case detail::LogReadOutcome::NotALog:
            // Nothing after this point can be framed again: the rest of the log is unreadable.
            (void)m_stream.SeekTo(TTextStream::kSeekEnd);
            return irFailed;
        case detail::LogReadOutcome::Record:
            break;
        }
        if (record.interfaceCode == dsiInitialize)
            continue;
        vInterface = record.interfaceCode;
        vMethod = record.methodCode;
        vParamCount = static_cast<qint32>(record.params.size());
        for (qsizetype i = 0; i < record.params.size(); ++i) {
            if (i < vParams.size())
                vParams[i] = record.params.at(i);
            else
                vParams.append(record.params.at(i));
        }
        return irSucceeded;
    }
}

Result<TLogFile::Fetched> TLogFile::FetchLoggedCall(LoggedCall& call)
{
    QMutexLocker lock(&m_mutex);
    if (!m_initialized)
        return makeError(errors::NotInitialized, kSourceLogFile);
    if (m_accessMode != amRead)
        return makeError(errors::WrongMode, kSourceLogFile);
    for (;;) {
        detail::LogRecord record;
        switch (detail::readLogRecord(m_stream, record)) {
        case detail::LogReadOutcome::End:
            return Fetched::End;
        case detail::LogReadOutcome::Torn:
        case detail::LogReadOutcome::NotALog:
            (void)m_stream.SeekTo(TTextStream::kSeekEnd);
            return Fetched::End;
        case detail::LogReadOutcome::Damaged:
            call = LoggedCall{m_readLogId, ++m_readOrdinal, 0, 0, 0, {}};
            return Fetched::Damaged;
        case detail::LogReadOutcome::Record:
            break;
        }
        if (record.interfaceCode == dsiInitialize) {
            m_readLogId = headerId(record.params);
            m_readOrdinal = 0;
            continue;
        }
        call = LoggedCall{m_readLogId,         ++m_readOrdinal, record.session, record.interfaceCode,
                          record.methodCode, std::move(record.params)};
        return Fetched::Call;
    }
}

Status TLogFile::Terminate()
{
    QMutexLocker lock(&m_mutex);
    return terminate();
}

Status TLogFile::terminate()
{
    if (!m_initialized || m_terminated)
        return {};
    if (m_accessMode == amRead) {
        m_terminated = true;
        return {};
    }
    if (m_accessMode != amWrite)
        return makeError(errors::InvalidAccessMode, kSourceLogFile);
    if (!m_instantlySaving) {
        const Status saved = saveStream(m_saveMode);
        if (!saved.ok())
            return saved;
    }
    m_terminated = true;
    return {};
}

} // namespace qv::observa
