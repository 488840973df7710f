// Conditions built here from a row's values are quoted literals; the conditions and statements
// that openers pass are theirs and are used as they stand.
#include "frmpoppick.h"

#include "pickconditions.h"
#include "popupservices.h"

#include "grid.h"
#include "mdldatacenter.h"
#include "poplaunchers.h"
#include "sqlliteral.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "gridlayout.h"

namespace qv::popups {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using screens::PopFieldPair;

namespace {

// A value without a text form is quoted as the empty text, so the condition built from it still
// has a right-hand side.
QString quoted(const Variant& value)
{
    return sqlliteral::quoteText(value.toString().valueOr(QString()));
}

// Takes the result of a pop-up opener: 0 returns silently, anything else is shown under
// ButtonEvents with number -1 and an empty description.
void reportButtonEvents(qint16 opened)
{
    if (opened == 0)
        return;
    qint32 number = -1;
    QString description;
    dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("ButtonEvents"), number, description);
}

} // namespace

// A column is served only when it is in the table below and also in the caller's listFields, or
// else in textFields. FrmPopNothing leaves F_UNIT out of its lists, so that column gives false
// there although the table knows it. True means the column was recognised, even if its pop-up
// failed to open, so the caller must not try other handlers.
bool openRowListOrText(QWidget* form, ClsRecordset* rows, const QString& fieldName, const controls::Rect& rect,
                       const QStringList& listFields, const QStringList& textFields)
{
    // One row per button column: field is the column of the pop-up's row, source the list it opens
    // and listed the column shown from that list. The names can differ: M_ADDR_SITE opens TUCSITE
    // on F_ADDRSITE, and F_UNIT opens TUCPRDUNIT on F_PRDUNIT.
    struct ListColumn {
        const char* field;
        const char* source;
        const char* listed;
    };
    static const ListColumn lists[] = {
        {"F_PREFIX", "TUCNAMEPREFIX", "F_PREFIX"},          {"M_ADDR_PROVINCE", "TUCPROVINCE", "F_ADDRPROVINCE"},
        {"M_ADDR_SITE", "TUCSITE", "F_ADDRSITE"},           {"M_ADDR_COUNTRY", "TUCCOUNTRY", "F_ADDRCOUNTRY"},
        {"F_ADDRPROVINCE", "TUCPROVINCE", "F_ADDRPROVINCE"}, {"F_ADDRSITE", "TUCSITE", "F_ADDRSITE"},
        {"F_ADDRCOUNTRY", "TUCCOUNTRY", "F_ADDRCOUNTRY"},   {"F_UNIT", "TUCPRDUNIT", "F_PRDUNIT"},
    };
    const screens::PopRect at = screens::popRectOf(rect);
    // Read through a lambda so that the row is asked for its value only once a column has matched.
    const auto value = [rows, &fieldName] { return valueOf(rows, fieldName); };
    for (const ListColumn& list : lists) {
        if (fieldName.compare(QLatin1String(list.field), Qt::CaseInsensitive) != 0
            || !listFields.contains(fieldName, Qt::CaseInsensitive))
            continue;
        reportButtonEvents(screens::ShowPopListText(form, at, rows, fieldName, value(), QLatin1String(list.source),
                                                    QLatin1String(list.listed)));
        return true;
    }
    if (textFields.contains(fieldName, Qt::CaseInsensitive)) {
        // ShowPopText answers with a truth value, while reportButtonEvents expects 0 for success,
        // hence the conversion.
        reportButtonEvents(screens::ShowPopText(form, at, rows, fieldName, value()) ? 0 : -1);
        return true;
    }
    return false;
}

