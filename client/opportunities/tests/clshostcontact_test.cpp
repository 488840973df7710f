// The opportunity contacts controller on a running data server: the links of the current opportunity
// follow the opportunity list, an added contact's link and a new contact with its link are written
// in one transaction, changes write the contact and then the link, removing a link keeps the contact,
// empty link values are stored as Null, failures roll everything back; the added contact's own
// columns are written only when the user may change that contact, decided by its real owner when
// the row does not say; the field editors of the contact grids.
#include "clshostcontact.h"

#include "opportunitiesfixture.h"

#include "clsaccount.h"

#include "frmpopadd.h"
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

namespace qv::opportunities::test {
namespace {

using datasource::Enum_EditRecord;
using ui::MessageAnswer;

// Three contacts serve the tests: c1 (Smith) and c2 (Jones) have kRunner as primary owner, c3
// (Brown) has kBob. Only c1 is linked, to m_pumps as Sponsor, so a list that shows c2 or c3 got
// them from the test itself.
class HostContactTest : public LinkedRowsTest {
protected:
    // In the owner rows the first arg fills both %1 and the second fills %2. The %1 in the contact
    // rows is passed to the base still open.
    HostContactTest()
        : LinkedRowsTest(QStringLiteral("('c1', '%1', 'Smith', 'Sam', 'sam@acme.example', 'Director'), ('c2', '%1', "
                                        "'Jones', 'Jo', 'jo@acme.example', 'Buyer'), ('c3', '%1', 'Brown', 'Bea', NULL, "
                                        "'Clerk')"),
                         QStringLiteral("('c1', %1, 1), ('c2', %1, 1), ('c3', %2, 1)").arg(kRunner).arg(kBob),
                         QStringLiteral(", F_JOBTITLE"))
    {
    }
    void SetUp() override
    {
        // An ASSERT that fails in the base's SetUp only returns from that function, so the failure
        // has to be asked for here before the rest runs on a half-built fixture.
        LinkedRowsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The link's comment and influence are left out on purpose: links() later shows them as
        // <null>.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID, F_CONTACTED, F_CNTCTROLE) "
                                           "VALUES ('%1', 'c1', 1, 'Sponsor')")
                                .arg(m_pumps)));
        // The list is still closed here, so naming the host reads nothing yet; the rows come with
        // openOn.
        m_contacts.setOpportunityHost(&m_opportunity.OpportunityRecordset);
    }
    void TearDown() override
    {
        // The contacts are closed first, so that they let go of the opportunity recordset before
        // the base takes its own things down.
        m_contacts.MyCloseRecordset();
        LinkedRowsTest::TearDown();
    }

    // Opens the own opportunities on name and the contacts of that opportunity.
    void openOn(const QString& opportunity)
    {
        // IDValue must be set before the opening, because the opening is what lands on it. The
        // opportunities come before the contacts, which need a current host record to list
        // anything.
        m_opportunity.IDValue = Variant::fromString(opportunity);
        ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
        // Proves that the opening landed on the wanted row; otherwise the contacts of another
        // opportunity would be tested. A failure here leaves only this helper, not the calling
        // test.
        ASSERT_EQ(field("F_OPPID"), opportunity);
        ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    }
    QString cell(const char* name, qint32 row = 0)
    {
        // Row 0, the default, stands for the current row; rows of the list count from 1.
        return RecordController::valueOf(m_contacts.ContactRecordset, QLatin1String(name), row).displayText();
    }
    void put(const char* name, const Variant& value) { set(name, value, &m_contacts.ContactRecordset); }
    // An edit of the current row as the grid makes it.
    void edit(const char* name, const Variant& value)
    {
        // Modify answers false when the change was taken. The column name is printed on failure,
        // since one test edits several columns in a row.
        EXPECT_FALSE(m_contacts.ContactRecordset.Modify(QString::fromLatin1(name), value)) << name;
    }
    QStringList surnames()
    {
        QStringList list;
        // Rows count from 1, so the loop includes Rows() itself; an empty list gives an empty
        // QStringList.
        for (qint32 row = 1; row <= m_contacts.ContactRecordset.Rows(); ++row)
            list << cell("F_SURNAME", row);
        return list;
    }
    // The contact picker's Add of one existing contact: a row tagged "AddRecord" with the key and the
    // picked columns, not yet saved.
    void addExisting(const QString& key, const QString& surname, bool withOwner = true)
    {
        ClsRecordset& ds = m_contacts.ContactRecordset;
        ASSERT_FALSE(ds.NewRecord());
        // The key goes in first and is asserted, because the link is written from it.
        ASSERT_FALSE(ds.Modify(QStringLiteral("F_CNTCTID"), Variant::fromString(key)));
        put("F_SURNAME", Variant::fromString(surname));
        put("F_ACCID", Variant::fromString(m_acme));
        // Without these columns the row does not say who owns the contact, and the rights check
        // has to ask the server for its primary owner.
        if (withOwner) {
            put("ACL_UID", Variant::fromString(scalar(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID = '%1' AND "
                                                                   "F_ISPRIMARY = 1")
                                                        .arg(key))));
            put("PRIM_TEAMID", Variant::fromString(QStringLiteral("1")));
        }
        // The tag is what makes this new row a picked contact to link; with any other tag, the
        // save would store a second contact instead.
        ds.Tag = QStringLiteral("AddRecord");
    }
    // Gives one text for all links of m_pumps: columns joined by a slash, rows by a comma, as in
    // "c1/True/Sponsor/<null>/<null>". The ORDER BY keeps that text the same from run to run.
    QString links() { return rows(QStringLiteral("SELECT F_CNTCTID, F_CONTACTED, F_CNTCTROLE, F_COMMENT, F_INFIDX FROM "
                                                 "TBLOPPVSCNTCT WHERE F_OPPID = '%1' ORDER BY F_CNTCTID")
                                      .arg(m_pumps)); }
    // As a member of the derived class it is destroyed before the base's members, so the recordset
    // it follows without owning outlives it.
    ClsHostContact m_contacts;
};

