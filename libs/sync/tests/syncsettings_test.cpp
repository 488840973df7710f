// The transfer settings through a real session of a data server in the test's process: a new
// user's copy of the defaults, the reads of one type, the store paths, the pruning of folder rows,
// the rights, and who may read and write the two tables.
#include "clssynoutlook.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "mdlpermission.h"
#include "pairdecision.h"
#include "runcache.h"
#include "synclinks.h"
#include "syncstores.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"

#include <QDir>

#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::sync;

// The high bit is set, so the same number is negative as a signed 32-bit value. The test casts the
// session's error number to quint32 before it compares.
constexpr quint32 kOthersPersonalRows = 0x800402F8u;

class SyncSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        connectSession();
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scopedBoxes = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
        synState().SynDataCenter = m_session.get();
        SynRunParam() = SynParameter();
    }
    // Called by SetUp and again by tests that have changed rights in the tables: a new server with
    // a new observator reads them afresh. On the first call there is no server to close. The old
    // session is destroyed when the new one is assigned, so the shared pointer is set anew at the
    // end.
    void connectSession()
    {
        auto observator = m_fixture.makeObservator();
        if (m_server) m_server->close();
        m_server = std::make_unique<datahost::DataHostServer>([observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
        auto client = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(client->connectLocal(m_server->socketPath()).ok());
        auto made = proxy::DataCenter::create(client);
        ASSERT_TRUE(made.ok());
        m_session = std::move(made).value();
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        synState().SynDataCenter = m_session.get();
    }
    // The shared pointer is cleared while the session still exists. The server may be missing if
    // SetUp stopped at a failed assertion.
    void TearDown() override
    {
        synState().SynDataCenter = nullptr;
        m_scopedBoxes.reset();
        if (m_server) m_server->close();
    }
    void exec(const QString& sql) { ASSERT_TRUE(m_fixture.execute(sql)) << m_fixture.error().description.toStdString(); }
    // Streamed behind an assertion, this is evaluated only when the assertion fails, and it gives
    // the error of the session's latest call.
    std::string why() { return m_session->ErrInfo().Description().toStdString(); }
    // A folder store account with the collections given (each an empty vdir collection).
    void addStore(const QString& name, const QStringList& collections)
    {
        const QString root = QDir(m_fixture.home()).filePath(name);
        for (const QString& c : collections) ASSERT_TRUE(QDir().mkpath(root + u'/' + c));
        QString error;
        ASSERT_TRUE(SyncStores().save({name, QStringLiteral("folder"), root, {}}, &error)) << error.toStdString();
    }

    datahost::test::DataHostFixture m_fixture;
    std::unique_ptr<datahost::DataHostServer> m_server;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scopedBoxes;
};

TEST_F(SyncSettingsTest, ANewUserGetsACopyOfTheDefaultsOnce)
{
    // A default made to show the copy of ticks and quoted texts.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSourceConfig = 'it''s' WHERE F_UID = 0 AND TransObject = 'Task'"));
    // The first read for user 5 finds no row of his and copies the defaults. One call for Contact
    // brings all three types, as the comparison of the rows below shows.
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    const SynParameter& p = SynRunParam();
    EXPECT_FALSE(p.IsTrans);
    EXPECT_EQ(p.TransObject, u"Contact");
    EXPECT_EQ(p.TransObjectPic, u"contact");
    EXPECT_EQ(p.TransType, 3);
    EXPECT_EQ(p.TransTypePic, u"each");
    EXPECT_EQ(p.TransConflictOption, 2);
    EXPECT_EQ(p.TransSource, u"Null");
    EXPECT_EQ(p.DefaultFolder, QString());
    // The owner is left out of the columns, so the rows of two users can be compared directly.
    const auto rows = [&](int uid) {
        return m_fixture.rows(QStringLiteral(
                                  "SELECT TransObject, TransObjectID, IsTrans, TransType, TransTypePic, TransConflictOption, "
                                  "TransSource, TransSourceConfig, CalendarTransItem, TaskTransItem, TransNameEnglish, "
                                  "TransNameChinese FROM T_POutlookSyncParam WHERE F_UID = ")
                              + QString::number(uid) + QStringLiteral(" ORDER BY TransObjectID"));
    };
    EXPECT_EQ(rows(5), rows(0));
    // The comparison with the defaults would also hold if both lists were empty; the literal rules
    // that out. It shows that the quote in it's survives being put into SQL text a second time and
    // that the tick of Task is copied.
    EXPECT_EQ(rows(5).toStdString(), "Contact/10/False/3/each/2/Null//0/0/Contact/联系人,Task/20/True/3/each/2/Null/it's/0/1/Task/任务,"
                                     "Calendar/30/False/3/each/2/Null//1/0/Calendar/日历");

    // A user who lacks one type gets only that one, never a second row of another.
    exec(QStringLiteral("DELETE FROM T_POutlookSyncParam WHERE F_UID = 5 AND TransObject = 'Task'"));
    // Two of the three rows are still there, so a copy of the whole set would leave five. The
    // count of 3 shows that Task alone was added, with its tick taken from the default.
    SetSynParamenter(SynRunParam(), QStringLiteral("Task"));
    EXPECT_TRUE(SynRunParam().IsTrans);
    EXPECT_EQ(SynRunParam().TaskTransItem, 1);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_POutlookSyncParam WHERE F_UID = 5")), u"3");
}

TEST_F(SyncSettingsTest, TheCalendarRangeIsReadOnlyForRangeTwo)
{
    // The values 4 and 9 are markers. The copied default has CalendarTransItem 1, so the read must
    // leave both as they are; with 2 in the row they give way to 7 and 14.
    SynParameter p;
    p.CalendarPrior = 4;
    p.CalendarAfter = 9;
    SetSynParamenter(p, QStringLiteral("Calendar"));
    EXPECT_EQ(p.CalendarTransItem, 1);
    EXPECT_EQ(p.CalendarPrior, 4);
    EXPECT_EQ(p.CalendarAfter, 9);
    // This needs the row that the first read has just copied for user 5; before it, the UPDATE
    // would change nothing.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET CalendarTransItem = 2, CalendarPrior = 7, CalendarAfter = 14 WHERE F_UID = 5 AND TransObject = 'Calendar'"));
    SetSynParamenter(p, QStringLiteral("Calendar"));
    EXPECT_EQ(p.CalendarTransItem, 2);
    EXPECT_EQ(p.CalendarPrior, 7);
    EXPECT_EQ(p.CalendarAfter, 14);
}

TEST_F(SyncSettingsTest, AFailedReadRefusesTheRun)
{
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    // The defaults are switched on before the first read, so all three copied rows are on. When
    // Task comes out off further down, that cannot stem from its row and must be due to the failed
    // read.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1 WHERE F_UID = 0"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    ASSERT_TRUE(SynRunParam().IsTrans);
    EXPECT_EQ(SynRunParam().DefaultFolder, u"Local\\Contacts");
    EXPECT_EQ(SynRunParam().OutlookFolder, u"Local\\Contacts");
    // Without a session the read fails: the last type's settings must not run.
    synState().SynDataCenter = nullptr;
    // The structure still holds Contact's settings from the good read. The failed one must clear
    // IsTrans and the folder, or a run for Task would work on the contact folder. It does so
    // without a message box.
    SetSynParamenter(SynRunParam(), QStringLiteral("Task"));
    EXPECT_FALSE(SynRunParam().IsTrans);
    EXPECT_TRUE(SynRunParam().DefaultFolder.isEmpty());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(SyncSettingsTest, StorePathsResolveToCollectionsOfTheAccounts)
{
    addStore(QStringLiteral("Local"), {QStringLiteral("Contacts"), QStringLiteral("Tasks")});
    // A path is an account name, then optionally one collection after a backslash. Case does not
    // matter, yet the id comes back as the directory is spelled: local\tasks gives Tasks. The
    // account alone resolves with an empty collection id. A missing collection, a third part and
    // an unknown account are refused.
    const struct {
        const char* path;
        qint16 result;
        const char* collection;
    } cases[] = {
        {"Local\\Contacts", 0, "Contacts"},
        {"local\\tasks", 0, "Tasks"},
        {"Local", 0, ""},
        {"Local\\Missing", -1, ""},
        {"Local\\Contacts\\Deeper", -1, ""},
        {"Gone\\Contacts", -1, ""},
    };
    for (const auto& c : cases) {
        SynFolder folder;
        EXPECT_EQ(ResolveOutlookFolder(QString::fromUtf8(c.path), folder), c.result) << c.path;
        if (c.result == 0) {
            EXPECT_EQ(folder.account.name, u"Local") << c.path;
            EXPECT_EQ(folder.collection.id, QString::fromUtf8(c.collection)) << c.path;
            EXPECT_TRUE(folder.store) << c.path;
        }
    }
    // None of the cases above may show a box, not even the refused ones; the empty path is the one
    // that does.
    EXPECT_TRUE(m_boxes->records().isEmpty());
    // An empty path: the information box.
    SynFolder folder;
    EXPECT_EQ(ResolveOutlookFolder(QString(), folder), -1);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, u"Message");
    EXPECT_TRUE(m_boxes->records().first().request.text.startsWith(u"You have not selected the synchronise folder ."));
}

TEST_F(SyncSettingsTest, TheStoreCheckAndThePruning)
{
    // Without an account the check fails and tells the user so in a box. Once a store is saved,
    // the same call gives 0.
    EXPECT_EQ(CheckOutlookProfile(), -1);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, u"Error");
    EXPECT_EQ(m_boxes->records().first().request.text, u"Please configue an item store.");
    addStore(QStringLiteral("Local"), {QStringLiteral("Contacts")});
    EXPECT_EQ(CheckOutlookProfile(), 0);

    // Four rows for the pruning: one that resolves, one with quotes in its name, which the delete
    // has to escape, one with an account and no collection, and one of another user.
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES "
                        "(5, 10, 'Local\\Contacts', 1), (5, 10, 'O''Brien''s\\Contacts', 0), (5, 30, 'Gone', 1), "
                        "(1, 10, 'Gone\\Contacts', 1)"));
    PruneMissingFolders();
    // Of user 5's rows the one that resolves is left. User 1's row stays although its store is
    // missing here too, so the pruning keeps to the user of the session.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_UID, OutlookFolder FROM T_POutlookSyncFolder ORDER BY F_UID")).toStdString(),
              "1/Gone\\Contacts,5/Local\\Contacts");
}

