// The operation-log upload end to end: a local data server (reached through its socket, its
// operation log on) records the calls of two sessions; a second data server listening with TLS on
// 127.0.0.1 is the remote server, where the user "carol" logs in with her password and may change
// accounts but not contacts. The progress dialog runs offscreen, its boxes go to a recording port
// and the login dialog is answered by the test.
#include "dialoguploadingindicator.h"
#include "globaldeclare.h"
#include "loguploader.h"
#include "uploadrights.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "frmlogin.h"
#include "language.h"
#include "logenums.h"
#include "objectactivator.h"
#include "passwordhash.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "registrystore.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tconninfo.h"
#include "tglobalsettings.h"
#include "tlogfile.h"
#include "tobservator.h"

#include "db/connection.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace qv::launchsetup {
namespace {

using datahost::test::DataHostFixture;
using datahost::test::kCarolPassword;

// The two ids differ on purpose of the checks: a row made by the local runner carries 5 and one
// replayed through carol's session carries 3, so F_CREATORID tells which session wrote it.
constexpr qint32 kRunner = 5;
constexpr qint32 kCarol = 3;

// One data server in the test's process over its fixture, its settings read from the registry
// store the fixture set up (two fixtures in one process each keep their own).
class Host {
public:
    // A constructor has no return value, so each failure is kept in m_problem. After an early
    // return m_server is still null and the session methods would dereference it, so problem() has
    // to be checked before they are used.
    explicit Host(bool overTls)
        : m_store(registry::RegistryStore::standard())
    {
        if (!m_fixture.ok()) {
            m_problem = m_fixture.error().description;
            return;
        }
        // Comes before the server starts; localSession() logs in without a name or password and
        // depends on this account being known.
        m_fixture.addCurrentAccount();
        observa::TObservator::Environment env = observa::TObservator::defaultEnvironment();
        // The lambdas capture this copy by value, so they hold no pointer to the Host, and each
        // server keeps the registry store of its own fixture.
        const registry::RegistryStore store = m_store;
        env.makeSettings = [store] { return std::make_shared<config::TGlobalSettings>(QStringLiteral("test"), store); };
        env.makeConnInfo = [store] { return std::make_shared<config::TConnInfo>(QStringLiteral("test"), store); };
        auto observator = std::make_shared<observa::TObservator>(env);
        // The factory hands out the one observator made above, however often the server asks for
        // it.
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        datahost::DataHostOptions options;
        options.socketPath = m_fixture.home() + QStringLiteral("/run/datahost.socket");
        if (overTls) {
            const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
            if (openssl.isEmpty() || !m_fixture.makeServerCertificate(openssl, QStringLiteral("127.0.0.1"))) {
                m_problem = QStringLiteral("openssl could not make a test certificate");
                return;
            }
            options.listenAddress = QHostAddress::LocalHost;
            options.tlsCertificate = m_fixture.serverCertificate();
            options.tlsKey = m_fixture.serverKey();
        }
        if (const Status started = m_server->start(options, m_fixture.databasePath()); !started.ok())
            m_problem = started.error().description;
    }
    // The destructor body runs before any member is destroyed, so the server is closed while the
    // fixture with its database and home directory still exists. The null check covers a
    // constructor that returned early.
    ~Host()
    {
        if (m_server)
            m_server->close();
    }

    [[nodiscard]] const QString& problem() const { return m_problem; }
    [[nodiscard]] DataHostFixture& fixture() { return m_fixture; }
    [[nodiscard]] QString logFile() const { return m_fixture.home() + QStringLiteral("/operations.log"); }

