// The quota grid plugged into the user authorities screen over stand-in sessions: it follows the
// screen's current user, takes the record grid's place and gives it back through the screen's
// swap, adds a team through the picker that the main window runs centred on itself, and the
// screen's save test saves it.
#include "../../users/tests/usertestsupport.h"
#include "quotatestsupport.h"

#include "frmpickdepartment.h"
#include "frmusermauth.h"
#include "userquotagrid.h"

#include "clsrecordset.h"
#include "frmglobalmain.h"
#include "grid.h"
#include "language.h"

#include <gtest/gtest.h>

namespace qv::manager::authorities {
namespace {

using manager::testing::BoxRecorder;
using manager::testing::FakeManaging;
using testing::QuotaData;
using testing::quotaRows;
using testing::teamRows;
using users::testing::RecordingAdmin;
using users::testing::UserRow;

// QuotaData finds an answer by the whole text of the statement, so this has to match what the
// screen asks character by character, the two blanks before "Order By" included. A difference
// makes the read fail with "read refused" instead of giving users.
const QString kActiveUsers = QStringLiteral("Select * From VW_USER Where F_ISACTIVE=1  Order By F_ULOGINNAME ASC");

class QuotaOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // The plug has to be in place before open() builds the screen, which is when the quota
        // grid is made.
        plugUserQuotaGrid();
    }
    void TearDown() override
    {
        // The screen goes before the main window, because its context refers to that window's
        // session, navigation and client area.
        m_screen.reset();
        m_main.reset();
        // The plug is static state of the screen class and outlives the fixture, so an empty one
        // is put back for whatever test runs next in the process.
        frmUserMAuth::plugQuotaGrid({});
        text::setLanguageOverride(std::nullopt);
    }

    // User 5 starts with a ticked company row and user 7 with none, so a move from the first to
    // the second is visible as 1 row becoming 0.
    void open(qint32 modules)
    {
        auto data = std::make_unique<QuotaData>(m_log);
        data->rights->modules = modules;
        data->reads[kActiveUsers] = users::testing::userRows({UserRow(5, QStringLiteral("DOM"), QStringLiteral("anna")),
                                                              UserRow(7, QStringLiteral("DOM"), QStringLiteral("bert"))});
        // The name "x" is a marker: the grid is expected to show "Company" for team -1, whatever
        // name the read delivers.
        data->reads[QueryUserQuotaText(5)] = quotaRows({{-1, QStringLiteral("x"), true, false}});
        data->reads[QueryUserQuotaText(7)] = quotaRows({});
        data->reads[QueryPickTeamText(QString())] = teamRows({{4, QStringLiteral("Sales East"), QStringLiteral("East")}});
        for (qint32 uid : {5, 7})
            data->reads[users::UserReadBackText(uid)] = users::testing::readBackRow(1, true, 4);
        // Taken before the move below hands ownership to the session; the pointer is good for as
        // long as m_main lives.
        m_data = data.get();
        ManagerSession session;
        // The session and the data port's MyInfo() share one rights object, so both report the
        // same modules.
        session.g_MyInfo = data->rights;
        session.g_DataCenter = std::move(data);
        session.g_ManagingCenter = std::make_unique<FakeManaging>(QStringLiteral("ManagingCenter"), m_log);
        m_main = std::make_unique<frmGlobalMain>(std::move(session));
        m_main->resize(1200, 800);
        // Stands in for running the dialog, so no modal loop waits for input. The read supplies a
        // single team, yet team 4 is picked from row 2, as the test's TeamID check confirms.
        m_main->setDialogRunner([this](QDialog& dialog) {
            auto* picker = qobject_cast<frmPickDepartment*>(&dialog);
            ASSERT_NE(picker, nullptr);
            // Noted while the picker is still alive; the dialog is gone by the time the test
            // compares its place.
            m_pickerPlace = picker->geometry();
            picker->rsSalePickDM()->setAbsolutePosition(2);
            EXPECT_TRUE(picker->Pick());
        });
        ScreenContext context{*m_main, m_main->session(), m_main->navigation(), m_main->enumTables(), m_main->clientArea()};
        frmUserMAuth::Ports ports;
        ports.admin = std::make_unique<RecordingAdmin>();
        m_screen = std::make_unique<frmUserMAuth>(context, std::move(ports));
        // The record types are no part of these tests: their read fails here.
        m_boxes.shown.clear();
        // The reads made while opening are dropped here, so counts and writes() start with the
        // test's own actions.
        m_log.clear();
    }
    [[nodiscard]] datasource::ClsRecordset* quota() const { return m_screen->quotaGrid()->DataSource(); }
    [[nodiscard]] QStringList writes() const { return m_data->writes(); }

