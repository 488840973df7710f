// The user list is the user block's, with F_UROLES added; this screen listens to it beside the
// block (registered after it, so the block's filter refresh after a save runs first) to make the
// role list follow the user. The role list is the screen's own data source over "SysRoleList".
#include "frmuserrole.h"

#include "frmpickrole.h"
#include "pickerrun.h"
#include "userroleport.h"

#include "frmpickntuser.h"
#include "useradmin.h"

#include "admintexts.h"
#include "deletequestion.h"
#include "gridfonts.h"
#include "frmglobalmain.h"
#include "globalproperty.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sessionports.h"

#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "controldefs.h"
#include "grid.h"
#include "modalrun.h"
#include "recordset.h"
#include "recordsheet.h"
#include "sheetfactory.h"
#include "updateslock.h"

#include <QCloseEvent>

namespace qv::manager::org {

using datasource::Enum_EditStatus;

namespace {

// Handed to the grid's setUserCommandsWidth in the constructor; resizeEvent does not use it, so
// the value stays fixed while the grid itself grows and shrinks.
constexpr qint32 kUserRoleCommandsWidth = 840;
constexpr int kUserRoleMargin = 5;
// At this width or height and below, resizeEvent leaves the children where they are. The smallest
// size laid out, 51 by 51, still gives positive sizes: a sheet 41 wide and (51 - 15) / 3 = 12
// high, and a grid 51 - 15 - 12 = 24 high.
constexpr int kUserRoleSmallest = 50;

// The answers of TransactUserRoleRecord. RoleListEvents::UserUpdateRecord casts them straight to
// Enum_EditRecord, so these numbers have to stay in step with that enum. kPending has a second
// effect: it keeps m_pendingOwner for the next try.
constexpr qint32 kSaved = 0;
constexpr qint32 kPending = 1;
constexpr qint32 kUndone = 2;

struct RoleField {
    const char* name;
    datasource::Enum_FieldType type;
    bool editable;
};
// F_RMASK is the one field marked editable. It identifies a role throughout this screen: adding,
// deleting, seeking after a sort and jumping all read it by name. It has no entry in kRoleColumns,
// so the grid gets no title for it.
constexpr RoleField kRoleFields[] = {
    {"F_RNAME", datasource::Enum_FieldType::F_Text, false},
    {"F_RDESCRIPT", datasource::Enum_FieldType::F_Text, false},
    {"CREATOR_LOGINNAME", datasource::Enum_FieldType::F_Text, false},
    {"F_CREATTIME", datasource::Enum_FieldType::F_Date, false},
    {"MRMPSN_LOGINNAME", datasource::Enum_FieldType::F_Text, false},
    {"F_MRMTIME", datasource::Enum_FieldType::F_Date, false},
    {"F_MDFCOUNT", datasource::Enum_FieldType::F_Numeral, false},
    {"F_RMASK", datasource::Enum_FieldType::F_Numeral, true},
};

// text is a number for AdminTexts::text, not a caption; InitUserRoleGrid looks the caption up when
// it builds the titles.
struct RoleColumn {
    const char* name;
    int text;
    qint16 width;
};
constexpr RoleColumn kRoleColumns[] = {
    {"F_RNAME", 314, 100},          {"F_RDESCRIPT", 315, 160}, {"MRMPSN_LOGINNAME", 311, 80}, {"F_MRMTIME", 312, 120},
    {"F_MDFCOUNT", 313, 60},        {"CREATOR_LOGINNAME", 309, 80}, {"F_CREATTIME", 310, 120},
};

// The user's stamps a role change puts into the user row, in order.
constexpr const char* kUserStamps[] = {"MRMPSN_LOGINNAME", "F_MRMTIME", "F_MDFCOUNT", "CREATOR_LOGINNAME",
                                       "F_CREATTIME"};

// Row 0 stands for the current row, as userRow also relies on. A null recordset or an unknown
// field gives a default Variant, so callers can pass rsSaleUserList() without testing it first.
Variant currentValue(datasource::ClsRecordset* rs, const char* field)
{
    const datasource::ClsFields* f = rs ? rs->Item(QString::fromLatin1(field)) : nullptr;
    return f ? f->GetValue(0) : Variant();
}

// A whole number of a value that holds one; false for a missing or non-numeric value.
bool wholeNumber(const Variant& v, qint32& out)
{
    // On both failing paths out is left as it was. Callers preset it, usually to 0, or read into a
    // local so that a stored value survives a blank row.
    if (v.isMissing())
        return false;
    const Result<qint32> n = v.toLong();
    if (!n.ok())
        return false;
    out = n.value();
    return true;
}

// Hands out a port in either case: without a data center the user block gets noDataSession() and
// needs no null test of its own.
DataPort& dataOf(ManagerSession& session)
{
    return session.g_DataCenter ? *session.g_DataCenter : noDataSession();
}

// Used when the constructor was given no users port. A missing managing center is passed on as
// null, and userAdminPortOrNone decides what stands in for it.
std::unique_ptr<users::UserAdminPort> adminOf(ManagerSession& session)
{
    return users::userAdminPortOrNone(session.g_ManagingCenter ? session.g_ManagingCenter->managingCenter() : nullptr);
}

// The role port needs both centers: roles are listed through one session and given or taken
// through another, which is why the port has separate listErrInfo and adminErrInfo texts.
std::unique_ptr<RolePort> rolesOf(ManagerSession& session)
{
    return rolePortOver(session.g_DataCenter ? session.g_DataCenter->dataCenter() : nullptr,
                        session.g_ManagingCenter ? session.g_ManagingCenter->managingCenter() : nullptr);
}

} // namespace

// The test is bitwise, so a mask of 5 (bits 1 and 4) lists the roles whose F_RMASK is 1 or 4 and
// leaves out 2. A mask of 0 matches no role. The condition is appended as it comes, so an empty
// one must be skipped or the text would end in a bare And.
QString UserRoleCondition(qint32 rolesMask, const QString& condition)
{
    QString text = QStringLiteral("( F_RMASK & ") + QString::number(rolesMask) + QStringLiteral(" ) <> 0 ");
    if (!condition.isEmpty())
        text += QStringLiteral(" And ") + condition;
    return text;
}

// The columns must carry the names in kUserStamps, because writeRoleChange copies them into the
// user row by name. A stamp added there has to be added here as well.
QString UserStampsText(qint32 uid)
{
    return QStringLiteral("Select MRMPSN_LOGINNAME, F_MRMTIME, F_MDFCOUNT, CREATOR_LOGINNAME, F_CREATTIME From VW_USER "
                          "Where F_UID = ")
        + QString::number(uid);
}

// ---- the two data sources' events

class frmUserRole::UserListEvents final : public datasource::ClsRecordsetListener {
public:
    explicit UserListEvents(frmUserRole& screen) : m(screen) {}
    // A role change still pending belongs to the user now current: it is saved before the list
    // leaves him (a refusal keeps him current), never written to the next one.
    void MoveRecordBefore(bool& Cancel) override { settle(Cancel); }
    void NewRecordBefore(bool& Cancel) override { settle(Cancel); }
    void DeleteRecordBefore(bool& Cancel) override
    {
        // The pending role change is settled before the question is put, so a refused role save
        // ends the deletion without asking the user anything.
        settle(Cancel);
        if (!Cancel)
            m.confirmUserDeletion(Cancel);
    }
    void MoveRecordAfter() override { m.followUser(); }
    // A refresh (the filter, a query, the users made from accounts) may put another user in place
    // without a move.
    void DataSourceRefresh() override { m.followUser(); }
    void NewRecordAfter() override
    {
        // A new user has no roles until he is saved.
        if (!m.m_roleList)
            return;
        m.m_roleList->SFRecordset = Recordset();
        (void)m.m_roleList->RefreshDataSource();
    }
    // The undo can change what the user row holds, so the roles are read again from its F_UROLES.
    // Unlike followUser this does not set m_CurrentRoleMask itself.
    void UndoRecordAfter() override { m.reloadRoles(); }
    void UpdateRecordAfter() override { m.afterUserSave(); }

private:
    // Shared by the move, new and delete handlers. A Cancel already set by an earlier listener is
    // kept, and in that case nothing is saved, since the user is not going to change.
    void settle(bool& Cancel)
    {
        datasource::ClsRecordset* roles = m.m_roleList.get();
        if (Cancel || roles == nullptr)
            return;
        // E_Default and E_Nothing both count as no change pending; every other status is sent to
        // be saved.
        const Enum_EditStatus status = roles->EditStatus();
        if (status == Enum_EditStatus::E_Default || status == Enum_EditStatus::E_Nothing)
            return;
        // The save comes back through UserUpdateRecord to TransactUserRoleRecord. Any answer but
        // E_Succeed, a change still pending as well as one undone, holds the user list where it
        // is.
        if (roles->UpdateRecord() != datasource::Enum_EditRecord::E_Succeed)
            Cancel = true;
    }

