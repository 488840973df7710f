// A contact's opportunities on a running data server: the rows follow the contact list and ask the
// server nothing without a contact, new rows get the own company's currency and the primary sales
// method, a new opportunity is written before the user's forecast and its link, a copy is always a
// new opportunity, removing a row removes the link only, a linked opportunity is rewritten only
// where the user may change it, failures roll everything back and answer by the server's number;
// the field editors of the grid.
#include "clshostopportunity.h"

#include "opportunitiesfixture.h"

#include "clsaccount.h"
#include "clscontact.h"

#include "frmpoplistid.h"
#include "frmpoppick.h"
#include "frmpoppicknew.h"
#include "mdlprocessform.h"
#include "popform.h"
#include "poplaunchers.h"
#include "popupregistration.h"
#include "userright/datacenterrightsource.h"
#include "userright/mdlprocessoperation.h"
#include "userright/personalinformation.h"
#include "userright/rightscheckport.h"

#include <QApplication>

namespace qv::opportunities::test {
namespace {

using datasource::Enum_EditRecord;
using ui::MessageAnswer;

class HostOpportunityTest : public LinkedRowsTest {
protected:
    HostOpportunityTest()
        : LinkedRowsTest(QStringLiteral("('c1', '%1', 'Smith', 'Sam', 'sam@acme.example'), ('c2', '%1', 'Jones', 'Jo', "
                                        "NULL), ('c3', NULL, 'Loner', 'Lu', NULL)"),
                         QStringLiteral("('c1', %1, 1), ('c2', %1, 1), ('c3', %1, 1)").arg(kRunner))
    {
    }
    void SetUp() override
    {
        LinkedRowsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCPRBBLT = 30, F_OFCREVENUE = 1200, F_OFCSIGNAL = 1 "
                                   "WHERE F_OPPID = '%1'")
                        .arg(m_pumps)));
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('%1', 'c1')").arg(m_pumps)));
        m_linked.setContactHost(&m_contact.ContactRecordset);
    }
    void TearDown() override
    {
        m_linked.MyCloseRecordset();
        m_contact.MyCloseRecordset();
        LinkedRowsTest::TearDown();
    }

    // Opens the own contacts on contact and the opportunities of that contact.
    void openOn(const QString& contact)
    {
        m_contact.IDValue = Variant::fromString(contact);
        ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
        ASSERT_EQ(RecordController::valueOf(m_contact.ContactRecordset, QStringLiteral("F_CNTCTID")).displayText(),
                  contact);
        ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
    }
    void moveContactTo(const QString& contact)
    {
        ClsRecordset& contacts = m_contact.ContactRecordset;
        for (qint32 row = 1; row <= contacts.Rows(); ++row) {
            if (RecordController::valueOf(contacts, QStringLiteral("F_CNTCTID"), row).displayText() == contact)
                contacts.setAbsolutePosition(row);
        }
    }
    ClsRecordset& rowsOf() { return m_linked.OpportunityRecordset; }
    QString cell(const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(rowsOf(), QLatin1String(name), row).displayText();
    }
    bool nullCell(const char* name) { return RecordController::valueOf(rowsOf(), QLatin1String(name)).isMissing(); }
    void put(const char* name, const Variant& value) { set(name, value, &rowsOf()); }
    QStringList names()
    {
        QStringList list;
        for (qint32 row = 1; row <= rowsOf().Rows(); ++row)
            list << cell("F_OPPNAME", row);
        list.sort();
        return list;
    }
    // The picker's Add of one existing opportunity: a row tagged "AddRecord" with its key and the
    // owner columns the picker copies, not yet saved.
    void addExisting(const QString& key, const QString& name, qint32 owner, qint32 team)
    {
        ClsRecordset& ds = rowsOf();
        ASSERT_FALSE(ds.NewRecord());
        ASSERT_FALSE(ds.Modify(QStringLiteral("F_OPPID"), Variant::fromString(key)));
        put("F_OPPNAME", Variant::fromString(name));
        put("F_ACCID", Variant::fromString(m_acme));
        if (owner >= 0) {
            put("ACL_UID", Variant::fromLong(owner));
            put("PRIM_TEAMID", Variant::fromLong(team));
        }
        ds.Tag = QStringLiteral("AddRecord");
    }
    QString links(const QString& contact = QStringLiteral("c1"))
    {
        return rows(QStringLiteral("SELECT O.F_OPPNAME FROM TBLOPPVSCNTCT AS V INNER JOIN TBLOPPORTUNITY AS O ON "
                                   "O.F_OPPID = V.F_OPPID WHERE V.F_CNTCTID = '%1' ORDER BY O.F_OPPNAME")
                        .arg(contact));
    }
    accounts::ClsContact m_contact;
    ClsHostOpportunity m_linked;
};

