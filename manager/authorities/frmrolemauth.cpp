// The screen's own parts are the frame, the following of the current role and the save-all test;
// the role block brings the list and its save, the grid units their rows and saves.
#include "frmrolemauth.h"

#include "authoritytexts.h"
#include "frmusermauth.h"
#include "moduleauthoritygrid.h"
#include "moduleauthorityport.h"
#include "recordauthgrid.h"
#include "recordtypetable.h"

#include "roleadmin.h"

#include "admintexts.h"
#include "flagscope.h"
#include "frmglobalmain.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsrecordset.h"
#include "grid.h"
#include "gridlistener.h"
#include "recordset.h"
#include "updateslock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

#include <utility>

namespace qv::manager::authorities {

namespace {

// The record-type table's reads through the data session.
class RoleScreenTypeReader final : public RecordTypeReader {
public:
    explicit RoleScreenTypeReader(DataPort& data) : m_data(data) {}
    std::int32_t OpenRecordsetByString(Recordset& rs, const QString& text, ErrorInfo& error) override
    {
        const qint32 answer = m_data.OpenRecordsetByString(rs, text);
        if (answer < 0)
            error = m_data.errInfo();
        return answer;
    }

private:
    DataPort& m_data;
};

// An administrator session that is not there: every role call fails with that reason.
class NoRoleAdmin final : public org::RoleAdminPort {
public:
    std::shared_ptr<org::SysRolesPort> Roles() override { return nullptr; }
    qint32 AddToRole(qint32, qint32) override { return -1; }
    qint32 RemoveFromRole(qint32, qint32) override { return -1; }
    ErrorInfo errInfo() override
    {
        return ErrorInfo{quint32(-1), QStringLiteral("ManagingCenter"), QStringLiteral("No administrator session.")};
    }
};

// A data session without a server frame: the role list's read fails with the session's reason.
class NoFrames final : public org::FramePort {
public:
    qint32 OpenRecordset(Recordset&, const QString&, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return -1;
    }
};

void reportRoleScreenError(const QString& source, std::int32_t number, const QString& description)
{
    MdlProcess::ReportError(source, number, description);
}

} // namespace

// The role list grid's events the screen answers itself (the block answers its cell button).
class frmRoleMAuth::RoleListEvents final : public grid::GridListener {
public:
    explicit RoleListEvents(frmRoleMAuth& screen) : m_screen(screen) { m_screen.m_gridRoles->addListener(this); }
    ~RoleListEvents() override { m_screen.m_gridRoles->removeListener(this); }
    RoleListEvents(const RoleListEvents&) = delete;
    RoleListEvents& operator=(const RoleListEvents&) = delete;

    void GridStatusChange() override
    {
        if (m_screen.m_session.main)
            m_screen.m_session.main->UpdateCommandState(m_screen.m_gridRoles);
    }
    void ExitFocus(bool& Cancel) override
    {
        // The focus going to a window of its own (the description pop-up, a question) saves nothing.
        const QWidget* now = QApplication::focusWidget();
        if (now != nullptr && now->window() != m_screen.window())
            return;
        if (m_screen.SavePendingEdits())
            Cancel = true;
    }

private:
    frmRoleMAuth& m_screen;
};

// A grid below the role list took the focus: a role change still pending (its focus went to a
// question first, the delete question among them) is saved now, and the list keeps the focus when
// it cannot be.
class frmRoleMAuth::LowerGridEvents final : public grid::GridListener {
public:
    LowerGridEvents(frmRoleMAuth& screen, grid::Grid* grid) : m_screen(screen), m_grid(grid) { m_grid->addListener(this); }
    ~LowerGridEvents() override { m_grid->removeListener(this); }
    LowerGridEvents(const LowerGridEvents&) = delete;
    LowerGridEvents& operator=(const LowerGridEvents&) = delete;

