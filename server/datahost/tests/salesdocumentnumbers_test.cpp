// Contract and proposal numbers on the server: the numbering gives each a number of its own when it
// is first saved, whatever the client sent (none, an empty one, one typed in), keeps the one the
// session peeped, never hands out a number twice (not after a rollback either) and refuses an update
// that changes it.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "serialnumber.h"

#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr quint32 kDocumentNumberFixed = 0x800403B0u;

class SalesDocumentNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        ASSERT_TRUE(m_fixture.execute(DataHostFixture::everyRight(QStringLiteral("1, 2"))));
        m_observator = m_fixture.makeObservator();
    }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

struct Kind {
    const char* table;
    const char* key;
    const char* number;
    const char* name;
    const char* prefix;
};

TEST_F(SalesDocumentNumbersTest, ContractsAndProposalsTakeTheirNumbersFromTheNumbering)
{
    const Kind kinds[] = {{"TBLSLCNTRCT", "F_SCID", "F_SCNO", "F_SCNAME", "SC"},
                          {"TBLPROPOSAL", "F_PPSID", "F_PPSNO", "F_PPSNAME", "PP"}};
    auto alice = loggedInSession(m_observator, QStringLiteral("alice"));
    auto bob = loggedInSession(m_observator, QStringLiteral("bob"));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.table);
        const QString table = QString::fromLatin1(k.table);
        const QString key = QString::fromLatin1(k.key);
        const QString number = QString::fromLatin1(k.number);
        const QString name = QString::fromLatin1(k.name);
        const auto numberOf = [&](const QString& id) {
            return m_fixture.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                        .arg(number, table, key, QString::fromLatin1(k.prefix) + id));
        };
        const auto insert = [&](DataCenter& s, const QString& id, const QString& fields, const QString& values) {
            QString named = fields;
            named.replace(QStringLiteral("KEY"), key).replace(QStringLiteral("NAME"), name).replace(QStringLiteral("NUMBER"), number);
            // Keys are unique across the record tables (the access list names them alone).
            const QString own = QString::fromLatin1(k.prefix) + id;
            return s.Insert(table, named, values.arg(own), own);
        };
        // No number, an empty one, one typed in: each the next of the numbering, under the prefix.
        ASSERT_EQ(insert(*alice, QStringLiteral("D1"), QStringLiteral("KEY, NAME"), QStringLiteral("'%1', 'First'")), 0)
            << why(*alice);
        ASSERT_EQ(insert(*alice, QStringLiteral("D2"), QStringLiteral("KEY, NAME, NUMBER"), QStringLiteral("'%1', 'Second', ''")), 0)
            << why(*alice);
        ASSERT_EQ(insert(*alice, QStringLiteral("D3"), QStringLiteral("KEY, NUMBER, NAME"), QStringLiteral("'%1', 'X-0001', 'Third'")), 0)
            << why(*alice);
        const QString head = numberOf(QStringLiteral("D1")).chopped(3);
        EXPECT_TRUE(head.startsWith(QString::fromLatin1(k.prefix))) << head.toStdString();
        EXPECT_EQ((QStringList{numberOf(QStringLiteral("D1")), numberOf(QStringLiteral("D2")), numberOf(QStringLiteral("D3"))}),
                  (QStringList{head + QStringLiteral("001"), head + QStringLiteral("002"), head + QStringLiteral("003")}));

        // The number the session peeped is kept by the row carrying it, and used up.
        QString peepedHead;
        qint32 peepedTail = 0;
        ASSERT_EQ(alice->SerialNo().Peep(number, peepedHead, peepedTail), 0);
        const QString peeped = peepedHead.trimmed() + QStringLiteral("%1").arg(peepedTail, 3, 10, QLatin1Char('0'));
        ASSERT_EQ(insert(*alice, QStringLiteral("D4"), QStringLiteral("KEY, NUMBER"), QStringLiteral("'%1', '") + peeped + u'\''), 0)
            << why(*alice);
        EXPECT_EQ(numberOf(QStringLiteral("D4")), head + QStringLiteral("004"));
        ASSERT_EQ(insert(*alice, QStringLiteral("D5"), QStringLiteral("KEY, NUMBER"), QStringLiteral("'%1', '") + peeped + u'\''), 0)
            << why(*alice);
        EXPECT_EQ(numberOf(QStringLiteral("D5")), head + QStringLiteral("005"));

        // Another user's numbers have a head of their own; a rolled-back row leaves no double.
        ASSERT_EQ(insert(*bob, QStringLiteral("D6"), QStringLiteral("KEY"), QStringLiteral("'%1'")), 0) << why(*bob);
        ASSERT_EQ(alice->BeginTrans(), 0);
        ASSERT_EQ(insert(*alice, QStringLiteral("D7"), QStringLiteral("KEY"), QStringLiteral("'%1'")), 0) << why(*alice);
        ASSERT_EQ(alice->RollbackTrans(), 0);
        ASSERT_EQ(insert(*alice, QStringLiteral("D8"), QStringLiteral("KEY"), QStringLiteral("'%1'")), 0) << why(*alice);
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) || '/' || COUNT(*) FROM %2").arg(number, table)),
                  QStringLiteral("7/7"));

        // An update cannot change the number.
        EXPECT_EQ(alice->Update(table, number + QStringLiteral(" = 'MINE'"), {}, key + QStringLiteral(" = '%1D1'").arg(QString::fromLatin1(k.prefix))), -1);
        EXPECT_EQ(quint32(alice->ErrInfo()->Number()), kDocumentNumberFixed);
        EXPECT_EQ(numberOf(QStringLiteral("D1")), head + QStringLiteral("001"));
        // The other columns still change.
        EXPECT_EQ(alice->Update(table, name + QStringLiteral(" = 'Renamed'"), {}, key + QStringLiteral(" = '%1D1'").arg(QString::fromLatin1(k.prefix))), 0)
            << why(*alice);
    }
}

} // namespace
