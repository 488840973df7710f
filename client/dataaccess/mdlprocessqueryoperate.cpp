// The statements are built from the literal helper's texts and numbers only. A failed server call
// becomes the session's last error (its source and text), which is what the information window then
// shows. The declared width of F_QUERYNAME is asked of the server each time: no width is built in.
#include "mdlprocessqueryoperate.h"

#include "dataaccesstexts.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdlprocessformat.h"
#include "messageboxport.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <functional>

namespace qv::client::MdlProcessQueryOperate {

namespace {

using datasource::ClsRecordset;
using sqlliteral::quoteText;

// Numbers of texts in DataAccessTexts: the refusal of an empty name and the question before a
// query is replaced.
constexpr int kQueryNameEmpty = 2099;
constexpr int kOverwrite = 2030;

// Must be called right after the failed call, while the session still holds that call's error.
// When the session reports none, a general error stands in, so a failure still has a text to show.
ErrorInfo serverError(proxy::DataCenter& dc)
{
    ErrorInfo error = dc.ErrInfo().error();
    if (!error.isError())
        error = ErrorInfo{kStoreError, QStringLiteral("DataCenter"), QStringLiteral("The data server call failed.")};
    return error;
}

// The server call runs as the argument, before this body, so the error fetched here is that
// call's. Zero and positive answers both count as success.
Status checked(proxy::DataCenter& dc, qint32 answer)
{
    return answer < 0 ? Status(serverError(dc)) : Status();
}

Result<Recordset> read(proxy::DataCenter& dc, const QString& sql)
{
    Recordset rs;
    if (dc.OpenRecordsetByString(rs, sql) < 0)
        return serverError(dc);
    return rs;
}

// The id comes from the session and not from the caller, which is what confines the operations to
// the session user's own rows.
Result<qint32> userId(proxy::DataCenter& dc)
{
    const auto info = dc.MyInfo();
    if (!info)
        return serverError(dc);
    return info->UID();
}

// The first step of every operation: the id of the title, by its name.
Result<qint32> titleId(proxy::DataCenter& dc, const QString& titleName, const QString& source)
{
    auto rs = read(dc, QStringLiteral("SELECT F_HBUTTONID FROM SYSTBLHBUTTON WHERE F_HBUTTONNAME = ") + quoteText(titleName));
    if (!rs.ok())
        return rs.error();
    // source names the operation that asked, so the information window is captioned with it and
    // not with this helper.
    if (rs.value().recordCount() == 0)
        return ErrorInfo{kStoreError, source, QStringLiteral("Get HButton ID Failed !")};
    return rs.value().value(0, 0).toLong();
}

// The name as the server can keep it: cut to the column's declared width in bytes (a double-byte
// character counts two and is dropped whole); a column without a declared width keeps it.
Result<QString> storedName(proxy::DataCenter& dc, const QString& name)
{
    // The condition is false for every row, so the answer brings the column's description without
    // data.
    auto rs = read(dc, QStringLiteral("SELECT F_QUERYNAME FROM T_PQUERY WHERE 1 = 0"));
    if (!rs.ok())
        return rs.error();
    // With a width of 5, a name of two single-byte and two double-byte characters is cut to 4
    // bytes: the second double-byte character would reach 6 and is dropped whole. A width of 0
    // means no cut.
    const qint32 width = rs.value().fieldCount() > 0 ? rs.value().fields().at(0).definedSize : 0;
    return width > 0 ? datasource::MdlProcess::GetLeftBytes(name, width) : name;
}

// Reads the first row only; the caller must have made sure that there is one.
Variant cell(const Recordset& rs, const char* column)
{
    return rs.value(0, rs.fieldIndex(QString::fromLatin1(column)));
}

// Gives for example F_UID = 7 AND F_HBUTTONID = 3. T_PVBUTTON has the same two columns, so
// DeleteQuery uses this condition for the lists as well.
QString ownQueries(qint32 uid, qint32 title)
{
    return QStringLiteral("F_UID = %1 AND F_HBUTTONID = %2").arg(uid).arg(title);
}

// Fits both T_PQUERY and T_PQRFIELD, since the criteria rows carry the key of their query.
QString byKey(const QString& key)
{
    return QStringLiteral("F_QUERYID = ") + quoteText(key);
}

// The key of the user's query of that title and name; empty when there is none.
Result<QString> findQuery(proxy::DataCenter& dc, qint32 uid, qint32 title, const QString& name)
{
    auto rs = read(dc, QStringLiteral("SELECT F_QUERYID FROM T_PQUERY WHERE ") + ownQueries(uid, title)
                           + QStringLiteral(" AND F_QUERYNAME = ") + quoteText(name));
    if (!rs.ok())
        return rs.error();
    // No match is a success with an empty key, which the callers test with isEmpty; an error is
    // kept for a failed read.
    if (rs.value().recordCount() == 0)
        return QString();
    return rs.value().value(0, 0).toString();
}

// An unused sort slot is written too. ReadQuery passes over a slot whose name comes back Null or
// empty.
QString sortName(const QString& field)
{
    return quoteText(field);
}

// The number of the enum value is what the table keeps, and ReadQuery takes 1 for Descending.
// Renumbering the enum would change the meaning of rows already saved.
QString sortDirection(datasource::Enum_Ascending direction)
{
    return QString::number(qint32(direction));
}

Status insertQuery(proxy::DataCenter& dc, const QString& key, qint32 uid, qint32 title, const QString& name,
                   const ClsRecordset& ds)
{
    // Names and values are matched by position, eleven of each, so a column added here needs its
    // value at the same place in the list below.
    const QString fields = QStringLiteral("F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME, F_DATAVIEW, F_ORDERBYF1NAME, "
                                          "F_ORDERBYF1ASC, F_ORDERBYF2NAME, F_ORDERBYF2ASC, F_ORDERBYF3NAME, F_ORDERBYF3ASC");
    const QStringList values{quoteText(key),
                             QString::number(uid),
                             QString::number(title),
                             quoteText(name),
                             quoteText(ds.FieldsInforName),
                             sortName(ds.OrderByField1),
                             sortDirection(ds.OrderByAscending1),
                             sortName(ds.OrderByField2),
                             sortDirection(ds.OrderByAscending2),
                             sortName(ds.OrderByField3),
                             sortDirection(ds.OrderByAscending3)};
    return checked(dc, dc.Insert(QStringLiteral("T_PQUERY"), fields, values.join(QStringLiteral(", ")), key));
}

// Key, user, title and name are not touched. Because the key stays, the default entries in
// T_PVBUTTON go on pointing to this query.
Status updateQuery(proxy::DataCenter& dc, const QString& key, const ClsRecordset& ds)
{
    const QStringList set{
        QStringLiteral("F_DATAVIEW = ") + quoteText(ds.FieldsInforName),
        QStringLiteral("F_ORDERBYF1NAME = ") + sortName(ds.OrderByField1),
        QStringLiteral("F_ORDERBYF1ASC = ") + sortDirection(ds.OrderByAscending1),
        QStringLiteral("F_ORDERBYF2NAME = ") + sortName(ds.OrderByField2),
        QStringLiteral("F_ORDERBYF2ASC = ") + sortDirection(ds.OrderByAscending2),
        QStringLiteral("F_ORDERBYF3NAME = ") + sortName(ds.OrderByField3),
        QStringLiteral("F_ORDERBYF3ASC = ") + sortDirection(ds.OrderByAscending3),
    };
    return checked(dc, dc.Update(QStringLiteral("T_PQUERY"), set.join(QStringLiteral(", ")), QString(), byKey(key)));
}

// One criteria row per field of the data source, in field order, empty criteria included.
Status insertCriteria(proxy::DataCenter& dc, const QString& key, const ClsRecordset& ds)
{
    // The first failed insert ends the loop with some rows already written; the transaction around
    // the save takes them back.
    for (const datasource::ClsFields* field : ds.NewEnum()) {
        const QString values = quoteText(key) + QStringLiteral(", ") + quoteText(field->Name) + QStringLiteral(", ")
                               + quoteText(field->QueryValue);
        if (const Status s = checked(dc, dc.Insert(QStringLiteral("T_PQRFIELD"),
                                                   QStringLiteral("F_QUERYID, F_FIELDNAME, F_FIELDVALUE"), values));
            !s.ok())
            return s;
    }
    return {};
}

// An overwriting save runs this before insertCriteria, otherwise the old criteria would stay
// beside the new ones under the same key.
Status deleteCriteria(proxy::DataCenter& dc, const QString& key)
{
    return checked(dc, dc.Delete(QStringLiteral("T_PQRFIELD"), byKey(key)));
}

// The number handed over is 0 and not the error's own, so the window gets only the source and the
// text to tell errors apart.
void showInformation(const ErrorInfo& error)
{
    qint32 number = 0;
    QString description = error.description;
    dialogs::ErrorReporter::instance().ShowErrMessage(error.source, number, description);
}

// What a write operation's body answers: done, failed (shown), or given up by the user (silent).
enum class Outcome { Done, Failed, Cancelled };

// Runs body inside one server transaction. Any failure rolls back whatever the body wrote and shows
// the error; a cancel rolls back silently.
qint16 inTransaction(proxy::DataCenter& dc, const std::function<Outcome(ErrorInfo&)>& body)
{
    ErrorInfo error;
    // Starting as Failed lets a BeginTrans that fails take the same way out as a failed body,
    // without the body being run.
    Outcome outcome = Outcome::Failed;
    if (dc.BeginTrans() < 0)
        error = serverError(dc);
    else
        outcome = body(error);
    if (outcome == Outcome::Done) {
        // The commit can fail too, and then the work counts as failed although the body was done.
        if (dc.CommitTrans() >= 0)
            return 0;
        error = serverError(dc);
        outcome = Outcome::Failed;
    }
    // When BeginTrans failed there may be nothing to roll back. The error was fetched earlier, so
    // the answer of the rollback can be ignored without losing the first cause.
    if (dc.InTransaction())
        (void)dc.RollbackTrans();
    // Shown after the rollback, so the transaction isn't held open while the user reads the
    // message. A cancel also answers -1 but shows nothing.
    if (outcome == Outcome::Failed)
        showInformation(error);
    return -1;
}

// True means that the name was refused and the message already shown. The saves ask this before
// they begin a transaction, so an empty name costs no server call.
bool emptyNameRefused(const QString& name, const QString& source)
{
    if (!name.isEmpty())
        return false;
    showInformation(ErrorInfo{kStoreError, source, DataAccessTexts::text(kQueryNameEmpty)});
    return true;
}

// Steps shared by both saves: the title, the user, the name as stored and the existing query's key.
struct SaveTarget {
    qint32 title = 0;
    qint32 uid = 0;
    // The cut name, used both to look for an existing query and to insert the new one.
    QString name;
    // Empty when the user has no query of that name under the title; this decides between
    // inserting and replacing.
    QString existing;
};

// Only reads from the server. target is filled in one step at the end, so after a failure it still
// holds its initial values.
Status prepareSave(proxy::DataCenter& dc, const QString& titleName, const QString& queryName, const QString& source,
                   SaveTarget& target)
{
    auto title = titleId(dc, titleName, source);
    if (!title.ok())
        return title.error();
    auto uid = userId(dc);
    if (!uid.ok())
        return uid.error();
    // The name must be cut before the search. A name longer than the column would not match its
    // own stored, shortened form, and saving it again would add another query instead of finding
    // the first.
    auto name = storedName(dc, queryName);
    if (!name.ok())
        return name.error();
    auto existing = findQuery(dc, uid.value(), title.value(), name.value());
    if (!existing.ok())
        return existing.error();
    target = SaveTarget{title.value(), uid.value(), name.value(), existing.value()};
    return {};
}

// The query row and its criteria rows share one fresh key. Both saves call this inside their
// transaction, so a failure among the criteria also takes back the query row.
Status insertNew(proxy::DataCenter& dc, const SaveTarget& target, const ClsRecordset& ds)
{
    auto key = dc.NewGUID();
    if (!key.ok())
        return key.error();
    if (const Status s = insertQuery(dc, key.value(), target.uid, target.title, target.name, ds); !s.ok())
        return s;
    return insertCriteria(dc, key.value(), ds);
}

// Turns a step's result into the body's answer and hands the error to inTransaction, which shows
// it. On success error is left alone.
Outcome outcomeOf(const Status& status, ErrorInfo& error)
{
    if (status.ok())
        return Outcome::Done;
    error = status.error();
    return Outcome::Failed;
}

} // namespace

qint16 SaveQuery(proxy::DataCenter& dc, const QString& titleName, const QString& queryName, ClsRecordset& dataSource)
{
    const QString source = QStringLiteral("SaveQuery");
    if (emptyNameRefused(queryName, source))
        return -1;
    return inTransaction(dc, [&](ErrorInfo& error) {
        SaveTarget target;
        if (const Status s = prepareSave(dc, titleName, queryName, source, target); !s.ok())
            return outcomeOf(s, error);
        // A name not used before makes this an ordinary insert, just as in SaveQueryAs.
        if (target.existing.isEmpty())
            return outcomeOf(insertNew(dc, target, dataSource), error);
        if (const Status s = updateQuery(dc, target.existing, dataSource); !s.ok())
            return outcomeOf(s, error);
        // The old criteria are replaced as a whole and not matched field by field, so a field that
        // has left the data source leaves no row behind.
        if (const Status s = deleteCriteria(dc, target.existing); !s.ok())
            return outcomeOf(s, error);
        return outcomeOf(insertCriteria(dc, target.existing, dataSource), error);
    });
}

qint16 SaveQueryAs(proxy::DataCenter& dc, const QString& titleName, const QString& queryName, ClsRecordset& dataSource)
{
    const QString source = QStringLiteral("SaveQueryAs");
    if (emptyNameRefused(queryName, source))
        return -1;
    return inTransaction(dc, [&](ErrorInfo& error) {
        SaveTarget target;
        if (const Status s = prepareSave(dc, titleName, queryName, source, target); !s.ok())
            return outcomeOf(s, error);
        // The question appears only when the name is taken; a new name goes straight to the
        // insert.
        if (!target.existing.isEmpty()) {
            const ui::MessageAnswer answer =
                ui::messageBoxPort()->question(QString(), DataAccessTexts::text(kOverwrite), ui::MessageButtons::OkCancel);
            // So far the body has only read, so the rollback after a cancel undoes no data and
            // just ends the transaction.
            if (answer != ui::MessageAnswer::Ok)
                return Outcome::Cancelled;
            // The criteria are found through the old key, so they go before the query row.
            // insertNew then makes a new key, and a list that had the old one as its default no
            // longer finds a query.
            if (const Status s = deleteCriteria(dc, target.existing); !s.ok())
                return outcomeOf(s, error);
            if (const Status s = checked(dc, dc.Delete(QStringLiteral("T_PQUERY"),
                                                       ownQueries(target.uid, target.title)
                                                           + QStringLiteral(" AND F_QUERYNAME = ") + quoteText(target.name)));
                !s.ok())
                return outcomeOf(s, error);
        }
        return outcomeOf(insertNew(dc, target, dataSource), error);
    });
}

qint16 ReadQuery(proxy::DataCenter& dc, const QString& titleName, const QString& queryName, ClsRecordset& dataSource)
{
    auto title = titleId(dc, titleName, QStringLiteral("ReadQuery"));
    // A failed title is carried over into uid, so the one check below covers both steps, and the
    // user isn't asked for when the title is unknown.
    auto uid = title.ok() ? userId(dc) : Result<qint32>(title.error());
    if (!uid.ok())
        return -1;
    // F_DATAVIEW belongs to the condition: a query of the same name saved from another field set
    // isn't found, as its criteria would name other fields.
    auto query = read(dc, QStringLiteral("SELECT * FROM T_PQUERY WHERE ") + ownQueries(uid.value(), title.value())
                              + QStringLiteral(" AND F_DATAVIEW = ") + quoteText(dataSource.FieldsInforName)
                              + QStringLiteral(" AND F_QUERYNAME = ") + quoteText(queryName));
    if (!query.ok() || query.value().recordCount() == 0)
        return -1;
    const Recordset& row = query.value();
    // field and ascending are references to the data source's members, so assigning through a slot
    // changes the data source directly.
    struct Slot {
        const char* name;
        const char* direction;
        QString& field;
        datasource::Enum_Ascending& ascending;
    };
    const Slot sortSlots[] = {
        {"F_ORDERBYF1NAME", "F_ORDERBYF1ASC", dataSource.OrderByField1, dataSource.OrderByAscending1},
        {"F_ORDERBYF2NAME", "F_ORDERBYF2ASC", dataSource.OrderByField2, dataSource.OrderByAscending2},
        {"F_ORDERBYF3NAME", "F_ORDERBYF3ASC", dataSource.OrderByField3, dataSource.OrderByAscending3},
    };
    for (const Slot& slot : sortSlots) {
        const Variant field = cell(row, slot.name);
        // A slot saved without a field name is skipped, and the data source keeps the sort order
        // it has in that slot.
        if (field.isNull() || field.isEmpty() || field.displayText().isEmpty())
            continue;
        // A stored 1 gives Descending. Every other number gives Ascending, and so does a direction
        // that can't be read, because valueOr then answers 0.
        const Result<qint32> direction = cell(row, slot.direction).toLong();
        slot.field = field.displayText();
        slot.ascending = direction.valueOr(0) == 1 ? datasource::Enum_Ascending::Descending
                                                   : datasource::Enum_Ascending::Ascending;
    }
    auto criteria = read(dc, QStringLiteral("SELECT F_FIELDNAME, F_FIELDVALUE FROM T_PQRFIELD WHERE ")
                                 + byKey(cell(row, "F_QUERYID").displayText()));
    if (!criteria.ok())
        return -1;
    // The emptying waits until the criteria have been read, so a failed read leaves the current
    // ones standing. By then the sort slots have already been taken over.
    const QList<datasource::ClsFields*> fields = dataSource.NewEnum();
    for (datasource::ClsFields* field : fields)
        field->QueryValue.clear();
    const Recordset& rows = criteria.value();
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Null and empty both mean no criterion. The row can be skipped because the fields were
        // emptied above, and so an empty criterion for a field the data source lacks does no harm.
        const QString value = rows.value(r, 1).isNull() ? QString() : rows.value(r, 1).displayText();
        if (value.isEmpty())
            continue;
        const QString name = rows.value(r, 0).displayText();
        datasource::ClsFields* target = nullptr;
        for (datasource::ClsFields* field : fields) {
            // Case is ignored when names are compared, so a saved NAME finds the field Name. The
            // first match wins.
            if (field->Name.compare(name, Qt::CaseInsensitive) == 0) {
                target = field;
                break;
            }
        }
        // A criterion with a value must find its field: dropping it would give a wider query than
        // the one saved. Criteria set before this row stay set.
        if (!target)
            return -1;
        target->QueryValue = value;
    }
    return 0;
}

