// The screen of one report with its items and the screen of one hotel item with its nights, over the
// report, item and night controllers on a running data server: their registration, the three bands
// and the sheet over the grid, the edit rights and user commands by the report controller's scope,
// the command status and commands by the focused control, the saves the focus moves ask for, the
// item-type jump, the user commands reaching the controllers, "Another Night", the item type locked
// while the nights are shown, and screenshots in both languages.
#include "expenseitemsfixture.h"

#include "clsexpenseitemhotels.h"
#include "frmexpenseitemhotels.h"
#include "frmexpenseitems.h"

#include "clsfields.h"
#include "clsgridusercommands.h"
#include "clssheetsusercommands.h"
#include "datevalue.h"
#include "grid.h"
#include "language.h"
#include "mdlprocessform.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"
#include "twipsscale.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace qv::expenses::test {
namespace {

using accounts::test::FakeRights;
using accounts::test::grab;
using accounts::test::showLoaded;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using screens::MdlProcessForm;

// The type index SetUp gives to m_hotel; the item-type jump below expects the same number as text.
constexpr qint32 kHotelItemType = 9;

// A control that leaves every word to the screen (or answers as told) and records its commands.
class ItemScreenStandIn : public controls::ContentControl {
public:
    bool Save() override { return false; }
    // With the default U_Err the decision falls to the screen, while U_No or U_Yes set by a test
    // stands as the control's own answer.
    controls::ControlStatus GetControlStatus(const QString&) override { return answer; }
    bool ControlCommand(const QString& CommandString) override
    {
        commands << CommandString;
        return false;
    }
    QString controlTypeName() const override { return QStringLiteral("StandIn"); }
    controls::ControlStatus answer = controls::ControlStatus::U_Err;
    QStringList commands;
};

// Receives the jumps in place of the real target and notes each as name=value, for example
// F_EPITYPEIDX=9. The answer is set by the test: 0 counts as handled, -1 as not handled.
class ItemScreenJumps : public screens::ScreenJumps {
public:
    qint16 ChildFrmJump(const QString& jumpValue, const Variant& value, datasource::ClsRecordset*) override
    {
        jumps << jumpValue + u'=' + value.displayText();
        return answer;
    }
    QStringList jumps;
    qint16 answer = 0;
};

// Sets up a report with one hotel item and the three controllers for report, items and nights.
// loadItems and loadNights open the controllers in a given scope and show the screen over them;
// each test unloads its form itself before the next load or the end.
class ItemDetailScreensTest : public ExpenseItemsServerTest {
protected:
    void SetUp() override
    {
        // The rule is laid before the base set-up runs. Each of the two steps needs its own check,
        // because a fatal assertion in a called function does not stop the caller.
        layTwoLevelRule();
        if (HasFatalFailure())
            return;
        ExpenseItemsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        // The nights hang on the item recordset, so the link is made before any screen opens them.
        m_nights.setItemHost(&items());
        popups::setPopupRights(&m_rights);
        // The services are copied, changed in one place and set again, so the other services
        // installed by the base fixture stay in force.
        records::RecordServices services = records::recordServices();
        services.jumps = &m_jumps;
        records::setRecordServices(services);
        // The item starts with an amount of 0, which lets the total tests recognise the amounts
        // they bring in.
        m_hotel = addItem(m_report, 0);
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSITEM SET F_EPITYPEIDX = %1, F_EPIDESCRIPT = 'Hotel' "
                                           "WHERE F_EPIID = '%2'")
                                .arg(kHotelItemType)
                                .arg(m_hotel)));
    }
    // Open pop-ups are closed and their events handled while the controllers still exist; only
    // then is the static form list reset and the nights recordset closed. The base fixture goes
    // last.
    void TearDown() override
    {
        for (QWidget* form : MdlProcessForm::PopFrms())
            form->close();
        QApplication::processEvents();
        MdlProcessForm::resetForTests();
        m_nights.MyCloseRecordset();
        popups::setPopupRights(nullptr);
        ExpenseItemsServerTest::TearDown();
    }
    // The report screen on report in scope (the list or the jump chose it before).
    std::unique_ptr<FrmExpenseItems> loadItems(const QString& report, qint32 scope, QSize size = QSize(900, 660))
    {
        // The id has to be set before MyOpenRecordset, which takes only the scope. The form is
        // shown afterwards, over the report already open.
        m_expense.IDValue = Variant::fromString(report);
        EXPECT_EQ(m_expense.MyOpenRecordset(scope), 0);
        auto form = std::make_unique<FrmExpenseItems>(&m_expense, &m_items);
        showLoaded(*form, size);
        return form;
    }
    // Chooses the report and the item by id but opens only the report here; the items are left to
    // the screen. The check after loading confirms that it came to rest on the hotel item.
    std::unique_ptr<FrmExpenseItemHotels> loadNights(qint32 scope, QSize size = QSize(900, 600))
    {
        m_expense.IDValue = Variant::fromString(m_report);
        EXPECT_EQ(m_expense.MyOpenRecordset(scope), 0);
        m_items.IDValue = Variant::fromString(m_hotel);
        auto form = std::make_unique<FrmExpenseItemHotels>(&m_expense, &m_items, &m_nights);
        showLoaded(*form, size);
        EXPECT_EQ(item("F_EPIID"), m_hotel);
        return form;
    }
    // Qt gives keyboard focus only within the active window, so the window is activated first and
    // the events are handled before anyone asks for the focused control.
    static void focus(QWidget* control)
    {
        control->window()->activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    // Lists a sheet's user commands as tag:caption, for example "Audit:Req. Audit". Sorting makes
    // the result independent of the order in which the buttons were created.
    static QStringList commandsOf(sheets::RecordSheet* sheet)
    {
        QStringList names;
        for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
            // The field buttons carry their field as a tag, but no caption.
            const QString tag = button->property("Tag").toString();
            if (!tag.isEmpty() && !button->text().isEmpty())
                names << tag + u':' + button->text();
        }
        names.sort();
        return names;
    }
    // Packs the four edit rights into digits in the order modify, add, copy, delete, so "1111"
    // allows everything and "0000" nothing. A control without such a property counts as 0, since
    // an invalid QVariant converts to false.
    static QString flags(QObject* control)
    {
        QString out;
        for (const char* name : {"EditModify", "EditAddNew", "EditCopy", "EditDelete"})
            out += control->property(name).toBool() ? u'1' : u'0';
        return out;
    }
    ClsRecordset& nights() { return m_nights.ExpenseItemHotels; }
    // Row 0 is the current record; the numbered rows start at 1.
    QString night(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(nights(), QLatin1String(name), row).displayText();
    }
    // Tells whether the item field may be edited; a field that does not exist also gives false.
    bool typeEdit(const char* name)
    {
        datasource::ClsFields* f = records::RecordController::fieldOf(items(), QLatin1String(name));
        return f && f->Edit;
    }

    ClsExpenseItemHotels m_nights;
    FakeRights m_rights;
    ItemScreenJumps m_jumps;
    // Id of the hotel item whose nights are shown.
    QString m_hotel;
};

