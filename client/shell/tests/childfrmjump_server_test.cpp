// Jumps to an account against a data server in the test's process: the search reads the server's
// own account frames with the key condition, under the runner's rights as the server keeps them.
// An account of another team is found only in the scope of all accounts, so a user without that
// right ends on the no-record page; a key that tries to widen the condition finds nothing.
#include "navigatorfixture.h"

#include "childfrmjump.h"

#include "authority.h"
#include "clscolumns.h"
#include "frmnoauth.h"
#include "mdldatacenter.h"
#include "navigationstate.h"
#include "runningdatahost.h"
#include "sessionscreenrights.h"
#include "userright/datacenterrightsource.h"
#include "userright/personalinformation.h"

namespace qv::screens::test {
namespace {

using client::test::RunningDataHost;
using namespace observa;

constexpr qint32 kBob = 2; // team 2; the runner is in team 1

// Runs a ChildFrmJumper whose rights and list reads come from the data server, while the window,
// controllers and screens are those of NavigatorTest. Each test calls loginWith first, since that
// builds the jumper, and then jumpTo.
class JumpServerTest : public NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_host.execute(QStringLiteral(
            "UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')")));
        // Each account gets one primary TBLACL row that ties it to a user. That row is what places
        // own-1 in the runner's own scope and far-1 outside both the runner's and team 1's.
        for (const auto& [id, name, owner] : {std::tuple{"own-1", "Own", client::test::kRunner},
                                              std::tuple{"far-1", "Far", kBob}}) {
            ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('%1', '%2')")
                                           .arg(QString::fromLatin1(id), QString::fromLatin1(name))));
            ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                           .arg(QString::fromLatin1(id))
                                           .arg(owner)));
        }
        ASSERT_TRUE(m_host.grantAccountsAndContacts(client::test::kRunner));
    }

    // Logs in with the runner's account word (rights are read at log-in) and builds the jumper.
    void loginWith(qint32 accountWord)
    {
        // Replaces the account rights granted in SetUp by the word given. This has to come before
        // DCenterLogin, or the session would still work with the former rights.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 0, F_ARECAUTH = %1 "
                                                  "WHERE F_UID = %2 AND F_RECTYPEIDX = %3")
                                       .arg(accountWord)
                                       .arg(client::test::kRunner)
                                       .arg(qint32(ertAccount))));
        auto session = m_host.session();
        ASSERT_TRUE(session);
        m_dc = std::make_unique<client::MdlDataCenter>(std::move(session));
        ASSERT_EQ(m_dc->DCenterLogin(), 0) << m_dc->ServerStageError().description.toStdString();
        // From here each object uses the one before it: the source reads through m_dc's data
        // center, the rights read through the source and the jumper holds a plain pointer to the
        // rights. The members are declared in that order, so they are destroyed from the jumper
        // back.
        m_source = std::make_unique<userright::DataCenterRightSource>(m_dc->DataCenter());
        SessionScreenRights::Session rightsSession;
        rightsSession.controller = [this](const QString& name) -> client::EntityController* {
            auto it = controllers.find(name);
            return it == controllers.end() ? nullptr : it->second.get();
        };
        rightsSession.userId = [] { return client::test::kRunner; };
        rightsSession.userTeamId = [] { return 1; };
        m_rights = std::make_unique<SessionScreenRights>(m_user, *m_source, rightsSession);
        qint32 number = 0;
        QString description;
        ASSERT_TRUE(m_rights->LoadFromDB(number, description)) << description.toStdString();
        // Set before makeNavigator, so that the rights loaded from the server are in place when
        // the navigator is made.
        rightsPort = m_rights.get();
        makeNavigator();
        for (const char* name : {"FrmContactsMyContacts", "FrmAccountContacts"})
            registerScreen(QString::fromLatin1(name));

        shell::ChildFrmJumpContext context;
        context.mainWindow = window.get();
        context.controller = [this](const QString& name) -> client::EntityController* {
            auto it = controllers.find(name);
            return it == controllers.end() ? nullptr : it->second.get();
        };
        context.rights = m_rights.get();
        // Notes the condition before the read and the row count after it, so entry n of found
        // belongs to entry n of reads. A failed read is noted as -1, which keeps it apart from a
        // list that opened with 0 rows.
        context.openList = [this](Recordset& rs, qint32 listId, const QString& condition, const QString& master) {
            reads << QStringLiteral("%1 %2").arg(listId).arg(condition);
            const qint16 answer = m_dc->DCenterOpenRecordsetByID(rs, listId, condition, {}, {}, master);
            found << (answer == 0 && rs.isOpen() ? rs.recordCount() : -1);
            return answer;
        };
        context.showDCenterError = [this](const QString& name, const ErrorInfo& local) { m_dc->ShowDCenterError(name, local); };
        context.closeOtherRecordsets = [this](const QString& title) { log << QStringLiteral("CloseOtherRecordsets '%1'").arg(title); };
        m_jumper = std::make_unique<shell::ChildFrmJumper>(std::move(context));

        // Starts the jump from an open contact list in scope 1. The click answers false when it
        // succeeds. The log is emptied last, so that what the tests find in it comes from the
        // jump.
        EXPECT_FALSE(window->columns().clickColumnbar(QStringLiteral("Contacts"), QStringLiteral("MyContacts")));
        ctl("ClsContact").State = 1;
        log.clear();
    }

    // The account id goes into both the source row and the argument, because the jumper takes an
    // account key from the row again and not from its caller.
    qint16 jumpTo(const QString& accountId)
    {
        fillSource(*ctl("ClsContact").source, {QStringLiteral("F_CNTCTID"), QStringLiteral("F_ACCID")},
                   {{Variant::fromString(QStringLiteral("c-1")), Variant::fromString(accountId)}});
        return m_jumper->ChildFrmJump(QStringLiteral("F_ACCID"), Variant::fromString(accountId), ctl("ClsContact").source.get());
    }

    // Combines the select bits of the given ranges into one account word; a range left out has no
    // bit, and the jump then skips that scope.
    static qint32 browse(std::initializer_list<TAccessRange> ranges)
    {
        qint32 word = 0;
        for (TAccessRange range : ranges)
            word |= authority::cellBit(range, opSelect);
        return word;
    }

    RunningDataHost m_host;
    std::unique_ptr<client::MdlDataCenter> m_dc;
    std::unique_ptr<userright::DataCenterRightSource> m_source;
    userright::PersonalInformation m_user;
    std::unique_ptr<SessionScreenRights> m_rights;
    std::unique_ptr<shell::ChildFrmJumper> m_jumper;
    QStringList reads;
    QList<int> found;
};

