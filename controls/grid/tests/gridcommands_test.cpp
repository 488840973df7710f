/*
 * Checks the grid's command words, where GetControlStatus tells whether a word is available and
 * ControlCommand carries it out. Listeners on the data source and on the grid, plus a fake dialog
 * port, record what each command sets off. ControlCommand returns false when the command was dealt
 * with and true when it was not, as do the dialog methods called directly. Since the dialog port
 * is shared by the whole program, it is taken away again after each test.
 */
#include "griddialogport.h"
#include "gridfixture.h"
#include "language.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

using gridtest::GridFixture;
using gridtest::text;
using qv::Variant;
using qv::controls::ControlStatus;
using namespace qv::grid;
using namespace qv::datasource;

// Accepts updates without a connection and counts how often the data source is read again, which
// is how the sort test sees a refresh.
struct CommandsOwner : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    void DataSourceRefreshUser(const QString&, const QString&) override { ++refreshes; }
    int refreshes = 0;
};

// Notes the grid's events as text. With handle set, it reports NewRecord as dealt with, and the
// grid must then not add a row of its own.
struct CommandsHost : GridListener {
    void NewRecord(qv::controls::User& User) override
    {
        events.append(QStringLiteral("NewRecord"));
        User.Handled = handle;
    }
    void Jump(const QString& FieldName, const Variant& JumpValue, bool&) override
    {
        events.append(QStringLiteral("Jump ") + FieldName + QLatin1Char(' ') + JumpValue.displayText());
    }
    void ChangenSelectedRecordset() override { events.append(QStringLiteral("Changen")); }
    void UserCommand(const QString& Name) override { events.append(QStringLiteral("UserCommand ") + Name); }
    QStringList events;
    bool handle = false;
};

// A dialog port that opens nothing: it notes which dialog was asked for, together with one value
// from the request where that value is checked, and answers the sort dialog with acceptSort.
struct Dialogs : GridDialogPort {
    void showColumnDisplayed(const GridDialogRequest& r) override { shown.append(QStringLiteral("Columns ") + r.FontName); }
    bool showSortOrder(const GridDialogRequest&) override
    {
        shown.append(QStringLiteral("Sort"));
        return acceptSort;
    }
    void showExport(const GridDialogRequest& r) override { shown.append(QStringLiteral("Export ") + r.GridCaption); }
    void showChangeSelectedRecords(const GridDialogRequest&) override { shown.append(QStringLiteral("Change")); }
    QStringList shown;
    bool acceptSort = false;
};

class GridCommandsTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // The listeners are attached before InitDisplay, so they hear the first paint as well.
        rs.addListener(&owner);
        grid->addListener(&host);
        grid->InitDisplay();
    }
    void TearDown() override
    {
        // The port is global state; if it stayed installed, a later test that expects no dialogs
        // would find these.
        setGridDialogPort(nullptr);
        grid->removeListener(&host);
        rs.removeListener(&owner);
        GridFixture::TearDown();
    }
    ControlStatus status(const char* word) { return grid->GetControlStatus(QString::fromUtf8(word)); }

    CommandsOwner owner;
    CommandsHost host;
};

TEST_F(GridCommandsTest, WithoutADataSourceEveryWordIsTheScreensToDecide)
{
    // This grid was never bound, so even words it would otherwise know, such as "Next Record",
    // give U_Err, the same as an unknown word.
    Grid unbound;
    for (const char* word : {"Export", "Add New Record", "Next Record", "Focus", "Refresh", "Anything"})
        EXPECT_EQ(unbound.GetControlStatus(QString::fromUtf8(word)), ControlStatus::U_Err) << word;
}

TEST_F(GridCommandsTest, RecordMovesFollowThePositionAndQueryMode)
{
    struct Case {
        qint32 position;
        ControlStatus first, previous, next, last;
    };
    // On record 1 of 3 there is no previous record and on record 3 no next one, while "First
    // Record" and "Last Record" stay available at either end.
    for (const Case& c : {Case{1, ControlStatus::U_Yes, ControlStatus::U_No, ControlStatus::U_Yes, ControlStatus::U_Yes},
                          Case{3, ControlStatus::U_Yes, ControlStatus::U_Yes, ControlStatus::U_No, ControlStatus::U_Yes}}) {
        rs.setAbsolutePosition(c.position);
        EXPECT_EQ(status("First Record"), c.first) << c.position;
        EXPECT_EQ(status("Previous Record"), c.previous) << c.position;
        EXPECT_EQ(status("Next Record"), c.next) << c.position;
        EXPECT_EQ(status("Last Record"), c.last) << c.position;
    }
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("First Record")));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // In query mode the moves and the export go off, while running the query and refreshing remain
    // available.
    ASSERT_FALSE(rs.NewQuery());
    for (const char* word : {"First Record", "Previous Record", "Next Record", "Export"})
        EXPECT_EQ(status(word), ControlStatus::U_No) << word;
    EXPECT_EQ(status("Execute Query"), ControlStatus::U_Yes);
    EXPECT_EQ(status("Refresh"), ControlStatus::U_Yes);
}

