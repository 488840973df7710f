// Sharing and ownership of records in-process on a temporary sales database: grants with the
// forecast rows of an opportunity and F_SHARED, revokes, transfers, the refusals with what they
// leave unchanged, the operation log, client transactions, and two sessions granting at once.
#include "datacenter.h"
#include "datahostfixture.h"

#include "logenums.h"
#include "tlogfile.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The top bit is set in these numbers, so a signed 32-bit reading of them is negative. number()
// converts the session's error to quint32 first, which is why comparisons in the tests go through
// it.
constexpr quint32 kNotSharedByYou = 0x80040294u;
constexpr quint32 kOwnerNotRevocable = 0x80040295u;
constexpr quint32 kMemberMissing = 0x80040296u;
constexpr quint32 kNotTheOwner = 0x80040297u;
constexpr quint32 kAlreadyShared = 0x80040298u;
constexpr quint32 kRecordNotFound = 0x80040273u;
constexpr quint32 kCompositeKey = 0x80040262u;
constexpr quint32 kTransactionAborted = 0x800402BFu;
constexpr quint32 kUpdateNotAllowed = 0x80040271u;

// GoogleTest builds a new object of this class for each test, so no test sees the sessions of
// another. The expected texts below write the users as plain numbers: alice is 1, bob is 2 and
// carol is 3.
class SharingTest : public ::testing::Test {
protected:
    // The observator has to exist before the first loggedIn(), which copies the pointer into the
    // session's factory. A fatal failure here keeps the test body from running, so the bodies may
    // use both sessions without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_observator = m_fixture.makeObservator();
        m_alice = loggedIn(QStringLiteral("alice"));
        m_bob = loggedIn(QStringLiteral("bob"));
    }

    // The login is checked with EXPECT because ASSERT needs a function returning void. A failed
    // login is therefore reported, but the session still comes back and the test goes on.
    std::unique_ptr<DataCenter> loggedIn(const QString& login, const QString& password = {})
    {
        // The lambda captures a local copy and not this, so the session's factory holds its own
        // share of the observator and doesn't depend on the test object.
        auto observator = m_observator;
        auto s = std::make_unique<DataCenter>(CallerIdentity{CallerIdentity::Kind::Local, kDomain, login},
                                              [observator] { return observator; });
        EXPECT_EQ(s->Login(login, password), 0) << s->ErrInfo()->Description().toStdString();
        return s;
    }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    static quint32 number(const DataCenter& s) { return quint32(s.ErrInfo()->Number()); }

    // A record of table inserted by s (its owner); answers its id.
    QString newRecord(DataCenter& s, const QString& table, const QString& key, const QString& nameColumn)
    {
        const QString id = s.NewGUID().valueOr(QString());
        // For an opportunity this sends the columns "F_OPPID, F_OPPNAME" with the values "'<id>',
        // 'n'". The fixed name 'n' is what the update test later expects to find unchanged after a
        // refusal.
        EXPECT_EQ(s.Insert(table, key + QStringLiteral(", ") + nameColumn, QStringLiteral("'%1', 'n'").arg(id), id), 0)
            << why(s);
        return id;
    }
    QString newOpportunity(DataCenter& s)
    {
        return newRecord(s, QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), QStringLiteral("F_OPPNAME"));
    }
    QString newAccount(DataCenter& s)
    {
        return newRecord(s, QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID"), QStringLiteral("F_ACCSNAME"));
    }

    // "uid:primary" of every access row of the record, by user.
    QString members(const QString& id)
    {
        // The inner ORDER BY brings the rows into user order before they are joined, so the
        // expected texts are stable. "1:1,2:0" reads as alice the owner and bob a plain member.
        // With no rows group_concat gives NULL, which ifnull turns into an empty text.
        return m_fixture.scalar(QStringLiteral("SELECT ifnull(group_concat(m, ','), '') FROM (SELECT F_UID || ':' || F_ISPRIMARY AS m "
                                               "FROM TBLACL WHERE F_RECID = '%1' ORDER BY F_UID) AS T")
                                    .arg(id));
    }
    QString shared(const QString& table, const QString& key, const QString& id)
    {
        // The flag comes back as the text "True" or "False", not as 1 or 0, and the expectations
        // compare with those words.
        return m_fixture.scalar(QStringLiteral("SELECT F_SHARED FROM %1 WHERE %2 = '%3'").arg(table, key, id));
    }
    QString forecasts(const QString& id)
    {
        // Answers "uid:currency:rate" by user, with '-' for NULL. Without the inner ifnull a NULL
        // column would make the whole joined text NULL, and group_concat would skip the row as if
        // it didn't exist. A new opportunity of alice reads "1:-:-".
        return m_fixture.scalar(
            QStringLiteral("SELECT ifnull(group_concat(m, ','), '') FROM (SELECT F_UID || ':' || ifnull(F_OFCCURRIDX, '-') || ':' || "
                           "ifnull(F_OFCEXRATE, '-') AS m FROM TBLOPPFORECAST WHERE F_OPPID = '%1' ORDER BY F_UID) AS T")
                .arg(id));
    }
    // The logged calls of the sharing methods, as "method:param|param|..." (the log ends with the last log-out).
    QStringList sharingLog()
    {
        // Both sessions are logged out here, so a test calls this last. A further session opened
        // by the test itself would have to be logged out by that test beforehand.
        m_alice->Logout();
        m_bob->Logout();
        QStringList calls;
        for (const auto& call : m_fixture.loggedCalls()) {
            // Logins, inserts and other calls are left out, so the expected list holds just the
            // three sharing methods in the order they were logged.
            if (call.method == observa::dcShareGrant || call.method == observa::dcShareRevoke
                || call.method == observa::dcOwnershipTransfer)
                calls << QString::number(call.method) + u':' + call.params.join(u'|');
        }
        return calls;
    }

    // Members are destroyed in reverse order of declaration: the sessions go first, then the
    // observator, then the fixture with its database. Moving the fixture below the sessions would
    // take the database away while they still exist.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataCenter> m_alice;
    std::unique_ptr<DataCenter> m_bob;
};

