// Every value reaches SQL as a quoted literal (companysave), the keys included. The server decides
// each write by the user's own-company rights; the grid's switches only spare the user a refusal.
#include "frmpickaddress.h"

#include "companysave.h"

#include "admintexts.h"
#include "gridfonts.h"
#include "mdlprocess.h"
#include "pickresult.h"
#include "sessionports.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "messageboxport.h"
#include "recordset.h"
#include "sqlliteral.h"
#include "twipsscale.h"
#include "updateslock.h"

namespace qv::manager::company {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

namespace {

// Sizes are in twips, 1440 to the inch, and go through twipsToPixels before use: at 96 dpi, 15
// twips make a pixel, so 7320 by 3360 becomes 488 by 224 pixels.
constexpr int kWidth = 7320;
constexpr int kHeight = 3360;
constexpr int kUserCommandsWidth = 840;

const QString kTable = QStringLiteral("TBLADDRESS");
const QString kPrimary = QStringLiteral("F_ISPRIMARY");
const QString kKey = QStringLiteral("F_ADDRID");

struct Column {
    const char* name;
    // Number of the column title in AdminTexts, looked up when the columns are built.
    int caption;
};

// The grid's columns in their order; F_ADDRID is a field without a column.
const Column kColumns[] = {
    {"F_ISPRIMARY", 1709}, {"F_ADDRCOUNTRY", 1702}, {"F_ADDRPROVINCE", 1703}, {"F_ADDRCITY", 1704},
    {"F_ADDRDETAIL", 1705}, {"F_ADDRTEL", 1706},    {"F_ADDRFAX", 1707},      {"F_POSTALCODE", 1708},
};

// Turns a missing key into an empty string. The callers read an empty key as a row that was never
// stored, so they write nothing for it.
QString keyText(const Variant& key)
{
    return key.isMissing() ? QString() : key.displayText();
}

} // namespace

// Builds the dialog without reading any data. The opener must still set m_OwnerAccountID and
// rsParent and then call LoadAddressStyle, because the query and the hand-back depend on them.
frmPickAddress::frmPickAddress(DataPort& dataCenter, const RightsPort* rights, QWidget* parent)
    : QDialog(parent), m_dataCenter(dataCenter), m_rights(rights), m_source(std::make_unique<datasource::ClsRecordset>())
{
    setObjectName(QStringLiteral("frmPickAddress"));
    // A fixed dialog frame without minimise and maximise, kept out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(ui::twipsToPixels(kWidth), ui::twipsToPixels(kHeight));
    // Centres the dialog on the opener's top-level window, frame included; without a parent the
    // placement is left to the window system.
    if (parent != nullptr) {
        const QRect owner = parent->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    m_grid = new grid::Grid(this);
    m_grid->setObjectName(QStringLiteral("gridAddress"));
    m_grid->setEnableSum(false);
    m_grid->setMultiSelect(false);
    m_grid->setUserCommandsWidth(kUserCommandsWidth);
    m_grid->setGeometry(rect());
    m_grid->addListener(this);
    m_source->addListener(this);
    // Clears the shared pick result, so that an outcome left by an earlier dialog is not taken for
    // this one's. It stays cleared unless handBack succeeds.
    pickResult().reset();
    // Drawn in one piece once set up: held until the first showing.
    setUpdatesEnabled(false);
}

// The grid is a child widget, which Qt deletes only in the base destructor, after m_source is
// already gone. It must therefore let go of the recordset here, and both objects must stop calling
// this listener before its members are destroyed.
frmPickAddress::~frmPickAddress()
{
    m_grid->removeListener(this);
    m_grid->setGridRecordset(nullptr);
    m_source->removeListener(this);
}

// Answers no unless the right is positively granted: no signed-in user, a failed lookup (which is
// reported) and any status other than psEnabled all count as refused.
bool frmPickAddress::allowed(qint32 operation) const
{
    if (m_rights == nullptr)
        return false;
    const Result<qint32> status = m_rights->PermissionOn(ertEnum_SelfCompany, arPP_Public, operation);
    if (!status.ok()) {
        MdlProcess::ReportError(status.error());
        return false;
    }
    return status.value() == psEnabled;
}

// Sets up the grid and the data source and ends with the first read. The commands and the fields
// are each added only while their collection is empty, so a second call does not duplicate them.
void frmPickAddress::LoadAddressStyle()
{
    const bool mayAdd = allowed(opNew);
    const bool mayDelete = allowed(opDelete);
    const bool mayChange = allowed(opUpdate);
    m_grid->setEditAddNew(mayAdd);
    m_grid->setEditDelete(mayDelete);
    m_grid->setEditModify(mayChange);
    m_grid->setEditCopy(false);
    // The data source gets the same switches as the grid, so a change started through either one
    // meets the same limits.
    m_source->EditAddNew = mayAdd;
    m_source->EditDelete = mayDelete;
    m_source->EditModify = mayChange;
    m_source->EditCopy = false;

    setWindowTitle(AdminTexts::text(1700));
    m_grid->setCaption(AdminTexts::text(1701));

    applyAdminGridFonts(*m_grid);

    auto& commands = m_grid->GridUserCommands();
    // New and Delete are left out altogether when the right is missing; Close is added in any
    // case.
    if (commands.Count() == 0) {
        if (mayAdd)
            (void)commands.Add(QStringLiteral("New"), AdminTexts::text(10), controls::UserCommandStyle::CommandBarLeft);
        if (mayDelete)
            (void)commands.Add(QStringLiteral("Delete"), AdminTexts::text(9), controls::UserCommandStyle::CommandBarLeft);
        (void)commands.Add(QStringLiteral("Close"), AdminTexts::text(12), controls::UserCommandStyle::CommandBarRight);
    }

    if (m_source->Count() == 0) {
        if (datasource::ClsFields* key = m_source->Add(kKey))
            key->FieldType = Enum_FieldType::F_Other;
        if (datasource::ClsFields* primary = m_source->Add(kPrimary)) {
            // Makes the primary flag the data source's main field. Its changes come back through
            // MainFieldChange, where it is decided whether they reach the database.
            primary->IsMain = true;
            primary->FieldType = Enum_FieldType::F_Boolean;
        }
        for (const QString& column : addressTextColumns()) {
            if (datasource::ClsFields* field = m_source->Add(column))
                field->FieldType = Enum_FieldType::F_Text;
        }
        for (const Column& def : kColumns) {
            if (const auto title = m_grid->GridTitles().Add(QString::fromLatin1(def.name))) {
                title->DisplayName = AdminTexts::text(def.caption);
                title->Width = 100;
            }
        }
    }
    // User mode and the grid binding come before InitDataSource, since that call makes the data
    // source ask this listener for its rows through DataSourceInitUser.
    m_source->UserOpenMode = datasource::Enum_UserMode::U_User;
    m_grid->setGridRecordset(m_source.get());
    (void)m_source->InitDataSource();
    m_grid->InitDisplay();
}

void frmPickAddress::DataSourceInitUser(const QString&, const QString&)
{
    QueryAddressRS();
}

void frmPickAddress::DataSourceRefreshUser(const QString&, const QString&)
{
    QueryAddressRS();
}

// Serves both the first read and every refresh. A failed read is reported and replaced by an empty
// recordset, so rows from an earlier read do not stay on screen as if they were current.
void frmPickAddress::QueryAddressRS()
{
    Recordset rows;
    const QString sql = QStringLiteral("Select * From TBLADDRESS Where F_ACCID=") + sqlliteral::quoteText(m_OwnerAccountID);
    if (m_dataCenter.OpenRecordsetByString(rows, sql) < 0) {
        MdlProcess::ReportError(m_dataCenter.errInfo());
        m_source->SFRecordset = Recordset();
        return;
    }
    m_source->SFRecordset = std::move(rows);
}

// Example: address 1 is primary and the user ticks address 2. With keepKey 2 the first update
// clears address 1, then write sets address 2, and the commit makes both visible together. An
// insert passes an empty keepKey, as its row is not in the table yet. Only negative results count
// as failure, so an account without a primary row passes the clearing step too.
qint32 frmPickAddress::writeAsPrimary(const QString& keepKey, const std::function<qint32()>& write)
{
    QString others = QStringLiteral("F_ACCID = ") + sqlliteral::quoteText(m_OwnerAccountID)
        + QStringLiteral(" AND F_ISPRIMARY = 1");
    if (!keepKey.isEmpty())
        others += QStringLiteral(" AND F_ADDRID <> ") + sqlliteral::quoteText(keepKey);
    if (m_dataCenter.BeginTrans() < 0) {
        MdlProcess::ReportError(m_dataCenter.errInfo());
        return -1;
    }
    // The others first: the account's one-primary key refuses a second primary row.
    if (m_dataCenter.Update(kTable, QStringLiteral("F_ISPRIMARY = 0"), QString(), others) < 0 || write() < 0) {
        // The error is copied before the rollback, which runs on the same session and could
        // otherwise replace the message to be shown.
        const ErrorInfo error = m_dataCenter.errInfo();
        (void)m_dataCenter.RollbackTrans();
        MdlProcess::ReportError(error);
        return -1;
    }
    if (m_dataCenter.CommitTrans() < 0) {
        const ErrorInfo error = m_dataCenter.errInfo();
        (void)m_dataCenter.RollbackTrans();
        MdlProcess::ReportError(error);
        return -1;
    }
    return 0;
}

// Chooses the statement by the edit status of the current row, which row index 0 stands for.
// Failures are reported here, so the caller only gets the outcome. An edit or delete without a key
// succeeds without touching the database.
Enum_EditRecord frmPickAddress::TransactAddress()
{
    datasource::ClsRecordset& rs = *m_source;
    const auto valueOf = [&rs](const QString& name) {
        datasource::ClsFields* field = rs.Item(name);
        return field ? field->GetValue(0) : Variant();
    };
    const AddressLists lists = addressLists(valueOf);
    const bool primary = flagIsSet(valueOf(kPrimary));
    const QString flag = primary ? QStringLiteral("1") : QStringLiteral("0");
    const auto refuse = [] {
        MdlProcess::ReportError(AdminTexts::text(1), 0, AdminTexts::text(1520));
        return Enum_EditRecord::E_Defeat;
    };

    switch (rs.EditStatus()) {
    case Enum_EditStatus::E_Modify: {
        const QString key = keyText(valueOf(kKey));
        if (key.isEmpty())
            return Enum_EditRecord::E_Succeed;
        // A row whose text columns are all missing is refused with a message, even if its primary
        // flag is set.
        if (lists.allMissing)
            return refuse();
        // The flag is appended directly, so updateList has to end with its own separator; the same
        // holds for insertList in the insert below.
        const QString setList = lists.updateList + QStringLiteral("F_ISPRIMARY = ") + flag;
        const QString condition = QStringLiteral("F_ADDRID = ") + sqlliteral::quoteText(key);
        const auto update = [&] { return m_dataCenter.Update(kTable, setList, QString(), condition); };
        // Only a row that becomes or stays primary needs the transaction. Saving with the flag off
        // is a single update that leaves the other rows alone, so the account may end up with no
        // primary address.
        if (primary)
            return writeAsPrimary(key, update) < 0 ? Enum_EditRecord::E_Defeat : Enum_EditRecord::E_Succeed;
        if (update() < 0) {
            MdlProcess::ReportError(m_dataCenter.errInfo());
            return Enum_EditRecord::E_Defeat;
        }
        return Enum_EditRecord::E_Succeed;
    }
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete: {
        // The key comes from the deleted row's values, not from the current row as in the other
        // cases.
        const QString key = keyText(rs.GetDeleteValue(kKey));
        if (key.isEmpty())
            return Enum_EditRecord::E_Succeed;
        if (m_dataCenter.Delete(kTable, QStringLiteral("F_ADDRID = ") + sqlliteral::quoteText(key)) < 0) {
            MdlProcess::ReportError(m_dataCenter.errInfo());
            return Enum_EditRecord::E_Defeat;
        }
        return Enum_EditRecord::E_Succeed;
    }
    case Enum_EditStatus::E_AddNew:
    case Enum_EditStatus::E_Copy: {
        if (lists.allMissing)
            return refuse();
        // The key is created before the insert, so the row can be given it afterwards without
        // being read again.
        const QString key = m_dataCenter.NewGUID();
        if (key.isEmpty()) {
            MdlProcess::ReportError(m_dataCenter.errInfo());
            return Enum_EditRecord::E_Defeat;
        }
        m_lastInsertedKey = key;
        // The values follow this order by position: key, account, the seven text columns from
        // insertList, then the flag. A change to the order of the text columns must be made in
        // both places.
        const QString fields = QStringLiteral("F_ADDRID, F_ACCID, F_ADDRCOUNTRY, F_ADDRPROVINCE, F_ADDRCITY, "
                                              "F_ADDRDETAIL, F_ADDRTEL, F_ADDRFAX, F_POSTALCODE, F_ISPRIMARY");
        const QString values = sqlliteral::quoteText(key) + QStringLiteral(", ") + sqlliteral::quoteText(m_OwnerAccountID)
            + QStringLiteral(", ") + lists.insertList + flag;
        const auto insert = [&] { return m_dataCenter.Insert(kTable, fields, values, key); };
        if (primary) {
            if (writeAsPrimary(QString(), insert) < 0)
                return Enum_EditRecord::E_Defeat;
        } else if (insert() < 0) {
            MdlProcess::ReportError(m_dataCenter.errInfo());
            return Enum_EditRecord::E_Defeat;
        }
        // Puts the new key into the row on screen. Without it, later edits, deletes and ticks
        // would take the row for an unsaved one and skip it.
        datasource::ClsFields* keyField = rs.Item(kKey);
        if (keyField == nullptr || keyField->SetValue(Variant::fromString(key), 0))
            return Enum_EditRecord::E_OtherErr;
        // Lets the main-row notice for a first address through. If that row was inserted with flag
        // 0, MainFieldChange then writes it as primary.
        m_insertedFirst = rs.Rows() == 1;
        return Enum_EditRecord::E_Succeed;
    }
    default:
        return Enum_EditRecord::E_Succeed;
    }
}

void frmPickAddress::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    Update_Succeed = TransactAddress();
}

// Remembers whether the edit now starting is on the primary flag, so that a main-row notice raised
// during it counts as the user's choice. An edit in any other column resets the mark.
void frmPickAddress::ModifyBefore(const QString& FieldName, const qv::Variant&, bool&)
{
    m_flagBeingTicked = FieldName.compare(kPrimary, Qt::CaseInsensitive) == 0;
}

void frmPickAddress::ModifyAfter()
{
    m_flagBeingTicked = false;
}

// Clears both marks before a save, so a notice raised by the save itself passes only if
// TransactAddress sets m_insertedFirst again. UpdateRecordAfter ends that window.
void frmPickAddress::UpdateRecordBefore(bool&)
{
    m_flagBeingTicked = false;
    m_insertedFirst = false;
}

void frmPickAddress::UpdateRecordAfter()
{
    m_insertedFirst = false;
}

void frmPickAddress::MainFieldChange(const QString&)
{
    // Only a flag the user set, or the first address that just became the list's main row, is
    // written; the data source's notices after a delete name a row nobody chose.
    const bool write = m_flagBeingTicked || m_insertedFirst;
    // The marks are cleared before the write, so one tick or one first insert leads to one write,
    // even if further notices follow.
    m_flagBeingTicked = false;
    m_insertedFirst = false;
    if (write)
        SetPrimaryAddress();
}

// Writes the flag alone, without waiting for the row's save; other pending edits in the row are
// not included. Failures are reported inside writeAsPrimary.
void frmPickAddress::SetPrimaryAddress()
{
    datasource::ClsFields* keyField = m_source->Item(kKey);
    const QString key = keyField ? keyText(keyField->GetValue(0)) : QString();
    // A new row not yet saved carries its flag in its insert.
    if (key.isEmpty())
        return;
    (void)writeAsPrimary(key, [&] {
        return m_dataCenter.Update(kTable, QStringLiteral("F_ISPRIMARY=1"), QString(),
                                   QStringLiteral("F_ADDRID=") + sqlliteral::quoteText(key));
    });
}

// Asks for confirmation, except for a new row, which is not in the database yet. Any answer other
// than Ok cancels the delete.
void frmPickAddress::DeleteRecordBefore(bool& Cancel)
{
    m_flagBeingTicked = false;
    if (m_source->EditStatus() == Enum_EditStatus::E_AddNew)
        return;
    ui::MessageBoxRequest question;
    question.title = AdminTexts::text(2200);
    question.text = AdminTexts::text(145);
    question.buttons = ui::MessageButtons::OkCancel;
    question.icon = ui::MessageIcon::Question;
    if (ui::messageBoxPort()->show(question) != ui::MessageAnswer::Ok)
        Cancel = true;
}

void frmPickAddress::UserCommand(const QString& Name)
{
    if (Name == QLatin1String("New")) {
        // Save returns true when the pending row could not be saved; the command then stops, so
        // that row keeps its place and its edits.
        if (m_grid->Save())
            return;
        (void)m_source->NewRecord();
    } else if (Name == QLatin1String("Delete")) {
        const Enum_EditStatus status = m_source->EditStatus();
        // A row being edited or newly added is not saved first, as it is about to be removed
        // anyway. In the other states a pending save must succeed before the delete goes on.
        if (status != Enum_EditStatus::E_Modify && status != Enum_EditStatus::E_AddNew && m_grid->Save())
            return;
        (void)m_source->DeleteRecord();
    } else if (Name == QLatin1String("Close")) {
        done(QDialog::Accepted);
    }
}

// Close, the close box and Escape all arrive here, the last two through QDialog's reject. Saving
// first lets handBack see the final rows, and returning early keeps the dialog open. The street is
// handed back whatever the result code is.
void frmPickAddress::done(int result)
{
    if (m_grid->Save())
        return;
    handBack();
    QDialog::done(result);
}

void frmPickAddress::handBack()
{
    // Runs at most once per dialog, and not at all when the opener gave no record.
    if (m_handedBack || rsParent == nullptr)
        return;
    m_handedBack = true;
    datasource::ClsFields* primary = m_source->Item(kPrimary);
    datasource::ClsFields* street = m_source->Item(QStringLiteral("F_ADDRDETAIL"));
    if (primary == nullptr || street == nullptr)
        return;
    // Rows count from 1, because index 0 means the current row. With flags 0, 1, 0 the street of
    // row 2 is taken and the loop ends there.
    for (qint32 row = 1; row <= m_source->Rows(); ++row) {
        if (!flagIsSet(primary->GetValue(row)))
            continue;
        const Variant value = street->GetValue(row);
        // A primary row without a street hands back an empty text, which replaces the opener's old
        // value.
        const QString text = value.isMissing() ? QString() : value.displayText();
        datasource::ClsFields* target = rsParent->Item(QStringLiteral("M_ADDR_DETAIL"));
        if (target == nullptr || target->SetValue(Variant::fromString(text), 0))
            return;
        // Only an untouched record is marked as modified. One that is already being added or
        // edited keeps its status, so a new record is still inserted and not updated.
        const Enum_EditStatus status = rsParent->EditStatus();
        if (status == Enum_EditStatus::E_Default || status == Enum_EditStatus::E_Nothing)
            rsParent->setEditStatus(Enum_EditStatus::E_Modify);
        pickResult().PickDone = true;
        pickResult().PickCancelled = false;
        return;
    }
}

// Releases the painting that the constructor held back, on the first showing only.
void frmPickAddress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_firstActivated) {
        m_firstActivated = true;
        setUpdatesEnabled(true);
    }
}

// Keeps the grid filling the dialog. The constructor calls resize before m_grid exists, but Qt
// delays the resize event of a hidden widget until it is shown, so the pointer is set by the time
// this runs.
void frmPickAddress::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ui::UpdatesLock lock(this);
    m_grid->setGeometry(rect());
}

} // namespace qv::manager::company
