// The screen holds no data of its own: the item is the item controller's, its nights the nights
// controller's; only the item type's Edit flag is kept, to give it back when the screen goes.
#include "frmexpenseitemhotels.h"

#include "clsexpense.h"
#include "clsexpenseitemhotels.h"
#include "clsexpenseitems.h"
#include "expensestexts.h"

#include "changeselectedrecords.h"
#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clssheetsusercommands.h"
#include "clssheetstitles.h"
#include "datevalue.h"
#include "grid.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "popupservices.h"
#include "recordcontroller.h"
#include "recordsheet.h"
#include "screenports.h"
#include "screenregistry.h"
#include "sheetfactory.h"
#include "twipsscale.h"

#include <QApplication>
#include <QResizeEvent>

#include <exception>

namespace qv::expenses {

using datasource::ClsFields;
using datasource::ClsRecordset;

namespace {

// The value of the report controller's State in which item and nights may be edited; loadData
// compares against it.
constexpr qint32 kOwnNights = 1;
const QString kNightDate = QStringLiteral("F_HEPIDATE");

// The text a night's date is written as.
QString nightText(double day)
{
    // Month and day have two digits: 5 March 2024 becomes 03/05/2024. AnotherNight hands this text
    // to Modify as if it had been typed.
    return dates::toDate(day).toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// Receives the item sheet's events, while the form itself listens to the grid. Both interfaces
// have Text, Button, ExitFocus and UserCommand, so the two listeners keep apart what goes to the
// items controller and what goes to the nights controller.
class FrmExpenseItemHotels::ItemEvents : public sheets::SheetListener {
public:
    explicit ItemEvents(FrmExpenseItemHotels& form) : m_form(form) {}
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        QWidget* main = screens::MdlProcessForm::mainWindow();
        if (m_form.m_items)
            m_form.m_items->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
        ParentForm = main;
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_items)
            m_form.m_items->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void SheetStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_item); }
    // A true Cancel keeps the focus in the sheet; the argument tells refuseLeaving to save the
    // item and not the night.
    void ExitFocus(bool& Cancel) override { Cancel = m_form.refuseLeaving(true); }
    // The sheet's one command.
    void UserCommand(const QString&) override
    {
        if (m_form.m_nights)
            (void)m_form.m_nights->UpdateTotal();
    }

private:
    FrmExpenseItemHotels& m_form;
};

void FrmExpenseItemHotels::registerScreen(ClsExpense* expense, ClsExpenseItems* items, ClsExpenseItemHotels* nights)
{
    const QString name = QLatin1String(kFormName);
    // One null pointer is enough to remove the screen. The factory below copies the raw pointers,
    // so the registration has to be removed before any of the three controllers is destroyed.
    if (!expense || !items || !nights) {
        screens::ScreenRegistry::instance().remove(name);
        return;
    }
    screens::ScreenRegistry::instance().add(
        name, [expense, items, nights] { return std::make_unique<FrmExpenseItemHotels>(expense, items, nights); });
}

