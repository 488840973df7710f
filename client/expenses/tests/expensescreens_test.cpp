// The expense report list screens (rows of the accounts' list screen class) and the audit screen
// over the report controller on a running data server: their rows, registration, layout, bindings,
// titles, pictures and commands (the audit state's coded field on the sheet), the rights for new and copy, the command status by screen, focus,
// edit status and rows over stand-in controls, the commands carried out, the user commands reaching
// the audit and the opinions, the focus held while a pop-up is registered, the jump on the report
// key and screenshots in both languages.
#include "expensesfixture.h"

#include "frmexpensesauditexpense.h"

#include "captionfit.h"
#include "clsgridmultimodepictures.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clssheetsusercommands.h"
#include "frmaccountslist.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace qv::expenses::test {
namespace {

using accounts::FrmAccountsList;
using accounts::test::FakeRights;
using accounts::test::grab;
using accounts::test::showLoaded;
using datasource::Enum_EditStatus;
using screens::MdlProcessForm;

// Returns the list table's row for a form name. A missing name is recorded as a failure that does
// not end the test, and an empty row is handed back instead of a null reference; it is static so
// that the reference outlives the call.
const FrmAccountsList::Kind& kindOf(const char* formName)
{
    const FrmAccountsList::Kind* kind = FrmAccountsList::kindOf(QLatin1String(formName));
    EXPECT_NE(kind, nullptr) << formName;
    static const FrmAccountsList::Kind none;
    return kind ? *kind : none;
}

TEST(ExpenseScreenRowsTest, ThreeRowsOfTheListTableWithTheirScopesEditFlagsStylesAndCommands)
{
    // One line per screen, holding just what differs between them. The pixel columns are widths of
    // the command strips. FrmExpensesAllExpense, for instance, has 80 in both, which the binding
    // test below meets again as 1200 twips at 15 twips a pixel. What the three screens share is
    // compared with constants inside the loop.
    const struct {
        const char* form;
        qint32 scope;
        bool readOnly;
        qint32 gridStyle;
        qint32 sheetStyle;
        bool sheetSavedFirst;
        bool copyWord;
        QStringList sheetWords;
        qint32 gridPixels;
        qint32 sheetPixels;
        int gridCommands;
    } rows[] = {
        {"FrmExpensesMyExpense", 1, false, 1, 1, false, true, {"Audit"}, 70, 0, 1},
        {"FrmExpensesMyTeamExpense", 2, true, 0, -1, true, false, {"Audit"}, 0, 0, 0},
        {"FrmExpensesAllExpense", 3, true, 0, 0, true, false, {"CopyExpense", "Audit"}, 80, 80, 0},
    };
    for (const auto& r : rows) {
        const FrmAccountsList::Kind& k = kindOf(r.form);
        EXPECT_EQ(k.entity, FrmAccountsList::Entity::Expense) << r.form;
        EXPECT_EQ(k.scope, r.scope) << r.form;
        EXPECT_EQ(k.sheet, QStringLiteral("Expense")) << r.form;
        EXPECT_EQ(k.gridTitles, QStringLiteral("Expenses")) << r.form;
        EXPECT_EQ(k.designTwips, QSize(8910, 6510)) << r.form;
        EXPECT_EQ(k.readOnly, r.readOnly) << r.form;
        EXPECT_EQ(k.gridStyle, r.gridStyle) << r.form;
        EXPECT_EQ(k.sheetStyle, r.sheetStyle) << r.form;
        EXPECT_EQ(k.sheetSavedFirst, r.sheetSavedFirst) << r.form;
        EXPECT_EQ(k.copyWord, r.copyWord) << r.form;
        EXPECT_EQ(k.gridWords, QStringList{QStringLiteral("Audit")}) << r.form;
        EXPECT_EQ(k.sheetWords, r.sheetWords) << r.form;
        EXPECT_EQ(k.gridCommandsPixels, r.gridPixels) << r.form;
        EXPECT_EQ(k.sheetCommandsPixels, r.sheetPixels) << r.form;
        EXPECT_EQ(k.gridCommands.size(), r.gridCommands) << r.form;
        EXPECT_FALSE(k.shareCommands) << r.form;
    }
    // The audit states' pictures: sizes, transparent corners and a drawn middle.
    const struct {
        qint32 value;
        QSize size;
    } pictures[] = {{1, {11, 11}}, {2, {12, 12}}, {3, {11, 11}}};
    for (const auto& p : pictures) {
        const QImage image = FrmAccountsList::auditStatePicture(p.value).toImage();
        EXPECT_EQ(image.size(), p.size) << p.value;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << p.value;
        // Counts the pixels that are not fully transparent. With the clear corner checked above,
        // more than 8 of them means a shape is really painted, not an empty picture of the right
        // size.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        EXPECT_GT(drawn, 8) << p.value;
    }
    // The values on either side of 1 to 3 give a null picture, so a state without a picture draws
    // nothing.
    EXPECT_TRUE(FrmAccountsList::auditStatePicture(0).isNull());
    EXPECT_TRUE(FrmAccountsList::auditStatePicture(4).isNull());
}

// A control that leaves every word to the screen (or answers as told) and records its commands.
class StandIn : public controls::ContentControl {
public:
    // The return value reads as "refused": false, the default, means the save went through, and
    // true means the control kept its changes back.
    bool Save() override { return refuseSave; }
    controls::ControlStatus GetControlStatus(const QString&) override { return answer; }
    bool ControlCommand(const QString& CommandString) override
    {
        commands << CommandString;
        return false;
    }
    QString controlTypeName() const override { return QStringLiteral("StandIn"); }
    // U_Err leaves the decision to the screen's own rules. U_Yes and U_No override those rules,
    // which the command status test uses to tell the two sources of an answer apart.
    controls::ControlStatus answer = controls::ControlStatus::U_Err;
    bool refuseSave = false;
    QStringList commands;
};

class FakeJumps : public screens::ScreenJumps {
public:
    // Writes each jump down as "name=value", for example "F_EPID=" followed by the report's key,
    // and returns the answer set by the test. With 0 the screen takes the jump as handled and
    // cancels the click; with -1 the click goes on.
    qint16 ChildFrmJump(const QString& jumpValue, const Variant& value, datasource::ClsRecordset*) override
    {
        jumps << jumpValue + u'=' + value.displayText();
        return answer;
    }
    QStringList jumps;
    qint16 answer = 0;
};

class ExpenseScreensTest : public ExpensesServerTest {
protected:
    // A fatal assertion inside a called function leaves that function alone, so HasFatalFailure is
    // asked after each step; without it the set-up would run on over a half-built state. The rule
    // is laid before the base set-up runs.
    void SetUp() override
    {
        layTwoLevelRule();
        if (HasFatalFailure())
            return;
        ExpensesServerTest::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        // The current services are fetched, changed in one member and set again. Setting a fresh
        // RecordServices with jumps alone would drop whatever else had been put there.
        records::RecordServices services = records::recordServices();
        services.jumps = &m_jumps;
        records::setRecordServices(services);
    }
    // Takes things down from the outside in: pop-ups still registered are closed and the pending
    // events run while the register still knows them, then the register is emptied. The rights
    // pointer is withdrawn because m_rights is a member of this fixture and dies with it.
    void TearDown() override
    {
        for (QWidget* form : MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        MdlProcessForm::resetForTests();
        popups::setPopupRights(nullptr);
        ExpensesServerTest::TearDown();
    }
    // Builds a list screen over the shared m_expense, loads and shows it, and hands ownership to
    // the caller. The tests call Form_Unload themselves before the pointer goes out of scope.
    std::unique_ptr<FrmAccountsList> load(const char* formName, QSize size = QSize(900, 620))
    {
        auto form = std::make_unique<FrmAccountsList>(kindOf(formName), &m_expense);
        showLoaded(*form, size);
        return form;
    }
    std::unique_ptr<FrmExpensesAuditExpense> loadAudit(QSize size = QSize(900, 620))
    {
        auto form = std::make_unique<FrmExpensesAuditExpense>(&m_expense);
        showLoaded(*form, size);
        return form;
    }
    // A widget gets the keyboard focus only when its window is active, so the window is activated
    // first. The events are then processed so that the focus has moved by the time the caller asks
    // the screen for a command status.
    static void focus(QWidget* control)
    {
        control->window()->activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    // Clears the old selection, then adds each wanted row as a Ctrl click would, so that earlier
    // picks stay. Rows count from 1. An id that is not in the list is passed over without a
    // failure, so callers check the outcome themselves.
    void select(const QStringList& ids)
    {
        (void)ds().ClearSelectRows();
        // Rows count from 1. Each wanted row is added as a Ctrl click would add it, so earlier
        // picks stay. An id that is not in the list is passed over without a failure.
        for (qint32 row = 1; row <= ds().Rows(); ++row) {
            if (ids.contains(field("F_EPID", row)))
                (void)ds().SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        }
    }
    // Reads the audit state from the table and not from the open recordset, so a test sees what
    // was stored, whatever the screen shows.
    QString status(const QString& id)
    {
        // Reads the audit state from the table and not from the open recordset, so a test sees
        // what was stored, whatever the screen shows.
        return scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(id));
    }
    // Makes the report keyed id current.
    void current(const QString& id)
    {
        for (qint32 row = 1; row <= ds().Rows(); ++row) {
            if (field("F_EPID", row) == id)
                ds().setAbsolutePosition(row);
        }
        // Catches an id that no row holds: the position would then still be on the old row, and
        // the command under test would act on the wrong report. The assertion ends this helper,
        // not the test that called it.
        ASSERT_EQ(field("F_EPID"), id);
    }
    // Clicks the user-command button name of control: false when it has none.
    static bool click(QWidget* control, const QString& name)
    {
        // Buttons are matched by their Tag, which holds the command's name; the caption is the
        // display name, such as "Req. Audit" for "Audit". The function returns right after the
        // click, so the list of buttons is not walked further once the command has run and
        // possibly changed them.
        for (QPushButton* button : control->findChildren<QPushButton*>()) {
            if (button->property("Tag").toString() == name) {
                button->click();
                return true;
            }
        }
        return false;
    }

    // Both fakes are handed out by address in SetUp, so they live in the fixture and keep their
    // contents through the whole test; a test that needs a fresh record clears it itself.
    FakeRights m_rights;
    FakeJumps m_jumps;
};

TEST_F(ExpenseScreensTest, TheFourScreensAreRegisteredOverTheControllerAndRemovedWithoutIt)
{
    screens::ScreenRegistry& registry = screens::ScreenRegistry::instance();
    FrmAccountsList::registerScreens(FrmAccountsList::Entity::Expense, &m_expense);
    FrmExpensesAuditExpense::registerScreen(&m_expense);
    for (const char* name : {"FrmExpensesMyExpense", "FrmExpensesMyTeamExpense", "FrmExpensesAllExpense"}) {
        const screens::ScreenRegistry::Factory make = registry.factory(QLatin1String(name));
        ASSERT_TRUE(make) << name;
        // The factory hands over an owned form that has not been shown or loaded. That its sheet
        // already exists under the name "Expense1" shows that the controls are built with the
        // form.
        const std::unique_ptr<screens::ChildForm> form = make();
        auto* list = qobject_cast<FrmAccountsList*>(form.get());
        ASSERT_NE(list, nullptr) << name;
        ASSERT_NE(list->Sheet(), nullptr) << name;
        EXPECT_EQ(list->Sheet()->objectName(), QStringLiteral("Expense1")) << name;
    }
    const screens::ScreenRegistry::Factory audit = registry.factory(QStringLiteral("FrmExpensesAuditExpense"));
    ASSERT_TRUE(audit);
    // The form made here is a temporary that lives to the end of this statement, which is enough
    // to test its type; the pointer is not kept.
    EXPECT_NE(qobject_cast<FrmExpensesAuditExpense*>(audit().get()), nullptr);
    // The accounts' registration leaves the expense screens alone.
    FrmAccountsList::registerScreens(nullptr, nullptr);
    EXPECT_TRUE(registry.factory(QStringLiteral("FrmExpensesMyExpense")));
    // Registering with a null controller takes the screens of that kind out again. The audit
    // screen has its own registration and must be removed by its own call, or its factory would go
    // on holding a controller that may be gone.
    FrmAccountsList::registerScreens(FrmAccountsList::Entity::Expense, nullptr);
    FrmExpensesAuditExpense::registerScreen(nullptr);
    for (const char* name :
         {"FrmExpensesMyExpense", "FrmExpensesMyTeamExpense", "FrmExpensesAllExpense", "FrmExpensesAuditExpense"})
        EXPECT_FALSE(registry.factory(QLatin1String(name))) << name;
}

TEST_F(ExpenseScreensTest, TheDesignedWindowTakesTwoThirdsAndAThirdAndASmallOneMovesNothing)
{
    // 8910 x 6510 twips at 15 twips a pixel.
    auto list = load("FrmExpensesMyExpense", QSize(594, 434));
    // The designed size is 8910 / 15 = 594 by 6510 / 15 = 434 pixels. A margin of 5 on both sides
    // leaves 594 - 10 = 584 for the width. The grid ends at 5 + 279 = 284, and after a gap of 5
    // the sheet starts at 289.
    EXPECT_EQ(list->Grid1()->geometry(), QRect(5, 5, 584, 279));
    EXPECT_EQ(list->Sheet()->geometry(), QRect(5, 289, 584, 139));
    auto audit = loadAudit(QSize(594, 434));
    // The audit screen turns the order round, with the sheet as the upper third: 5 + 140 + 5 puts
    // the grid at 150, where it ends at 429, 5 pixels above the lower edge.
    EXPECT_EQ(audit->Expense1()->geometry(), QRect(5, 5, 584, 140));
    EXPECT_EQ(audit->Grid1()->geometry(), QRect(5, 150, 584, 279));
    // One side of 50 pixels or less is enough to leave the controls where they were, however large
    // the other side is; hence a narrow, a flat and a small window. The old rectangles are
    // expected back unchanged.
    for (QSize small : {QSize(50, 400), QSize(400, 50), QSize(20, 20)}) {
        list->resize(small);
        audit->resize(small);
        QApplication::processEvents();
        EXPECT_EQ(list->Grid1()->geometry(), QRect(5, 5, 584, 279)) << small.width() << 'x' << small.height();
        EXPECT_EQ(audit->Grid1()->geometry(), QRect(5, 150, 584, 279)) << small.width() << 'x' << small.height();
    }
    // The first size above the limit in both directions is laid out again: 51 - 10 = 41 pixels of
    // width.
    list->resize(51, 51);
    audit->resize(51, 51);
    QApplication::processEvents();
    EXPECT_EQ(list->Grid1()->geometry().topLeft(), QPoint(5, 5));
    EXPECT_EQ(list->Grid1()->width(), 41);
    EXPECT_EQ(audit->Expense1()->geometry().topLeft(), QPoint(5, 5));
    EXPECT_EQ(audit->Expense1()->width(), 41);
    // The same limit in twips: 750 / 15 = 50 pixels of width is still too small, so no layout is
    // returned although the height of 9000 would do.
    EXPECT_EQ(FrmExpensesAuditExpense::layoutOf(750, 9000, 15, 15, {}), std::nullopt);
    list->Form_Unload();
    audit->Form_Unload();
}

TEST_F(ExpenseScreensTest, TheListsBindTheirControlsWithTitlesPicturesCommandsAndEditFlags)
{
    const QString mine = addReport(QStringLiteral("Mine"), kRunner);
    (void)addReport(QStringLiteral("Alice's"), kAlice);
    // The runner's own list holds one of the two reports; the team's and the full list hold both.
    // Grid widths are in twips: 70 pixels give 1050 and 80 give 1200, while 840 belongs to the
    // screen whose row names 0 pixels.
    const struct {
        const char* form;
        qint32 rows;
        QStringList gridCommands;
        qint32 gridWidth;
        qint32 sheetWidth; // 0: not compared
        bool edits;
        QStringList order; // Save asks the controls in this order
    } screens[] = {
        {"FrmExpensesMyExpense", 1, {"Audit=Req. Audit"}, 1050, 0, true, {"Grid1", "Expense1"}},
        {"FrmExpensesMyTeamExpense", 2, {}, 840, 0, false, {"Expense1", "Grid1"}},
        {"FrmExpensesAllExpense", 2, {}, 1200, 1200, false, {"Expense1", "Grid1"}},
    };
    for (const auto& s : screens) {
        auto form = load(s.form);
        // The sheet shows the audit state's coded field without complaint (its button tells it).
        EXPECT_TRUE(m_boxes->records().isEmpty()) << s.form;
        EXPECT_EQ(form->Sheet()->Display_Txt_Value(QStringLiteral("AUDIT_STATUS"), 0).value(), QString()) << s.form;
        EXPECT_EQ(form->Grid1()->GridRecordset(), &ds()) << s.form;
        EXPECT_EQ(form->Sheet()->SheetRecordset(), &ds()) << s.form;
        EXPECT_EQ(ds().Rows(), s.rows) << s.form;
        EXPECT_EQ(form->Grid1()->GridTitles().TitleInforName, QStringLiteral("Expenses")) << s.form;
        EXPECT_EQ(form->Grid1()->GridMultiModePictures().Count(), 3) << s.form;
        const auto tick = form->Grid1()->GridMultiModePictures().Item(Variant::fromString(QStringLiteral("asApproved")));
        // The picture is fetched by its key, and its value 2 is what ties it to the audit state
        // stored in the report. A shifted value would show the tick on reports in another state.
        ASSERT_NE(tick, nullptr) << s.form;
        EXPECT_EQ(tick->Value, Variant::fromLong(2)) << s.form;
        QStringList commands;
        for (const auto& c : form->Grid1()->GridUserCommands().NewEnum())
            commands << c->Name() + u'=' + c->DisplayName();
        // An empty list is expected for the two browsing screens, so a command offered there by
        // mistake fails as well as one that is missing on the own list.
        EXPECT_EQ(commands, s.gridCommands) << s.form;
        EXPECT_EQ(form->Grid1()->UserCommandsWidth(), s.gridWidth) << s.form;
        EXPECT_FALSE(form->Grid1()->UserCommandsAutoSize()) << s.form;
        if (s.sheetWidth > 0) {
            EXPECT_EQ(form->Sheet()->UserCommandsWidth(), s.sheetWidth) << s.form;
        }
        // Eight flags, four on the grid and four on the sheet, must agree. On the own list they
        // are true because the fake rights deny nothing in this test.
        for (const bool flag : {form->Grid1()->EditModify(), form->Grid1()->EditAddNew(), form->Grid1()->EditCopy(),
                                form->Grid1()->EditDelete(), form->Sheet()->EditModify(), form->Sheet()->EditAddNew(),
                                form->Sheet()->EditCopy(), form->Sheet()->EditDelete()})
            EXPECT_EQ(flag, s.edits) << s.form;
        QStringList order;
        for (const auto& c : form->contentControls())
            order << c.name;
        EXPECT_EQ(order, s.order) << s.form;
        form->Form_Unload();
    }
    // The own list asks whether it may add and delete; the browsing lists ask nothing.
    EXPECT_EQ(m_rights.asked, (QStringList{QStringLiteral("10,1,2"), QStringLiteral("10,1,4")}));
    (void)mine;
}

TEST_F(ExpenseScreensTest, WithoutTheCreateRightTheOwnListNeitherAddsNorCopies)
{
    // Copying makes a new report, so it falls with the same right as adding. Modifying and
    // deleting do not hang on it and stay on.
    m_rights.denied = {QStringLiteral("10,1,2")};
    auto form = load("FrmExpensesMyExpense");
    EXPECT_FALSE(form->Grid1()->EditAddNew());
    EXPECT_FALSE(form->Grid1()->EditCopy());
    EXPECT_FALSE(form->Sheet()->EditAddNew());
    EXPECT_FALSE(form->Sheet()->EditCopy());
    EXPECT_TRUE(form->Grid1()->EditModify());
    EXPECT_TRUE(form->Sheet()->EditDelete());
    form->Form_Unload();
}

TEST_F(ExpenseScreensTest, CommandStatusByScreenFocusEditStatusAndRows)
{
    (void)addReport(QStringLiteral("Mine"), kRunner);
    // The state is brought about in three ways: Rows is the plain list, NoRows gives the report to
    // another person before the form loads, and Query starts a query on the loaded recordset.
    enum class Focus { Grid, Sheet, Other };
    enum class State { Rows, NoRows, Query };
    const struct {
        const char* form;
        Focus focus;
        State state;
        bool abandonRight;
        // How to read the columns: Duplicate needs a row, no query and a screen that offers the
        // word. Discard needs a row, no query and the abandon right. Select All gives way to a
        // query but not to an empty list. Merge Records asks for the focus on the grid, and Save
        // Query for the focus on the grid or the sheet.
        int duplicate, discard, selectAll, merge, saveQuery, other;
    } cases[] = {
        {"FrmExpensesMyExpense", Focus::Grid, State::Rows, true, 1, 1, 1, 1, 1, 0},
        {"FrmExpensesMyExpense", Focus::Sheet, State::Rows, true, 1, 1, 1, 0, 1, 0},
        {"FrmExpensesMyExpense", Focus::Grid, State::Rows, false, 1, 0, 1, 1, 1, 0},
        {"FrmExpensesMyExpense", Focus::Grid, State::Query, true, 0, 0, 0, 1, 1, 0},
        {"FrmExpensesMyExpense", Focus::Sheet, State::Query, true, 0, 0, 0, 0, 1, 0},
        {"FrmExpensesMyExpense", Focus::Grid, State::NoRows, true, 0, 0, 1, 1, 1, 0},
        {"FrmExpensesMyExpense", Focus::Other, State::Rows, true, 0, 0, 0, 0, 0, 0},
        {"FrmExpensesMyTeamExpense", Focus::Grid, State::Rows, true, 0, 1, 1, 1, 1, 0},
        {"FrmExpensesMyTeamExpense", Focus::Sheet, State::Rows, false, 0, 0, 1, 0, 1, 0},
        {"FrmExpensesAllExpense", Focus::Sheet, State::Rows, true, 0, 1, 1, 0, 1, 0},
        {"FrmExpensesAllExpense", Focus::Grid, State::Query, true, 0, 0, 0, 1, 1, 0},
        {"FrmExpensesAllExpense", Focus::Other, State::Rows, true, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.form) + " focus " + std::to_string(int(c.focus)) + " state "
            + std::to_string(int(c.state)) + (c.abandonRight ? "" : " no abandon right");
        const qint32 scope = kindOf(c.form).scope;
        // The abandon right is asked per scope: for FrmExpensesMyTeamExpense, scope 2, the refused
        // entry is "10,2,6". The list is set anew for each case, so a refusal does not leak into
        // the next one.
        m_rights.denied = c.abandonRight ? QStringList() : QStringList{QStringLiteral("10,%1,6").arg(scope)};
        // This has to come before load, which reads the list: a change made afterwards would leave
        // the report among the rows already fetched.
        if (c.state == State::NoRows) {
            ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_CREATORID = 1, F_EPREQID = 1")));
        }
        auto form = load(c.form);
        // A field that is neither grid nor sheet, used to hold the focus in the Other cases. The
        // form is its parent and deletes it.
        auto* other = new QLineEdit(form.get());
        other->show();
    other->show();
        StandIn grid, sheet;
        form->replaceContentControl(QStringLiteral("Grid1"), &grid);
        form->replaceContentControl(QStringLiteral("Expense1"), &sheet);
        if (c.state == State::Query) {
            // NewQuery and CancelQuery return false when they went through, hence ASSERT_FALSE.
            ASSERT_FALSE(ds().NewQuery());
        }
        focus(c.focus == Focus::Grid ? static_cast<QWidget*>(form->Grid1())
                                     : c.focus == Focus::Sheet ? static_cast<QWidget*>(form->Sheet()) : other);
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Duplicate")), c.duplicate) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Discard")), c.discard) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), c.selectAll) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Invert Selection")), c.selectAll) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), c.merge) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Save Query")), c.saveQuery) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), c.other) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 0) << name;
        if (c.focus != Focus::Other) {
            // The control's own yes and no stand.
            StandIn& focused = c.focus == Focus::Grid ? grid : sheet;
            // The yes is tried on Duplicate and the no on Select All because these go against the
            // table: a team list with 0 for Duplicate must now answer 1, and a list with 1 for
            // Select All must answer 0.
            focused.answer = controls::ControlStatus::U_Yes;
            EXPECT_EQ(form->GetControlStatus(QStringLiteral("Duplicate")), 1) << name;
            focused.answer = controls::ControlStatus::U_No;
            EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), 0) << name;
        }
        if (c.state == State::Query) {
            // The recordset is shared by the cases, so the query is ended before the next form
            // loads over it.
            ASSERT_FALSE(ds().CancelQuery());
        }
        form->replaceContentControl(QStringLiteral("Grid1"), form->Grid1());
        form->replaceContentControl(QStringLiteral("Expense1"), form->Sheet());
        form->Form_Unload();
        if (c.state == State::NoRows) {
            // Gives the report back to the runner, since the cases that follow expect a row in the
            // own list.
            ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_CREATORID = 5, F_EPREQID = 5")));
        }
    }
}