TEST_F(HostOpportunityTest, TheOpportunitiesFollowTheCurrentContactAndLandOnTheRememberedOne)
{
    openOn(QStringLiteral("c1"));
    EXPECT_EQ(m_linked.State, 1);
    EXPECT_EQ(m_linked.hostRecordset(), &m_contact.ContactRecordset);
    EXPECT_EQ(m_linked.HostKeyField(), QStringLiteral("F_CNTCTID"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Pumps")});
    // The user's own forecast comes with the row, shown but not editable here.
    EXPECT_EQ(cell("FORE_PROBABILITY"), QStringLiteral("30"));
    for (const char* name :
         {"FORE_REVENUE", "FORE_PROBABILITY", "FORE_SIGNAL", "FORE_CURR_CODE", "FORE_CURR_EXRATE", "FORE_CURR_IDX"})
        EXPECT_FALSE(RecordController::fieldOf(rowsOf(), QLatin1String(name))->Edit) << name;
    EXPECT_TRUE(RecordController::fieldOf(rowsOf(), QStringLiteral("F_OPPNAME"))->Edit);
    EXPECT_EQ(m_linked.GetValue().displayText(), m_pumps);

    // Another contact, without links: no rows; back again, the link is there.
    moveContactTo(QStringLiteral("c2"));
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(m_linked.GetValue().displayText(), QString());
    moveContactTo(QStringLiteral("c1"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Pumps")});

    // IDValue lands on its opportunity; one not linked leaves the row where loading put it.
    ASSERT_TRUE(
        execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('%1', 'c1')").arg(m_valves)));
    const struct {
        QString key;
        QString lands;
    } landings[] = {
        {m_valves, QStringLiteral("Valves")}, {m_pumps, QStringLiteral("Pumps")}, {QStringLiteral("opp-none"), {}}};
    for (const auto& l : landings) {
        SCOPED_TRACE(l.key.toStdString());
        m_linked.IDValue = Variant::fromString(l.key);
        ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
        if (l.lands.isEmpty())
            EXPECT_EQ(rowsOf().AbsolutePosition(), 1);
        else
            EXPECT_EQ(cell("F_OPPNAME"), l.lands);
    }

    m_linked.MyCloseRecordset();
    EXPECT_EQ(m_linked.State, 0);
    EXPECT_EQ(m_linked.hostRecordset(), nullptr);
    EXPECT_EQ(m_linked.IDValue.displayText(), QString());
    // Closed, it no longer follows the contact list.
    moveContactTo(QStringLiteral("c2"));
    EXPECT_EQ(m_linked.State, 0);
}

// The links' table is taken away, so that any read of a contact's opportunities fails and says so:
// without a contact to stand on, nothing is asked and nothing is said.
TEST_F(HostOpportunityTest, WithoutACurrentContactTheServerIsNotAsked)
{
    openOn(QStringLiteral("c1"));
    ASSERT_EQ(names(), QStringList{QStringLiteral("Pumps")});
    ASSERT_TRUE(execute(QStringLiteral("ALTER TABLE TBLOPPVSCNTCT RENAME TO TBLOPPVSCNTCT_AWAY")));
    shown.clear();

    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"contact list in query mode", [this] { ASSERT_FALSE(m_contact.ContactRecordset.NewQuery()); }},
        {"contact list without rows",
         [this] {
             ASSERT_FALSE(m_contact.ContactRecordset.CancelQuery());
             m_contact.ContactRecordset.DefaultCondition = QStringLiteral("1 = 0");
             ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
             ASSERT_EQ(m_contact.ContactRecordset.Rows(), 0);
         }},
        {"closed contact list", [this] { m_contact.MyCloseRecordset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Getting there may have read a contact on the way; from here on nothing is read.
        shown.clear();
        ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
        EXPECT_EQ(rowsOf().Rows(), 0);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u';').toStdString();
    }
    // With a contact the read is made, and its failure is shown.
    m_contact.ContactRecordset.DefaultCondition.clear();
    m_contact.IDValue = Variant::fromString(QStringLiteral("c1"));
    ASSERT_EQ(m_contact.MyOpenRecordset(1), 0);
    ASSERT_GT(m_contact.ContactRecordset.Rows(), 0);
    (void)m_linked.MyOpenRecordset(1);
    EXPECT_FALSE(shown.isEmpty());
    ASSERT_TRUE(execute(QStringLiteral("ALTER TABLE TBLOPPVSCNTCT_AWAY RENAME TO TBLOPPVSCNTCT")));
}

TEST_F(HostOpportunityTest, NewRowsTakeTheOwnCompanysCurrencyAndThePrimaryMethod)
{
    m_dc->SelfCurrencyIndex = 7;
    m_dc->SelfCurrencyCode = QStringLiteral("EUR");
    m_dc->SelfCurrencySign = QStringLiteral("€");
    openOn(QStringLiteral("c1"));
    ASSERT_FALSE(rowsOf().NewRecord());
    EXPECT_EQ(cell("FORE_CURR_IDX"), QStringLiteral("7"));
    EXPECT_EQ(cell("F_OPPCURRIDX"), QStringLiteral("7"));
    EXPECT_EQ(cell("FORE_CURR_CODE"), QStringLiteral("EUR"));
    EXPECT_EQ(cell("FORE_CURR_SIGN"), QStringLiteral("€"));
    EXPECT_EQ(cell("F_SMETHODIDX"), QStringLiteral("1"));
    EXPECT_EQ(cell("SMETHOD_NAME"), QStringLiteral("Solution selling"));
    ASSERT_FALSE(rowsOf().UndoRecord());

    // Without a primary method both method columns stay Null.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLSALEMETHOD SET F_ISPRIMARY = 0")));
    ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
    ASSERT_FALSE(rowsOf().NewRecord());
    EXPECT_TRUE(nullCell("F_SMETHODIDX"));
    EXPECT_TRUE(nullCell("SMETHOD_NAME"));
    EXPECT_EQ(cell("FORE_CURR_CODE"), QStringLiteral("EUR"));
    ASSERT_FALSE(rowsOf().UndoRecord());
}

TEST_F(HostOpportunityTest, ANewOpportunityIsWrittenBeforeTheForecastAndTheLink)
{
    ASSERT_TRUE(execute(QStringLiteral("CREATE TABLE write_log (n INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT)")));
    ASSERT_TRUE(
        execute(QStringLiteral("CREATE TRIGGER log_opportunity AFTER INSERT ON TBLOPPORTUNITY BEGIN INSERT INTO "
                               "write_log (what) VALUES ('opportunity'); END")));
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER log_forecast AFTER UPDATE ON TBLOPPFORECAST BEGIN INSERT INTO "
                                       "write_log (what) VALUES ('forecast'); END")));
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER log_link AFTER INSERT ON TBLOPPVSCNTCT BEGIN INSERT INTO "
                                       "write_log (what) VALUES ('link'); END")));
    openOn(QStringLiteral("c1"));
    ClsRecordset& ds = rowsOf();
    ASSERT_FALSE(ds.NewRecord());
    ds.Tag = QStringLiteral("NewRecord");
    put("F_OPPNAME", Variant::fromString(QStringLiteral("O'Brien's boilers")));
    put("FORE_PROBABILITY", Variant::fromLong(40));
    put("FORE_REVENUE", Variant::fromDouble(2500));
    put("FORE_SIGNAL", Variant::null());
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u';').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT what FROM write_log ORDER BY n")),
              QStringLiteral("opportunity,forecast,link"));
    const QString key = cell("F_OPPID");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(cell("ACL_UID"), QString::number(kRunner));
    EXPECT_EQ(cell("PRIM_TEAMID"), m_dc->UserTeamID.displayText());
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(key)),
              QStringLiteral("O'Brien's boilers"));
    // An empty signal is written as on.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT F_OFCPRBBLT, F_OFCREVENUE, F_OFCSIGNAL FROM TBLOPPFORECAST WHERE F_OPPID = '%1' "
                            "AND F_UID = %2")
                 .arg(key)
                 .arg(kRunner)),
        QStringLiteral("40/2500/True"));
    EXPECT_EQ(links(), QStringLiteral("O'Brien's boilers,Pumps"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID = '%1' AND F_ISPRIMARY = 1").arg(key)),
              QString::number(kRunner));

    // A copy is a new opportunity linked to the contact, whatever the tag says.
    ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
    m_linked.IDValue = Variant::fromString(m_pumps);
    ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
    ds.Tag = QStringLiteral("AddRecord");
    ASSERT_FALSE(ds.CopyRecord());
    put("F_OPPNAME", Variant::fromString(QStringLiteral("Pumps again")));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u';').toStdString();
    EXPECT_NE(cell("F_OPPID"), m_pumps);
    EXPECT_EQ(links(), QStringLiteral("O'Brien's boilers,Pumps,Pumps again"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(m_pumps)),
              QStringLiteral("Pumps"));
}

