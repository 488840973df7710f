// The child-row editor over fake parent and child controllers: the set-up by kind (status test,
// in-memory rows, the changes gate), its commands, and taking the primary row back on close.
#include "gridpopuptestsupport.h"

#include "frmpopadd.h"
#include "frmpopnewdelete.h"
#include "poplaunchers.h"

namespace qv::popups::test {
namespace {

using K = ChildRowKind;

// The parent controller: its data sources by member name.
class FakeParent : public QObject, public ChildRowParent {
public:
    // An unknown name gives null instead of adding an entry, so a test has to register each
    // recordset its kind asks for.
    ClsRecordset* memberDataSource(const QString& name) override { return members.value(name, nullptr); }
    // The pointers are not owned. A recordset put in here must outlive the editor that uses it, or
    // be replaced before it goes.
    QHash<QString, ClsRecordset*> members;
};

// A child controller over rows of one definition set.
class FakeChild : public ChildRowController, public datasource::ClsRecordsetListener {
public:
    // The fake listens to its own recordset so that DataSourceInitUser is called and can hand in
    // the rows. The second listener is the record owner that the tests use for other recordsets
    // too.
    explicit FakeChild(const char* view) : m_view(QString::fromLatin1(view))
    {
        list.addListener(this);
        list.addListener(&owner);
    }
    // Works in three steps: read the field definitions, adjust the edit rights, then load the
    // rows. A failure while reading the definitions or loading gives -1.
    qint16 MyOpenRecordset(qint32 scope, const QString& masterRecordID) override
    {
        // Logged before anything can fail, so an attempt is counted too. The form is scope, master
        // record and IDVaule, such as "2:A-1:AD-0".
        opens << QStringLiteral("%1:%2:%3").arg(scope).arg(masterRecordID, IDVaule.displayText());
        if (list.ReadFieldsInformation(viewFields(), m_view))
            return -1;
        // Edit rights are only added here: a field that is already editable stays so, and F_ADDRID
        // becomes editable whatever its definition says.
        for (ClsFields* f : list.NewEnum())
            f->Edit = f->Edit || f->Name == u"F_ADDRID";
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        // The rows arrive during this call through DataSourceInitUser, so the listener must be in
        // place and the rows filled in beforehand.
        return list.InitDataSource() ? -1 : 0;
    }
    ClsRecordset* childDataSource() override { return &list; }
    void ButtonEvents(const QString& fieldName, controls::Rect&, QWidget* form, ClsRecordset* ds) override
    {
        buttons << fieldName;
        buttonForm = form;
        buttonSource = ds;
    }
    void DataSourceInitUser(const QString&, const QString&) override { list.SFRecordset = rows; }

