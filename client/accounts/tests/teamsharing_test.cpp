// Three users on one running data server: A (the runner) and B (alice) in team 1, C (carol) in
// team 2, B and C over TLS with their passwords. Handing accounts over and sharing them through the
// account controller, what each user lists afterwards, and the server's rule for changing a shared
// account or contact: the own range on the records of one's access list, the team range on those
// owned in one's team, the all range on every one, never membership alone.
#include "clsaccount.h"

#include "accountsfixture.h"

#include "datahostfixture.h"

namespace qv::accounts::test {
namespace {

constexpr qint32 kCarol = 3;
constexpr qint32 kErin = 6;
constexpr quint32 kUpdateNotAllowed = 0x80040271u;
constexpr quint32 kNoOwnCompanyRight = 0x80040317u;
// Authority cells of accounts and contacts.
constexpr qint32 kOwnSelect = 0x1;
constexpr qint32 kOwnUpdate = 0x4;
constexpr qint32 kTeamSelect = 0x100;
constexpr qint32 kTeamUpdate = 0x400;
constexpr qint32 kAllSelect = 0x10000;
constexpr qint32 kAllUpdate = 0x40000;

class TeamSharingTest : public AccountsServerTest {
protected:
    TeamSharingTest() : AccountsServerTest(true) {}

    // The users and their record rights are read at the server's first log-in, so they are set
    // before the runner logs in: B may change his own and his team's records; C looks at every
    // record (a change the server refuses, not one it keeps out of sight) and changes none; E (team
    // 2) may change every account and contact.
    void SetUp() override
    {
        if (m_host.problem().contains(QLatin1String("openssl")))
            GTEST_SKIP() << m_host.problem().toStdString();
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                                           "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 2)")
                                .arg(kErin)));
        ASSERT_TRUE(setPassword(kPassword, {kAlice, kErin}));
        const std::pair<qint32, qint32> words[] = {{kAlice, kOwnSelect | kOwnUpdate | kTeamSelect | kTeamUpdate},
                                                   {kCarol, kOwnSelect | kAllSelect},
                                                   {kErin, kAllSelect | kAllUpdate}};
        for (const auto& [uid, word] : words) {
            ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND "
                                               "F_RECTYPEIDX IN (1, 2)")
                                    .arg(word)
                                    .arg(uid)));
        }
        AccountsServerTest::SetUp();
        m_a = m_dc.get();
    }
    void TearDown() override
    {
        m_accountOfB.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }

    QString owner(const QString& id)
    {
        return scalar(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID='%1' AND F_ISPRIMARY=1").arg(id));
    }
    static QStringList keysOf(ClsAccount& account)
    {
        QStringList keys;
        for (qint32 row = 1; row <= account.AccountRecordset.Rows(); ++row)
            keys << RecordController::valueOf(account.AccountRecordset, QStringLiteral("F_ACCID"), row).displayText();
        keys.sort();
        return keys;
    }
    // An update of one row's description through the proxy: 0, or the server's error number.
    static quint32 update(client::MdlDataCenter& dc, const QString& table, const QString& key, const QString& id)
    {
        const QString column = table == QLatin1String("TBLACCOUNT") ? QStringLiteral("F_ACCDESCRIPT")
                                                                    : QStringLiteral("F_CNTCTDESCRIPT");
        if (dc.DataCenter().Update(table, column + QStringLiteral(" = 'changed'"), QString(),
                                   key + QStringLiteral(" = '") + id + u'\'')
            == 0)
            return 0;
        return quint32(dc.DataCenter().ErrInfo().error().number);
    }

    static inline const QString kPassword = QStringLiteral("a team's pass");
    client::MdlDataCenter* m_a = nullptr;
    ClsAccount m_accountOfA;
    ClsAccount m_accountOfB;
};

TEST_F(TeamSharingTest, AHandOverMovesOnlyTheOwnSelectedAccountsAndTheListIsReadAgain)
{
    const QString first = addAccount(QStringLiteral("First"), kRunner);
    const QString second = addAccount(QStringLiteral("Second"), kRunner);
    const QString ofB = addAccount(QStringLiteral("B's"), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(ofB)));
    auto c = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword, kCarol);
    ASSERT_TRUE(c);

    actAs(m_a);
    m_accountOfA.setUserPicker([](bool) { return QList<popups::PickedUser>{{Variant::fromLong(kCarol), Variant()}}; });
    ASSERT_EQ(m_accountOfA.MyOpenRecordset(1), 0);
    ASSERT_EQ(keysOf(m_accountOfA), (QStringList{first, second, ofB}));
    ASSERT_FALSE(m_accountOfA.AccountRecordset.SelectAllRows());
    m_accountOfA.OwnerTransfer();
    EXPECT_EQ(owner(first), QString::number(kCarol));
    EXPECT_EQ(owner(second), QString::number(kCarol));
    EXPECT_EQ(owner(ofB), QString::number(kAlice));
    // A's list was read again: only the account A is still a member of.
    EXPECT_EQ(keysOf(m_accountOfA), QStringList{ofB});

    // C lists the two accounts as his own.
    actAs(c.get());
    ClsAccount accountOfC;
    ASSERT_EQ(accountOfC.MyOpenRecordset(1), 0);
    EXPECT_EQ(keysOf(accountOfC), (QStringList{first, second}));
    accountOfC.MyCloseRecordset();
    actAs(m_a);
}