TEST_F(HostOpportunityTest, AFailedStepTakesTheNewOpportunityBackAndAnswersByTheServersNumber)
{
    openOn(QStringLiteral("c1"));
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_links"), QStringLiteral("TBLOPPVSCNTCT"), QStringLiteral("INSERT"),
                                  QStringLiteral("no links today"))
                    .ok());
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY"));
    ClsRecordset& ds = rowsOf();
    ASSERT_FALSE(ds.NewRecord());
    ds.Tag = QStringLiteral("NewRecord");
    put("F_OPPNAME", Variant::fromString(QStringLiteral("Lost")));
    // A database failure: nothing stays, and the row stays for another try.
    EXPECT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY")), before);
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(cell("F_OPPNAME"), QStringLiteral("Lost"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("no links today"))) << shown.last().toStdString();
    ASSERT_FALSE(ds.UndoRecord());

    // The server's own refusal (the opportunity was locked while the row was shown): the forecast
    // written first goes back too, and the edit is undone.
    m_linked.IDValue = Variant::fromString(m_pumps);
    ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
    ASSERT_EQ(cell("F_OPPID"), m_pumps);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_LOCKED = 1 WHERE F_OPPID = '%1'").arg(m_pumps)));
    ASSERT_FALSE(ds.Modify(QStringLiteral("F_OPPNAME"), Variant::fromString(QStringLiteral("Pumps renamed"))));
    put("FORE_PROBABILITY", Variant::fromLong(90));
    shown.clear();
    EXPECT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(m_pumps)),
              QStringLiteral("Pumps"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OFCPRBBLT FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = %2")
                         .arg(m_pumps)
                         .arg(kRunner)),
              QStringLiteral("30"));
    EXPECT_EQ(cell("F_OPPNAME"), QStringLiteral("Pumps"));
    EXPECT_FALSE(shown.isEmpty());
}

