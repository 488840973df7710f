// The file store's transfers: a local file into TBLFILE.F_FDATA of an existing row and back, through
// the session's FileField and the one block loop of docbundle/blocktransfer.h, with the progress
// window over the caller's window. The window's rules are the file store's own: the whole-number
// percentage changes only when it differs from the one before; the upload reads Abort before each
// full block (the last, shorter block goes without), the download before each block; after each
// test the event loop turns once so the window repaints and its Cancel button can be pressed.
// A download asks the server for many blocks per call (the round trips, not the bytes, were its
// cost); the loop still tests and counts block by block, so the window's rules stay as they are.
// Without a window nothing is shown and the event loop is left alone: no window disables anything,
// so a turn could start a second transfer on the session's one FileField.
//
// A server error is taken when the failing call answers, before an abort or a rollback touches
// the session's ErrInfo. A transaction is opened only when the session has none and only its
// opener ends it.
#include "mdlfile.h"

#include "filestexts.h"
#include "localfiles.h"

#include "docbundle/blocktransfer.h"
#include "docbundle/datacenterfilefield.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "frmloadsavefile.h"
#include "mdlprocess.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {
namespace {

constexpr qint32 kBlockSize = docbundle::kTransferBlockSize;
constexpr qint32 kLoadCallSize = docbundle::kMaxLoadCallSize;
static_assert(kLoadCallSize == proxy::LongDataField::kMaxLoadBlockSize, "the server hands out this much per call");
const QString kFileTable = QStringLiteral("TBLFILE");
const QString kDataColumn = QStringLiteral("F_FDATA");
// "File not found." of the file store, as a component error.
constexpr quint32 kNoLocalFile = 0x80040326u;
// Server refusals lie above this number (compared as signed 32-bit numbers).
constexpr quint32 kRefusalFloor = 0x80040200u;

void yieldToEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The integer part of j x 100 / N before full block j of an upload of N full blocks.
double uploadShare(qint64 j, qint64 fullBlocks)
{
    return std::floor(double(j) * 100.0 / double(fullBlocks));
}

// The integer part of c x 100 / (F / 4,096) with c blocks received of a stored size F.
double downloadShare(qint64 c, qint64 size)
{
    return std::floor(double(c) * 100.0 / (double(size) / double(kBlockSize)));
}

ErrorInfo fileError(const QFileDevice& file)
{
    return ErrorInfo::make(75, QStringLiteral("Path/File access error: ") + file.errorString(), file.fileName());
}

// A server error as the session's error report shows it; else the run-time error under caption.
void report(const QString& caption, const ErrorInfo& server, const ErrorInfo& runtime)
{
    const bool fromServer = server.number != 0;
    qint32 number = qint32(fromServer ? server.number : runtime.number);
    QString description = fromServer ? server.description : runtime.description;
    const QString title = fromServer && !server.source.isEmpty() ? server.source : caption;
    dialogs::ErrorReporter::instance().ShowErrMessage(title, number, description);
}

class OwnTransaction {
public:
    explicit OwnTransaction(proxy::DataCenter& session) : m_session(session) {}
    ~OwnTransaction() { rollback(); }
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;
    // False when the session had none and the server refused to open one.
    [[nodiscard]] bool beginUnlessOpen()
    {
        if (m_session.InTransaction())
            return true;
        if (m_session.BeginTrans() != 0)
            return false;
        m_opened = true;
        return true;
    }
    void rollback()
    {
        if (std::exchange(m_opened, false))
            (void)m_session.RollbackTrans();
    }
    [[nodiscard]] bool commit()
    {
        if (!std::exchange(m_opened, false))
            return true;
        return m_session.CommitTrans() == 0;
    }

private:
    proxy::DataCenter& m_session;
    bool m_opened = false;
};

// The progress window of one transfer over parent, with the file store's texts; none without a
// parent. The window takes its font from the library's parent form, which is the caller's window
// when the program has set none.
class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, const QString& operation, const QString& path)
    {
        if (!parent)
            return;
        if (!other::MdlProcess::g_ParentForm()) {
            other::MdlProcess::setG_ParentForm(parent);
            m_setParentForm = true;
        }
        const Result<other::FrmLoadSaveFile*> loaded = other::FrmLoadSaveFile::load(parent);
        if (!loaded.ok()) {
            m_error = loaded.error();
            return;
        }
        m_window = loaded.value();
        m_window->setOperation(operation, path);
        m_window->Lbl_Completeing()->setText(filesText(TxtCompleted));
        m_window->Lbl_Completeing()->adjustSize();
        m_window->Cmd_Abort()->setText(filesText(TxtCancel));
        m_window->showOverOwner();
    }
    ~ProgressWindow()
    {
        close();
        if (m_setParentForm)
            other::MdlProcess::setG_ParentForm(nullptr);
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    [[nodiscard]] const ErrorInfo& error() const { return m_error; }
    // A window gone from under the transfer counts as Cancel.
    [[nodiscard]] bool aborted() const { return !m_window || m_window->IsAbort; }
    void show(double share)
    {
        if (!m_window)
            return;
        const int percent = int(std::clamp(share, 0.0, 100.0));
        m_window->Pgb_Completeing()->setValue(percent);
        m_window->Lbl_Completeing()->setText(filesText(TxtCompleted) + QStringLiteral("  ") + QString::number(percent)
                                             + u'%');
        m_window->Lbl_Completeing()->adjustSize();
    }
    void hidePercentage()
    {
        if (m_window)
            m_window->hideProgress();
    }
    void close()
    {
        if (m_window)
            other::FrmLoadSaveFile::unload();
        m_window = nullptr;
    }

private:
    QPointer<other::FrmLoadSaveFile> m_window;
    ErrorInfo m_error;
    bool m_setParentForm = false;
};