TEST_F(TeamSharingTest, SharingTwiceAddsOneAccessRowAndTheOtherUserListsTheAccount)
{
    const QString shared = addAccount(QStringLiteral("Shared"), kRunner);
    (void)addAccount(QStringLiteral("Kept"), kRunner);
    auto b = remoteLogin(QStringLiteral("alice"), kPassword, kAlice);
    ASSERT_TRUE(b);

    actAs(m_a);
    m_accountOfA.setUserPicker([](bool) { return QList<popups::PickedUser>{{Variant::fromLong(kAlice), Variant()}}; });
    m_accountOfA.IDValue = Variant::fromString(shared);
    ASSERT_EQ(m_accountOfA.MyOpenRecordset(1), 0);
    m_accountOfA.ShareGrant();
    m_accountOfA.ShareGrant();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_UID || ':' || F_ISPRIMARY) FROM (SELECT * FROM TBLACL "
                                    "WHERE F_RECID='%1' ORDER BY F_UID)")
                         .arg(shared)),
              QStringLiteral("1:0,5:1"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    actAs(b.get());
    ASSERT_EQ(m_accountOfB.MyOpenRecordset(1), 0);
    EXPECT_EQ(keysOf(m_accountOfB), QStringList{shared});
    // Shared with B, the account is B's to change by B's own range.
    EXPECT_EQ(update(*b, QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID"), shared), 0u);
    actAs(m_a);
}

TEST_F(TeamSharingTest, ASharedAccountOrContactChangesByTheRangesOfTheChangeRights)
{
    const QString ofA = addAccount(QStringLiteral("A's"), kRunner);
    const QString sharedWithC = addAccount(QStringLiteral("Shared with C"), kRunner);
    ASSERT_TRUE(
        execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 0)").arg(sharedWithC).arg(kCarol)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME) VALUES ('cn-1', 'Smith')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('cn-1', 5, 1), ('cn-1', %1, 0)")
                            .arg(kCarol)));
    auto b = remoteLogin(QStringLiteral("alice"), kPassword, kAlice);
    auto c = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword, kCarol);
    ASSERT_TRUE(b && c);

    const struct {
        const char* who;
        client::MdlDataCenter* session;
        const char* table;
        const char* key;
        QString id;
        quint32 expected;
    } cases[] = {
        // B is no member of A's account, but its owner is in B's team.
        {"B on A's account", b.get(), "TBLACCOUNT", "F_ACCID", ofA, 0},
        {"B on A's contact", b.get(), "TBLCONTACT", "F_CNTCTID", QStringLiteral("cn-1"), 0},
        // C is a member of both, yet without a change right of his own range.
        {"C on the shared account", c.get(), "TBLACCOUNT", "F_ACCID", sharedWithC, kUpdateNotAllowed},
        {"C on the shared contact", c.get(), "TBLCONTACT", "F_CNTCTID", QStringLiteral("cn-1"), kUpdateNotAllowed},
        {"C on A's account", c.get(), "TBLACCOUNT", "F_ACCID", ofA, kUpdateNotAllowed},
        // A keeps every right of his own.
        {"A on the shared account", m_a, "TBLACCOUNT", "F_ACCID", sharedWithC, 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(update(*k.session, QLatin1String(k.table), QLatin1String(k.key), k.id), k.expected) << k.who;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCDESCRIPT = 'changed'")), QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CNTCTDESCRIPT FROM TBLCONTACT WHERE F_CNTCTID = 'cn-1'")),
              QStringLiteral("changed"));
}

TEST_F(TeamSharingTest, TheAllRangeChangesEveryAccountButNotTheOwnCompany)
{
    const QString ofA = addAccount(QStringLiteral("A's"), kRunner);
    auto e = remoteLogin(QStringLiteral("erin"), kPassword, kErin);
    ASSERT_TRUE(e);
    EXPECT_EQ(update(*e, QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID"), ofA), 0u);
    // The own company changes by its own right, which E does not hold.
    const QString own = scalar(QStringLiteral("SELECT F_ACCID FROM TBLSYSINFO"));
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(update(*e, QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID"), own), kNoOwnCompanyRight);
}

} // namespace
} // namespace qv::accounts::test