TEST_F(SharingTest, GrantAddsAMemberMarksTheRecordSharedAndCopiesTheGrantersForecastCurrency)
{
    const QString opp = newOpportunity(*m_alice);
    auto c = m_fixture.connect();
    // Written over a direct connection, past the sessions. The currency and rate get values other
    // than NULL so that a copy can be told from an empty row, and the revenue of 900 is there to
    // show that it is not copied.
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCCURRIDX = 7, F_OFCEXRATE = 1.5, "
                                          "F_OFCREVENUE = 900 WHERE F_OPPID = '%1'")
                               .arg(opp))
                    .ok());
    // Taken before the grant and compared after it. A grant that wrote F_SHARED as an ordinary
    // change of the record, raising F_MDFCOUNT for instance, would show up here.
    const QString stampsBefore = m_fixture.scalar(
        QStringLiteral("SELECT F_CREATORID || '/' || F_MDFCOUNT || '/' || ifnull(F_MRMPSNID, '-') FROM TBLOPPORTUNITY "
                       "WHERE F_OPPID = '%1'")
            .arg(opp));

    // The table name in any case and with blanks around it still brings the forecast rows in.
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("  tblOpportunity "), opp, kBob), 0) << why(*m_alice);
    // A successful call leaves the error number at 0, so a caller may read it after success as
    // well.
    EXPECT_EQ(number(*m_alice), 0u);
    EXPECT_EQ(members(opp), QStringLiteral("1:1,2:0"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("True"));
    // Bob's new row takes currency 7 and rate 1.5 from alice's row, because she is the granter.
    EXPECT_EQ(forecasts(opp), QStringLiteral("1:7:1.5,2:7:1.5"));
    // The granter's revenue of 900 stays her own: the new member's row starts with NULL, shown as
    // '-'.
    EXPECT_EQ(m_fixture.scalar(
                  QStringLiteral("SELECT ifnull(F_OFCREVENUE, '-') FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = 2")
                      .arg(opp)),
              QStringLiteral("-"));
    // The record's own columns other than F_SHARED stay as they were.
    EXPECT_EQ(m_fixture.scalar(
                  QStringLiteral("SELECT F_CREATORID || '/' || F_MDFCOUNT || '/' || ifnull(F_MRMPSNID, '-') FROM "
                                 "TBLOPPORTUNITY WHERE F_OPPID = '%1'")
                      .arg(opp)),
              stampsBefore);

    // A member who is not the owner may add further members; an already shared record stays shared.
    ASSERT_EQ(m_bob->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kCarol), 0) << why(*m_bob);
    EXPECT_EQ(members(opp), QStringLiteral("1:1,2:0,3:0"));
    // Carol's row is filled from bob's this time, since he grants. His values came from alice in
    // the first grant, so 7 and 1.5 are passed on a second time.
    EXPECT_EQ(forecasts(opp), QStringLiteral("1:7:1.5,2:7:1.5,3:7:1.5"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("True"));
}