TEST_F(HostContactTest, TheContactsFollowTheCurrentOpportunityAndLandOnTheRememberedContact)
{
    openOn(m_pumps);
    EXPECT_EQ(m_contacts.State, 1);
    EXPECT_EQ(m_contacts.hostRecordset(), &m_opportunity.OpportunityRecordset);
    EXPECT_EQ(m_contacts.HostKeyField(), QStringLiteral("F_OPPID"));
    EXPECT_EQ(surnames(), QStringList{QStringLiteral("Smith")});
    EXPECT_EQ(cell("CONTACT_ROLE"), QStringLiteral("Sponsor"));
    // GetValue answers the key of the current contact, here the only linked one.
    EXPECT_EQ(m_contacts.GetValue().displayText(), QStringLiteral("c1"));

    // Another opportunity: its own (no) contacts; back again, the link is there.
    for (qint32 row = 1; row <= m_opportunity.OpportunityRecordset.Rows(); ++row) {
        // Moving the host's position is all that happens here: the contacts are not reopened, so
        // the empty list below proves that they followed by themselves.
        if (field("F_OPPID", row) == m_valves)
            m_opportunity.OpportunityRecordset.setAbsolutePosition(row);
    }
    EXPECT_TRUE(surnames().isEmpty());
    EXPECT_EQ(m_contacts.GetValue().displayText(), QString());

    // The opportunity list in query mode: no rows and nothing reported.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewQuery());
    // In query mode the host has no current key, so the list is emptied without an error being
    // reported.
    EXPECT_TRUE(surnames().isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u';').toStdString();
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.CancelQuery());

    // IDValue lands on its contact; one not linked leaves the row where loading put it.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('%1', 'c2')").arg(m_pumps)));
    // The host still stands on m_valves from the loop above, so it is reopened on m_pumps before
    // the contacts are.
    m_opportunity.IDValue = Variant::fromString(m_pumps);
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    m_contacts.IDValue = Variant::fromString(QStringLiteral("c2"));
    ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    EXPECT_EQ(cell("F_SURNAME"), QStringLiteral("Jones"));
    // c3 exists as a contact but is not linked to m_pumps, so the landing finds no row and the
    // position stays at 1.
    m_contacts.IDValue = Variant::fromString(QStringLiteral("c3"));
    ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    EXPECT_EQ(m_contacts.ContactRecordset.AbsolutePosition(), 1);

    m_contacts.MyCloseRecordset();
    EXPECT_EQ(m_contacts.State, 0);
    EXPECT_EQ(m_contacts.hostRecordset(), nullptr);
    // Closing also forgets the c3 remembered above, so a later opening does not look for it.
    EXPECT_EQ(m_contacts.IDValue.displayText(), QString());
}