// Registers both screens, builds each through its factory and compares the form's name with the
// name it was registered under. Registering with null controllers then has to take the factories
// out again.
TEST_F(ItemDetailScreensTest, BothScreensAreRegisteredUnderThePlacesNamesAndRemovedWithoutControllers)
{
    screens::ScreenRegistry& registry = screens::ScreenRegistry::instance();
    FrmExpenseItems::registerScreen(&m_expense, &m_items);
    FrmExpenseItemHotels::registerScreen(&m_expense, &m_items, &m_nights);
    for (const char* name : {"FrmExpenseItems", "FrmExpenseItemHotels"}) {
        const screens::ScreenRegistry::Factory make = registry.factory(QLatin1String(name));
        ASSERT_TRUE(make) << name;
        // The factory hands over ownership, so the form is deleted at the end of each round.
        const std::unique_ptr<screens::ChildForm> form = make();
        ASSERT_NE(form, nullptr) << name;
        EXPECT_EQ(form->formName(), QLatin1String(name));
    }
    FrmExpenseItems::registerScreen(nullptr, nullptr);
    FrmExpenseItemHotels::registerScreen(nullptr, nullptr, nullptr);
    EXPECT_FALSE(registry.factory(QStringLiteral("FrmExpenseItems")));
    EXPECT_FALSE(registry.factory(QStringLiteral("FrmExpenseItemHotels")));
}