TEST_F(GridCommandsTest, SortEditAndSelectionWords)
{
    EXPECT_EQ(status("Sort Ascending"), ControlStatus::U_Yes);
    // The sort words depend on the type of the field: F_AutoCoding cannot be sorted. The type is
    // put back below, because the editing checks use the same field.
    rs.Item(QStringLiteral("F_NAME"))->FieldType = Enum_FieldType::F_AutoCoding;
    EXPECT_EQ(status("Sort Descending"), ControlStatus::U_No);
    rs.Item(QStringLiteral("F_NAME"))->FieldType = Enum_FieldType::F_Text;

    EXPECT_EQ(status("Undo"), ControlStatus::U_No);
    EXPECT_EQ(status("Paste"), ControlStatus::U_No);
    rs.Item(QStringLiteral("F_NAME"))->Edit = true;
    // The editing words need an open editor, so the field is made editable and the grid given the
    // focus before the editor is shown.
    grid->enterFocus();
    grid->TxtValueShow(false);
    EXPECT_EQ(status("Paste"), ControlStatus::U_Yes);
    EXPECT_EQ(status("Undo"), ControlStatus::U_No);
    // insert() goes through the undo history of QLineEdit, whereas setText() would clear it and
    // leave nothing to undo.
    grid->Txt_Value0()->insert(QStringLiteral("x"));
    EXPECT_EQ(status("Undo"), ControlStatus::U_Yes);
    EXPECT_EQ(status("Redo"), ControlStatus::U_No);
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Undo")));
    EXPECT_EQ(status("Redo"), ControlStatus::U_Yes);
    EXPECT_EQ(status("Focus"), ControlStatus::U_Yes);
    // The editor is closed before rows are selected, so the words below are judged by the
    // selection and the edit rights alone.
    grid->TxtValueHide();

    EXPECT_EQ(status("Merge Records"), ControlStatus::U_No);
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 1, Enum_SelectRow::Ctrl));
    // With two rows selected the merge becomes available; with none selected it was not.
    ASSERT_FALSE(rs.SysSetMutliSelectRows(true, 2, Enum_SelectRow::Ctrl));
    EXPECT_EQ(status("Merge Records"), ControlStatus::U_Yes);
    EXPECT_EQ(status("Change Records"), ControlStatus::U_Yes);
    grid->setEditModify(false);
    EXPECT_EQ(status("Merge Records"), ControlStatus::U_No);
    // A word the grid does not know gives U_Err and not U_No, so a caller can tell it from a
    // command that is merely off at the moment.
    EXPECT_EQ(status("No Such Word"), ControlStatus::U_Err);

    // A status word is no command; the box says so in the user's language.
    qv::text::setLanguageOverride(qv::text::Language::English);
    boxes.clear();
    // "Merge Records" has a status but is not carried out here, so the call returns true and shows
    // one message.
    EXPECT_TRUE(grid->ControlCommand(QStringLiteral("Merge Records")));
    ASSERT_EQ(boxes.records().size(), 1);
    EXPECT_EQ(boxes.records().at(0).request.title, QStringLiteral("ControlCommand"));
    EXPECT_EQ(boxes.records().at(0).request.text, QStringLiteral("This list cannot carry out \"Merge Records\"."));
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    EXPECT_TRUE(grid->ControlCommand(QStringLiteral("Discard")));
    // The override is removed before the next ASSERT, which leaves the test on failure and would
    // otherwise keep Chinese set for the tests that follow.
    qv::text::setLanguageOverride(std::nullopt);
    ASSERT_EQ(boxes.records().size(), 2);
    EXPECT_EQ(boxes.records().at(1).request.text, QStringLiteral("不支持Discard方法！"));
}

