// Sharing and the hand-over of records through a running data server: the grant that is skipped
// when the user already has access, the hand-over with and without a grant and to the owner
// itself, and the failures (a refusal of the server, a revoke that the database refuses, a read
// that fails) that roll the whole hand-over back and show why.
#include "mdldatacenter.h"

#include "runningdatahost.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "proxy/datacenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qv::client {
namespace {

using test::kRunner;
using test::RunningDataHost;
// User numbers of the fixture's data. They appear as plain digits in the expected texts below,
// where Alice is 1, Bob 2 and the signed-in runner 5.
constexpr qint32 kAlice = 1;
constexpr qint32 kBob = 2;

// Each test acts through the facade as the runner and then looks at the rows through the host's
// fixture. What it checks is thus what the database holds, not what the session believes.
class SharingFacadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        // The currency has to be stored before the login, which fails for an own company without
        // one.
        ASSERT_TRUE(m_host.execute(QStringLiteral(
            "UPDATE TBLACCOUNT SET F_ACCCURRIDX = (SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR')")));
        auto session = m_host.session();
        ASSERT_TRUE(session);
        m_dc = std::make_unique<MdlDataCenter>(std::move(session));
        ASSERT_EQ(m_dc->DCenterLogin(), 0) << m_dc->ServerStageError().description.toStdString();
        // Both kinds of window end up in one list in the order shown, so the tests can check their
        // sequence as well. The runner is set after the login and captures this, so TearDown has
        // to take it out before the fixture goes. googletest calls TearDown even when SetUp
        // failed.
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            if (auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box))
                m_shown << QStringLiteral("info|") + box.windowTitle() + u'|' + info->description();
            else if (auto* err = qobject_cast<dialogs::FrmShowErr*>(&box))
                m_shown << QStringLiteral("error|") + err->description();
        });
    }
    void TearDown() override { dialogs::ErrorReporter::instance().setBoxRunner({}); }

    // An opportunity of the signed-in user; answers its id.
    QString newOpportunity()
    {
        const QString id = m_dc->DataCenter().NewGUID().valueOr(QString());
        EXPECT_EQ(m_dc->DataCenter().Insert(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("F_OPPID, F_OPPNAME"),
                                            QStringLiteral("'%1', 'Deal'").arg(id), id),
                  0);
        return id;
    }
    // Lists the access rows as user:primary, sorted by user, so one comparison covers members and
    // owner alike: "1:0,5:1" means that 5 owns the record and 1 shares it. No rows give an empty
    // text.
    QString members(const QString& id)
    {
        return m_host.fixture().scalar(
            QStringLiteral("SELECT ifnull(group_concat(m, ','), '') FROM (SELECT F_UID || ':' || F_ISPRIMARY AS m "
                           "FROM TBLACL WHERE F_RECID = '%1' ORDER BY F_UID) AS T")
                .arg(id));
    }
    // The users with a forecast row for the opportunity, in the same sorted form. Sharing and
    // hand-over have to keep these rows in step with the access rows.
    QString forecastUsers(const QString& id)
    {
        return m_host.fixture().scalar(QStringLiteral("SELECT ifnull(group_concat(F_UID, ','), '') FROM (SELECT F_UID "
                                                      "FROM TBLOPPFORECAST WHERE F_OPPID = '%1' ORDER BY F_UID) AS T")
                                           .arg(id));
    }
    // The whole member list when the owner is alone: owned(1) is "1:1". Comparing with it also
    // proves that nobody else has kept access.
    static QString owned(qint32 owner) { return QString::number(owner) + QStringLiteral(":1"); }

    // Declared before the facade, so it is destroyed after it: the session ends while its server
    // is still running.
    RunningDataHost m_host;
    std::unique_ptr<MdlDataCenter> m_dc;
    QStringList m_shown;
};