    // A session through the socket, logged in as the account that runs the tests.
    std::unique_ptr<proxy::DataCenter> localSession()
    {
        // Connecting, creating the data center and logging in can each fail, and all three give
        // nullptr, so callers check only the pointer.
        auto client = std::make_shared<rpc::RpcClient>();
        if (!client->connectLocal(m_server->socketPath()).ok())
            return nullptr;
        auto made = proxy::DataCenter::create(client);
        if (!made.ok() || made.value()->Login() != 0)
            return nullptr;
        return std::move(made).value();
    }
    // A session from "another machine" (not logged in).
    Result<std::unique_ptr<proxy::DataCenter>> remoteSession()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        // The port is asked from the running server, not fixed here. The client is given the
        // server's own certificate, because that test certificate was made only for this fixture.
        const Status connected = client->connectTls(QStringLiteral("127.0.0.1"), m_server->tlsPort(),
                                                    rpc::TlsClientSettings{m_fixture.serverCertificate(), true});
        if (!connected.ok())
            return connected.error();
        return proxy::DataCenter::create(client);
    }
    bool execute(const QString& sql)
    {
        // Runs on the fixture's database connection and not through a session, so the tests can
        // set up rows and rights that no logged-in user would have to be allowed to write.
        db::Database* c = m_fixture.connection();
        return c && c->execute(sql).ok();
    }
    // Every right on the record types given (1 accounts, 2 contacts); read at the first log-in.
    bool grant(qint32 uid, const QString& types)
    {
        // Copies the low 24 bits of each record type's mask into the user's row. It is an UPDATE,
        // so it creates no row, and it also returns true when no row matches.
        return execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM "
                                      "SYSTBLRECTYPE AS R WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) "
                                      "WHERE F_UID = %1 AND F_RECTYPEIDX IN (%2)")
                           .arg(uid)
                           .arg(types));
    }
    QString scalar(const QString& sql) { return m_fixture.scalar(sql); }

private:
    // Member order matters: the fixture is constructed first, so the store is opened after the
    // fixture has set it up, and the server, declared later, is destroyed before both.
    DataHostFixture m_fixture;
    registry::RegistryStore m_store;
    std::unique_ptr<datahost::DataHostServer> m_server;
    QString m_problem;
};

QByteArray filePattern()
{
    // The buffer starts uninitialized, which is fine only because the loop writes every byte.
    QByteArray bytes(9000, Qt::Uninitialized);
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values before it
    // repeats: byte 1 is 7, byte 37 is 259 % 256 = 3. Zero bytes are among them, so contents cut
    // at a zero or blocks in the wrong order would show in the comparison.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 256);
    return bytes;
}

