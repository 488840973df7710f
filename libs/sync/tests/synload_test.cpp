// The synchronisation entry with a real session of a data server in the test's process: the
// settings a new instance gives and the rounding of its setters, the refusals of SynLoad, and a new
// user's first SynLoad, which makes the local folder store with its three collections and records it
// as his default store.
#include "clssynoutlook.h"
#include "folderstore.h"
#include "mdlconfigprocess.h"
#include "syncstores.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "proxy/datacenter.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::sync;

// Builds a real login for each test: a data server in this process, an RPC client joined to it
// over its local socket, and a session made on that client. The tests hand the raw session pointer
// to SynLoad and the fixture keeps ownership.
class SynLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        auto observator = m_fixture.makeObservator();
        // The lambda holds its own copy of the handle, so the server can still call it after SetUp
        // has returned.
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
    }
    // GoogleTest runs this even when an assertion in SetUp failed, so the server may not have been
    // made yet.
    void TearDown() override
    {
        // The port outlives a single test, and the tests install lambdas that capture their locals
        // by reference. Clearing it here keeps a later load from calling into a stack frame that
        // is gone.
        setSyncDialogPort({});
        if (m_server) m_server->close();
    }

    // Members are destroyed in reverse order: the session goes first, then the server, and the
    // fixture both were started from goes last.
    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
};

TEST_F(SynLoadTest, RefusesWithoutAConnectionOrASession)
{
    int shown = 0;
    setSyncDialogPort([&](SynState&) { ++shown; });
    ClsSynOutlook sync;
    // Each of the two calls breaks one condition and meets the other, so neither refusal can hide
    // behind the other one.
    EXPECT_EQ(sync.SynLoad(m_session.get(), QString()), -1);
    EXPECT_EQ(sync.SynLoad(nullptr, QStringLiteral("Base.idb")), -1);
    EXPECT_EQ(shown, 0);
    // Nothing was made either.
    EXPECT_FALSE(QDir(SyncStores::localFolder()).exists());
}

