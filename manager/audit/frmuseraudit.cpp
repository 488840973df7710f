// Failed reads and saves are reported with the session's last error (the data session's for the
// reads, the administrator session's for SetAuditRule).
#include "frmuseraudit.h"

#include "frmpickauditrule.h"
#include "frmpickntuser.h"
#include "frmpickuser.h"

#include "admintexts.h"
#include "frmglobalmain.h"
#include "frmpopdate.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "pickerrun.h"
#include "proxy/managingcenter.h"
#include "sessionports.h"
#include "useradmin.h"
#include "usersave.h"

#include "clsfields.h"
#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "grid.h"
#include "modalrun.h"
#include "poplaunchers.h"
#include "recordset.h"
#include "recordsheet.h"
#include "sheetfactory.h"
#include "updateslock.h"

#include <QCloseEvent>
#include <QDialog>

namespace qv::manager::audit {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

constexpr int kMargin = 5;
constexpr int kSmallest = 50;

// Reads a missing, empty or non-numeric value as 0. Callers therefore treat 0 as "no user" or "no
// record type".
qint32 wholeOf(const Variant& value)
{
    if (value.isMissing() || value.displayText().isEmpty())
        return 0;
    return value.toLong().valueOr(0);
}

} // namespace

// The user list's events that the screen follows, beside the block's own.
class frmUserAudit::UserListEvents final : public datasource::ClsRecordsetListener {
public:
    explicit UserListEvents(frmUserAudit& screen) : m_screen(screen) {}
    // Moving, starting a new record and undoing can each change the current user, so all three
    // read the audit rows again. A save does the same and may also have to find a newly created
    // user.
    void MoveRecordAfter() override { m_screen.followUser(); }
    void NewRecordAfter() override { m_screen.followUser(); }
    void UndoRecordAfter() override { m_screen.followUser(); }
    void UpdateRecordAfter() override { m_screen.afterUserSave(); }

private:
    frmUserAudit& m_screen;
};

