// The record-type table read from a started data server through the manager's session, and the
// cells it shows granted against the server's own rights check: words given through
// SysUsers.SetAdditionalRecordAuthorities, then PermissionOn asked for every shown cell of one type
// of each category. A user without the authority right is refused and the word stays.
#include "authoritycells.h"
#include "datacenterreader.h"
#include "recordtypetable.h"

#include "authority.h"
#include "authorityenums.h"

#include "datahostfixture.h"
#include "datahosterrors.h"
#include "datahostserver.h"
#include "proxy/datacenter.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;
using namespace qv::manager::authorities;
using namespace qv::observa;

// Starts a data host over a prepared database and compares the cells the record-type table shows
// with the server's own answers. SetUp gives user kRunner one module right and clears the roles
// and record words, and the sessions opened afterwards work as that user. The first test grants
// words through a managing center, splits the same words into its own table and asks PermissionOn
// for the shown cells. The second swaps the module right, expects a grant to be refused and reads
// the stored word straight from the database.
constexpr qint32 kRunner = 5;
constexpr qint32 kUserRights = 0x2000000;
constexpr qint32 kUserMng = 0x1000000;
constexpr qint32 kSysAuth = 0x40000000;

class AuthoritiesServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_fixture.addCurrentAccount();
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 1").arg(kSysAuth));
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1, F_RMODULEAUTH = 0, F_UROLES = 0, F_ISACTIVE = 1 "
                           "WHERE F_UID = %2")
                .arg(kUserRights)
                .arg(kRunner));
        // With no roles and both words at 0, the runner's record rights come from what a test
        // grants, which is why the first test can split 0 as the inherited half.
        sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 0, F_ARECAUTH = 0 WHERE F_UID = %1").arg(kRunner));
        m_observator = m_fixture.makeObservator();
        m_server = std::make_unique<DataHostServer>([observator = m_observator] { return observator; });
        const Status started = m_fixture.startServer(*m_server);
        ASSERT_TRUE(started.ok()) << started.error().description.toStdString();
    }
    void TearDown() override
    {
        // TearDown also runs when a fatal assertion ended SetUp early, and then there may be no
        // server yet.
        if (m_server)
            m_server->close();
    }
    void sql(const QString& statement)
    {
        const auto done = m_fixture.connect()->execute(statement);
        // A fatal assertion leaves just this helper: the failure is recorded, but the caller goes
        // on with its next statement.
        ASSERT_TRUE(done.ok()) << statement.toStdString() << ": " << done.error().description.toStdString();
    }
    std::shared_ptr<rpc::RpcClient> connection()
    {
        auto client = std::make_shared<rpc::RpcClient>();
        const Status connected = client->connectLocal(m_server->socketPath());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(connected.ok()) << connected.error().description.toStdString();
        return client;
    }
    // Gives null when the center cannot be created, so callers assert the pointer before use. A
    // failed login is recorded, yet the session is still returned.
    std::unique_ptr<proxy::DataCenter> session()
    {
        auto made = proxy::DataCenter::create(connection());
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        EXPECT_EQ(made.value()->Login(), 0) << made.value()->ErrInfo().Description().toStdString();
        return std::move(made).value();
    }
    std::unique_ptr<proxy::ManagingCenter> managingCenter()
    {
        auto made = proxy::ManagingCenter::create(connection());
        EXPECT_TRUE(made.ok());
        if (!made.ok())
            return nullptr;
        EXPECT_EQ(made.value()->Login(), 0) << made.value()->ErrInfo().Description().toStdString();
        return std::move(made).value();
    }

    // Declared first and so destroyed last: the server goes before the observer and the database
    // it was started over.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<DataHostServer> m_server;
};