TEST_F(SyncSettingsTest, EachUserReachesHisOwnRowsAndTheDefaultsAreReadOnly)
{
    // These rows are written straight into the database, past the data server and its checks, so
    // user 1 has rows that the session of user 5 must not see.
    exec(QStringLiteral("INSERT INTO T_POutlookSyncParam (F_UID, TransObjectID, TransObject, IsTrans) VALUES (1, 10, 'Contact', 1)"));
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (1, 10, 'A\\B', 1)"));
    Recordset rs;
    // User 5 has no settings of his own yet, because nothing has read them in this test. The three
    // rows that come back are therefore the defaults.
    ASSERT_EQ(m_session->OpenRecordsetByString(rs, QStringLiteral("SELECT F_UID FROM T_POutlookSyncParam ORDER BY F_UID")), 0) << why();
    EXPECT_EQ(rs.recordCount(), 3) << "the three defaults and nothing of user 1";
    ASSERT_EQ(m_session->OpenRecordsetByString(rs, QStringLiteral("SELECT F_UID FROM T_POutlookSyncFolder")), 0) << why();
    EXPECT_EQ(rs.recordCount(), 0);

    // The calls run in this order and share the tables: the last one changes the row that the one
    // before it has added. The refused calls name an owner in their text, 1 or 0; the two helpers
    // are given none and add the user of the session themselves.
    const struct {
        const char* what;
        std::function<int()> call;
        bool refused;
    } rows[] = {
        {"a forged owner", [&] { return m_session->Insert(QStringLiteral("T_POutlookSyncFolder"),
             QStringLiteral("F_UID,TransObjectID,OutlookFolder,IsDefault"), QStringLiteral("1,20,'X',1")); }, true},
        {"a default row written", [&] { return m_session->Update(QStringLiteral("T_POutlookSyncParam"),
             QStringLiteral("IsTrans=1"), {}, QStringLiteral("F_UID=0")); }, true},
        {"a default row added", [&] { return m_session->Insert(QStringLiteral("T_POutlookSyncFolder"),
             QStringLiteral("F_UID,TransObjectID,OutlookFolder,IsDefault"), QStringLiteral("0,20,'X',1")); }, true},
        {"a default row deleted", [&] { return m_session->Delete(QStringLiteral("T_POutlookSyncParam"),
             QStringLiteral("F_UID=0")); }, true},
        {"his own row", [&] { return InsertUserRow(sqlliteral::RowText().number(QStringLiteral("TransObjectID"), 20)
             .text(QStringLiteral("OutlookFolder"), QStringLiteral("Local\\Tasks")).flag(QStringLiteral("IsDefault"), true),
             QStringLiteral("T_POutlookSyncFolder")); }, false},
        {"his own row changed", [&] { return UpdateUserRows(sqlliteral::RowText().flag(QStringLiteral("IsDefault"), false),
             QStringLiteral("T_POutlookSyncFolder"), sqlliteral::RowText().number(QStringLiteral("TransObjectID"), 20)); }, false},
    };
    for (const auto& row : rows) {
        const int result = row.call();
        if (row.refused) {
            EXPECT_EQ(result, -1) << row.what;
            // The number is checked as well as the result, since -1 alone could also come from a
            // mistake in the SQL text.
            EXPECT_EQ(quint32(m_session->ErrInfo().Number()), kOthersPersonalRows) << row.what << ": " << why();
        } else {
            EXPECT_EQ(result, 0) << row.what << ": " << why();
        }
    }
    // The added row had IsDefault true and ends as False, so both of the user's own writes
    // arrived. User 1 still has his single row and user 0 has none.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_UID, OutlookFolder, IsDefault FROM T_POutlookSyncFolder ORDER BY F_UID")).toStdString(),
              "1/A\\B/True,5/Local\\Tasks/False");
    // An update of the defaults would make the sum greater than 0, and deleting them all would
    // make it null, so 0 speaks for neither having happened.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT SUM(IsTrans) FROM T_POutlookSyncParam WHERE F_UID = 0")), u"0");
}