TEST_F(HostContactTest, AFailedReadOfTheDefinitionsLeavesTheStateAsItWas)
{
    // Takes away the source of the field definitions, so the opening fails before any list is
    // read.
    popups::setViewFields(nullptr);
    EXPECT_EQ(m_contacts.MyOpenRecordset(1), -1);
    EXPECT_EQ(m_contacts.State, 0);
    popups::setViewFields(s_fields);
    // Definitions are read only when the mode changes. Had the failed opening left State at 1,
    // this second opening would skip them; with State still 0 they are read after all.
    openOn(m_pumps);
    EXPECT_EQ(m_contacts.State, 1);
}

TEST_F(HostContactTest, AnAddedContactsLinkKeepsItsQuotesAndStoresEmptyValuesAsNull)
{
    openOn(m_pumps);
    addExisting(QStringLiteral("c2"), QStringLiteral("Jones"));
    // Two apostrophes in one value: if either were not doubled in the SQL literal, the insert
    // would fail or store another text.
    put("CONTACT_ROLE", Variant::fromString(QStringLiteral("O'Brien's deputy")));
    // A contacted value other than 0 is stored as set: 5 goes in and links() reads it back as
    // True.
    put("CONTACT_CONTACTED", Variant::fromLong(5));
    ASSERT_EQ(m_contacts.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(links(), QStringLiteral("c1/True/Sponsor/<null>/<null>,c2/True/O'Brien's deputy/<null>/<null>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSCNTCT WHERE F_CNTCTID = 'c2' AND F_COMMENT IS NULL "
                                    "AND F_INFIDX IS NULL")),
              QStringLiteral("1"));

    // Emptied link values and manager are stored as Null; a contacted flag of 0 as 0.
    m_contacts.IDValue = Variant::fromString(QStringLiteral("c1"));
    // The added c2 is the current row after the save, so the list is reopened on c1 before the
    // edits.
    ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    ASSERT_EQ(cell("F_CNTCTID"), QStringLiteral("c1"));
    edit("CONTACT_ROLE", Variant::fromString(QString()));
    edit("CONTACT_COMMENT", Variant::fromString(QString()));
    edit("INFLUENCE_IDX", Variant::null());
    // The manager is a column of the contact, while the other edited values belong to the link;
    // hence the two counts below, one for each table.
    edit("F_MANAGERID", Variant::fromString(QString()));
    // Zero is a value here, not an absence: it must be stored as 0 while the emptied values around
    // it become Null.
    edit("CONTACT_CONTACTED", Variant::fromLong(0));
    ASSERT_EQ(m_contacts.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSCNTCT WHERE F_CNTCTID = 'c1' AND F_CNTCTROLE IS NULL "
                                    "AND F_COMMENT IS NULL AND F_INFIDX IS NULL AND F_CONTACTED = 0")),
              QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_CNTCTID = 'c1' AND F_MANAGERID IS NULL")),
              QStringLiteral("1"));
}

