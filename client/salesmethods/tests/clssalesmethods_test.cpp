// The sales-method and stage controllers against a data server: keys of new rows, copies, the one
// primary method, the delete questions and refusals, stages with the member's quota row in one
// transaction, unique names, the member lists and which figures may be edited, and the server's own
// rules reached through the session without the controllers.
#include "salesmethodsfixture.h"

#include "frmshowinfor.h"

namespace qv::salesmethods::test {
namespace {

using client::test::kRunner;
using datasource::Enum_EditStatus;

const QString kReferenced = QStringLiteral("info|Info|Sorry. You can not delete the referenced sales method record.");

TEST_F(SalesMethodsTest, ANewMethodGetsItsKeyAndACopyInsertsTheMethodOnly)
{
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    ASSERT_EQ(m_stages.MyOpenRecordset(), 0);
    ASSERT_EQ(addMethod(QStringLiteral("Standard"), true), Enum_EditRecord::E_Succeed)
        << shown.join(u'\n').toStdString();
    const QString key =
        scalar(QStringLiteral("SELECT F_SMETHODIDX FROM TBLSALEMETHOD WHERE F_SMETHODNAME = 'Standard'"));
    EXPECT_EQ(m_methods.GetValue().displayText(), key);
    ASSERT_EQ(addStage(QStringLiteral("Prospect"), 1), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();

    // The copy keeps the name and is refused until it has one of its own; the stages stay behind.
    ASSERT_FALSE(methods().CopyRecord());
    EXPECT_EQ(methods().UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(
        shown.last(),
        QStringLiteral("info|Info|A sales method named \"Standard\" exists already. Give this one another name."));
    EXPECT_EQ(methods().EditStatus(), Enum_EditStatus::E_Copy);
    ASSERT_TRUE(set(methods(), "F_SMETHODNAME", Variant::fromString(QStringLiteral("Standard 2"))));
    ASSERT_EQ(methods().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_NE(m_methods.GetValue().displayText(), key);
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT M.F_SMETHODNAME, COUNT(S.F_SSTAGEIDX) FROM TBLSALEMETHOD AS M LEFT JOIN TBLSALESTAGE "
                  "AS S ON S.F_SMETHODIDX = M.F_SMETHODIDX GROUP BY M.F_SMETHODNAME ORDER BY 1")),
              QStringLiteral("Standard/1,Standard 2/0"));
    // The copy does not take the primary flag along.
    EXPECT_EQ(methodRows(), QStringLiteral("Standard/True,Standard 2/False"));
}

// A method without a name is refused before the save is tried, naming the field in the user's
// words; nothing reaches the table and the new row stays for the name to be typed.
TEST_F(SalesMethodsTest, AMethodWithoutANameIsRefusedNamingTheField)
{
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    ASSERT_FALSE(methods().NewRecord());
    ASSERT_TRUE(set(methods(), "F_ISPRIMARY", Variant::fromBoolean(false)));
    shown.clear();
    m_boxes->clear();
    EXPECT_NE(methods().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    ASSERT_EQ(m_boxes->records().size(), 1);
    const QString told = m_boxes->records().first().request.text;
    EXPECT_TRUE(told.contains(QLatin1String("'Sales Method' can not be null."))) << told.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALEMETHOD")), QStringLiteral("0"));
    EXPECT_EQ(methods().EditStatus(), Enum_EditStatus::E_AddNew);
    ASSERT_TRUE(set(methods(), "F_SMETHODNAME", Variant::fromString(QStringLiteral("Direct"))));
    EXPECT_EQ(methods().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
}

// The list is read again in name order after a refresh (F5): the method just made stays current, so
// the stages typed next are saved under it, as are those of a method saved by the refresh itself.
TEST_F(SalesMethodsTest, AMethodSavedStaysCurrentWhenTheListIsReadAgainInItsOrder)
{
    ASSERT_TRUE(execute(QStringLiteral(
        "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Standard', 1)")));
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    ASSERT_EQ(m_stages.MyOpenRecordset(), 0);
    ASSERT_EQ(addMethod(QStringLiteral("Partner")), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString partner =
        scalar(QStringLiteral("SELECT F_SMETHODIDX FROM TBLSALEMETHOD WHERE F_SMETHODNAME = 'Partner'"));
    ASSERT_FALSE(methods().RefreshDataSource());
    ASSERT_EQ(methods().Rows(), 2);
    EXPECT_EQ(RecordController::valueOf(methods(), QStringLiteral("F_SMETHODNAME")).displayText(),
              QStringLiteral("Partner"));
    EXPECT_EQ(m_methods.GetValue().displayText(), partner);
    ASSERT_EQ(addStage(QStringLiteral("Lead"), 1), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();

    // A method still being typed when F5 comes is saved by the refresh and stays current too.
    ASSERT_FALSE(methods().NewRecord());
    ASSERT_TRUE(set(methods(), "F_SMETHODNAME", Variant::fromString(QStringLiteral("Channel"))));
    ASSERT_FALSE(methods().RefreshDataSource());
    ASSERT_EQ(methods().Rows(), 3);
    EXPECT_EQ(RecordController::valueOf(methods(), QStringLiteral("F_SMETHODNAME")).displayText(),
              QStringLiteral("Channel"));
    ASSERT_EQ(addStage(QStringLiteral("Offer"), 1), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT M.F_SMETHODNAME, S.F_SSTAGENAME FROM TBLSALESTAGE AS S INNER JOIN "
                                  "TBLSALEMETHOD AS M ON M.F_SMETHODIDX = S.F_SMETHODIDX ORDER BY 1")),
              QStringLiteral("Channel/Offer,Partner/Lead"));
}

TEST_F(SalesMethodsTest, MovingThePrimaryFlagToASavedMethodWritesAtOnceAndClearsTheOld)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES "
                                       "(1, 'Direct', 1), (2, 'Partner', 0)")));
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    ASSERT_EQ(methods().Rows(), 2);
    methods().setAbsolutePosition(2);
    ASSERT_TRUE(set(methods(), "F_ISPRIMARY", Variant::fromBoolean(true)));
    // At once, before anything else is saved.
    EXPECT_EQ(methodRows(), QStringLiteral("Direct/False,Partner/True"));
    EXPECT_EQ(methods().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(methodRows(), QStringLiteral("Direct/False,Partner/True"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(SalesMethodsTest, AReferencedMethodIsRefusedAnUnreferencedOneAskedAndANewOneGoesUnasked)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES "
                                       "(1, 'Direct', 1), (2, 'Partner', 0)")));
    ASSERT_TRUE(execute(
        QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_SMETHODIDX) VALUES ('P1', 'One', 1)")));
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    // Direct: an opportunity is in it.
    methods().setAbsolutePosition(1);
    (void)methods().DeleteRecord();
    EXPECT_EQ(methods().Rows(), 2);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), kReferenced);
    // Partner: asked; No keeps it, Yes deletes it.
    methods().setAbsolutePosition(2);
    m_boxes->enqueueAnswers({ui::MessageAnswer::No, ui::MessageAnswer::Yes});
    (void)methods().DeleteRecord();
    EXPECT_EQ(methods().Rows(), 2);
    (void)methods().DeleteRecord();
    EXPECT_EQ(methods().UpdateRecord(), Enum_EditRecord::E_Succeed);
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records()[0].request.title, QStringLiteral("Delete"));
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("Are you sure to delete this record?"));
    // A row never saved: nothing is asked and nothing written.
    m_boxes->clear();
    ASSERT_FALSE(methods().NewRecord());
    ASSERT_TRUE(set(methods(), "F_SMETHODNAME", Variant::fromString(QStringLiteral("Draft"))));
    (void)methods().DeleteRecord();
    EXPECT_EQ(methods().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(methodRows(), QStringLiteral("Direct/True"));
}