TEST_F(ExpenseScreensTest, CommandsGoToTheControllerOrTheFocusedControlAndTheAuditUserCommand)
{
    const QString first = addReport(QStringLiteral("First"), kRunner);
    const QString second = addReport(QStringLiteral("Second"), kRunner);
    {
        // The team's list offers no Duplicate, yet the word still copies.
        auto form = load("FrmExpensesMyTeamExpense");
        StandIn grid;
        form->replaceContentControl(QStringLiteral("Grid1"), &grid);
        focus(form->Grid1());
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Duplicate")), 0);
        current(first);
        form->FrmChildCommand(QStringLiteral("Duplicate"));
        // The copy keeps the title, so two reports named "First" prove it. With "Second" the table
        // now holds three, the number the later checks rely on.
        EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPTITLE = 'First'")), QStringLiteral("2"));
        form->FrmChildCommand(QStringLiteral("Select All"));
        EXPECT_EQ(ds().SelectState(), datasource::Enum_SelectState::S_Multi);
        form->FrmChildCommand(QStringLiteral("Export"));
        EXPECT_EQ(grid.commands, QStringList{QStringLiteral("Export")});
        form->replaceContentControl(QStringLiteral("Grid1"), form->Grid1());
        form->Form_Unload();
    }
    m_boxes->clear();
    auto form = load("FrmExpensesMyExpense");
    auto* other = new QLineEdit(form.get());
    other->show();
    focus(other);
    form->FrmChildCommand(QStringLiteral("Duplicate"));
    // With the focus on the extra field the count stays at three, whereas the same word copied a
    // report when the grid had the focus.
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT")), QStringLiteral("3")) << "no focused list control: nothing";
    // The grid's and the sheet's "Audit" request the audit of the current report.
    focus(form->Grid1());
    // The command works on the current row, so the position is set before each request. The second
    // request goes through sheetUserCommand directly and not through a button.
    current(second);
    ASSERT_TRUE(click(form->Grid1(), QStringLiteral("Audit")));
    EXPECT_EQ(status(second), QStringLiteral("1"));
    current(first);
    // CopyExpense stands among the sheet words of FrmExpensesAllExpense but not of this screen, so
    // the word must be ignored and not passed on to the controller.
    form->sheetUserCommand(QStringLiteral("CopyExpense"));
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT")), QStringLiteral("3")) << "not a command of the own list's sheet";
    form->sheetUserCommand(QStringLiteral("Audit"));
    EXPECT_EQ(status(first), QStringLiteral("1"));
    // "Discard" abandons the approved current report.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 2 WHERE F_EPID = '%1'").arg(first)));
    form->FrmChildCommand(QStringLiteral("Discard"));
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_ABANDONED = 1")), QStringLiteral("1"));
    form->Form_Unload();
}