// GoogleTest builds a new object for each test, so every test starts with two new servers, an
// empty box recorder and a login count of 0. The tests either run the whole dialog through
// upload() or drive a LogUploader directly on a log they wrote themselves.
class LogUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These two checks come first because everything below needs both databases, and the
        // sessions need running servers.
        ASSERT_TRUE(m_local.problem().isEmpty()) << m_local.problem().toStdString();
        ASSERT_TRUE(m_remote.problem().isEmpty()) << m_remote.problem().toStdString();
        // Rights are set before any test opens a session, since a change made after the first
        // log-in would not be read.
        ASSERT_TRUE(m_local.grant(kRunner, QStringLiteral("1, 2")));
        ASSERT_TRUE(m_remote.grant(kCarol, QStringLiteral("1")));
        // Carol reads every contact there (she changes only her own) and creates none.
        ASSERT_TRUE(m_remote.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = (F_ARECAUTH | 65793) & ~2 "
                                                    "WHERE F_UID = %1 AND F_RECTYPEIDX = 2")
                                         .arg(kCarol)));
        // The row exists on both sides with size 0 and no data, so the stored contents have a row
        // to go into and any later value must come from a save.
        for (Host* host : {&m_local, &m_remote})
            ASSERT_TRUE(host->execute(QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FSIZE, F_FDATA) VALUES ('UPFILE', 0, NULL)")));
        // A contact on both servers: the local user's here, alice's there, where carol sees it but
        // has no right to change it.
        for (auto [host, owner] : {std::pair{&m_local, kRunner}, std::pair{&m_remote, 1}}) {
            // The same key on both servers lets one logged update find a row in either place; only
            // the owner differs, and that decides whether the change is allowed.
            ASSERT_TRUE(host->execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_CREATORID) "
                                                     "VALUES ('CON-0', 'Kept', %1)")
                                          .arg(owner)));
            ASSERT_TRUE(host->execute(
                QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('CON-0', %1, 1)").arg(owner)));
        }
        // The tests compare English label texts. The override reaches beyond this object, so
        // TearDown takes it back.
        text::setLanguageOverride(text::Language::English);
        ASSERT_TRUE(m_dir.isValid());
        // The location window is disabled while the upload runs, as it is in the program.
        m_owner.setEnabled(false);
    }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    DialogUploadingIndicator::Ports ports(const QString& loginName = QStringLiteral("carol"),
                                          const QString& password = kCarolPassword)
    {
        // The lambdas capture this, so a dialog using these ports must not outlive the test
        // object.
        DialogUploadingIndicator::Ports p;
        p.createDataCenter = [this](const QString& host) -> Result<std::unique_ptr<proxy::DataCenter>> {
            // The name is only recorded, never resolved: whatever host the dialog asks for, it
            // gets a session to the remote server of this test.
            m_hosts << host;
            return m_remote.remoteSession();
        };
        p.loginName = loginName;
        // Stands in for the user: fills in the password and presses OK. The count lets a test
        // prove that the login was asked once, or not at all.
        p.loginDialog = [this, password](dialogs::FrmLogin& dialog) {
            ++m_loginDialogs;
            dialog.TxtPwd()->setText(password);
            dialog.cmdOK()->click();
        };
        const QString log = m_local.logFile();
        // Gives a fixed path and ignores the settings; tests with a log of their own replace this
        // port.
        p.logFile = [log](config::TGlobalSettings&) -> Result<QString> { return log; };
        return p;
    }

    // Runs the dialog's upload to "remote-server" and answers it afterwards.
    std::unique_ptr<DialogUploadingIndicator> upload(DialogUploadingIndicator::Ports p)
    {
        // These settings live under the test's temporary directory, apart from the stores of the
        // two servers, so the remote server name written here does not reach either of them.
        config::TGlobalSettings settings(GlobalDeclare::AppTitle(),
                                         registry::RegistryStore(m_dir.filePath(QStringLiteral("m")),
                                                                 m_dir.filePath(QStringLiteral("u"))));
        settings.setRemoteServerName(QStringLiteral("remote-server"));
        auto dialog = std::make_unique<DialogUploadingIndicator>(std::move(p));
        // Callers read counts and labels as soon as this helper returns, so the upload has to be
        // finished when ShowUploading returns.
        dialog->ShowUploading(&m_owner, settings);
        return dialog;
    }

    static void insertAccount(proxy::DataCenter& dc, const QString& id)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // as failed but goes on. The id becomes both key and name, ACC-1 with 'Upload ACC-1', and
        // remoteAccounts() finds the rows by that prefix.
        ASSERT_EQ(dc.Insert(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"),
                            QStringLiteral("'%1', 'Upload %1'").arg(id), id),
                  0)
            << dc.ErrInfo().Description().toStdString();
    }

    QString remoteAccounts()
    {
        // The inner query sorts before the ids are joined, so the text can be compared with a
        // fixed list whatever order the rows were inserted in.
        return m_remote.scalar(QStringLiteral("SELECT GROUP_CONCAT(F_ACCID, ',') FROM (SELECT F_ACCID FROM TBLACCOUNT "
                                              "WHERE F_ACCSNAME LIKE 'Upload %' ORDER BY F_ACCID)"));
    }

    // The local Host is complete before the remote one is built, so each opens the registry store
    // while its own fixture is the latest to have set it up.
    Host m_local{false};
    Host m_remote{true};
    QTemporaryDir m_dir;
    QWidget m_owner;
    // Has to stay above m_scopedBoxes, which is initialized from it.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
    QStringList m_hosts;
    int m_loginDialogs = 0;
};

