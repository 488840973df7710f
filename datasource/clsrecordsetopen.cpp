// Opening, refreshing and closing. The rows of a fetch are built into fresh stores first and put in
// place all at once, so a failure while reading leaves the previous rows whole, and every field,
// matched to a column or not, ends with a store of the new length. A fetch that brings no open
// recordset is no result: the owner's recordset of an earlier fetch is released before the owner
// is asked, so it can never come back as the answer to a new condition.
#include "clsrecordset.h"

#include "mdlcompute.h"

#include "clsrecordsetdispatch.h"
#include "datasourcetexts.h"
#include "mdlprocess.h"
#include "mdlprocessformat.h"

#include "columncells.h"
#include "connection.h"
#include "datevalue.h"
#include "messageboxport.h"
#ifdef QUORVEL_DB_HAS_SQL
#include "dialectstatements.h"
#endif

namespace qv::datasource {

namespace {
constexpr int OkOnlyStyle = 0;
constexpr int RetryCancelStyle = 5;
constexpr int RetryAnswer = 4;

// The SQLite file named by a connection text ("Data Source=...", or "Database=...").
QString databaseOf(const QString& connectString)
{
    for (const QString& part : connectString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = part.left(equals).trimmed();
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
            return part.mid(equals + 1).trimmed();
    }
    return {};
}

// The data source only reads: its own SELECT runs under the read-only authorizer, translated from
// the system's dialect when the SQL layer is there.
qv::Result<qv::Recordset> runSelect(qv::db::Connection& connection, const QString& selectSql)
{
    const bool bareSource = !selectSql.trimmed().startsWith(QLatin1String("Select "), Qt::CaseInsensitive);
    const QString sql = bareSource ? QStringLiteral("Select * From ") + selectSql : selectSql;
#ifdef QUORVEL_DB_HAS_SQL
    return qv::db::DialectStatements::queryReadOnly(connection, sql, qv::db::ReadPolicy());
#else
    return connection.queryReadOnly(sql, qv::db::ReadPolicy());
#endif
}
// The column with every date cut to the precision of the date type; the same column, shared, when
// no value changes (the usual case: stored dates already hold whole seconds). A value that does not
// read as a date is named with its field and row.
qv::Result<qv::Column> cutDates(const qv::Column& source, Enum_DateType dateType, const QString& fieldName)
{
    // The rows up to the first that changes are only looked at, inline and without a Variant.
    const qv::ColumnCells cells(source);
    const qsizetype rows = cells.size();
    qsizetype first = 0;
    for (; first < rows; ++first) {
        if (cells.isMissing(first))
            continue;
        const std::optional<double> stored = cells.dateAt(first);
        if (!stored)
            break;
        const std::optional<double> cut = MdlProcess::cutDay(*stored, dateType);
        if (!cut || *cut != *stored)
            break;
    }
    if (first == rows)
        return source;
    qv::Column result;
    result.reserve(rows);
    for (qsizetype before = 0; before < first; ++before)
        (void)result.append(source.value(before));
    for (qsizetype r = first; r < rows; ++r) {
        if (cells.isMissing(r)) {
            (void)result.append(source.value(r));
            continue;
        }
        // A date cell is read as its day, a date's text (a computed column answers texts) straight
        // from its bytes; only other kinds are read through a Variant.
        std::optional<double> known = cells.dateAt(r);
        if (!known && source.typeAt(r) == qv::VarType::String) {
            if (const qv::Result<double> read = qv::dates::fromIsoUtf8(source.bytes(r)); read.ok())
                known = read.value();
        }
        double day = 0;
        if (known) {
            day = *known;
        } else {
            const qv::Variant value = source.value(r);
            const qv::Result<double> read = value.toDate();
            if (!read.ok()) {
                qv::ErrorInfo error = read.error();
                error.description = dsText(121).arg(fieldName).arg(r + 1).arg(value.displayText());
                return error;
            }
            day = read.value();
        }
        const qv::Result<double> cut = MdlProcess::cutDateToType(day, dateType);
        if (!cut.ok())
            return cut.error();
        result.appendDate(cut.value());
    }
    return result;
}

} // namespace

bool ClsRecordset::retrying(const std::function<qv::Status()>& step)
{
    for (;;) {
        const qv::Status done = step();
        if (done.ok())
            return true;
        setQuietAssignment(false);
        int buttons = RetryCancelStyle;
        if (MdlProcess::ShowErrMsgBox(dsText(101), done.error().number, done.error().description, m_reportState, buttons)
            != RetryAnswer)
            return false;
    }
}

qv::Result<bool> ClsRecordset::OpenOwnRecordset()
{
    if (IsRecordsetOpen())
        return true;
    if (!IsConnectionOpen()) {
        const QString database = databaseOf(ConnectString);
        if (m_selectSQL.isEmpty() || database.isEmpty())
            return false;
        qv::db::Connection::Options options;
        options.path = database;
        options.readOnly = true;
        qv::Result<std::unique_ptr<qv::db::Connection>> opened = qv::db::Connection::open(options);
        if (!opened.ok())
            return opened.error();
        SFConnection = std::move(opened).value();
    } else if (m_selectSQL.isEmpty()) {
        return false;
    }
    qv::Result<qv::Recordset> rows = runSelect(*SFConnection, m_selectSQL);
    if (!rows.ok())
        return rows.error();
    SFRecordset = std::move(rows).value();
    return true;
}

qv::Status ClsRecordset::readRows(const qv::Recordset& rows, Reading reading)
{
    // Match the data fields with the columns. A column is matched without regard to case, the
    // same way for the check and for the reading.
    struct Match {
        ClsFields* field;
        int column;
    };
    std::vector<Match> matches;
    for (const auto& owned : m_fields) {
        ClsFields* field = owned.get();
        if (!field->IsData)
            continue;
        const int column = rows.fieldIndex(field->Name);
        if (column < 0) {
            QString text = QLatin1Char('\'') + field->Name + dsText(117);
            for (int c = 0; c < rows.fieldCount(); ++c)
                text += QLatin1Char('\n') + rows.field(c).name;
            qv::ui::MessageBoxRequest request;
            request.title = QStringLiteral("ZKPDSour");
            request.text = text;
            (void)qv::ui::messageBoxPort()->show(request);
            continue;
        }
        if (reading == Reading::Open && rows.field(column).definedSize > 0)
            field->DefinedSize = rows.field(column).definedSize;
        matches.push_back({field, column});
    }

    // Read everything into fresh stores before anything is replaced. A data field shares the
    // recordset's column; only a date column whose values lose precision to the field's date type
    // gets a column of its own.
    const qint32 count = rows.recordCount();
    std::vector<qv::Column> stores(matches.size());
    if (count > 0) {
        for (size_t k = 0; k < matches.size(); ++k) {
            const ClsFields* field = matches[k].field;
            const qv::Column& source = rows.column(matches[k].column);
            if (field->FieldType != Enum_FieldType::F_Date) {
                stores[k] = source;
                continue;
            }
            qv::Result<qv::Column> cut = cutDates(source, field->DateType, field->Name);
            if (!cut.ok())
                return cut.error();
            stores[k] = std::move(cut).value();
        }
    }

    // Put the new rows in place at once.
    {
        QuietAssignment quiet;
        for (size_t k = 0; k < matches.size(); ++k) {
            if (count > 0)
                matches[k].field->replaceStore(stores[k]);
            else
                (void)matches[k].field->SysInit_Value(0);
        }
        for (const auto& owned : m_fields) {
            const bool matched = std::any_of(matches.begin(), matches.end(),
                                             [&owned](const Match& m) { return m.field == owned.get(); });
            if (!matched)
                (void)owned->SysInit_Value(count);
        }
        m_rowSelected.assign(size_t(count) + 1, false);
        markEditableRows(count);
        m_flagArraysExist = true;
        if (count == 0) {
            for (const auto& owned : m_fields)
                owned->SumValue = qv::Variant::null();
        }
        NumberAutoCoding();
        // Computed fields follow the loaded values; a failing expression is reported once for the
        // whole load rather than once per row.
        const bool anyComputed = std::any_of(m_fields.begin(), m_fields.end(), [](const auto& field) {
            return !field->ComputeString.trimmed().isEmpty();
        });
        if (anyComputed) {
            MdlCompute::BatchReport once;
            for (qint32 row = 1; row <= count; ++row)
                computeRow(row);
        }
    }
    for (qint32 col = 1; col <= Count(); ++col) {
        const qv::Status sum = SumColumn(col);
        if (!sum.ok())
            return sum;
    }

    if (count == 0 && reading == Reading::Open) {
        // No rows, no current row: a position kept from earlier rows would point at nothing.
        m_currentRow = 0;
    } else if (count > 0) {
        if (reading == Reading::Open) {
            m_currentRow = 1;
        } else if (m_currentRow < 0) {
            m_currentRow = 1;
        } else if (m_currentRow > count) {
            m_currentRow = count;
        }
        m_rowSelected[size_t(m_currentRow)] = true;
    }
    return qv::Status::success();
}

bool ClsRecordset::fetchAndRead(Reading reading, bool& nothingOpened)
{
    nothingOpened = false;
    setQuietAssignment(true);
    bool opened = false;
    if (!retrying([this, &opened]() -> qv::Status {
            const qv::Result<bool> own = OpenOwnRecordset();
            if (!own.ok())
                return own.error();
            opened = own.value();
            return qv::Status::success();
        }))
        return false;
    if (!opened) {
        nothingOpened = true;
        SetEditStatus(Enum_EditStatus::E_Nothing);
        setRows(0);
        return true;
    }
    if (reading == Reading::Refresh)
        SetEditStatus(Enum_EditStatus::E_Default);
    // Reading the rows fetched gives the same answer every time, so a failure there is reported
    // once, with OK alone: asking Retry would only ask again.
    const qv::Recordset rows = SFRecordset;
    if (const qv::Status read = readRows(rows, reading); !read.ok()) {
        setQuietAssignment(false);
        int buttons = OkOnlyStyle;
        (void)MdlProcess::ShowErrMsgBox(dsText(101), read.error().number, read.error().description, m_reportState,
                                        buttons);
        return false;
    }
    if (reading == Reading::Refresh && rows.recordCount() == 0)
        setAbsolutePosition(0);
    if (UserOpenMode == Enum_UserMode::U_Auto) {
        SFRecordset = qv::Recordset();
        SFConnection.reset();
    }
    SetEditStatus(Enum_EditStatus::E_Default);
    return true;
}

bool ClsRecordset::InitDataSource()
{
    auto finish = [this]() {
        setQuietAssignment(false);
        m_selectState = Enum_SelectState::S_None;
        raise([](ClsRecordsetListener& l) { l.SysDataSourceInit(); });
        raise([](ClsRecordsetListener& l) { l.DataSourceInit(); });
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
        return false;
    };
    if (!Check_Field()) {
        // The fields cannot be read as defined: nothing was read, and the caller hears it failed.
        (void)finish();
        return true;
    }
    if (m_editStatus == Enum_EditStatus::E_Query) {
        for (qint32 position = 1; position <= Count(); ++position) {
            if (size_t(position) < m_savedQueryValues.size())
                fieldAt(position)->QueryValue = m_savedQueryValues[size_t(position)];
        }
        m_savedQueryValues.clear();
        m_hasSavedQueryValues = false;
        SetEditStatus(Enum_EditStatus::E_Default);
    }
    if (BuildSQL())
        return finish();
    if (UserOpenMode == Enum_UserMode::U_User) {
        SFRecordset = qv::Recordset();
        const QString condition = m_currentCondition;
        const QString order = m_currentOrderBy;
        raise([&condition, &order](ClsRecordsetListener& l) { l.DataSourceInitUser(condition, order); });
    }
    bool nothingOpened = false;
    if (!fetchAndRead(Reading::Open, nothingOpened)) {
        setQuietAssignment(false);
        return true;
    }
    return finish();
}

bool ClsRecordset::RefreshDataSource()
{
    auto finish = [this]() {
        setQuietAssignment(false);
        m_selectState = Enum_SelectState::S_None;
        raise([](ClsRecordsetListener& l) { l.SysDataSourceRefresh(); });
        raise([](ClsRecordsetListener& l) { l.DataSourceRefresh(); });
        raise([](ClsRecordsetListener& l) { l.RecordPointerChange(); });
        return false;
    };
    if (!Check_Field()) {
        // The fields cannot be read as defined: nothing was read, and the caller hears it failed.
        (void)finish();
        return true;
    }
    if (m_editStatus != Enum_EditStatus::E_Default && m_editStatus != Enum_EditStatus::E_Nothing
        && LeaveRecord() != Enum_EditRecord::E_Succeed)
        return finish();
    if (BuildSQL())
        return finish();
    if (UserOpenMode == Enum_UserMode::U_User) {
        SFRecordset = qv::Recordset();
        const QString condition = m_currentCondition;
        const QString order = m_currentOrderBy;
        raise([&condition, &order](ClsRecordsetListener& l) { l.DataSourceRefreshUser(condition, order); });
    }
    bool nothingOpened = false;
    if (!fetchAndRead(Reading::Refresh, nothingOpened)) {
        setQuietAssignment(false);
        return true;
    }
    return finish();
}

bool ClsRecordset::CloseDataSource()
{
    if (Clear())
        return false;
    UserOpenMode = Enum_UserMode::U_Auto;
    SFConnection.reset();
    SFRecordset = qv::Recordset();
    ConnectString.clear();
    TableName.clear();
    FieldsName.clear();
    DefaultOrderBy.clear();
    DefaultCondition.clear();
    m_selectAnchor = 0;
    m_rowSelected.clear();
    m_rowEditable.clear();
    m_flagArraysExist = false;
    m_selectSQL.clear();
    m_currentCondition.clear();
    m_currentOrderBy.clear();
    m_editStatus = Enum_EditStatus::E_Default;
    clearPending();
    m_savedQueryValues.clear();
    m_hasSavedQueryValues = false;
    m_selectState = Enum_SelectState::S_None;
    SysCondition.clear();
    OrderByField1.clear();
    OrderByField2.clear();
    OrderByField3.clear();
    OrderByAscending1 = Enum_Ascending::Ascending;
    OrderByAscending2 = Enum_Ascending::Ascending;
    OrderByAscending3 = Enum_Ascending::Ascending;
    m_currentRow = 0;
    m_reportState.set(false);
    Tag.clear();
    return false;
}

} // namespace qv::datasource