// The recycle bin is the user's discarded reports: read-only, with Restore and Destroy (asked
// first) on the current report; each reads the bin again.
TEST_F(ExpenseScreensTest, TheRecycleBinListsTheDiscardedReportsAndRestoresOrDestroysThem)
{
    const QString kept = addReport(QStringLiteral("Kept"), kRunner);
    const QString gone = addReport(QStringLiteral("Gone"), kRunner);
    (void)addReport(QStringLiteral("Live"), kRunner);
    // Puts the three reports in the approved state. "Live" is left out of the selection below, so
    // it must not turn up in the bin.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 2")));
    ASSERT_EQ(m_expense.MyOpenRecordset(1), 0);
    select({kept, gone});
    ASSERT_EQ(m_expense.AbandonToRecycleBinExpense(), 0) << shown.join(u'\n').toStdString();

    FrmAccountsList::registerScreens(FrmAccountsList::Entity::Expense, &m_expense);
    EXPECT_TRUE(screens::ScreenRegistry::instance().factory(QStringLiteral("FrmRecycleBinExpense")));
    // The registration was needed just to see that the bin has a factory; the form below is built
    // directly from its row.
    FrmAccountsList::registerScreens(FrmAccountsList::Entity::Expense, nullptr);
    auto form = load("FrmRecycleBinExpense");
    ASSERT_EQ(ds().Rows(), 2);
    EXPECT_FALSE(form->Grid1()->EditModify());
    EXPECT_FALSE(form->Grid1()->EditAddNew());
    QStringList captions;
    for (QPushButton* button : form->Grid1()->findChildren<QPushButton*>()) {
        const QString tag = button->property("Tag").toString();
        // The grid may have other buttons among its children, so just those whose command name
        // ends in "RecycleBin" are gathered. They are sorted because the order in which child
        // widgets are found is no part of what is tested.
        if (tag.endsWith(QLatin1String("RecycleBin")))
            captions << tag + u'=' + button->text();
    }
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("DestroyRecycleBin=Destroy"),
                                     QStringLiteral("RestoreRecycleBin=Restore")}));

    focus(form->Grid1());
    current(kept);
    ASSERT_TRUE(click(form->Grid1(), QStringLiteral("RestoreRecycleBin")));
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = '%1' AND F_ABANDONED = 0").arg(kept)),
              QStringLiteral("1"));
    // The restored report has left the list without the test reopening it, and the remaining row
    // has become the current one, which the Destroy below acts on.
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_EQ(field("F_EPID"), gone);
    m_boxes->clear();
    // The answer must be queued before the click, since the question is asked while the click is
    // being handled. One recorded box then shows that it was asked once.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    ASSERT_TRUE(click(form->Grid1(), QStringLiteral("DestroyRecycleBin")));
    EXPECT_EQ(m_boxes->records().size(), 1);
    // Destroy removes the row from the table itself, whereas discarding had merely set
    // F_ABANDONED.
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = '%1'").arg(gone)), QStringLiteral("0"));
    EXPECT_EQ(ds().Rows(), 0);
    form->Form_Unload();
}