// The name is upper-cased once, so the comparisons ignore case as openRowListOrText does. rows
// must not be null, because the product line branch asks it for its edit status directly.
bool openRowPickers(QWidget* form, ClsRecordset* rows, const QString& fieldName, const controls::Rect& rect)
{
    const screens::PopRect at = screens::popRectOf(rect);
    const QString field = fieldName.toUpper();
    const auto rowValue = [rows](const char* column) { return valueOf(rows, QString::fromLatin1(column)); };
    if (field == u"M_ADDR_DETAIL") {
        reportButtonEvents(screens::ShowPopNothing(form, at, QStringLiteral("AccountAddresses"),
                                                   QStringLiteral("TBLADDRESS"), 0,
                                                   QStringLiteral("F_ACCID=") + quoted(rowValue("F_ACCID"))));
        return true;
    }
    if (field == u"PRDLINE_DESCRIPT") {
        const Variant type = rowValue("F_PRDTID");
        // A product line depends on the row's F_PRDTID, so without one, or in the query state,
        // nothing opens. The answer is still true: the column belongs to this function, and the
        // caller should stop looking.
        if (rows->EditStatus() == Enum_EditStatus::E_Query || type.isMissing())
            return true;
        // The statement is limited to the lines of the row's own product template. The chosen line
        // supplies two columns, its key for F_PRDLINEID and its text for PRDLINE_DESCRIPT.
        reportButtonEvents(screens::ShowPopListID(
            form, at, rows, QStringLiteral("F_PRDLINEID"), QStringLiteral("PRDLINE_DESCRIPT"),
            rowValue("PRDLINE_DESCRIPT"), QStringLiteral("SELECT * FROM TBLPRDLINE WHERE F_PRDTID=") + quoted(type),
            QStringLiteral("F_PRDLINEID"), QStringLiteral("F_PRDLINEDESCRIPT")));
        return true;
    }
    if (field == u"PRDTMPLT_NAME") {
        // Besides the key F_PRDTID, the pairs tie PRDTMPLT_NAME to F_PRDTNAME and PRDTMPLT_UNIT to
        // F_UNIT, so name and unit change together with the template.
        reportButtonEvents(screens::ShowPopPick(form, at, rows, QStringLiteral("F_PRDTID"), rowValue("F_PRDTID"),
                                                QStringLiteral("F_PRDTID"), QStringLiteral("ProductType"),
                                                {{QStringLiteral("PRDTMPLT_NAME"), QStringLiteral("F_PRDTNAME")},
                                                 {QStringLiteral("PRDTMPLT_UNIT"), QStringLiteral("F_UNIT")}},
                                                QString(), 1230, QString()));
        return true;
    }
    return false;
}

// ---- ListGridPopup

ListGridPopup::ListGridPopup(const QString& name, QWidget* parent) : GridPopup(name, parent)
{
    // Switched off here for both derived pop-ups; a new subclass that wants grid editing has to
    // turn it on again itself.
    grid::Grid* g = Grid1();
    g->setEditModify(false);
    g->setEditDelete(false);
    g->setEditAddNew(false);
    g->setEditCopy(false);
}

// The grid belongs to the base class and outlives m_source, so it must let go of the recordset
// before the member is destroyed. m_source is null when the set-up never reached createSource.
ListGridPopup::~ListGridPopup()
{
    Grid1()->setGridRecordset(nullptr);
    if (m_source)
        m_source->removeListener(this);
}

// The listener and the default condition are set before the first read, so they are in place for
// whatever the recordset asks later. ReadFieldsInformation answers true on failure; m_source then
// exists but the grid is not bound to it.
bool ListGridPopup::createSource()
{
    m_source = std::make_unique<ClsRecordset>();
    m_source->addListener(this);
    m_source->DefaultCondition = m_ViewByCondition;
    if (m_source->ReadFieldsInformation(viewFields(), m_ColumnsName.displayText()))
        return false;
    m_source->UserOpenMode = datasource::Enum_UserMode::U_User;
    Grid1()->setGridRecordset(m_source.get());
    return true;
}

// The rows are opened into a local recordset and moved into m_source only on success, so a failed
// find or refresh leaves the previous rows in place. Only a negative result counts as a failure.
// Requires m_source, which holds because the calls come from that recordset's own events.
void ListGridPopup::fill(const QString& condition, const QString& orderBy, const QString& operation)
{
    Recordset rows;
    const qint16 opened = m_ViewByString.isEmpty()
        ? openListByID(rows, m_ViewByColumnsName, condition, orderBy, QString(), m_ViewByMasterRecordID)
        : openListSource(rows, client::MdlDataCenter::GetSelectString(m_ViewByString, QStringLiteral("*"), condition,
                                                                       orderBy));
    if (opened < 0) {
        showDCenterError(operation);
        return;
    }
    m_source->SFRecordset = std::move(rows);
}

// Row 0, the default, means the current row; Pick and the field buttons rely on that.
Variant ListGridPopup::rowValue(const QString& field, qint32 row) const
{
    return valueOf(m_source.get(), field, row);
}

void ListGridPopup::unloadForm()
{
    GridPopup::unloadForm();
}

// ---- FrmPopPick

FrmPopPick::FrmPopPick(QWidget* parent) : ListGridPopup(QStringLiteral("FrmPopPick"), parent)
{
    // Multiple selection is off because Pick writes just the current row into the parent.
    Grid1()->setStyle(qint32(controls::GridStyle::FindRow));
    Grid1()->setEnableSortOrder(true);
    Grid1()->setMultiSelect(false);
}

