// Every save sends one write and no transaction (one statement needs none). A row added to a table
// whose first column the database numbers is given that number from the table read again right
// after its insert, so that the row can be changed or deleted before the node is shown again. An
// emptied optional column of an industry is written as NULL, so the stored row is what the grid
// shows. A failed save is reported once and answered E_Defeat: the data source keeps the row as
// typed.
#include "clsenumsystbl.h"

#include "admintexts.h"
#include "enumstatements.h"
#include "mdlprocess.h"
#include "referenceport.h"
#include "sessionports.h"

#include "authorityenums.h"
#include "clsfields.h"
#include "clsrecordset.h"
#include "messageboxport.h"
#include "recordset.h"

#include <QSet>

namespace qv::manager {

using datasource::ClsFields;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;

// These keys are compared without regard to case by kindOf; a key that matches none of the three
// is taken for an enumeration table.
const QString ClsEnumSysTbl::kEnumRoot = QStringLiteral("EnumRoot");
const QString ClsEnumSysTbl::kOtherRoot = QStringLiteral("OtherTblRoot");
const QString ClsEnumSysTbl::kPrefixNode = QStringLiteral("SNPrefix");

namespace {


// Named as the source in the errors of failed checks and failed type look-ups, whichever of the
// three table saves raised them.
const QString kSaveSource = QStringLiteral("TransactEnumRecord");
const QString kExpenseIndex = QStringLiteral("F_EPITYPEIDX");
const QString kExpenseName = QStringLiteral("F_EPITYPE");
const QString kReportName = QStringLiteral("F_HELPCOL1");
const QString kStatisticName = QStringLiteral("F_HELPCOL2");
const QString kIndustryName = QStringLiteral("F_INDNAME");
// The optional columns an industry's save writes, in their order.
const QString kIndustryOptional[] = {QStringLiteral("F_INDCNAME"), QStringLiteral("F_INDCODE"),
                                     QStringLiteral("F_INDCDTYPE")};

// Used for node keys, table names and field names alike, so "f_epitype" and "F_EPITYPE" are the
// same field.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The error of a failed check, in the language in use.
ErrorInfo checkError(enumsql::Check check)
{
    // The number has all bits set; TransactEnumRecord and TransactSNPrefixRecord cast it to qint32
    // when they report it, which gives -1.
    return ErrorInfo{0xFFFFFFFFu, kSaveSource, enumsql::checkMessage(check, AdminTexts::isChinese())};
}

// Takes off the ", " that the loops of saveGeneral leave after the last item: "A, B, " becomes "A,
// B".
QString chopped(QString text)
{
    text.chop(2);
    return text;
}

} // namespace

// A check or a server call that failed: reported once by the save that raised it.
struct ClsEnumSysTbl::Failure {
    // Thrown by the checks and by insert, update, remove and lookUp, and caught in
    // TransactEnumRecord and TransactSNPrefixRecord. Code that can throw it has to run beneath one
    // of those two, or the exception would escape into the data source.
    ErrorInfo error;
};

ClsEnumSysTbl::ClsEnumSysTbl(ReferenceDataPort& data, std::shared_ptr<RightsPort> rights, const EnumTableCache& cache)
    : m_data(data), m_rights(std::move(rights)), m_cache(cache), m_source(std::make_unique<datasource::ClsRecordset>())
{
    // The data source calls back into this object for its rows, its deletes and its saves, so the
    // destructor must take the listener off again before m_source goes.
    m_source->addListener(this);
    m_source->UserOpenMode = datasource::Enum_UserMode::U_User;
}

ClsEnumSysTbl::~ClsEnumSysTbl()
{
    m_source->removeListener(this);
}

ClsEnumSysTbl::NodeKind ClsEnumSysTbl::kindOf(const QString& key)
{
    if (sameName(key, kEnumRoot) || sameName(key, kOtherRoot))
        return NodeKind::Root;
    if (sameName(key, kPrefixNode))
        return NodeKind::Prefixes;
    return NodeKind::Table;
}

// The answer depends on the kind of node: the contents page allows nothing, the prefixes can be
// changed but neither added nor deleted, and a table asks for each of the three operations
// separately.
ClsEnumSysTbl::Rights ClsEnumSysTbl::rightsOf(const QString& key) const
{
    const auto allows = [this](qint32 operation) {
        // Anything but a clear yes is a no: a null rights port, a failed question and an answer
        // other than psEnabled all refuse the operation.
        if (!m_rights)
            return false;
        const Result<qint32> answer = m_rights->PermissionOn(observa::ertEnum_SelfCompany, observa::arPP_Public, operation);
        return answer.ok() && answer.value() == observa::psEnabled;
    };
    Rights rights;
    switch (kindOf(key)) {
    case NodeKind::Root: break;
    case NodeKind::Prefixes: rights.modify = allows(observa::opUpdate); break;
    case NodeKind::Table:
        rights.addNew = allows(observa::opNew);
        rights.modify = allows(observa::opUpdate);
        rights.remove = allows(observa::opDelete);
        break;
    }
    return rights;
}

const TEnumTableInfo* ClsEnumSysTbl::currentTable() const
{
    // Entries count from 1, so 0, which prepareNode sets for the other kinds of node, gives null
    // just as an entry past the end does. The pointer leads into the cache and is not owned.
    if (kindOf(m_currentKey) != NodeKind::Table || m_currentEntry < 1 || m_currentEntry > m_cache.g_EnumTableCount())
        return nullptr;
    return &m_cache.g_EnumTableInfo(m_currentEntry);
}

// Must run before the rows of a node are read: it empties the data source, notes the node and
// defines its fields. The list it returns holds the visible columns; the data source may hold more
// fields than that.
QList<ClsEnumSysTbl::Column> ClsEnumSysTbl::prepareNode(const QString& key, qint32 entry)
{
    (void)m_source->CloseDataSource();
    (void)m_source->Clear();
    m_source->UserOpenMode = datasource::Enum_UserMode::U_User;
    // Set before the fields are defined, since currentTable and defineFields work from the current
    // key and entry and would otherwise describe the node shown before.
    m_currentKey = key;
    m_currentEntry = kindOf(key) == NodeKind::Table ? entry : 0;

    QList<Column> shown;
    QStringList fields;
    switch (kindOf(key)) {
    case NodeKind::Root:
        fields << QStringLiteral("F_Root");
        shown << Column{QStringLiteral("F_Root"), AdminTexts::text(702), 100, false};
        break;
    case NodeKind::Prefixes:
        // F_FIELDID is loaded but not shown: TransactSNPrefixRecord needs it to address the row it
        // changes.
        fields << QStringLiteral("F_FIELDID") << QStringLiteral("F_FIELDDISPLABEL") << QStringLiteral("F_SNPREFIX");
        shown << Column{QStringLiteral("F_FIELDDISPLABEL"), AdminTexts::text(703), 160, false}
              << Column{QStringLiteral("F_SNPREFIX"), AdminTexts::text(704), 100, false};
        break;
    case NodeKind::Table: {
        const TEnumTableInfo* table = currentTable();
        // With no entry in the cache the node gets no fields and an empty column list; queryRows
        // then reports the error.
        if (table == nullptr)
            break;
        // The expense types do not use the columns described in the cache. They show the names of
        // the report and statistic types, while the save stores the ids behind those names. The
        // index is loaded without being shown, to address the row on change and delete.
        if (sameName(table->TblName, enumsql::kExpenseTypes)) {
            fields << kExpenseIndex << kExpenseName << enumsql::kPersonalExpense << kReportName << kStatisticName;
            // Wide enough for the longest seeded type ("Taxi/Tolls/Public Transport").
            shown << Column{kExpenseName, AdminTexts::text(705), 180, false}
                  << Column{enumsql::kPersonalExpense, AdminTexts::text(706), 120, false}
                  << Column{kReportName, AdminTexts::text(707), 180, true}
                  << Column{kStatisticName, AdminTexts::text(708), 100, true};
            break;
        }
        // The first visible column depends on the kind of table, and 0 means that none is shown.
        // All columns are still added as fields, so a hidden key stays available to rowCondition
        // and deleteCondition.
        const qint32 first = enumsql::firstShownColumn(table->EnumType);
        for (qint32 i = 1; i <= table->FieldCount; ++i) {
            // The count runs from 1 and the array from 0: column 1 is Fields[0].
            const auto& described = table->Fields[size_t(i - 1)];
            fields << described.FieldName;
            if (first > 0 && i >= first)
                shown << Column{described.FieldName, described.FieldLabel, 100, false};
        }
        break;
    }
    }
    defineFields(shown, fields);
    return shown;
}

void ClsEnumSysTbl::defineFields(const QList<Column>& shown, const QStringList& allFields)
{
    // Kind and table come from the current key and entry, so prepareNode has to set both before
    // calling this.
    const NodeKind kind = kindOf(m_currentKey);
    const bool expenses = currentTable() && sameName(currentTable()->TblName, enumsql::kExpenseTypes);
    for (const QString& name : allFields) {
        ClsFields* field = m_source->Add(name);
        if (field == nullptr)
            continue; // reported by the data source
        field->IsData = true;
        // The save checks what it needs with its own messages.
        field->EnableNull = true;
        // Text is the default, also for the index column of a general table; the two ids below are
        // the numeric ones. readBackIndex looks at this type when it writes a new number into the
        // row.
        field->FieldType = sameName(name, enumsql::kPersonalExpense) ? Enum_FieldType::F_Boolean : Enum_FieldType::F_Text;
        if ((kind == NodeKind::Prefixes && sameName(name, QStringLiteral("F_FIELDID")))
            || (expenses && sameName(name, kExpenseIndex))) {
            field->FieldType = Enum_FieldType::F_Numeral;
            field->NumType = datasource::Enum_NumType::N_Integer;
        }
        const bool isShown = std::any_of(shown.begin(), shown.end(), [&](const Column& c) { return sameName(c.name, name); });
        // The names of the report and statistic types cannot be typed freely, since lookUp must
        // find each of them when the row is saved. A hidden field is not editable either.
        const bool readOnly = kind == NodeKind::Root || sameName(name, QStringLiteral("F_FIELDDISPLABEL"))
            || (expenses && (sameName(name, kReportName) || sameName(name, kStatisticName)));
        field->Edit = isShown && !readOnly;
        for (const Column& c : shown)
            if (sameName(c.name, name))
                field->DisplayName = c.caption;
    }
}

Recordset ClsEnumSysTbl::contentsPage() const
{
    // The contents page is built in memory with two rows of text and needs no server; the cursor
    // is put back on the first row after the appends.
    Recordset page(QList<FieldInfo>{FieldInfo{QStringLiteral("F_Root"), VarType::String, 255, true}});
    (void)page.appendRow({Variant::fromString(AdminTexts::text(700))});
    (void)page.appendRow({Variant::fromString(AdminTexts::text(701))});
    (void)page.moveFirst();
    return page;
}

// Answers 0 with the rows handed to the data source, or -1 with the error already reported. On
// failure SFRecordset keeps what it had.
qint32 ClsEnumSysTbl::queryRows()
{
    QString statement;
    QString source;
    switch (kindOf(m_currentKey)) {
    case NodeKind::Root: m_source->SFRecordset = contentsPage(); return 0;
    case NodeKind::Prefixes:
        statement = enumsql::prefixQuery();
        source = QStringLiteral("QuerySNPrefixRS");
        break;
    case NodeKind::Table:
        // The statement stays empty when the node has no table entry, and the check below turns
        // that into a reported error instead of sending an empty query.
        if (const TEnumTableInfo* table = currentTable())
            statement = enumsql::queryText(*table, AdminTexts::text(0));
        source = QStringLiteral("QueryEnumRS");
        break;
    }
    Recordset rows;
    if (statement.isEmpty()) {
        MdlProcess::ReportError(source, -1, QStringLiteral("The table of this node has no known kind."));
        return -1;
    }
    if (m_data.OpenRecordsetByString(rows, statement) < 0) {
        rows.close();
        const ErrorInfo error = m_data.errInfo();
        MdlProcess::ReportError(error);
        return -1;
    }
    m_source->SFRecordset = std::move(rows);
    return 0;
}

void ClsEnumSysTbl::DataSourceInitUser(const QString&, const QString&)
{
    (void)queryRows();
}

void ClsEnumSysTbl::DataSourceRefreshUser(const QString&, const QString&)
{
    (void)queryRows();
}

void ClsEnumSysTbl::DeleteRecordBefore(bool& Cancel)
{
    // When a confirm function is set it replaces the message box altogether. Cancel is only ever
    // raised here and not reset to false, so a cancel already given stands.
    if (m_confirmDelete) {
        if (!m_confirmDelete())
            Cancel = true;
        return;
    }
    ui::MessageBoxRequest question;
    question.title = AdminTexts::text(2200);
    question.text = AdminTexts::text(145);
    question.icon = ui::MessageIcon::Question;
    question.buttons = ui::MessageButtons::OkCancel;
    // Any answer other than Ok keeps the row.
    if (ui::messageBoxPort()->show(question) != ui::MessageAnswer::Ok)
        Cancel = true;
}

void ClsEnumSysTbl::UserUpdateRecord(Enum_EditRecord& Update_Succeed)
{
    switch (kindOf(m_currentKey)) {
    // Update_Succeed is left as the data source passed it in.
    case NodeKind::Root: break; // the contents page stores nothing
    case NodeKind::Prefixes: Update_Succeed = TransactSNPrefixRecord(); break;
    case NodeKind::Table: Update_Succeed = TransactEnumRecord(); break;
    }
}

// Reads a field of the current row by name, without regard to case. An unknown name gives an empty
// Variant, not an error, so callers test the result before they use it.
Variant ClsEnumSysTbl::current(const QString& field) const
{
    ClsFields* found = nullptr;
    for (qint32 i = 1; i <= m_source->Count(); ++i)
        if (ClsFields* f = m_source->fieldAt(i); f && sameName(f->Name, field))
            found = f;
    // Position 0 means the current row; readBackIndex uses the positions from 1 upwards to visit
    // the rows one by one.
    return found ? found->GetValue(0) : Variant();
}

Enum_EditRecord ClsEnumSysTbl::TransactEnumRecord()
{
    const TEnumTableInfo* table = currentTable();
    // With no table there is nothing to write, and that counts as success, so no error is
    // reported.
    if (table == nullptr)
        return Enum_EditRecord::E_Succeed;
    try {
        // Expense types and industries are picked by table name, before the general save, because
        // their columns and messages differ from what the kind of table alone would give.
        if (sameName(table->TblName, enumsql::kExpenseTypes))
            saveExpenseType();
        else if (sameName(table->TblName, enumsql::kIndustries))
            saveIndustry(*table);
        else
            saveGeneral(*table);
        return Enum_EditRecord::E_Succeed;
    } catch (const Failure& failure) {
        MdlProcess::ReportError(failure.error.source, qint32(failure.error.number), failure.error.description);
        return Enum_EditRecord::E_Defeat;
    }
}

// Builds the condition that finds the stored row of a change. It throws where no such condition
// can be made, so no update is sent without one.
QString ClsEnumSysTbl::rowCondition(const TEnumTableInfo& table) const
{
    const QString& first = table.Fields[0].FieldName;
    // A visible key may itself have been edited, so the value before the change is preferred and
    // the current one serves when there is none. Renaming key A to B must look for A, since the
    // table does not know B yet.
    const auto before = [this](const QString& field) {
        const Variant old = m_source->GetModifyValue(field);
        return enumsql::isMissing(old) ? current(field) : old;
    };
    switch (table.EnumType) {
    case enumsql::kIndexed: {
        const std::optional<qint64> index = enumsql::indexOf(current(first));
        if (!index)
            throw Failure{checkError(enumsql::Check::SomeFieldNull)};
        return first + QStringLiteral(" = ") + QString::number(*index);
    }
    case enumsql::kKeyed: return first + QStringLiteral(" = ") + enumsql::textLiteral(before(first));
    // The first column is the user id. Matching it with kSharedUid keeps the change to the shared
    // rows and leaves those of single users alone.
    case enumsql::kPerUser: {
        const QString& second = table.Fields[1].FieldName;
        return first + QStringLiteral(" = ") + QString::number(enumsql::kSharedUid) + QStringLiteral(" AND ") + second
            + QStringLiteral(" = ") + enumsql::textLiteral(before(second));
    }
    default: throw Failure{checkError(enumsql::Check::SomeFieldNull)};
    }
}

// Works from the values kept for the deleted row and not from the current one. Unlike rowCondition
// it does not throw: an empty result means the row has no usable key, and the callers then send no
// delete.
QString ClsEnumSysTbl::deleteCondition(const TEnumTableInfo& table) const
{
    const QString& first = table.Fields[0].FieldName;
    switch (table.EnumType) {
    case enumsql::kIndexed: {
        const std::optional<qint64> index = enumsql::indexOf(m_source->GetDeleteValue(first));
        return index ? first + QStringLiteral(" = ") + QString::number(*index) : QString();
    }
    case enumsql::kKeyed: {
        const Variant key = m_source->GetDeleteValue(first);
        return enumsql::isMissing(key) ? QString() : first + QStringLiteral(" = ") + enumsql::textLiteral(key);
    }
    case enumsql::kPerUser: {
        const QString& shown = table.Fields[1].FieldName;
        const Variant value = m_source->GetDeleteValue(shown);
        if (enumsql::isMissing(value))
            return {};
        return shown + QStringLiteral(" = ") + enumsql::textLiteral(value) + QStringLiteral(" AND F_UID = ")
            + QString::number(enumsql::kSharedUid);
    }
    default: return {};
    }
}

void ClsEnumSysTbl::saveGeneral(const TEnumTableInfo& table)
{
    const qint32 first = enumsql::firstShownColumn(table.EnumType);
    // A kind of table with no visible columns is refused before anything is built, whatever the
    // edit status.
    if (first == 0)
        throw Failure{checkError(enumsql::Check::SomeFieldNull)};
    // Turns the current value of a column into SQL text. A missing value throws while the lists
    // are still being built, so nothing has been written at that point.
    const auto literal = [this](const QString& name) {
        const Variant value = current(name);
        // Tested before the missing check, so an untouched tick box is stored as unticked and does
        // not stop the save.
        if (sameName(name, enumsql::kPersonalExpense))
            return enumsql::booleanLiteral(value); // unticked is a value too
        if (enumsql::isMissing(value))
            throw Failure{checkError(enumsql::Check::SomeFieldNull)};
        return enumsql::textLiteral(value);
    };
    switch (m_source->EditStatus()) {
    case Enum_EditStatus::E_AddNew: {
        QString columns;
        QString values;
        // The user id is not among the columns the loop visits, so it is put in front by hand; new
        // rows belong to kSharedUid.
        if (table.EnumType == enumsql::kPerUser) {
            columns = QStringLiteral("F_UID, ");
            values = QString::number(enumsql::kSharedUid) + QStringLiteral(", ");
        }
        // Columns and values grow in step, so the n-th value belongs to the n-th column. With
        // first at 2 and columns A, B and C, the column list becomes "B, C, " and is then chopped
        // to "B, C".
        for (qint32 i = first; i <= table.FieldCount; ++i) {
            const QString& name = table.Fields[size_t(i - 1)].FieldName;
            columns += name + QStringLiteral(", ");
            values += literal(name) + QStringLiteral(", ");
        }
        insert(table.TblName, chopped(columns), chopped(values));
        // Reached only when the insert went through, since insert throws on failure. Only indexed
        // tables are numbered by the database; the others already hold their key as typed.
        if (table.EnumType == enumsql::kIndexed)
            readBackIndex(table.TblName, table.Fields[0].FieldName);
        break;
    }
    case Enum_EditStatus::E_Modify: {
        QString setList;
        for (qint32 i = first; i <= table.FieldCount; ++i) {
            const QString& name = table.Fields[size_t(i - 1)].FieldName;
            setList += name + QStringLiteral(" = ") + literal(name) + QStringLiteral(", ");
        }
        // The new values go into the SET list while rowCondition looks for the row by its old key.
        update(table.TblName, chopped(setList), rowCondition(table));
        break;
    }
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete:
        // An empty condition must not reach remove, so a row without a usable key is dropped
        // without a call to the server.
        if (const QString condition = deleteCondition(table); !condition.isEmpty())
            remove(table.TblName, condition);
        break;
    default: break;
    }
}

void ClsEnumSysTbl::saveIndustry(const TEnumTableInfo& table)
{
    // Tells whether the data source has a field of that name. current answers an unknown field and
    // an empty one alike, so without this test a change would write NULL to a column the table was
    // not described with.
    const auto described = [this](const QString& name) {
        for (qint32 i = 1; i <= m_source->Count(); ++i)
            if (ClsFields* f = m_source->fieldAt(i); f && sameName(f->Name, name))
                return true;
        return false;
    };
    switch (m_source->EditStatus()) {
    case Enum_EditStatus::E_AddNew: {
        const Variant name = current(kIndustryName);
        if (enumsql::isMissing(name))
            throw Failure{checkError(enumsql::Check::IndustryNameOnAdd)};
        QString columns = kIndustryName;
        QString values = enumsql::textLiteral(name);
        // On an insert an empty optional column is simply left out. Each item brings its own
        // leading comma, so nothing has to be chopped at the end.
        for (const QString& optional : kIndustryOptional) {
            const Variant value = current(optional);
            if (!described(optional) || enumsql::isMissing(value))
                continue;
            columns += u',' + optional;
            values += u',' + enumsql::textLiteral(value);
        }
        insert(table.TblName, columns, values);
        if (table.EnumType == enumsql::kIndexed)
            readBackIndex(table.TblName, table.Fields[0].FieldName);
        break;
    }
    case Enum_EditStatus::E_Modify: {
        const Variant name = current(kIndustryName);
        if (enumsql::isMissing(name))
            throw Failure{checkError(enumsql::Check::IndustryNameOnChange)};
        // The name always opens the list. With F_INDCODE emptied and described as the only
        // optional column, the list is the name's assignment followed by ",F_INDCODE=NULL".
        QString setList = kIndustryName + u'=' + enumsql::textLiteral(name);
        for (const QString& optional : kIndustryOptional) {
            if (!described(optional))
                continue;
            const Variant value = current(optional);
            // An emptied column is stored empty, as the grid shows it.
            setList += u',' + optional + u'=' + (enumsql::isMissing(value) ? QStringLiteral("NULL") : enumsql::textLiteral(value));
        }
        update(table.TblName, setList, rowCondition(table));
        break;
    }
    case Enum_EditStatus::E_Delete:
    case Enum_EditStatus::E_ModifyDelete:
        if (const QString condition = deleteCondition(table); !condition.isEmpty())
            remove(table.TblName, condition);
        break;
    default: break;
    }
}

// Turns the name of a report or statistic type into its id, taken from the first row found. The
// report flag selects the wording of the message for an unknown name.
qint64 ClsEnumSysTbl::lookUp(const QString& statement, const QString& column, bool report, const QString& name)
{
    Recordset found;
    // A failed query carries the server's own error; the message about an unknown type is kept for
    // a query that worked.
    if (m_data.OpenRecordsetByString(found, statement) < 0)
        throw Failure{m_data.errInfo()};
    const int col = found.fieldIndex(column);
    // No row, no such column and a value that is not an index all end in the same error, so the
    // caller gets a usable id or an exception.
    const std::optional<qint64> index =
        found.recordCount() > 0 && col >= 0 ? enumsql::indexOf(found.value(0, col)) : std::nullopt;
    if (!index)
        throw Failure{ErrorInfo{err::NoCurrentRecord, kSaveSource,
                                enumsql::unknownTypeMessage(report, name, AdminTexts::isChinese())}};
    return *index;
}

void ClsEnumSysTbl::saveExpenseType()
{
    // Deletes are handled first because they need only the index; the checks on the names below
    // could otherwise block the removal of an incomplete row.
    const Enum_EditStatus status = m_source->EditStatus();
    if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete) {
        // Without an index there is nothing to address in the table, so no delete is sent and the
        // save still succeeds.
        if (const std::optional<qint64> index = enumsql::indexOf(m_source->GetDeleteValue(kExpenseIndex)))
            remove(enumsql::kExpenseTypes, kExpenseIndex + u'=' + QString::number(*index));
        return;
    }
    if (status != Enum_EditStatus::E_AddNew && status != Enum_EditStatus::E_Modify)
        return;
    // The checks run in a fixed order, report type, statistic type, both look-ups, then the name,
    // and the first that fails decides the one message the user sees. All of them come before the
    // write.
    const Variant report = current(kReportName);
    if (enumsql::isMissing(report))
        throw Failure{checkError(enumsql::Check::ReportType)};
    const Variant statistic = current(kStatisticName);
    if (enumsql::isMissing(statistic))
        throw Failure{checkError(enumsql::Check::StatisticType)};
    // The grid holds the type's name, but the table stores its id, so the name shown is translated
    // here and for the statistic type below.
    const qint64 reportIndex =
        lookUp(enumsql::reportTypeLookup(report.displayText()), QStringLiteral("RPTID"), true, report.displayText());
    const qint64 statisticIndex = lookUp(enumsql::statisticTypeLookup(statistic.displayText()), QStringLiteral("STID"),
                                         false, statistic.displayText());
    const Variant name = current(kExpenseName);
    const bool personal = enumsql::isTicked(current(enumsql::kPersonalExpense));
    if (status == Enum_EditStatus::E_AddNew) {
        if (enumsql::isMissing(name))
            throw Failure{checkError(enumsql::Check::ExpenseType)};
        // The values follow the order of the columns: report id 3, statistic id 5 and a ticked box
        // give 3, 5, the name and 1. A new column has to be added at the same place in both lists.
        insert(enumsql::kExpenseTypes, QStringLiteral("F_EPIRPTTYPEIDX,F_EPISTTYPEIDX,F_EPITYPE,F_PERSONALEXP"),
               QString::number(reportIndex) + u',' + QString::number(statisticIndex) + u',' + enumsql::textLiteral(name)
                   + (personal ? QStringLiteral(",1") : QStringLiteral(",0")));
        readBackIndex(enumsql::kExpenseTypes, kExpenseIndex);
        return;
    }
    if (enumsql::isMissing(name))
        throw Failure{checkError(enumsql::Check::SomeFieldNull)};
    const QString setList = QStringLiteral("F_EPIRPTTYPEIDX=") + QString::number(reportIndex)
        + QStringLiteral(",F_EPISTTYPEIDX=") + QString::number(statisticIndex) + QStringLiteral(",F_EPITYPE=")
        + enumsql::textLiteral(name) + (personal ? QStringLiteral(",F_PERSONALEXP=1") : QStringLiteral(",F_PERSONALEXP=0"));
    // The row is found by its hidden index and not by its name, so renaming an expense type still
    // changes the right row. Without an index the change is refused.
    const std::optional<qint64> index = enumsql::indexOf(current(kExpenseIndex));
    if (!index)
        throw Failure{checkError(enumsql::Check::ExpenseType)};
    update(enumsql::kExpenseTypes, setList, kExpenseIndex + u'=' + QString::number(*index));
}