TEST_F(HostOpportunityTest, DeletingARowRemovesOnlyItsLink)
{
    ASSERT_TRUE(
        execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('%1', 'c2')").arg(m_pumps)));
    openOn(QStringLiteral("c1"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Pumps")});
    deleteAsked(rowsOf(), [this] { return names(); });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(links(), QString());
    EXPECT_EQ(links(QStringLiteral("c2")), QStringLiteral("Pumps"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OFCPRBBLT FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND F_UID = %2")
                         .arg(m_pumps)
                         .arg(kRunner)),
              QStringLiteral("30"));
}

TEST_F(HostOpportunityTest, AChangeWritesTheForecastThenTheOpportunity)
{
    ASSERT_TRUE(execute(QStringLiteral("CREATE TABLE write_log (n INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT)")));
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER log_forecast AFTER UPDATE ON TBLOPPFORECAST BEGIN INSERT INTO "
                                       "write_log (what) VALUES ('forecast'); END")));
    ASSERT_TRUE(
        execute(QStringLiteral("CREATE TRIGGER log_opportunity AFTER UPDATE ON TBLOPPORTUNITY BEGIN INSERT INTO "
                               "write_log (what) VALUES ('opportunity'); END")));
    openOn(QStringLiteral("c1"));
    ASSERT_FALSE(rowsOf().Modify(QStringLiteral("F_OPPNAME"), Variant::fromString(QStringLiteral("Big pumps"))));
    put("FORE_SIGNAL", Variant::fromLong(0));
    ASSERT_EQ(rowsOf().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u';').toStdString();
    EXPECT_TRUE(m_linked.CanUpdate);
    // The server may stamp the opportunity in a write of its own, after the forecast.
    const QString order = rows(QStringLiteral("SELECT what FROM write_log ORDER BY n"));
    EXPECT_TRUE(order.startsWith(QStringLiteral("forecast,opportunity"))) << order.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(m_pumps)),
              QStringLiteral("Big pumps"));
    // A signal of 0 stays off; the other forecast values go back as they were read.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT F_OFCPRBBLT, F_OFCREVENUE, F_OFCSIGNAL FROM TBLOPPFORECAST WHERE F_OPPID = '%1' "
                            "AND F_UID = %2")
                 .arg(m_pumps)
                 .arg(kRunner)),
        QStringLiteral("30/1200/False"));
}

