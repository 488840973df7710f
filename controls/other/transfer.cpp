// Whole files between a local path and TBLFILE.F_FDATA through the caller's session, in blocks of
// 4,096 under the progress window, through the combined-document library's one block loop (which
// also refuses blocks of a wrong length). Between blocks the message loop turns once, so the Abort
// button and repainting work; the flag is read before the next block.
//
// A server error is taken when the failing call answers, before any abort or rollback clears the
// session's ErrInfo, so the report shows the call that failed.
#include "frmloadsavefile.h"
#include "mdlprocess.h"
#include "othertexts.h"

#include "docbundle/blocktransfer.h"
#include "docbundle/datacenterfilefield.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>

#include <limits>

namespace qv::other::MdlProcess {
namespace {

constexpr qint32 kBlockSize = qv::docbundle::kTransferBlockSize;
const QString kFileTable = QStringLiteral("TBLFILE");
const QString kDataColumn = QStringLiteral("F_FDATA");

void yieldToMessageLoop()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

qv::ErrorInfo fileError(const QFileDevice& file)
{
    return qv::ErrorInfo::make(75, QStringLiteral("Path/File access error: ") + file.errorString(), file.fileName());
}

qv::ErrorInfo serverError(qv::proxy::DataCenter& session)
{
    return session.ErrInfo().error();
}

// What a failed transfer reports: the server's error as information, else its run-time error.
void report(const QString& operation, const qv::ErrorInfo& server, const qv::ErrorInfo& runtime)
{
    if (server.number != 0)
        ShowErrMessage(operation, 0, otherText(1) + server.description);
    else
        ShowErrMessage(operation, qint32(runtime.number), runtime.description);
}

void applyProgress(FrmLoadSaveFile& window, qint64 size, qint64 k)
{
    if (const auto percent = progressPercent(size, k))
        window.showPercent(*percent);
}

// The transfer's own transaction: opened only when the session has none, ended only by its opener.
class OwnTransaction {
public:
    explicit OwnTransaction(qv::proxy::DataCenter& session) : m_session(session) {}
    void beginUnlessOpen()
    {
        if (m_session.InTransaction())
            return;
        (void)m_session.BeginTrans();
        m_opened = true;
    }
    void rollback()
    {
        if (std::exchange(m_opened, false))
            (void)m_session.RollbackTrans();
    }
    void commit()
    {
        if (std::exchange(m_opened, false))
            (void)m_session.CommitTrans();
    }

private:
    qv::proxy::DataCenter& m_session;
    bool m_opened = false;
};

} // namespace

QString recordsetQueryText(const QString& QueryString)
{
    if (QueryString.trimmed().toUpper().startsWith(QStringLiteral("SELECT ")))
        return QueryString;
    return QStringLiteral("SELECT * FROM ") + QueryString;
}

bool DCenterOpenRecordsetByString(qv::Recordset& Rs, const QString& QueryString)
{
    CloseRecordset(Rs);
    qv::proxy::DataCenter* session = g_DataCenter();
    if (!session)
        return true;
    return session->OpenRecordsetByString(Rs, recordsetQueryText(QueryString)) < 0;
}

void CloseRecordset(qv::Recordset& Rs)
{
    if (Rs.isOpen())
        Rs.close();
    Rs = qv::Recordset();
}

bool DeleteLocalFile(const QString& LocalPath)
{
    const QFileInfo info(LocalPath);
    if (info.isFile() || info.isSymLink())
        (void)QFile::remove(LocalPath);
    return false;
}

qint16 LoadFile(const QString& FileKey, const QString& LocalPath, QWidget* OwnerForm)
{
    const QString key = FileKey;
    const QString operation = otherText(100);
    qv::proxy::DataCenter* session = g_DataCenter();
    if (!session) {
        report(operation, {}, qv::ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set")));
        return -1;
    }
    OwnTransaction transaction(*session);
    QSaveFile file;
    qv::ErrorInfo server;
    qv::ErrorInfo runtime;
    const auto fail = [&]() -> qint16 {
        transaction.rollback();
        FrmLoadSaveFile::unload();
        // Whatever was written goes with the unfinished file; the target is left as it was.
        if (file.isOpen())
            file.cancelWriting();
        report(operation, server, runtime);
        return -1;
    };

    transaction.beginUnlessOpen();
    qv::Recordset row;
    const QString query = QStringLiteral("SELECT F_FILEID, F_FNAME, F_FSIZE, F_FTYPE FROM TBLFILE WHERE F_FILEID = ")
                          + qv::sqlliteral::quoteText(key);
    if (DCenterOpenRecordsetByString(row, query)) {
        server = serverError(*session);
        CloseRecordset(row);
        return fail();
    }
    if (row.bof() && row.eof()) {
        CloseRecordset(row);
        return fail();
    }
    const qv::Variant storedSize = row.value(u"F_FSIZE");
    const qv::Variant storedType = row.value(u"F_FTYPE");
    CloseRecordset(row);
    const bool sizeKnown = !storedSize.isMissing() && !storedType.isMissing();
    const qint64 size = sizeKnown ? storedSize.toLong().valueOr(0) : 0;

    const std::shared_ptr<qv::proxy::LongDataField> field = session->FileField();
    if (!field) {
        server = serverError(*session);
        return fail();
    }
    const qint32 total = field->InitLoading(kFileTable, key, kDataColumn, kBlockSize);
    if (total < 0) {
        server = serverError(*session);
        return fail();
    }

    const auto loaded = FrmLoadSaveFile::load(OwnerForm);
    if (!loaded.ok()) {
        (void)field->AbortLoading();
        runtime = loaded.error();
        return fail();
    }
    QPointer<FrmLoadSaveFile> window = loaded.value();
    window->setOperation(otherText(503), LocalPath);
    window->showOverOwner();

    (void)DeleteLocalFile(LocalPath);
    file.setFileName(LocalPath);
    if (!file.open(QIODevice::WriteOnly)) {
        (void)field->AbortLoading();
        runtime = fileError(file);
        return fail();
    }
    // The stored size drives the percentage shown before each block; after the last one nothing is
    // shown. An unknown size or type hides the percentage.
    const auto showBefore = [&](qint64 k) {
        if (!window)
            return;
        if (sizeKnown)
            applyProgress(*window, size, k);
        else
            window->hideProgress();
        yieldToMessageLoop();
    };
    if (total > 0)
        showBefore(0);
    qv::docbundle::DataCenterFileField blocks(field);
    qv::docbundle::BlockHooks hooks;
    // A window gone from under the transfer counts as an abort.
    hooks.aborted = [&] { return !window || window->IsAbort; };
    hooks.progressed = [&](const qv::docbundle::BlockStep& step) {
        if (step.bytes < step.total)
            showBefore(step.blocks);
    };
    const qv::docbundle::BlockRun run = qv::docbundle::receiveBlocks(blocks, total, file, hooks);
    switch (run.end) {
    case qv::docbundle::BlockEnd::Done:
        break;
    case qv::docbundle::BlockEnd::Aborted:
        (void)field->AbortLoading();
        return fail();
    case qv::docbundle::BlockEnd::ServerFailed:
        server = serverError(*session);
        return fail();
    case qv::docbundle::BlockEnd::LocalFailed:
        (void)field->AbortLoading();
        runtime = fileError(file);
        return fail();
    case qv::docbundle::BlockEnd::BadBlock:
        (void)field->AbortLoading();
        runtime = run.error;
        return fail();
    }
    if (!file.commit()) {
        runtime = fileError(file);
        return fail();
    }
    // Nothing was written in the database; the rollback releases the row.
    transaction.rollback();
    FrmLoadSaveFile::unload();
    return 0;
}

qint16 SaveFile(const QString& FileKey, const QString& LocalPath, QWidget* OwnerForm)
{
    const QString key = FileKey;
    const QString path = LocalPath;
    const QString operation = QStringLiteral("SaveFile");
    qv::proxy::DataCenter* session = g_DataCenter();
    if (!session) {
        report(operation, {}, qv::ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set")));
        return 1;
    }
    OwnTransaction transaction(*session);
    QFile file;
    qv::ErrorInfo server;
    qv::ErrorInfo runtime;
    const auto fail = [&](qint16 result) -> qint16 {
        transaction.rollback();
        FrmLoadSaveFile::unload();
        if (file.isOpen())
            file.close();
        report(operation, server, runtime);
        return result;
    };
    // Server errors 0x80040001 and above (as signed numbers), 0 and positive numbers answer 2.
    const auto byServerError = [&]() -> qint16 { return qint32(server.number) > qint32(0x80040000u) ? 2 : 1; };

    const QFileInfo info(path);
    if (!info.exists()) {
        runtime = qv::ErrorInfo::make(53, QStringLiteral("File not found"), path);
        return fail(1);
    }
    if (!info.isFile()) {
        runtime = qv::ErrorInfo::make(75, QStringLiteral("Path/File access error"), path);
        return fail(1);
    }
    if (info.size() > std::numeric_limits<qint32>::max()) {
        runtime = qv::ErrorInfo::make(qv::err::Overflow);
        return fail(1);
    }
    const QString baseName = info.completeBaseName();
    const QString extension = info.suffix();
    const qint32 size = qint32(info.size());

    transaction.beginUnlessOpen();
    const auto loaded = FrmLoadSaveFile::load(OwnerForm);
    if (!loaded.ok()) {
        runtime = loaded.error();
        return fail(1);
    }
    QPointer<FrmLoadSaveFile> window = loaded.value();
    window->setOperation(otherText(504), path);
    window->showOverOwner();

    const QString setList = QStringLiteral("F_FNAME = ") + qv::sqlliteral::quoteText(baseName) + QStringLiteral(", F_FSIZE = ")
                            + QString::number(size) + QStringLiteral(", F_FTYPE = ") + qv::sqlliteral::quoteText(extension);
    if (session->Update(kFileTable, setList, QString(), QStringLiteral("F_FILEID = ") + qv::sqlliteral::quoteText(key)) != 0) {
        server = serverError(*session);
        return fail(1);
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        runtime = fileError(file);
        return fail(1);
    }
    // An empty file is never stored.
    if (size < 1)
        return fail(1);
    const std::shared_ptr<qv::proxy::LongDataField> field = session->FileField();
    if (!field) {
        server = serverError(*session);
        return fail(byServerError());
    }
    if (field->InitSaving(kFileTable, key, kDataColumn) < 0) {
        server = serverError(*session);
        return fail(byServerError());
    }
    // The percentage of a full block is shown before it goes; the last, shorter block shows none.
    const qint32 fullBlocks = size / kBlockSize;
    const auto showBefore = [&](qint64 i) {
        if (!window)
            return;
        applyProgress(*window, size, i);
        yieldToMessageLoop();
    };
    if (fullBlocks >= 1)
        showBefore(1);
    qv::docbundle::DataCenterFileField blocks(field);
    qv::docbundle::BlockHooks hooks;
    hooks.aborted = [&] { return !window || window->IsAbort; };
    hooks.progressed = [&](const qv::docbundle::BlockStep& step) {
        if (step.blocks < fullBlocks)
            showBefore(step.blocks + 1);
    };
    const qv::docbundle::BlockRun run = qv::docbundle::sendBlocks(blocks, file, size, hooks);
    switch (run.end) {
    case qv::docbundle::BlockEnd::Done:
        break;
    case qv::docbundle::BlockEnd::Aborted:
        (void)field->AbortSaving();
        return fail(1);
    case qv::docbundle::BlockEnd::ServerFailed:
        // Taken before the abort, which clears the session's error.
        server = serverError(*session);
        (void)field->AbortSaving();
        return fail(2);
    case qv::docbundle::BlockEnd::LocalFailed:
        (void)field->AbortSaving();
        runtime = fileError(file);
        return fail(1);
    case qv::docbundle::BlockEnd::BadBlock:
        (void)field->AbortSaving();
        runtime = run.error;
        return fail(1);
    }
    if (field->SubmitSaving() < 0) {
        server = serverError(*session);
        return fail(byServerError());
    }
    file.close();
    transaction.commit();
    FrmLoadSaveFile::unload();
    return 0;
}

} // namespace qv::other::MdlProcess