// Checks the layout arithmetic without showing a form. The sizes are in twips at 15 per pixel, so
// the margin of 75 is 5 pixels.
TEST_F(ItemDetailScreensTest, TheReportScreenIsThreeEqualBandsAndTheNightsAThirdOverTwoThirds)
{
    const auto bands = FrmExpenseItems::layoutOf(9720, 7005, 15, 15);
    ASSERT_TRUE(bands.has_value());
    // Four margins of 75 leave 6705 of the height, so each band is 2235 high. The tops are 75,
    // 2385 and 4695, and the last band ends at 6930, one margin above the bottom.
    const double band = (7005.0 - 300) / 3;
    EXPECT_EQ(bands->report, QRectF(75, 75, 9570, band));
    EXPECT_EQ(bands->grid, QRectF(75, 75 + band + 75, 9570, band));
    EXPECT_EQ(bands->item, QRectF(75, 75 + 2 * (band + 75), 9570, band));
    const auto nights = FrmExpenseItemHotels::layoutOf(8640, 6975, 15, 15, {});
    ASSERT_TRUE(nights.has_value());
    // Three margins leave 6750, which gives the sheet 2250 and the grid 4500. The grid starts at
    // 2400 and ends at 6900, again one margin above 6975.
    EXPECT_EQ(nights->sheet, QRectF(75, 75, 8490, (6975.0 - 225) / 3));
    EXPECT_EQ(nights->lower, QRectF(75, 75 + (6975.0 - 225) / 3 + 75, 8490, (6975.0 - 225) * 2 / 3));
    // At 50 pixels or less nothing moves.
    EXPECT_FALSE(FrmExpenseItems::layoutOf(750, 7005, 15, 15).has_value());
    // The limit itself counts as too small: 750 twips at 15 per pixel are exactly 50 pixels.
    EXPECT_FALSE(FrmExpenseItemHotels::layoutOf(8640, 750, 15, 15, {}).has_value());
}

