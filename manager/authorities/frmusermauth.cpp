// The screen's own parts are the frame, the following of the current user and the save-all test;
// the user block brings the list and its save, the grid units their rows and saves.
#include "frmusermauth.h"

#include "moduleauthoritygrid.h"
#include "moduleauthorityport.h"
#include "recordtypetable.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"
#include "useradmin.h"

#include "clsrecordset.h"
#include "grid.h"
#include "recordset.h"
#include "recordsheet.h"
#include "sheetfactory.h"
#include "updateslock.h"

#include <QCloseEvent>

namespace qv::manager::authorities {

using users::kUserManage;
using users::kUserRightManage;

namespace {

constexpr int kMargin = 5;
constexpr int kSmallest = 50;

// Holds the process-wide factory in a function-local static, made on the first call, so a
// registration at start-up can plug into it whatever the initialisation order. Until then it is an
// empty function, which tests false and gives the screen no unit.
LowerGridFactory& pluggedRecordGrid()
{
    static LowerGridFactory factory;
    return factory;
}
LowerGridFactory& pluggedQuotaGrid()
{
    static LowerGridFactory factory;
    return factory;
}

// The record-type table's reads through the data session.
class DataPortReader final : public RecordTypeReader {
public:
    explicit DataPortReader(DataPort& data) : m_data(data) {}
    std::int32_t OpenRecordsetByString(Recordset& rs, const QString& text, ErrorInfo& error) override
    {
        // A negative answer means failure, and only then is error filled from the session;
        // otherwise the caller's error stays as it was.
        const qint32 answer = m_data.OpenRecordsetByString(rs, text);
        if (answer < 0)
            error = m_data.errInfo();
        return answer;
    }

private:
    DataPort& m_data;
};

void report(const QString& source, std::int32_t number, const QString& description)
{
    MdlProcess::ReportError(source, number, description);
}

// Null when the session has no managing center; the constructor passes that null on to the
// functions that make the default ports.
proxy::ManagingCenter* managingCenterOf(ManagerSession& session)
{
    return session.g_ManagingCenter ? session.g_ManagingCenter->managingCenter() : nullptr;
}

// The fields the screen adds to the block's thirty: the user's two module masks.
void DefineModuleMaskFields(datasource::ClsRecordset& rs)
{
    // Runs inside InitUserBlock, after the block's own fields. The order of the names fixes the
    // numbers: F_RMODULEAUTH becomes field 31 and F_AMODULEAUTH field 32.
    for (const char* name : {"F_RMODULEAUTH", "F_AMODULEAUTH"}) {
        datasource::ClsFields* field = rs.Add(QString::fromLatin1(name));
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = datasource::Enum_FieldType::F_Numeral;
        field->NumType = datasource::Enum_NumType::N_Integer;
        field->Edit = true;
    }
}

// Returns 0 both when nobody is signed in and when the question fails, so every right tested on
// the result then reads as absent. Only the failure is reported.
qint32 administratorModulesOf(DataPort& data)
{
    const std::shared_ptr<RightsPort> me = data.MyInfo();
    if (!me)
        return 0;
    const Result<qint32> modules = me->ModuleAuthorities();
    if (!modules.ok()) {
        MdlProcess::ReportError(modules.error().source, qint32(modules.error().number), modules.error().description);
        return 0;
    }
    return modules.value();
}

} // namespace

void LowerGrid::Reload()
{
    if (datasource::ClsRecordset* rs = DataSource())
        (void)rs->RefreshDataSource();
}

// Three parts of 3/9, 2/9 and 4/9 between four margins. For 800 by 620, rest is 600: the sheet
// gets y 5 and height 200, the module grid y 210 and height 133, the lower grid y 348 and height
// 266. Integer division loses a pixel here, which widens the bottom margin to 6.
UserMAuthLayout userMAuthLayout(int w, int h)
{
    if (w <= kSmallest || h <= kSmallest)
        return {};
    const int rest = h - 4 * kMargin;
    UserMAuthLayout places;
    places.sheet = QRect(kMargin, kMargin, w - 2 * kMargin, rest / 3);
    // Multiplied before divided: 600 * 2 / 9 gives 133, while 600 / 9 * 2 would give 132.
    places.moduleGrid = QRect(kMargin, places.sheet.y() + places.sheet.height() + kMargin, w - 2 * kMargin, rest * 2 / 9);
    places.lowerGrid = QRect(kMargin, places.moduleGrid.y() + places.moduleGrid.height() + kMargin, w - 2 * kMargin,
                             rest * 4 / 9);
    return places;
}

// The two swap commands of the lower grids.
class frmUserMAuth::LowerGridCommands final : public grid::GridListener {
public:
    explicit LowerGridCommands(frmUserMAuth& screen) : m_screen(screen) {}
    // One listener serves both lower grids, so the command name alone picks the direction. Names
    // are compared without regard to case and others are ignored. The result is dropped because a
    // refused swap just leaves the visible grid in place.
    void UserCommand(const QString& Name) override
    {
        if (Name.compare(QLatin1String("ShowUserQuota"), Qt::CaseInsensitive) == 0)
            (void)m_screen.ShowUserQuota();
        else if (Name.compare(QLatin1String("ShowUserAAuth"), Qt::CaseInsensitive) == 0)
            (void)m_screen.ShowUserAAuth();
    }

private:
    frmUserMAuth& m_screen;
};

// Reaches only screens constructed afterwards, since each constructor takes its own copy of the
// factory.
void frmUserMAuth::plugRecordGrid(LowerGridFactory factory)
{
    pluggedRecordGrid() = std::move(factory);
}

void frmUserMAuth::plugQuotaGrid(LowerGridFactory factory)
{
    pluggedQuotaGrid() = std::move(factory);
}

// A factory handed over in ports is moved in; the process-wide one is copied, so that later
// screens still find it. The ports, the sheet and the grids must exist before the block is made,
// and the block before Form_Load, which works through it.
frmUserMAuth::frmUserMAuth(const ScreenContext& context, Ports ports)
    : QWidget(context.clientArea), m_main(&context.main), m_navigation(context.navigation),
      m_admin(std::move(ports.admin)), m_modulePort(std::move(ports.modules)),
      m_recordFactory(ports.recordGrid ? std::move(ports.recordGrid) : pluggedRecordGrid()),
      m_quotaFactory(ports.quotaGrid ? std::move(ports.quotaGrid) : pluggedQuotaGrid())
{
    setObjectName(QStringLiteral("frmUserMAuth"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    proxy::ManagingCenter* center = managingCenterOf(context.session);
    // Only a port the caller did not supply is made here. Both are dereferenced unconditionally
    // later, so neither may stay null.
    if (!m_admin)
        m_admin = users::userAdminPortOrNone(center);
    if (!m_modulePort)
        m_modulePort = moduleAuthorityPortOver(center);

    m_sheet = dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.UserInfo"), this));
    Q_ASSERT(m_sheet != nullptr);
    m_sheet->setObjectName(QStringLiteral("sheetUserText"));
    m_sheet->setStyle(1);
    // The grids are children of the screen and are deleted by the QWidget base, after the
    // destructor body and the members. The units holding references to them therefore go first.
    const auto makeGrid = [this](const char* name) {
        auto* grid = new grid::Grid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setEnableSum(false);
        grid->setEnableSortOrder(false);
        return grid;
    };
    m_gridMAuth = makeGrid("gridUserMAuth");
    m_gridMAuth->setEditAddNew(false);
    m_gridMAuth->setEditCopy(false);
    m_gridMAuth->setEditDelete(false);
    m_gridAAuth = makeGrid("gridUserAAuth");
    m_gridAAuth->setEditAddNew(false);
    m_gridAAuth->setEditCopy(false);
    m_gridAAuth->setEditDelete(false);
    m_gridAAuth->setEnableList(true);
    m_gridQuota = makeGrid("gridUserQuota");

    DataPort* data = context.session.g_DataCenter.get();
    users::UserBlockSession session{data ? *data : noDataSession(), *m_admin, context.session.g_MyInfo.get(),
                                    m_navigation};
    // The block gets the address of m_pendingNewUserId. This class itself only ever assigns -1, so
    // the id of an added user arrives through that pointer, and UpdateRecordAfter picks it up.
    m_block = std::make_unique<users::UserBlock>(session, *this, *m_sheet,
                                                 users::UserSaveOptions::userAuthorities(&m_pendingNewUserId));
    Form_Load();
}

// The order matters: rsSaleUserList() goes through m_block, and the module grid's unit was built
// on that list, so the block is released last. The grids outlive m_commands, so it must be taken
// off them here.
frmUserMAuth::~frmUserMAuth()
{
    // Form_Unload: the list's followers first, then the grids' units and the list.
    if (datasource::ClsRecordset* list = rsSaleUserList())
        list->removeListener(this);
    m_sheet->removeListener(this);
    if (m_commands) {
        m_gridAAuth->removeListener(m_commands.get());
        m_gridQuota->removeListener(m_commands.get());
    }
    m_module.reset();
    m_record.reset();
    m_quota.reset();
    m_block.reset();
}

void frmUserMAuth::Form_Load()
{
    DataPort& data = m_block->session().data;
    // The record types, once per process (the module bits come with the module grid's unit,
    // which needs the list).
    if (!g_RecordTypesLoaded()) {
        // The reader is needed for this one call only. The answer is not used, so the load goes on
        // either way, with report passed along for errors.
        DataPortReader reader(data);
        (void)ensureRecordTypesLoaded(reader, report);
    }
    // The sheet and the list, opened on row 1 without a move.
    InitUserSheet();
    // The module grid.
    ModuleAuthorityGrid::Hooks hooks;
    // The module grid's unit can ask for the whole screen to be saved, which includes its own
    // grid's Save. The hooks capture this, which holds because the unit is destroyed before the
    // screen.
    hooks.savePendingEdits = [this] { return SavePendingEdits(); };
    hooks.commandState = [this](grid::Grid& grid) {
        if (m_main)
            m_main->UpdateCommandState(&grid);
    };
    hooks.ownRightsChanged = [this] { SetEditSwitches(); };
    // Takes the list by reference, so InitUserSheet must already have created it.
    m_module = std::make_unique<ModuleAuthorityGrid>(ModuleAuthorityGrid::Twin::User, *m_gridMAuth, *rsSaleUserList(),
                                                     data, *m_modulePort, std::move(hooks));
    m_module->InitModuleAuthorityBits();
    m_module->InitGrid();
    // The record grid and the quota grid, when their units are there.
    m_commands = std::make_unique<LowerGridCommands>(*this);
    m_gridAAuth->addListener(m_commands.get());
    m_gridQuota->addListener(m_commands.get());
    // The unit stays null when the factory is empty or returns nothing, which is why m_record and
    // m_quota are tested wherever they are used.
    if (m_recordFactory)
        m_record = m_recordFactory(*this, *m_gridAAuth);
    if (m_record)
        m_record->SetUp();
    if (m_quotaFactory)
        m_quota = m_quotaFactory(*this, *m_gridQuota);
    if (m_quota)
        m_quota->SetUp();
    // The remembered user; a match on row 1 moves nothing.
    rsSaleUserList()->addListener(this);
    // The screen starts listening just before this, so a move to the remembered user reaches
    // MoveRecordAfter and fills the grids for that user. Listening sooner would be too early,
    // because reloadGrids uses m_module untested.
    PositionOnCurrentUser();
    // No user added yet; the captions; the quota grid waits for its swap.
    m_pendingNewUserId = -1;
    m_sheet->setCaption(AdminTexts::text(900));
    m_gridMAuth->setCaption(AdminTexts::text(903));
    m_gridAAuth->setListCaption(AdminTexts::text(2700));
    m_gridAAuth->setCaption(AdminTexts::text(904));
    m_gridQuota->setCaption(AdminTexts::text(905));
    // Both lower grids occupy the same rectangle, so exactly one may be visible; the screen opens
    // with the record grid.
    m_gridQuota->setVisible(false);
    m_gridMAuth->InitDisplay();
    // Added last, so the sheet's status changes and focus exits during the load do not call back
    // into the screen.
    m_sheet->addListener(this);
}

void frmUserMAuth::InitUserSheet()
{
    m_block->InitUserBlock([](datasource::ClsRecordset& rs) { DefineModuleMaskFields(rs); });
}

void frmUserMAuth::PositionOnCurrentUser()
{
    m_block->PositionOnCurrentUser();
}

// Two separate rights decide: kUserManage opens the sheet and the list, kUserRightManage the lower
// grids. An administrator with only the second can edit quotas and record rights but not the users
// themselves. Needs m_module, so it cannot run before that unit is made.
void frmUserMAuth::SetEditSwitches()
{
    const qint32 modules = administratorModulesOf(m_block->session().data);
    const bool manage = (modules & kUserManage) != 0;
    const bool rights = (modules & kUserRightManage) != 0;
    m_sheet->setEditAddNew(manage);
    m_sheet->setEditDelete(manage);
    m_sheet->setEditModify(manage);
    m_sheet->setEditCopy(false);
    // The same switches go to the data source as well as to the control, so that both agree on
    // what may be edited.
    if (datasource::ClsRecordset* list = rsSaleUserList()) {
        list->EditAddNew = manage;
        list->EditDelete = manage;
        list->EditModify = manage;
        list->EditCopy = false;
    }
    m_module->ApplyEditRights();
    // With addAndDelete false, as for the record grid, rows can be changed but not added or
    // removed; the quota grid allows all three. The widget is switched even while its unit or data
    // source does not exist.
    const auto lower = [rights](grid::Grid& grid, LowerGrid* unit, bool addAndDelete) {
        grid.setEditAddNew(addAndDelete && rights);
        grid.setEditDelete(addAndDelete && rights);
        grid.setEditModify(rights);
        grid.setEditCopy(false);
        grid.setEnableSortOrder(false);
        if (datasource::ClsRecordset* rs = unit ? unit->DataSource() : nullptr) {
            rs->EditAddNew = addAndDelete && rights;
            rs->EditDelete = addAndDelete && rights;
            rs->EditModify = rights;
            rs->EditCopy = false;
        }
    };
    lower(*m_gridAAuth, m_record.get(), false);
    lower(*m_gridQuota, m_quota.get(), true);
}

// Each Save answers True for a refusal, so the first True ends the chain and the controls after it
// are not asked.
bool frmUserMAuth::SavePendingEdits()
{
    if (m_sheet->Save())
        return true;
    if (m_gridMAuth->Save())
        return true;
    if (m_gridAAuth->Save())
        return true;
    // The hidden one of the two lower grids is asked too, so a change pending there also holds
    // back a close or a swap.
    return m_gridQuota->Save();
}

void frmUserMAuth::UserShowRefresh()
{
    (void)SavePendingEdits();
    // The list is read first, because the grids below show rows for its current user.
    if (datasource::ClsRecordset* list = rsSaleUserList())
        (void)list->RefreshDataSource();
    if (datasource::ClsRecordset* rs = m_module->dataSource())
        (void)rs->RefreshDataSource();
    for (LowerGrid* unit : {m_record.get(), m_quota.get()})
        if (datasource::ClsRecordset* rs = unit ? unit->DataSource() : nullptr)
            (void)rs->RefreshDataSource();
}

// The answer is the reverse of SavePendingEdits: True there means refused, which is False here,
// with the grids left as they are.
bool frmUserMAuth::ShowUserQuota()
{
    if (SavePendingEdits())
        return false;
    swapLowerGrids(true);
    return true;
}

bool frmUserMAuth::ShowUserAAuth()
{
    if (SavePendingEdits())
        return false;
    swapLowerGrids(false);
    return true;
}

void frmUserMAuth::swapLowerGrids(bool showQuota)
{
    ui::UpdatesLock lock(this);
    m_gridAAuth->setVisible(!showQuota);
    m_gridQuota->setVisible(showQuota);
}

// The data source is tested here and not left to Reload, because a unit may override Reload and
// build rows without making that test.
void frmUserMAuth::reloadGrids()
{
    // A grid whose data source does not exist yet (the record grid before its first scope choice)
    // is skipped.
    m_module->Reload();
    for (LowerGrid* unit : {m_record.get(), m_quota.get()})
        if (unit != nullptr && unit->DataSource() != nullptr)
            unit->Reload();
}

void frmUserMAuth::MoveRecordAfter()
{
    // The block has already remembered the user (g_CurrentUserID).
    reloadGrids();
}

// Undoing a new row must refill the grids, which NewRecordAfter had emptied.
void frmUserMAuth::UndoRecordAfter()
{
    reloadGrids();
}

void frmUserMAuth::NewRecordAfter()
{
    // The new row has no id and no masks yet: each grid is rebuilt for it.
    if (datasource::ClsRecordset* rs = m_module->dataSource()) {
        // The old rows are replaced by an empty recordset before the refresh; otherwise the
        // refresh would start from the previous user's rows.
        rs->SFRecordset = Recordset();
        (void)rs->RefreshDataSource();
    }
    for (LowerGrid* unit : {m_record.get(), m_quota.get()})
        if (datasource::ClsRecordset* rs = unit ? unit->DataSource() : nullptr) {
            rs->SFRecordset = Recordset();
            (void)rs->RefreshDataSource();
        }
}

// Runs after every save of the list, but goes on to the search only when a user was added. With 57
// pending and ids 12, 30 and 57 in the list, the loop stops at row 3 and makes it current. Rows
// count from 1.
void frmUserMAuth::UpdateRecordAfter()
{
    // The block has already read the list again when the saved user left the filter.
    reloadGrids();
    if (m_pendingNewUserId == -1)
        return;
    datasource::ClsRecordset* list = rsSaleUserList();
    const datasource::ClsFields* uid = list->Item(QStringLiteral("F_UID"));
    const qint32 rows = list->Rows();
    for (qint32 row = 1; uid != nullptr && row <= rows; ++row) {
        // A row whose id is missing or does not convert to a number is passed over and never
        // matches.
        const Result<qint32> id = uid->GetValue(row).toLong();
        if (!uid->GetValue(row).isMissing() && id.ok() && id.value() == m_pendingNewUserId) {
            list->setAbsolutePosition(row);
            break;
        }
    }
    // Cleared even when no row matched, for instance because the filter hides the new user, so a
    // later ordinary save does not search again.
    m_pendingNewUserId = -1;
}

void frmUserMAuth::SheetStatusChange()
{
    if (m_main)
        m_main->UpdateCommandState(m_sheet);
}

// Cancel is only ever set, never cleared, so a refusal already recorded by the caller stands.
void frmUserMAuth::ExitFocus(bool& Cancel)
{
    if (SavePendingEdits())
        Cancel = true;
}

void frmUserMAuth::closeEvent(QCloseEvent* event)
{
    // Asked once and kept, since the call itself performs saves. The flag is written on both
    // outcomes, so a successful close also clears an earlier refusal.
    const bool refused = SavePendingEdits();
    m_navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmUserMAuth::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const UserMAuthLayout places = userMAuthLayout(width(), height());
    // The layout is empty at 50 pixels or less; the controls then keep their previous places.
    if (places.sheet.isEmpty())
        return;
    ui::UpdatesLock lock(this);
    m_sheet->setGeometry(places.sheet);
    m_gridMAuth->setGeometry(places.moduleGrid);
    m_gridAAuth->setGeometry(places.lowerGrid);
    // The hidden grid is placed along with the visible one, so a swap needs no new layout.
    m_gridQuota->setGeometry(places.lowerGrid);
}

void registerUserAuthorityScreen()
{
    // Runs each time the screen is asked for. No ports are passed, so the session's ports and the
    // plugged factories apply, and the context's client area becomes the parent that owns the
    // screen.
    ScreenFactories::add(QStringLiteral("frmUserMAuth"), [](const ScreenContext& context) -> QWidget* {
        return new frmUserMAuth(context);
    });
}

} // namespace qv::manager::authorities
