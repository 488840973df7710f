// The session facade against a running data server: the login with and without the own company's
// currency, the failures it leaves for the start-up, reads by text with the two local lists, a
// refused frame read, the server clock's cuts and logout.
#include "mdldatacenter.h"
#include "mdlprocessothersetup.h"

#include "currencypicker.h"
#include "runningdatahost.h"

#include "datevalue.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "proxy/managingcenter.h"
#include "rpcclient.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

namespace qv::client {
namespace {

using test::RunningDataHost;

// Gives the own company a currency the way the picker window would, or does nothing.
class FakePicker : public CurrencyPicker {
public:
    // Without a host the picker stores nothing and just counts, which plays a user who closes the
    // picker without choosing.
    explicit FakePicker(RunningDataHost* host = nullptr) : m_host(host) {}
    void pickOwnCompanyCurrency(proxy::DataCenter&) override
    {
        // Counted before anything is stored, so a test can tell that the login asked even when no
        // currency came of it.
        ++shown;
        if (m_host) {
            // The statement has no WHERE, so every account row gets the EUR index, the own
            // company's among them, and a test needs no company id here. EXPECT lets the login go
            // on after a failed update, and that login then fails on its own check.
            EXPECT_TRUE(m_host->execute(QStringLiteral(
                "UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')")));
        }
    }
    int shown = 0;

private:
    // Not owned. The host has to live as long as the picker, which holds in the fixture because
    // m_host is a member and the pickers are locals.
    RunningDataHost* m_host;
};

// googletest builds a new fixture object for each test, so each test starts its own host, and the
// rows one test changes or deletes do not reach the next one through m_host.
class MdlDataCenterTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a host that did not start is
    // reported once with its own text and not as a row of failed logins.
    void SetUp() override { ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString(); }

    // Answers null after recording a failure when the host gives no session. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value, so each caller has to assert
    // the pointer itself. The picker is passed as a plain pointer: tests declare it before the
    // facade, so that it is destroyed after it.
    std::unique_ptr<MdlDataCenter> facade(CurrencyPicker* picker = nullptr)
    {
        auto s = m_host.session();
        EXPECT_TRUE(s);
        return s ? std::make_unique<MdlDataCenter>(std::move(s), picker) : nullptr;
    }
    // Stores the currency with the same statement the picker uses. Tests that are not about the
    // picker call it before DCenterLogin, because a login that finds no currency would fail for a
    // reason the test does not look at.
    void giveCurrency()
    {
        FakePicker picker(&m_host);
        proxy::DataCenter* none = nullptr;
        picker.pickOwnCompanyCurrency(*none);
    }

    RunningDataHost m_host;
};

TEST_F(MdlDataCenterTest, LoginReadsOwnCompanyAndUser)
{
    giveCurrency();
    // Email and job title are filled and the prefix is left alone, so one login covers both a
    // stored text and a null that has to arrive as null.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_EMAIL = 'r@example.org', F_UJOBTITLE = 'Rep' "
                                              "WHERE F_UID = 5")));
    auto dc = facade();
    ASSERT_TRUE(dc);
    ASSERT_EQ(dc->DCenterLogin(), 0) << dc->ServerStageError().description.toStdString();
    EXPECT_EQ(dc->UserID, test::kRunner);
    EXPECT_FALSE(dc->UserLoginName.isEmpty());
    EXPECT_EQ(dc->SelfAccountID, QStringLiteral("00000000-0000-0000-0000-000000000017"));
    EXPECT_EQ(dc->SelfAccountShortName, QStringLiteral("Own Company"));
    // The short name is filled while the full name is empty. The login has to keep the two apart
    // and not put one in place of the other.
    EXPECT_EQ(dc->SelfAccountName, QString());
    EXPECT_EQ(dc->SelfCurrencyCode, QStringLiteral("EUR"));
    EXPECT_EQ(dc->SelfCurrencySign, QStringLiteral("€"));
    EXPECT_GT(dc->SelfCurrencyIndex, 0);
    EXPECT_EQ(dc->UserEmail.displayText(), QStringLiteral("r@example.org"));
    EXPECT_EQ(dc->UserJobTitle.displayText(), QStringLiteral("Rep"));
    EXPECT_TRUE(dc->UserPrefix.isNull());
    EXPECT_EQ(dc->UserTeamID.toLong().value(), 1);

    // Logout also resets the facade's own state: UserID goes back to -1, so a caller that still
    // holds the facade does not take the former user for a signed-in one.
    EXPECT_EQ(dc->DCenterLogout(), 0);
    EXPECT_EQ(dc->UserID, -1);
}