TEST_F(SyncSettingsTest, RightsTranslateAndAMissingAddRightWarnsOnce)
{
    // The arguments are kind, range and operation. By the table at the end of the file, kind 2 is
    // record type 2 and operation 2 is the bit 2, the one that the UPDATE below clears with & ~2.
    EXPECT_TRUE(HasPermission(2, 1, 2));
    EXPECT_TRUE(HasPermission(9, 1, 2)) << "a kind without authority words answers unknown, which is allowed";
    // Contacts: browse and change of his own, no create.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~2 WHERE F_UID = 5 AND F_RECTYPEIDX = 2"));
    // The session in use was opened before the change, so a new one is needed for the cleared bit
    // to count.
    connectSession();
    const bool mayAdd = CheckPermission(2, 1, 2);
    const bool mayModify = CheckPermission(2, 1, 5);
    EXPECT_FALSE(mayAdd);
    EXPECT_TRUE(mayModify);
    // Two checks were made and one box came up: the allowed change is silent.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, u"You are not permit to add contact record(s)!");
    EXPECT_EQ(m_boxes->records().first().request.icon, ui::MessageIcon::Warning);

    // One store item with no record and no link beside it can only lead to something new. As
    // adding is not permitted, the collecting must leave nothing to do, even though changes are
    // allowed.
    CollectInput input;
    input.items = {{QStringLiteral("a.vcf"), QStringLiteral("e1"), QStringLiteral("a")}};
    input.direction = 1;
    input.mayAdd = mayAdd;
    input.mayModify = mayModify;
    SynRecords records;
    (void)CollectPairs(input, records);
    EXPECT_TRUE(records.Empty());

    synState().SynDataCenter = nullptr;
    EXPECT_TRUE(HasPermission(2, 1, 7)) << "operation 7 needs no session";
    // The same question was answered with yes while there was a session. Without one the right
    // counts as missing.
    EXPECT_FALSE(HasPermission(2, 1, 5));
}