TEST_F(GridCommandsTest, RecordCommandsLetTheHostDecide)
{
    host.handle = true;
    // The host dealt with the command, so it counts as done and returns false although no row was
    // added and the edit status is unchanged.
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_EQ(host.events, QStringList{QStringLiteral("NewRecord")});
    EXPECT_EQ(rs.Rows(), 3);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    host.handle = false;
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_EQ(rs.Rows(), 4);
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(status("Cancel Record"), ControlStatus::U_Yes);
    // Cancelling takes the new, unsaved row out again, which brings the count from 4 back to 3.
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Cancel Record")));
    EXPECT_EQ(rs.Rows(), 3);
}

TEST_F(GridCommandsTest, JumpEntriesNeedAValue)
{
    grid->GridTitles().Item(text("F_NAME"))->Jump = text("Account");
    grid->InitDisplay();
    ASSERT_EQ(grid->Mnu_Jump().size(), 1);
    // Jump entries are counted from 1. The event carries the text of the title's Jump, not the
    // value of the cell.
    grid->JumpClick(1);
    EXPECT_EQ(host.events, QStringList{QStringLiteral("Jump F_NAME Account")});
    host.events.clear();
    {
        // The block keeps the quiet assignment to this one change, so it is over before the jump
        // is tried.
        QuietAssignment quiet;
        set("F_NAME", Variant::null(), rs.AbsolutePosition());
    }
    // The current record now holds null in F_NAME, so there is nothing to jump from and the host
    // hears nothing.
    grid->JumpClick(1);
    EXPECT_TRUE(host.events.isEmpty());
}

TEST_F(GridCommandsTest, DialogsGateAndFrame)
{
    // No dialogs installed: not done.
    EXPECT_TRUE(grid->ColumnDisplayed());
    auto dialogs = std::make_shared<Dialogs>();
    setGridDialogPort(dialogs);
    // The font name has to come back in the dialog request, where the fake port notes it.
    grid->setPopFormFontName(QStringLiteral("Arial"));
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Columns Displayed")));
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Export")));
    EXPECT_EQ(dialogs->shown, (QStringList{QStringLiteral("Columns Arial"), QStringLiteral("Export Quorvel Grid")}));
    EXPECT_EQ(grid->layoutState().CurrentColumn, 1);

    // The sort order is read again only when the dialog was confirmed.
    const int refreshes = owner.refreshes;
    grid->SortOrder();
    // acceptSort is still false, so the dialog counts as closed without a choice and the data
    // source is not read again.
    EXPECT_EQ(owner.refreshes, refreshes);
    dialogs->acceptSort = true;
    EXPECT_FALSE(grid->ControlCommand(QStringLiteral("Sort Order")));
    EXPECT_EQ(owner.refreshes, refreshes + 1);

    // The change dialog closed without a choice raises nothing; with one the host is asked once.
    EXPECT_FALSE(grid->ChangeSelectedRecordset());
    EXPECT_TRUE(host.events.isEmpty());
    (void)grid->GridChangenSelectedFields().Add(QStringLiteral("F_NAME"), QStringLiteral("x"));
    // Now that one field has been chosen, the same call raises the host's event exactly once.
    EXPECT_FALSE(grid->ChangeSelectedRecordset());
    EXPECT_EQ(host.events, QStringList{QStringLiteral("Changen")});
    // The flag is shared module state and must be down again once the host has returned, or the
    // grid would go on as if the host were still changing records.
    EXPECT_FALSE(gridModuleState().HostChangingRecords);
}

TEST_F(GridCommandsTest, UserCommandsCommitFirstUnlessTheyClose)
{
    (void)grid->GridUserCommands().Add(QStringLiteral("Print"), QStringLiteral("Print"),
                                       qv::controls::UserCommandStyle::CaptionBar);
    (void)grid->GridUserCommands().Add(QStringLiteral("Close"), QStringLiteral("Close"),
                                       qv::controls::UserCommandStyle::CommandBarRight);
    // Refuses each change, so an attempt to commit the editor fails.
    struct Refuse : ClsRecordsetListener {
        void ModifyBefore(const QString&, const Variant&, bool& Cancel) override { Cancel = true; }
    } refuse;
    rs.Item(QStringLiteral("F_NAME"))->Edit = true;
    grid->enterFocus();
    grid->TxtValueShow(false);
    grid->Txt_Value0()->setText(QStringLiteral("Refused"));
    // Attached only after the text is in the editor, so the refusal meets the commit and not the
    // opening of the editor.
    rs.addListener(&refuse);
    grid->UserCommandClick(QStringLiteral("Print"));
    // The text is set again so that "Close" also meets an uncommitted text that would be refused;
    // its event is raised all the same, while "Print" was held back.
    grid->Txt_Value0()->setText(QStringLiteral("Refused"));
    grid->UserCommandClick(QStringLiteral("Close"));
    // refuse is local to this test and rs is not, so it is removed before it goes out of scope.
    rs.removeListener(&refuse);
    EXPECT_EQ(host.events, QStringList{QStringLiteral("UserCommand Close")});
}