    void EnterFocus() override
    {
        if (m_entering)
            return;
        m_entering = true;
        if (m_screen.saveRoleList())
            m_screen.m_gridRoles->setFocus();
        m_entering = false;
    }

private:
    frmRoleMAuth& m_screen;
    grid::Grid* m_grid;
    bool m_entering = false;
};

frmRoleMAuth::frmRoleMAuth(Session session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmRoleMAuth"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const auto makeGrid = [this](const char* name) {
        auto* grid = new grid::Grid(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setEnableSum(false);
        return grid;
    };
    m_gridRoles = makeGrid("gridRoleList");
    m_gridRoles->setStyle(1);
    m_gridMAuth = makeGrid("gridRoleMAuth");
    m_gridMAuth->setEnableSortOrder(false);
    m_gridMAuth->setEditAddNew(false);
    m_gridMAuth->setEditCopy(false);
    m_gridMAuth->setEditDelete(false);
    m_gridAAuth = makeGrid("gridRoleAAuth");
    m_gridAAuth->setEnableSortOrder(false);
    m_gridAAuth->setEditAddNew(false);
    m_gridAAuth->setEditCopy(false);
    m_gridAAuth->setEditDelete(false);
    m_gridAAuth->setEnableList(true);
    Form_Load();
}

frmRoleMAuth::~frmRoleMAuth()
{
    // Form_Unload: the role list, the module grid's data source, the record grid's, in this order.
    if (m_roles && rsSaleRoleList())
        rsSaleRoleList()->removeListener(this);
    m_roleEvents.reset();
    m_moduleEvents.reset();
    m_recordEvents.reset();
    m_roles.reset();
    m_module.reset();
    m_record.reset();
}

QWidget* frmRoleMAuth::mainWindow() const
{
    return m_session.main ? static_cast<QWidget*>(m_session.main) : window();
}

void frmRoleMAuth::Form_Load()
{
    // The record types, once per process; without them the screen cannot show what a role may do.
    if (!g_RecordTypesLoaded()) {
        RoleScreenTypeReader reader(m_session.data);
        if (!ensureRecordTypesLoaded(reader, reportRoleScreenError)) {
            m_closedAtLoad = true;
            return;
        }
    }
    // The role list with the module word, opened on row 1 (its pointer events find no grid yet).
    org::RoleBlockSession roles{m_session.data, m_session.frames, m_session.roles, m_session.rights,
                                m_session.navigation, mainWindow(), {}};
    m_roles = std::make_unique<org::RoleBlock>(roles, *this, org::RoleBlockOptions::roleAuthorities());
    m_roles->InitRoleList(*m_gridRoles);
    rsSaleRoleList()->addListener(this);
    // The module grid's role twin, built for the role now current.
    ModuleAuthorityGrid::Hooks hooks;
    hooks.savePendingEdits = [this] { return SavePendingEdits(); };
    hooks.commandState = [this](grid::Grid& grid) {
        if (m_session.main)
            m_session.main->UpdateCommandState(&grid);
    };
    m_module = std::make_unique<ModuleAuthorityGrid>(ModuleAuthorityGrid::Twin::Role, *m_gridMAuth, *rsSaleRoleList(),
                                                     m_session.data, m_session.modules, std::move(hooks));
    m_module->InitModuleAuthorityBits();
    m_module->InitGrid();
    // The record grid's role twin; its data source comes with the first scope choice, reported
    // once the load has returned.
    RecordAuthGridHost host;
    host.grid = m_gridAAuth;
    host.data = &m_session.data;
    host.writer = m_session.records;
    host.rights = m_session.rights;
    host.owner = [this]() -> Variant {
        datasource::ClsRecordset* list = rsSaleRoleList();
        if (list == nullptr || list->Rows() < 1)
            return {};
        const datasource::ClsFields* mask = list->Item(QStringLiteral("F_RMASK"));
        return mask ? mask->GetValue(0) : Variant();
    };
    host.savePendingEdits = [this] { return SavePendingEdits(); };
    host.commandState = [this](grid::Grid* grid) {
        if (m_session.main && grid)
            m_session.main->UpdateCommandState(grid);
    };
    host.window = this;
    m_record = std::make_unique<RecordAuthGrid>(AuthTwin::Role, std::move(host));
    m_record->InitAAuthGrid();
    // The role handed over by a jump, else the one last current; a match on row 1 moves nothing.
    PositionOnRole();
    m_roles->setNewRoleMask(0);
    m_gridRoles->setCaption(AdminTexts::text(908));
    m_gridMAuth->setCaption(AdminTexts::text(910));
    m_gridAAuth->setListCaption(AdminTexts::text(2700));
    m_gridAAuth->setCaption(AuthorityTexts::text(911));
    m_gridRoles->InitDisplay();
    m_gridMAuth->InitDisplay();
    m_roleEvents = std::make_unique<RoleListEvents>(*this);
    m_moduleEvents = std::make_unique<LowerGridEvents>(*this, m_gridMAuth);
    m_recordEvents = std::make_unique<LowerGridEvents>(*this, m_gridAAuth);
}

void frmRoleMAuth::PositionOnRole()
{
    NavigationState& nav = m_session.navigation;
    const bool jumped = nav.g_JumpKey != 0;
    const qint32 key = jumped ? nav.g_JumpKey : nav.g_CurrentRoleMask;
    {
        ui::UpdatesLock lock(this);
        (void)m_roles->SeekRole(key);
    }
    if (jumped)
        nav.g_JumpKey = 0;
}

bool frmRoleMAuth::SavePendingEdits()
{
    if (m_closedAtLoad)
        return false;
    // A question a save asks takes the focus, and the grid it leaves asks again: that nested ask
    // lets the focus go, the save running gives the answer.
    if (m_saving)
        return false;
    const FlagScope run(m_saving);
    if (m_gridRoles->Save())
        return true;
    if (m_gridMAuth->Save())
        return true;
    return m_gridAAuth->Save();
}

bool frmRoleMAuth::saveRoleList()
{
    if (m_saving || m_closedAtLoad)
        return false;
    const FlagScope run(m_saving);
    return m_gridRoles->Save();
}

void frmRoleMAuth::SeekAfterSort(QWidget*)
{
    if (m_roles && m_shownRoleMask != 0)
        (void)m_roles->SeekRole(m_shownRoleMask);
}

void frmRoleMAuth::reloadGrids()
{
    // Skipped while a grid's data source does not exist yet (the record grid before its first
    // scope choice, both while the list first opens).
    if (m_module && m_module->dataSource() != nullptr)
        m_module->Reload();
    if (m_record && m_record->recordset() != nullptr)
        m_record->Reload();
}

void frmRoleMAuth::RoleListPointerChange()
{
    reloadGrids();
    const bool reread = std::exchange(m_reread, false);
    if (!reread && rsSaleRoleList() != nullptr && rsSaleRoleList()->Rows() > 0 && m_roles->currentMask() != 0)
        m_shownRoleMask = m_roles->currentMask();
}

void frmRoleMAuth::DataSourceRefresh()
{
    m_reread = true;
}

void frmRoleMAuth::DeleteRecordAfter()
{
    // The delete question took the focus, and closing it may hand the focus to a grid below before
    // the row was taken out: that grid's entry found nothing to save. The deletion is then saved
    // once the delete is done, so its members question comes at once.
    QMetaObject::invokeMethod(
        this,
        [guard = QPointer<frmRoleMAuth>(this)] {
            if (!guard || !guard->m_roles)
                return;
            const QWidget* now = QApplication::focusWidget();
            const bool inList = now != nullptr && (now == guard->m_gridRoles || guard->m_gridRoles->isAncestorOf(now));
            if (!inList && (now == nullptr || now->window() == guard->window()))
                (void)guard->saveRoleList();
        },
        Qt::QueuedConnection);
}

void frmRoleMAuth::RoleListNewRecord()
{
    // The new row has no bit yet: both grids show nothing for it.
    if (datasource::ClsRecordset* rs = m_module ? m_module->dataSource() : nullptr) {
        rs->SFRecordset = Recordset();
        (void)rs->RefreshDataSource();
    }
    if (datasource::ClsRecordset* rs = m_record ? m_record->recordset() : nullptr) {
        rs->SFRecordset = Recordset();
        (void)rs->RefreshDataSource();
    }
}

void frmRoleMAuth::RoleListUndone()
{
    reloadGrids();
}

void frmRoleMAuth::RoleListSaved()
{
    // The block moves to a role just added afterwards (PendingNewRoleMask).
    reloadGrids();
}

void frmRoleMAuth::closeEvent(QCloseEvent* event)
{
    const bool refused = SavePendingEdits();
    m_session.navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmRoleMAuth::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The same three places as the user authorities screen's.
    const UserMAuthLayout places = userMAuthLayout(width(), height());
    if (places.sheet.isEmpty())
        return;
    ui::UpdatesLock lock(this);
    m_gridRoles->setGeometry(places.sheet);
    m_gridMAuth->setGeometry(places.moduleGrid);
    m_gridAAuth->setGeometry(places.lowerGrid);
}

void registerRoleAuthorityScreen()
{
    ScreenFactories::add(QStringLiteral("frmRoleMAuth"), [](const ScreenContext& context) -> QWidget* {
        DataPort* data = context.session.g_DataCenter.get();
        proxy::DataCenter* dataCenter = data ? data->dataCenter() : nullptr;
        proxy::ManagingCenter* center =
            context.session.g_ManagingCenter ? context.session.g_ManagingCenter->managingCenter() : nullptr;
        if (data == nullptr)
            return nullptr;
        // Without the program's proxies (a stand-in session) every server call is refused.
        std::shared_ptr<org::FramePort> frames =
            dataCenter ? std::shared_ptr<org::FramePort>(org::framePortOver(*dataCenter)) : std::make_shared<NoFrames>();
        std::shared_ptr<org::RoleAdminPort> roles =
            center ? std::shared_ptr<org::RoleAdminPort>(org::roleAdminPortOver(*center)) : std::make_shared<NoRoleAdmin>();
        std::shared_ptr<ModuleAuthorityPort> modules = moduleAuthorityPortOver(center);
        std::shared_ptr<RecordAuthorityWriter> records =
            center ? std::shared_ptr<RecordAuthorityWriter>(recordAuthorityWriterOver(*center)) : nullptr;
        frmRoleMAuth::Session session{*data,           *frames, *roles, *modules, records.get(), context.session.g_MyInfo.get(),
                                      context.navigation, &context.main};
        auto* screen = new frmRoleMAuth(session, context.clientArea);
        if (screen->closedAtLoad()) {
            delete screen;
            return nullptr;
        }
        screen->keepAlive(frames);
        screen->keepAlive(roles);
        screen->keepAlive(modules);
        screen->keepAlive(records);
        return screen;
    });
}

} // namespace qv::manager::authorities
