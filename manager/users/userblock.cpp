// The rights are read once, when the block is made: the server enforces them on every call, the
// block only switches the controls.
#include "userblock.h"

#include "useradmin.h"
#include "userfields.h"

#include "admintexts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsrecordset.h"
#include "clssheetstitles.h"
#include "recordset.h"
#include "recordsheet.h"

#include <memory>

#include <utility>

namespace qv::manager::users {

namespace {

// One column title: the field's name, the number of its text in AdminTexts, and whether the title
// acts as a command.
struct SheetTitle {
    const char* name;
    int text;
    bool button;
};

// Titles are added to the sheet in this order. Texts are looked up by number during set-up, so the
// table itself is independent of the language.
constexpr SheetTitle kSheetTitles[] = {
    {"F_ULOGINNAME", 301, true}, {"F_UPREFIX", 303, true},   {"F_USURNAME", 304, false},
    {"F_UGIVENNAME", 305, false}, {"TEAM_NAME", 306, true},  {"F_UJOBTITLE", 307, false},
    {"F_UDUTY", 308, false},      {"F_NTDOMAIN", 300, false}, {"F_ISACTIVE", 302, false},
};

// True or 1, and False or 0, as the filter reads F_ISACTIVE.
bool isActive(const Variant& v)
{
    // True may arrive as -1 or as 1, and both count. A number such as 2 is neither active nor
    // inactive for these two functions.
    const Result<qint32> n = v.toLong();
    return n.ok() && (n.value() == -1 || n.value() == 1);
}
bool isInactive(const Variant& v)
{
    const Result<qint32> n = v.toLong();
    return n.ok() && n.value() == 0;
}

// The text of a picked account's value for the administration calls: empty when Empty, Null or
// empty, else the value with every apostrophe doubled.
QString pickedText(datasource::ClsRecordset& rows, const char* field, qint32 row)
{
    // A field the data source doesn't have is treated like a missing value and gives an empty
    // text.
    datasource::ClsFields* column = rows.Item(QString::fromLatin1(field));
    const Variant value = column ? column->GetValue(row) : Variant();
    if (value.isMissing())
        return QString();
    return value.displayText().replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace

// Without a rights port, or when reading the rights fails, m_modules stays 0 and the block offers
// no editing. The data source is made only by InitUserBlock, which has to run before the methods
// that read or save.
UserBlock::UserBlock(UserBlockSession session, UserBlockHost& host, sheets::RecordSheet& sheet, UserSaveOptions options)
    : m_session(session), m_host(host), m_sheet(sheet), m_options(std::move(options))
{
    if (m_session.rights != nullptr) {
        const Result<qint32> modules = m_session.rights->ModuleAuthorities();
        if (modules.ok())
            m_modules = modules.value();
        else
            MdlProcess::ReportError(modules.error());
    }
}

UserBlock::~UserBlock()
{
    // The sheet belongs to the host and holds a pointer to the data source, so it is unbound
    // before m_rs is destroyed. Without InitUserBlock there is nothing to undo.
    if (m_rs) {
        m_sheet.setSheetRecordset(nullptr);
        m_rs->removeListener(this);
    }
}

// The order matters: listener and fields first, then the host's additions, then the sheet, and the
// first read last. InitDataSource gets its rows through DataSourceInitUser, so a listener added
// later would miss that request.
void UserBlock::InitUserBlock(const std::function<void(datasource::ClsRecordset&)>& hostSetUp)
{
    const bool manage = canManage();
    m_sheet.setEditAddNew(manage);
    m_sheet.setEditDelete(manage);
    m_sheet.setEditModify(manage);
    m_sheet.setEditCopy(false);
    m_rs = std::make_unique<datasource::ClsRecordset>();
    m_rs->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_rs->EditAddNew = manage;
    m_rs->EditDelete = manage;
    m_rs->EditModify = manage;
    m_rs->EditCopy = false;
    m_rs->addListener(this);
    DefineUserFields(*m_rs);
    if (hostSetUp)
        hostSetUp(*m_rs);
    SetupUserSheet();
    // Set after the host's hook, so this right has the last word over the host's set-up. It hangs
    // on a different bit than canManage(): with 0x1000000 alone a user may edit the list but not
    // this field.
    if (datasource::ClsFields* active = m_rs->Item(QStringLiteral("F_ISACTIVE")))
        active->Edit = (m_modules & kUserRightManage) != 0;
    (void)m_rs->InitDataSource();
}

// Binds the sheet to the data source made in InitUserBlock; the rows follow only with
// InitDataSource.
void UserBlock::SetupUserSheet()
{
    const QString font = AdminTexts::fontName();
    const bool chinese = AdminTexts::isChinese();
    // Chinese text gets one point more in both places: 11 against 10 for the caption, 9 against 8
    // for the cells.
    QFont caption(font, chinese ? 11 : 10);
    caption.setBold(false);
    m_sheet.setCaptionFont(caption);
    m_sheet.setFontName(font);
    m_sheet.setFontSize(chinese ? 9 : 8);
    auto& titles = m_sheet.SheetTitles();
    for (const SheetTitle& def : kSheetTitles) {
        const auto title = titles.Add(QString::fromLatin1(def.name));
        if (!title)
            continue; // reported by the collection
        title->DisplayName = AdminTexts::text(def.text);
        title->DisplayCommand = def.button;
    }
    m_sheet.setSheetRecordset(m_rs.get());
}

void UserBlock::QueryUserList(const QString& Condition, const QString& OrderBy)
{
    // Filled apart from the data source, so that a failed query leaves the rows on show untouched.
    // Only a negative answer is a failure.
    Recordset rows;
    // The filter mode is read from the shared navigation state at each query, so a changed filter
    // takes effect with the next read.
    const QString text = QueryUserListText(m_session.navigation.g_UserShowMode, Condition, OrderBy);
    if (m_session.data.OpenRecordsetByString(rows, text) < 0) {
        MdlProcess::ReportError(m_session.data.errInfo());
        return;
    }
    m_rs->SFRecordset = std::move(rows);
}

void UserBlock::PositionOnCurrentUser()
{
    const qint32 wanted = m_session.navigation.g_CurrentUserID;
    datasource::ClsFields* uid = m_rs ? m_rs->Item(QStringLiteral("F_UID")) : nullptr;
    // User number 0 stands for no user to look for; the position then stays as it is.
    if (uid == nullptr || wanted == 0)
        return;
    const qint32 rows = m_rs->Rows();
    // Rows count from 1 here. Rows whose number is missing are passed over, and the first match
    // ends the search.
    for (qint32 row = 1; row <= rows; ++row) {
        const Variant v = uid->GetValue(row);
        if (v.isMissing())
            continue;
        const Result<qint32> id = v.toLong();
        if (id.ok() && id.value() == wanted) {
            m_rs->setAbsolutePosition(row);
            return;
        }
    }
}

qint32 UserBlock::TransactUserRecord()
{
    // The qualified name is needed: inside the class the plain name would find this method and not
    // the free function that does the save.
    return users::TransactUserRecord(UserSaveContext{*m_rs, m_session.admin, m_session.data, m_session.navigation},
                                     m_options);
}

void AddUsersFromAccounts(NavigationState& navigation, UserAdminPort& admin, datasource::ClsRecordset* host,
                          const std::function<void()>& hostQuery)
{
    // The picker's rows are held here for the run, whatever the pick result is set to meanwhile.
    const std::shared_ptr<datasource::ClsRecordset> picked = navigation.g_PickedRows;
    if (picked) {
        const auto failed = [&admin] { MdlProcess::ReportError(admin.errInfo()); };
        const qint32 rows = picked->Rows();
        for (qint32 row = 1; row <= rows; ++row) {
            // Rows the user didn't choose are skipped without a call to the server.
            if (!picked->GetSelectRow(row))
                continue;
            const QString domain = pickedText(*picked, "DomainName", row);
            const QString login = pickedText(*picked, "LoginName", row);
            const std::shared_ptr<SysUsersPort> users = admin.Users();
            qint32 uid = 0;
            // Add fails on a negative answer, Update below on anything but 0. With three chosen
            // rows and the second refused here, the first user stays created and the third is not
            // tried.
            if (!users || users->Add(uid, domain, login) < 0) {
                failed();
                break;
            }
            // The doubled apostrophes keep the description inside its quotes: "Chef's deputy"
            // gives F_UDUTY = 'Chef''s deputy'. A missing description gives an empty duty.
            const QString setList =
                QStringLiteral("F_UDUTY = '") + pickedText(*picked, "Description", row) + QStringLiteral("'");
            // The user already exists at this point, so a refusal leaves him in place without the
            // duty and ends the run.
            if (users->Update(uid, setList) != 0) {
                failed();
                break;
            }
        }
    }
    // Without a host data source the accounts have still been added; only dropping the row and
    // reading again fall away.
    if (host == nullptr)
        return;
    // The new row the picker was opened from is dropped, never saved.
    host->setEditStatus(datasource::Enum_EditStatus::E_Nothing);
    // A host without a query of its own relies on the refresh alone.
    if (hostQuery)
        hostQuery();
    (void)host->RefreshDataSource();
}

void UserBlock::AddUsersFromWindowsAccounts()
{
    // The empty condition and order leave the selection to the filter mode. Before InitUserBlock
    // the pointer is null, and the run then ends ahead of the query.
    AddUsersFromAccounts(m_session.navigation, m_session.admin, m_rs.get(), [this] { QueryUserList(QString(), QString()); });
}

void UserBlock::UserShowRefresh()
{
    (void)m_host.SaveActiveControl();
    if (m_rs)
        (void)m_rs->RefreshDataSource();
}

void UserBlock::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    QueryUserList(OutCondition, OutOrderBy);
}

void UserBlock::DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy)
{
    QueryUserList(OutCondition, OutOrderBy);
}

void UserBlock::UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed)
{
    // Asked before the save, so that m_added doesn't depend on what the save does to the edit
    // status. A failed add leaves m_added false.
    const bool adding = m_rs->EditStatus() == datasource::Enum_EditStatus::E_AddNew;
    Update_Succeed = datasource::Enum_EditRecord(TransactUserRecord());
    m_added = adding && Update_Succeed == datasource::Enum_EditRecord::E_Succeed;
}