FrmExpenseItemHotels::FrmExpenseItemHotels(ClsExpense* expense, ClsExpenseItems* items, ClsExpenseItemHotels* nights,
                                           QWidget* parent)
    : screens::ChildForm(QLatin1String(kFormName), parent), m_expense(expense), m_items(items), m_nights(nights),
      m_itemEvents(std::make_unique<ItemEvents>(*this))
{
    setWindowTitle(QLatin1String(kFormName));
    // Designed at 8640 x 6975 twips; the framework fits it to the main window's screen area.
    resize(ui::twipsToPixels(8640), ui::twipsToPixels(6975));
    // The cast gives null when the factory returns nothing or another kind of sheet. The form is
    // then still built with its grid, and loadStyleAndTitles reports the missing sheet.
    m_item = qobject_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.ExpenseItem"), this));
    if (m_item) {
        m_item->setObjectName(QStringLiteral("ExpenseItem1"));
        m_item->setCaption(QStringLiteral("ExpenseItem"));
        QFont captionFont(QStringLiteral("MS Sans Serif"));
        captionFont.setPointSizeF(9.75);
        m_item->setCaptionFont(captionFont);
        // The item is changed here, never added, copied or deleted: no record buttons, but the strip
        // that holds the Total command (a sheet without a frame style places no user commands).
        m_item->setStyle(qint32(controls::SheetStyle::CaptionTab));
        m_item->setEditDelete(false);
        m_item->setEditAddNew(false);
        m_item->setEditCopy(false);
        m_item->addListener(m_itemEvents.get());
    }
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setStyle(qint32(controls::GridStyle::CaptionAndButtons));
    m_grid->setCaptionFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_grid->setFontSize(8.25F);
    m_grid->setUserCommandsAutoSize(true);
    m_grid->setUserCommandsWidth(840);
    m_grid->setUserCommandsFontSize(8.25F);
    m_grid->addListener(this);
    if (m_item)
        addContentControl(m_item->objectName(), m_item, m_item);
    addContentControl(QStringLiteral("Grid1"), m_grid, m_grid);
    records::recordscreens::placeSheetAbove(*this, m_item, *m_grid, &layoutOf);
}

FrmExpenseItemHotels::~FrmExpenseItemHotels()
{
    // Gives the type's Edit flag back even when the form is destroyed without an earlier unload,
    // so the items controller must still exist here. After an earlier unload there is no flag left
    // to restore.
    unbindData();
}

std::optional<FrmExpenseItemHotels::Layout>
FrmExpenseItemHotels::layoutOf(double w, double h, double x, double y,
                               const records::recordscreens::SheetReadBack& sheetReadBack)
{
    // At 15 twips per pixel the limit is 750 twips; a window of exactly that width or height gets
    // no layout.
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    Layout l;
    // Margins are 5 pixels. For 8640 x 6975 twips at 15 twips per pixel, the sheet lies at 75, 75
    // and is 8490 wide and (6975 - 225) / 3 = 2250 high. The grid then starts at 75 + 2250 + 75 =
    // 2400, is 4500 high and ends at 6900, one margin above the bottom.
    l.sheet = QRectF(5 * x, 5 * y, w - 10 * x, (h - 15 * y) / 3);
    // The sheet may settle on another height than it was given, so the grid is placed under the
    // height read back. With 2100 instead of 2250 the grid starts at 2250. Its own height still
    // comes from the window.
    const QRectF placed = sheetReadBack ? sheetReadBack(l.sheet) : l.sheet;
    l.lower = QRectF(5 * x, placed.top() + placed.height() + 5 * y, w - 10 * x, (h - 15 * y) * 2 / 3);
    return l;
}

void FrmExpenseItemHotels::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    // Needs the grid to exist. Qt holds back the resize event of a hidden widget until it is about
    // to be shown, so the resize in the constructor does not get here early.
    records::recordscreens::placeSheetAbove(*this, m_item, *m_grid, &layoutOf);
}

bool FrmExpenseItemHotels::bound() const
{
    // The flag alone is not enough: both controls must also still hold their data source, since
    // GetControlStatus passes one of them on.
    return m_bound && m_item && m_item->SheetRecordset() && m_grid->GridRecordset();
}

qv::Status FrmExpenseItemHotels::loadStyleAndTitles()
{
    // loadData uses m_item without a check, so this has to have succeeded before it runs.
    if (!m_item)
        return qv::ErrorInfo::make(qv::err::ItemNotFound, QStringLiteral("ZKPSheets.ExpenseItem"), formName());
    return records::recordscreens::styleWithTitles(*this, m_item, QStringLiteral("ExpenseItem"), *m_grid,
                                                    QStringLiteral("ExpenseItemHotels"));
}