TEST_F(SharingTest, GrantWithoutTheGrantersForecastRowMakesNoneAndStillSucceeds)
{
    const QString opp = newOpportunity(*m_alice);
    auto c = m_fixture.connect();
    // Takes away the row that the grant copies from. The grant must treat that as nothing to copy
    // and not as an error, and the membership is still written.
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TBLOPPFORECAST WHERE F_OPPID = '%1'").arg(opp)).ok());
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), 0) << why(*m_alice);
    EXPECT_EQ(members(opp), QStringLiteral("1:1,2:0"));
    EXPECT_EQ(forecasts(opp), QString());

    // Other tables have no forecasts at all.
    const QString account = newAccount(*m_alice);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLACCOUNT"), account, kBob), 0) << why(*m_alice);
    EXPECT_EQ(members(account), QStringLiteral("1:1,2:0"));
    EXPECT_EQ(shared(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID"), account), QStringLiteral("True"));
}

TEST_F(SharingTest, RefusedGrantsWriteNothing)
{
    const QString opp = newOpportunity(*m_alice);
    // A record where alice has no access row, so that her grant on it can be refused even though
    // she names herself as the new member.
    const QString bobs = newOpportunity(*m_bob);
    struct Case {
        const char* name;
        DataCenter* session;
        QString table;
        QString record;
        qint32 to;
        quint32 error; // 0: a database error
    };
    // The granter must be a member of the record, and the new user must not be one yet, which
    // holds for the owner's own row too. A record id is looked up in the named table, so an
    // opportunity's id under TBLACCOUNT counts as not found.
    const Case cases[] = {
        {"NotAMember", m_bob.get(), QStringLiteral("TBLOPPORTUNITY"), opp, kCarol, kNotSharedByYou},
        {"AlreadyAMember", m_alice.get(), QStringLiteral("TBLOPPORTUNITY"), opp, kAlice, kAlreadyShared},
        {"RecordOfAnotherTable", m_alice.get(), QStringLiteral("TBLACCOUNT"), opp, kBob, kRecordNotFound},
        {"TableWithoutOneKey", m_alice.get(), QStringLiteral("TBLACL"), opp, kBob, kCompositeKey},
        {"NoSuchUser", m_alice.get(), QStringLiteral("TBLOPPORTUNITY"), opp, 77, 0},
        {"OthersRecord", m_alice.get(), QStringLiteral("TBLOPPORTUNITY"), bobs, kAlice, kNotSharedByYou},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.session->ShareGrant(c.table, c.record, c.to), -1) << c.name;
        if (c.error != 0)
            EXPECT_EQ(number(*c.session), c.error) << c.name << ": " << why(*c.session);
        else
            EXPECT_NE(number(*c.session), 0u) << c.name;
        // Outside a client transaction a refused call must not leave one open, or the session's
        // next calls would run inside it.
        EXPECT_FALSE(c.session->InTransaction()) << c.name;
    }
    // For an unknown table the test asks only for some error, not for a particular number.
    EXPECT_EQ(m_alice->ShareGrant(QStringLiteral("TBLNOSUCHTABLE"), opp, kBob), -1);
    EXPECT_NE(number(*m_alice), 0u);
    // Checked once after all the refusals, so a row left behind by one of them fails here without
    // telling which. The refused grants must leave no access row, no F_SHARED mark and no forecast
    // row.
    EXPECT_EQ(members(opp), QStringLiteral("1:1"));
    EXPECT_EQ(members(bobs), QStringLiteral("2:1"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("False"));
    EXPECT_EQ(forecasts(opp), QStringLiteral("1:-:-"));
}

TEST_F(SharingTest, RevokeRecomputesSharedAndRemovesTheForecastRow)
{
    const QString opp = newOpportunity(*m_alice);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), 0) << why(*m_alice);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kCarol), 0) << why(*m_alice);

    ASSERT_EQ(m_alice->ShareRevoke(QStringLiteral("tblopportunity"), opp, kCarol), 0) << why(*m_alice);
    // Three members become two, so F_SHARED has to stay "True". Only the next revoke, which leaves
    // the owner alone, may set it back to "False". A revoke that simply cleared the flag would
    // fail here.
    EXPECT_EQ(members(opp), QStringLiteral("1:1,2:0"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("True"));
    // No currency was set on alice's row in this test, so the grants copied NULL. Carol's row is
    // gone while bob's is kept.
    EXPECT_EQ(forecasts(opp), QStringLiteral("1:-:-,2:-:-"));

    // A member may take itself off.
    ASSERT_EQ(m_bob->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), 0) << why(*m_bob);
    EXPECT_EQ(members(opp), QStringLiteral("1:1"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("False"));
    EXPECT_EQ(forecasts(opp), QStringLiteral("1:-:-"));
}