// Called right after an insert, while the new row is still the current one. It reports its own
// error and does not throw.
void ClsEnumSysTbl::readBackIndex(const QString& table, const QString& indexField)
{
    // The new row's number is the one the table holds and the other rows of the data source do not.
    Recordset numbers;
    if (m_data.OpenRecordsetByString(numbers, QStringLiteral("SELECT ") + indexField + QStringLiteral(" FROM ") + table
                                                  + QStringLiteral(" ORDER BY ") + indexField + QStringLiteral(" ASC"))
        < 0) {
        // The row is stored: its number comes when the node is shown again.
        const ErrorInfo error = m_data.errInfo();
        // Throwing here would answer E_Defeat for a row that is already in the table, and saving
        // it again would insert it a second time.
        MdlProcess::ReportError(error);
        return;
    }
    ClsFields* field = nullptr;
    for (qint32 i = 1; i <= m_source->Count(); ++i)
        if (ClsFields* f = m_source->fieldAt(i); f && sameName(f->Name, indexField))
            field = f;
    if (field == nullptr)
        return;
    // The current row is the new one, so it is left out of the known numbers; its own field is
    // what is about to be filled.
    const qint32 here = m_source->AbsolutePosition();
    QSet<qint64> known;
    for (qint32 row = 1; row <= m_source->Rows(); ++row)
        if (row != here)
            if (const std::optional<qint64> index = enumsql::indexOf(field->GetValue(row)))
                known.insert(*index);
    // A negative column means the answer lacks the field; the loop is then skipped and no number
    // is set.
    const int col = numbers.fieldIndex(indexField);
    std::optional<qint64> fresh;
    for (int row = 0; col >= 0 && row < numbers.recordCount(); ++row) {
        const std::optional<qint64> index = enumsql::indexOf(numbers.value(row, col));
        // With 4, 7 and 9 in the table and 4 and 7 in the other rows, 9 is taken. If several
        // numbers are unknown, the highest wins.
        if (index && !known.contains(*index) && (!fresh || *index > *fresh))
            fresh = index;
    }
    if (!fresh)
        return;
    // The value must suit the field as defineFields made it: the expense index is numeric, while
    // the index of a general table is held as text.
    const Variant value = field->FieldType == Enum_FieldType::F_Numeral ? Variant::fromLong(qint32(*fresh))
                                                                        : Variant::fromString(QString::number(*fresh));
    (void)field->SetValue(value, 0);
}