TEST_F(SyncSettingsTest, ARunReadsTheRightsOnceAndTheNextRunSeesAChange)
{
    {
        // The cache works as long as this object lives, so the block stands for one run. The first
        // question about a right reads it, and later ones get the same answer.
        RunCache run;
        EXPECT_TRUE(HasPermission(2, 1, 2));
        EXPECT_EQ(SessionUid(), std::optional<qint32>(5));
        exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~2 WHERE F_UID = 5 AND F_RECTYPEIDX = 2"));
        // Even a new server and session do not reach the cached rights, so a run does not change
        // its mind halfway through.
        connectSession();
        EXPECT_TRUE(HasPermission(2, 1, 2)) << "the run keeps what it read (the data server checks every write itself)";
    }
    EXPECT_FALSE(HasPermission(2, 1, 2)) << "the run's rights end with it";
    // A second cache starts empty and reads the present state: creating is gone, and changing,
    // which is another bit, is still allowed.
    RunCache next;
    EXPECT_FALSE(HasPermission(2, 1, 2));
    EXPECT_TRUE(HasPermission(2, 1, 5));
    EXPECT_EQ(SessionUid(), std::optional<qint32>(5));
}

TEST_F(SyncSettingsTest, LinksAreKeptInPlaceOfTheirRecordsOrItemsLink)
{
    const QString contacts = QStringLiteral("Local/Contacts");
    ASSERT_EQ(KeepLink(10, contacts, {QStringLiteral("C1"), QStringLiteral("u1"), QStringLiteral("u1.vcf"), QStringLiteral("e1"), 1}), 0) << why();
    ASSERT_EQ(KeepLink(10, contacts, {QStringLiteral("C2"), QStringLiteral("u2"), QStringLiteral("u2.vcf"), QStringLiteral("e2"), 1}), 0) << why();
    // The same record and item are linked in another collection as well. This link must outlast
    // everything done to the first one.
    ASSERT_EQ(KeepLink(10, QStringLiteral("Work/Contacts"), {QStringLiteral("C1"), QStringLiteral("u1"), QStringLiteral("u1.vcf"), QStringLiteral("w"), 1}), 0) << why();
    // The record C1 now goes with u2's item: both old links of the collection give way.
    ASSERT_EQ(KeepLink(10, contacts, {QStringLiteral("C1"), QStringLiteral("u2"), QStringLiteral("u2.vcf"), QStringLiteral("e3"), 4}), 0) << why();
    QList<SyncLink> links;
    ASSERT_EQ(LoadLinks(10, contacts, &links), 0);
    EXPECT_EQ(links, (QList<SyncLink>{{QStringLiteral("C1"), QStringLiteral("u2"), QStringLiteral("u2.vcf"), QStringLiteral("e3"), 4}}));
    ASSERT_EQ(DropLink(10, contacts, links.first()), 0);
    // The list still holds the link from the load before. Coming back empty shows both that the
    // link is gone and that loading replaces the contents instead of adding to them.
    ASSERT_EQ(LoadLinks(10, contacts, &links), 0);
    EXPECT_TRUE(links.isEmpty());
    ASSERT_EQ(LoadLinks(10, QStringLiteral("Work/Contacts"), &links), 0);
    EXPECT_EQ(links.size(), 1);
    // No owner is passed to KeepLink, so this checks that the rows were stored under the user of
    // the session.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID <> 5")), u"0");
}

