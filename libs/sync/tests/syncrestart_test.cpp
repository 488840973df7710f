// A contact run cut by a restart of its data server, with a folder store and with an address book
// on a private radicale: the data server program is killed while the store's new cards are being
// written into the system (after the first batch of them) and started again a second later. The session is taken up again and the
// run goes on: every card is one contact with one link, nothing failed, no sign-in asked; the next
// run finds nothing to do on either side.
#include "clssynoutlook.h"
#include "frmconfigure.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "radicaletestserver.h"
#include "storeaccount.h"
#include "storepasswords.h"
#include "syncdialogs.h"
#include "syncontact.h"
#include "syncstores.h"
#include "vcardcodec.h"

#include "datahostfixture.h"
#include "datahostprocess.h"

#include "objectactivator.h"
#include "proxy/datacenter.h"
#include "proxy/sessionlink.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <thread>

namespace {

using namespace qv;
using namespace qv::sync;
using namespace qv::datahost::test;
using sync::testing::RadicaleTestServer;

// Two batches of the run's writes; the server is killed once the first is in.
constexpr int kCards = 400;
// This is a threshold, not an exact count. The watcher compares with >=, and the rows of a batch
// turn up together, so the number seen at the kill may be far above 1.
constexpr int kKillAfter = 1;

// The card depends on n alone, so cards can be told apart: cardOf(7) has the uid restart-7 and the
// surname Surname007. The surname acts as the key in the checks below, which filter on 'Surname%'
// and count distinct values to find a card written twice.
VCard cardOf(int n)
{
    VCard c;
    c.uid = QStringLiteral("restart-%1").arg(n);
    c.name.family = QStringLiteral("Surname%1").arg(n, 3, 10, QChar(u'0'));
    c.name.given = QStringLiteral("Given");
    c.emails = {{{}, QStringLiteral("c%1@example.com").arg(n)}};
    return c;
}

class SyncRestartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        m_socket = m_fixture.home() + QStringLiteral("/run/sync.socket");
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
        SynEditParam() = SynParameter();
        forgetSessionPasswords();
        // A review dialog is noted and accepted, so the run goes on without a user. A dialog of
        // another class is neither recorded nor accepted here.
        setSyncDialogRunner([this](QDialog& d) {
            if (auto* review = qobject_cast<FrmMessage*>(&d)) {
                m_reviews << review->lblToStoreNew->text() + u'|' + review->lblToStoreModify->text() + u'|'
                                 + review->lblToSystemNew->text() + u'|' + review->lblToSystemModify->text();
                review->cmdAccept->click();
            }
        });
        const QString base = m_local.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), base));
        // QFile::copy takes the source's permissions along, so a read-only source would leave the
        // run with a copy it cannot write to.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        synState().LocalCnnString = base;
    }
    // What is reset here belongs to the process and outlives the fixture; a dialog runner left
    // behind would keep a pointer to a destroyed object. The server goes first because its thread
    // uses members of this fixture, and destroying a std::thread that is still joinable ends the
    // program. After a failed assertion this may be the first call of stopServer.
    void TearDown() override
    {
        stopServer();
        setSynDriver(QStringLiteral("Contact"), {});
        setSyncDialogRunner({});
        setStorePasswordPrompt({});
        forgetSessionPasswords();
        synState().SynDataCenter = nullptr;
        synState().SynStore.reset();
        m_scopedBoxes.reset();
    }
    // A failed ASSERT leaves this helper only; the caller goes on with its next statement.
    void exec(const QString& sql) { ASSERT_TRUE(m_fixture.execute(sql)) << m_fixture.error().description.toStdString(); }

    // The contact type's folder (store\collection) and its run settings: both ways.
    void contactRunOn(const QString& folder)
    {
        exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, '%1', 1)")
                 .arg(folder));
        {
            // The UPDATE below changes existing rows and adds none, so user 5 must have his
            // Contact row by then. Filling the form comes first for that reason.
            FrmConfigure first(QStringLiteral("Contact"));
            EXPECT_EQ(first.FillItemList(), 0);
        }
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, "
                            "TransConflictOption = 4 WHERE F_UID = 5 AND TransObject = 'Contact'"));
        // Reads the changed row back into the settings the run uses. IsTrans coming out true shows
        // that the UPDATE met a row.
        SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
        EXPECT_TRUE(SynRunParam().IsTrans);
    }
    QString contacts(const char* what)
    {
        // The text given becomes the select expression, such as COUNT(*). The query goes through
        // the fixture and not through the session, so it does not depend on the link that the
        // restart cuts.
        return m_fixture.scalar(QStringLiteral("SELECT %1 FROM TBLCONTACT WHERE F_SURNAME LIKE 'Surname%'").arg(QString::fromLatin1(what)));
    }
    QString links() { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5")); }

    // The data server program on a thread of its own, which kills it once kKillAfter contacts are in
    // and starts it again a second later; and the user's session on it, kept as a program keeps it.
    void startServerAndSession()
    {
        // The polling thread gets a connection of its own, because the test's thread works with
        // the fixture at the same time.
        m_watch = m_fixture.connect();
        ASSERT_TRUE(m_watch);
        m_server = std::thread([this] {
            DataHostProcess program(QStringLiteral(QUORVEL_DATAHOST_PROGRAM), {QStringLiteral("--socket"), m_socket});
            if (!program.start(m_socket)) {
                m_failed = true;
                return;
            }
            m_up = true;
            // The loop ends with the test or after the first kill, since m_killedAt is negative
            // only until then. The program is therefore killed at most once.
            while (!m_done.load() && m_killedAt.load() < 0) {
                auto count = m_watch->queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_SURNAME LIKE 'Surname%'"));
                // A query that fails, for instance on a busy database, counts as no rows yet and
                // is tried again after the short sleep.
                if (count.ok() && count.value().toLong().valueOr(0) >= kKillAfter) {
                    m_killedAt = count.value().toLong().valueOr(0);
                    (void)program.stop(SIGKILL);
                    QThread::msleep(1000); // the server stays away a moment, as in a restart: the fault, not a wait
                    // The same socket path is used again, so the session finds the new process
                    // where the old one was. A failed start is only flagged here; the test reads
                    // the flag after it has joined the thread.
                    if (!program.start(m_socket))
                        m_failed = true;
                }
                QThread::msleep(5);
            }
            // The program object lives in this lambda. Returning now would destroy it while the
            // test still needs the restarted server, so the thread waits for stopServer.
            while (!m_done.load())
                QThread::msleep(10);
        });
        while (!m_up.load() && !m_failed.load())
            QThread::msleep(10);
        ASSERT_FALSE(m_failed.load()) << "the data server did not start";
        rpc::ActivationSettings settings;
        settings.socketPath = m_socket;
        auto made = proxy::DataCenter::create(rpc::ObjectActivator(settings));
        ASSERT_TRUE(made.ok()) << made.error().description.toStdString();
        m_session = std::move(made).value();
        proxy::LinkEvents events;
        // Reconnecting goes on while less than 60000 ms have passed: at 1500 ms the answer is
        // true, at 60000 ms false. That leaves ample room for the one second the server is away
        // plus its start.
        events.keepTrying = [](qint64 elapsedMs, const ErrorInfo&) { return elapsedMs < 60000; };
        // A request to sign in is counted and refused. The run must get its session back without
        // one, so the count is expected to stay 0.
        events.signIn = [this](const ErrorInfo&) {
            ++m_signIns;
            return false;
        };
        m_session->link()->setEvents(std::move(events));
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        // The shared state holds a bare pointer. It has to be cleared before m_session is reset,
        // as stopServer does.
        synState().SynDataCenter = m_session.get();
    }
    // The order matters: the shared pointer is cleared, the session logs out while the server
    // still answers, and only then is the thread told to finish. Setting m_done first could take
    // the server away under the logout. A second call finds no session and no joinable thread and
    // changes nothing, so both the test and TearDown may call it.
    void stopServer()
    {
        synState().SynDataCenter = nullptr;
        if (m_session)
            (void)m_session->Logout();
        m_session.reset();
        m_done = true;
        if (m_server.joinable())
            m_server.join();
    }

    // Two runs, the first cut by the restart; storeItems counts the store's items.
    void runTwiceAcrossARestart(const std::function<int()>& storeItems)
    {
        // The results start at -1, so a value that the run does not set cannot pass for the 0
        // expected below.
        qint32 firstFailed = -1;
        qint32 secondFailed = -1;
        qint16 first = -1;
        qint16 second = -1;
        QString rows;
        QString names;
        QString linked;
        int itemsAfterFirst = 0;
        {
            FrmSynchronizeItem window;
            installContactTransfer();
            window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
            first = SynContact(window, &firstFailed);
            // These figures are taken between the two runs. Taken later, they could hide a gap
            // that the second run had filled.
            rows = contacts("COUNT(*)");
            names = contacts("COUNT(DISTINCT F_SURNAME)");
            linked = links();
            itemsAfterFirst = storeItems();
            second = SynContact(window, &secondFailed);
        }
        // Read before stopServer, which destroys the session and its link.
        const int restores = m_session->link()->restores();
        stopServer();

        ASSERT_FALSE(m_failed.load()) << "the data server did not come back";
        std::cout << "killed with " << m_killedAt.load() << " of " << kCards << " contacts written; " << restores
                  << " restore(s); reviews " << m_reviews.join(QStringLiteral(", ")).toStdString() << "\n";
        // Both bounds are needed to show that the kill fell inside the run: 0 would mean that
        // nothing was written yet, and 400 that there was nothing left to interrupt.
        EXPECT_GT(m_killedAt.load(), 0);
        EXPECT_LT(m_killedAt.load(), kCards) << "the run ended before the restart";
        EXPECT_GE(restores, 1);
        EXPECT_EQ(m_signIns, 0);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(firstFailed, 0);
        EXPECT_EQ(rows, QString::number(kCards));
        // The row count alone could miss an error: one card written twice and another one lost
        // still gives 400 rows, but only 399 distinct surnames.
        EXPECT_EQ(names, QString::number(kCards)) << "a card written twice into the system";
        EXPECT_EQ(linked, QString::number(kCards));
        EXPECT_EQ(itemsAfterFirst, kCards) << "the store holds another number of items";
        // The next run: nothing left to do on either side.
        EXPECT_EQ(second, 0);
        EXPECT_EQ(secondFailed, 0);
        // One review per run is expected. This is an ASSERT because last() below needs a list that
        // is not empty.
        ASSERT_EQ(m_reviews.size(), 2);
        EXPECT_EQ(m_reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
        EXPECT_EQ(contacts("COUNT(*)"), QString::number(kCards));
        EXPECT_EQ(links(), QString::number(kCards));
        EXPECT_EQ(storeItems(), kCards);
    }

    // Members are destroyed in reverse order, so the fixture, declared first, outlasts the
    // connection and the session below it.
    DataHostFixture m_fixture;
    QString m_socket;
    QTemporaryDir m_local;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
    QStringList m_reviews;
    std::unique_ptr<db::Database> m_watch;
    std::thread m_server;
    // The atomics carry the state between the two threads. The server's thread sets m_up, m_failed
    // and m_killedAt, and the test's thread sets m_done. In m_killedAt, -1 stands for no kill so
    // far.
    std::atomic<bool> m_up{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_failed{false};
    std::atomic<long long> m_killedAt{-1};
    std::unique_ptr<proxy::DataCenter> m_session;
    int m_signIns = 0;
};

TEST_F(SyncRestartTest, AContactRunWithAFolderStoreGoesOnAcrossARestartAndTheNextHasNothingToDo)
{
    const QString root = QDir(m_fixture.home()).filePath(QStringLiteral("Local"));
    const QString collection = root + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(collection));
    for (int n = 0; n < kCards; ++n) {
        // The file object ends with the loop's body, which closes the file, so the cards are fully
        // written before the run reads them.
        QFile f(collection + QStringLiteral("/card%1.vcf").arg(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GT(f.write(writeVCard(cardOf(n))), 0);
    }
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root, {}}, &error)) << error.toStdString();
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Local"), &error)) << error.toStdString();
    startServerAndSession();
    contactRunOn(QStringLiteral("Local\\Contacts"));
    runTwiceAcrossARestart([&] {
        int files = 0;
        // The directory is listed anew on every call, so the same lambda gives the count after the
        // first run and after the second.
        for (QDirIterator it(collection, {QStringLiteral("*.vcf")}, QDir::Files); it.hasNext(); it.next())
            ++files;
        return files;
    });
}