TEST_F(ExpenseScreensTest, WhileAPopUpIsRegisteredNeitherControlLetsTheFocusGo)
{
    (void)addReport(QStringLiteral("Mine"), kRunner);
    auto form = load("FrmExpensesMyExpense");
    QWidget pop;
    ASSERT_EQ(MdlProcessForm::AddPopFrm(&pop), 0);
    bool cancel = false;
    form->ExitFocus(cancel);
    EXPECT_TRUE(cancel);
    // Ends the registration while pop still exists. It is a local widget, and the register holds
    // its address.
    MdlProcessForm::resetForTests();
    // Set to true on purpose: ExitFocus must write false itself and not just leave the flag as it
    // found it.
    cancel = true;
    form->ExitFocus(cancel);
    EXPECT_FALSE(cancel);
    form->Form_Unload();
}

TEST_F(ExpenseScreensTest, TheReportKeyJumpsThroughTheShellAndAHandledJumpEndsTheClick)
{
    const QString mine = addReport(QStringLiteral("Mine"), kRunner);
    auto form = load("FrmExpensesMyExpense");
    bool cancel = false;
    // The second argument is the name of the field to jump on, not its value. The screen looks the
    // value up in the current row, so a click in the F_EPNO column jumps with the report's F_EPID.
    form->Jump(QStringLiteral("F_EPNO"), Variant::fromString(QStringLiteral("F_EPID")), cancel);
    EXPECT_EQ(m_jumps.jumps, QStringList{QStringLiteral("F_EPID=") + mine});
    EXPECT_TRUE(cancel);
    m_jumps.answer = -1;
    cancel = false;
    form->Jump(QStringLiteral("F_EPNO"), Variant::fromString(QStringLiteral("F_EPID")), cancel);
    EXPECT_FALSE(cancel);
    form->Form_Unload();

    m_jumps.answer = 0;
    m_jumps.jumps.clear();
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_CREATORID = 1, F_EPREQID = 1, F_AUDITSTIDX = 1")));
    // The audit list shows a report under audit that has an open node for the user. The node
    // therefore names person 5 with opinion 0, and the report itself is given to person 1, so that
    // it does not depend on being the user's own.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, "
                                       "F_NODETYPE, F_SEQUENCENO, F_ADTPSNID, F_AUDITOPIDX) VALUES ('%1', 16, 'A1', "
                                       "'L1', 131072, 1, 5, 0)")
                            .arg(mine)));
    auto audit = loadAudit();
    cancel = false;
    audit->Jump(QStringLiteral("F_EPTITLE"), Variant::fromString(QStringLiteral("F_EPID")), cancel);
    EXPECT_EQ(m_jumps.jumps, QStringList{QStringLiteral("F_EPID=") + mine});
    EXPECT_TRUE(cancel);
    audit->Form_Unload();
}

