// The synchronisation links are personal rows: through the data server's calls a user reads and
// writes his own and nobody else's, administrators included, and a row naming another user as its
// owner is refused; a record or an item UID links once per collection.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The number expected when an insert names another user as owner, or an update or delete reaches
// another user's row.
constexpr quint32 kOthersPersonalRows = 0x800402F8u;
constexpr quint32 kBadArgument = 0x80046004u; // a key column changed by an update
// Shared by the seed and by the Insert calls below, so each value list must give eight values in
// this order. F_UID comes first: the leading 1 or 2 of a list is the owner.
const QString kColumns = QStringLiteral("F_UID, F_ITEMTYPE, F_RECID, F_COLLECTION, F_ITEMUID, F_HREF, F_ETAG, F_RECMDFCOUNT");

class SyncLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_db = m_fixture.connect();
        // Written straight through the database connection, not through a DataCenter, so that
        // Bob's row can exist at all: the tests show that Alice's session may not insert it.
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T_PSYNCLINK (") + kColumns
                                  + QStringLiteral(") VALUES (1, 10, 'CA', 'Local/Contacts', 'ua', 'ua.vcf', 'e1', 3), "
                                                   "(2, 10, 'CB', 'Local/Contacts', 'ub', 'ub.vcf', 'e2', 5)"))
                        .ok());
        m_observator = m_fixture.makeObservator();
    }
    // The session's last error text, streamed into the failure messages.
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    // Declared first and so destroyed last, after the connection and the observator made from it.
    DataHostFixture m_fixture;
    std::unique_ptr<db::Database> m_db;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(SyncLinkTest, EachUserReachesHisOwnLinksOnly)
{
    // Alice is made an administrator for the second half: personal links stay unread for her too.
    for (const bool admin : {false, true}) {
        // The state object is made again after the update and before the log-in, so the second
        // pass runs with the changed rights.
        if (admin) {
            ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216 WHERE F_UID = 1")).ok());
            m_observator = m_fixture.makeObservator();
        }
        auto alice = loggedInSession(m_observator, QStringLiteral("alice"));
        DataCenter& a = *alice;
        Recordset rs;
        ASSERT_EQ(a.OpenRecordsetByString(rs, QStringLiteral("SELECT F_RECID FROM T_PSYNCLINK")), 0) << why(a);
        // The table holds CA and CB. Reading leaves Bob's row out without an error, while the
        // writes below that reach it are refused with one.
        ASSERT_EQ(rs.recordCount(), 1) << "admin " << admin;
        EXPECT_EQ(rs.value(QStringLiteral("F_RECID")).displayText(), QStringLiteral("CA"));

        // The calls run in this order on one session. Handing CA to Bob fails with kBadArgument,
        // not kOthersPersonalRows: the row is Alice's own, but F_UID is a key column. The delete
        // of CB names no owner, and still has to fail rather than succeed with no row deleted.
        const struct {
            const char* what;
            std::function<int()> call;
            quint32 error; // 0: the call succeeds
        } rows[] = {
            {"insert a link owned by bob", [&] { return a.Insert(QStringLiteral("T_PSYNCLINK"), kColumns,
                 QStringLiteral("2, 10, 'CX', 'Local/Contacts', 'ux', 'ux.vcf', '', 0")); }, kOthersPersonalRows},
            {"update bob's link", [&] { return a.Update(QStringLiteral("T_PSYNCLINK"), QStringLiteral("F_ETAG = 'forged'"),
                 {}, QStringLiteral("F_UID = 2")); }, kOthersPersonalRows},
            {"give her own link to bob", [&] { return a.Update(QStringLiteral("T_PSYNCLINK"), QStringLiteral("F_UID = 2"),
                 {}, QStringLiteral("F_RECID = 'CA'")); }, kBadArgument},
            {"delete bob's link", [&] { return a.Delete(QStringLiteral("T_PSYNCLINK"), QStringLiteral("F_RECID = 'CB'")); },
             kOthersPersonalRows},
            {"update her own link", [&] { return a.Update(QStringLiteral("T_PSYNCLINK"), QStringLiteral("F_ETAG = 'e3'"),
                 {}, QStringLiteral("F_RECID = 'CA'")); }, 0},
            {"add her own link", [&] { return a.Insert(QStringLiteral("T_PSYNCLINK"), kColumns,
                 QStringLiteral("1, 20, 'T1', 'Local/Tasks', 'ut', 'ut.ics', 'e4', 1")); }, 0},
        };
        for (const auto& row : rows) {
            const int result = row.call();
            if (row.error == 0) {
                EXPECT_EQ(result, 0) << row.what << ": " << why(a);
            } else {
                EXPECT_EQ(result, -1) << row.what;
                // The codes have their top bit set and would be negative as signed 32-bit numbers,
                // so the comparison is made unsigned.
                EXPECT_EQ(quint32(a.ErrInfo()->Number()), row.error) << row.what << ": " << why(a);
            }
        }
        // Read past the session's filter: "e2/2" shows that both the tag and the owner of Bob's
        // row are as seeded, and that the row was not deleted.
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ETAG || '/' || F_UID FROM T_PSYNCLINK WHERE F_RECID = 'CB'")),
                  QStringLiteral("e2/2"));
        // The last call of the table added T1. Without this delete the second pass would insert
        // the same link again and be refused as a duplicate.
        ASSERT_TRUE(m_db->execute(QStringLiteral("DELETE FROM T_PSYNCLINK WHERE F_RECID = 'T1'")).ok());
    }
}

TEST_F(SyncLinkTest, ARecordAndAnItemLinkOncePerCollection)
{
    auto alice = loggedInSession(m_observator, QStringLiteral("alice"));
    DataCenter& a = *alice;
    // Against the seeded link CA/ua in Local/Contacts, the first row repeats only the record and
    // the second only the item UID; either is enough for a refusal. The third repeats both in
    // another collection and is accepted. The fourth repeats neither and fails for its item type,
    // 40.
    const struct {
        const char* what;
        const char* values;
        int result;
    } rows[] = {
        {"the same record again", "1, 10, 'CA', 'Local/Contacts', 'other', 'other.vcf', '', 0", -1},
        {"the same item UID for another record", "1, 10, 'CC', 'Local/Contacts', 'ua', 'ua2.vcf', '', 0", -1},
        {"the record in another collection", "1, 10, 'CA', 'Work/Contacts', 'ua', 'ua.vcf', '', 0", 0},
        {"an item type that is none", "1, 40, 'CD', 'Local/Contacts', 'ud', 'ud.vcf', '', 0", -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(a.Insert(QStringLiteral("T_PSYNCLINK"), kColumns, QString::fromLatin1(row.values)), row.result)
            << row.what << ": " << why(a);
    }
    // The seeded CA and its link in Work/Contacts make two; the three refused inserts left no row.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 1")), QStringLiteral("2"));
}

} // namespace