// Opens the screen in three scopes and compares recordsets, edit flags, user commands and the
// width of the command area. Only scope 1 may edit, and scope 4 offers the two audit opinions in
// place of the report's own commands.
TEST_F(ItemDetailScreensTest, TheReportScreensRightsAndCommandsFollowTheScope)
{
    // Scope 4 needs a report that waits for an opinion, so Alice's report gets both an audit state
    // and a node in the audit table.
    const QString awaiting = addReport(QStringLiteral("Alice's"), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 1 WHERE F_EPID = '%1'").arg(awaiting)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, "
                                       "F_NODETYPE, F_SEQUENCENO, F_ADTPSNID, F_AUDITOPIDX) VALUES ('%1', 16, 'A1', "
                                       "'L1', 131072, 1, 5, 0)")
                            .arg(awaiting)));
    const struct {
        qint32 scope;
        QString report;
        QString flags; // of each control: modify, add, copy, delete
        QStringList commands;
        // Expected width of the command area in pixels; -1 means that the designed width stays.
        qint32 pixels;
    } cases[] = {
        {1, m_report, QStringLiteral("1111"),
         {QStringLiteral("Audit:Req. Audit"), QStringLiteral("RefreshTotal:Refresh Total")}, 70},
        {4, awaiting, QStringLiteral("0000"),
         {QStringLiteral("AuditOpinionApprove:Approve"), QStringLiteral("AuditOpinionReject:Disapprove")}, 60},
        {2, m_report, QStringLiteral("0000"), {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        // The designed width is taken from a screen that was never loaded, because loading may
        // already change it. The temporary form is gone at the end of the statement.
        const qint32 designed = FrmExpenseItems(&m_expense, &m_items).Expense1()->UserCommandsWidth();
        auto form = loadItems(c.report, c.scope);
        ASSERT_EQ(m_expense.State, c.scope);
        EXPECT_EQ(form->Expense1()->SheetRecordset(), &m_expense.ExpensesRecordset);
        EXPECT_EQ(form->Grid1()->GridRecordset(), &items());
        // Grid and item sheet share one recordset, so a row chosen in the grid is the row the
        // sheet shows.
        EXPECT_EQ(form->ExpenseItem1()->SheetRecordset(), &items());
        for (QObject* control : {static_cast<QObject*>(form->Expense1()), static_cast<QObject*>(form->Grid1()),
                                 static_cast<QObject*>(form->ExpenseItem1()), })
            EXPECT_EQ(flags(control), c.flags) << control->objectName().toStdString();
        EXPECT_EQ(commandsOf(form->Expense1()), c.commands);
        const double tx = ui::TwipsScale::forDevice(form.get()).twipsPerPixelX();
        // The width is kept in twips, so 70 pixels become 1050 at 15 twips per pixel. The factor
        // is read from the form because it depends on the display.
        EXPECT_EQ(form->Expense1()->UserCommandsWidth(), c.pixels < 0 ? designed : qint32(c.pixels * tx));
        form->Form_Unload();
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ItemDetailScreensTest, TheReportScreensCommandStatusByFocusScopeRowsAndTheAbandonRight)
{
    // Other is a plain line edit on the form that is none of the three controls; with the focus
    // there, every status asked for is 0.
    enum class Focus { Report, Grid, Item, Other };
    const struct {
        qint32 scope;
        Focus focus;
        bool abandonRight;
        bool rows;
        // The expected answers as numbers: 1 for available, 0 for not.
        int duplicate, discard, selectAll, merge, saveQuery;
    } cases[] = {
        {1, Focus::Report, true, true, 1, 1, 1, 0, 1},
        {1, Focus::Report, false, true, 1, 0, 1, 0, 1},
        {1, Focus::Report, true, false, 1, 0, 1, 0, 1},
        // Discard is the report's wherever the focus is on the screen.
        {1, Focus::Grid, true, true, 0, 1, 1, 1, 1},
        {1, Focus::Item, true, true, 0, 1, 1, 0, 1},
        {1, Focus::Grid, false, true, 0, 0, 1, 1, 1},
        {1, Focus::Other, true, true, 0, 0, 0, 0, 0},
        {2, Focus::Report, true, true, 0, 1, 1, 0, 1},
        {2, Focus::Report, false, true, 0, 0, 1, 0, 1},
        {3, Focus::Report, true, true, 0, 1, 1, 0, 1},
        {4, Focus::Report, true, true, 0, 0, 1, 0, 1},
    };
    const QString awaiting = addReport(QStringLiteral("Alice's"), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 1 WHERE F_EPID = '%1'").arg(awaiting)));
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, "
                                       "F_NODETYPE, F_SEQUENCENO, F_ADTPSNID, F_AUDITOPIDX) VALUES ('%1', 16, 'A1', "
                                       "'L1', 131072, 1, 5, 0)")
                            .arg(awaiting)));
    for (const auto& c : cases) {
        const std::string name = "scope " + std::to_string(c.scope) + " focus " + std::to_string(int(c.focus))
            + (c.abandonRight ? "" : " no abandon right") + (c.rows ? "" : " no rows");
        // The right is asked for per scope, so the denied entry is built from it: scope 1 gives
        // "10,1,6".
        m_rights.denied = c.abandonRight ? QStringList() : QStringList{QStringLiteral("10,%1,6").arg(c.scope)};
        auto form = loadItems(c.scope == 4 ? awaiting : m_report, c.scope);
        auto* other = new QLineEdit(form.get());
        other->show();
        ItemScreenStandIn report, grid, item;
        form->replaceContentControl(QStringLiteral("Expense1"), &report);
        form->replaceContentControl(QStringLiteral("Grid1"), &grid);
        form->replaceContentControl(QStringLiteral("ExpenseItem1"), &item);
        // Takes the rows away after loading, to show that Discard needs a record even when the
        // right is there.
        if (!c.rows)
            ds().setRows(0);
        QWidget* target = c.focus == Focus::Report ? static_cast<QWidget*>(form->Expense1())
            : c.focus == Focus::Grid               ? static_cast<QWidget*>(form->Grid1())
            : c.focus == Focus::Item               ? static_cast<QWidget*>(form->ExpenseItem1())
                                                   : other;
        focus(target);
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Duplicate")), c.duplicate) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Discard")), c.discard) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), c.selectAll) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Merge Records")), c.merge) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Save Query")), c.saveQuery) << name;
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 0) << name;
        // The control's answer beats the screen's in both directions: U_No turns Duplicate from a
        // possible 1 to 0, and U_Yes turns Import from 0 to 1.
        if (c.focus == Focus::Report) {
            // The sheet's own answer stands.
            report.answer = controls::ControlStatus::U_No;
            EXPECT_EQ(form->GetControlStatus(QStringLiteral("Duplicate")), 0) << name;
            report.answer = controls::ControlStatus::U_Yes;
            EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 1) << name;
        }
        // The words go to the focused control; the selection words to its data source.
        form->FrmChildCommand(QStringLiteral("Export"));
        ItemScreenStandIn* focused = c.focus == Focus::Report ? &report
            : c.focus == Focus::Grid                          ? &grid
            : c.focus == Focus::Item                          ? &item
                                                              : nullptr;
        if (focused) {
            EXPECT_EQ(focused->commands, QStringList{QStringLiteral("Export")}) << name;
        }
        for (ItemScreenStandIn* s : {&report, &grid, &item}) {
            if (s != focused) {
                EXPECT_TRUE(s->commands.isEmpty()) << name;
            }
        }
        form->replaceContentControl(QStringLiteral("Expense1"), form->Expense1());
        form->replaceContentControl(QStringLiteral("Grid1"), form->Grid1());
        form->replaceContentControl(QStringLiteral("ExpenseItem1"), form->ExpenseItem1());
        form->Form_Unload();
    }
}