TEST_F(HostContactTest, ANewContactAndItsLinkShareOneKeyAndTheRowTakesTheUser)
{
    openOn(m_pumps);
    ClsRecordset& ds = m_contacts.ContactRecordset;
    ASSERT_FALSE(ds.NewRecord());
    // Any tag other than "AddRecord" makes the save store a new contact together with its link. No
    // key is put, since the server gives it.
    ds.Tag = QStringLiteral("NewRecord");
    put("F_SURNAME", Variant::fromString(QStringLiteral("O'Hara")));
    put("F_ACCID", Variant::fromString(m_acme));
    put("F_MANAGERID", Variant::fromString(QStringLiteral("c1")));
    put("CONTACT_ROLE", Variant::fromString(QStringLiteral("Engineer")));
    put("INFLUENCE_IDX", Variant::fromLong(2));
    ASSERT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u';').toStdString();
    // The key was written back into the row by the save. It is asserted because the queries below
    // would find nothing with an empty one.
    const QString key = cell("F_CNTCTID");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT F_SURNAME, F_ACCID, F_MANAGERID FROM TBLCONTACT WHERE F_CNTCTID = '%1'").arg(key)),
              QStringLiteral("O'Hara/%1/c1").arg(m_acme));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_CNTCTROLE, F_INFIDX, F_CONTACTED FROM TBLOPPVSCNTCT WHERE F_CNTCTID = '%1' "
                                  "AND F_OPPID = '%2'")
                       .arg(key, m_pumps)),
              QStringLiteral("Engineer/2/False"));
    // The server made the user its owner; the row says so too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID = '%1' AND F_ISPRIMARY = 1").arg(key)),
              QString::number(kRunner));
    // The test never put these two columns; the save wrote the signed-in user and team into the
    // row, which later rights checks on it rely on.
    EXPECT_EQ(cell("ACL_UID"), QString::number(kRunner));
    EXPECT_EQ(cell("PRIM_TEAMID"), m_dc->UserTeamID.displayText());
}

TEST_F(HostContactTest, AFailingLinkInsertTakesTheNewContactBackWithIt)
{
    openOn(m_pumps);
    // Only inserts into the link table are refused, so the contact itself can be stored first and
    // has to be rolled back when its link fails.
    ASSERT_TRUE(m_host.fixture().refuseWrites(QStringLiteral("no_links"), QStringLiteral("TBLOPPVSCNTCT"),
                                              QStringLiteral("INSERT"), QStringLiteral("no links today"))
                    .ok());
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT"));
    ClsRecordset& ds = m_contacts.ContactRecordset;
    ASSERT_FALSE(ds.NewRecord());
    ds.Tag = QStringLiteral("NewRecord");
    put("F_SURNAME", Variant::fromString(QStringLiteral("Lost")));
    // E_Defeat is the plain failure, which keeps the edit, unlike a refusal by the server's own
    // rules, which undoes it.
    EXPECT_EQ(ds.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_SURNAME = 'Lost'")), QStringLiteral("0"));
    // A database failure keeps the row for another try.
    EXPECT_EQ(ds.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(cell("F_SURNAME"), QStringLiteral("Lost"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("no links today"))) << shown.last().toStdString();
}

TEST_F(HostContactTest, RemovingALinkKeepsTheContactAndNoKeepsTheRow)
{
    openOn(m_pumps);
    EXPECT_EQ(surnames(), QStringList{QStringLiteral("Smith")});
    // The helper gets a way to read the surnames so that it can compare the list around the
    // question. Its own assertions return only from the helper, hence the check that follows.
    deleteAsked(m_contacts.ContactRecordset, [this] { return surnames(); });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSCNTCT WHERE F_OPPID = '%1'").arg(m_pumps)),
              QStringLiteral("0"));
    // The removal deletes the row in the link table alone; c1 must remain for its other lists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_SURNAME FROM TBLCONTACT WHERE F_CNTCTID = 'c1'")), QStringLiteral("Smith"));
}

TEST_F(HostContactTest, AChangeWritesTheContactThenTheLinkInOneTransaction)
{
    // The triggers below note each update in this table, and its growing n gives the order in
    // which the writes happened.
    ASSERT_TRUE(execute(QStringLiteral("CREATE TABLE write_log (n INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT)")));
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER log_contact AFTER UPDATE ON TBLCONTACT BEGIN INSERT INTO write_log "
                                       "(what) VALUES ('contact'); END")));
    ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER log_link AFTER UPDATE ON TBLOPPVSCNTCT BEGIN INSERT INTO write_log "
                                       "(what) VALUES ('link'); END")));
    openOn(m_pumps);
    // The edits touch both tables: job title and manager go to the contact, the role to the link.
    edit("F_JOBTITLE", Variant::fromString(QStringLiteral("Chief")));
    edit("CONTACT_ROLE", Variant::fromString(QStringLiteral("Decider")));
    edit("F_MANAGERID", Variant::fromString(QStringLiteral("c2")));
    ASSERT_EQ(m_contacts.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u';').toStdString();
    EXPECT_TRUE(m_contacts.CanUpdate);
    // The server may stamp the contact in a write of its own; the link comes after the contact.
    const QString order = rows(QStringLiteral("SELECT what FROM write_log ORDER BY n"));
    // "contact,link" and "contact,contact,link" both pass; "link,contact" and
    // "contact,link,contact" fail, as does a link written twice.
    EXPECT_TRUE(order.startsWith(QStringLiteral("contact,")) && order.endsWith(QStringLiteral(",link"))
                && order.count(QStringLiteral("link")) == 1)
        << order.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_JOBTITLE, F_MANAGERID FROM TBLCONTACT WHERE F_CNTCTID = 'c1'")),
              QStringLiteral("Chief/c2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CNTCTROLE FROM TBLOPPVSCNTCT WHERE F_CNTCTID = 'c1'")),
              QStringLiteral("Decider"));

    // A link update that fails takes the contact's change back with it.
    ASSERT_TRUE(m_host.fixture().refuseWrites(QStringLiteral("no_link_updates"), QStringLiteral("TBLOPPVSCNTCT"),
                                              QStringLiteral("UPDATE"), QStringLiteral("links are frozen"))
                    .ok());
    // Only a contact column is edited, yet the save must fail on the refused link update. That
    // shows the link is written with every change, and the job title must fall back to Chief.
    edit("F_JOBTITLE", Variant::fromString(QStringLiteral("Retired")));
    EXPECT_EQ(m_contacts.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_JOBTITLE FROM TBLCONTACT WHERE F_CNTCTID = 'c1'")), QStringLiteral("Chief"));
}

