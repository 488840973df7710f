// Rights are read again from the data server at every opening: a browse right an administrator
// withdraws between two openings is missing at the second, which shows the no-authority page.
#include "navigatorfixture.h"

#include "runningdatahost.h"
#include "sessionscreenrights.h"

#include "authority.h"
#include "frmnoauth.h"
#include "navigationstate.h"
#include "userright/datacenterrightsource.h"
#include "userright/personalinformation.h"

namespace qv::screens::test {
namespace {

using client::test::RunningDataHost;
using namespace observa;

// Runs the navigator with rights that come from a running data host. The host's session feeds the
// right source, SessionScreenRights is built on that source, and the navigator's rightsPort points
// at the result, so a changed row in the host's table can reach the screen decision.
class RightsReloadTest : public NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().error().description.toStdString();
        m_source = std::make_unique<userright::DataCenterRightSource>(*m_session);
        SessionScreenRights::Session session;
        // The lookup uses find, so an unknown name gives null and adds no empty entry to
        // controllers.
        session.controller = [this](const QString& name) -> client::EntityController* {
            auto it = controllers.find(name);
            return it == controllers.end() ? nullptr : it->second.get();
        };
        session.userId = [] { return client::test::kRunner; };
        session.userTeamId = [] { return 1; };
        m_rights = std::make_unique<SessionScreenRights>(m_user, *m_source, session);
        rightsPort = m_rights.get();
        makeNavigator();
        registerScreen(QStringLiteral("FrmAccountsMyTeamAccounts"));
    }

    // The administrator's change: the runner's own word for accounts.
    void grantAccounts(qint32 word)
    {
        // An UPDATE adds no row: the runner must already have one for ertAccount. Each call
        // replaces the whole word, so a scope left out of it is withdrawn.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = 0, F_ARECAUTH = %1 "
                                                  "WHERE F_UID = %2 AND F_RECTYPEIDX = %3")
                                       .arg(word)
                                       .arg(client::test::kRunner)
                                       .arg(qint32(ertAccount))));
    }

    // Members are destroyed from the last to the first, so the host outlives the session, and the
    // session outlives the source made from it. Keep this order.
    RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::unique_ptr<userright::DataCenterRightSource> m_source;
    userright::PersonalInformation m_user;
    std::unique_ptr<SessionScreenRights> m_rights;
};

TEST_F(RightsReloadTest, AWithdrawnTeamBrowseRightShowsThePageAtTheNextOpening)
{
    const qint32 self = authority::cellBit(arATS_Self, opSelect);
    const qint32 team = authority::cellBit(arATS_Team, opSelect);
    const qint32 all = authority::cellBit(arATS_All, opSelect);
    grantAccounts(self | team | all);
    nav().NavigationKind = shell::NavColumnBar;
    ASSERT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyTeamAccounts")), 0);
    EXPECT_EQ(window->activeScreen(), screens.value(QStringLiteral("FrmAccountsMyTeamAccounts")));
    // False means the screen has gone. The second ShowChildFrm is therefore a real new opening and
    // not a return to a loaded screen.
    ASSERT_FALSE(window->UnloadActiveFrm());

    // Only the team bit is dropped. The wider "all" bit stays set, which shows that it does not
    // stand in for the team scope.
    grantAccounts(self | all);
    // Still 0: a missing right is answered with the page and is not a failure of the call.
    ASSERT_EQ(navigator->ShowChildFrm(QStringLiteral("Accounts"), QStringLiteral("MyTeamAccounts")), 0);
    EXPECT_EQ(window->activeScreen(), nullptr);
    ASSERT_NE(ScreenProtocol::noAuthPage(), nullptr);
    // isVisibleTo asks whether the page would show if the window did, so the check does not depend
    // on the window being on screen.
    EXPECT_TRUE(ScreenProtocol::noAuthPage()->isVisibleTo(window.get()));
    // The own scope is still there.
    EXPECT_TRUE(m_rights->HavePermission(2, 1, 1));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace qv::screens::test