void UserBlock::MoveRecordAfter()
{
    // An empty list keeps the last known user number, so another filter or screen can still find
    // him.
    if (m_rs->Rows() <= 0)
        return;
    const datasource::ClsFields* uid = m_rs->Item(QStringLiteral("F_UID"));
    // Row 0 asks for the current row, while the search in PositionOnCurrentUser counts from 1.
    const Variant v = uid ? uid->GetValue(0) : Variant();
    // A row without a number yet, such as a new one, doesn't overwrite the remembered user.
    if (v.isMissing())
        return;
    if (const Result<qint32> id = v.toLong(); id.ok())
        m_session.navigation.g_CurrentUserID = id.value();
}

// Runs after a save and decides whether the list must be read again. The added mark is cleared as
// it is tested, so it serves one save; when rereading after an add is switched off, a new user
// goes through the filter test like a changed one.
void UserBlock::UpdateRecordAfter()
{
    // A new user takes his place in the list's order (the row was added below the current one), so
    // that the rows after him are where they were and the one deleted next is the one chosen.
    if (std::exchange(m_added, false) && m_rs->Rows() > 0 && m_options.rereadAfterAdd) {
        (void)m_rs->RefreshDataSource();
        // The refresh replaces the rows, so the position is looked up again by user number.
        PositionOnCurrentUser();
        return;
    }
    // A user who no longer matches the filter leaves the list at once.
    const datasource::ClsFields* field = m_rs->Item(QStringLiteral("F_ISACTIVE"));
    if (field == nullptr || m_rs->Rows() <= 0)
        return;
    const Variant active = field->GetValue(0);
    const qint32 mode = m_session.navigation.g_UserShowMode;
    if (active.isMissing())
        return;
    // In mode 1, a user saved with 0 causes a new read; in mode 2, one saved with -1 or 1 does. In
    // other modes the list stays as it is.
    if ((mode == 1 && !isActive(active)) || (mode == 2 && !isInactive(active)))
        (void)m_rs->RefreshDataSource();
}

} // namespace qv::manager::users