    ClsRecordset list;
    RecordOwner owner;
    // Set this before the editor opens. Tests that need other rows replace it first, and it is
    // handed over on opening.
    Recordset rows;
    QStringList opens;
    QStringList buttons;
    QWidget* buttonForm = nullptr;
    ClsRecordset* buttonSource = nullptr;

private:
    QString m_view;
};

class FakeTransfer : public OwnershipTransferPort {
public:
    // Records the request as record kind, record ID and new owner, such as "1:A-1:102". The answer
    // is whatever the test has set: 0 for taken, -1 for failed.
    qint16 OwnershipTransfer(OwnedRecord record, const QString& recordID, qint32 userID) override
    {
        calls << QStringLiteral("%1:%2:%3").arg(int(record)).arg(recordID).arg(userID);
        return answer;
    }
    QStringList calls;
    qint16 answer = 0;
};

// Sets up one account, one contact and an in-memory sales team on the parent side, and two fake
// controllers on the child side. Tests open an editor by kind, close it and read what reached the
// parent.
class NewDeleteTest : public GridPopupTest {
protected:
    void SetUp() override
    {
        GridPopupTest::SetUp();
        makeRecord(account, {"F_ACCID", "PRIM_ID", "PRIM_LOGINNAME", "PRIM_TEAMID", "M_ADDR_ID", "M_ADDR_DETAIL",
                             "M_ADDR_CITY", "M_IND_IDX", "M_IND_NAME"},
                   &accountOwner, 2);
        put(account, "F_ACCID", text("A-1"), 1);
        put(account, "PRIM_ID", text("old-owner"), 1);
        put(account, "PRIM_LOGINNAME", text("old"), 1);
        put(account, "M_ADDR_ID", text("AD-0"), 1);
        makeRecord(contact, {"F_CNTCTID", "F_ACCID", "F_CNTADDRID", "O_ADDR_DETAIL", "O_ADDR_CITY"}, &contactOwner);
        put(contact, "F_ACCID", text("A-1"));
        // Uses the same view as the team controller, so the editor finds the same columns in
        // either source. Its fields are all made editable because a test fills a row here by hand.
        makeFromView(salesTeamInMemory, "SalesTeamMembers", &inMemoryOwner);
        for (ClsFields* f : salesTeamInMemory.NewEnum())
            f->Edit = true;
        // Two names lead to the same account, so kinds that ask for the category list and kinds
        // that ask for the account meet the same data.
        parent.members = {{QStringLiteral("AccountRecordset"), &account},
                          {QStringLiteral("ContactRecordset"), &contact},
                          {QStringLiteral("CategoryRecordset"), &account},
                          {QStringLiteral("SalesTeamRecordset"), &salesTeamInMemory}};
        // The primary member is the second row, bob with 102. An editor that simply took the first
        // row would write alice with 101 and be caught.
        team.rows = source({"F_UID", "F_ULOGINNAME", "TEAM_NAME", "F_TEAMID", "ACL_ISPRIMARY"},
                           {{Variant::fromLong(101), text("alice"), text("Sales"), Variant::fromLong(1),
                             Variant::fromBoolean(false)},
                            {Variant::fromLong(102), text("bob"), text("Sales"), Variant::fromLong(2),
                             Variant::fromBoolean(true)}});
        // The first address is not primary and the next two both are. This tells the rule "first
        // primary row" from "first row" as well as from "last primary row".
        addresses.rows = source({"F_ADDRID", "F_ACCID", "F_ISPRIMARY", "F_ADDRDETAIL", "F_ADDRCITY"},
                                {{text("AD-1"), text("A-1"), Variant::fromBoolean(false), text("1 Main St"), text("Boston")},
                                 {text("AD-2"), text("A-1"), Variant::fromBoolean(true), text("2 Harbour Rd"), text("Hamburg")},
                                 {text("AD-3"), text("A-1"), Variant::fromBoolean(true), text("3 Hill Ln"), text("Oslo")}});
        setChildRowController(ChildController::SalesTeam, &team);
        setChildRowController(ChildController::Address, &addresses);
        setOwnershipTransfer(&transfer);
    }
    void TearDown() override
    {
        // The base class tears down first, while the controllers are still set. They are cleared
        // afterwards because they point at members of this fixture, which are about to be
        // destroyed.
        GridPopupTest::TearDown();
        setChildRowController(ChildController::SalesTeam, nullptr);
        setChildRowController(ChildController::Address, nullptr);
        setOwnershipTransfer(nullptr);
    }

