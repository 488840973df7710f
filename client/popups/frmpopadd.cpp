// A failed add never leaves a half-filled row behind: the new target row is undone when its key
// or a mapped column is refused, as when its save fails.
#include "frmpopadd.h"

#include "pickconditions.h"
#include "popformregistry.h"
#include "popupservices.h"
#include "popupstexts.h"

#include "clsgridtitle.h"
#include "grid.h"
#include "poplaunchers.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "gridlayout.h"
#include "messageboxport.h"

#include <QPointer>

namespace qv::popups {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_SelectState;

namespace {
const QString kAddRecord = QStringLiteral("AddRecord");
const QString kNewRecord = QStringLiteral("NewRecord");
} // namespace

// The variant fixes the object name here and is tested again wherever the two pop-ups differ:
// commands, duplicate check, refresh and field buttons.
FrmPopAdd::FrmPopAdd(Variant_ variant, QWidget* parent)
    : ListGridPopup(variant == Variant_::Add ? QStringLiteral("FrmPopAdd") : QStringLiteral("FrmPopAddNew"), parent),
      m_variant(variant)
{
    Grid1()->setStyle(qint32(controls::GridStyle::FindRow));
    // Several rows may be marked for one add; pickUsers turns this off again when the caller wants
    // a single user.
    Grid1()->setMultiSelect(true);
    if (variant == Variant_::AddNew)
        Grid1()->setEditAddNew(true);
}

QString FrmPopAdd::queryModeText()
{
    return QString::fromUtf8("查询状态不能显示！");
}

// Pairs with consume in DataSourceInitUser, which passes the rows' condition through the same
// PickConditions instance.
void FrmPopAdd::loaded()
{
    PickConditions::instance().armFirstRows();
}

void FrmPopAdd::buildContent()
{
    // A target in query state can take no new rows, so the user is told and set-up ends before a
    // source or command is made.
    if (m_DataSource && m_DataSource->EditStatus() == Enum_EditStatus::E_Query) {
        (void)ui::messageBoxPort()->showStyle(queryModeText(), 0);
        failSetup();
        return;
    }
    // The column pairs come from a static shared by the pop-ups, so an opener has to fill it
    // before this form is built, as pickUsers does ahead of ShowModal.
    m_FieldMap = screens::MdlProcessForm::PopFieldPairs;
    // The result is only tested after the commands are in place, so a form whose source failed
    // still has its buttons when failSetup runs.
    const bool created = createSource();
    addCommand(QStringLiteral("Add"), 204, false);
    if (m_variant == Variant_::AddNew)
        addCommand(QStringLiteral("New"), 203, false);
    addCommand(QStringLiteral("Close"), 202, true);
    if (!created || readTitles(m_ColumnsName.displayText())) {
        failSetup();
        return;
    }
    (void)screens::LoadFormGridInformation(this);
    if (m_variant == Variant_::Add && Tag == u"Modal") {
        // The modal picker's grid opens no pop-ups of its own.
        for (const auto& title : Grid1()->GridTitles().NewEnum())
            title->DisplayCommand = false;
    }
    // True means the rows could not be loaded. The load comes after the titles are read and
    // adjusted, and before InitDisplay lays out the grid.
    if (m_source->InitDataSource()) {
        failSetup();
        return;
    }
    Grid1()->InitDisplay();
    setWindowTitle(Grid1()->Caption());
}

// Looks through the target rows one by one for the key. With target keys 4, 7 and 9, key 7 matches
// at row 2 and gives true, while key 5 runs through all three and gives false. Repeats can be
// allowed only in the Add variant; AddNew makes this check whatever m_Repeat holds.
bool FrmPopAdd::alreadyAdded(const Variant& key)
{
    if (m_variant == Variant_::Add && m_Repeat)
        return false;
    if (key.isMissing())
        return false; // a Null equals nothing
    // A target without the key column cannot be searched, so nothing counts as a duplicate there.
    const datasource::ClsFields* targetKey = fieldOf(m_DataSource, m_FieldIDName);
    if (!targetKey)
        return false;
    for (qint32 j = 1; j <= m_DataSource->Rows(); ++j)
        if (qv::compare(key, targetKey->GetValue(j)) == qv::CompareResult::Equal)
            return true;
    return false;
}

// Works in a fixed order: duplicate check, new row, key, mapped columns, then the optional save.
// The duplicate check must come first, because afterwards the new target row would itself hold the
// key.
bool FrmPopAdd::addRow(qint32 row, bool saveRow)
{
    // The key is read under the pop-up's own column name and written below under the target's; the
    // two names may differ.
    const Variant key = rowValue(m_ViewByFieldIDName, row);
    // Nothing has been added to the target yet, so this refusal needs no undo.
    if (alreadyAdded(key)) {
        qint32 number = 0;
        QString text = PopupsTexts::text(PopupsTexts::AlreadyAdded);
        dialogs::ErrorReporter::instance().ShowErrMessage(windowTitle(), number, text);
        return true;
    }
    // The status is tested as well as the result: unless the target really stands on a new row,
    // the writes below would change an existing record. Nothing is undone here, as no row was
    // made.
    if (m_DataSource->NewRecord() || m_DataSource->EditStatus() != Enum_EditStatus::E_AddNew) {
        takeFocus();
        return true;
    }
    // Drops the half-filled row and answers true, so each refusal below can return it directly.
    const auto undo = [this] {
        (void)m_DataSource->UndoRecord();
        takeFocus();
        return true;
    };
    if (m_DataSource->Modify(m_FieldIDName, key))
        return undo();
    // Pairs run from pop-up column to target column. A host column the target does not have is
    // skipped; one that refuses its value undoes the whole row.
    for (const screens::PopFieldPair& pair : m_FieldMap) {
        datasource::ClsFields* f = fieldOf(m_DataSource, pair.HostFieldName);
        if (f && f->SetValue(rowValue(pair.PopFieldName, row)))
            return undo();
    }
    // Any outcome other than E_Succeed counts as a failed save, and the row is taken out of the
    // target again.
    if (saveRow && m_DataSource->UpdateRecord() != Enum_EditRecord::E_Succeed) {
        (void)m_DataSource->UndoRecord();
        return true;
    }
    return false;
}

// Clearing the Tag keeps the target's owner from treating its rows as links after a failure; the
// result is passed straight on by AddRecord.
qint16 FrmPopAdd::failAdd()
{
    m_DataSource->Tag.clear();
    return -1;
}

// The Tag is set before the first row is made, so it can already be read while NewRecord and
// UpdateRecord run. The first failing row ends the add: with rows 2, 4 and 5 marked and row 4
// refused, row 2 stays saved, row 5 is not tried and the result is -1.
qint16 FrmPopAdd::AddRecord()
{
    if (!m_DataSource || !m_source)
        return -1;
    m_DataSource->Tag = kAddRecord;
    if (m_source->SelectState() == Enum_SelectState::S_Multi) {
        const qint32 rows = m_source->Rows();
        for (qint32 i = 1; i <= rows; ++i) {
            if (!m_source->GetSelectRow(i))
                continue;
            // Each marked row is saved before the next is begun, so two new rows are never pending
            // together.
            if (addRow(i, true))
                return failAdd();
        }
    } else if (addRow(0, false)) {
        // Row 0 stands for the current row. It is left unsaved, pending in the target, unless
        // m_UpdateLast asks for the save below.
        return failAdd();
    }
    if (m_UpdateLast)
        (void)m_DataSource->UpdateRecord();
    m_DataSource->Tag = kAddRecord;
    return 0;
}

// The Tag changes only once the target has made its row, so a refusal leaves the earlier Tag as it
// was.
qint16 FrmPopAdd::StartNewRecord()
{
    if (!m_DataSource || m_DataSource->NewRecord()) {
        takeFocus();
        return -1;
    }
    m_DataSource->Tag = kNewRecord;
    return 0;
}

void FrmPopAdd::DblClick()
{
    // A refused add keeps the pop-up open, so the user can choose another row.
    if (AddRecord() == 0)
        closeByCommand();
}

void FrmPopAdd::UserCommand(const QString& Name)
{
    if (Name == u"Add") {
        // An empty list makes the command do nothing, and the pop-up stays open.
        if (m_source && m_source->Rows() > 0 && AddRecord() == 0)
            closeByCommand();
    } else if (Name == u"New" && m_variant == Variant_::AddNew) {
        (void)Grid1()->ControlCommand(QStringLiteral("Add New Record"));
    } else if (Name == u"Close") {
        closeByCommand();
    }
}

void FrmPopAdd::NewRecord(controls::User& User)
{
    if (m_variant != Variant_::AddNew)
        return;
    // The new row goes to the target, never to the offered list.
    User.Handled = true;
    // Handled is already set at this point, so the grid does not add a row of its own even when
    // the target refuses one.
    if (StartNewRecord() == 0)
        closeByCommand();
}

void FrmPopAdd::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    fill(PickConditions::instance().consume(OutCondition), OutOrderBy,
         QStringLiteral("EventDataSource_DataSourceInitUser"));
}