// Thirteen records are logged in five units: 4 committed, 3 rolled back, 1 single, 4 with a
// refused change and 1 file. The upload has to treat each transaction as a whole, so one refused
// record keeps its entire group out.
TEST_F(LogUploadTest, ReplaysCommittedWorkOnceAndLeavesRolledBackAndRefusedGroupsOut)
{
    {
        // Two sessions write into the same log, so the records have to be told apart by session.
        // The block ends both sessions before the log is measured and uploaded.
        auto first = m_local.localSession();
        auto second = m_local.localSession();
        ASSERT_TRUE(first && second);
        // A committed transaction (4 records).
        ASSERT_EQ(first->BeginTrans(), 0);
        insertAccount(*first, QStringLiteral("ACC-1"));
        insertAccount(*first, QStringLiteral("ACC-2"));
        ASSERT_EQ(first->CommitTrans(), 0);
        // A transaction of the other session, rolled back (3 records).
        ASSERT_EQ(second->BeginTrans(), 0);
        insertAccount(*second, QStringLiteral("ACC-3"));
        ASSERT_EQ(second->RollbackTrans(), 0);
        // A call on its own (1 record).
        insertAccount(*first, QStringLiteral("ACC-4"));
        // A committed transaction with a change the remote user has no right to (4 records).
        ASSERT_EQ(second->BeginTrans(), 0);
        // Carol could create this account by itself; it has to be missing on the remote server
        // only because it shares a transaction with the refused contact change.
        insertAccount(*second, QStringLiteral("ACC-5"));
        ASSERT_EQ(second->Update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_SURNAME = 'Changed'"), QString(),
                                 QStringLiteral("F_CNTCTID = 'CON-0'")),
                  0)
            << second->ErrInfo().Description().toStdString();
        ASSERT_EQ(second->CommitTrans(), 0);
        // A stored file's contents (1 record).
        auto field = first->FileField();
        ASSERT_TRUE(field);
        const QByteArray bytes = filePattern();
        ASSERT_EQ(field->InitSaving(QStringLiteral("TBLFILE"), QStringLiteral("UPFILE"), QStringLiteral("F_FDATA")), 0);
        // The last block may be shorter than kBlockSize, since mid() stops at the end, so the
        // block's real size is passed. However many blocks are sent, the save counts as one
        // record.
        for (qsizetype at = 0; at < bytes.size(); at += proxy::LongDataField::kBlockSize) {
            const QByteArray block = bytes.mid(at, proxy::LongDataField::kBlockSize);
            ASSERT_GT(field->Save(Variant::fromBinary(block), qint32(block.size())), 0);
        }
        ASSERT_EQ(field->SubmitSaving(), 0) << first->ErrInfo().Description().toStdString();
        (void)first->Logout();
        (void)second->Logout();
    }
    // Measured after both log-outs, so that no later write of these sessions can disturb the
    // comparison after the upload.
    const qint64 logSize = QFileInfo(m_local.logFile()).size();
    ASSERT_GT(logSize, 0);

    auto dialog = upload(ports());
    EXPECT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().value(0).request.text.toStdString();
    EXPECT_EQ(m_hosts, QStringList{QStringLiteral("remote-server")});
    EXPECT_EQ(m_loginDialogs, 1);
    // ACC-3 was rolled back and ACC-5 belongs to the refused group; neither may appear.
    EXPECT_EQ(remoteAccounts(), QStringLiteral("ACC-1,ACC-2,ACC-4"));
    // The change did take effect locally, so 'Kept' on the remote server comes from the refusal
    // and not from an update that never worked.
    EXPECT_EQ(m_local.scalar(QStringLiteral("SELECT F_SURNAME FROM TBLCONTACT WHERE F_CNTCTID = 'CON-0'")), QStringLiteral("Changed"));
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT F_SURNAME FROM TBLCONTACT WHERE F_CNTCTID = 'CON-0'")), QStringLiteral("Kept"));
    // Replayed through carol's session: she created the rows there.
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT F_CREATORID) FROM TBLACCOUNT WHERE F_ACCID LIKE 'ACC-%'")),
              QString::number(kCarol));
    // hex() answers capital letters and toHex() small ones, hence toUpper().
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT hex(F_FDATA) FROM TBLFILE WHERE F_FILEID = 'UPFILE'")),
              QString::fromLatin1(filePattern().toHex().toUpper()));
    // The row was inserted with size 0 and the test never sets the column, so 9000 has to come
    // from the replayed save.
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT F_FSIZE FROM TBLFILE WHERE F_FILEID = 'UPFILE'")), QStringLiteral("9000"));

    EXPECT_EQ(dialog->totalCount(), 13);
    // 13 less the 4 of the refused group. The 3 rolled-back records count as succeeded although
    // nothing of them is written: leaving them out is the right outcome.
    EXPECT_EQ(dialog->succeededCount(), 9);
    EXPECT_EQ(dialog->labelUploading()->text(),
              QStringLiteral("Succeeded in uploading 9 record(s)of total 13 record(s)"));
    for (QLabel* step : {dialog->labelInitializing(), dialog->labelUploading(), dialog->labelSubmitting(),
                         dialog->labelCompleted()})
        EXPECT_TRUE(step->isVisible()) << step->text().toStdString();
    EXPECT_EQ(dialog->labelCompleted()->text(), QStringLiteral("Uploading completed."));
    EXPECT_TRUE(dialog->cmdOK()->isEnabled());
    // The owner window is disabled during the upload; the dialog itself must still take input so
    // that its button can be used.
    EXPECT_TRUE(dialog->isEnabled());
    // The result is 7 when the upload has ended and turns to 1 only with the click on OK.
    EXPECT_EQ(dialog->ModalResult(), 7);
    dialog->cmdOK()->click();
    EXPECT_EQ(dialog->ModalResult(), 1);

    // The log is kept, and a second upload changes nothing there.
    EXPECT_EQ(QFileInfo(m_local.logFile()).size(), logSize);
    // Gives a text such as "6/n". Only the count is checked here: 4 + 1 + 1 records are marked,
    // while the rolled-back 3 and the refused 4 leave no mark. The whole text is compared again
    // after the second upload, so a replaced mark with another ordinal would show too.
    const QString marks = m_remote.scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(F_ORDINAL) FROM SYSTBLLOGUPLOAD"));
    EXPECT_EQ(marks.section(u'/', 0, 0), QStringLiteral("6")); // the committed group, the single call and the file
    const QString stamps = m_remote.scalar(QStringLiteral("SELECT SUM(F_MDFCOUNT) FROM TBLACCOUNT"));
    auto again = upload(ports());
    EXPECT_TRUE(m_boxes->records().isEmpty());
    // Records already uploaded count as succeeded again, so the text is the same as the first time
    // although no mark is added.
    EXPECT_EQ(again->labelUploading()->text(), QStringLiteral("Succeeded in uploading 9 record(s)of total 13 record(s)"));
    EXPECT_EQ(remoteAccounts(), QStringLiteral("ACC-1,ACC-2,ACC-4"));
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(F_ORDINAL) FROM SYSTBLLOGUPLOAD")), marks);
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT SUM(F_MDFCOUNT) FROM TBLACCOUNT")), stamps);
}