TEST_F(SharingTest, RevokeRefusalsAndTheNonMemberThatIsAlreadyOff)
{
    const QString opp = newOpportunity(*m_alice);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), 0) << why(*m_alice);

    // The owner can't be taken off by another member, nor by himself in the next call, so the
    // record keeps its owner. To leave, he first has to transfer the ownership.
    EXPECT_EQ(m_bob->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice), -1);
    EXPECT_EQ(number(*m_bob), kOwnerNotRevocable) << why(*m_bob);
    EXPECT_EQ(m_alice->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice), -1);
    EXPECT_EQ(number(*m_alice), kOwnerNotRevocable);
    auto carol = loggedIn(QStringLiteral("carol"), kCarolPassword);
    // Carol is not a member and is refused although bob, the user she names, is one. The caller's
    // membership matters, whereas a missing membership of the named user is no error, as the last
    // call shows.
    EXPECT_EQ(carol->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), -1);
    EXPECT_EQ(number(*carol), kNotSharedByYou);
    EXPECT_EQ(members(opp), QStringLiteral("1:1,2:0"));

    // Taking off a user who is no member changes nothing and answers 0.
    EXPECT_EQ(m_alice->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kCarol), 0) << why(*m_alice);
    EXPECT_EQ(members(opp), QStringLiteral("1:1,2:0"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("True"));
}