// Asks refuseLeaving directly for each change of focus; true means that the focus must stay. The
// stored description is the measure: "Hotel" while the edit is still pending, "Inn" once the item
// has been saved.
TEST_F(ItemDetailScreensTest, BetweenGridAndItemSheetOnlyTheFieldIsCommittedTowardsTheReportTheItem)
{
    auto form = loadItems(m_report, 1);
    // Reads from the server rather than from the recordset, which already holds the pending text.
    const auto description = [&] {
        return scalar(QStringLiteral("SELECT F_EPIDESCRIPT FROM TBLEXPNSITEM WHERE F_EPIID = '%1'").arg(m_hotel));
    };
    // Leaves an unsaved edit in the item. The loop below moves in both directions between grid and
    // item sheet and must find it still pending each time.
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPIDESCRIPT"), Variant::fromString(QStringLiteral("Inn"))));
    for (QWidget* from : {static_cast<QWidget*>(form->Grid1()), static_cast<QWidget*>(form->ExpenseItem1())}) {
        QWidget* to = from == form->Grid1() ? static_cast<QWidget*>(form->ExpenseItem1())
                                            : static_cast<QWidget*>(form->Grid1());
        EXPECT_FALSE(form->refuseLeaving(from, to));
        EXPECT_EQ(description(), QStringLiteral("Hotel")) << "nothing stored between the two";
        EXPECT_EQ(items().EditStatus(), Enum_EditStatus::E_Modify);
    }
    // Leaving for the report sheet leaves the item recordset, so this is the step that has to
    // store the edit.
    EXPECT_FALSE(form->refuseLeaving(form->ExpenseItem1(), form->Expense1()));
    EXPECT_EQ(description(), QStringLiteral("Inn")) << "the item is saved towards the report";
    // A registered pop-up holds the focus on every control.
    QWidget pop;
    // The form list is static and now holds a pointer to a local widget. It is reset below before
    // that widget is destroyed.
    ASSERT_EQ(MdlProcessForm::AddPopFrm(&pop), 0);
    for (QWidget* from : {static_cast<QWidget*>(form->Expense1()), static_cast<QWidget*>(form->Grid1()),
                          static_cast<QWidget*>(form->ExpenseItem1())})
        EXPECT_TRUE(form->refuseLeaving(from, form->Expense1()));
    MdlProcessForm::resetForTests();
    form->Form_Unload();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Clicks fields of the report screen and checks which value is sent with the jump and whether the
// click is then cancelled.
TEST_F(ItemDetailScreensTest, TheItemTypeJumpsWithTheTypeAndAHandledJumpEndsTheClick)
{
    auto form = loadItems(m_report, 1);
    const struct {
        const char* clicked;
        const char* column;
        qint16 answer;
        QString jump;
        bool handled;
    } cases[] = {
        {"EPITYPE_NAME", "F_EPITYPEIDX", 0, QStringLiteral("F_EPITYPEIDX=9"), true},
        {"EPITYPE_NAME", "F_EPITYPEIDX", -1, QStringLiteral("F_EPITYPEIDX=9"), false},
        {"ACC_SNAME", "F_EPID", 0, QStringLiteral("F_EPID=") + m_report, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        m_jumps.jumps.clear();
        m_jumps.answer = c.answer;
        bool cancel = false;
        // The second argument names the column whose value is sent: ACC_SNAME with F_EPID jumps
        // with the report's id. An answer of 0 sets cancel, so the click ends there; -1 leaves it
        // false and the click goes on.
        form->Jump(QLatin1String(c.clicked), Variant::fromString(QLatin1String(c.column)), cancel);
        EXPECT_EQ(m_jumps.jumps, QStringList{c.jump});
        EXPECT_EQ(cancel, c.handled);
    }
    form->Form_Unload();
}

// Records > Discard with the items' grid focused discards the approved report shown, not nothing.
TEST_F(ItemDetailScreensTest, DiscardFromTheItemsGridDiscardsTheReport)
{
    // The state is changed before the screen loads, so the opened report already carries it.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_AUDITSTIDX = 2 WHERE F_EPID = '%1'").arg(m_report)));
    auto form = loadItems(m_report, 1);
    focus(form->Grid1());
    // Makes sure that the command is on offer with the grid focused, as a discard that does
    // nothing would otherwise be hard to place.
    ASSERT_EQ(form->GetControlStatus(QStringLiteral("Discard")), 1);
    // Earlier boxes are dropped, so the check below sees only those the command brings up.
    m_boxes->clear();
    form->FrmChildCommand(QStringLiteral("Discard"));
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = '%1' AND F_ABANDONED = 1").arg(m_report)),
              QStringLiteral("1"));
    EXPECT_TRUE(m_boxes->records().isEmpty()) << "no unsupported-command box";
    form->Form_Unload();
}

// Sends the report's user commands to the screen by their tags and looks for their effect in the
// report field and in the database.
TEST_F(ItemDetailScreensTest, RefreshTotalAndAuditReachTheControllers)
{
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSITEM SET F_EPIAMOUNT = 45 WHERE F_EPIID = '%1'").arg(m_hotel)));
    auto form = loadItems(m_report, 1);
    // The total is set to a wrong 1 on purpose. Only a fresh sum over the items can turn it into
    // 45, the amount just stored for the hotel item.
    setField("F_EPTTAMOUNT", Variant::fromCurrency(Currency::fromLong(1)));
    form->reportCommand(QStringLiteral("RefreshTotal"));
    EXPECT_EQ(field("F_EPTTAMOUNT"), QStringLiteral("45"));
    form->reportCommand(QStringLiteral("Audit"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITSTIDX FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(m_report)),
              QStringLiteral("1"));
    // A word the screen does not know only has to pass without harm to the unload that follows.
    form->reportCommand(QStringLiteral("Unknown"));
    form->Form_Unload();
}

// Opens the nights screen in an editing and in a reading scope. In both the item can be neither
// added nor deleted, and its type is locked until the screen is unloaded, because the nights
// belong to a hotel item.
TEST_F(ItemDetailScreensTest, TheNightsScreenLocksTheTypeWhileOpenAndEditsOnlyTheOwnReports)
{
    const struct {
        qint32 scope;
        bool sheetModify;
        QString gridFlags;
        QStringList sheetCommands;
        int gridCommands;
    } cases[] = {
        {1, true, QStringLiteral("1111"), {QStringLiteral("UpdateTotal:Total")}, 1},
        {3, false, QStringLiteral("0000"), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        // The items are opened first because the flags set below live on their fields, and fieldOf
        // is dereferenced without a check.
        openOn(m_report, c.scope);
        // A type that may be changed before the screen opens, and the screen takes it away.
        for (const char* name : {"F_EPITYPEIDX", "EPITYPE_NAME"})
            records::RecordController::fieldOf(items(), QLatin1String(name))->Edit = true;
        // Both type fields were set to editable just before, so the false found below can only
        // come from the screen.
        auto form = loadNights(c.scope);
        EXPECT_EQ(form->ExpenseItem1()->SheetRecordset(), &items());
        EXPECT_EQ(form->Grid1()->GridRecordset(), &nights());
        EXPECT_EQ(form->ExpenseItem1()->EditModify(), c.sheetModify);
        EXPECT_FALSE(form->ExpenseItem1()->EditAddNew());
        EXPECT_FALSE(form->ExpenseItem1()->EditDelete());
        EXPECT_EQ(flags(form->Grid1()), c.gridFlags);
        EXPECT_EQ(commandsOf(form->ExpenseItem1()), c.sheetCommands);
        EXPECT_EQ(form->Grid1()->GridUserCommands().Count(), c.gridCommands);
        EXPECT_FALSE(typeEdit("F_EPITYPEIDX"));
        EXPECT_FALSE(typeEdit("EPITYPE_NAME"));
        form->Form_Unload();
        // A flag that was true has to be true again after the unload; otherwise the type would
        // stay locked on the report screen, which uses the same recordset.
        EXPECT_TRUE(typeEdit("F_EPITYPEIDX")) << "the flag the type had comes back";
        EXPECT_TRUE(typeEdit("EPITYPE_NAME"));
        EXPECT_TRUE(m_nights.HostKeyField().isEmpty()) << "the nights controller closed";
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Adds nights from three starting points: an empty grid, a current night on the last day of a year
// and a current night without a date. Each added night is undone so that the next case starts
// clean.
TEST_F(ItemDetailScreensTest, AnotherNightFollowsTheServersDateOrTheCurrentNight)
{
    auto form = loadNights(1);
    ASSERT_EQ(nights().Rows(), 0);
    // The date comes from the server, since the machine running the test may be on another day.
    const Result<double> today = m_dc->GetSysDate().toDate();
    ASSERT_TRUE(today.ok());
    // Gives an invalid date when the night has none, and drops the time of day so that only the
    // calendar day is compared.
    const auto dayOf = [this](qint32 row) {
        const Result<double> d = records::RecordController::valueOf(nights(), QStringLiteral("F_HEPIDATE"), row).toDate();
        return d.ok() ? dates::toDate(d.value()) : QDate();
    };
    // An empty grid: the day after the server's date.
    form->UserCommand(QStringLiteral("AnotherNight"));
    ASSERT_EQ(nights().Rows(), 1);
    EXPECT_EQ(dayOf(0), dates::toDate(today.value()).addDays(1));
    (void)nights().UndoRecord();

    // After the last day of a year: the first of the next.
    const Result<double> newYearsEve = dates::fromDateTime(QDate(2003, 12, 31), QTime());
    ASSERT_TRUE(newYearsEve.ok());
    // Both nights go straight into the table, so the grid sees them only after the refresh below.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_HEPIDATE, F_ROOMRATE) VALUES "
                                       "('n-eve', '%1', %2, 90), ('n-nodate', '%1', NULL, 10)")
                            .arg(m_hotel, dayValue(newYearsEve.value()))));
    (void)nights().RefreshDataSource();
    ASSERT_EQ(nights().Rows(), 2);
    // The test does not rely on the order of the rows; it looks for the night by its id and makes
    // it current.
    for (qint32 row = 1; row <= 2; ++row) {
        if (night("F_HEPITEMID", row) == QLatin1String("n-eve"))
            nights().setAbsolutePosition(row);
    }
    form->AnotherNight();
    // After the command the added night is the current record, so row 0 below reads the new date
    // and not the one it was derived from.
    ASSERT_EQ(nights().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(dayOf(0), QDate(2004, 1, 1));
    (void)nights().UndoRecord();

    // A current night without a date: a night is added, no date set.
    for (qint32 row = 1; row <= nights().Rows(); ++row) {
        if (night("F_HEPITEMID", row) == QLatin1String("n-nodate"))
            nights().setAbsolutePosition(row);
    }
    // With no date to count from, the server's date is not used in its place; the date of the new
    // night stays empty.
    form->AnotherNight();
    ASSERT_EQ(nights().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(night("F_HEPIDATE").isEmpty());
    (void)nights().UndoRecord();
    form->Form_Unload();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Enters two nights and presses the real Total button, so the way from button to controller is
// tested along with the sum.
TEST_F(ItemDetailScreensTest, TheTotalCommandSavesTheNightsAndShowsTheItemsTotal)
{
    auto form = loadNights(1);
    // The second round adds a night while the first is still being edited. The rates 80 and 20
    // make the expected total of 100.
    for (const int rate : {80, 20}) {
        form->AnotherNight();
        ASSERT_FALSE(nights().Modify(QStringLiteral("F_ROOMRATE"), Variant::fromCurrency(Currency::fromLong(rate))));
    }
    bool clicked = false;
    for (QPushButton* button : form->ExpenseItem1()->findChildren<QPushButton*>()) {
        if (button->property("Tag").toString() == QLatin1String("UpdateTotal")) {
            button->click();
            clicked = true;
        }
    }
    // Without this check a missing button would let the loop end quietly, and the failure would
    // show up only as a wrong total.
    ASSERT_TRUE(clicked);
    EXPECT_EQ(item("F_EPIAMOUNT"), QStringLiteral("100"));
    // Two stored rows show that the command also saved the last night, which was still being
    // edited at the click.
    EXPECT_EQ(count(QStringLiteral("TBLHOTELEPI"), QStringLiteral("F_EPIID = '%1'").arg(m_hotel)), QStringLiteral("2"));
    form->Form_Unload();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Both screens in each language, with the installation's scheme.
class ItemDetailScreenshotsTest : public accounts::test::ScreensTest<ItemDetailScreensTest> {};

// Fills a report with a meal and a hotel item with two nights, then takes a picture of each screen
// in the language under test.
TEST_P(ItemDetailScreenshotsTest, TheReportWithItsItemsAndTheHotelNights)
{
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_EPTITLE = 'Berlin fair' WHERE F_EPID = '%1'")
                            .arg(m_report)));
    const QString meal = addItem(m_report, 42);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSITEM SET F_EPITYPEIDX = 3, F_EPIDESCRIPT = 'Dinner with the "
                                       "customer' WHERE F_EPIID = '%1'")
                            .arg(meal)));
    // The second night has no breakfast amount, so the picture also shows an empty cell.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_HEPIDATE, F_ROOMRATE, "
                                       "F_ROOMTAX, F_BREAKFAST) VALUES ('n1', '%1', %2, 80, 8, 12), "
                                       "('n2', '%1', %3, 20, 2, NULL)")
                            .arg(m_hotel, dayValue(46100), dayValue(46101))));
    auto form = loadItems(m_report, 1, QSize(900, 660));
    grab(*form, QStringLiteral("expenses-report-items") + suffix());
    // The first screen is unloaded before the second loads, because both work on the same report
    // and item controllers.
    form->Form_Unload();
    auto nightsForm = loadNights(1, QSize(900, 560));
    grab(*nightsForm, QStringLiteral("expenses-hotel-nights") + suffix());
    nightsForm->Form_Unload();
}

// Runs the screenshots once per language; suffix() keeps the files apart.
INSTANTIATE_TEST_SUITE_P(Languages, ItemDetailScreenshotsTest,
                         testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::expenses::test