    QStringList m_log;
    // Not owned: the object belongs to the session inside m_main.
    QuotaData* m_data = nullptr;
    std::unique_ptr<frmGlobalMain> m_main;
    std::unique_ptr<frmUserMAuth> m_screen;
    QRect m_pickerPlace;
    BoxRecorder m_boxes;
};

TEST_F(QuotaOnScreenTest, FollowsTheScreensUserAndSwapsWithTheRecordGrid)
{
    open(0x2000000);
    ASSERT_NE(m_screen->quotaGrid(), nullptr);
    grid::Grid& grid = *m_screen->gridUserQuota();
    EXPECT_EQ(grid.Caption(), QStringLiteral("Quota And Forecast Authority"));
    EXPECT_TRUE(grid.EditAddNew());
    ASSERT_EQ(quota()->Rows(), 1);
    EXPECT_EQ(quota()->Item(QStringLiteral("TeamName"))->GetValue(1).displayText(), QStringLiteral("Company"));

    m_screen->rsSaleUserList()->setAbsolutePosition(2);
    EXPECT_EQ(quota()->Rows(), 0);
    // The log was emptied after the opening, so the single match belongs to the move to row 2.
    EXPECT_EQ(m_log.filter(QStringLiteral("From TBLSLQTAUTH")).size(), 1); // one read per move

    // A child widget reports isVisible() as false while its window is hidden, so the window must
    // be shown before the swap can be checked.
    m_main->show();
    EXPECT_FALSE(grid.isVisible());
    EXPECT_TRUE(m_screen->ShowUserQuota());
    EXPECT_TRUE(grid.isVisible());
    grid.UserCommandClick(QStringLiteral("ShowUserAAuth"));
    EXPECT_FALSE(grid.isVisible());
    EXPECT_TRUE(m_screen->gridUserAAuth()->isVisible());
    EXPECT_TRUE(m_boxes.shown.isEmpty()) << m_boxes.shown.value(0).description.toStdString();
}

TEST_F(QuotaOnScreenTest, APickedTeamIsSavedByTheScreensSaveTest)
{
    open(0x3000000);
    m_screen->rsSaleUserList()->setAbsolutePosition(2);
    // False means the row was accepted. The picker runs inside this call, so m_pickerPlace is
    // filled when it returns.
    ASSERT_FALSE(quota()->NewRecord());
    // Centred on the main window.
    const QRect main = m_main->frameGeometry();
    // The spare width is halved: a frame 1200 wide and a picker 400 wide put the picker 400 to the
    // right of the frame's left edge.
    EXPECT_EQ(m_pickerPlace.left(), main.left() + (main.width() - m_pickerPlace.width()) / 2);
    EXPECT_EQ(m_pickerPlace.top(), main.top() + (main.height() - m_pickerPlace.height()) / 2);
    EXPECT_EQ(quota()->Item(QStringLiteral("TeamID"))->GetValue(0), Variant::fromLong(4));
    EXPECT_FALSE(m_screen->SavePendingEdits());
    // User 7 and team 4, then four unticked flags. The line ends in a bare separator because the
    // GUID passed is empty.
    EXPECT_EQ(writes(), QStringList{"Insert TBLSLQTAUTH | F_UID,F_TEAMID,F_MNGTEAM,F_MNGALLMEMBER,F_MNGTEAMFC,F_MNGALLMBFC | "
                                    "7,4,0,0,0,0 | "});
    // The stamp comes from the read-back row stored for user 7, so it shows that the user was read
    // again after the save.
    EXPECT_EQ(m_screen->rsSaleUserList()->Item(QStringLiteral("F_MRMTIME"))->GetValue(0).displayText(),
              QStringLiteral("2026-12-19"));
    // A new user row has no rows and no adding.
    ASSERT_FALSE(m_screen->rsSaleUserList()->NewRecord());
    EXPECT_EQ(quota()->Rows(), 0);
    // True is the refusal here, the opposite of the accepted NewRecord() above.
    EXPECT_TRUE(quota()->NewRecord());
}

} // namespace
} // namespace qv::manager::authorities