TEST_F(SyncSettingsTest, TheWindowRunsTheSelectedTypeOnlyWhenItIsSwitchedOn)
{
    addStore(QStringLiteral("Local"), {QStringLiteral("Contacts")});
    QStringList ran;
    for (const char* key : {"Task", "Calendar", "Contact"}) {
        // The drivers are kept outside the test and refer to the local list ran, so they have to
        // be removed before it goes out of scope. Each notes its own key and the window's item,
        // which shows that the right driver was called for the row selected.
        setSynDriver(QString::fromLatin1(key), [&ran, key](FrmSynchronizeItem& w) {
            ran << QString::fromLatin1(key) + u':' + w.itemName();
            // Task reports a failure and the others success, so both state lines can be seen. The
            // string_view makes this a comparison of text; two plain char pointers would be
            // compared by address.
            return qint16(key == std::string_view("Task") ? -1 : 0);
        });
    }
    FrmSynchronizeItem window;
    // No row clicked: the box, in every language, and nothing run.
    window.CmdSynchronize_Click();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QString::fromUtf8("没有选择同步的选项！"));
    // The type is off for a new user: the information box, and the state line as it was.
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    window.CmdSynchronize_Click();
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records().last().request.title, u"Message");
    EXPECT_TRUE(m_boxes->records().last().request.text.startsWith(u"No item be selected to synchronize!\r\n\r\n"));
    EXPECT_TRUE(window.state().isEmpty());
    EXPECT_TRUE(ran.isEmpty());
    // Switched on: only the selected type runs, and its answer is the state line.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1 WHERE F_UID = 5"));
    // The row was selected before the switch was changed in the table and is not clicked again, so
    // the click on the button must read the setting anew.
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), u"Synchronize Succeed.");
    window.lvCategory_ItemClick(window.row(QStringLiteral("Task")));
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), u"Translate fail!");
    // The two clicks made while the types were off left nothing in the list, and Calendar, though
    // switched on, was not run because it was not selected.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("Contact:Contact"), QStringLiteral("Task:Task")}));
    for (const char* key : {"Task", "Calendar", "Contact"}) setSynDriver(QString::fromLatin1(key), {});
    // A type whose transfer is not installed fails the same way.
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), u"Translate fail!");
}