    frmUserRole& m;
};

// The role list's reads, saves and row events. The list is opened in U_User mode, so its rows come
// from QueryUserRoleRS and its changes are written by TransactUserRoleRecord, both reached through
// this listener.
class frmUserRole::RoleListEvents final : public datasource::ClsRecordsetListener {
public:
    explicit RoleListEvents(frmUserRole& screen) : m(screen) {}
    // A read (a reload, a sort) puts the pointer on whatever row then stands at its place: that is
    // no role made current, so the role last current survives it for the seek after a sort.
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override
    {
        // Set before the query so that the pointer change following the read is already covered by
        // it.
        m_reading = true;
        m.QueryUserRoleRS(OutCondition, OutOrderBy);
    }
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override
    {
        m_reading = true;
        m.QueryUserRoleRS(OutCondition, OutOrderBy);
    }
    void DeleteRecordBefore(bool& Cancel) override
    {
        // The owner is noted once the deletion is confirmed; a declined one leaves m_pendingOwner
        // untouched.
        if (!confirmDeletion())
            Cancel = true;
        else
            m.notePendingOwner();
    }
    void NewRecordAfter() override
    {
        // The owner has to be noted before the picker opens, because the pending row may be saved
        // later, when another user stands in the list.
        m.notePendingOwner();
        m.PickRoles();
    }
    void RecordPointerChange() override
    {
        // One read swallows one pointer change. After a sort the first event clears the flag and
        // m_CurrentRoleMask keeps, say, 4; the next event, from a real move, goes on to
        // rolePointerChanged and replaces it.
        if (m_reading) {
            m_reading = false;
            return;
        }
        m.rolePointerChanged();
    }
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override
    {
        Update_Succeed = datasource::Enum_EditRecord(m.TransactUserRoleRecord());
    }

private:
    frmUserRole& m;
    // True from the start of a read until the first pointer change after it.
    bool m_reading = false;
};

// ---- opening

frmUserRole::frmUserRole(const ScreenContext& context, std::unique_ptr<users::UserAdminPort> admin,
                         std::unique_ptr<RolePort> roles)
    : QWidget(context.clientArea), m_main(&context.main), m_navigation(context.navigation),
      m_admin(admin ? std::move(admin) : adminOf(context.session)),
      m_roles(roles ? std::move(roles) : rolesOf(context.session))
{
    setObjectName(QStringLiteral("frmUserRole"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // createSheet returns a general sheet for the given name; the cast must succeed, since all the
    // code below uses m_sheet without a test.
    m_sheet = dynamic_cast<sheets::RecordSheet*>(sheets::createSheet(QStringLiteral("ZKPSheets.UserInfo"), this));
    Q_ASSERT(m_sheet != nullptr);
    m_sheet->setObjectName(QStringLiteral("sheetUserText"));
    m_sheet->setStyle(1);
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridUserRoleList"));
    m_grid->setStyle(1);
    m_grid->setEnableSum(false);
    m_grid->setUserCommandsWidth(kUserRoleCommandsWidth);

    // The session is built around *m_admin and m_navigation, so both must be in place before the
    // block. m_admin is declared ahead of m_block and is destroyed after it.
    users::UserBlockSession session{dataOf(context.session), *m_admin, context.session.g_MyInfo.get(), m_navigation};
    // The block gets the address of m_NewUserID. This class itself only puts -1 there; any other
    // number found by afterUserSave is the user it should move to.
    m_block = std::make_unique<users::UserBlock>(session, *this, *m_sheet, users::UserSaveOptions::userRoles(&m_NewUserID));

    // The user list with the role mask as its 31st field, then the role list over its first user.
    m_block->InitUserBlock([](datasource::ClsRecordset& rs) {
        if (datasource::ClsFields* roles = rs.Add(QStringLiteral("F_UROLES"))) {
            roles->FieldType = datasource::Enum_FieldType::F_Numeral;
            roles->NumType = datasource::Enum_NumType::N_Integer;
        }
    });
    // Listening starts after InitUserBlock, once the user list exists, and before
    // PositionOnCurrentUser, so that the move made there already brings the role list along.
    m_userEvents = std::make_unique<UserListEvents>(*this);
    rsSaleUserList()->addListener(m_userEvents.get());
    // Needs the user list filled: the first role query takes its mask from the current user's
    // F_UROLES.
    InitUserRoleList();
    m_block->PositionOnCurrentUser();
    // Drops whatever the setup may have left here, so the first ordinary save does not go looking
    // for a new user.
    m_NewUserID = -1;
    m_sheet->setCaption(AdminTexts::text(900));
    m_grid->setCaption(AdminTexts::text(902));
    // The screen starts to listen to the grid and the sheet last, so Jump, Button and the status
    // handlers are not called for work done during setup.
    m_grid->InitDisplay();
    m_grid->addListener(this);
    m_sheet->addListener(this);
}

// The grid and the sheet are child widgets and outlive this body, while the data sources do not.
// So the listeners come off first, then the grid lets go of the role list, and the two owners are
// reset last. rsSaleUserList() goes through m_block and must be asked before that reset.
frmUserRole::~frmUserRole()
{
    m_grid->removeListener(this);
    m_sheet->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    if (m_roleList)
        m_roleList->removeListener(m_roleEvents.get());
    if (datasource::ClsRecordset* users = rsSaleUserList())
        users->removeListener(m_userEvents.get());
    m_block.reset();
    m_roleList.reset();
}

void frmUserRole::InitUserRoleList()
{
    // One right governs both adding and deleting roles. It is set on the grid and on the data
    // source alike, so the two agree on what is allowed.
    const bool rights = (m_block->moduleAuthorities() & users::kUserRightManage) != 0;
    m_grid->setEditAddNew(rights);
    m_grid->setEditDelete(rights);
    m_grid->setEditModify(false);
    m_grid->setEditCopy(false);
    m_roleList = std::make_unique<datasource::ClsRecordset>();
    // In this mode the data source leaves reading and saving to its listener, which is why
    // RoleListEvents must be added before InitDataSource asks for the first rows.
    m_roleList->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_roleList->EditAddNew = rights;
    m_roleList->EditDelete = rights;
    m_roleList->EditModify = false;
    m_roleList->EditCopy = false;
    m_roleEvents = std::make_unique<RoleListEvents>(*this);
    m_roleList->addListener(m_roleEvents.get());
    // The fields come before the grid titles, which refer to them by name, and both before the
    // first read.
    InitUserRoleFields();
    InitUserRoleGrid();
    (void)m_roleList->InitDataSource();
}

void frmUserRole::InitUserRoleFields()
{
    for (const RoleField& def : kRoleFields) {
        datasource::ClsFields* field = m_roleList->Add(QString::fromLatin1(def.name));
        // A field that could not be added is skipped, and the rest of the list is still built.
        if (field == nullptr)
            continue; // reported by the data source
        field->FieldType = def.type;
        if (def.type == datasource::Enum_FieldType::F_Date)
            field->DateType = datasource::Enum_DateType::D_YMDHNS;
        if (def.type == datasource::Enum_FieldType::F_Numeral)
            field->NumType = datasource::Enum_NumType::N_Integer;
        field->Edit = def.editable;
    }
}

void frmUserRole::InitUserRoleGrid()
{
    applyAdminGridFonts(*m_grid);
    auto& titles = m_grid->GridTitles();
    for (const RoleColumn& def : kRoleColumns) {
        const auto title = titles.Add(QString::fromLatin1(def.name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def.text);
        title->Width = def.width;
        // This marker is what Jump compares with; the two texts must stay the same or clicking a
        // role's name does nothing.
        if (qstrcmp(def.name, "F_RNAME") == 0)
            title->Jump = Variant::fromString(QStringLiteral("JumpUserRole"));
        // The description gets a button in its cell; pressing it arrives in Button under this
        // field name.
        if (qstrcmp(def.name, "F_RDESCRIPT") == 0) {
            title->DisplayCommand = true;
            title->CommandDisplayMode = 1;
        }
    }
    widenCutTitles(*m_grid);
    // The grid keeps a plain pointer to the role list, which the destructor clears before the list
    // goes.
    m_grid->setGridRecordset(m_roleList.get());
}

// ---- the role list

void frmUserRole::QueryUserRoleRS(const QString& Condition, const QString& OrderBy)
{
    if (!m_roleList)
        return;
    datasource::ClsRecordset* users = rsSaleUserList();
    qint32 mask = 0;
    // Three cases empty the list: no user list, no user row, or a row without a mask, such as a
    // new user. A mask of 0 is a valid number and goes to the server, where its condition matches
    // no role.
    if (users == nullptr || users->Rows() <= 0 || !wholeNumber(currentValue(users, "F_UROLES"), mask)) {
        m_roleList->SFRecordset = Recordset();
        return;
    }
    Recordset rows;
    // Without a sort order of the data source's own, roles are listed by their bit.
    const QString order = OrderBy.isEmpty() ? QStringLiteral("F_RMASK ASC") : OrderBy;
    // After a failed read SFRecordset is not replaced, so the rows of the last successful read
    // stay in it.
    if (m_roles->OpenRoleList(rows, UserRoleCondition(mask, Condition), order) < 0) {
        rows.close();
        MdlProcess::ReportError(m_roles->listErrInfo());
        return;
    }
    m_roleList->SFRecordset = std::move(rows);
}

void frmUserRole::reloadRoles()
{
    if (!m_roleList)
        return;
    // Both texts are empty, so this read takes all of the user's roles in the default F_RMASK
    // order.
    QueryUserRoleRS(QString(), QString());
    (void)m_roleList->RefreshDataSource();
}

void frmUserRole::followUser()
{
    if (!m_roleList)
        return; // the user list is still being set up
    // The pointer change that follows a read is swallowed by RoleListEvents, so the role now
    // current is recorded by hand here. For a user without roles the old mask stays.
    reloadRoles();
    qint32 mask = 0;
    if (m_roleList->Rows() > 0 && wholeNumber(currentValue(m_roleList.get(), "F_RMASK"), mask))
        m_CurrentRoleMask = mask;
}

void frmUserRole::rolePointerChanged()
{
    // A blank new row or an empty list has no mask to record, so the role last current is kept
    // rather than replaced by 0.
    qint32 mask = 0;
    if (m_roleList && m_roleList->Rows() > 0 && wholeNumber(currentValue(m_roleList.get(), "F_RMASK"), mask))
        m_CurrentRoleMask = mask;
}

void frmUserRole::confirmUserDeletion(bool& Cancel)
{
    // With no row there is nothing to ask about, and Cancel is left as it came. The steps below
    // only ever set it, so an earlier refusal is not lifted.
    datasource::ClsRecordset* users = rsSaleUserList();
    if (users == nullptr || users->Rows() <= 0)
        return;
    // The question names the user it deletes.
    const Variant login = currentValue(users, "F_ULOGINNAME");
    if (!qv::manager::confirmUserDeletion(AdminTexts::text(2200), login.isMissing() ? QString() : login.displayText())) {
        Cancel = true;
        return;
    }
    qint32 uid = 0;
    if (!wholeNumber(currentValue(users, "F_UID"), uid))
        return; // an unsaved row goes without asking the server
    // A server that cannot tell (-1, or no session) refuses as well as a reference does.
    proxy::DataCenter* center = m_block->session().data.dataCenter();
    // Only 0 lets the deletion go on: with 3 references, or -1 for no answer, it is cancelled and
    // the message shown.
    const qint32 referenced = center ? center->RecordReferenced(QStringLiteral("TBLUSER"), QString::number(uid)) : -1;
    if (referenced != 0) {
        Cancel = true;
        MdlProcess::ReportError(AdminTexts::text(2), 0, AdminTexts::text(6000));
    }
}

void frmUserRole::afterUserSave()
{
    // Read first, because the save may have changed which user is current and with him the mask
    // the list is built from.
    reloadRoles();
    datasource::ClsRecordset* users = rsSaleUserList();
    // A refresh by the filter may have put another user in his place without a move.
    qint32 shown = 0;
    if (users->Rows() > 0 && wholeNumber(currentValue(users, "F_UID"), shown))
        m_navigation.g_CurrentUserID = shown;
    // -1 means that no user was created by this save, so the list stays on its row.
    if (m_NewUserID == -1)
        return;
    const datasource::ClsFields* uid = users->Item(QStringLiteral("F_UID"));
    // Rows count from 1, since 0 means the current row. With F_UID 3, 7, 12 and m_NewUserID 12 the
    // list moves to row 3.
    for (qint32 row = 1; uid != nullptr && row <= users->Rows(); ++row) {
        qint32 id = 0;
        if (wholeNumber(uid->GetValue(row), id) && id == m_NewUserID) {
            users->setAbsolutePosition(row);
            break;
        }
    }
    // Cleared whether or not the user was found, for instance when the filter hides him; otherwise
    // each later save would search for him again.
    m_NewUserID = -1;
}

void frmUserRole::notePendingOwner()
{
    qint32 uid = 0;
    // A user without an F_UID, one not yet saved, gives 0, which writeRoleChange takes as whoever
    // is current when the change is written.
    m_pendingOwner = wholeNumber(currentValue(rsSaleUserList(), "F_UID"), uid) ? uid : 0;
}

// Gives a row counted from 1, or 0 when the user is not listed. The current row is tried first,
// which spares the search in the usual case where the user has not changed.
qint32 frmUserRole::userRow(qint32 uid)
{
    datasource::ClsRecordset* users = rsSaleUserList();
    const datasource::ClsFields* field = users->Item(QStringLiteral("F_UID"));
    qint32 id = 0;
    if (field == nullptr || users->Rows() <= 0)
        return 0;
    if (wholeNumber(field->GetValue(0), id) && id == uid)
        return users->AbsolutePosition();
    for (qint32 row = 1; row <= users->Rows(); ++row)
        if (wholeNumber(field->GetValue(row), id) && id == uid)
            return row;
    return 0;
}

qint32 frmUserRole::TransactUserRoleRecord()
{
    // The change belongs to the user whose roles were shown when it was made; the list may have
    // been moved to another since (a refresh by the filter).
    const qint32 answer = writeRoleChange(m_pendingOwner);
    // While the change is still pending its owner is kept, so a second try writes to the same
    // user; any other answer ends the change and releases him.
    if (answer != kPending)
        m_pendingOwner = 0;
    return answer;
}

// Writes one pending add or delete: the role bit goes to the server, the resulting mask is read
// back into the owner's row, and his stamps are read after it. The steps depend on this order, as
// both reads must see the change already made.
qint32 frmUserRole::writeRoleChange(qint32 owner)
{
    qint32 uid = owner;
    // An owner noted earlier wins; the current user is a fallback. Without either there is nobody
    // to write the role to and the call ends as kSaved.
    if (uid <= 0 && !wholeNumber(currentValue(rsSaleUserList(), "F_UID"), uid))
        return kSaved;
    const Enum_EditStatus status = m_roleList->EditStatus();
    qint32 role = 0;
    qint32 answer = 0;
    if (status == Enum_EditStatus::E_AddNew) {
        // A blank row in which no role was picked has no mask, and so nothing is sent.
        if (!wholeNumber(currentValue(m_roleList.get(), "F_RMASK"), role))
            return kSaved;
        answer = m_roles->AddToRole(uid, role);
    } else if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete) {
        // The deleted row's mask comes from GetDeleteValue, since the current row need not be the
        // one being deleted.
        if (!wholeNumber(m_roleList->GetDeleteValue(QStringLiteral("F_RMASK")), role))
            return kSaved;
        answer = m_roles->RemoveFromRole(uid, role);
    } else {
        return kSaved;
    }
    qint32 mask = 0;
    // The mask is asked for only if the change was accepted. If role 8 is added to a user shown
    // with mask 5 while someone else has given him role 2, the server answers 15, and 15 is stored
    // rather than 5 + 8 = 13.
    if (answer < 0 || m_roles->GetRolesMask(uid, mask) < 0) {
        MdlProcess::ReportError(m_roles->adminErrInfo());
        return kPending;
    }
    // The mask the server now holds, whatever other bits changed meanwhile, into that user's row.
    const qint32 row = userRow(uid);
    if (row <= 0)
        return kSaved; // no longer listed: nothing to show it in
    datasource::ClsFields* roles = rsSaleUserList()->Item(QStringLiteral("F_UROLES"));
    // SetValue answers true when it refuses. The row is passed explicitly because the owner need
    // not be the current user.
    if (roles == nullptr || roles->SetValue(Variant::fromLong(mask), row))
        return kUndone; // the data source has said why
    Recordset stamps;
    DataPort& data = m_block->session().data;
    if (data.OpenRecordsetByString(stamps, UserStampsText(uid)) < 0) {
        stamps.close();
        MdlProcess::ReportError(data.errInfo());
        return kPending;
    }
    for (const char* name : kUserStamps) {
        const Variant read = stamps.value(QString::fromLatin1(name));
        // A stamp the read did not deliver leaves the value in the user row as it is.
        if (read.isMissing())
            continue;
        datasource::ClsFields* field = rsSaleUserList()->Item(QString::fromLatin1(name));
        if (field == nullptr || field->SetValue(read, row)) {
            stamps.close();
            return kUndone;
        }
    }
    stamps.close();
    return kSaved;
}

// Used when several roles were picked. They are written to the server at once, one call each, and
// do not pass through the role list's pending row or writeRoleChange.
void frmUserRole::AddPickedUserRoles()
{
    qint32 uid = 0;
    if (!wholeNumber(currentValue(rsSaleUserList(), "F_UID"), uid))
        return;
    // Holding a shared pointer of its own keeps the picked rows alive for the whole loop, whatever
    // happens to g_PickedRows.
    const std::shared_ptr<datasource::ClsRecordset> picked = m_navigation.g_PickedRows;
    bool given = false;
    if (picked) {
        const datasource::ClsFields* maskField = picked->Item(QStringLiteral("F_RMASK"));
        for (qint32 row = 1; maskField != nullptr && row <= picked->Rows(); ++row) {
            qint32 role = 0;
            // The pick result also holds rows that were not chosen; those, and rows without a
            // mask, are passed over.
            if (!picked->GetSelectRow(row) || !wholeNumber(maskField->GetValue(row), role))
                continue;
            // The first refusal ends the loop. With roles 2, 8 and 16 picked for a user with mask
            // 1 and 16 refused, the mask read below is 11.
            if (m_roles->AddToRole(uid, role) < 0) {
                MdlProcess::ReportError(m_roles->adminErrInfo());
                break;
            }
            given = true;
        }
    }
    // The roles given before a refusal stay with the user: the user row takes the server's mask
    // either way, so the list read below shows what the server holds.
    if (given) {
        qint32 mask = 0;
        if (m_roles->GetRolesMask(uid, mask) < 0) {
            MdlProcess::ReportError(m_roles->adminErrInfo());
        } else {
            datasource::ClsFields* roles = rsSaleUserList()->Item(QStringLiteral("F_UROLES"));
            if (roles == nullptr || roles->SetValue(Variant::fromLong(mask)))
                return; // the data source has said why; the blank row stays
        }
    }
    // The blank row the picker was opened from goes without a save.
    m_roleList->setEditStatus(Enum_EditStatus::E_Nothing);
    // Comes after the edit status is set to E_Nothing, so the blank row is no longer a pending
    // change when the list is refreshed.
    reloadRoles();
}

// The parent for pickers and popups: the main window, or the top-level window holding this screen
// when there is none.
QWidget* frmUserRole::mainWindow()
{
    return m_main ? static_cast<QWidget*>(m_main) : window();
}

void frmUserRole::PickRoles()
{
    datasource::ClsRecordset* rs = m_roleList.get();
    if (rs == nullptr)
        return;
    // Set around the whole run of the dialog. Opening it takes the focus away, and ExitFocus would
    // otherwise save the still blank row.
    m_picking = true;
    {
        // The inner block ends the picker before its result is used; the result itself is left in
        // m_navigation and outlives it.
        QWidget* main = mainWindow();
        frmPickRole picker(*m_roles, m_navigation, main);
        picker.rsParent = rs;
        picker.LoadRoleUserStyle();
        centreOnWindow(picker, main);
        if (m_main)
            m_main->runDialog(picker);
        else
            (void)dialogs::runModal(picker);
    }
    m_picking = false;
    // Cancelling undoes the blank row the add began with. Otherwise several picked roles are
    // written now.
    if (m_navigation.g_PickCancelled)
        (void)rs->UndoRecord();
    else if (m_navigation.g_PickSeveral)
        AddPickedUserRoles();
    // One role: written into the blank row, saved with the screen.
}

// ---- the frame

qint16 frmUserRole::SaveScreen()
{
    // Save answers true for a refusal. The sheet goes first, so a user the server will not accept
    // stops the screen before any role change of his is tried.
    if (m_sheet->Save())
        return -1;
    if (m_grid->Save())
        return -1;
    return 0;
}

void frmUserRole::UserShowRefresh()
{
    (void)SaveScreen();
    // Runs whatever SaveScreen answered. The user list is refreshed before the role list, whose
    // query depends on the current user's mask.
    if (datasource::ClsRecordset* users = rsSaleUserList())
        (void)users->RefreshDataSource();
    if (m_roleList)
        (void)m_roleList->RefreshDataSource();
}

void frmUserRole::SeekAfterSort(QWidget*)
{
    // 0 means that no role has been current yet. If the remembered role is no longer listed, the
    // loop ends and the pointer stays where the sort left it.
    if (m_CurrentRoleMask == 0 || !m_roleList)
        return;
    const datasource::ClsFields* mask = m_roleList->Item(QStringLiteral("F_RMASK"));
    for (qint32 row = 1; mask != nullptr && row <= m_roleList->Rows(); ++row) {
        qint32 bit = 0;
        if (wholeNumber(mask->GetValue(row), bit) && bit == m_CurrentRoleMask) {
            m_roleList->setAbsolutePosition(row);
            return;
        }
    }
}

void frmUserRole::Jump(const QString& FieldName, const Variant& JumpValue, bool&)
{
    // Both the column and its jump marker must match; a jump from any other column is ignored.
    if (FieldName.compare(QLatin1String("F_RNAME"), Qt::CaseInsensitive) != 0
        || JumpValue.displayText() != QLatin1String("JumpUserRole"))
        return;
    qint32 mask = 0;
    if (!wholeNumber(currentValue(m_roleList.get(), "F_RMASK"), mask))
        return;
    // Set before the switch, because the role authorities screen takes its starting role from here
    // and this screen may be closed by the call below.
    m_navigation.g_JumpKey = mask;
    // The main window closes this screen first (saving it); a refused save cancels the switch.
    if (m_main)
        m_main->mnu_RoleAuth_Click();
}

void frmUserRole::Button(const QString& FieldName, controls::Rect& Rect)
{
    // Grid and sheet both report their buttons here and are told apart by field name. F_RDESCRIPT
    // belongs to the role grid; the other names belong to the user sheet.
    QWidget* owner = mainWindow();
    if (FieldName.compare(QLatin1String("F_RDESCRIPT"), Qt::CaseInsensitive) == 0) {
        const Variant text = currentValue(m_roleList.get(), "F_RDESCRIPT");
        const Variant shown = Variant::fromString(text.isMissing() ? QString() : text.displayText());
        (void)GlobalProperty::ShowPopText(owner, screens::popRectOf(Rect), m_roleList.get(),
                                          QStringLiteral("F_RDESCRIPT"), shown);
        return;
    }
    datasource::ClsRecordset* users = rsSaleUserList();
    if (FieldName.compare(QLatin1String("F_ULOGINNAME"), Qt::CaseInsensitive) == 0) {
        PickAccount();
    } else if (!m_block->canManage()) {
        return; // the sheet is read-only for him: no list writes into it
    } else if (FieldName.compare(QLatin1String("F_UPREFIX"), Qt::CaseInsensitive) == 0) {
        (void)GlobalProperty::ShowPopListText(owner, screens::popRectOf(Rect), users, FieldName,
                                              currentValue(users, "F_UPREFIX"),
                                              QStringLiteral("Select DISTINCT F_PREFIX From TUCNAMEPREFIX"),
                                              QStringLiteral("F_PREFIX"));
    } else if (FieldName.compare(QLatin1String("TEAM_NAME"), Qt::CaseInsensitive) == 0) {
        (void)GlobalProperty::ShowPopListID(
            owner, screens::popRectOf(Rect), users, QStringLiteral("F_TEAMID"), QStringLiteral("TEAM_NAME"),
            currentValue(users, "TEAM_NAME"),
            QStringLiteral("Select F_TEAMID, F_TEAMNAME As TEAM_NAME From TblTeam Where F_TEAMID > 0"),
            QStringLiteral("F_TEAMID"), QStringLiteral("TEAM_NAME"));
    }
}

void frmUserRole::PickAccount()
{
    datasource::ClsRecordset* rs = rsSaleUserList();
    if (rs == nullptr)
        return;
    // Keeps ExitFocus from saving the user row while the account picker has the focus.
    m_picking = true;
    {
        QWidget* main = mainWindow();
        users::frmPickNTUser picker(*m_admin, m_navigation, main);
        picker.rsParent = rs;
        // Several accounts only for a new row: they become users of their own.
        picker.MultiSelect = rs->EditStatus() == Enum_EditStatus::E_AddNew;
        // rsParent and MultiSelect are set before the picker loads its accounts.
        picker.Load();
        centreOnWindow(picker, main);
        if (m_main)
            m_main->runDialog(picker);
        else
            (void)dialogs::runModal(picker);
    }
    m_picking = false;
    // Without a finished pick the user row's unsaved edits are undone. A single account needs no
    // step here; several are turned into users by the block.
    if (!m_navigation.g_PickDone)
        (void)rs->UndoRecord();
    else if (m_navigation.g_PickSeveral)
        m_block->AddUsersFromWindowsAccounts();
}

// While a picker is open Cancel is left as it came, so the focus can move to it.
void frmUserRole::ExitFocus(bool& Cancel)
{
    // A picker taking the focus must not store the row before the pick is in it.
    if (!m_picking)
        Cancel = SaveScreen() != 0;
}

void frmUserRole::GridStatusChange()
{
    // The main window's commands follow whichever of the two, grid or sheet, last reported a
    // change; without a main window there is nothing to update.
    if (m_main)
        m_main->UpdateCommandState(m_grid);
}

void frmUserRole::SheetStatusChange()
{
    if (m_main)
        m_main->UpdateCommandState(m_sheet);
}

void frmUserRole::closeEvent(QCloseEvent* event)
{
    const bool refused = SaveScreen() != 0;
    // Written on both outcomes, so a refusal from an earlier attempt does not linger when this
    // close succeeds.
    m_navigation.g_UnloadCancelled = refused;
    if (refused)
        event->ignore();
    else
        event->accept();
}

void frmUserRole::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (w <= kUserRoleSmallest || h <= kUserRoleSmallest)
        return;
    ui::UpdatesLock lock(this);
    // Three margins are taken off first: above, between and below. At 800 by 600 the sheet is (600
    // - 15) / 3 = 195 high, the grid starts at 5 + 195 + 5 = 205 and is 600 - 15 - 195 = 390 high,
    // ending at 595. The grid also takes the rows lost to whole-number division.
    const int sheetHeight = (h - 3 * kUserRoleMargin) / 3;
    m_sheet->setGeometry(kUserRoleMargin, kUserRoleMargin, w - 2 * kUserRoleMargin, sheetHeight);
    const int gridTop = m_sheet->y() + m_sheet->height() + kUserRoleMargin;
    m_grid->setGeometry(kUserRoleMargin, gridTop, w - 2 * kUserRoleMargin, h - 3 * kUserRoleMargin - m_sheet->height());
}

void registerUserRoleScreen()
{
    // The factory passes no ports, so the constructor builds both from the context's sessions. The
    // new screen is a child of the context's client area, which owns it under Qt's parent rule.
    ScreenFactories::add(QStringLiteral("frmUserRole"), [](const ScreenContext& context) -> QWidget* {
        return new frmUserRole(context);
    });
}

} // namespace qv::manager::org