// The records of sessions 7 and 9 alternate, so a replay in plain file order would mix two
// transactions. Expected are ACC-7A and ACC-7B as one group and ACC-9B alone; ACC-9A was rolled
// back and ACC-9C has no commit.
TEST_F(LogUploadTest, InterleavedTransactionsOfTwoSessionsReplayEachAsOneGroup)
{
    // Written as a server with concurrent transactions would write it.
    const QString file = m_dir.filePath(QStringLiteral("interleaved.log"));
    {
        // The inner block destroys the log object before the uploader opens the same file.
        observa::TLogFile log;
        ASSERT_TRUE(log.Initialize(file, observa::amWrite, observa::slmReplace, true, QStringLiteral("Sales")).ok());
        // Writes one record under a chosen session number, which is what lets the test lay out an
        // order that it could not easily get from live sessions.
        const auto call = [&log](quint32 session, qint32 method, const QStringList& params = {}) {
            ASSERT_TRUE(log.LogInterfaceCall(observa::dsiDataCenter, method, qint32(params.size()), params, session).ok());
        };
        const auto insert = [&call](quint32 session, const QString& id) {
            call(session, observa::dcInsert,
                 {QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"),
                  QStringLiteral("'%1', 'Upload %1'").arg(id), id});
        };
        call(7, observa::dcBeginTrans);
        call(9, observa::dcBeginTrans);
        insert(7, QStringLiteral("ACC-7A"));
        insert(9, QStringLiteral("ACC-9A"));
        insert(7, QStringLiteral("ACC-7B"));
        call(9, observa::dcRollbackTrans);
        insert(9, QStringLiteral("ACC-9B")); // on its own, while session 7's transaction is still open
        call(7, observa::dcCommitTrans);
        call(9, observa::dcBeginTrans); // never ended: not committed where it was made
        insert(9, QStringLiteral("ACC-9C"));
    }
    auto session = m_remote.remoteSession();
    ASSERT_TRUE(session.ok());
    // The session becomes shared because the uploader is given it while the test keeps using it
    // too.
    std::shared_ptr<proxy::DataCenter> dc = std::move(session).value();
    ASSERT_EQ(dc->Login(QStringLiteral("carol"), kCarolPassword), 0) << dc->ErrInfo().Description().toStdString();

    LogUploader uploader(file);
    QList<qint32> results;
    // Connected before the upload starts, so no result is missed. A lambda without a context
    // object is called directly at the emit, so no event loop is needed to collect the results.
    QObject::connect(&uploader, &LogUploader::InvokeFinished, [&results](qint32 r) { results << r; });
    // The order is fixed: a logged-in data center is attached, the log is replayed, then the
    // upload is finished. The remote rows are read only after the last step.
    ASSERT_TRUE(uploader.AttachDataCenter(dc).ok());
    ASSERT_TRUE(uploader.UploadLog().ok());
    ASSERT_TRUE(uploader.FinishUpload().ok());
    EXPECT_EQ(results.size(), 10);
    // Together with the size this says that all ten are 1, including the records of the
    // rolled-back and the never-ended transaction.
    EXPECT_EQ(results.count(1), 10);
    EXPECT_EQ(remoteAccounts(), QStringLiteral("ACC-7A,ACC-7B,ACC-9B"));
}