TEST_F(SynLoadTest, TheFirstLoadMakesTheLocalStoreAndShowsTheWindowOnIt)
{
    QList<StoreCollection> seen;
    proxy::DataCenter* sessionSeen = nullptr;
    // The port runs inside SynLoad and is the one place to look at the open store, since the state
    // is cleared before SynLoad returns. An ASSERT here leaves only the lambda; the test goes on,
    // and a failed read then shows up again when seen is compared with expected.
    setSyncDialogPort([&](SynState& s) {
        sessionSeen = s.SynDataCenter;
        ASSERT_TRUE(s.SynStore);
        QString error;
        ASSERT_TRUE(s.SynStore->collections(&seen, &error)) << error.toStdString();
        EXPECT_EQ(s.LocalCnnString, u"Base.idb");
    });
    ClsSynOutlook sync;
    QString error;
    ASSERT_EQ(sync.SynLoad(m_session.get(), QStringLiteral("Base.idb"), &error), 0) << error.toStdString();
    EXPECT_EQ(sessionSeen, m_session.get());
    const QList<StoreCollection> expected{{QStringLiteral("Calendar"), QStringLiteral("Calendar"), {}},
                                          {QStringLiteral("Contacts"), QStringLiteral("Contacts"), {}},
                                          {QStringLiteral("Tasks"), QStringLiteral("Tasks"), {}}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(SyncStores::localFolder(), QDir(qEnvironmentVariable("QUORVEL_HOME")).filePath(QStringLiteral("user/sync")));
    EXPECT_TRUE(QDir(SyncStores::localFolder()).exists(QStringLiteral("Contacts")));
    // The record is read back through a separate SyncStores, which shows that it was kept outside
    // the sync object that made it.
    SyncStores stores;
    QList<StoreAccount> accounts;
    QString name;
    ASSERT_TRUE(stores.accounts(&accounts, &error));
    ASSERT_TRUE(stores.defaultName(&name, &error));
    EXPECT_EQ(accounts, (QList<StoreAccount>{{QStringLiteral("Local"), QStringLiteral("folder"), SyncStores::localFolder(), {}}}));
    EXPECT_EQ(name, u"Local");
    // The window's close released the session and the store.
    EXPECT_EQ(synState().SynDataCenter, nullptr);
    EXPECT_FALSE(synState().SynStore);

    // A second load opens the same store again and makes nothing new.
    ASSERT_EQ(sync.SynLoad(m_session.get(), QStringLiteral("Base.idb"), &error), 0) << error.toStdString();
    ASSERT_TRUE(stores.accounts(&accounts, &error));
    EXPECT_EQ(accounts.size(), 1);
}

TEST_F(SynLoadTest, ADefaultStoreThatIsNoAccountIsRefusedWithItsName)
{
    SyncStores stores;
    QString error;
    // With one account already saved, the default name is the only thing wrong: setDefault accepts
    // "Gone" although no account has that name.
    ASSERT_TRUE(stores.save({QStringLiteral("Work"), QStringLiteral("folder"), QDir::tempPath(), {}}, &error));
    ASSERT_TRUE(stores.setDefault(QStringLiteral("Gone"), &error));
    ClsSynOutlook sync;
    EXPECT_EQ(sync.SynLoad(m_session.get(), QStringLiteral("Base.idb"), &error), -1);
    EXPECT_TRUE(error.contains(u"Gone")) << error.toStdString();
    // Now the name resolves, and the refusal moves on to the account's kind, which the error must
    // name.
    ASSERT_TRUE(stores.save({QStringLiteral("Gone"), QStringLiteral("carddav"), QStringLiteral("https://dav.example"), {}}, &error));
    EXPECT_EQ(sync.SynLoad(m_session.get(), QStringLiteral("Base.idb"), &error), -1);
    EXPECT_TRUE(error.contains(u"carddav")) << error.toStdString();
}

TEST(ClsSynOutlook, SettingsAndTheirRounding)
{
    ClsSynOutlook first;
    first.setFontName(QStringLiteral("Other"));
    // The setter keeps only hours and minutes: 08:15:40 becomes 08:15, cut rather than rounded up
    // to 08:16, and the day becomes 30 December 1899, day zero of OLE Automation dates.
    first.setCalendarStartTime(QDateTime(QDate(2003, 5, 6), QTime(8, 15, 40)));
    EXPECT_EQ(first.CalendarStartTime(), QDateTime(QDate(1899, 12, 30), QTime(8, 15)));
    EXPECT_EQ(first.CalendarEndTime(), QDateTime(QDate(1899, 12, 30), QTime(17, 30)));
    EXPECT_EQ(first.CalendarPreviewAlarmTime(), 20);

    // Halves go to the even neighbour: 10.5 gives 10 where rounding half up would give 11, and
    // 11.5 gives 12. The last row leaves 12 behind for the check after the loop.
    const struct {
        double size;
        qint32 expected;
    } sizes[] = {{10.5, 10}, {11.5, 12}, {9.4, 9}, {12.0, 12}};
    for (const auto& c : sizes) {
        first.setFont(SynFont{QStringLiteral("Noto Sans"), c.size});
        EXPECT_EQ(first.FontSize(), c.expected) << c.size;
        EXPECT_EQ(first.FontName(), u"Noto Sans");
    }
    // An absent font changes nothing, so the name and size of the last row stay.
    first.setFont(std::nullopt);
    EXPECT_EQ(first.FontName(), u"Noto Sans");
    EXPECT_EQ(first.FontSize(), 12);

    // A new instance resets the library's settings to the language's defaults.
    ClsSynOutlook second;
    // Asked through the first instance on purpose: the settings are shared, so constructing the
    // second one also replaced the font set on the first.
    EXPECT_EQ(first.FontName(), u"Arial");
    EXPECT_EQ(second.FontSize(), 8);
    EXPECT_EQ(second.CalendarStartTime().time(), QTime(6, 0));
}

// A port whose first box, while it is open, receives a second message; what each box held is kept.
class NestingPort : public ui::MessageBoxPort {
public:
    QList<ui::MessageBoxRequest> shown;
    SynMessageBox whileOpen;

protected:
    ui::MessageAnswer present(const ui::MessageBoxRequest& request) override
    {
        shown << request;
        // Only the first box sends a nested message; without this condition, each later box would
        // send one too.
        if (shown.size() == 1) {
            ShowErrMessage(QStringLiteral("Second"), 5, QStringLiteral("second line"));
            // Copied while the box is still open, because its state no longer reads as visible
            // once the outer ShowErrMessage has returned.
            whileOpen = openMessageBox();
        }
        return ui::MessageAnswer::Ok;
    }
};

TEST(MdlConfigProcess, ErrorBoxesAppendWhileOpenAndNothingShowsWithoutAMessage)
{
    auto port = std::make_shared<NestingPort>();
    ui::ScopedMessageBoxPort scoped(port);
    ShowErrMessage(QStringLiteral("Nothing"), 0, QString());
    EXPECT_TRUE(port->shown.isEmpty());
    ShowErrMessage(QStringLiteral("First"), 91, QStringLiteral("first line"));
    // Still one request after two messages: the nested one went into the open box instead of
    // presenting its own.
    ASSERT_EQ(port->shown.size(), 1);
    EXPECT_EQ(port->shown.first().title, u"First");
    EXPECT_EQ(port->shown.first().text, u"Error:91\nfirst line");
    EXPECT_EQ(port->shown.first().icon, ui::MessageIcon::Critical);
    EXPECT_TRUE(port->whileOpen.visible);
    // The second message replaces the caption and the error line, while its description is added
    // below the first after a CRLF.
    EXPECT_EQ(port->whileOpen.caption, u"Second");
    EXPECT_EQ(port->whileOpen.titleLine, u"Error:5");
    EXPECT_EQ(port->whileOpen.description, u"first line\r\nsecond line");
    EXPECT_FALSE(openMessageBox().visible);
    // The information box: no title line, the information icon.
    ShowErrMessage(QStringLiteral("Note"), 0, QStringLiteral("done"));
    ASSERT_EQ(port->shown.size(), 2);
    EXPECT_EQ(port->shown.last().text, u"done");
    EXPECT_EQ(port->shown.last().icon, ui::MessageIcon::Information);

    auto rs = std::make_unique<Recordset>();
    CloseRecordset(rs);
    EXPECT_FALSE(rs);
    // The first call reset the caller's pointer, so this one passes null and must simply return.
    CloseRecordset(rs);
}

} // namespace