TEST_F(SharingTest, AMemberChangesASharedRecordOnlyWhileHisShareHasTheUpdateFlag)
{
    // Accounts and opportunities go by the own range's change cell, the others by membership alone:
    // both ask the member's share row, not only whether he has one.
    struct Case {
        const char* table;
        const char* key;
        const char* name;
    };
    // The contract table stands for the tables that go by membership alone, the first two for
    // those that go by the change cell. The same steps must give the same answers for both kinds.
    const Case cases[] = {
        {"TBLOPPORTUNITY", "F_OPPID", "F_OPPNAME"},
        {"TBLACCOUNT", "F_ACCID", "F_ACCSNAME"},
        {"TBLSLCNTRCT", "F_SCID", "F_SCNAME"},
    };
    auto c = m_fixture.connect();
    for (const Case& k : cases) {
        const QString table = QLatin1String(k.table);
        const QString key = QLatin1String(k.key);
        const QString name = QLatin1String(k.name);
        const QString id = newRecord(*m_alice, table, key, name);
        const QString where = QStringLiteral("%1 = '%2'").arg(key, id);
        const QString nameOf = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(name, table, where);
        ASSERT_EQ(m_alice->ShareGrant(table, id, kBob), 0) << k.table << ": " << why(*m_alice);
        // Read-only shares on every row, the owner's included.
        ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLACL SET F_UPDATE = 0 WHERE F_RECID = '%1'").arg(id)).ok());

        EXPECT_EQ(m_bob->Update(table, name + QStringLiteral(" = 'by bob'"), {}, where), -1) << k.table;
        // Bob is still a member at this point, so the refusal comes from the cleared flag on his
        // share and not from a missing row.
        EXPECT_EQ(number(*m_bob), kUpdateNotAllowed) << k.table << ": " << why(*m_bob);
        EXPECT_EQ(m_fixture.scalar(nameOf), QStringLiteral("n")) << k.table;

        // The owner changes his record whatever his own row says.
        EXPECT_EQ(m_alice->Update(table, name + QStringLiteral(" = 'by alice'"), {}, where), 0)
            << k.table << ": " << why(*m_alice);
        EXPECT_EQ(m_fixture.scalar(nameOf), QStringLiteral("by alice")) << k.table;

        // Only bob's row gets the flag back; alice's stays at 0. His update then succeeds although
        // nothing else has changed since the refusal.
        ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLACL SET F_UPDATE = 1 WHERE F_RECID = '%1' AND F_UID = %2")
                                   .arg(id)
                                   .arg(kBob))
                        .ok());
        EXPECT_EQ(m_bob->Update(table, name + QStringLiteral(" = 'by bob'"), {}, where), 0) << k.table << ": " << why(*m_bob);
        EXPECT_EQ(m_fixture.scalar(nameOf), QStringLiteral("by bob")) << k.table;
    }
}

TEST_F(SharingTest, TransferMakesAnotherMemberTheOwnerAndKeepsTheFormerOneAsMember)
{
    const QString account = newAccount(*m_alice);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLACCOUNT"), account, kBob), 0) << why(*m_alice);
    ASSERT_EQ(m_alice->OwnershipTransfer(QStringLiteral(" tblaccount"), account, kAlice, kBob), 0) << why(*m_alice);
    // Both rows are kept and only the flags change places, from "1:1,2:0" to "1:0,2:1".
    EXPECT_EQ(members(account), QStringLiteral("1:0,2:1"));
    // Ownership is held in TBLACL. The creator column of the record keeps naming alice after bob
    // has become the owner.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CREATORID FROM TBLACCOUNT WHERE F_ACCID = '%1'").arg(account)),
              QStringLiteral("1"));

    // Now bob owns it: alice can no longer hand it on, bob can hand it back.
    EXPECT_EQ(m_alice->OwnershipTransfer(QStringLiteral("TBLACCOUNT"), account, kAlice, kBob), -1);
    // Alice still has an access row here, so the refusal is about ownership and not about
    // membership.
    EXPECT_EQ(number(*m_alice), kNotTheOwner);
    ASSERT_EQ(m_bob->OwnershipTransfer(QStringLiteral("TBLACCOUNT"), account, kBob, kAlice), 0) << why(*m_bob);
    EXPECT_EQ(members(account), QStringLiteral("1:1,2:0"));

    // The owner handing the record to itself keeps everything as it is.
    ASSERT_EQ(m_alice->OwnershipTransfer(QStringLiteral("TBLACCOUNT"), account, kAlice, kAlice), 0) << why(*m_alice);
    // Giver and receiver are the same row in this call. Setting the new owner's flag first and
    // clearing the former one's afterwards would leave the record with no owner, "1:0,2:0".
    EXPECT_EQ(members(account), QStringLiteral("1:1,2:0"));
}