// The search begins with list 201, the own scope. One row is found there, so the team and all
// lists are not read although the runner has the right to both.
TEST_F(JumpServerTest, OwnAccountIsFoundInTheOwnScopeAndOpensTheAccountsContactsTab)
{
    loginWith(browse({arATS_Self, arATS_Team, arATS_All}));
    EXPECT_EQ(jumpTo(QStringLiteral("own-1")), 0);
    EXPECT_EQ(reads, QStringList{QStringLiteral("201 F_ACCID='own-1'")});
    EXPECT_EQ(found, QList<int>{1});
    EXPECT_TRUE(log.contains(QStringLiteral("ClsAccount open 1 id=own-1")));
    EXPECT_EQ(window->columns().getListName(), QStringLiteral("Contacts"));
    EXPECT_EQ(window->activeScreen(), screens.value(QStringLiteral("FrmAccountContacts")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(',')).toStdString();
}

// The three counts are the own, team and all scopes in turn. Only the last holds far-1, and the
// controller is therefore opened in scope 3.
TEST_F(JumpServerTest, AnotherTeamsAccountNeedsTheRightForAllAccounts)
{
    loginWith(browse({arATS_Self, arATS_Team, arATS_All}));
    EXPECT_EQ(jumpTo(QStringLiteral("far-1")), 0);
    EXPECT_EQ(found, (QList<int>{0, 0, 1}));
    EXPECT_TRUE(log.contains(QStringLiteral("ClsAccount open 3 id=far-1")));
    EXPECT_EQ(window->activeScreen(), screens.value(QStringLiteral("FrmAccountContacts")));
}

// With the own range alone, one list is read and the search ends, though the account exists. The
// jump still answers 0 and reports no error: finding nothing is a normal outcome that closes the
// recordsets and shows the page.
TEST_F(JumpServerTest, WithoutTeamAndAllRightsAnotherTeamsAccountEndsOnTheNoRecordPage)
{
    loginWith(browse({arATS_Self}));
    EXPECT_EQ(jumpTo(QStringLiteral("far-1")), 0);
    EXPECT_EQ(reads, QStringList{QStringLiteral("201 F_ACCID='far-1'")});
    EXPECT_EQ(found, QList<int>{0});
    EXPECT_EQ(window->activeScreen(), nullptr);
    ASSERT_NE(ScreenProtocol::noAuthPage(), nullptr);
    EXPECT_TRUE(ScreenProtocol::noAuthPage()->isVisibleTo(window.get()));
    EXPECT_TRUE(log.contains(QStringLiteral("CloseOtherRecordsets ''")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(',')).toStdString();
}

// Each quote in the key is doubled, so the whole text is compared as one value. The count of 0,
// and not -1, shows that the server ran the condition and matched no account; had the OR taken
// effect, own-1 would have been found.
TEST_F(JumpServerTest, AKeyThatTriesToWidenTheConditionFindsNothing)
{
    loginWith(browse({arATS_Self}));
    EXPECT_EQ(jumpTo(QStringLiteral("x' OR '1'='1")), 0);
    EXPECT_EQ(reads, QStringList{QStringLiteral("201 F_ACCID='x'' OR ''1''=''1'")});
    EXPECT_EQ(found, QList<int>{0});
    EXPECT_EQ(window->activeScreen(), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace qv::screens::test