    // In each map pair the parent's column comes first and the child's second. The result may be
    // an editor that is about to go away, so callers that expect a refusal keep it in a QPointer.
    FrmPopNewDelete* openKind(qint32 kind, const char* keyField, const QList<screens::PopFieldPair>& map)
    {
        // The launcher answers 0 even for a status the editor refuses, so a refusal has to be
        // looked for in the message and the vanished window.
        EXPECT_EQ(screens::ShowPopNewDelete(&host, anchor(), kind, QString::fromLatin1(keyField), &parent, map), 0);
        return newest<FrmPopNewDelete>();
    }
    FrmPopNewDelete* openAccountTeam()
    {
        // On closing, the primary row's F_UID goes into PRIM_ID, and the two pairs carry its login
        // name and team along.
        return openKind(250, "PRIM_ID", {{"PRIM_LOGINNAME", "F_ULOGINNAME"}, {"PRIM_TEAMID", "F_TEAMID"}});
    }
    FrmPopNewDelete* openAccountAddresses()
    {
        return openKind(251, "M_ADDR_ID", {{"M_ADDR_DETAIL", "F_ADDRDETAIL"}, {"M_ADDR_CITY", "F_ADDRCITY"}});
    }

    // Keeps the order of the commands, so the comparisons check their sequence as well as their
    // presence.
    static QStringList commandNames(GridPopup* form)
    {
        QStringList names;
        for (const auto& c : form->Grid1()->GridUserCommands().NewEnum())
            names << c->Name();
        return names;
    }

    // Closes the editor the way its "Close" command does; true when it closed.
    static bool closeEditor(FrmPopNewDelete* form)
    {
        // The command may delete the form, so it is held by a guarded pointer, and the null test
        // has to come before the visibility test.
        QPointer<FrmPopNewDelete> f = form;
        focusGrid(f);
        command(f, "Close");
        return !f || !f->isVisible();
    }

