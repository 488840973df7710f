// The parent and child controllers are reached through their interfaces by the kind's member
// names; a kind whose controllers are missing fails its set-up like a list that cannot open.
#include "frmpopnewdelete.h"

#include "popupservices.h"

#include "clsrecordset.h"
#include "grid.h"
#include "mdldatasource.h"
#include "poplaunchers.h"

#include "messageboxport.h"

namespace qv::popups {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using K = ChildRowKind;

namespace {
// Edits the child rows of a parent record in a grid, steered by the ChildRowKind entry that
// m_ColumnsName selects. buildContent looks the kind up, setUpKind gets the rows and decides what
// may be edited, and commonEnd completes the grid. Commands and grid events then add, delete or
// open rows. On closing, refuseClose saves the grid and WriteMainRowToParent carries the main
// row's key and mapped fields back to the parent. m_setupFailed lets a window whose set-up did not
// finish close without any of this.
constexpr qint32 kModifyOperation = 5;

QString queryModeText()
{
    return QString::fromUtf8("查询状态不能显示！");
}

Variant fieldValue(ClsRecordset* rs, const QString& field, qint32 row = 0)
{
    return valueOf(rs, field, row);
}
} // namespace

FrmPopNewDelete::FrmPopNewDelete(QWidget* parent) : GridPopup(QStringLiteral("FrmPopNewDelete"), parent)
{
    Grid1()->setEnableSortOrder(false);
}

// Looked up anew at each call; null when the parent is gone or of another type, or when no kind
// was found.
ClsRecordset* FrmPopNewDelete::parentDataSource() const
{
    auto* parent = dynamic_cast<ChildRowParent*>(m_ParentDataSource.data());
    return parent && m_kind ? parent->memberDataSource(m_kind->parentMember) : nullptr;
}

ClsRecordset* FrmPopNewDelete::rows() const
{
    return Grid1()->GridRecordset();
}

void FrmPopNewDelete::buildContent()
{
    m_FieldMap = screens::MdlProcessForm::PopFieldPairs;
    // A text that is no number counts as 0. When no kind is found, set-up is skipped and the
    // window opens with Close as the one command added here.
    m_kind = childRowKind(m_ColumnsName.toLong().valueOr(0));
    if (m_kind && !setUpKind()) {
        failSetup();
        return;
    }
    commonEnd();
}

bool FrmPopNewDelete::setUpKind()
{
    auto* parent = dynamic_cast<ChildRowParent*>(m_ParentDataSource.data());
    ClsRecordset* p = parentDataSource();
    if (!parent || !p)
        return false;
    const Enum_EditStatus status = p->EditStatus();
    if (m_kind->statusTest != K::StatusTest::None
        && (status == Enum_EditStatus::E_Query || status == Enum_EditStatus::E_Nothing)) {
        (void)ui::messageBoxPort()->showStyle(queryModeText(), 0);
        return false;
    }
    ClsRecordset* childRows = nullptr;
    // With the full test, a parent being added or copied supplies rows it holds in memory;
    // otherwise the controller opens them by the master field's value.
    if (m_kind->statusTest == K::StatusTest::Full
        && (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)) {
        childRows = parent->memberDataSource(m_kind->inMemoryMember);
        if (!childRows)
            return false;
    } else {
        ChildRowController* controller = childRowController(m_kind->controller);
        if (!controller)
            return false;
        // Must be set before MyOpenRecordset runs, so that the value is in place when the rows are
        // opened.
        if (m_kind->setsIDVaule)
            controller->IDVaule = fieldValue(p, m_FieldIDName);
        const QString master = fieldValue(p, m_kind->masterField).toString().valueOr(QString());
        if (controller->MyOpenRecordset(m_kind->scope, master) != 0)
            return false;
        childRows = controller->childDataSource();
        if (!childRows)
            return false;
    }
    // readTitles answers true on failure. The titles are read either here or in the return at the
    // end, never in both places.
    if (m_kind->titlesBeforeGate && readTitles(m_kind->titles))
        return false;

    // The permission is asked for just when the field is editable and the kind names a module;
    // module 0 means that the field's own state decides.
    bool allowed = client::IsFieldEditable(*p, m_FieldIDName);
    if (allowed && m_kind->permissionModule != 0)
        allowed = havePermission(m_kind->permissionModule, m_kind->permissionScope, kModifyOperation);
    grid::Grid* g = Grid1();
    if (allowed) {
        // "New" only where it acts: a blank row or the add picker.
        if (m_kind->newAction != K::NewAction::None)
            addCommand(QStringLiteral("New"), 203, false);
        addCommand(QStringLiteral("Delete"), 205, false);
        if (m_kind->editCopyOff)
            g->setEditCopy(false);
    } else {
        g->setEditAddNew(false);
        g->setEditCopy(false);
        g->setEditDelete(false);
        g->setEditModify(false);
    }
    g->setGridRecordset(childRows);
    // Keeps the parent's row as it was at opening, so that the write-back goes to that row even if
    // the parent has moved to another since.
    if (m_kind->rowNoted)
        m_ParentRow = p->AbsolutePosition();
    return m_kind->titlesBeforeGate || !readTitles(m_kind->titles);
}

// The flag is cleared as the last step, so a close before this point skips the save and the
// write-back.
void FrmPopNewDelete::commonEnd()
{
    addCommand(QStringLiteral("Close"), 202, true);
    finishGrid();
    m_setupFailed = false;
}

void FrmPopNewDelete::UserCommand(const QString& Name)
{
    if (Name == u"New") {
        controls::User user;
        user.Handled = true;
        runNewRecord(user, true);
    } else if (Name == u"Delete") {
        ClsRecordset* list = rows();
        if (!list || !m_kind)
            return;
        // Such a kind keeps its last row: the command does nothing when one row is left.
        if (m_kind->lastMemberStays && list->Rows() == 1)
            return;
        (void)list->DeleteRecord();
    } else if (Name == u"Close") {
        closeByCommand();
    }
}

void FrmPopNewDelete::NewRecord(controls::User& User)
{
    runNewRecord(User, false);
}

// For a blank row the two callers differ: the command has to add the row itself, while on the
// grid's own event the row is left to the grid and nothing is done here.
void FrmPopNewDelete::runNewRecord(controls::User& User, bool fromCommand)
{
    const K::NewAction action = m_kind ? m_kind->newAction : K::NewAction::None;
    switch (action) {
    case K::NewAction::AddPicker:
        // The picker adds the rows; the grid adds no blank row beside it.
        (void)ShowAddPicker();
        User.Handled = true;
        break;
    case K::NewAction::BlankRow:
        if (fromCommand && rows())
            (void)rows()->NewRecord();
        break;
    case K::NewAction::None:
        User.Handled = false;
        break;
    }
}

qint16 FrmPopNewDelete::ShowAddPicker()
{
    if (!m_kind || m_kind->newAction != K::NewAction::AddPicker)
        return 0;
    (void)screens::ShowPopAdd(this, screens::PopRect{}, rows(), m_kind->pickKey, m_kind->pickKey, m_kind->pickList,
                              m_kind->pickPairs, m_kind->pickSource, m_kind->pickListId, QString(), Variant(), false,
                              false);
    return 0;
}

void FrmPopNewDelete::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (!m_kind || !rows())
        return;
    // A kind with controller buttons passes the click on. For the others just the three fields
    // below open a text pop-up, whatever the case of their names.
    if (m_kind->buttons == K::Buttons::Controller) {
        if (ChildRowController* controller = childRowController(m_kind->controller))
            controller->ButtonEvents(FieldName, Rect, this, rows());
        return;
    }
    static const QStringList textFields{QStringLiteral("F_UDUTY"), QStringLiteral("USER_DUTY"),
                                        QStringLiteral("F_DESCRIPT")};
    if (textFields.contains(FieldName, Qt::CaseInsensitive))
        (void)screens::ShowPopText(this, screens::popRectOf(Rect), rows(), FieldName, fieldValue(rows(), FieldName));
}