TEST_F(SyncRestartTest, AContactRunWithAServerAddressBookGoesOnAcrossARestartAndTheNextHasNothingToDo)
{
    QV_REQUIRE_RADICALE(dav);
    const QString book = dav->makeAddressBook(QStringLiteral("restart"));
    ASSERT_FALSE(book.isEmpty());
    for (int n = 0; n < kCards; ++n) {
        const int status = dav->request("PUT", book + QStringLiteral("card%1.vcf").arg(n), writeVCard(cardOf(n)),
                                        {{"Content-Type", "text/vcard"}})
                               .status;
        // In HTTP both answers mean that the PUT succeeded: 201 for a new resource, 204 for
        // success without a body.
        ASSERT_TRUE(status == 201 || status == 204) << status;
    }
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Team"), kServerKind, dav->address().toString(), RadicaleTestServer::user()}, &error))
        << error.toStdString();
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Team"), &error)) << error.toStdString();
    // The account is saved without a password, so the prompt supplies it. The lambda keeps a copy
    // of the text and can answer as often as it is asked.
    setStorePasswordPrompt([password = dav->password()](const StoreAccount&, QString* given) {
        *given = password;
        return true;
    });
    startServerAndSession();
    contactRunOn(QStringLiteral("Team\\restart"));
    runTwiceAcrossARestart([&] {
        // Depth 1 lists the address book itself and its direct members. Counting the hrefs that
        // end in .vcf leaves the book's own entry out, so 400 cards give 400.
        const sync::testing::RawAnswer a = dav->request(
            "PROPFIND", book, "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>", {{"Depth", "1"}});
        return int(QString::fromUtf8(a.body).count(QStringLiteral(".vcf</href>")));
    });
}

} // namespace