// The order is to clear the lists' defaults, then the criteria, then the query row, so what refers
// to the key goes before the row that owns it. One transaction holds all three steps.
qint16 DeleteQuery(proxy::DataCenter& dc, const QString& titleName, const QString& queryName)
{
    const QString source = QStringLiteral("DeleteQuery");
    return inTransaction(dc, [&](ErrorInfo& error) {
        auto title = titleId(dc, titleName, source);
        if (!title.ok())
            return outcomeOf(title.error(), error);
        auto uid = userId(dc);
        if (!uid.ok())
            return outcomeOf(uid.error(), error);
        auto key = findQuery(dc, uid.value(), title.value(), queryName);
        if (!key.ok())
            return outcomeOf(key.error(), error);
        // Done leads to the commit of a transaction without writes and so to the answer 0.
        if (key.value().isEmpty())
            return Outcome::Done;
        const QString own = ownQueries(uid.value(), title.value());
        // Finds the user's lists under this title that have the query as their default; without
        // this step they would keep a key that no longer exists.
        auto lists = read(dc, QStringLiteral("SELECT F_VBUTTONID FROM T_PVBUTTON WHERE ") + own
                                  + QStringLiteral(" AND F_DEFQUERYID = ") + quoteText(key.value()));
        if (!lists.ok())
            return outcomeOf(lists.error(), error);
        for (int r = 0; r < lists.value().recordCount(); ++r) {
            // The id is converted to a number before it goes into the condition below, so no
            // quoting is needed there.
            const Result<qint32> list = lists.value().value(r, 0).toLong();
            if (!list.ok())
                return outcomeOf(list.error(), error);
            // Sets only the default to Null, one list at a time; the list's row and its other
            // columns remain.
            if (const Status s = checked(dc, dc.Update(QStringLiteral("T_PVBUTTON"), QStringLiteral("F_DEFQUERYID=NULL"),
                                                       QString(),
                                                       own + QStringLiteral(" AND F_VBUTTONID = %1").arg(list.value())));
                !s.ok())
                return outcomeOf(s, error);
        }
        if (const Status s = deleteCriteria(dc, key.value()); !s.ok())
            return outcomeOf(s, error);
        return outcomeOf(checked(dc, dc.Delete(QStringLiteral("T_PQUERY"), byKey(key.value()))), error);
    });
}