// The currency is missing when the login starts and is written while the picker runs.
// SelfCurrencyCode can be EUR at the end only if the login reads the company again after the
// picker returns; with the values from the first read it would stay empty.
TEST_F(MdlDataCenterTest, MissingCurrencyIsAskedForOnceAndThenLoginGoesOn)
{
    FakePicker picker(&m_host);
    auto dc = facade(&picker);
    ASSERT_TRUE(dc);
    ASSERT_EQ(dc->DCenterLogin(), 0) << dc->ServerStageError().description.toStdString();
    EXPECT_EQ(picker.shown, 1);
    EXPECT_EQ(dc->SelfCurrencyCode, QStringLiteral("EUR"));
}

// The picker has no host, so the currency is still missing when it returns. A count of 1 shows
// that the login checks once more and then gives up, and does not ask again in a loop. The reason
// stays in ServerStageError for the start-up to show.
TEST_F(MdlDataCenterTest, CurrencyStillMissingFailsTheLogin)
{
    FakePicker picker;
    auto dc = facade(&picker);
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->DCenterLogin(), -1);
    EXPECT_EQ(picker.shown, 1);
    EXPECT_TRUE(dc->ServerStageError().isError());
    EXPECT_EQ(dc->ServerStageError().description, QStringLiteral("The own company has no currency."));
}

TEST_F(MdlDataCenterTest, NoOwnCompanyFailsTheLogin)
{
    // Emptying this table is enough to leave the login without an own company. The company's
    // account row itself is not touched.
    ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLSYSINFO")));
    auto dc = facade();
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->DCenterLogin(), -1);
    EXPECT_TRUE(dc->ServerStageError().isError());
}

TEST_F(MdlDataCenterTest, MissingUserRowFailsTheLogin)
{
    // With the currency in place the login gets past the company check, so the failure below can
    // come from the user's row. The compared description proves that it does.
    giveCurrency();
    // The user names no team (a team its users name cannot be deleted: the team is a key), so the
    // row joined with its team is missing.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_TEAMID = NULL WHERE F_UID = 5")));
    auto dc = facade();
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->DCenterLogin(), -1);
    EXPECT_EQ(dc->ServerStageError().description, QStringLiteral("The user's row could not be read."));
}