// Whether a linked opportunity and the user's forecast of it are rewritten: by the row's own owner
// columns, or, when the row has none, by the opportunity's owner as the server has it. The link is
// made either way.
TEST_F(HostOpportunityTest, ALinkedOpportunityIsRewrittenOnlyWhereTheUserMayChangeIt)
{
    // The runner sees every opportunity but changes only his own.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & 255 WHERE F_UID = %1 AND "
                                       "F_RECTYPEIDX = 3")
                            .arg(kRunner)));
    ASSERT_TRUE(execute(datahost::test::DataHostFixture::browseEveryRange(QString::number(kRunner))));
    const QString bobs = addOpportunity(QStringLiteral("Bob's deal"), kBob, m_acme, {kRunner});
    useSessionRights();
    openOn(QStringLiteral("c1"));
    const struct {
        const char* name;
        QString key;
        qint32 owner;
        qint32 team;
        bool written;
    } cases[] = {
        {"own opportunity, owner on the row", m_valves, kRunner, 1, true},
        {"another's opportunity, owner on the row", bobs, kBob, 2, false},
        {"another's opportunity, owner read from the server", bobs, -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLOPPVSCNTCT WHERE F_OPPID <> '%1'").arg(m_pumps)));
        ASSERT_TRUE(
            execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_OPPDESCRIPT = 'Old' WHERE F_OPPID IN ('%1', '%2')")
                        .arg(m_valves, bobs)));
        ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
        m_port.shown.clear();
        addExisting(c.key, QStringLiteral("Picked"), c.owner, c.team);
        put("F_OPPDESCRIPT", Variant::fromString(QStringLiteral("New")));
        ASSERT_EQ(rowsOf().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u';').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSCNTCT WHERE F_OPPID = '%1' AND F_CNTCTID = 'c1'")
                             .arg(c.key)),
                  QStringLiteral("1"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPDESCRIPT FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(c.key)),
                  c.written ? QStringLiteral("New") : QStringLiteral("Old"));
        EXPECT_EQ(m_port.shown,
                  c.written
                      ? QStringList()
                      : QStringList{QStringLiteral("Error|640|You are not allowed to update record(s) in table.")});
    }
}