// A negative answer becomes a Failure carrying the port's error, so the steps that follow a write,
// such as readBackIndex, do not run after a failed one. update and remove work the same way.
void ClsEnumSysTbl::insert(const QString& table, const QString& fields, const QString& values)
{
    if (m_data.Insert(table, fields, values, QString()) < 0)
        throw Failure{m_data.errInfo()};
}

void ClsEnumSysTbl::update(const QString& table, const QString& setList, const QString& condition)
{
    if (m_data.Update(table, setList, QString(), condition) < 0)
        throw Failure{m_data.errInfo()};
}

void ClsEnumSysTbl::remove(const QString& table, const QString& condition)
{
    if (m_data.Delete(table, condition) < 0)
        throw Failure{m_data.errInfo()};
}

// Writes one changed prefix. Any status other than a change, or a row without an id, writes
// nothing and counts as success.
Enum_EditRecord ClsEnumSysTbl::TransactSNPrefixRecord()
{
    try {
        const std::optional<qint64> id = enumsql::indexOf(current(QStringLiteral("F_FIELDID")));
        if (!id || m_source->EditStatus() != Enum_EditStatus::E_Modify)
            return Enum_EditRecord::E_Succeed;
        const Variant prefix = current(QStringLiteral("F_SNPREFIX"));
        // Unlike the optional columns of an industry, a prefix cannot be emptied: a missing one is
        // refused before the length is tested.
        if (enumsql::isMissing(prefix))
            throw Failure{checkError(enumsql::Check::SomeFieldNull)};
        // The user id follows the prefix in the number's head: a longer one would be cut with it.
        if (prefix.displayText().size() > kMaxSerialPrefix)
            throw Failure{ErrorInfo{quint32(-1), QStringLiteral("TransactSNPrefixRecord"),
                                    AdminTexts::text(709).arg(kMaxSerialPrefix)}};
        // The id comes from the field that is loaded but not shown, so the update reaches the row
        // the user edited.
        update(QStringLiteral("TBLSNPREFIX"), QStringLiteral("F_SNPREFIX= ") + enumsql::textLiteral(prefix),
               QStringLiteral("F_FIELDID= ") + QString::number(*id));
        return Enum_EditRecord::E_Succeed;
    } catch (const Failure& failure) {
        // Both the refused checks and a failed update arrive here, so each failed save is reported
        // once and the typed prefix is not taken for stored.
        MdlProcess::ReportError(failure.error.source, qint32(failure.error.number), failure.error.description);
        return Enum_EditRecord::E_Defeat;
    }
}

} // namespace qv::manager