TEST(MdlPermission, CodesTranslate)
{
    // The meaning of a range depends on the kind: range 2 gives access 3 for kind 2 but 7 for kind
    // 3. A range that the kind does not know gives access 0 while the type is still found, as in 2
    // with 6. The unknown kind 7 gives 0 for both.
    const struct {
        qint32 kind, range, type, access;
    } cases[] = {{1, 0, 1, 2}, {2, 1, 2, 2}, {2, 2, 2, 3}, {1, 3, 1, 4}, {3, 1, 4, 5}, {3, 6, 4, 6}, {3, 2, 4, 7},
                 {3, 3, 4, 8}, {4, 5, 6, 9}, {2, 6, 2, 0}, {7, 1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PermissionRecordType(c.kind), c.type) << c.kind;
        EXPECT_EQ(PermissionAccessRange(c.kind, c.range), c.access) << c.kind << "/" << c.range;
    }
    // Pairs of operation and authority bit. Operations 2 and 3 share the bit 2, so clearing it
    // takes both away, while operation 5 has the bit 4 and is not affected. Operation 6 has no bit
    // and gives 0.
    const qint32 operations[][2] = {{1, 1}, {2, 2}, {3, 2}, {4, 8}, {5, 4}, {6, 0}};
    for (const auto& o : operations) EXPECT_EQ(PermissionOperation(o[0]), o[1]) << o[0];
}

} // namespace