TEST_F(SharingTest, RefusedTransfersChangeNothing)
{
    const QString account = newAccount(*m_alice);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLACCOUNT"), account, kBob), 0) << why(*m_alice);
    struct Case {
        const char* name;
        DataCenter* session;
        qint32 from;
        qint32 to;
        quint32 error;
    };
    // The caller must be the owner and must also name himself as the giver. Bob naming the true
    // owner alice fails, and so does alice, the owner, naming bob.
    const Case cases[] = {
        {"ToANonMember", m_alice.get(), kAlice, kCarol, kMemberMissing},
        {"ByAMemberNotTheOwner", m_bob.get(), kBob, kAlice, kNotTheOwner},
        {"InAnotherUsersName", m_bob.get(), kAlice, kBob, kNotTheOwner},
        {"OwnerInAnotherUsersName", m_alice.get(), kBob, kAlice, kNotTheOwner},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.session->OwnershipTransfer(QStringLiteral("TBLACCOUNT"), account, c.from, c.to), -1) << c.name;
        EXPECT_EQ(number(*c.session), c.error) << c.name << ": " << why(*c.session);
    }
    auto carol = loggedIn(QStringLiteral("carol"), kCarolPassword);
    EXPECT_EQ(carol->OwnershipTransfer(QStringLiteral("TBLACCOUNT"), account, kCarol, kAlice), -1);
    // Carol gives her own name but has no access row, and she gets the missing member error, not
    // the one for a member who isn't the owner.
    EXPECT_EQ(number(*carol), kMemberMissing);
    EXPECT_EQ(members(account), QStringLiteral("1:1,2:0"));
}

TEST_F(SharingTest, SuccessfulCallsAreLoggedWithTheirTexts)
{
    const QString opp = newOpportunity(*m_alice);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral(" tblopportunity "), opp, kBob), 0) << why(*m_alice);
    // This repeated grant is refused, and it must not appear in the expected log below.
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), -1);
    ASSERT_EQ(m_alice->OwnershipTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice, kBob), 0) << why(*m_alice);
    // Carol was never a member, so nothing changes, but the call answers 0 and is therefore logged
    // like any other success.
    ASSERT_EQ(m_bob->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kCarol), 0) << why(*m_bob);
    // Works because the transfer has made alice a plain member; as the owner she could not have
    // been taken off.
    ASSERT_EQ(m_bob->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice), 0) << why(*m_bob);
    EXPECT_EQ(members(opp), QStringLiteral("2:1"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("False"));

    // The log holds the table name trimmed and in upper case, even for the first grant, which was
    // called with " tblopportunity ".
    const QString t = QStringLiteral("TBLOPPORTUNITY|") + opp + u'|';
    // 294 is the grant, 290 the transfer and 295 the revoke. The parameters end with the user
    // concerned, or for the transfer with giver and receiver, so "1|2" is alice to bob.
    EXPECT_EQ(sharingLog(), (QStringList{QStringLiteral("294:") + t + QStringLiteral("2"),
                                         QStringLiteral("290:") + t + QStringLiteral("1|2"),
                                         QStringLiteral("295:") + t + QStringLiteral("3"),
                                         QStringLiteral("295:") + t + QStringLiteral("1")}));
}