// Gives the keyboard focus back to the control that had it when the transfer began.
class FocusBack {
public:
    FocusBack() : m_focus(QApplication::focusWidget()) {}
    void restore()
    {
        if (m_focus)
            m_focus->setFocus();
    }

private:
    QPointer<QWidget> m_focus;
};

// The file a download writes: made exclusively beside the target, renamed over it once complete
// (a link standing at the target is replaced, never followed), removed otherwise.
class PartialFile {
public:
    explicit PartialFile(const QString& target) : m_target(target) {}
    ~PartialFile() { discard(); }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    [[nodiscard]] Status open()
    {
        QByteArray pattern = QFile::encodeName(QFileInfo(m_target).absolutePath()) + "/.quorvel-partial-XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return systemError(errno, m_target);
        m_path = QFile::decodeName(pattern);
        if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fileError(m_file);
        }
        return {};
    }
    [[nodiscard]] QFile& device() { return m_file; }
    [[nodiscard]] Status commit()
    {
        if (!m_file.flush())
            return fileError(m_file);
        // The target's own mode is kept when it was a file already.
        struct stat st {};
        if (::stat(QFile::encodeName(m_target).constData(), &st) == 0 && S_ISREG(st.st_mode))
            (void)::fchmod(m_file.handle(), st.st_mode & 07777);
        m_file.close();
        if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
            return systemError(errno, m_target);
        m_path.clear();
        return {};
    }
    void discard()
    {
        if (m_file.isOpen())
            m_file.close();
        if (!m_path.isEmpty())
            (void)removeFile(m_path);
        m_path.clear();
    }

private:
    QString m_target;
    QString m_path;
    QFile m_file;
};

} // namespace