TEST_F(HostContactTest, OnlyTheServersOwnRefusalsUndoAnEdit)
{
    // The numbers stand on both sides of the range's ends: 0x80040201 and 0x800402FF are inside
    // and answer 2 (undo the edit), while 0x80040200 and 0x80040300 are just outside and answer 1
    // (keep it), like 0.
    const struct {
        quint32 number;
        qint32 answer;
    } cases[] = {{0x80040200u, 1}, {0x80040201u, 2}, {0x800402FFu, 2}, {0x80040300u, 1}, {0u, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RecordController::saveAnswer(c.number), c.answer) << std::hex << c.number;
}

// Whether an added contact's own columns are written: by the row's owner columns, or, when the row
// has none (the organisation tab adds without them), by the contact's owner as the server has it.
TEST_F(HostContactTest, AnAddedContactIsChangedOnlyWhereTheUserMayChangeIt)
{
    // The runner sees every contact but changes only his own.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & 255 WHERE F_UID = %1 AND "
                                       "F_RECTYPEIDX = 2")
                            .arg(kRunner)));
    ASSERT_TRUE(execute(datahost::test::DataHostFixture::browseEveryRange(QString::number(kRunner))));
    useSessionRights();
    openOn(m_pumps);
    // c2 is the runner's own and c3 is Bob's. The last two cases expect the same result by
    // different ways: once from the owner on the row, once from the server.
    const struct {
        const char* name;
        const char* key;
        bool withOwner;
        bool written;
    } cases[] = {
        {"own contact, owner on the row", "c2", true, true},
        {"another's contact, owner on the row", "c3", true, false},
        {"another's contact, owner read from the server", "c3", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with c1 as the only link. Without this, the third case would add c3 a
        // second time to the same opportunity.
        ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLOPPVSCNTCT WHERE F_CNTCTID <> 'c1'")));
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCONTACT SET F_JOBTITLE = 'Old' WHERE F_CNTCTID IN ('c2', 'c3')")));
        ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
        // Cleared after the reopening, so that only messages of the coming save are compared.
        m_port.shown.clear();
        addExisting(QLatin1String(c.key), QStringLiteral("Picked"), c.withOwner);
        put("F_JOBTITLE", Variant::fromString(QStringLiteral("New")));
        // The save succeeds even where the user may not change the contact: the link is still made
        // and only the contact's own columns are left out.
        ASSERT_EQ(m_contacts.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSCNTCT WHERE F_CNTCTID = '%1'").arg(QLatin1String(c.key))),
                  QStringLiteral("1"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_JOBTITLE FROM TBLCONTACT WHERE F_CNTCTID = '%1'").arg(QLatin1String(c.key))),
                  c.written ? QStringLiteral("New") : QStringLiteral("Old"));
        // A refused change is shown exactly once, and an allowed one shows nothing.
        EXPECT_EQ(m_port.shown,
                  c.written ? QStringList()
                            : QStringList{QStringLiteral("Error|640|You are not allowed to update record(s) in table.")});
    }
    // A flag left by an earlier check decides nothing: the modified row was allowed, the next
    // added one of another owner is not.
    ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    m_contacts.IDValue = Variant::fromString(QStringLiteral("c1"));
    ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    ASSERT_EQ(cell("F_CNTCTID"), QStringLiteral("c1"));
    // Only a column of the link changes, but the check is made on the contact; c1 is the runner's
    // own, so CanUpdate becomes true.
    edit("CONTACT_COMMENT", Variant::fromString(QStringLiteral("ok")));
    ASSERT_EQ(m_contacts.ContactRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(m_contacts.CanUpdate);
}

// ---- the field editors

class HostContactFieldsTest : public FieldPopupsTest<HostContactTest> {
protected:
    // The shared field tests press and type through the controller given here, on the record that
    // openHost makes current.
    popups::PickerController& editors() override { return m_contacts; }
    void openHost() override { openOn(m_pumps); }
};

TEST_F(HostContactFieldsTest, NothingWithoutARecordAndInQueryModeOnlyTheButtonsOpen)
{
    const char* buttons[] = {"CONTACT_ROLE", "F_PREFIX",  "CONTACT_COMMENT", "ACC_SNAME", "INFLUENCE_DESCRIPT",
                             "MANAGER_SURNAME", "F_BIRTHDAY", "F_ANNUAL", "F_DCNTCTUNUSED1"};
    for (const char* name : buttons)
        EXPECT_FALSE(press(name).isEmpty()) << name;
    // The job title has no editor, so its button opens nothing even with a record present.
    EXPECT_TRUE(press("F_JOBTITLE").isEmpty());

    ASSERT_FALSE(m_contacts.ContactRecordset.NewQuery());
    for (const char* name : buttons)
        EXPECT_FALSE(press(name).isEmpty()) << "query " << name;
    // While the list is queried, typed text is a search value: an unknown manager brings no
    // picker, although outside query mode it would.
    EXPECT_EQ(type("MANAGER_SURNAME", QStringLiteral("Nobody")), nullptr);
    EXPECT_EQ(type("ACC_SNAME", QString()), nullptr);
    ASSERT_FALSE(m_contacts.ContactRecordset.CancelQuery());

    // Without an opportunity (its list being queried) there is no record to work on.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewQuery());
    // The queried host has no key, so the reopened list is empty and its edit status is E_Nothing;
    // the same buttons that opened above must now stay silent.
    ASSERT_EQ(m_contacts.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_contacts.ContactRecordset.EditStatus(), Enum_EditStatus::E_Nothing);
    for (const char* name : buttons)
        EXPECT_TRUE(press(name).isEmpty()) << "nothing " << name;
    EXPECT_EQ(type("MANAGER_SURNAME", QStringLiteral("Smith")), nullptr);
}

TEST_F(HostContactFieldsTest, ClearingAFieldEmptiesItsKeys)
{
    // The keys are filled first, so that finding them missing later proves they were emptied and
    // not just never set.
    put("F_CNTADDRID", Variant::fromString(QStringLiteral("ad1")));
    put("INFLUENCE_IDX", Variant::fromLong(2));
    put("F_MANAGERID", Variant::fromString(QStringLiteral("c2")));
    put("MANAGER_GIVENNAME", Variant::fromString(QStringLiteral("Jo")));
    const struct {
        const char* field;
        QStringList nulls;
    } cases[] = {
        {"ACC_SNAME", {QStringLiteral("F_ACCID"), QStringLiteral("F_CNTADDRID")}},
        {"INFLUENCE_DESCRIPT", {QStringLiteral("INFLUENCE_IDX")}},
        {"MANAGER_SURNAME", {QStringLiteral("F_MANAGERID"), QStringLiteral("MANAGER_GIVENNAME")}},
    };
    for (const auto& c : cases) {
        // Empty text is a clearing, not a failed lookup: no picker comes back, and the keys that
        // belong to the shown name go with it.
        EXPECT_EQ(type(c.field, QString()), nullptr);
        for (const QString& name : c.nulls)
            EXPECT_TRUE(RecordController::valueOf(m_contacts.ContactRecordset, name).isMissing()) << c.field << ' '
                                                                                                  << name.toStdString();
    }
    EXPECT_EQ(cell("F_SURNAME"), QStringLiteral("Smith"));
}

TEST_F(HostContactFieldsTest, TypedAccountsInfluencesAndManagersAreLookedUp)
{
    // The blanks around the name are deliberate: a lookup that trimmed the typed text would not
    // find this account's key.
    const QString padded = addAccount(QStringLiteral(" Acme "), kRunner);
    const QString quoted = addAccount(QStringLiteral("O'Neil Ltd"), kRunner);
    put("F_CNTADDRID", Variant::fromString(QStringLiteral("ad1")));

    // The blanks are part of the name looked up; only the key changes, the address stays.
    EXPECT_EQ(type("ACC_SNAME", QStringLiteral(" Acme ")), nullptr);
    EXPECT_EQ(cell("F_ACCID"), padded);
    EXPECT_EQ(cell("F_CNTADDRID"), QStringLiteral("ad1"));
    EXPECT_EQ(type("ACC_SNAME", QStringLiteral("O'Neil Ltd")), nullptr);
    EXPECT_EQ(cell("F_ACCID"), quoted);
    // This shared helper has assertions of its own, so the test asks afterwards whether one of
    // them failed.
    expectUnknownAccountPickers();
    if (HasFatalFailure())
        return;

    // The influence is read from its table instead of being written here, so the test holds
    // whatever entries the table has.
    const QString high = scalar(QStringLiteral("SELECT F_INFIDX FROM TURINFLUENCE ORDER BY F_INFIDX LIMIT 1"));
    const QString highName = scalar(QStringLiteral("SELECT F_INFLUENCE FROM TURINFLUENCE WHERE F_INFIDX = %1").arg(high));
    EXPECT_EQ(type("INFLUENCE_DESCRIPT", highName), nullptr);
    EXPECT_EQ(cell("INFLUENCE_IDX"), high);
    // A name that is not found gives back a picker window, which the test deletes itself.
    QWidget* picker = type("INFLUENCE_DESCRIPT", QStringLiteral("Overwhelming"));
    EXPECT_NE(qobject_cast<popups::FrmPopListID*>(picker), nullptr);
    delete picker;

    // The manager among the user's own contacts (the first of two namesakes); Brown is Bob's, so the
    // picker over every contact the user may pick comes back.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES ('c4', 'Jones', 'Al')")));
    // The owner row makes c4 one of the user's own contacts; without it only c2 would match the
    // name Jones.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('c4', %1, 1)").arg(kRunner)));
    EXPECT_EQ(type("MANAGER_SURNAME", QStringLiteral("Jones")), nullptr);
    // Either namesake may be found first, so both keys pass, but the given name must belong to the
    // same contact: Jo with c2, Al with c4.
    const QString first = cell("F_MANAGERID");
    EXPECT_TRUE(first == QStringLiteral("c2") || first == QStringLiteral("c4")) << first.toStdString();
    EXPECT_EQ(cell("MANAGER_GIVENNAME"), first == QStringLiteral("c2") ? QStringLiteral("Jo") : QStringLiteral("Al"));
    picker = type("MANAGER_SURNAME", QStringLiteral("Brown"));
    auto* pick = qobject_cast<popups::FrmPopPick*>(picker);
    // A failed cast gives null, so this has to stop the test before the picker is used.
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->m_ViewByColumnsName, 3);
    delete picker;
    // Typing in a field without an editor is left alone: no lookup and no picker.
    EXPECT_EQ(type("F_JOBTITLE", QStringLiteral("anything")), nullptr);
}

} // namespace
} // namespace qv::opportunities::test
