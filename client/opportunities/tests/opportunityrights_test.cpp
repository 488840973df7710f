// What the data server itself enforces on opportunities, asked through the proxy without the
// controller's checks, by users over TLS with their passwords: a change by the ranges of the change
// rights (the own range on the records of one's access list, the team range on those owned in one's
// team, the all range on every one), never by membership alone, and a new opportunity only with
// the create right.
#include "opportunitiesfixture.h"

#include "proxy/datacenter.h"

namespace qv::opportunities::test {
namespace {

constexpr qint32 kCarol = 3; // team 2
constexpr qint32 kErin = 6;  // team 1
constexpr quint32 kInsertNotAllowed = 0x80040270u;
constexpr quint32 kUpdateNotAllowed = 0x80040271u;
// Authority cells of opportunities.
constexpr qint32 kOwnSelect = 0x1;
constexpr qint32 kOwnCreate = 0x2;
constexpr qint32 kOwnUpdate = 0x4;
constexpr qint32 kTeamSelect = 0x100;
constexpr qint32 kTeamUpdate = 0x400;
constexpr qint32 kAllSelect = 0x10000;

class OpportunityRightsTest : public OpportunitiesTest {
protected:
    OpportunityRightsTest() : OpportunitiesTest(true) {}

    // Rights are read at the server's first log-in: B (alice, team 1) sees his own and his team's
    // opportunities and changes neither, nor creates any; C (carol, team 2) sees everything,
    // creates and changes his own; E (erin, team 1) changes his team's.
    void SetUp() override
    {
        if (m_host.problem().contains(QLatin1String("openssl")))
            GTEST_SKIP() << m_host.problem().toStdString();
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                                           "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 1)")
                                .arg(kErin)));
        ASSERT_TRUE(setPassword(kPassword, {kAlice, kErin}));
        const std::pair<qint32, qint32> words[] = {{kAlice, kOwnSelect | kTeamSelect},
                                                   {kCarol, kOwnSelect | kOwnCreate | kOwnUpdate | kAllSelect},
                                                   {kErin, kOwnSelect | kTeamSelect | kTeamUpdate}};
        for (const auto& [uid, word] : words) {
            ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX = 3")
                                    .arg(word)
                                    .arg(uid)));
        }
        OpportunitiesTest::SetUp();
    }
    static quint32 errorOf(client::MdlDataCenter& dc, qint32 answer)
    {
        return answer == 0 ? 0u : quint32(dc.DataCenter().ErrInfo().error().number);
    }
    static quint32 rename(client::MdlDataCenter& dc, const QString& id)
    {
        return errorOf(dc, dc.DataCenter().Update(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPNAME = 'changed'"),
                                                  QString(), QStringLiteral("F_OPPID = '") + id + u'\''));
    }
    static quint32 insert(client::MdlDataCenter& dc)
    {
        const Result<QString> key = dc.DataCenter().NewGUID();
        if (!key.ok())
            return 1u;
        return errorOf(dc, dc.DataCenter().Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                                                  u'\'' + key.value() + QStringLiteral("', 'new'"), key.value()));
    }

    static inline const QString kPassword = QStringLiteral("an opportunity's pass");
};

TEST_F(OpportunityRightsTest, AChangeFollowsTheRangesOfTheChangeRightsAndANewOneTheCreateRight)
{
    // The runner's (team 1) opportunity with B and C on its sales team.
    const QString team = addOpportunity(QStringLiteral("The team's"), kRunner, {}, {kAlice, kCarol});
    const QString carols = addOpportunity(QStringLiteral("Carol's"), kCarol);
    const QString runners = addOpportunity(QStringLiteral("The runner's"), kRunner);
    auto b = remoteLogin(QStringLiteral("alice"), kPassword, kAlice);
    auto c = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword, kCarol);
    auto e = remoteLogin(QStringLiteral("erin"), kPassword, kErin);
    ASSERT_TRUE(b && c && e);

    const struct {
        const char* who;
        client::MdlDataCenter* session;
        QString id;
        quint32 expected;
    } cases[] = {
        // B is a member and the owner is in his team, yet he holds no change right of either range.
        {"B on the team's opportunity", b.get(), team, kUpdateNotAllowed},
        // C is a member and changes what is on his access list.
        {"C on the team's opportunity", c.get(), team, 0},
        {"C on his own", c.get(), carols, 0},
        // E is no member, but the owner is in his team and he holds the team's change right.
        {"E on the runner's opportunity", e.get(), runners, 0},
        {"the runner on C's", m_dc.get(), carols, 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(rename(*k.session, k.id), k.expected) << k.who;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY WHERE F_OPPNAME = 'changed'")), QStringLiteral("3"));

    EXPECT_EQ(insert(*b), kInsertNotAllowed);
    EXPECT_EQ(insert(*c), 0u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY WHERE F_OPPNAME = 'new'")), QStringLiteral("1"));
}

} // namespace
} // namespace qv::opportunities::test