TEST_F(SalesMethodsTest, AStageIsSavedWithTheMembersQuotaRowOrNotAtAll)
{
    ASSERT_TRUE(execute(QStringLiteral(
        "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Direct', 1)")));
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    ASSERT_EQ(m_stages.MyOpenRecordset(), 0);
    // The runner is selected where his team lists him, and may lock his figures.
    ASSERT_GE(m_stages.MemberIndex(), 0);
    EXPECT_EQ(m_stages.GetMemberID(m_stages.MemberIndex()), kRunner);
    EXPECT_TRUE(m_stages.GetCanLocked(m_stages.MemberIndex()));

    ASSERT_EQ(addStage(QStringLiteral("Prospect"), 1, Variant::fromLong(100)), Enum_EditRecord::E_Succeed)
        << shown.join(u'\n').toStdString();
    ASSERT_EQ(addStage(QStringLiteral("Won"), 2), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_FALSE(m_stages.GetValue().displayText().isEmpty());
    const QString quotas =
        QStringLiteral("SELECT S.F_SSTAGENAME, Q.F_UID, Q.F_UTYPE, Q.F_QUOTA, Q.F_USERQUOTA, Q.F_SELFMODIFY "
                       "FROM TBLSALEQUOTA AS Q INNER JOIN TBLSALESTAGE AS S ON S.F_SSTAGEIDX = "
                       "Q.F_SSTAGEIDX ORDER BY S.F_SSTAGEORDER");
    EXPECT_EQ(rows(quotas), QStringLiteral("Prospect/5/1/100/<null>/False,Won/5/1/<null>/<null>/False"));

    // A second stage of one name (letter case not counted) is refused with the edit kept.
    shown.clear();
    EXPECT_EQ(addStage(QStringLiteral("prospect"), 3), Enum_EditRecord::E_Defeat);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(),
              QStringLiteral(
                  "info|Info|This sales method has a stage named \"prospect\" already. Give this one another name."));
    discard(stages());

    // A quota row the database refuses takes its stage with it.
    ASSERT_TRUE(
        execute(QStringLiteral("CREATE TRIGGER no_quota BEFORE INSERT ON TBLSALEQUOTA BEGIN SELECT RAISE(ABORT, "
                               "'no quota'); END")));
    EXPECT_NE(addStage(QStringLiteral("Proposal"), 3), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALESTAGE WHERE F_SSTAGENAME = 'Proposal'")),
              QStringLiteral("0"));
    discard(stages());
    ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER no_quota")));
    ASSERT_EQ(stages().EditStatus(), Enum_EditStatus::E_Default);
    ASSERT_EQ(stages().Rows(), 2);

    // Another member's figures of the same stage: the company's.
    const qint32 company = memberOf(CompanyMember, -1);
    ASSERT_GE(company, 0);
    m_stages.setMemberIndex(company);
    ASSERT_EQ(stages().Rows(), 2);
    stages().setAbsolutePosition(1);
    EXPECT_TRUE(RecordController::valueOf(stages(), QStringLiteral("F_QUOTA")).isMissing());
    ASSERT_TRUE(set(stages(), "F_QUOTA", Variant::fromLong(5000)));
    ASSERT_EQ(stages().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(
        rows(quotas + QStringLiteral(", Q.F_UTYPE")),
        QStringLiteral("Prospect/5/1/100/<null>/False,Prospect/-1/3/5000/<null>/False,Won/5/1/<null>/<null>/False"));
}

TEST_F(SalesMethodsTest, TheCompanyRightListsEveryTeamAndTheirUsers)
{
    ASSERT_TRUE(
        execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, "
                               "F_UGIVENNAME, F_TEAMID) VALUES (9, 'TESTHOST', 'zed', 'Zed', 'Ray', 'Zed', 2)")));
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    ASSERT_EQ(m_stages.MyOpenRecordset(), 0);
    ASSERT_GT(m_stages.MemberCount(), 3);
    EXPECT_EQ(m_stages.GetUserMode(0), CompanyMember);
    EXPECT_EQ(m_stages.GetDisplayMemberName(0), QStringLiteral("Company"));
    EXPECT_TRUE(m_stages.GetCanLocked(0));
    const qint32 sales = memberOf(TeamMember, 2);
    const qint32 zed = memberOf(UserMember, 9);
    ASSERT_GE(sales, 0);
    ASSERT_GE(zed, 0);
    EXPECT_EQ(m_stages.GetParentID(sales), 0);
    EXPECT_EQ(m_stages.GetParentID(zed), sales);
    EXPECT_EQ(m_stages.GetDisplayMemberName(zed), QStringLiteral("zed(Ray Zed)"));
    EXPECT_TRUE(m_stages.GetCanLocked(zed));
    EXPECT_EQ(m_stages.GetParentID(m_stages.MemberIndex()), memberOf(TeamMember, 1));
}