qv::Status FrmExpenseItemHotels::loadData()
{
    const qv::Status failed = qv::ErrorInfo{0, formName(), QStringLiteral("MyOpenRecordset")};
    // The order follows the data: the report first, then the items of its current record, then the
    // nights of the current item. The chain stops at the first failure, before anything is bound
    // or locked.
    if (!m_expense || !m_items || !m_nights || m_expense->MyOpenRecordset(0) != 0 || m_items->MyOpenRecordset() != 0
        || m_nights->MyOpenRecordset() != 0)
        return failed;
    const bool own = m_expense->State == kOwnNights;
    m_item->setEditModify(own);
    // The nights are editable exactly when the item is.
    const bool editable = m_item->EditModify();
    m_grid->setEditModify(editable);
    m_grid->setEditAddNew(editable);
    m_grid->setEditCopy(editable);
    m_grid->setEditDelete(editable);
    // The type decides that the item has nights: it stays while they are shown.
    ClsRecordset& items = m_items->ExpenseItemsRecordset;
    // Remembered before the loop below sets the flag to false; the other way round, false would be
    // given back and the type would stay locked. For the same reason restoreTypeEdit has to run
    // between two loads.
    if (ClsFields* type = records::RecordController::fieldOf(items, QStringLiteral("F_EPITYPEIDX")))
        m_typeEdit = type->Edit;
    for (const char* name : {"F_EPITYPEIDX", "EPITYPE_NAME"}) {
        if (ClsFields* f = records::RecordController::fieldOf(items, QLatin1String(name)))
            f->Edit = false;
    }
    m_grid->setGridRecordset(&m_nights->ExpenseItemHotels);
    m_item->setSheetRecordset(&items);
    m_bound = true;
    // The commands exist in the own scope alone, so elsewhere the total cannot be asked for and no
    // night can be added through them.
    if (own) {
        // The width is 70 pixels given in twips, for example 1050 at 15 twips per pixel.
        m_item->setUserCommandsWidth(qint32(70 * ui::TwipsScale::forDevice(this).twipsPerPixelX()));
        (void)m_item->SheetUserCommands().Add(QStringLiteral("UpdateTotal"), ExpensesTexts::text(ExpensesTexts::Total));
        (void)m_grid->GridUserCommands().Add(QStringLiteral("AnotherNight"),
                                             ExpensesTexts::text(ExpensesTexts::AnotherNight),
                                             controls::UserCommandStyle::CaptionBar);
    }
    m_item->InitDisplay();
    m_grid->InitDisplay();
    return {};
}

void FrmExpenseItemHotels::restoreTypeEdit()
{
    // There is no flag when the load stopped before the type was locked, or when the items have no
    // F_EPITYPEIDX field.
    if (!m_typeEdit || !m_items)
        return;
    for (const char* name : {"F_EPITYPEIDX", "EPITYPE_NAME"}) {
        // Both fields get the flag that was read from F_EPITYPEIDX; the name field's own flag is
        // not kept separately.
        if (ClsFields* f = records::RecordController::fieldOf(m_items->ExpenseItemsRecordset, QLatin1String(name)))
            f->Edit = *m_typeEdit;
    }
    // Makes a further call do nothing, as unbindData may run at unload and again in the
    // destructor.
    m_typeEdit.reset();
}

void FrmExpenseItemHotels::unbindData()
{
    // Grid and sheet let go of their data before the type field becomes editable again.
    records::recordscreens::unbind(m_grid, m_item);
    restoreTypeEdit();
    m_bound = false;
}

void FrmExpenseItemHotels::exitRecordsets()
{
    // The report and the items are not closed here, although loadData opened them as well; their
    // controllers keep their rows after the screen has gone.
    if (m_nights)
        m_nights->MyCloseRecordset();
}

int FrmExpenseItemHotels::GetControlStatus(const QString& command)
{
    if (!bound())
        return 0;
    const Control* active = activeControl();
    // A command applies to the control in use, so with neither the grid nor the sheet active the
    // answer is 0.
    if (!active || !active->control || (active->widget != m_grid && active->widget != m_item))
        return 0;
    const bool grid = active->widget == m_grid;
    // The control's own answer is not final: decide weighs it together with the data source of the
    // same control, and the last argument says whether that is the grid.
    return records::recordscreens::decide(active->control->GetControlStatus(command), command,
                                           grid ? m_grid->GridRecordset() : m_item->SheetRecordset(), grid);
}