qint16 MdlFile::SaveFile(const QString& FileID, const QString& Path, QWidget* ParentForm)
{
    const QString caption = QStringLiteral("SaveFile");
    const QString key = FileID;
    const QString path = Path;
    FocusBack focus;
    ErrorInfo server;
    ErrorInfo runtime;
    if (!m_session) {
        report(caption, {}, ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set")));
        return 1;
    }
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        report(caption, {}, ErrorInfo::make(kNoLocalFile, filesText(TxtFileNotFound), caption));
        focus.restore();
        return 1;
    }
    proxy::DataCenter& session = *m_session;
    OwnTransaction transaction(session);
    QFile file;
    std::unique_ptr<ProgressWindow> window;
    const auto fail = [&](qint16 result) -> qint16 {
        transaction.rollback();
        window.reset();
        if (file.isOpen())
            file.close();
        report(caption, server, runtime);
        focus.restore();
        return result;
    };
    const auto byServerError = [&]() -> qint16 { return qint32(server.number) > qint32(kRefusalFloor) ? 2 : 1; };

    if (!S_ISREG(st.st_mode)) {
        runtime = ErrorInfo::make(75, QStringLiteral("Path/File access error"), path);
        return fail(1);
    }
    if (st.st_size > std::numeric_limits<qint32>::max()) {
        runtime = ErrorInfo::make(err::Overflow);
        return fail(1);
    }
    const qint32 size = qint32(st.st_size);
    if (!transaction.beginUnlessOpen()) {
        server = session.ErrInfo().error();
        return fail(1);
    }
    window = std::make_unique<ProgressWindow>(ParentForm, filesText(TxtSaving), path);
    if (window->error().isError()) {
        runtime = window->error();
        return fail(1);
    }
    if (session.Update(kFileTable, QStringLiteral("F_FSIZE=") + QString::number(size), QString(),
                       QStringLiteral("F_FILEID=") + sqlliteral::quoteText(key))
        != 0) {
        server = session.ErrInfo().error();
        return fail(1);
    }
    // Nothing here keeps other programs from reading, so a file another program holds (its lock
    // file beside it, or a process of the user with it open) is not taken while it may change.
    if (const InUse use = fileInUse(path); use == InUse::LockFile || use == InUse::OpenByProcess) {
        runtime = ErrorInfo::make(70, QStringLiteral("Permission denied"), path);
        return fail(1);
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        runtime = fileError(file);
        return fail(1);
    }
    const std::shared_ptr<proxy::LongDataField> field = session.FileField();
    if (!field) {
        server = session.ErrInfo().error();
        return fail(byServerError());
    }
    // An empty file empties the stored content too, so F_FSIZE 0 never stands beside older bytes.
    if (field->InitSaving(kFileTable, key, kDataColumn) < 0) {
        server = session.ErrInfo().error();
        return fail(byServerError());
    }
    const qint64 fullBlocks = size / kBlockSize;
    qint64 sent = 0;
    std::unique_ptr<docbundle::LongDataField> blocks = std::make_unique<docbundle::DataCenterFileField>(field);
    if (m_wrapFileField)
        blocks = m_wrapFileField(std::move(blocks));
    docbundle::BlockHooks hooks;
    hooks.aborted = [&] {
        if (!ParentForm || sent >= fullBlocks * kBlockSize)
            return false;
        if (window->aborted())
            return true;
        const qint64 j = sent / kBlockSize + 1;
        if (const double share = uploadShare(j, fullBlocks); share != uploadShare(j - 1, fullBlocks))
            window->show(share);
        yieldToEvents();
        return false;
    };
    hooks.progressed = [&](const docbundle::BlockStep& step) { sent = step.bytes; };
    const docbundle::BlockRun run = docbundle::sendBlocks(*blocks, file, size, hooks);
    switch (run.end) {
    case docbundle::BlockEnd::Done:
        break;
    case docbundle::BlockEnd::Aborted:
        // The staged blocks are dropped; the row keeps its earlier content.
        (void)field->AbortSaving();
        return fail(1);
    case docbundle::BlockEnd::ServerFailed:
        server = session.ErrInfo().error();
        (void)field->AbortSaving();
        return fail(2);
    case docbundle::BlockEnd::LocalFailed:
        runtime = fileError(file);
        (void)field->AbortSaving();
        return fail(1);
    case docbundle::BlockEnd::BadBlock:
        runtime = run.error;
        (void)field->AbortSaving();
        return fail(1);
    }
    if (field->SubmitSaving() < 0) {
        server = session.ErrInfo().error();
        return fail(byServerError());
    }
    if (ParentForm && size > 0) {
        window->show(100);
        yieldToEvents();
    }
    file.close();
    if (!transaction.commit()) {
        server = session.ErrInfo().error();
        return fail(1);
    }
    window.reset();
    focus.restore();
    return 0;
}