TEST_F(SharingFacadeTest, ShareGrantsOnceAndSkipsAUserWhoAlreadyHasAccess)
{
    const QString opp = newOpportunity();
    // One grant writes two things, the access row "1:0" and a forecast row for the same user.
    ASSERT_EQ(m_dc->RecordShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice), 0);
    EXPECT_EQ(members(opp), QStringLiteral("1:0,5:1"));
    EXPECT_EQ(forecastUsers(opp), QStringLiteral("1,5"));
    // Granting again would be refused by the server; the row found first means nothing is sent.
    EXPECT_EQ(m_dc->RecordShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice), 0);
    // The owner's own row counts as access too, so sharing a record with its owner is a success
    // that changes nothing.
    EXPECT_EQ(m_dc->RecordShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner), 0);
    EXPECT_EQ(members(opp), QStringLiteral("1:0,5:1"));
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

TEST_F(SharingFacadeTest, RefusedGrantShowsTheServersTextTwice)
{
    EXPECT_EQ(m_dc->RecordShareGrant(QStringLiteral("TBLOPPORTUNITY"), QStringLiteral("no-such-record"), kAlice), -1);
    // The first window belongs to the refused call and carries its name as the title and "Error: "
    // before the text. The second is the facade's own report with the bare text. Both are
    // expected, in this order.
    ASSERT_EQ(m_shown.size(), 2) << m_shown.join(u'\n').toStdString();
    const QString text = QStringLiteral("The specified record isn't shared by yourself. So you can not add a share member.");
    EXPECT_EQ(m_shown.at(0), QStringLiteral("info|ShareGrant|Error: ") + text);
    EXPECT_EQ(m_shown.at(1), QStringLiteral("error|") + text);
}

TEST_F(SharingFacadeTest, HandOverGrantsTransfersAndRevokesTheFormerOwner)
{
    const QString opp = newOpportunity();
    // A hand-over to a user without access takes three steps: grant to the new owner, transfer,
    // revoke of the former owner. The list "1:1" shows all of them done, since a missing revoke
    // would leave "1:1,5:0". The transaction around them has to be closed again.
    ASSERT_EQ(m_dc->RecordOwnerTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner, kAlice), 0)
        << m_shown.join(u'\n').toStdString();
    EXPECT_EQ(members(opp), owned(kAlice));
    EXPECT_EQ(forecastUsers(opp), QStringLiteral("1"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

TEST_F(SharingFacadeTest, HandOverToAMemberSkipsTheGrantAndToTheOwnerChangesNothing)
{
    const QString opp = newOpportunity();
    // The plain ShareGrant is used for the preparation, so Bob is a member before the hand-over
    // and the test does not lean on the check of RecordShareGrant.
    ASSERT_EQ(m_dc->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kBob), 0);
    // The old and the new owner are the same user. Going through the steps would end with revoking
    // the owner's own row, so success with an unchanged list is the point here.
    ASSERT_EQ(m_dc->RecordOwnerTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner, kRunner), 0);
    EXPECT_EQ(members(opp), QStringLiteral("2:0,5:1"));
    ASSERT_EQ(m_dc->RecordOwnerTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner, kBob), 0)
        << m_shown.join(u'\n').toStdString();
    EXPECT_EQ(members(opp), owned(kBob));
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
}