void FrmExpenseItemHotels::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    if (!active || (active->widget != m_grid && active->widget != m_item))
        return;
    records::recordscreens::carryOut(active, active->widget == m_grid ? m_grid->GridRecordset()
                                                                       : m_item->SheetRecordset(),
                                      command);
}

// True means the focus must stay. The steps run in order: focus in another window lets go without
// saving, an open pop-up holds the focus, and otherwise the record is saved.
bool FrmExpenseItemHotels::refuseLeaving(bool sheet)
{
    // Another window taking the focus (a pop-up's own, a message box) holds nothing here.
    if (const QWidget* now = QApplication::focusWidget(); now && now->window() != window())
        return false;
    if (!screens::MdlProcessForm::PopFrms().isEmpty())
        return true;
    // Item and night are different records: leaving either saves it.
    return sheet ? (m_item && m_item->Save()) : m_grid->Save();
}

void FrmExpenseItemHotels::AnotherNight()
{
    ClsRecordset* nights = m_grid->GridRecordset();
    if (!nights)
        return;
    try {
        // Stays empty when no date can be found; the night is then still added, but without a
        // date.
        std::optional<double> after;
        if (nights->Rows() < 1) {
            // A function given through setToday replaces the server's date completely: when it
            // returns nothing, the server is not asked.
            if (m_today)
                after = m_today();
            else if (client::MdlDataCenter* dc = records::recordServices().dataCenter) {
                const Result<double> today = dc->GetSysDate().toDate();
                if (today.ok())
                    after = today.value();
            }
        } else {
            // Read before the add command, because afterwards the current row is the new night. A
            // current night of 28 February 2023 gives day + 1, written as 03/01/2023.
            const Variant last = records::RecordController::valueOf(*nights, kNightDate);
            if (!last.isMissing()) {
                const Result<double> day = last.toDate();
                if (day.ok())
                    after = day.value();
            }
        }
        (void)m_grid->ControlCommand(QStringLiteral("Add New Record"));
        // Written as typed, so the data source's rules and the item's dates apply.
        if (after)
            (void)nights->Modify(kNightDate, Variant::fromString(nightText(*after + 1)));
    } catch (const std::exception&) {
        // The command ends quietly.
    }
}

void FrmExpenseItemHotels::Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel)
{
    (void)FieldName;
    ClsRecordset* source = m_grid->GridRecordset();
    screens::ScreenJumps* jumps = records::recordServices().jumps;
    if (!source || !jumps)
        return;
    // JumpValue holds a column name, not the value to jump to; the value is looked up under that
    // name in the current night.
    const QString column = JumpValue.displayText();
    // An answer of 0 sets Cancel; with any other answer, Cancel keeps the value it came with.
    if (jumps->ChildFrmJump(column, records::RecordController::valueOf(*source, column), source) == 0)
        Cancel = true;
}

void FrmExpenseItemHotels::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                                controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    // The main window is used as the owner of a pop-up and is also handed back through ParentForm,
    // even when there is no nights controller to ask.
    QWidget* main = screens::MdlProcessForm::mainWindow();
    if (m_nights)
        m_nights->TextEvents(main, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    ParentForm = main;
}

void FrmExpenseItemHotels::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_nights)
        m_nights->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
}

void FrmExpenseItemHotels::GridStatusChange()
{
    records::recordscreens::refreshCommands(*this, m_grid);
}

void FrmExpenseItemHotels::ExitFocus(bool& Cancel)
{
    // Overwrites whatever Cancel held. False as the argument picks the grid, so the current night
    // is saved and not the item.
    Cancel = refuseLeaving(false);
}

void FrmExpenseItemHotels::ChangenSelectedRecordset()
{
    shell::ChangeSelectedRecords(*m_grid);
}

// The grid's one command.
void FrmExpenseItemHotels::UserCommand(const QString&)
{
    // The command's name is not looked at, so a second command added to the grid would also add a
    // night until the names are told apart here.
    AnotherNight();
}

} // namespace qv::expenses
