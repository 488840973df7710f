// The session's document numbering in-process: the head and tail Peep answers, Increase, Reset with
// its defaults, a field name with a quote, and two sessions of the same user that number at once and
// never receive the same number.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "serialnumber.h"

#include "tobservator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// gtest builds a new fixture object for each test, so every test starts with its own
// DataHostFixture. All sessions of one test are opened over the same observator, which is what
// lets two of them compete for one counter.
class SerialNumberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_observator = m_fixture.makeObservator();
    }

    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        return loggedInSession(m_observator, login);
    }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }

    // The tail Peep answers (-1 on failure).
    static qint32 peep(DataCenter& s, const QString& field, QString* head = nullptr)
    {
        QString h;
        qint32 tail = 0;
        if (s.SerialNo().Peep(field, h, tail) != 0)
            return -1;
        if (head)
            *head = h;
        return tail;
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(SerialNumberTest, PeepAnswersTheSameNumberUntilIncrease)
{
    auto s = loggedIn(QStringLiteral("alice"));
    QString head;
    EXPECT_EQ(peep(*s, QStringLiteral("F_EPNO"), &head), 1) << why(*s);
    // The head comes padded with blanks to a fixed width: 17 characters, of which trimming leaves
    // the four of "EP1-".
    EXPECT_EQ(head.size(), 17);
    EXPECT_EQ(head.trimmed(), QStringLiteral("EP1-"));
    EXPECT_EQ(peep(*s, QStringLiteral("F_EPNO")), 1);
    ASSERT_EQ(s->SerialNo().Increase(QStringLiteral("F_EPNO")), 0) << why(*s);
    EXPECT_EQ(peep(*s, QStringLiteral("F_EPNO")), 2);
    // Increase without a number taken moves the counter on as well.
    ASSERT_EQ(s->SerialNo().Increase(QStringLiteral("F_EPNO")), 0);
    ASSERT_EQ(s->SerialNo().Increase(QStringLiteral("F_EPNO")), 0);
    // The last peep gave 2 and two calls of Increase followed with no peep between them, hence 4.
    EXPECT_EQ(peep(*s, QStringLiteral("F_EPNO")), 4);
}

TEST_F(SerialNumberTest, ResetRestartsTheCounterWithItsDefaults)
{
    auto s = loggedIn(QStringLiteral("alice"));
    // Either argument can move the start: 40 with 1 answers 40, 1 with 7 answers 7, and the call
    // without arguments answers 1.
    ASSERT_EQ(s->SerialNo().Reset(QStringLiteral("F_QTLNO"), 40, 1), 0) << why(*s);
    EXPECT_EQ(peep(*s, QStringLiteral("F_QTLNO")), 40);
    ASSERT_EQ(s->SerialNo().Reset(QStringLiteral("F_QTLNO")), 0);
    EXPECT_EQ(peep(*s, QStringLiteral("F_QTLNO")), 1);
    ASSERT_EQ(s->SerialNo().Reset(QStringLiteral("F_QTLNO"), 1, 7), 0);
    EXPECT_EQ(peep(*s, QStringLiteral("F_QTLNO")), 7);
}

TEST_F(SerialNumberTest, FieldNameWithQuoteReachesTheCounterUnchanged)
{
    auto s = loggedIn(QStringLiteral("alice"));
    EXPECT_EQ(peep(*s, QStringLiteral("F_X'; DROP TABLE TBLSERIALNO; --")), 1) << why(*s);
    // No Increase or Reset came before this, so the first Peep itself stored the counter's row.
    // Reading the name back shows that the quote neither ended the statement nor was altered on
    // the way.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_FIELDNAME FROM TBLSERIALNO WHERE F_UID = 1")),
              QStringLiteral("F_X'; DROP TABLE TBLSERIALNO; --"));
}

TEST_F(SerialNumberTest, NumbersTakenInARolledBackTransactionAreTakenAgain)
{
    auto s = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(s->BeginTrans(), 0);
    EXPECT_EQ(peep(*s, QStringLiteral("F_SCNO")), 1);
    ASSERT_EQ(s->RollbackTrans(), 0);
    EXPECT_EQ(peep(*s, QStringLiteral("F_SCNO")), 1);
    // Counting goes on from the 1 taken after the rollback, so the rolled back number leaves no
    // gap.
    ASSERT_EQ(s->SerialNo().Increase(QStringLiteral("F_SCNO")), 0);
    EXPECT_EQ(peep(*s, QStringLiteral("F_SCNO")), 2);
}

TEST_F(SerialNumberTest, TwoSessionsNumberingAtOnceGetDistinctNumbers)
{
    constexpr int kEach = 40;
    auto first = loggedIn(QStringLiteral("alice"));
    auto second = loggedIn(QStringLiteral("alice"));
    QList<qint32> taken[2];
    // Each thread has its own session and its own list, so the lambda needs no lock. The number is
    // appended before it is checked: a Peep failing at i = 5 leaves six entries ending in -1,
    // which the size check below reports.
    const auto run = [&](DataCenter* s, QList<qint32>* out) {
        for (int i = 0; i < kEach; ++i) {
            const qint32 tail = peep(*s, QStringLiteral("F_EPNO"));
            out->append(tail);
            if (tail < 0 || s->SerialNo().Increase(QStringLiteral("F_EPNO")) != 0)
                return;
        }
    };
    std::thread a(run, first.get(), &taken[0]);
    std::thread b(run, second.get(), &taken[1]);
    // Both threads must have ended before the lists are read, and before the sessions and lists
    // they point to go out of scope.
    a.join();
    b.join();
    QSet<qint32> all;
    for (const auto& list : taken) {
        ASSERT_EQ(list.size(), kEach);
        for (const qint32 tail : list) {
            EXPECT_GT(tail, 0);
            all.insert(tail);
        }
    }
    // A set keeps a repeated number once, so a single number given to both sessions would make
    // this 79 instead of 80.
    EXPECT_EQ(all.size(), 2 * kEach);
}

} // namespace