qint16 MdlFile::LoadFile(const QString& FileID, QString& Path, QWidget* ParentForm)
{
    const QString caption = filesText(TxtError);
    const QString key = FileID;
    const QString path = Path;
    FocusBack focus;
    ErrorInfo server;
    ErrorInfo runtime;
    std::unique_ptr<OwnTransaction> transaction;
    std::unique_ptr<ProgressWindow> window;
    PartialFile partial(path);
    const auto fail = [&]() -> qint16 {
        if (transaction)
            transaction->rollback();
        window.reset();
        partial.discard();
        // The empty file a fresh name left goes with the path; a file that held something before
        // stays as it was, since nothing was written into it.
        struct stat st {};
        const QByteArray target = QFile::encodeName(Path);
        if (!Path.isEmpty() && ::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
            (void)DeleteTempFile(Path);
        } else {
            if (!Path.isEmpty() && Path == m_copy.path)
                setTempFile(QString());
            Path.clear();
        }
        report(caption, server, runtime);
        focus.restore();
        return -1;
    };
    if (!m_session) {
        runtime = ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"));
        return fail();
    }
    if (path.isEmpty()) {
        runtime = ErrorInfo::make(75, QStringLiteral("Path/File access error"));
        return fail();
    }
    proxy::DataCenter& session = *m_session;
    transaction = std::make_unique<OwnTransaction>(session);
    if (!transaction->beginUnlessOpen()) {
        server = session.ErrInfo().error();
        return fail();
    }
    Recordset row;
    const QString query = QStringLiteral("Select F_FILEID,F_FNAME,F_FSIZE,F_FTYPE from TBLFILE where F_FILEID=")
                          + sqlliteral::quoteText(key);
    if (session.OpenRecordsetByString(row, query) < 0) {
        server = session.ErrInfo().error();
        return fail();
    }
    if (!row.isOpen() || (row.bof() && row.eof())) {
        runtime = ErrorInfo::make(err::NoCurrentRecord);
        return fail();
    }
    const Variant storedSize = row.value(u"F_FSIZE");
    const bool typeUnknown = row.value(u"F_FTYPE").isMissing();
    row.close();
    const qint64 size = storedSize.isMissing() ? 0 : storedSize.toLong().valueOr(0);

    const std::shared_ptr<proxy::LongDataField> field = session.FileField();
    if (!field) {
        server = session.ErrInfo().error();
        return fail();
    }
    const qint32 total = field->InitLoading(kFileTable, key, kDataColumn, kLoadCallSize);
    if (total < 0) {
        server = session.ErrInfo().error();
        return fail();
    }
    window = std::make_unique<ProgressWindow>(ParentForm, filesText(TxtLoading), path);
    if (window->error().isError()) {
        (void)field->AbortLoading();
        runtime = window->error();
        return fail();
    }
    if (typeUnknown)
        window->hidePercentage();
    if (const Status opened = partial.open(); !opened.ok()) {
        (void)field->AbortLoading();
        runtime = opened.error();
        return fail();
    }
    if (size <= 0) {
        // Nothing to fetch by the row's own account: the local file stays empty.
        (void)field->AbortLoading();
    } else {
        qint64 received = 0;
        std::unique_ptr<docbundle::LongDataField> blocks = std::make_unique<docbundle::DataCenterFileField>(field);
        if (m_wrapFileField)
            blocks = m_wrapFileField(std::move(blocks));
        docbundle::BlockHooks hooks;
        hooks.aborted = [&] {
            if (!ParentForm)
                return false;
            if (window->aborted())
                return true;
            if (!typeUnknown) {
                if (const double share = downloadShare(received, size); share != downloadShare(received - 1, size))
                    window->show(share);
            }
            yieldToEvents();
            return false;
        };
        hooks.progressed = [&](const docbundle::BlockStep& step) { received = step.blocks; };
        const docbundle::BlockRun run = docbundle::receiveBlocks(*blocks, total, partial.device(), hooks, kLoadCallSize);
        switch (run.end) {
        case docbundle::BlockEnd::Done:
            break;
        case docbundle::BlockEnd::Aborted:
            (void)field->AbortLoading();
            return fail();
        case docbundle::BlockEnd::ServerFailed:
            server = session.ErrInfo().error();
            return fail();
        case docbundle::BlockEnd::LocalFailed:
            runtime = fileError(partial.device());
            (void)field->AbortLoading();
            return fail();
        case docbundle::BlockEnd::BadBlock:
            runtime = run.error;
            (void)field->AbortLoading();
            return fail();
        }
    }
    if (const Status committed = partial.commit(); !committed.ok()) {
        runtime = committed.error();
        return fail();
    }
    // A download writes nothing in the database; the rollback releases the row.
    transaction->rollback();
    window.reset();
    focus.restore();
    return 0;
}

} // namespace qv::files