    ClsRecordset account;
    ClsRecordset contact;
    ClsRecordset salesTeamInMemory;
    RecordOwner accountOwner;
    RecordOwner contactOwner;
    RecordOwner inMemoryOwner;
    FakeParent parent;
    FakeChild team{"SalesTeamMembers"};
    FakeChild addresses{"AccountAddresses"};
    FakeTransfer transfer;
};

// Each pass builds a fresh parent record in the wanted status and then checks three results:
// whether a window stays, whether the query message came, and whose rows the grid shows.
TEST_F(NewDeleteTest, TheParentsStatusDecidesWhereTheRowsComeFrom)
{
    struct Case {
        qint32 kind;
        Enum_EditStatus status;
        bool opens;       // a window stays
        bool refusal;     // the query-mode message
        bool inMemory;    // the parent controller's own rows
    };
    const Case cases[] = {
        {250, Enum_EditStatus::E_Query, false, true, false},
        {250, Enum_EditStatus::E_Nothing, false, true, false},
        {250, Enum_EditStatus::E_AddNew, true, false, true},
        {250, Enum_EditStatus::E_Default, true, false, false},
        {1452, Enum_EditStatus::E_Query, false, true, false}, // query only
        {1458, Enum_EditStatus::E_Query, true, false, false}, // no status test
    };
    for (const Case& c : cases) {
        ClsRecordset rec;
        RecordOwner recOwner;
        makeRecord(rec, {"F_ACCID", "F_OPPID", "PRIM_ID", "F_CNTADDRID"}, &recOwner);
        put(rec, "F_ACCID", text("A-9"));
        // Query and new-record states are entered through the recordset's own calls, since they
        // involve more than a status value. The other two are simply set.
        if (c.status == Enum_EditStatus::E_Query)
            ASSERT_FALSE(rec.NewQuery());
        else if (c.status == Enum_EditStatus::E_AddNew)
            ASSERT_FALSE(rec.NewRecord());
        else
            rec.setEditStatus(c.status);
        parent.members[QStringLiteral("AccountRecordset")] = &rec;
        parent.members[QStringLiteral("CategoryRecordset")] = &rec;
        boxes->clear();
        // The logs are emptied in each pass, so after the loop the address log holds just what the
        // last case, 1458, asked for.
        team.opens.clear();
        addresses.opens.clear();
        // Kind 1458 edits addresses, so it needs the address key. The other kinds in the table
        // edit the sales team.
        const char* key = c.kind == 1458 ? "F_CNTADDRID" : "PRIM_ID";
        QPointer<FrmPopNewDelete> form = openKind(c.kind, key, {});
        // A refused editor goes away while events are processed, which turns the guarded pointer
        // null. Checking earlier could still find it.
        QApplication::processEvents();
        EXPECT_EQ(bool(form), c.opens) << c.kind << " " << int(c.status);
        EXPECT_EQ(boxes->records().size() == 1 && boxes->records()[0].request.text == FrmPopAdd::queryModeText(),
                  c.refusal)
            << c.kind;
        if (form) {
            EXPECT_EQ(form->Grid1()->GridRecordset() == &salesTeamInMemory, c.inMemory) << c.kind;
            // With in-memory rows neither controller may be opened. In the other cases that keep a
            // window, one of them must have been.
            EXPECT_EQ(team.opens.isEmpty() && addresses.opens.isEmpty(), c.inMemory) << c.kind;
            // The editor has to be closed within the pass, because the record it works on ends
            // with the pass.
            EXPECT_TRUE(closeEditor(form));
        } else {
            EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
        }
    }
    // The contact's address list from the category list reads the account's addresses in its scope.
    EXPECT_EQ(addresses.opens.value(0), QStringLiteral("6::")); // query mode: the criteria, none
    // The loop left a pointer to a record that no longer exists, so the fixture's account is put
    // back.
    parent.members[QStringLiteral("AccountRecordset")] = &account;
    parent.members[QStringLiteral("CategoryRecordset")] = &account;
}

// A change can be barred in two ways, by a locked key field or by a denied right. Both leave a
// grid that takes no edits and offers just "Close".
TEST_F(NewDeleteTest, AParentThatMayNotChangeGivesAReadOnlyGridWithOnlyClose)
{
    struct Case {
        qint32 kind;
        const char* key;
        bool keyLocked;
        const char* denied;
        QStringList commands;
        bool editCopy;
    };
    // The denied "2,0,5" stops kind 251 but not 350, which is stopped by "2,1,5". The two kinds
    // therefore ask for different rights although both edit addresses.
    const Case cases[] = {
        {250, "PRIM_ID", false, "", {"New", "Delete", "Close"}, false},
        {250, "PRIM_ID", true, "", {"Close"}, false},
        {251, "M_ADDR_ID", false, "", {"New", "Delete", "Close"}, true},
        {251, "M_ADDR_ID", false, "2,0,5", {"Close"}, false},
        {350, "F_CNTADDRID", false, "2,0,5", {"New", "Delete", "Close"}, true}, // asks scope 1
        {350, "F_CNTADDRID", false, "2,1,5", {"Close"}, false},
        {1350, "F_CNTADDRID", false, "", {"Delete", "Close"}, true},          // "New" only where it acts
        {9999, "PRIM_ID", false, "", {"Close"}, true},                        // unknown kind: empty, Close
    };
    for (const Case& c : cases) {
        fieldOf(&account, QStringLiteral("PRIM_ID"))->Edit = !c.keyLocked;
        // An empty text must become an empty list. A list with one empty entry would not mean
        // "nothing denied".
        rights.denied = QString::fromLatin1(c.denied).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(c.denied)};
        // The fixture does not register this member, so it is added here for the kinds in the
        // table that look it up.
        parent.members[QStringLiteral("CorrespondenceRecipientsRecordset")] = &contact;
        QPointer<FrmPopNewDelete> form = openKind(c.kind, c.key, {});
        ASSERT_TRUE(form) << c.kind;
        EXPECT_EQ(commandNames(form), c.commands) << c.kind << " " << c.denied;
        // "Close" alone marks a read-only grid except for the unknown kind 9999, which has no
        // other command but keeps its edit settings on.
        const bool readOnly = c.commands == QStringList{QStringLiteral("Close")} && c.kind != 9999;
        EXPECT_EQ(form->Grid1()->EditModify(), !readOnly) << c.kind;
        EXPECT_EQ(form->Grid1()->EditAddNew(), !readOnly) << c.kind;
        // Copying has a column of its own in the table because it does not follow from editing:
        // the sales team may be edited but not copied.
        EXPECT_EQ(form->Grid1()->EditCopy(), c.editCopy) << c.kind;
        // Activating it again adds nothing.
        form->Form_Activate();
        EXPECT_EQ(commandNames(form), c.commands);
        EXPECT_TRUE(closeEditor(form));
    }
    fieldOf(&account, QStringLiteral("PRIM_ID"))->Edit = true;
}

// Covers the commands in four steps: deleting the last member, "New" on a sales team, the grid's
// own new-record action, and "New" on addresses.
TEST_F(NewDeleteTest, TheLastSalesTeamMemberStaysAndNewOpensThePickerOrABlankRow)
{
    // One member is left on purpose, and the rows are replaced before the editor opens, since they
    // are handed over at that moment.
    team.rows = source({"F_UID", "F_ULOGINNAME", "ACL_ISPRIMARY"},
                       {{Variant::fromLong(101), text("alice"), Variant::fromBoolean(true)}});
    for (const qint32 kind : {250, 1452}) {
        QPointer<FrmPopNewDelete> form = openKind(kind, "PRIM_ID", {});
        ASSERT_TRUE(form);
        command(form, "Delete");
        // Kind 250 keeps its last member, so 1 row remains. Kind 1452 has no such rule and goes
        // down to 0.
        EXPECT_EQ(team.list.Rows(), kind == 250 ? 1 : 0) << kind;
        EXPECT_TRUE(closeEditor(form));
    }

    // "New" on a sales team opens the add picker, centred, owned by the editor.
    QPointer<FrmPopNewDelete> teamForm = openAccountTeam();
    ASSERT_TRUE(teamForm);
    // The count is taken before "New", so the checks below hold whatever number of rows the team
    // has.
    const qint32 rowsBefore = team.list.Rows();
    focusGrid(teamForm);
    command(teamForm, "New");
    // The picker opened last and so stands at the end of the list of pop-ups, after the editor
    // that owns it.
    auto* picker = qobject_cast<FrmPopAdd*>(screens::MdlProcessForm::PopFrms().last());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->m_ParentForm, teamForm.data());
    EXPECT_EQ(picker->m_ColumnsName.displayText(), QStringLiteral("AllMembers"));
    EXPECT_EQ(picker->m_ViewByColumnsName, 5);
    EXPECT_EQ(picker->m_DataSource, &team.list);
    // A zero anchor means there is no field to open beside, which is how the picker comes to be
    // centred.
    EXPECT_TRUE(screens::MdlProcessForm::PopAnchorRect.isZero());
    EXPECT_EQ(team.list.Rows(), rowsBefore);
    // The grid's own new-record action opens the picker too and adds no blank row beside it.
    controls::User user;
    // Calls the editor the way the grid would, through its listener interface. Setting Handled
    // tells the grid not to add its own row, which would otherwise appear next to the picker.
    static_cast<grid::GridListener*>(teamForm.data())->NewRecord(user);
    EXPECT_TRUE(user.Handled);
    EXPECT_EQ(team.list.Rows(), rowsBefore);
    // Back in the editor's grid, the picker closes.
    focusGrid(teamForm);
    (void)screens::MdlProcessForm::UnloadChildPopFrm(teamForm);
    QApplication::processEvents();
    // The one pop-up left is the editor itself, so going back to its grid closes the picker and
    // not its owner.
    EXPECT_EQ(screens::MdlProcessForm::PopFrms().size(), 1);
    EXPECT_TRUE(closeEditor(teamForm));