void FrmPopAdd::DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy)
{
    // AddNew refreshes with the condition exactly as given; Add goes back through PickConditions,
    // as at the first load.
    if (m_variant == Variant_::AddNew)
        fill(OutCondition, OutOrderBy, QStringLiteral("EventDataSource_DataSourceRefreshUser"));
    else
        DataSourceInitUser(OutCondition, OutOrderBy);
}

// The buttons act on the offered list, not on the target: every picker opened here gets m_source
// as its data source. Names are compared in upper case, so the case of FieldName does not matter.
void FrmPopAdd::Button(const QString& FieldName, controls::Rect& Rect)
{
    ClsRecordset* rows = m_source.get();
    if (!rows)
        return;
    const QStringList addressLists{QStringLiteral("M_ADDR_PROVINCE"), QStringLiteral("M_ADDR_SITE"),
                                   QStringLiteral("M_ADDR_COUNTRY")};
    const QString field = FieldName.toUpper();
    if (m_variant == Variant_::AddNew) {
        // True means a list or text pop-up has dealt with the field, so the pickers below must not
        // open too.
        if (openRowListOrText(this, rows, FieldName, Rect, addressLists,
                              {QStringLiteral("F_DESCRIPT"), QStringLiteral("F_UDUTY"), QStringLiteral("F_ACCDESCRIPT")}))
            return;
        if (field == u"ACC_SNAME") {
            (void)screens::ShowPopPick(this, screens::popRectOf(Rect), rows, QStringLiteral("F_ACCID"),
                                       rowValue(QStringLiteral("F_ACCID")), QStringLiteral("F_ACCID"),
                                       QStringLiteral("PickAccount"),
                                       {{QStringLiteral("ACC_SNAME"), QStringLiteral("ACC_SNAME")}}, QString(), 2,
                                       QString());
        } else if (field == u"M_ADDR_DETAIL") {
            (void)openRowPickers(this, rows, FieldName, Rect);
        }
        return;
    }
    if (openRowListOrText(this, rows, FieldName, Rect, QStringList(addressLists) << QStringLiteral("F_PREFIX"),
                          {QStringLiteral("F_PPKGCMNT"), QStringLiteral("F_UDUTY"), QStringLiteral("F_TMTCMNT"),
                           QStringLiteral("F_ACCDESCRIPT")}))
        return;
    // Choosing an account also fills the address columns of the offered row, each pair naming the
    // row's column first and the picker's second.
    if (field == u"ACC_SNAME") {
        const auto pair = [](const char* host, const char* pop) {
            return screens::PopFieldPair{QLatin1String(host), QLatin1String(pop)};
        };
        (void)screens::ShowPopPickNew(this, rows, screens::popRectOf(Rect), QStringLiteral("F_ACCID"),
                                      rowValue(QStringLiteral("F_ACCID")), QStringLiteral("2"),
                                      {pair("ACC_SNAME", "F_ACCSNAME"), pair("F_CNTADDRID", "M_ADDR_ID"),
                                       pair("O_ADDR_COUNTRY", "M_ADDR_COUNTRY"),
                                       pair("O_ADDR_PROVINCE", "M_ADDR_PROVINCE"), pair("O_ADDR_CITY", "M_ADDR_CITY"),
                                       pair("O_ADDR_DETAIL", "M_ADDR_DETAIL"),
                                       pair("O_ADDR_POSTALCODE", "M_ADDR_POSTALCODE")});
        return;
    }
    (void)openRowPickers(this, rows, FieldName, Rect);
}