// Arms the one-shot state that DataSourceInitUser consumes with its first request for rows.
void FrmPopPick::loaded()
{
    PickConditions::instance().armFirstRows();
}

void FrmPopPick::buildContent()
{
    Grid1()->setFocus();
    // The opener leaves the column pairs in a static. Copying them lets Pick work from this
    // pop-up's own map, whatever the static holds by then.
    m_FieldMap = screens::MdlProcessForm::PopFieldPairs;
    const bool created = createSource();
    // The commands are added before the result of createSource is tested, so they exist on the
    // failing path too.
    addCommand(QStringLiteral("Pick"), 201, false);
    addCommand(QStringLiteral("Close"), 202, true);
    if (!created || readTitles(m_ColumnsName.displayText())) {
        failSetup();
        return;
    }
    (void)screens::LoadFormGridInformation(this);
    // Titles and grid layout are read before the rows are requested, and the grid is displayed
    // only after InitDataSource has succeeded. Like readTitles, it answers true on failure.
    if (m_source->InitDataSource()) {
        failSetup();
        return;
    }
    Grid1()->InitDisplay();
    setWindowTitle(Grid1()->Caption());
    takeFocus();
}

// The key is read from the list's m_ViewByFieldIDName and written to the parent's m_FieldIDName;
// the two names may differ. The remaining columns follow m_FieldMap, each read from the current
// list row through the lambda. writePickedRow answers true when the parent refused the values,
// which becomes -1 here and keeps the pop-up open.
qint16 FrmPopPick::Pick()
{
    if (!m_DataSource || !m_source)
        return -1;
    const bool refused = writePickedRow(*m_DataSource, m_FieldIDName, rowValue(m_ViewByFieldIDName), m_FieldMap,
                                        [this](const QString& column) { return rowValue(column); });
    if (refused) {
        takeFocus();
        return -1;
    }
    return 0;
}

// Only the parent form is filled in; the other output parameters keep the values they came with.
void FrmPopPick::Text(const QString&, const QString&, controls::Rect&, bool&, controls::User&, QWidget*&, qint32&,
                      QWidget*& ParentForm)
{
    ParentForm = this;
}

// The pop-up closes only after a successful write, so a refused pick leaves the list open for
// another choice.
void FrmPopPick::DblClick()
{
    if (Pick() == 0)
        closeByCommand();
}

void FrmPopPick::UserCommand(const QString& Name)
{
    if (Name == u"Pick") {
        // On an empty list the command does nothing: there is no current row to write.
        if (m_source && m_source->Rows() > 0 && Pick() == 0)
            closeByCommand();
    } else if (Name == u"Close") {
        closeByCommand();
    }
}

// The stored pick condition replaces or adjusts the requested one through consume, so this must
// run once per request; an extra call would use up the one-shot state early.
void FrmPopPick::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    fill(PickConditions::instance().consume(OutCondition), OutOrderBy,
         QStringLiteral("EventDataSource_DataSourceRefreshUser"));
}

void FrmPopPick::DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy)
{
    DataSourceInitUser(OutCondition, OutOrderBy);
}

// Moves the list to the record the parent already holds. Rows count from 1 and the first match
// wins: with keys 4, 9, 9 and m_IDValue 9, row 2 becomes current. Without a key value, a key
// column or a match, the position stays as it was.
void FrmPopPick::DataSourceInit()
{
    if (m_IDValue.isMissing() || !m_source)
        return;
    const datasource::ClsFields* key = fieldOf(m_source.get(), m_ViewByFieldIDName);
    if (!key)
        return;
    for (qint32 row = 1; row <= m_source->Rows(); ++row) {
        if (qv::compare(key->GetValue(row), m_IDValue) == qv::CompareResult::Equal) {
            m_source->setAbsolutePosition(row);
            return;
        }
    }
}