// The runner manages no quota and may not change sales methods.
class NoRightsTest : public SalesMethodsTest {
protected:
    NoRightsTest()
    {
        methodCells = 0;
        quotaRight.clear();
    }
};

TEST_F(NoRightsTest, TheUserAloneEditsHisOwnFiguresOnlyWhereTheyAreOpenAndNeverTheStage)
{
    ASSERT_TRUE(execute(QStringLiteral(
        "INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES (1, 'Direct', 1)")));
    ASSERT_TRUE(execute(
        QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) VALUES "
                       "(11, 1, 1, 'Lead'), (12, 1, 2, 'Offer')")));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA, "
                                       "F_SELFMODIFY) VALUES (5, 1, 11, 1, 10, 0), (5, 1, 12, 1, 20, 1)")));
    ASSERT_EQ(m_methods.MyOpenRecordset(), 0);
    ASSERT_EQ(m_stages.MyOpenRecordset(), 0);
    ASSERT_EQ(m_stages.MemberCount(), 1);
    EXPECT_EQ(m_stages.GetParentID(0), -1);
    EXPECT_FALSE(m_stages.GetCanLocked(0));
    ASSERT_EQ(stages().Rows(), 2) << methods().Rows() << shown.join(u'\n').toStdString();
    // As the screen sets them for a user without the update right.
    for (const char* name : {"SSTAGE_ORDER", "SSTAGE_NAME", "SSTAGE_DESCRIPTION"})
        RecordController::fieldOf(stages(), QLatin1String(name))->Edit = false;
    const auto editable = [&](const char* name) {
        return RecordController::fieldOf(stages(), QLatin1String(name))->Edit;
    };
    struct Case {
        qint32 row;
        bool figures;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        stages().setAbsolutePosition(c.row);
        EXPECT_EQ(editable("F_QUOTA"), c.figures) << c.row;
        EXPECT_EQ(editable("F_USERQUOTA"), c.figures) << c.row;
        EXPECT_FALSE(editable("F_SELFMODIFY")) << c.row;
    }
    ASSERT_TRUE(set(stages(), "F_QUOTA", Variant::fromLong(25)));
    ASSERT_EQ(stages().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SSTAGEIDX, F_QUOTA FROM TBLSALEQUOTA ORDER BY 1")),
              QStringLiteral("11/10,12/25"));

    // The server holds the same rules without the controllers.
    proxy::DataCenter& server = m_dc->DataCenter();
    EXPECT_LT(server.Insert(QStringLiteral("TBLSALEMETHOD"), QStringLiteral("F_SMETHODNAME"), QStringLiteral("'Mine'"),
                            QString()),
              0);
    EXPECT_LT(server.Update(QStringLiteral("TBLSALESTAGE"), QStringLiteral("F_SSTAGENAME='Renamed'"), QString(),
                            QStringLiteral("F_SSTAGEIDX=11")),
              0);
    EXPECT_LT(server.DeleteEx(QStringLiteral("TBLSALEMETHOD"), QStringLiteral("F_SMETHODIDX=1")), 0);
    EXPECT_LT(server.Update(QStringLiteral("TBLSALEQUOTA"), QStringLiteral("F_QUOTA=99"), QString(),
                            QStringLiteral("F_UID=5 AND F_SSTAGEIDX=11")),
              0);
    EXPECT_LT(server.Update(QStringLiteral("TBLSALEQUOTA"), QStringLiteral("F_SELFMODIFY=1"), QString(),
                            QStringLiteral("F_UID=5 AND F_SSTAGEIDX=11")),
              0);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SSTAGEIDX, F_QUOTA, F_SELFMODIFY FROM TBLSALEQUOTA ORDER BY 1")),
              QStringLiteral("11/10/False,12/25/True"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSALEMETHOD")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SSTAGENAME FROM TBLSALESTAGE WHERE F_SSTAGEIDX = 11")),
              QStringLiteral("Lead"));
}

} // namespace
} // namespace qv::salesmethods::test