TEST_F(GridCommandsTest, CloseGridEmptiesTheGridAndLaterEventsAreIgnored)
{
    (void)grid->GridUserCommands().Add(QStringLiteral("Print"), QStringLiteral("Print"),
                                       qv::controls::UserCommandStyle::CaptionBar);
    EXPECT_TRUE(grid->CloseGrid().isEmpty());
    EXPECT_EQ(grid->GridTitles().Count(), 0);
    EXPECT_EQ(grid->GridUserCommands().Count(), 0);
    EXPECT_EQ(grid->GridRecordset(), nullptr);
    EXPECT_EQ(grid->Lbl_Value().count(), 1); // the template only
    EXPECT_EQ(grid->layoutState().FirstColumn, 1);
    EXPECT_EQ(grid->layoutState().TopRow, 1);
    EXPECT_TRUE(grid->layoutState().DisplayColumns.isEmpty());
    // The data source still reaches the grid, which lets its events pass.
    boxes.clear();
    // From here on the data source moves, changes and reloads. A grid that still reacted would
    // draw new cells or raise a message, and the two checks below rule out both.
    rs.setAbsolutePosition(2);
    set("F_NAME", text("After"), 2);
    ASSERT_FALSE(rs.RefreshDataSource());
    EXPECT_EQ(grid->Lbl_Value().count(), 1);
    EXPECT_TRUE(boxes.records().isEmpty());
    // A closed grid answers like one that was never bound.
    EXPECT_EQ(grid->GetControlStatus(QStringLiteral("Next Record")), ControlStatus::U_Err);
}

} // namespace

// The record commands and the user's command buttons follow the row now current, not only a change
// of the edit status: a row locked by its own lock value (an approved record) is not deleted, while
// a new row may still be made and copied; a command the host allows for one row only is on there.
TEST_F(GridCommandsTest, TheCommandsFollowTheRowNowCurrent)
{
    ClsFields* lock = rs.Add(QStringLiteral("F_LOCKED"));
    lock->FieldType = Enum_FieldType::F_Locked;
    set("F_LOCKED", Variant::fromLong(0), 1);
    set("F_LOCKED", Variant::fromLong(1), 2);
    set("F_LOCKED", Variant::fromLong(0), 3);
    (void)grid->GridUserCommands().Add(QStringLiteral("Approve"), QStringLiteral("Approve"),
                                       qv::controls::UserCommandStyle::CaptionBar);
    // The rule allows the command on record 3 only, so its answer changes with the position and
    // has to be asked again after each move.
    grid->setUserCommandRule([this](const QString&) { return rs.AbsolutePosition() == 3; });
    // Builds the buttons for the user's commands; the search below finds the one it needs by its
    // object name.
    grid->SetupUserCommands();
    QPushButton* approve = nullptr;
    for (QPushButton* b : grid->UserCommand())
        if (b->objectName() == QLatin1String("Approve"))
            approve = b;
    ASSERT_NE(approve, nullptr);
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    // The rows are visited upwards and back again, so a button or status that goes on but never
    // off is caught as well. The edit status is E_Default at the start, and the moves alone have
    // to bring the changes about.
    const struct {
        qint32 row;
        ControlStatus remove;
        bool command;
    } cases[] = {{1, ControlStatus::U_Yes, false}, {2, ControlStatus::U_No, false}, {3, ControlStatus::U_Yes, true},
                 {2, ControlStatus::U_No, false}, {1, ControlStatus::U_Yes, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        rs.setAbsolutePosition(c.row);
        ASSERT_EQ(rs.AbsolutePosition(), c.row);
        // Row 2 has the lock value 1, so it cannot be deleted; rows 1 and 3 have 0 and can. Adding
        // and copying do not touch the locked row itself and stay available on each of them.
        EXPECT_EQ(status("Delete Record"), c.remove);
        EXPECT_EQ(status("Add New Record"), ControlStatus::U_Yes);
        EXPECT_EQ(status("Copy Record"), ControlStatus::U_Yes);
        EXPECT_EQ(approve->isEnabled(), c.command);
    }
}