    // "New" on addresses adds one blank row.
    QPointer<FrmPopNewDelete> addressForm = openAccountAddresses();
    ASSERT_TRUE(addressForm);
    command(addressForm, "New");
    // Three addresses and the blank row make 4. The new row is still being entered, so the
    // recordset is in the add-new state.
    EXPECT_EQ(addresses.list.Rows(), 4);
    EXPECT_EQ(addresses.list.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(screens::MdlProcessForm::PopFrms().size(), 1);
}

// Runs the take-back for both ways of writing, then for an emptied list, a locked key and a
// refused key.
TEST_F(NewDeleteTest, ClosingWritesThePrimaryRowBackByKind)
{
    // Two rows marked primary: the lower row number wins; the value kinds write with SetValue.
    QPointer<FrmPopNewDelete> form = openAccountAddresses();
    ASSERT_TRUE(form);
    // The editor opens the addresses with scope 2, the account's ID and the key the parent holds
    // now, AD-0.
    EXPECT_EQ(addresses.opens.value(0), QStringLiteral("2:A-1:AD-0"));
    EXPECT_TRUE(closeEditor(form));
    // AD-2 and AD-3 are both primary in rows 2 and 3, so row 2 wins and its detail and city
    // follow.
    EXPECT_EQ(valueIn(account, "M_ADDR_ID", 1), text("AD-2"));
    EXPECT_EQ(valueIn(account, "M_ADDR_DETAIL", 1), text("2 Harbour Rd"));
    EXPECT_EQ(valueIn(account, "M_ADDR_CITY", 1), text("Hamburg"));
    // The value kinds write without the owner hearing of a change. The edit kind below does report
    // one, so the two must not be swapped.
    EXPECT_TRUE(accountOwner.modified.isEmpty());

    // An emptied list writes Null into the key and every mapped column.
    form = openAccountAddresses();
    ASSERT_TRUE(form);
    // The count drops by one with each deletion. A deletion that fails ends the test, so the loop
    // cannot run on.
    while (addresses.list.Rows() > 0)
        ASSERT_FALSE(addresses.list.DeleteRecord());
    EXPECT_TRUE(closeEditor(form));
    // No row left means no primary address, so the old values must be cleared and not simply left
    // standing.
    EXPECT_TRUE(valueIn(account, "M_ADDR_ID", 1).isNull());
    EXPECT_TRUE(valueIn(account, "M_ADDR_DETAIL", 1).isNull());
    EXPECT_TRUE(valueIn(account, "M_ADDR_CITY", 1).isNull());

    // The edit kinds change the parent's address key as a user's edit.
    form = openKind(350, "F_CNTADDRID", {{"O_ADDR_DETAIL", "F_ADDRDETAIL"}, {"O_ADDR_CITY", "F_ADDRCITY"}});
    ASSERT_TRUE(form);
    // Opening alone does not touch the parent. It changes to modified after the close, when the
    // key is written.
    EXPECT_EQ(contact.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_TRUE(closeEditor(form));
    EXPECT_EQ(valueIn(contact, "F_CNTADDRID"), text("AD-2"));
    EXPECT_EQ(valueIn(contact, "O_ADDR_CITY"), text("Hamburg"));
    EXPECT_EQ(contact.EditStatus(), Enum_EditStatus::E_Modify);
    // The key is the one field reported as modified. The mapped city and detail are filled in
    // along with it but raise no report.
    EXPECT_EQ(contactOwner.modified, QStringList{QStringLiteral("F_CNTADDRID")});

    // A key column that may not be edited now: nothing is written and the editor closes.
    ASSERT_EQ(contact.UpdateRecord(), Enum_EditRecord::E_Succeed);
    fieldOf(&contact, QStringLiteral("F_CNTADDRID"))->Edit = false;
    // The stored key is set to AD-1, which differs from the primary AD-2, so a write that slipped
    // through would be visible.
    put(contact, "F_CNTADDRID", text("AD-1"));
    form = openKind(350, "F_CNTADDRID", {{"O_ADDR_DETAIL", "F_ADDRDETAIL"}});
    ASSERT_TRUE(form);
    EXPECT_TRUE(closeEditor(form));
    EXPECT_EQ(valueIn(contact, "F_CNTADDRID"), text("AD-1"));

    // The editor keeps its rows when the parent refuses the key, and writes again at the next close.
    fieldOf(&contact, QStringLiteral("F_CNTADDRID"))->Edit = true;
    contactOwner.refusedFields = {QStringLiteral("F_CNTADDRID")};
    // The map is empty here, so the key is the only thing to write and the only thing that can be
    // refused.
    form = openKind(350, "F_CNTADDRID", {});
    ASSERT_TRUE(form);
    // The refused key keeps the editor open. Once the refusal is lifted, the same editor closes on
    // the second try and writes AD-2.
    EXPECT_FALSE(closeEditor(form));
    contactOwner.refusedFields.clear();
    EXPECT_TRUE(closeEditor(form));
    EXPECT_EQ(valueIn(contact, "F_CNTADDRID"), text("AD-2"));
}

// For a stored account the order matters: the server is asked first, and the parent's columns
// change only after it has agreed.
TEST_F(NewDeleteTest, AStoredRecordGoesToItsNewPrimaryMemberOnlyWhenTheServerTakesIt)
{
    // The hand-over fails: the parent keeps the owner it had on the server.
    transfer.answer = -1;
    QPointer<FrmPopNewDelete> form = openAccountTeam();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->parentRow(), 1);
    EXPECT_TRUE(closeEditor(form));
    // The request names record kind 1, account A-1 and user 102, which is bob, the primary member
    // among the fake rows.
    EXPECT_EQ(transfer.calls, QStringList{QStringLiteral("1:A-1:102")});
    EXPECT_EQ(valueIn(account, "PRIM_ID", 1), text("old-owner"));
    // The login name must stay with the key. Changing one without the other would show an owner
    // the server does not have.
    EXPECT_EQ(valueIn(account, "PRIM_LOGINNAME", 1), text("old"));

    // Taken: the parent shows the new owner.
    transfer.answer = 0;
    form = openAccountTeam();
    ASSERT_TRUE(form);
    EXPECT_TRUE(closeEditor(form));
    EXPECT_EQ(valueIn(account, "PRIM_ID", 1).displayText(), QStringLiteral("102"));
    EXPECT_EQ(valueIn(account, "PRIM_LOGINNAME", 1), text("bob"));

    // A new parent changes no owner on the server but still shows its primary member.
    transfer.calls.clear();
    ASSERT_FALSE(account.NewRecord());
    // The member is entered and completed with UpdateRecord before the editor opens, so that it
    // finds a finished row marked primary.
    ASSERT_FALSE(salesTeamInMemory.NewRecord());
    put(salesTeamInMemory, "F_UID", Variant::fromLong(105));
    put(salesTeamInMemory, "F_ULOGINNAME", text("erin"));
    put(salesTeamInMemory, "ACL_ISPRIMARY", Variant::fromBoolean(true));
    ASSERT_EQ(salesTeamInMemory.UpdateRecord(), Enum_EditRecord::E_Succeed);
    form = openAccountTeam();
    ASSERT_TRUE(form);
    // The parent is now a new record, so the grid works on the parent's own in-memory team and not
    // on the controller's list.
    EXPECT_EQ(form->Grid1()->GridRecordset(), &salesTeamInMemory);
    EXPECT_TRUE(closeEditor(form));
    // The account is not stored yet, so there is no owner to hand over. Its primary member, erin
    // with 105, is still copied into the parent.
    EXPECT_TRUE(transfer.calls.isEmpty());
    EXPECT_EQ(valueIn(account, "PRIM_ID").displayText(), QStringLiteral("105"));
    EXPECT_EQ(valueIn(account, "PRIM_LOGINNAME"), text("erin"));
}

} // namespace
} // namespace qv::popups::test