qint16 GetQueryInfo(proxy::DataCenter& dc, const QString& titleName, Recordset& queries)
{
    auto title = titleId(dc, titleName, QStringLiteral("GetQueryInfo"));
    // As in ReadQuery, an unknown title passes through uid and is caught by the one check below.
    auto uid = title.ok() ? userId(dc) : Result<qint32>(title.error());
    if (!uid.ok())
        return -1;
    auto rs = read(dc, QStringLiteral("SELECT * FROM T_PQUERY WHERE ") + ownQueries(uid.value(), title.value()));
    if (!rs.ok())
        return -1;
    // Reached only after every step succeeded, so on -1 the caller's recordset is what it was.
    queries = std::move(rs).value();
    return 0;
}

qint16 GetDefaultQuery(proxy::DataCenter& dc, const QString& titleName, const QString& listName, QString& queryName)
{
    const QString source = QStringLiteral("GetDefaultQuery");
    // One way out for every failure: it empties queryName, so a caller can't go on with the name
    // it passed in, and then shows the error.
    const auto fail = [&](const ErrorInfo& error) -> qint16 {
        queryName.clear();
        showInformation(error);
        return -1;
    };
    auto title = titleId(dc, titleName, source);
    if (!title.ok())
        return fail(title.error());
    // The list is looked up by its name within the title, because the name alone need not settle
    // which list is meant.
    auto list = read(dc, QStringLiteral("SELECT F_VBUTTONID FROM SYSTBLVBUTTON WHERE F_VBUTTONNAME = ") + quoteText(listName)
                             + QStringLiteral(" AND F_HBUTTONID = %1").arg(title.value()));
    if (!list.ok())
        return fail(list.error());
    if (list.value().recordCount() == 0)
        return fail(ErrorInfo{kUnknownListError, source,
                              QStringLiteral("The VButtonID Under The Specified HButton Does Not Exit")});
    auto uid = userId(dc);
    if (!uid.ok())
        return fail(uid.error());
    // The join goes from the list's F_DEFQUERYID to the query's key. A Null default equals no key
    // in SQL, and a key whose query was deleted or replaced finds none either, so both give no
    // row.
    auto name = read(dc, QStringLiteral("SELECT Q.F_QUERYNAME AS DefaultQueryName FROM T_PQUERY Q, T_PVBUTTON V "
                                        "WHERE Q.F_QUERYID = V.F_DEFQUERYID AND V.F_UID = %1 AND V.F_HBUTTONID = %2 "
                                        "AND V.F_VBUTTONID = %3")
                             .arg(uid.value())
                             .arg(title.value())
                             .arg(list.value().value(0, 0).displayText()));
    if (!name.ok())
        return fail(name.error());
    // No row is a success and queryName stays as passed, so a caller that needs to notice a
    // missing default should pass in an empty name.
    if (name.value().recordCount() > 0)
        queryName = name.value().value(0, 0).displayText();
    return 0;
}

} // namespace qv::client::MdlProcessQueryOperate
