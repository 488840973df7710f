/*
 * Runs a pick list whose rows belong to a shared controller instead of the pop-up. buildContent
 * turns the number in m_ColumnsName into a pick kind, gets that kind's controller, lets it open
 * its list and binds the list to the grid; a failure on the way ends in failSetup. Picking and
 * closing both go through the grid's Save first, so a pending row is stored or the pop-up stays.
 * unloadForm then detaches the grid and gives up the controller without deleting it.
 */
#include "frmpoppicknew.h"

#include "pickconditions.h"
#include "popupservices.h"

#include "clsrecordset.h"
#include "grid.h"

#include <QComboBox>
#include <QLineEdit>

namespace qv::popups {

using datasource::ClsRecordset;

namespace {
// The user's own records, operation "new".
constexpr qint32 kOwnRecords = 1;
constexpr qint32 kNewOperation = 2;
} // namespace

FrmPopPickNew::FrmPopPickNew(QWidget* parent) : GridPopup(QStringLiteral("FrmPopPickNew"), parent)
{
    grid::Grid* g = Grid1();
    g->setEditModify(false);
    g->setEditDelete(false);
    g->setStyle(qint32(controls::GridStyle::FindRow));
    g->setMultiSelect(false);
}

// Goes through the grid, so it is null once unloadForm has detached the list.
ClsRecordset* FrmPopPickNew::rows() const
{
    return Grid1()->GridRecordset();
}

void FrmPopPickNew::loaded()
{
    PickConditions::instance().armFirstRows();
}

void FrmPopPickNew::buildContent()
{
    m_FieldMap = screens::MdlProcessForm::PopFieldPairs;
    addCommand(QStringLiteral("Pick"), 201, false);
    addCommand(QStringLiteral("Close"), 202, true);
    // A text that is not a number counts as 0. An unknown kind leaves the controller null, and the
    // set-up fails just below.
    m_kind = pickKind(m_ColumnsName.toLong().valueOr(0));
    m_controller = m_kind ? pickerController(m_kind->group) : nullptr;
    if (!m_controller) {
        failSetup();
        return;
    }
    // Set before the list is opened, so the controller knows the parent's current key while
    // opening.
    m_controller->IDValue = valueOf(m_DataSource, m_FieldIDName);
    if (m_controller->MyOpenRecordset(m_kind->scope) != 0 || !m_controller->dataSource()) {
        failSetup();
        return;
    }
    ClsRecordset* list = m_controller->dataSource();
    // A newRightModule of 0 means the kind never offers New. Without the command, adding and
    // copying are switched off in the grid too, or rows could still be made there.
    if (m_kind->newRightModule != 0 && havePermission(m_kind->newRightModule, kOwnRecords, kNewOperation)) {
        addCommand(QStringLiteral("New"), 203, false);
    } else {
        Grid1()->setEditAddNew(false);
        Grid1()->setEditCopy(false);
    }
    if (m_kind->accountNameLocked)
        if (datasource::ClsFields* name = fieldOf(list, QStringLiteral("ACC_SNAME")))
            name->Edit = false;
    Grid1()->setGridRecordset(list);
    m_keyColumn = m_kind->keyColumn;
    if (readTitles(m_kind->titles)) {
        failSetup();
        return;
    }
    finishGrid();
    // Cleared only once everything is bound, because refuseClose skips the save while the flag is
    // set. The typed search follows since it needs the finished titles.
    m_setupFailed = false;
    findTyped();
}

// A typed name is looked for, never made: the list shows the records whose name starts with it,
// and a new record is made only by New, which takes the name typed.
void FrmPopPickNew::findTyped()
{
    const QString typed = m_TextValue.isMissing() ? QString() : m_TextValue.displayText().trimmed();
    if (m_TextFieldName.isEmpty() || typed.isEmpty())
        return;
    grid::Grid* g = Grid1();
    for (const auto& title : g->GridTitles().NewEnum()) {
        if (title->Name.compare(m_TextFieldName, Qt::CaseInsensitive) != 0)
            continue;
        // The find box is searched by display name, so the field name is first translated through
        // its title. A column the box does not offer ends the search without a find.
        const int at = g->Cmb_Find()->findText(title->DisplayName);
        if (at < 0)
            return;
        g->Cmb_Find()->setCurrentIndex(at);
        g->Txt_Find()->setText(typed);
        g->Cmd_Find_Click();
        return;
    }
}

// The save comes before the key is read, so a row just made with New is stored before its values
// reach the parent. Save answers true on failure. Without a list or a parent nothing is saved at
// all.
qint16 FrmPopPickNew::PickNew()
{
    ClsRecordset* list = rows();
    if (!list || !m_DataSource || Grid1()->Save())
        return -1;
    const auto value = [list](const QString& column) { return valueOf(list, column); };
    if (writePickedRow(*m_DataSource, m_FieldIDName, value(m_keyColumn), m_FieldMap, value)) {
        takeFocus();
        return -1;
    }
    return 0;
}

// True keeps the pop-up open. A failed set-up or a missing list never blocks closing.
bool FrmPopPickNew::refuseClose()
{
    return !m_setupFailed && Grid1()->GridRecordset() && Grid1()->Save();
}

void FrmPopPickNew::unloadForm()
{
    m_DataSource = nullptr;
    // The grid lets go of the list before the controller may close it.
    Grid1()->setGridRecordset(nullptr);
    if (m_controller && m_kind && m_kind->closesOnUnload)
        m_controller->MyCloseRecordset();
    m_controller = nullptr;
    m_FieldIDName.clear();
    m_IDValue = Variant::fromString(QString());
    m_keyColumn.clear();
    m_TextFieldName.clear();
    m_TextValue = Variant::null();
    GridPopup::unloadForm();
}

void FrmPopPickNew::Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
                         controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm)
{
    // Only kinds with rowEvents pass the edit on to the controller, with the text trimmed; the
    // parent form is set either way.
    if (m_controller && m_kind && m_kind->rowEvents)
        m_controller->TextEvents(this, FieldName, TextValue.trimmed(), Rect, Cancel, User, Frm, Mode);
    ParentForm = this;
}

void FrmPopPickNew::Button(const QString& FieldName, controls::Rect& Rect)
{
    if (m_controller && m_kind && m_kind->rowEvents)
        m_controller->ButtonEvents(FieldName, Rect, this);
}

void FrmPopPickNew::DblClick()
{
    if (PickNew() == 0)
        closeByCommand();
}

void FrmPopPickNew::UserCommand(const QString& Name)
{
    if (Name == u"Pick") {
        if (rows() && rows()->Rows() >= 1 && PickNew() == 0)
            closeByCommand();
    } else if (Name == u"New") {
        if (!rows())
            return;
        // The record the user asks for takes the name he typed, as he typed it.
        if (!m_TextFieldName.isEmpty() && !m_TextValue.isMissing())
            (void)rows()->NewRecord(m_TextFieldName, m_TextValue);
        else
            (void)rows()->NewRecord();
    } else if (Name == u"Close") {
        closeByCommand();
    }
}

} // namespace qv::popups