TEST_F(SharingTest, CallsJoinTheClientsTransactionAndAFailureAbortsIt)
{
    const QString opp = newOpportunity(*m_alice);
    ASSERT_EQ(m_alice->BeginTrans(), 0);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), 0) << why(*m_alice);
    // Bob's membership is not committed yet. The transfer finds it only because both calls run in
    // alice's open transaction.
    ASSERT_EQ(m_alice->OwnershipTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice, kBob), 0) << why(*m_alice);
    // Alice is no longer the owner inside her own transaction: a second transfer is refused and
    // the whole transaction is undone.
    EXPECT_EQ(m_alice->OwnershipTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice, kBob), -1);
    EXPECT_EQ(number(*m_alice), kNotTheOwner);
    // After a failure each further call in the transaction gets the aborted error, whatever its
    // own arguments would lead to.
    EXPECT_EQ(m_alice->ShareRevoke(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), -1);
    EXPECT_EQ(number(*m_alice), kTransactionAborted);
    // The commit is refused too, but the transaction still has to be closed with RollbackTrans
    // before the session can begin a new one.
    EXPECT_EQ(m_alice->CommitTrans(), -1);
    ASSERT_EQ(m_alice->RollbackTrans(), 0);
    // The successful grant and transfer are undone along with the refused one: bob's access row,
    // his forecast row and the F_SHARED mark are all gone.
    EXPECT_EQ(members(opp), QStringLiteral("1:1"));
    EXPECT_EQ(forecasts(opp), QStringLiteral("1:-:-"));
    EXPECT_EQ(shared(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID"), opp), QStringLiteral("False"));

    // The same session can go on after the rollback, and a grant in a transaction without failures
    // lasts after the commit.
    ASSERT_EQ(m_alice->BeginTrans(), 0);
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), 0) << why(*m_alice);
    ASSERT_EQ(m_alice->CommitTrans(), 0) << why(*m_alice);
    EXPECT_EQ(members(opp), QStringLiteral("1:1,2:0"));
}

TEST_F(SharingTest, TwoSessionsGrantingTheSameUserAtOnceLeaveOneRow)
{
    // Both sessions are members of the records and grant carol on each at the same moment.
    constexpr int kRecords = 8;
    // Several records give the two sessions repeated chances to collide. Bob is made a member of
    // each first, because otherwise his grant would be refused for not being a member and there
    // would be no race.
    QStringList records;
    for (int i = 0; i < kRecords; ++i) {
        records << newOpportunity(*m_alice);
        ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), records.last(), kBob), 0) << why(*m_alice);
    }
    for (const QString& id : std::as_const(records)) {
        std::atomic<int> ready{0};
        // Starts at 1, which is neither success (0) nor refusal (-1), so an answer that was never
        // written can't add up to the expected sum.
        qint32 answers[2] = {1, 1};
        DataCenter* sessions[2] = {m_alice.get(), m_bob.get()};
        std::thread threads[2];
        for (int t = 0; t < 2; ++t) {
            // The index t is captured by value because the loop changes it while the thread runs.
            // The rest is captured by reference and outlives the threads, which are joined in the
            // same pass.
            threads[t] = std::thread([&, t] {
                ++ready;
                // Each thread spins until both have counted themselves in, so that the two calls
                // start as close together as possible and not one after the other as the threads
                // are created.
                while (ready.load() < 2) {
                }
                answers[t] = sessions[t]->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), id, kCarol);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // One success and one refusal give 0 + -1 = -1. Two successes would give 0 and two
        // refusals -2.
        EXPECT_EQ(answers[0] + answers[1], -1) << "exactly one grant succeeds";
        for (int t = 0; t < 2; ++t) {
            if (answers[t] != 0) {
                // The loser must get the ordinary answer for an existing member, not a raw
                // database error about a lock or a duplicate row.
                EXPECT_EQ(number(*sessions[t]), kAlreadyShared) << why(*sessions[t]);
            }
        }
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = '%1' AND F_UID = 3").arg(id)),
                  QStringLiteral("1"));
        EXPECT_EQ(m_fixture.scalar(
                      QStringLiteral("SELECT COUNT(*) FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = 3").arg(id)),
                  QStringLiteral("1"));
    }
}