TEST_F(ExpenseScreensTest, TheAuditScreenListsWhatAwaitsTheUserEditsNothingAndRecordsOpinions)
{
    const QString report = addReport(QStringLiteral("Fair"), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 1 WHERE F_EPID = '%1'").arg(report)));
    // Two nodes are written: "L1", the level, without a person, and below it "A1" for person 5.
    // Approving must later change A1, which is the row read back at the end.
    ASSERT_TRUE(execute(
        QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, "
                       "F_SEQUENCENO, F_ADTPSNID, F_AUDITOPIDX) VALUES ('%1', 16, 'L1', 'R', 65537, 'First', 1, NULL, "
                       "0), ('%1', 16, 'A1', 'L1', 131072, NULL, 1, 5, 0)")
            .arg(report)));
    auto form = loadAudit();
    EXPECT_EQ(m_expense.State, 4);
    EXPECT_EQ(ds().Rows(), 1);
    EXPECT_EQ(form->Grid1()->GridRecordset(), &ds());
    EXPECT_EQ(form->Expense1()->SheetRecordset(), &ds());
    EXPECT_EQ(form->Grid1()->GridTitles().TitleInforName, QStringLiteral("AuditExpenses"));
    EXPECT_EQ(form->Expense1()->UserCommandsWidth(), 900);
    QStringList commands;
    for (const auto& c : form->Expense1()->SheetUserCommands().NewEnum())
        commands << c->Name() + u'=' + c->DisplayName();
    EXPECT_EQ(commands, (QStringList{QStringLiteral("AuditOpinionApprove=Approve"),
                                     QStringLiteral("AuditOpinionReject=Disapprove")}));
    // This screen is for reading and judging, so the flags are off without a right being asked, as
    // the empty list of questions below confirms.
    for (const bool flag : {form->Grid1()->EditModify(), form->Grid1()->EditAddNew(), form->Grid1()->EditCopy(),
                            form->Grid1()->EditDelete(), form->Expense1()->EditModify(), form->Expense1()->EditAddNew(),
                            form->Expense1()->EditCopy(), form->Expense1()->EditDelete()})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(m_rights.asked.isEmpty()) << m_rights.asked.join(u',').toStdString();

    // The command status over stand-ins, and Save that has nothing to save.
    StandIn grid, sheet;
    // The sheet would refuse a save, and Save must still return 0, which shows that the audit
    // screen does not ask its controls.
    sheet.refuseSave = true;
    form->replaceContentControl(QStringLiteral("Grid1"), &grid);
    form->replaceContentControl(QStringLiteral("Expense1"), &sheet);
    focus(form->Grid1());
    // Discard and Duplicate are 0 even with the focus on the grid and a row in the list, where
    // Select All is 1: the screen does not offer them.
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Discard")), 0);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Duplicate")), 0);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), 1);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), 1);
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Delete Query")), 1);
    focus(form->Expense1());
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), 0);
    EXPECT_EQ(form->Save(), 0);
    form->FrmChildCommand(QStringLiteral("Refresh"));
    // The word goes to the control that has the focus, which has been the sheet since the last
    // focus call.
    EXPECT_EQ(sheet.commands, QStringList{QStringLiteral("Refresh")});
    ASSERT_FALSE(ds().NewQuery());
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Invert Selection")), 0);
    ASSERT_FALSE(ds().CancelQuery());
    // The real controls come back before the button is clicked, so the command runs through the
    // screen as a user would find it.
    form->replaceContentControl(QStringLiteral("Grid1"), form->Grid1());
    form->replaceContentControl(QStringLiteral("Expense1"), form->Expense1());

    // Approving through the sheet's user command: the comment is asked and recorded.
    m_expense.setCommentAsker([](const QString& prompt) { return std::optional<QString>(prompt + QStringLiteral("!")); });
    ASSERT_TRUE(click(form->Expense1(), QStringLiteral("AuditOpinionApprove")));
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_AUDITOPIDX, F_DESCRIPT FROM TBLAOPNODE WHERE "
                                                   "F_ARNODEID = 'A1'")),
              QStringLiteral("1/Comment: Fair!"));
    // With the opinion given, the node no longer awaits the user, and the list has been read again
    // without the report.
    EXPECT_EQ(ds().Rows(), 0);
    // The lists' word for requesting an audit is no command of this screen; it must pass without a
    // message, even with no row left.
    form->UserCommand(QStringLiteral("Audit"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    form->Form_Unload();
}

// The lists and the audit screen in each language, with the installation's scheme.
class ExpenseScreenshotsTest : public accounts::test::ScreensTest<ExpenseScreensTest> {};

TEST_P(ExpenseScreenshotsTest, TheOwnListAndTheAuditScreen)
{
    const QString a = addReport(QStringLiteral("Berlin fair"), kRunner);
    (void)addReport(QStringLiteral("Customer visit Lyon"), kRunner);
    const QString c = addReport(QStringLiteral("Training"), kRunner);
    // The first report gets state 2 and the last state 3, while the middle one is left as created,
    // so the picture of the list shows different audit states side by side.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 2 WHERE F_EPID = '%1'").arg(a)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 3 WHERE F_EPID = '%1'").arg(c)));
    auto form = load("FrmExpensesMyExpense", QSize(900, 560));
    grab(*form, QStringLiteral("expenses-my-list") + suffix());
    form->Form_Unload();
    auto audit = loadAudit(QSize(900, 560));
    grab(*audit, QStringLiteral("expenses-audit") + suffix());
    // The audit strip's commands (Approve, Disapprove) show whole in the language's font.
    QStringList commands;
    for (QPushButton* b : audit->Expense1()->findChildren<QPushButton*>()) {
        // Skips buttons hidden within the form, without a caption or without a command name, so
        // that helper buttons of the sheet are not measured. Visibility is asked relative to the
        // form, whatever the state of the form itself.
        if (!b->isVisibleTo(audit.get()) || b->text().isEmpty() || b->property("Tag").toString().isEmpty())
            continue;
        commands << b->text();
        EXPECT_GE(b->width(), ui::neededCaptionSize(b).width()) << b->text().toStdString();
    }
    // Without this count the loop would also pass when it found no buttons at all.
    EXPECT_EQ(commands.size(), 2) << commands.join(u',').toStdString();
    audit->Form_Unload();
}

// Runs the test once per language, because captions differ in width and a strip that fits the
// English words may cut the Chinese ones, or the other way round.
INSTANTIATE_TEST_SUITE_P(Languages, ExpenseScreenshotsTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::expenses::test