TEST_F(AuthoritiesServerTest, ShownGrantsAreWhatTheServerAllows)
{
    auto reading = session();
    ASSERT_TRUE(reading);
    DataCenterReader reader(*reading);
    RecordTypeTable table;
    std::vector<QString> reports;
    ASSERT_TRUE(table.LoadRecordTypes(reader, [&](const QString&, std::int32_t, const QString& text) {
        reports.push_back(text);
    })) << (reports.empty() ? std::string() : reports.front().toStdString());
    // The system's dictionary: nine types with Team and Self rows, twelve hidden rows, 27 in All.
    EXPECT_EQ(table.list(RowList::Team).size(), 9u);
    EXPECT_EQ(table.list(RowList::Self).size(), 9u);
    EXPECT_EQ(table.list(RowList::Hidden).size(), 12u);
    EXPECT_EQ(table.list(RowList::All).size(), 27u);

    // One type of each category (and the expense report), each given every other of its cells, the
    // first of them and then the second: every cell is seen granted once and withheld once.
    auto admin = managingCenter();
    ASSERT_TRUE(admin);
    int asked = 0;
    for (const bool fromFirst : {true, false}) {
        SCOPED_TRACE(fromFirst ? "from the first cell" : "from the second cell");
        std::map<std::int32_t, std::int32_t> words;
        for (const std::int32_t type :
             {ertAccount, ertActivity, ertCalendar, ertProduct, ertEnum_SelfCompany, ertExpense}) {
            // Each category puts at least one row in All, so a search of that list finds every
            // type; rowsOfType reaches the other rows from there.
            const AuthorityRow* first = nullptr;
            for (const AuthorityRow& row : table.list(RowList::All))
                if (row.recordType == type && !first)
                    first = &row;
            ASSERT_TRUE(first) << type;
            std::int32_t cells = 0;
            // Joins the applicable bits of all rows, hidden ones included, into one word laid out
            // like the one the server stores.
            for (const AuthorityRow* row : table.rowsOfType(*first))
                cells |= authority::rowWord(row->applicableBits, row->base, row->mask);
            std::int32_t word = 0;
            bool take = fromFirst;
            // Alternates over the cells that exist, not over bit numbers. Cells 0xD (bits 0, 2 and
            // 3) give 0x9 when starting from the first and 0x4 when starting from the second;
            // together the rounds cover each cell once.
            for (int b = 0; b < 24; ++b)
                if (cells & (1 << b)) {
                    if (take)
                        word |= 1 << b;
                    take = !take;
                }
            words[type] = word;
            auto users = admin->Users();
            ASSERT_TRUE(users);
            ASSERT_EQ(users->SetAdditionalRecordAuthorities(kRunner, type, word), 0)
                << admin->ErrInfo().Description().toStdString();
        }

        // Opened after the words are stored, so this session cannot have read the runner's rights
        // from before the grants.
        auto asking = session();
        ASSERT_TRUE(asking);
        auto me = asking->MyInfo();
        ASSERT_TRUE(me);
        // The hidden list is left out, since it has no scope to ask a cell state for.
        for (const RowList list : {RowList::All, RowList::Team, RowList::Self}) {
            const std::int32_t scope = list == RowList::All ? kScopeAll
                : list == RowList::Team                     ? kScopeTeam
                                                            : kScopeMyself;
            for (const AuthorityRow& row : table.list(list)) {
                const auto given = words.find(row.recordType);
                if (given == words.end())
                    continue;
                // row refers into the table, so the split changes the very bits read through it
                // below. It alters rows in place and adds none, which keeps the surrounding loop
                // over the list valid.
                table.splitWord(row, given->second, Half::Additional);
                table.splitWord(row, 0, Half::Inherited);
                for (const std::int32_t op : {opSelect, opNew, opUpdate, opDelete, opAbandon, opLock}) {
                    const QString state = GetUserAAuthCellState(row.recordType, scope, op, row.applicableBits,
                                                                row.inheritedBits, row.additionalBits);
                    const auto answer = me->PermissionOn(row.recordType, row.accessRange, op);
                    ASSERT_TRUE(answer.ok()) << answer.error().description.toStdString();
                    // An applicable cell must agree both ways: shown as granted exactly when the
                    // server enables the operation. For other cells just the two fixed states are
                    // compared.
                    if (row.applicableBits & op) {
                        EXPECT_EQ(answer.value() == psEnabled, isGrantedState(state))
                            << row.name.toStdString() << " op " << op << " shows " << state.toStdString();
                        ++asked;
                    } else if (state == QLatin1String("psEnable") || state == QLatin1String("psDisable")) {
                        // A fixed "always" or "never" is what the server answers whatever the word holds.
                        EXPECT_EQ(answer.value(), state == QLatin1String("psEnable") ? psEnabled : psDisabled)
                            << row.name.toStdString() << " op " << op << " shows the fixed " << state.toStdString();
                    }
                }
            }
        }
    }
    // Keeps the test from passing on empty loops, for instance if no row matched a granted type.
    EXPECT_GT(asked, 30);
}

TEST_F(AuthoritiesServerTest, AUserWithoutTheAuthorityRightIsRefused)
{
    // A value unlike the 0x10101 sent below, so an overwritten word can be told from one left
    // alone.
    sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 7 WHERE F_UID = 2 AND F_RECTYPEIDX = 1"));
    // Must come before the login below, so that the managing center works under the changed right.
    sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = %2").arg(kUserMng).arg(kRunner));
    auto admin = managingCenter();
    ASSERT_TRUE(admin);
    auto users = admin->Users();
    ASSERT_TRUE(users);
    EXPECT_EQ(users->SetAdditionalRecordAuthorities(2, ertAccount, 0x10101), -1);
    EXPECT_EQ(quint32(admin->ErrInfo().Number()), errors::NoAuthorityRight.number);
    EXPECT_FALSE(admin->ErrInfo().Description().isEmpty());
    // Read through the fixture and not the refused session, so the check sees what is stored.
    EXPECT_EQ(
        m_fixture.scalar(QStringLiteral("SELECT F_ARECAUTH FROM TBLRECAUTH_U WHERE F_UID = 2 AND F_RECTYPEIDX = 1")),
        QStringLiteral("7"));
}

} // namespace

int main(int argc, char** argv)
{
    // Created before the tests and alive until they end, as Qt's event handling needs an
    // application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