// All five records belong to session 7 outside a transaction, so each stands alone and a refused
// one does not hold back the next.
TEST_F(LogUploadTest, RecordsWithoutTheCreateRightOrNamingLocalUsersAreNotReplayed)
{
    // Carol may create accounts but not contacts there; user 1 is alice there, whoever it was here.
    const QString file = m_dir.filePath(QStringLiteral("users.log"));
    {
        observa::TLogFile log;
        ASSERT_TRUE(log.Initialize(file, observa::amWrite, observa::slmReplace, true, QStringLiteral("Sales")).ok());
        const auto call = [&log](qint32 method, const QStringList& params) {
            ASSERT_TRUE(log.LogInterfaceCall(observa::dsiDataCenter, method, qint32(params.size()), params, 7).ok());
        };
        call(observa::dcInsert, {QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID, F_SURNAME"),
                                 QStringLiteral("'CON-U', 'Nobody'"), QStringLiteral("CON-U")});
        call(observa::dcInsert, {QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID, F_ACCSNAME"),
                                 QStringLiteral("'ACC-U', 'Upload ACC-U'"), QStringLiteral("ACC-U")});
        // Refused for its method alone: the 1 names a user of the local server, and on the remote
        // server the same number belongs to someone else.
        call(observa::dcShareGrant, {QStringLiteral("TBLACCOUNT"), QStringLiteral("ACC-U"), QStringLiteral("1")});
        // The user column stands in the condition, the fourth parameter, outside quotes. With the
        // local id 5 it would pick the rows of another person there, so the record is not
        // replayed.
        call(observa::dcUpdate, {QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME = 'Upload mine'"), QString(),
                                 QStringLiteral("F_CREATORID = 5")});
        // F_UID appears only inside the quoted new name, so this update has to go through; it is
        // the counterpart of the one before.
        call(observa::dcUpdate, {QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME = 'Upload F_UID = 1'"), QString(),
                                 QStringLiteral("F_ACCID = 'ACC-U'")});
    }
    auto session = m_remote.remoteSession();
    ASSERT_TRUE(session.ok());
    std::shared_ptr<proxy::DataCenter> dc = std::move(session).value();
    ASSERT_EQ(dc->Login(QStringLiteral("carol"), kCarolPassword), 0) << dc->ErrInfo().Description().toStdString();

    // The create right as the upload asks it.
    UploadCreateRights rights(*dc);
    struct Case {
        const char* table;
        bool may;
    };
    // The small letters in tblcontact check that the table name is matched without regard to case.
    // SetUp gives carol nothing for TBLNOTE, and creating is still expected to be allowed.
    for (const Case& c : {Case{"TBLACCOUNT", true}, Case{"tblcontact", false}, Case{"TBLNOTE", true}}) {
        SCOPED_TRACE(c.table);
        const Result<bool> may = rights.maySessionCreate(QString::fromLatin1(c.table));
        ASSERT_TRUE(may.ok()) << may.error().description.toStdString();
        EXPECT_EQ(may.value(), c.may);
    }

    LogUploader uploader(file);
    QList<qint32> results;
    QObject::connect(&uploader, &LogUploader::InvokeFinished, [&results](qint32 r) { results << r; });
    ASSERT_TRUE(uploader.AttachDataCenter(dc).ok());
    ASSERT_TRUE(uploader.UploadLog().ok());
    ASSERT_TRUE(uploader.FinishUpload().ok());
    // In log order: contact without the create right 0, account 1, share 0, update by creator 0,
    // update with the column name in quotes 1.
    EXPECT_EQ(results, (QList<qint32>{0, 1, 0, 0, 1}));
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_CNTCTID = 'CON-U'")), QStringLiteral("0"));
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT F_ACCSNAME || '|' || F_CREATORID FROM TBLACCOUNT WHERE F_ACCID = 'ACC-U'")),
              QStringLiteral("Upload F_UID = 1|%1").arg(kCarol))
        << "a user column's name inside a text is no column";
    // There is no DISTINCT, so a second row for any user would lengthen the text beyond "3".
    EXPECT_EQ(m_remote.scalar(QStringLiteral("SELECT GROUP_CONCAT(F_UID) FROM TBLACL WHERE F_RECID = 'ACC-U'")),
              QString::number(kCarol))
        << "shared with nobody the local id named";
}