TEST_F(SharingFacadeTest, RefusedRevokeRollsBackTheTransferAndTheGrant)
{
    const QString opp = newOpportunity();
    // The database refuses to take the runner's row off, after the grant and transfer went through.
    const Status refused = m_host.fixture().refuseWrites(QStringLiteral("keep_runner"), QStringLiteral("TBLACL"),
                                                         QStringLiteral("DELETE"), QStringLiteral("the access row is kept"),
                                                         QStringLiteral("OLD.F_UID = 5"));
    ASSERT_TRUE(refused.ok()) << refused.error().description.toStdString();
    EXPECT_EQ(m_dc->RecordOwnerTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner, kAlice), -1);
    // "5:1" and the single forecast row show the grant and the transfer undone together. Without
    // the rollback Alice would already be the owner.
    EXPECT_EQ(members(opp), owned(kRunner));
    EXPECT_EQ(forecastUsers(opp), QStringLiteral("5"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    ASSERT_EQ(m_shown.size(), 2) << m_shown.join(u'\n').toStdString();
    EXPECT_TRUE(m_shown.at(0).startsWith(QStringLiteral("info|ShareRevoke|Error: "))) << m_shown.at(0).toStdString();
    EXPECT_TRUE(m_shown.at(1).startsWith(QStringLiteral("error|"))) << m_shown.at(1).toStdString();
    EXPECT_TRUE(m_shown.at(1).contains(QStringLiteral("the access row is kept"))) << m_shown.at(1).toStdString();

    // The session goes on working after the rollback.
    ASSERT_TRUE(m_host.fixture().dropRefusal(QStringLiteral("keep_runner"), QStringLiteral("TBLACL")).ok());
    EXPECT_EQ(m_dc->RecordOwnerTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner, kAlice), 0);
    EXPECT_EQ(members(opp), owned(kAlice));
}

TEST_F(SharingFacadeTest, HandOverOfARecordTheUserDoesNotOwnIsRefusedAndUndone)
{
    // Alice owns it and shared it with the runner, who tries to hand it to Bob.
    const QString opp = newOpportunity();
    ASSERT_EQ(m_dc->ShareGrant(QStringLiteral("TBLOPPORTUNITY"), opp, kAlice), 0);
    // The owner mark is cleared on all rows of the record first and then set for Alice, so the
    // record has one owner, as after a real transfer. The list is then "1:1,5:0".
    ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLACL SET F_ISPRIMARY = 0 WHERE F_RECID = '%1'").arg(opp)));
    ASSERT_TRUE(m_host.execute(
        QStringLiteral("UPDATE TBLACL SET F_ISPRIMARY = 1 WHERE F_RECID = '%1' AND F_UID = 1").arg(opp)));

    EXPECT_EQ(m_dc->RecordOwnerTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner, kBob), -1);
    // Bob's grant went through before the refusal and went back with it.
    EXPECT_EQ(members(opp), QStringLiteral("1:1,5:0"));
    EXPECT_EQ(forecastUsers(opp), QStringLiteral("1,5"));
    ASSERT_EQ(m_shown.size(), 2) << m_shown.join(u'\n').toStdString();
    const QString text = QStringLiteral("Only the host of the specified record could add node into its combined document.");
    EXPECT_EQ(m_shown.at(0), QStringLiteral("info|OwnerTransfer|Error: ") + text);
    EXPECT_EQ(m_shown.at(1), QStringLiteral("error|") + text);
}

TEST_F(SharingFacadeTest, FailedAccessReadEndsTheHandOverWithItsError)
{
    const QString opp = newOpportunity();
    // Logs out beneath the facade, so that the first read of the hand-over fails before anything
    // is written.
    ASSERT_EQ(m_dc->DataCenter().Logout(), 0);
    EXPECT_EQ(m_dc->RecordOwnerTransfer(QStringLiteral("TBLOPPORTUNITY"), opp, kRunner, kAlice), -1);
    // Still readable after the logout, because the fixture asks the database directly and not
    // through the session.
    EXPECT_EQ(members(opp), owned(kRunner));
    // One window instead of two: the failed read has no window of its own, and just the facade's
    // report is shown.
    ASSERT_EQ(m_shown.size(), 1) << m_shown.join(u'\n').toStdString();
    EXPECT_EQ(m_shown.at(0), QStringLiteral("error|Has not login the Data Center yet."));
}

} // namespace
} // namespace qv::client

int main(int argc, char** argv)
{
    // The dialogs handed to the box runner are widgets and cannot be built without a QApplication.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