// The handlers run from general to specific, and the first that recognises the column ends the
// search. A column that none of them knows does nothing.
void FrmPopPick::Button(const QString& FieldName, controls::Rect& Rect)
{
    ClsRecordset* rows = m_source.get();
    if (!rows)
        return;
    if (openRowListOrText(this, rows, FieldName, Rect,
                          {QStringLiteral("F_PREFIX"), QStringLiteral("M_ADDR_PROVINCE"), QStringLiteral("M_ADDR_SITE"),
                           QStringLiteral("M_ADDR_COUNTRY"), QStringLiteral("F_UNIT")},
                          {QStringLiteral("F_DESCRIPT"), QStringLiteral("F_TARGETMARKET")}))
        return;
    const screens::PopRect at = screens::popRectOf(Rect);
    const QString field = FieldName.toUpper();
    if (field == u"ACC_SNAME") {
        reportButtonEvents(screens::ShowPopPickNew(this, rows, at, QStringLiteral("F_ACCID"),
                                                   rowValue(QStringLiteral("F_ACCID")), QStringLiteral("2"),
                                                   {{QStringLiteral("ACC_SNAME"), QStringLiteral("F_ACCSNAME")}}));
    } else if (openRowPickers(this, rows, FieldName, Rect)) {
        return;
    } else if (field == u"MAIN_MARKET_ORIENTATION") {
        // The statement has no WHERE clause because the condition travels separately and
        // FrmPopNothing appends it. The condition names its table since the statement joins two.
        reportButtonEvents(screens::ShowPopNothing(
            this, at, QStringLiteral("MarketOrientations"),
            QStringLiteral("SELECT TBLPLMKTORT.F_ISPRIMARY, TURMKTORT.F_MKTORT, TURMKTORT.F_MKTORTIDX FROM TBLPLMKTORT "
                           "INNER JOIN TURMKTORT ON TBLPLMKTORT.F_MKTORTIDX = TURMKTORT.F_MKTORTIDX"),
            0, QStringLiteral("TBLPLMKTORT.F_PLID=") + quoted(rowValue(QStringLiteral("F_PLID")))));
    } else if (field == u"MAIN_PRICE_GOAL") {
        reportButtonEvents(screens::ShowPopNothing(
            this, at, QStringLiteral("PriceingGoals"),
            QStringLiteral("SELECT TBLPLPRICEGOAL.F_ISPRIMARY, TURPRICEGOAL.F_PRZGOAL, TURPRICEGOAL.F_PRZGOALIDX FROM "
                           "TBLPLPRICEGOAL INNER JOIN TURPRICEGOAL ON TBLPLPRICEGOAL.F_PRZGOALIDX = "
                           "TURPRICEGOAL.F_PRZGOALIDX"),
            0, QStringLiteral("TBLPLPRICEGOAL.F_PLID=") + quoted(rowValue(QStringLiteral("F_PLID")))));
    }
}

// ---- FrmPopNothing

FrmPopNothing::FrmPopNothing(QWidget* parent) : ListGridPopup(QStringLiteral("FrmPopNothing"), parent)
{
    Grid1()->setStyle(qint32(controls::GridStyle::CaptionOnly));
    Grid1()->setEnableSortOrder(false);
}

// Follows the same order as FrmPopPick::buildContent, but without a field map, a Pick command or
// taking the focus, as nothing is written back.
void FrmPopNothing::buildContent()
{
    const bool created = createSource();
    addCommand(QStringLiteral("Close"), 202, true);
    if (!created || readTitles(m_ColumnsName.displayText())) {
        failSetup();
        return;
    }
    (void)screens::LoadFormGridInformation(this);
    if (m_source->InitDataSource()) {
        failSetup();
        return;
    }
    Grid1()->InitDisplay();
    setWindowTitle(Grid1()->Caption());
}

void FrmPopNothing::UserCommand(const QString& Name)
{
    if (Name == u"Close")
        closeByCommand();
}

// With m_ViewByString the rows depend on that text and m_ViewByCondition alone; the requested
// condition and order apply only to a list id.
void FrmPopNothing::DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy)
{
    Recordset rows;
    qint16 opened = 0;
    if (!m_ViewByString.isEmpty()) {
        QString text = m_ViewByString;
        // A statement ending in its own WHERE clause would become invalid here, so openers pass
        // the restriction as m_ViewByCondition. An empty condition adds nothing and shows all rows
        // of the statement.
        if (!m_ViewByCondition.isEmpty())
            text += QStringLiteral(" WHERE ") + m_ViewByCondition;
        opened = openListSource(rows, text);
    } else {
        opened = openListByID(rows, m_ViewByColumnsName, OutCondition, OutOrderBy, QString(), m_ViewByMasterRecordID);
    }
    if (opened < 0) {
        showDCenterError(QStringLiteral("EventDataSource_DataSourceInitUser"));
        return;
    }
    m_source->SFRecordset = std::move(rows);
}

// F_ADDRSITE opens its list and F_UDUTY the text editor. The result is dropped because there is no
// further handler to try.
void FrmPopNothing::Button(const QString& FieldName, controls::Rect& Rect)
{
    (void)openRowListOrText(this, m_source.get(), FieldName, Rect,
                            {QStringLiteral("F_ADDRPROVINCE"), QStringLiteral("F_ADDRSITE"), QStringLiteral("F_ADDRCOUNTRY")},
                            {QStringLiteral("F_ADDRDETAIL"), QStringLiteral("F_UDUTY")});
}

} // namespace qv::popups