TEST_F(LogUploadTest, UnreachableHostShowsTheCreationErrorAndNoLaterStep)
{
    auto p = ports();
    // Replaces the port that ignores the host name, so here the name from the settings is really
    // connected to and the failure comes from the connection itself.
    p.createDataCenter = [](const QString& host) {
        rpc::ActivationSettings activation;
        activation.tcpPort = 1; // nothing listens there
        activation.connectTimeoutMs = 3000;
        return proxy::DataCenter::create(rpc::ObjectActivator(activation), host);
    };
    // Built here and not through upload(), which always writes "remote-server" as the host.
    config::TGlobalSettings settings(GlobalDeclare::AppTitle(), registry::RegistryStore(m_dir.filePath(QStringLiteral("m")),
                                                                                        m_dir.filePath(QStringLiteral("u"))));
    settings.setRemoteServerName(QStringLiteral("127.0.0.1"));
    DialogUploadingIndicator dialog(std::move(p));
    dialog.ShowUploading(&m_owner, settings);

    ASSERT_EQ(m_boxes->records().size(), 1);
    const ui::MessageBoxRequest& box = m_boxes->records().first().request;
    EXPECT_EQ(box.icon, ui::MessageIcon::Critical);
    EXPECT_FALSE(box.title.isEmpty());
    EXPECT_FALSE(box.text.isEmpty());
    // Creating the data center comes before the login, so a failure there must not ask for a
    // password.
    EXPECT_EQ(m_loginDialogs, 0);
    EXPECT_TRUE(dialog.labelInitializing()->isVisible());
    EXPECT_FALSE(dialog.labelUploading()->isVisible());
    EXPECT_FALSE(dialog.labelSubmitting()->isVisible());
    EXPECT_FALSE(dialog.labelCompleted()->isVisible());
    // After a failure the button has to work as well, or the user could not close the dialog.
    EXPECT_TRUE(dialog.cmdOK()->isEnabled());
}