TEST_F(SharingTest, TransferHandsTheCombinedDocumentToTheNewOwner)
{
    const QString contract = newRecord(*m_alice, QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID"),
                                       QStringLiteral("F_SCNAME"));
    // A second contract of alice that is not transferred. It shows whether the host change is
    // limited to the one record.
    const QString other = newRecord(*m_alice, QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID"),
                                    QStringLiteral("F_SCNAME"));
    ASSERT_EQ(m_alice->ShareGrant(QStringLiteral("TBLSLCNTRCT"), contract, kBob), 0) << why(*m_alice);
    auto c = m_fixture.connect();
    ASSERT_TRUE(c->execute(QStringLiteral("INSERT INTO TEMPCDSTATUS (F_HOSTRECID, F_HOSTUID) VALUES ('%1', 1), ('%2', 1)")
                               .arg(contract, other))
                    .ok());
    // The comparison in ORDER BY gives 0 for the other contract and 1 for the transferred one, so
    // the transferred contract's host comes last in the text.
    const QString hosts = QStringLiteral("SELECT group_concat(F_HOSTUID, ',') FROM (SELECT F_HOSTUID FROM TEMPCDSTATUS "
                                         "ORDER BY F_HOSTRECID = '%1') AS T")
                              .arg(contract);

    // A coordinator that cannot move the host fails the transfer and leaves everything as it was.
    ASSERT_TRUE(m_fixture.refuseWrites(QStringLiteral("keep_host"), QStringLiteral("TEMPCDSTATUS"), QStringLiteral("UPDATE"),
                                       QStringLiteral("host kept"))
                    .ok());
    EXPECT_EQ(m_alice->OwnershipTransfer(QStringLiteral("TBLSLCNTRCT"), contract, kAlice, kBob), -1);
    EXPECT_TRUE(m_alice->ErrInfo()->Description().contains(QStringLiteral("host kept"))) << why(*m_alice);
    // The error comes from the write to TEMPCDSTATUS, yet the access rows are unchanged as well:
    // the change of owner and the change of host succeed or fail together.
    EXPECT_EQ(members(contract), QStringLiteral("1:1,2:0"));
    ASSERT_TRUE(m_fixture.dropRefusal(QStringLiteral("keep_host"), QStringLiteral("TEMPCDSTATUS")).ok());

    ASSERT_EQ(m_alice->OwnershipTransfer(QStringLiteral("TBLSLCNTRCT"), contract, kAlice, kBob), 0) << why(*m_alice);
    EXPECT_EQ(members(contract), QStringLiteral("1:0,2:1"));
    // Only the transferred record's document changes hands.
    EXPECT_EQ(m_fixture.scalar(hosts), QStringLiteral("1,2"));
}

TEST_F(SharingTest, CallsBeforeLoginAreRefused)
{
    auto observator = m_observator;
    DataCenter s(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")},
                 [observator] { return observator; });
    // The session is built but Login is never called. The record "x" isn't one the test has
    // created, yet all three methods answer with the same number, so the login is checked before
    // the arguments matter.
    EXPECT_EQ(s.ShareGrant(QStringLiteral("TBLACCOUNT"), QStringLiteral("x"), kBob), -1);
    EXPECT_EQ(number(s), 0x80040260u);
    EXPECT_EQ(s.ShareRevoke(QStringLiteral("TBLACCOUNT"), QStringLiteral("x"), kBob), -1);
    EXPECT_EQ(number(s), 0x80040260u);
    EXPECT_EQ(s.OwnershipTransfer(QStringLiteral("TBLACCOUNT"), QStringLiteral("x"), kAlice, kBob), -1);
    EXPECT_EQ(number(s), 0x80040260u);
}

} // namespace