// True keeps the window open. Save answers true on failure, and the parent is written after the
// grid has been saved.
bool FrmPopNewDelete::refuseClose()
{
    if (m_setupFailed)
        return false;
    if (rows() && Grid1()->Save())
        return true;
    return WriteMainRowToParent() != 0;
}

// Returns 0 when the values were written or there was nothing to write, and -1 when the window has
// to stay open.
qint16 FrmPopNewDelete::WriteMainRowToParent()
{
    if (rows() && Grid1()->Save())
        return -1;
    if (!m_kind || m_kind->takeBack == K::TakeBack::None)
        return 0;
    ClsRecordset* p = parentDataSource();
    ClsRecordset* list = rows();
    if (!p || !list)
        return -1;
    if (!client::IsFieldEditable(*p, m_FieldIDName))
        return 0;

    // No row marked (or no flag column): the current row serves.
    qint32 mainRow = 0;
    if (fieldOf(list, m_kind->primaryFlag)) {
        const qv::Result<qint32> primary = list->GetIsMainRow(m_kind->primaryFlag);
        if (!primary.ok())
            return -1;
        mainRow = primary.value();
    }
    // With no rows left the key and the mapped fields are written as null, which empties them in
    // the parent.
    const bool empty = list->Rows() <= 0;
    const auto listValue = [&](const QString& column) { return empty ? Variant::null() : fieldValue(list, column, mainRow); };

    if (m_kind->takeBack == K::TakeBack::SalesTeam) {
        // An empty team has no member to show; its list never loses its last row anyway.
        if (empty)
            return 0;
        const datasource::ClsFields* flag = fieldOf(list, m_kind->primaryFlag);
        const Enum_EditStatus status = p->EditStatus();
        // The hand-over is asked for when the flag column is editable and the parent is neither
        // being added nor copied. It runs before any parent field is set, so a failed one leaves
        // the parent unchanged.
        if (flag && flag->Edit && status != Enum_EditStatus::E_AddNew && status != Enum_EditStatus::E_Copy) {
            const QString recordID = fieldValue(p, m_kind->recordIdField, m_ParentRow).toString().valueOr(QString());
            const qint32 uid = listValue(QStringLiteral("F_UID")).toLong().valueOr(0);
            OwnershipTransferPort* transfer = ownershipTransfer();
            // A hand-over the server did not make leaves the owner the parent shows.
            if (!transfer || transfer->OwnershipTransfer(m_kind->owned, recordID, uid) != 0)
                return 0;
        }
    }

    const auto refused = [this] {
        takeFocus();
        return qint16(-1);
    };
    const Variant key = listValue(m_kind->keyColumn);
    // Modify and SetValue both answer true on failure; the kind chooses which of them writes the
    // key.
    if (m_kind->takeBack == K::TakeBack::Edit) {
        if (p->Modify(m_FieldIDName, key, m_ParentRow))
            return refused();
    } else {
        datasource::ClsFields* f = fieldOf(p, m_FieldIDName);
        if (!f || f->SetValue(key, m_ParentRow))
            return refused();
    }
    // A pair whose field the parent does not have is skipped; a field that refuses its value keeps
    // the window open.
    for (const screens::PopFieldPair& pair : m_FieldMap) {
        datasource::ClsFields* f = fieldOf(p, pair.HostFieldName);
        if (f && f->SetValue(listValue(pair.PopFieldName), m_ParentRow))
            return refused();
    }
    return 0;
}

// WriteMainRowToParent needs both the grid's rows and the parent, so it has to run before they are
// let go here.
void FrmPopNewDelete::unloadForm()
{
    m_FieldIDName.clear();
    Grid1()->setGridRecordset(nullptr);
    m_ParentDataSource = nullptr;
    GridPopup::unloadForm();
}

} // namespace qv::popups