// ---- the modal user picker

namespace {
// Opens the scratch rows empty and takes them as saved: they go nowhere but back to the caller.
class ScratchOwner : public datasource::ClsRecordsetListener {
public:
    explicit ScratchOwner(ClsRecordset& scratch) : m_scratch(scratch) {}
    // AddRecord saves marked rows through UpdateRecord; this answer lets that succeed although
    // nothing is stored.
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    // Builds a row set without rows from the fields the scratch source already has, so
    // ReadFieldsInformation must run before InitDataSource.
    void DataSourceInitUser(const QString&, const QString&) override
    {
        QList<FieldInfo> columns;
        for (const datasource::ClsFields* f : m_scratch.NewEnum())
            columns.append(FieldInfo{f->Name, VarType::Empty, 0, true});
        m_scratch.SFRecordset = Recordset(columns);
    }

private:
    ClsRecordset& m_scratch;
};
} // namespace

// Runs the ordinary add pop-up against a local recordset and reads back what it collected. Marking
// users 17 and 23 leaves two scratch rows and gives two entries in that order; closing without
// adding gives an empty list.
QList<PickedUser> pickUsers(QWidget* mainWindow, bool oneRow, bool withLoginName)
{
    ClsRecordset scratch;
    ScratchOwner owner(scratch);
    scratch.addListener(&owner);
    QList<PickedUser> picked;
    if (scratch.ReadFieldsInformation(viewFields(), QStringLiteral("AllMembers")))
        return picked;
    // The list's columns are read-only for users; the scratch rows only collect what is picked.
    for (datasource::ClsFields* f : scratch.NewEnum())
        f->Edit = true;
    scratch.UserOpenMode = datasource::Enum_UserMode::U_User;
    (void)scratch.InitDataSource();
    screens::MdlProcessForm::PopAnchorRect = {};
    QPointer<screens::PopForm> created = screens::PopFormRegistry::create(QStringLiteral("FrmPopAdd"), mainWindow);
    auto* form = qobject_cast<FrmPopAdd*>(created.data());
    // A registry that makes nothing, or a form of another class, ends the pick with no users;
    // deleting a null pointer does nothing.
    if (!form) {
        delete created.data();
        return picked;
    }
    // The caller frees the form once the modal wait ended, never the window system inside it.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    // The form keeps a pointer to this local recordset, so it must be deleted before the function
    // returns. Target, key names and pairs are set before ShowModal because building the form
    // reads them.
    form->m_DataSource = &scratch;
    form->m_FieldIDName = QStringLiteral("F_UID");
    form->m_ViewByFieldIDName = QStringLiteral("F_UID");
    form->m_ColumnsName = Variant::fromString(QStringLiteral("AllMembers"));
    QList<screens::PopFieldPair> map{{QStringLiteral("F_UID"), QStringLiteral("F_UID")}};
    if (withLoginName)
        map.append({QStringLiteral("F_ULOGINNAME"), QStringLiteral("F_ULOGINNAME")});
    screens::MdlProcessForm::PopFieldPairs = map;
    form->m_ViewByColumnsName = 5;
    form->m_ParentForm = mainWindow;
    // buildContent looks for this value to switch off the grid's own field pop-ups.
    form->Tag = QStringLiteral("Modal");
    if (oneRow)
        form->Grid1()->setMultiSelect(false);
    form->ShowModal(mainWindow);
    // The QPointer is null if the form was already destroyed during the wait, so it is not deleted
    // twice. The picked rows live in scratch and outlast the form.
    delete created.data();
    const datasource::ClsFields* uid = fieldOf(&scratch, QStringLiteral("F_UID"));
    const datasource::ClsFields* login = fieldOf(&scratch, QStringLiteral("F_ULOGINNAME"));
    // Rows count from 1. Without an F_UID column the loop does not run, and loginName stays Empty
    // unless it was asked for and the column exists.
    for (qint32 row = 1; uid && row <= scratch.Rows(); ++row)
        picked.append({uid->GetValue(row), withLoginName && login ? login->GetValue(row) : Variant()});
    scratch.removeListener(&owner);
    return picked;
}

} // namespace qv::popups