// Sets up the user block first, then the audit grid, then the position on the remembered user. The
// screen's own grid and sheet listeners are added last, so status changes during the set-up do not
// reach the shell's commandState.
frmUserAudit::frmUserAudit(UserAuditSession session, QWidget* parent) : QWidget(parent), m_session(std::move(session))
{
    setObjectName(QStringLiteral("frmUserAudit"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_sheet = dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.UserInfo"), this));
    Q_ASSERT(m_sheet != nullptr);
    m_sheet->setObjectName(QStringLiteral("sheetUserText"));
    m_sheet->setStyle(1);
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridUserAuditList"));
    m_grid->setEnableSum(false);

    users::UserBlockSession block{m_session.data, m_session.admin, m_session.rights, m_session.navigation};
    // The save options keep the address of m_NewUserID, through which a save can hand back a new
    // user's id; afterUserSave reads it. The block must therefore not outlive this screen.
    m_block = std::make_unique<users::UserBlock>(block, *this, *m_sheet, users::UserSaveOptions::userAudit(&m_NewUserID));

    // Form_Load: the user list, the audit grid, the remembered user, the captions.
    m_block->InitUserBlock();
    // Attached before m_rs exists. An event arriving that early is harmless because followUser
    // checks m_rs first.
    m_userEvents = std::make_unique<UserListEvents>(*this);
    if (ClsRecordset* users = rsSaleUserList())
        users->addListener(m_userEvents.get());
    InitUserAuditGrid();
    m_block->PositionOnCurrentUser();
    // -1 means that no newly created user is waiting to be found; afterUserSave tests for it.
    m_NewUserID = -1;
    m_sheet->setCaption(AdminTexts::text(900));
    m_grid->setCaption(AdminTexts::text(3700));
    m_grid->addListener(this);
    m_sheet->addListener(this);
}

frmUserAudit::~frmUserAudit()
{
    // The grid and the sheet are child widgets, deleted only after the members, so they are
    // detached from this object and from m_rs here. The user list's listener is removed before
    // m_block is released.
    m_grid->removeListener(this);
    m_sheet->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    if (m_rs)
        m_rs->removeListener(this);
    if (ClsRecordset* users = rsSaleUserList())
        users->removeListener(m_userEvents.get());
    m_block.reset();
}

// The grid's own editing is switched off altogether; a row changes only when a picked rule is
// written into m_rs. Fields and listener have to be in place before InitDataSource, since
// DataSourceInitUser supplies the rows.
void frmUserAudit::InitUserAuditGrid()
{
    m_grid->setEditAddNew(false);
    m_grid->setEditDelete(false);
    m_grid->setEditModify(false);
    m_grid->setEditCopy(false);
    m_rs = std::make_unique<ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rs->EditAddNew = false;
    m_rs->EditDelete = false;
    m_rs->EditCopy = false;
    const std::pair<const char*, Enum_FieldType> fields[] = {
        {"F_RECTYPENAME", Enum_FieldType::F_Text}, {"F_ARNAME", Enum_FieldType::F_Text}, {"F_DESCRIPT", Enum_FieldType::F_Text},
        {"F_AUDITRULEID", Enum_FieldType::F_Other}, {"F_RECTYPEIDX", Enum_FieldType::F_Numeral}};
    for (const auto& [name, type] : fields) {
        ClsFields* field = m_rs->Add(QString::fromLatin1(name));
        if (field == nullptr)
            continue; // reported by the data source
        field->IsData = true;
        // A record type without a rule comes from the outer join with empty rule columns, so these
        // fields have to accept NULL.
        field->EnableNull = true;
        field->FieldType = type;
        if (type == Enum_FieldType::F_Numeral)
            field->NumType = datasource::Enum_NumType::N_Integer;
    }
    m_rs->addListener(this);

    applyAdminGridFonts(*m_grid);
    const std::pair<const char*, int> titles[] = {{"F_RECTYPENAME", 3300}, {"F_ARNAME", 3401}, {"F_DESCRIPT", 3402}};
    for (const auto& [name, text] : titles) {
        const auto title = m_grid->GridTitles().Add(QString::fromLatin1(name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(text);
        title->Width = 200;
        // This column carries the command button; its click arrives in Button() under the same
        // field name and opens the rule picker.
        if (qstrcmp(name, "F_ARNAME") == 0)
            title->DisplayCommand = true;
    }
    widenCutTitles(*m_grid);
    m_grid->setGridRecordset(m_rs.get());
    (void)m_rs->InitDataSource();
    m_grid->InitDisplay();
}

// ---- the audit rows

QString frmUserAudit::userAuditText(qint32 uid, const QString& orderBy)
{
    // Lists the user's record types with the rule of each; the outer join keeps types that have no
    // rule yet. A mask passes when its bits under 0x7F000000 equal exactly 0x1000000 or 0x8000000
    // and bit 0x1000 is set: 0x01001000 passes, while 0x02001000 and 0x09001000 do not. orderBy is
    // put into the text as it stands, and an empty one sorts by F_RECTYPEIDX.
    return QStringLiteral("Select b.F_RECTYPEIDX, b.F_RECTYPENAME, c.F_AUDITRULEID, c.F_ARNAME, c.F_DESCRIPT "
                          "From TBLRECAUTH_U a "
                          "Inner Join ( "
                          "    SELECT F_RECTYPEIDX,F_RECTYPENAME "
                          "    From SYSTBLRECTYPE "
                          "            WHERE   (( F_RECBITSMASK & 0x7F000000 ) = 0x1000000 OR ( F_RECBITSMASK & 0x7F000000 ) "
                          "= 0x8000000 ) "
                          "               AND ( F_RECBITSMASK & 0x1000 ) = 0x1000 "
                          "    ) b On a.F_RECTYPEIDX = b.F_RECTYPEIDX "
                          "Left Outer Join TBLAUDITRULE c On a.F_AUDITRULEID = c.F_AUDITRULEID "
                          "Where a.F_UID = ")
        + QString::number(uid) + QStringLiteral(" Order By ")
        + (orderBy.isEmpty() ? QStringLiteral("b.F_RECTYPEIDX ASC") : orderBy);
}

// Reads the rows of the current user and records in m_listedUid whose rows they are. The two
// change together: a failed read leaves both as they were, so a later save still goes to the user
// the shown rows belong to.
void frmUserAudit::QueryUserAuditRS(const QString&, const QString& OutOrderBy)
{
    if (!m_rs)
        return;
    ClsRecordset* users = rsSaleUserList();
    const qint32 uid = users && users->Rows() > 0 ? wholeOf(users->Item(QStringLiteral("F_UID"))->GetValue(0)) : 0;
    if (uid == 0) {
        // No user, or a new one not yet saved: no rows.
        m_rs->SFRecordset = Recordset();
        m_listedUid = 0;
        return;
    }
    Recordset rows;
    if (m_session.data.OpenRecordsetByString(rows, userAuditText(uid, OutOrderBy)) < 0) {
        const ErrorInfo error = m_session.data.errInfo();
        MdlProcess::ReportError(error);
        return;
    }
    m_rs->SFRecordset = std::move(rows);
    m_listedUid = uid;
}

void frmUserAudit::DataSourceInitUser(const QString& c, const QString& o)
{
    QueryUserAuditRS(c, o);
}

void frmUserAudit::DataSourceRefreshUser(const QString& c, const QString& o)
{
    QueryUserAuditRS(c, o);
    // A sort reads the rows again: the row the screen remembers is sought afterwards
    // (SeekAfterSort), so the refresh's own pointer change does not replace it.
    m_refreshing = true;
}

// The flag set by a refresh swallows one pointer change and is then spent; the next change is
// taken as a real move.
void frmUserAudit::RecordPointerChange()
{
    if (m_refreshing) {
        m_refreshing = false;
        return;
    }
    takeRecType();
}

// An empty list or a type of 0 leaves the remembered type alone, so passing over a user without
// rows does not lose it.
void frmUserAudit::takeRecType()
{
    if (m_rs && m_rs->Rows() > 0) {
        const qint32 type = wholeOf(m_rs->Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0));
        if (type != 0)
            m_RecTypeIdx = type;
    }
}

void frmUserAudit::followUser()
{
    // The refresh stores a pending row first, for the user it was read for, then reads the rows
    // of the user now current.
    if (m_rs) {
        (void)m_rs->RefreshDataSource();
        // The refresh sets this flag, and no pointer change need follow to clear it. Left set, it
        // would swallow the next real move, so it is cleared here and the record type is taken
        // directly.
        m_refreshing = false;
        takeRecType();
    }
}

// Reads the audit rows again, then moves to a user the save has just created. With m_NewUserID at
// 57, the list is searched from row 1 for F_UID 57; if no row has it, the position stays.
void frmUserAudit::afterUserSave()
{
    followUser();
    if (m_NewUserID != -1) {
        ClsRecordset* users = rsSaleUserList();
        const ClsFields* uid = users ? users->Item(QStringLiteral("F_UID")) : nullptr;
        const qint32 wanted = m_NewUserID;
        // Cleared before the move, because setAbsolutePosition raises events of its own and the
        // search must not start again for the same id.
        m_NewUserID = -1;
        for (qint32 r = 1; uid != nullptr && r <= users->Rows(); ++r)
            if (wholeOf(uid->GetValue(r)) == wanted) {
                users->setAbsolutePosition(r);
                break;
            }
    }
}

// ---- the save

void frmUserAudit::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    // The data source asks for the save here and learns the outcome through the reference;
    // E_Defeat tells it that the row was not stored.
    Update_Succeed = TransactUserAuditRecord();
}

// Stores the rule of the current row, for one user and one record type. A row that is not E_Modify
// counts as a success without calling the server, so callers need not check for changes first. A
// missing rule is sent as an empty text.
Enum_EditRecord frmUserAudit::TransactUserAuditRecord()
{
    if (!m_rs || m_rs->EditStatus() != Enum_EditStatus::E_Modify)
        return Enum_EditRecord::E_Succeed;
    // The user the rows were read for, not whichever user the list shows now.
    const qint32 uid = m_listedUid;
    const qint32 type = wholeOf(m_rs->Item(QStringLiteral("F_RECTYPEIDX"))->GetValue(0));
    const Variant rule = m_rs->Item(QStringLiteral("F_AUDITRULEID"))->GetValue(0);
    const std::shared_ptr<users::SysUsersPort> sysUsers = m_session.admin.Users();
    if (!sysUsers
        || sysUsers->SetAuditRule(uid, type, rule.isMissing() ? QString() : rule.displayText()) != 0) {
        const ErrorInfo error = m_session.admin.errInfo();
        MdlProcess::ReportError(error);
        return Enum_EditRecord::E_Defeat;
    }
    return Enum_EditRecord::E_Succeed;
}

// Lets the administrator choose a rule for the current row and stores it at once. The picker
// writes into m_rs and makes the row E_Modify, which is the state TransactUserAuditRecord
// requires.
void frmUserAudit::PickAuditRule()
{
    if (!m_rs || m_rs->Rows() < 1)
        return;
    NavigationState& nav = m_session.navigation;
    nav.g_PickDone = false;
    // Starts out as cancelled, so a pickRule callback that leaves the flags alone stores nothing.
    // The built-in picker sets both flags itself.
    nav.g_PickCancelled = true;
    if (m_session.pickRule) {
        m_session.pickRule(*m_rs);
    } else {
        QWidget* main = m_session.mainWindow ? m_session.mainWindow : window();
        frmPickAuditRule picker({m_session.data, nav}, main);
        picker.rsParent = m_rs.get();
        picker.LoadAuditRuleStyle();
        runCentred(picker, main, m_session.runDialog);
    }
    if (!nav.g_PickCancelled)
        (void)TransactUserAuditRecord();
}

// ---- the shell's calls

qint32 frmUserAudit::SaveSheetAndGrid()
{
    // Save() answers true when it fails. The sheet goes first, and a refused user record stops the
    // grid's save from being tried.
    if (m_sheet->Save())
        return -1;
    if (m_grid->Save())
        return -1;
    return 0;
}

void frmUserAudit::UserShowRefresh()
{
    (void)SaveSheetAndGrid();
    if (ClsRecordset* users = rsSaleUserList())
        (void)users->RefreshDataSource();
    // Called explicitly so that the audit rows are read again even if refreshing the user list
    // raises no move event.
    followUser();
}

// Returns to the remembered record type after a sort has changed the row order: type 12 may have
// been in row 3 and now be in row 9. With nothing remembered, or the type no longer listed, the
// position is left alone.
void frmUserAudit::SeekAfterSort(QWidget*)
{
    if (m_RecTypeIdx == 0 || !m_rs)
        return;
    const ClsFields* type = m_rs->Item(QStringLiteral("F_RECTYPEIDX"));
    const qint32 wanted = m_RecTypeIdx;
    for (qint32 r = 1; type != nullptr && r <= m_rs->Rows(); ++r)
        if (wholeOf(type->GetValue(r)) == wanted) {
            m_rs->setAbsolutePosition(r);
            return;
        }
}

// ---- events

void frmUserAudit::Button(const QString& FieldName, controls::Rect& Rect)
{
    // Grid and sheet buttons both arrive here and are told apart by field name alone. F_ARNAME is
    // the audit grid's column; the names below are fields of the user list.
    if (FieldName.compare(QLatin1String("F_ARNAME"), Qt::CaseInsensitive) == 0) {
        PickAuditRule();
        return;
    }
    // The sheet's cells: the user block's pop-ups.
    ClsRecordset* users = rsSaleUserList();
    if (users == nullptr)
        return;
    QWidget* main = m_session.mainWindow ? m_session.mainWindow : window();
    const auto centred = [main](QDialog& dialog) {
        centreOnWindow(dialog, main);
    };
    const auto run = [this](QDialog& dialog) {
        if (m_session.runDialog)
            m_session.runDialog(dialog);
        else
            (void)dialogs::runModal(dialog);
    };
    if (FieldName.compare(QLatin1String("F_ULOGINNAME"), Qt::CaseInsensitive) == 0) {
        {
            // The inner block destroys the picker before its result is acted on. Without a pick
            // the user row is undone, which also reads the audit rows again through
            // UndoRecordAfter.
            users::frmPickNTUser picker(m_session.admin, m_session.navigation, main);
            picker.rsParent = users;
            // Several accounts only for a new row: they become users of their own.
            picker.MultiSelect = users->EditStatus() == Enum_EditStatus::E_AddNew;
            picker.Load();
            centred(picker);
            run(picker);
        }
        if (!m_session.navigation.g_PickDone)
            (void)users->UndoRecord();
        else if (m_session.navigation.g_PickSeveral)
            m_block->AddUsersFromWindowsAccounts();
        return;
    }
    if (FieldName.compare(QLatin1String("LEADER_LOGINNAME"), Qt::CaseInsensitive) == 0) {
        users::PickUserSession session{m_session.data, m_session.admin, m_session.rights, m_session.navigation,
                                       m_session.runDialog, main};
        users::frmPickUser picker(session, main);
        picker.rsParent = users;
        picker.LoadLeaderStyle();
        centred(picker);
        run(picker);
        return;
    }
    // Any other field gets the date pop-up, provided it exists in the user list, is a date and may
    // be edited; otherwise the click does nothing.
    const ClsFields* field = users->Item(FieldName);
    if (field == nullptr || field->FieldType != Enum_FieldType::F_Date || !field->Edit)
        return;
    // Shown without an owner and placed by the caller's rule; it frees itself when it closes.
    auto* popup = new frmPopDate;
    popup->rsParent = users;
    popup->FieldName = FieldName;
    placePopDate(popup, screens::popRectOf(Rect));
    popup->show();
    popup->activateWindow();
}

void frmUserAudit::GridStatusChange()
{
    if (m_session.commandState)
        m_session.commandState(m_grid);
}

void frmUserAudit::SheetStatusChange()
{
    if (m_session.commandState)
        m_session.commandState(m_sheet);
}

void frmUserAudit::ExitFocus(bool& Cancel)
{
    // Focus stays on this screen while a pending change cannot be saved.
    Cancel = SaveSheetAndGrid() != 0;
}

void frmUserAudit::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveSheetAndGrid() != 0;
    // Written on both outcomes, so a refusal from an earlier attempt does not linger after a close
    // that succeeds.
    m_session.navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmUserAudit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At 50 pixels or less in either direction the controls keep their last geometry.
    if (w <= kSmallest || h <= kSmallest)
        return;
    ui::UpdatesLock lock(this);
    // The sheet gets a third of the height left after three margins, the grid the rest. A height
    // of 315 gives the sheet 100; the grid starts at 110 and is 200 high, ending 5 above the
    // bottom edge.
    const int sheetHeight = (h - 3 * kMargin) / 3;
    m_sheet->setGeometry(kMargin, kMargin, w - 2 * kMargin, sheetHeight);
    const int gridTop = kMargin + sheetHeight + kMargin;
    m_grid->setGeometry(kMargin, gridTop, w - 2 * kMargin, h - 3 * kMargin - sheetHeight);
}

// Registers a factory that builds the screen from the main window's session. It answers null when
// the data session or the managing center is absent, so no screen is created without both.
void registerUserAuditScreen()
{
    ScreenFactories::add(QStringLiteral("frmUserAudit"), [](const ScreenContext& context) -> QWidget* {
        DataPort* data = context.session.g_DataCenter.get();
        proxy::ManagingCenter* center =
            context.session.g_ManagingCenter ? context.session.g_ManagingCenter->managingCenter() : nullptr;
        if (data == nullptr || center == nullptr)
            return nullptr;
        std::shared_ptr<users::UserAdminPort> admin = users::userAdminPortOver(*center);
        frmGlobalMain* main = &context.main;
        UserAuditSession session{*data, *admin, context.session.g_MyInfo.get(), context.navigation, main, {}, {}, {}, {}};
        session.runDialog = [main](QDialog& dialog) { main->runDialog(dialog); };
        session.commandState = [main](controls::ContentControl* control) { main->UpdateCommandState(control); };
        // The session holds the administrator port by reference only; this shared pointer keeps
        // the port alive for as long as the screen keeps its session.
        session.keepAdmin = admin;
        return new frmUserAudit(std::move(session), context.clientArea);
    });
}

} // namespace qv::manager::audit