// ---- the field editors

class HostOpportunityFieldsTest : public FieldPopupsTest<HostOpportunityTest> {
protected:
    popups::PickerController& editors() override { return m_linked; }
    void openHost() override { openOn(QStringLiteral("c1")); }
};

TEST_F(HostOpportunityFieldsTest, TheButtonsOpenTheirEditorsAndTheStageOnlyUnderAMethod)
{
    ASSERT_TRUE(
        execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_SMETHODIDX = 1 WHERE F_OPPID = '%1'").arg(m_pumps)));
    ASSERT_EQ(m_linked.MyOpenRecordset(1), 0);
    const struct {
        const char* field;
        const char* popup;
    } cases[] = {
        {"ACC_SNAME", "FrmPopPickNew"},     {"FORE_REVENUE", "FrmPopCurrency"}, {"SMETHOD_NAME", "FrmPopListID"},
        {"SSTAGE_NAME", "FrmPopListID"},    {"F_OPPDESCRIPT", "FrmPopText"},    {"FORE_PROBABILITY", "FrmPopListText"},
        {"F_OPPCLSDATE", "FrmPopDateTime"}, {"FORE_CURR_CODE", "FrmPopPick"},   {"F_OPPNAME", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(press(c.field), QLatin1String(c.popup)) << c.field;
    // No stage without a method, none in query mode.
    put("F_SMETHODIDX", Variant::null());
    EXPECT_EQ(press("SSTAGE_NAME"), QString());
    ASSERT_FALSE(rowsOf().UndoRecord());
    ASSERT_FALSE(rowsOf().NewQuery());
    EXPECT_EQ(press("SSTAGE_NAME"), QString());
    EXPECT_EQ(press("F_OPPDESCRIPT"), QStringLiteral("FrmPopText"));
    EXPECT_EQ(type("SMETHOD_NAME", QStringLiteral("Quick sale")), nullptr);
    ASSERT_FALSE(rowsOf().CancelQuery());
    // Without a contact there is no record to work on.
    ASSERT_FALSE(m_contact.ContactRecordset.NewQuery());
    ASSERT_EQ(rowsOf().EditStatus(), Enum_EditStatus::E_Nothing);
    EXPECT_EQ(press("F_OPPDESCRIPT"), QString());
}

TEST_F(HostOpportunityFieldsTest, ClearingAFieldEmptiesItsKeysAndAnotherMethodTheStage)
{
    put("F_OPPADDRID", Variant::fromString(QStringLiteral("ad1")));
    put("F_SMETHODIDX", Variant::fromLong(1));
    put("F_SSTAGEIDX", Variant::fromLong(12));
    put("SSTAGE_NAME", Variant::fromString(QStringLiteral("Propose")));
    const struct {
        const char* field;
        QStringList nulls;
    } cases[] = {
        {"SSTAGE_NAME", {QStringLiteral("F_SSTAGEIDX")}},
        {"SMETHOD_NAME", {QStringLiteral("F_SMETHODIDX")}},
        {"ACC_SNAME", {QStringLiteral("F_ACCID"), QStringLiteral("F_OPPADDRID")}},
        {"FORE_CURR_CODE", {QStringLiteral("FORE_CURR_IDX")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(type(c.field, QString()), nullptr);
        for (const QString& name : c.nulls)
            EXPECT_TRUE(RecordController::valueOf(rowsOf(), name).isMissing()) << c.field << ' ' << name.toStdString();
    }
    EXPECT_EQ(cell("F_OPPNAME"), QStringLiteral("Pumps"));

    // A method the data source reports as changed takes the stage with it.
    put("F_SSTAGEIDX", Variant::fromLong(12));
    put("SSTAGE_NAME", Variant::fromString(QStringLiteral("Propose")));
    ASSERT_FALSE(rowsOf().Modify(QStringLiteral("F_SMETHODIDX"), Variant::fromLong(2)));
    EXPECT_TRUE(nullCell("F_SSTAGEIDX"));
    EXPECT_TRUE(nullCell("SSTAGE_NAME"));
}

TEST_F(HostOpportunityFieldsTest, TypedTextIsLookedUpOrHandsBackAPicker)
{
    // An account short name two accounts share: the first the server answers.
    const QString first = addAccount(QStringLiteral("Twin Ltd"), kRunner);
    const QString second = addAccount(QStringLiteral("Twin Ltd"), kRunner);
    EXPECT_EQ(type("ACC_SNAME", QStringLiteral("Twin Ltd")), nullptr);
    const QString taken = cell("F_ACCID");
    EXPECT_TRUE(taken == first || taken == second) << taken.toStdString();
    Recordset answer;
    ASSERT_EQ(m_dc->DCenterOpenRecordsetByID(answer, 2, QStringLiteral("F_ACCSNAME='Twin Ltd'")), 0);
    ASSERT_GT(answer.recordCount(), 0);
    (void)answer.moveFirst();
    EXPECT_EQ(taken, answer.value(QStringLiteral("F_ACCID")).displayText());
    answer.close();
    // Quotes are part of the name looked up.
    const QString quoted = addAccount(QStringLiteral("O'Neil Ltd"), kRunner);
    EXPECT_EQ(type("ACC_SNAME", QStringLiteral("O'Neil Ltd")), nullptr);
    EXPECT_EQ(cell("F_ACCID"), quoted);
    expectUnknownAccountPickers();
    if (HasFatalFailure())
        return;

    // The method and the stage by their names; a stage without a method is emptied.
    EXPECT_EQ(type("SMETHOD_NAME", QStringLiteral("Quick sale")), nullptr);
    EXPECT_EQ(cell("F_SMETHODIDX"), QStringLiteral("2"));
    QWidget* picker = type("SMETHOD_NAME", QStringLiteral("Unknown way"));
    EXPECT_NE(qobject_cast<popups::FrmPopListID*>(picker), nullptr);
    delete picker;
    put("F_SMETHODIDX", Variant::fromLong(1));
    EXPECT_EQ(type("SSTAGE_NAME", QStringLiteral("Propose")), nullptr);
    EXPECT_EQ(cell("F_SSTAGEIDX"), QStringLiteral("12"));
    // A stage of another method is not found among this one's.
    picker = type("SSTAGE_NAME", QStringLiteral("Close"));
    EXPECT_NE(qobject_cast<popups::FrmPopListID*>(picker), nullptr);
    delete picker;
    put("F_SMETHODIDX", Variant::null());
    EXPECT_EQ(type("SSTAGE_NAME", QStringLiteral("Propose")), nullptr);
    EXPECT_TRUE(nullCell("F_SSTAGEIDX"));
    EXPECT_TRUE(nullCell("SSTAGE_NAME"));

    // The forecast currency's code, key and sign go together.
    const QString code = scalar(QStringLiteral("SELECT F_CURRCODE FROM TURCURRENCY ORDER BY F_CURRIDX LIMIT 1"));
    const QString index = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = '%1'").arg(code));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(type("FORE_CURR_CODE", code), nullptr);
    EXPECT_EQ(cell("FORE_CURR_CODE"), code);
    EXPECT_EQ(cell("FORE_CURR_IDX"), index);
    picker = type("FORE_CURR_CODE", QStringLiteral("XXQ"));
    EXPECT_NE(qobject_cast<popups::FrmPopPick*>(picker), nullptr);
    delete picker;
    EXPECT_EQ(type("F_OPPNAME", QStringLiteral("anything")), nullptr);
}

} // namespace
} // namespace qv::opportunities::test
