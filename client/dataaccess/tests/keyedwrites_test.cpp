// Client writes through a running data server to the lines of quotations and contracts and to the
// name prefixes, whose rows the server names by their keys: an insert, an update and a delete each
// change exactly the rows their condition chose, and a prefix cannot be listed twice.
#include "runningdatahost.h"

#include "authority.h"
#include "proxy/datacenter.h"

#include <gtest/gtest.h>

namespace qv::client {
namespace {

using test::RunningDataHost;

class KeyedWritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        // Changing a reference list is the own company's keeper's (its update and delete cells, type 17),
        // administrators' too.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = %2")
                                       .arg(observa::authority::kModuleSysUserMng)
                                       .arg(test::kRunner)));
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 3840 WHERE F_UID = %1 AND "
                                                  "F_RECTYPEIDX = 17")
                                       .arg(test::kRunner)));
        m_dc = m_host.session();
        ASSERT_TRUE(m_dc);
        ASSERT_EQ(m_dc->Login(), 0);
    }
    // The server's reason for the last refusal.
    std::string why() { return m_dc->ErrInfo().Description().toStdString(); }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    // Each line as host:place:count, in that order.
    QString lines()
    {
        return scalar(QStringLiteral("SELECT ifnull(group_concat(L, ','), '') FROM (SELECT F_HOSTRECID || ':' || "
                                     "F_SEQUENCENO || ':' || CAST(F_PRDCOUNT AS INTEGER) AS L FROM TBLQTITEM "
                                     "ORDER BY F_HOSTRECID, F_SEQUENCENO) AS T"));
    }
    QString prefixes(const QString& like)
    {
        return scalar(QStringLiteral("SELECT ifnull(group_concat(F_PREFIX, ','), '') FROM (SELECT F_PREFIX FROM "
                                     "TUCNAMEPREFIX WHERE upper(F_PREFIX) LIKE '%1' ORDER BY F_PREFIX) AS T")
                          .arg(like));
    }
    qint32 insert(const QString& table, const QString& columns, const QString& values)
    {
        return m_dc->Insert(table, columns, values);
    }

    RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_dc;
};

TEST_F(KeyedWritesTest, LinesOfOneProductAreWrittenOneByOne)
{
    // Two lines of the same product in one quotation differ only by their place.
    const QString columns = QStringLiteral("F_HOSTRECID, F_PRDID, F_SEQUENCENO, F_PRDCOUNT");
    ASSERT_EQ(insert(QStringLiteral("TBLQTITEM"), columns, QStringLiteral("'Q-1', 'P-1', 1, 2")), 0);
    ASSERT_EQ(insert(QStringLiteral("TBLQTITEM"), columns, QStringLiteral("'Q-1', 'P-1', 2, 2")), 0);
    ASSERT_EQ(insert(QStringLiteral("TBLQTITEM"), columns, QStringLiteral("'Q-2', 'P-1', 1, 2")), 0);
    EXPECT_EQ(m_dc->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 5"), QString(),
                           QStringLiteral("F_HOSTRECID = 'q-1' AND F_SEQUENCENO = 2")),
              0)
        << why();
    EXPECT_EQ(lines(), QStringLiteral("Q-1:1:2,Q-1:2:5,Q-2:1:2"));
    EXPECT_EQ(m_dc->Delete(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID = 'Q-1' AND F_PRDCOUNT = 2")), 0) << why();
    EXPECT_EQ(lines(), QStringLiteral("Q-1:2:5,Q-2:1:2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT F_QTITEMIDX) FROM TBLQTITEM")), QStringLiteral("2"));
}

TEST_F(KeyedWritesTest, PrefixesAreListedOnceAndChangedByTheirText)
{
    ASSERT_EQ(insert(QStringLiteral("TUCNAMEPREFIX"), QStringLiteral("F_PREFIX"), QStringLiteral("'Sir'")), 0);
    // The same prefix in other letters is the same prefix.
    EXPECT_EQ(insert(QStringLiteral("TUCNAMEPREFIX"), QStringLiteral("F_PREFIX"), QStringLiteral("'SIR'")), -1);
    EXPECT_EQ(prefixes(QStringLiteral("S%")), QStringLiteral("Sir"));
    EXPECT_EQ(m_dc->Update(QStringLiteral("TUCNAMEPREFIX"), QStringLiteral("F_PREFIX = 'Sir.'"), QString(),
                           QStringLiteral("F_PREFIX = 'sir'")),
              0)
        << why();
    EXPECT_EQ(prefixes(QStringLiteral("S%")), QStringLiteral("Sir."));
    EXPECT_EQ(prefixes(QStringLiteral("M%")), QStringLiteral("Mr.,Mrs.,Ms."));
    EXPECT_EQ(m_dc->Delete(QStringLiteral("TUCNAMEPREFIX"), QStringLiteral("F_PREFIX IN ('SIR.', 'ms.')")), 0) << why();
    EXPECT_EQ(prefixes(QStringLiteral("%")).split(u',').size(), 9);
    EXPECT_EQ(prefixes(QStringLiteral("S%")), QString());
    EXPECT_EQ(prefixes(QStringLiteral("M%")), QStringLiteral("Mr.,Mrs."));
}

} // namespace
} // namespace qv::client