// A user of another machine, over TLS, holding the password an administrator gave him: the login
// asks for the password (the network always needs one), then for the change, and reads the own
// company only once the change is stored. Giving up or having no way to change ends the login.
TEST(RemoteLogin, AGivenPasswordIsReplacedBeforeAnythingElse)
{
    RunningDataHost host(true);
    // A problem that names openssl means the machine cannot set up the encrypted host, so the test
    // is skipped. Any other problem is a real failure and is caught by the next assertion.
    if (host.problem().contains(QLatin1String("openssl")))
        GTEST_SKIP() << host.problem().toStdString();
    ASSERT_TRUE(host.problem().isEmpty()) << host.problem().toStdString();
    ASSERT_TRUE(host.execute(QStringLiteral(
        "UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')")));
    // The two bits are joined in C++ and reach the statement as the decimal number 1090519040.
    // They are written before the local login below, so that session starts with the changed
    // value.
    ASSERT_TRUE(host.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = 5")
                                 .arg(0x40000000 | 0x1000000)));
    // The preparation runs over the local socket: this session adds the user dora for the machine
    // FARHOST and gives her the one-time password. The cases further down use remote sessions
    // instead.
    auto local = std::make_shared<rpc::RpcClient>();
    ASSERT_TRUE(local->connectLocal(host.socketPath()).ok());
    auto center = proxy::ManagingCenter::create(local);
    ASSERT_TRUE(center.ok());
    ASSERT_EQ(center.value()->Login(), 0) << center.value()->ErrInfo().Description().toStdString();
    // Filled by Add and needed twice: to set the password on the new user, and to check at the end
    // that the remote login found the same user.
    qint32 uid = 0;
    ASSERT_EQ(center.value()->Users()->Add(uid, QStringLiteral("FARHOST"), QStringLiteral("dora")), 0);
    ASSERT_EQ(center.value()->Users()->SetOneTimePassword(uid, QStringLiteral("given 1")), 0);

    // Records the order in which the login calls its two callbacks. Both closures hold it by
    // reference, so it is declared before them and emptied for each case.
    QStringList steps;
    // Builds a password check for one fixed password. The password is captured by value because
    // the inner closure outlives the call that made it, while the step list is shared by
    // reference.
    const auto login = [&steps](const QString& password) {
        return [&steps, password](proxy::DataCenter& dc) {
            steps << QStringLiteral("password");
            return dc.Login(QStringLiteral("dora"), password) == 0;
        };
    };
    // With agrees false the && stops before ChangeLoginSettings, so nothing is sent and the
    // password stays "given 1". The case after it relies on that, as it signs in with the given
    // password again.
    const auto change = [&steps](bool agrees) {
        return [&steps, agrees](proxy::DataCenter& dc) {
            steps << QStringLiteral("change");
            return agrees && dc.ChangeLoginSettings(QStringLiteral("given 1"), QStringLiteral("dora's own"), true) == 0;
        };
    };
    // An empty check or change means that the callback is not set, which differs from a callback
    // that answers false: a missing one leaves a stage error, while a user who gives up leaves
    // number 0, as there is nothing to tell him.
    struct Case {
        const char* name;
        MdlDataCenter::PasswordCheck check;
        MdlDataCenter::PasswordCheck change;
        qint16 answer;
        QStringList steps;
        quint32 stageError; // 0: none shown
    };
    // The order matters, because all cases share one host and one user. The first three leave the
    // given password valid, "changed" replaces it, and "the next login" works with the new
    // password alone and must not be asked for a change again, so its steps hold just "password".
    const Case cases[] = {
        {"no password check", {}, {}, -1, {}, MdlDataCenter::kPasswordRequired},
        {"no way to change", login(QStringLiteral("given 1")), {}, -1, {QStringLiteral("password")},
         MdlDataCenter::kPasswordMustChange},
        {"the user gives up", login(QStringLiteral("given 1")), change(false), -1,
         {QStringLiteral("password"), QStringLiteral("change")}, 0},
        {"changed", login(QStringLiteral("given 1")), change(true), 0,
         {QStringLiteral("password"), QStringLiteral("change")}, 0},
        {"the next login", login(QStringLiteral("dora's own")), change(true), 0, {QStringLiteral("password")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        // Each case opens its own remote session and ends it with the facade at the close of the
        // loop body, so no case inherits a login from the one before.
        auto session = host.remoteSession();
        ASSERT_TRUE(session);
        MdlDataCenter dc(std::move(session));
        dc.setPasswordCheck(c.check);
        dc.setPasswordChange(c.change);
        EXPECT_EQ(dc.DCenterLogin(), c.answer) << dc.ServerStageError().description.toStdString();
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(dc.ServerStageError().number, c.stageError);
        // The own company is read once the password is settled, so the user and currency are
        // compared just for the logins that succeed.
        if (c.answer == 0) {
            EXPECT_EQ(dc.UserID, uid);
            EXPECT_EQ(dc.SelfCurrencyCode, QStringLiteral("EUR"));
        }
    }
}

// One text given to DCenterOpenRecordsetByString and what should come back. The name serves as the
// test's suffix and is separate from the text, which may hold blanks.
struct LocalListCase {
    const char* name;
    const char* text;
    int rows; // -1: sent to the server
};

// Joins the host fixture with the parameter interface, so each listed text runs as a test of its
// own with a new host.
class LocalListTest : public MdlDataCenterTest, public ::testing::WithParamInterface<LocalListCase> {};

TEST_P(LocalListTest, AnswersLocalListsOnlyForTheExactNames)
{
    giveCurrency();
    auto dc = facade();
    ASSERT_TRUE(dc);
    ASSERT_EQ(dc->DCenterLogin(), 0);
    Recordset rs;
    const qint16 answer = dc->DCenterOpenRecordsetByString(rs, QString::fromUtf8(GetParam().text));
    if (GetParam().rows < 0) {
        EXPECT_EQ(answer, -1); // " PROB " is no table on the server
        return;
    }
    // Both lists run from 0 to 100 and differ in their number of rows, 11 against 5. Checking the
    // first and the last value along with the count tells them apart from each other and from a
    // cut list.
    ASSERT_EQ(answer, 0);
    EXPECT_EQ(rs.recordCount(), GetParam().rows);
    EXPECT_EQ(rs.field(0).definedSize, 10);
    EXPECT_EQ(rs.value(0).displayText(), QStringLiteral("0"));
    // The two-argument form takes the row first and counts from 0, so the last row is 10 for the
    // list of 11 and 4 for the list of 5.
    EXPECT_EQ(rs.value(rs.recordCount() - 1, 0).displayText(), QStringLiteral("100"));
}

// The lambda gives each case a readable test name. googletest accepts letters, digits and
// underscores there, so the text " PROB " could not serve as its own name and runs as "Blanks".
INSTANTIATE_TEST_SUITE_P(Names, LocalListTest,
                         ::testing::Values(LocalListCase{"Prob", "Prob", 11}, LocalListCase{"prob", "prob", 11},
                                           LocalListCase{"ACTPER", "ACTPER", 5},
                                           LocalListCase{"Blanks", " PROB ", -1}),
                         [](const ::testing::TestParamInfo<LocalListCase>& info) { return std::string(info.param.name); });

TEST_F(MdlDataCenterTest, SelectTextIsSentAsItIsAndNamesGetThePrefix)
{
    giveCurrency();
    auto dc = facade();
    ASSERT_TRUE(dc);
    ASSERT_EQ(dc->DCenterLogin(), 0);
    Recordset rs;
    // Lower-case select is recognised as a statement and goes out unchanged. The single column
    // proves it: a text taken for a table name could not have come back with just F_UID.
    ASSERT_EQ(dc->DCenterOpenRecordsetByString(rs, QStringLiteral("select F_UID from TBLUSER where F_UID=5")), 0);
    EXPECT_EQ(rs.fieldCount(), 1);
    ASSERT_EQ(dc->DCenterOpenRecordsetByString(rs, QStringLiteral("VW_ACCOUNT_SELF")), 0);
    EXPECT_EQ(rs.recordCount(), 1);
    // The text begins with the letters of "select" but is no statement. Neither as a statement nor
    // as a name does it give the server something to open, so the read has to fail.
    EXPECT_EQ(dc->DCenterOpenRecordsetByString(rs, QStringLiteral("SELECTX")), -1);
}

TEST_F(MdlDataCenterTest, RefusedFrameReadShowsTheInformationWindow)
{
    giveCurrency();
    auto dc = facade();
    ASSERT_TRUE(dc);
    ASSERT_EQ(dc->DCenterLogin(), 0);
    QStringList shown;
    // The runner takes the place of showing the window, so the test does not wait for a click. It
    // notes the class and the title. The closure refers to a local list, so it has to be removed
    // before the test returns.
    dialogs::ErrorReporter::instance().setBoxRunner([&shown](QDialog& box) {
        shown << QString::fromLatin1(box.metaObject()->className()) + QLatin1Char(':') + box.windowTitle();
    });
    Recordset rs;
    EXPECT_EQ(dc->DCenterOpenRecordset(rs, QStringLiteral("NoSuchFrame")), -1);
    dialogs::ErrorReporter::instance().setBoxRunner({});
    ASSERT_EQ(shown.size(), 1);
    // The class name that Qt reports includes the namespace, so the test looks for the name inside
    // the text and does not compare the whole.
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("FrmShowInfor"))) << shown.at(0).toStdString();
}