TEST_F(LogUploadTest, RefusedLoginShowsTheServersTextTitledWithItsSource)
{
    // A deactivated user with the right password: the server refuses him with its own error.
    const auto hashed = datahost::PasswordHash::hash(kCarolPassword);
    ASSERT_TRUE(hashed.ok());
    ASSERT_TRUE(m_remote.execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = '%1' WHERE F_UID = 4").arg(hashed.value())));
    // A login outside the dialog fetches the server's own refusal first. The box is then compared
    // with that error and not with a text copied into the test.
    auto probe = m_remote.remoteSession();
    ASSERT_TRUE(probe.ok());
    ASSERT_NE(probe.value()->Login(QStringLiteral("dave"), kCarolPassword), 0);
    const ErrorInfo refusal = probe.value()->ErrInfo().error();
    ASSERT_FALSE(refusal.source.isEmpty());

    auto dialog = upload(ports(QStringLiteral("dave"), kCarolPassword));
    // The refusal ends the attempt; the login dialog is not shown a second time.
    EXPECT_EQ(m_loginDialogs, 1);
    ASSERT_EQ(m_boxes->records().size(), 1);
    const ui::MessageBoxRequest& box = m_boxes->records().first().request;
    EXPECT_EQ(box.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(box.title, refusal.source);
    EXPECT_EQ(box.text, refusal.description);
    EXPECT_FALSE(dialog->labelUploading()->isVisible());
    EXPECT_FALSE(dialog->labelCompleted()->isVisible());
    EXPECT_TRUE(dialog->cmdOK()->isEnabled());
}

// A log that was opened but holds no call is not an error: no box appears and the steps run to the
// end.
TEST_F(LogUploadTest, ALogWithoutCallsEndsCompletedWithAnEmptyCount)
{
    const QString file = m_dir.filePath(QStringLiteral("empty.log"));
    {
        // Initialize creates the file and the block closes it without a single call logged.
        observa::TLogFile log;
        ASSERT_TRUE(log.Initialize(file, observa::amWrite, observa::slmReplace, true, QStringLiteral("Sales")).ok());
    }
    auto p = ports();
    p.logFile = [file](config::TGlobalSettings&) -> Result<QString> { return file; };
    auto dialog = upload(std::move(p));
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_TRUE(dialog->labelUploading()->isVisible());
    // The step is shown but its text stays empty, with no "0 of 0" sentence.
    EXPECT_TRUE(dialog->labelUploading()->text().isEmpty());
    EXPECT_TRUE(dialog->labelCompleted()->isVisible());
    EXPECT_TRUE(dialog->cmdOK()->isEnabled());
}

} // namespace
} // namespace qv::launchsetup

int main(int argc, char** argv)
{
    // Widgets need an application object, so it is made before the tests and lives until they have
    // ended. It takes its own arguments from the command line before GoogleTest reads the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