// A list whose range the user may not browse is left out without a box, the read's own window
// and the caller's error alike; another refusal is still shown.
TEST_F(MdlDataCenterTest, AListTheUserMayNotBrowseIsLeftOutWithoutABox)
{
    giveCurrency();
    // Record type 3 is set to 0 in both tables and for all of their rows, before the login, so
    // that neither table still grants the range to the user.
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 0 WHERE F_RECTYPEIDX = 3")));
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_R SET F_RRECAUTH = 0 WHERE F_RECTYPEIDX = 3")));
    auto dc = facade();
    ASSERT_TRUE(dc);
    ASSERT_EQ(dc->DCenterLogin(), 0);
    QStringList shown;
    dialogs::ErrorReporter::instance().setBoxRunner([&shown](QDialog& box) {
        shown << QString::fromLatin1(box.metaObject()->className()) + QLatin1Char(':') + box.windowTitle();
    });
    Recordset rs;
    EXPECT_EQ(dc->DCenterOpenRecordset(rs, QStringLiteral("OpportunityMyOpportunity")), -1);
    // The silent read still leaves its error in the session, where a caller can tell "not allowed"
    // from other failures. The cast is there because the number is compared with an unsigned
    // constant.
    EXPECT_EQ(quint32(dc->DataCenter().ErrInfo().Number()), MdlDataCenter::kBrowseNotAllowed);
    // List windows report a failed read through this call as well. It has to recognise the same
    // error and stay silent, or the box would come up after all.
    dc->ShowDCenterError(QStringLiteral("fetchList"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    // Another range still opens, and the unknown frame after it still brings up its window.
    // Leaving out the box belongs to that one error and does not carry over to later reads, so the
    // whole test ends with exactly one box.
    EXPECT_EQ(dc->DCenterOpenRecordset(rs, QStringLiteral("AccountMyAccount")), 0);
    EXPECT_EQ(dc->DCenterOpenRecordset(rs, QStringLiteral("NoSuchFrame")), -1);
    dialogs::ErrorReporter::instance().setBoxRunner({});
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(MdlDataCenterTest, WindowSettingsAreInsertedOnFirstCloseAndUpdatedOnTheNext)
{
    giveCurrency();
    auto dc = facade();
    ASSERT_TRUE(dc);
    ASSERT_EQ(dc->DCenterLogin(), 0);
    WindowInformation read;
    ErrorInfo error;
    ASSERT_EQ(LoadWindowInformation(dc->DataCenter(), dc->UserID, read, error), 0);
    EXPECT_EQ(read, WindowInformation{}); // no row: everything unset

    // The two sets are chosen to differ: the first two flags change places between them and each
    // number after the third flag has another value. A field left out of the update would
    // therefore show up when the second set is read back.
    const WindowInformation first{-1, 0, -1, 150, 300, 9000, 6000, 2};
    EXPECT_EQ(SaveWindowInformation(dc->DataCenter(), dc->UserID, first), 0);
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PMISC WHERE F_UID = 5")), QStringLiteral("1"));
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_HISTORYBARVISIBLE FROM T_PMISC WHERE F_UID = 5")),
              QStringLiteral("False")); // a hidden band is stored as 0
    ASSERT_EQ(LoadWindowInformation(dc->DataCenter(), dc->UserID, read, error), 0);
    EXPECT_EQ(read, first);

    const WindowInformation second{0, -1, -1, 10, 20, 7000, 5000, 0};
    EXPECT_EQ(SaveWindowInformation(dc->DataCenter(), dc->UserID, second), 0);
    // Still one row after the second save, so the row was updated. A second insert would have
    // given 2 and left it open which row the next start reads.
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PMISC WHERE F_UID = 5")), QStringLiteral("1"));
    // Read into a fresh structure, so values left over from the first read cannot pass for stored
    // ones.
    WindowInformation again;
    ASSERT_EQ(LoadWindowInformation(dc->DataCenter(), dc->UserID, again, error), 0);
    EXPECT_EQ(again, second);
}

// The server's log names the database it serves: the file, or the database on its server without the
// login (the fixture's database server is a socket folder).
TEST_F(MdlDataCenterTest, TheServerNamesTheDatabaseItServes)
{
    const QString served = m_host.servedDatabase();
    // A file database is named by its path and can be compared whole. For PostgreSQL just the
    // beginning is compared, up to the slash of the socket folder, because the rest of the path
    // depends on the run.
    if (m_host.fixture().backend() == db::Backend::Sqlite) {
        EXPECT_EQ(served, m_host.fixture().databasePath());
        return;
    }
    const QString name = m_host.fixture().scalar(QStringLiteral("SELECT current_database()"));
    EXPECT_TRUE(served.startsWith(QStringLiteral("PostgreSQL database \"%1\" on the socket in /").arg(name)))
        << served.toStdString();
}

TEST(GetSelectString, BuildsTheStatement)
{
    struct Case {
        const char *source, *columns, *condition, *order, *expected;
    };
    // Columns that are empty or hold just blanks become *, and an empty condition or order leaves
    // out its whole clause. So "T", "", "X=1", "A desc" gives "select * from T where X=1 order by
    // A desc", with the condition placed before the order.
    const Case cases[] = {
        {"VW_SALEMETHOD", "*", "F_ISPRIMARY=1", "", "select * from VW_SALEMETHOD where F_ISPRIMARY=1"},
        {"T", "   ", "", "", "select * from T"},
        {"T", "A,B", "", "A", "select A,B from T order by A"},
        {"T", "", "X=1", "A desc", "select * from T where X=1 order by A desc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MdlDataCenter::GetSelectString(QString::fromLatin1(c.source), QString::fromLatin1(c.columns),
                                                 QString::fromLatin1(c.condition), QString::fromLatin1(c.order)),
                  QString::fromLatin1(c.expected));
}

TEST(ServerClock, CutsToSecondDateAndTime)
{
    // The time carries 700 milliseconds, so that rounding and cutting give different results: cut
    // it is 14:05:09, rounded it would be 14:05:10.
    const double at = dates::fromDateTime(QDate(2026, 12, 16), QTime(14, 5, 9, 700)).value();
    EXPECT_EQ(dates::toQDateTime(MdlDataCenter::dateTimeToSecond(at).toDate().value()),
              QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9)));
    EXPECT_EQ(MdlDataCenter::dateOnly(at).toDate().value(),
              dates::fromDateTime(QDate(2026, 12, 16), QTime(0, 0)).value());
    // The time of day is the fraction of a day: 14:05:09 is 50709 of 86400 seconds, about 0.587. A
    // value of 1 or more would mean that the date is still in it.
    const double time = MdlDataCenter::timeOnly(at).toDate().value();
    EXPECT_LT(time, 1.0);
    EXPECT_EQ(dates::toTime(time), QTime(14, 5, 9));
}

} // namespace
} // namespace qv::client

int main(int argc, char** argv)
{
    // Qt widgets need a QApplication, so it is built before the first test runs and lives until
    // all have ended.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
