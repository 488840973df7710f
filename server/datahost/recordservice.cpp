// The writes. The client's own statement is dialect text that the guard accepted; everything the
// server adds to a write (stamps, the creator, the owner row, the forecast row, the delete) is a
// statement of its own with its values bound and its rows chosen by the key values of the rows the
// client's condition met (or its insert wrote).
#include "recordservice.h"

#include "cascadeservice.h"
#include "clientguard.h"
#include "conditionfilter.h"
#include "datahosterrors.h"
#include "framequery.h"
#include "readscope.h"
#include "recordrights.h"
#include "rowkeys.h"
#include "sessioncontext.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/schemacatalogue.h"
#include "db/serialnumbers.h"
#include "value/sametext.h"
#include "sql/plainliterals.h"
#include "logenums.h"
#include "tobservator.h"
#include "ttableinfo.h"

#include <QVarLengthArray>

#include <array>
#include <optional>
#include <span>

namespace qv::datahost {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kOpportunity = QStringLiteral("TBLOPPORTUNITY");
const QString kExpenseReport = QStringLiteral("TBLEXPNSRPT");
const QString kRequester = QStringLiteral("F_EPREQID");
const QString kExpenseNumber = QStringLiteral("F_EPNO");
const QString kQuotation = QStringLiteral("TBLQTLIST");
const QString kQuotationNumber = QStringLiteral("F_QTLNO");
const QString kContract = QStringLiteral("TBLSLCNTRCT");
const QString kProposal = QStringLiteral("TBLPROPOSAL");
const QString kQuotas = QStringLiteral("TBLSALEQUOTA");
const QString kUserRecordRights = QStringLiteral("TBLRECAUTH_U");
const QString kNote = QStringLiteral("TBLNOTE");
const QString kAttachment = QStringLiteral("TBLATTACHMENT");
const QString kShareable = QStringLiteral("F_SHAREABLE");
const QString kCreator = QStringLiteral("F_CREATORID");
const QString kSystemInformation = QStringLiteral("TBLSYSINFO");
const QString kOwnCompany = QStringLiteral("F_ACCID");

// True when value is the literal user id uid (a number, or a text holding one).
bool isUserLiteral(const sql::Expr* value, qint32 uid)
{
    if (!value || (value->kind != sql::Expr::Kind::Number && value->kind != sql::Expr::Kind::String))
        return false;
    bool ok = false;
    const qlonglong id = value->text.trimmed().toLongLong(&ok);
    return ok && id == uid;
}

// The value of a record key as the client wrote it: a text, or a number for the tables keyed by one
// (teams); none for anything else.
QString keyLiteral(const sql::Expr* value)
{
    if (value && value->kind == sql::Expr::Kind::Number)
        return value->text.trimmed();
    return ClientGuard::literalText(value);
}

// Whether the server needs a new row's key: it stamps the row, lists its owner or gives it a forecast.
bool needsRecordId(const QString& table, const observa::TTableInfo& entry)
{
    return entry.TRACECREATING || entry.SHARECTRL || table == kOpportunity;
}

// The record key from the value of the row's key column (null when the row holds none): it must be
// the key the client named, and a row whose key the server needs must carry one.
Status takeRecordKey(const QString& keyValue, bool needsId, QString& recordId)
{
    if (!recordId.isEmpty() && keyValue.compare(recordId, Qt::CaseInsensitive) != 0)
        return makeError(errors::KeyMismatch);
    if (recordId.isEmpty() && needsId) {
        if (keyValue.isNull())
            return makeError(errors::KeyMismatch);
        recordId = keyValue;
    }
    return {};
}

sql::ExprPtr numberValue(qint32 number)
{
    sql::ExprPtr value = sql::Expr::make(sql::Expr::Kind::Number, -1);
    value->text = QString::number(number);
    return value;
}

// The number field a sales document's insert takes from the numbering (quotations, contracts and
// proposals); empty for every other table.
QString numberedField(const QString& table)
{
    if (table == kQuotation)
        return kQuotationNumber;
    if (table == kContract)
        return QStringLiteral("F_SCNO");
    if (table == kProposal)
        return QStringLiteral("F_PPSNO");
    return {};
}

// A write asks the catalogue a dozen times (the guard, the rendering, the row key, the row rule): one
// reading serves the whole call, its version asked once. No write changes the schema.
struct CallReading {
    explicit CallReading(SessionContext& session)
    {
        if (session.hasConnection())
            reading.emplace(session.connection().catalogue());
    }
    std::optional<db::SchemaCatalogue::OneReading> reading;
};

using detail::andFilter;
using detail::filterOf;

} // namespace

const RecordService::InsertPlan* RecordService::insertPlan(const QString& tableName, const QString& fieldsList,
                                                          const std::shared_ptr<const observa::TTableInfo>& entry) const
{
    if (!m_insertPlan || m_insertPlan->entry != entry || !sameText(m_insertPlan->tableName, tableName)
        || !sameText(m_insertPlan->fieldsList, fieldsList) || !m_session.hasConnection())
        return nullptr;
    const auto against = m_session.connection().catalogue().columns(m_insertPlan->table);
    if (!against.ok() || !db::SchemaCatalogue::sameColumns(m_insertPlan->against, against.value()))
        return nullptr;
    return &*m_insertPlan;
}

void RecordService::keepInsertPlan(const QString& tableName, const QString& fieldsList,
                                   std::shared_ptr<const observa::TTableInfo> entry, const QString& table,
                                   const QString& fields, const QStringList& columns)
{
    // An expense report's and a numbered sales document's columns and values are completed by the
    // server: no plan serves them.
    if (table == kExpenseReport || !numberedField(table).isEmpty() || !m_session.hasConnection())
        return;
    auto against = m_session.connection().catalogue().columns(table);
    if (!against.ok())
        return;
    const qsizetype keyAt = entry->RecIDField.isEmpty() ? -1 : columns.indexOf(db::upperName(entry->RecIDField));
    m_insertPlan = InsertPlan{tableName, fieldsList, std::move(entry), std::move(against).value(), table, fields,
                              columns, ClientGuard::isServerOnlyTable(table), keyAt};
}

RecordService::InsertChecks RecordService::insertChecks(const QString& table, const observa::TTableInfo& entry) const
{
    InsertChecks checks;
    // A personal row belongs to its writer: the creator of a private note or attachment is the
    // session's user, whatever the table's tracing says.
    checks.stampsWriter =
        !entry.TRACECREATING && m_session.readScope().personalRule(table).contains(QStringLiteral("F_CREATORID"));
    checks.ruleChecked = m_session.hasRowRule(table);
    checks.rightChecked = m_rights.checksInserted(table);
    checks.hangsChecked = m_session.readScope().hanging(table) != nullptr && !m_session.hasRowRule(table);
    checks.filesChecked = RecordRights::namesFiles(table, entry);
    return checks;
}

std::optional<Status> RecordService::insertKeptRow(const InsertPlan& plan, const observa::TTableInfo& entry,
                                                   const QString& valuesList, const QString& guid)
{
    // Room on the stack that nothing fills before the literals are read.
    QVarLengthArray<sql::PlainLiteral, db::KeptRow::kMostValues> literals;
    const bool plain = sql::readPlainLiterals(valuesList, [&literals](const sql::PlainLiteral& literal) {
        if (literals.size() == db::KeptRow::kMostValues)
            return false;
        literals.append(literal);
        return true;
    });
    if (!plain || literals.size() != plan.columns.size())
        return std::nullopt;
    const QString& table = plan.table;
    // The record key as the general way takes it from the client's row; a key the server adds to the
    // row is left to that way.
    QString recordId = guid;
    if (!entry.RecIDField.isEmpty()) {
        if (plan.keyAt < 0)
            return std::nullopt;
        const sql::PlainLiteral& key = literals[size_t(plan.keyAt)];
        const QString keyValue = key.kind == sql::PlainLiteral::Kind::Null ? QString() : key.value();
        if (Status s = takeRecordKey(keyValue, needsRecordId(table, entry), recordId); !s.ok())
            return s;
    }
    // Rows the server reads back to check or stamp take the general way, which names them.
    const InsertChecks checks = insertChecks(table, entry);
    if (checks.any())
        return std::nullopt;
    db::KeptRow row;
    if (!m_session.keptInsertRow(table, plan.columns, plan.against, std::span(literals.constData(), size_t(literals.size())), row))
        return std::nullopt;
    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    if (const Status s = m_session.insertKeptRow(table, row); !s.ok())
        return s;
    return finishInsert(transaction, table, entry, recordId, QString(), checks, plan.fields, valuesList, QString());
}

Status RecordService::insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                             const QString& GUID)
{
    const CallReading reading(m_session);
    // The name is looked up as passed: a name with blanks around it is not a table.
    auto found = m_session.tableInfo(TableName);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    // The names as the last insert of the same table and columns worked them out.
    const InsertPlan* plan = insertPlan(TableName, FieldsList, found.value());
    const QString table = plan ? plan->table : db::upperName(TableName.trimmed());
    // A table decided by a record right is checked on the rows inserted, below; one of the
    // administration's by its rule instead of the flags.
    if (const std::optional<Status> decided = m_rights.adminTableWrite(table, entry, observa::opNew)) {
        if (!decided->ok())
            return *decided;
    } else if (!entry.allows(observa::opNew, m_session.memberOfAdmins()) && !RecordRights::decidedByRecordRight(table)) {
        return makeError(errors::InsertNotAllowed);
    }
    if (plan ? plan->serverOnly : ClientGuard::isServerOnlyTable(table))
        return makeError(errors::ServerManagedTable);
    if (const Status s = m_rights.checkCreateRight(entry); !s.ok())
        return s;
    if (const Status s = m_rights.checkStageWrite(table, observa::opNew); !s.ok())
        return s;
    if (plan) {
        if (std::optional<Status> done = insertKeptRow(*plan, entry, ValuesList, GUID))
            return *done;
    }
    QString fields = plan ? plan->fields : db::upperName(FieldsList);
    QString values = ValuesList;
    QString recordId = GUID;

    QStringList columnNames;
    if (plan) {
        columnNames = plan->columns;
    } else {
        auto columns = m_session.guard().columnList(fields, table);
        if (!columns.ok())
            return columns.error();
        columnNames = std::move(columns).value();
        keepInsertPlan(TableName, FieldsList, found.value(), table, fields, columnNames);
    }
    auto valueList = m_session.guard().valueList(values);
    if (!valueList.ok())
        return valueList.error();
    std::vector<sql::ExprPtr> valueTrees = std::move(valueList).value();

    // An expense report is written by its requester: one for someone else is refused, one without a
    // requester gets the session's user. A report that carries the number the session peeped uses it.
    QString usedNumber;
    if (table == kExpenseReport) {
        const qsizetype requesterAt = columnNames.indexOf(kRequester);
        if (requesterAt < 0) {
            columnNames << kRequester;
            valueTrees.push_back(numberValue(m_session.uid()));
            fields += QStringLiteral(", ") + kRequester;
            values += QStringLiteral(", ") + QString::number(m_session.uid());
        } else if (size_t(requesterAt) >= valueTrees.size()
                   || !isUserLiteral(valueTrees[size_t(requesterAt)].get(), m_session.uid())) {
            return makeError(errors::RequesterNotYou);
        }
        const qsizetype numberAt = columnNames.indexOf(kExpenseNumber);
        const QString taken = m_session.takenNumber(kExpenseNumber);
        if (numberAt >= 0 && size_t(numberAt) < valueTrees.size() && !taken.isEmpty()
            && ClientGuard::literalText(valueTrees[size_t(numberAt)].get()).compare(taken, Qt::CaseInsensitive) == 0)
            usedNumber = kExpenseNumber;
    }
    // A sales document's number is the numbering's: the one the session peeped when the row carries
    // it, else one taken below, in the insert's transaction, in place of none, an empty one or one
    // typed in (two documents must never share a number, whichever data server wrote them).
    const QString numberField = numberedField(table);
    qsizetype documentNumberAt = -1;
    bool takesDocumentNumber = false;
    if (!numberField.isEmpty()) {
        documentNumberAt = columnNames.indexOf(numberField);
        const QString taken = m_session.takenNumber(numberField);
        const bool carriesTaken = documentNumberAt >= 0 && size_t(documentNumberAt) < valueTrees.size()
                                  && !taken.isEmpty()
                                  && ClientGuard::literalText(valueTrees[size_t(documentNumberAt)].get())
                                             .compare(taken, Qt::CaseInsensitive)
                                         == 0;
        if (carriesTaken)
            usedNumber = numberField;
        takesDocumentNumber = !carriesTaken;
    }

    // The server binds the record key: the id it stamps and lists is the key the row gets.
    const bool needsId = needsRecordId(table, entry);
    if (!entry.RecIDField.isEmpty()) {
        const QString keyColumn = db::upperName(entry.RecIDField);
        const qsizetype keyAt = columnNames.indexOf(keyColumn);
        if (keyAt >= 0) {
            const QString keyValue = keyLiteral(size_t(keyAt) < valueTrees.size() ? valueTrees[size_t(keyAt)].get() : nullptr);
            if (Status s = takeRecordKey(keyValue, needsId, recordId); !s.ok())
                return s;
        } else if (recordId.isEmpty() && needsId) {
            auto fresh = m_session.newId();
            if (!fresh.ok())
                return fresh.error();
            recordId = fresh.value();
        }
        if (keyAt < 0 && !recordId.isEmpty()) {
            // The key joins the client's own statement as one more value of its list; the operation
            // log shows it as if the client had sent it, written in the statement's dialect.
            columnNames << keyColumn;
            valueTrees.push_back(ClientGuard::stringValue(recordId));
            fields += QStringLiteral(", ") + keyColumn;
            values += QStringLiteral(", ") + FrameQuery::quoted(recordId);
        }
    }

    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    if (takesDocumentNumber) {
        auto number = db::SerialNumbers::take(m_session.connection(), m_session.uid(), numberField);
        if (!number.ok())
            return number.error();
        const QString text = number.value().written();
        if (documentNumberAt >= 0 && size_t(documentNumberAt) < valueTrees.size()) {
            valueTrees[size_t(documentNumberAt)] = ClientGuard::stringValue(text);
        } else {
            columnNames << numberField;
            valueTrees.push_back(ClientGuard::stringValue(text));
            fields += QStringLiteral(", ") + numberField;
            values += QStringLiteral(", ") + FrameQuery::quoted(text);
        }
    }
    const InsertChecks checks = insertChecks(table, entry);
    // The inserted rows are read back only for the steps that look at them.
    auto chosen = m_session.insertRow(table, columnNames, std::move(valueTrees), checks.any());
    if (!chosen.ok())
        return chosen.error();
    return finishInsert(transaction, table, entry, recordId, chosen.value().value_or(QString()), checks, fields, values,
                        usedNumber);
}

Status RecordService::finishInsert(MethodTransaction& transaction, const QString& table, const observa::TTableInfo& entry,
                                   const QString& recordId, const QString& inserted, const InsertChecks& checks,
                                   const QString& fields, const QString& values, const QString& usedNumber)
{
    const Variant user = Variant::fromLong(m_session.uid());
    if (checks.stampsWriter) {
        if (const Status s = m_session.run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET F_CREATORID = ? WHERE ")
                                               + inserted,
                                           {user});
            !s.ok())
            return s;
    }
    if (checks.ruleChecked)
        if (const Status s = m_rights.checkRowRules(table, entry, observa::opNew, inserted); !s.ok())
            return s;
    if (checks.rightChecked)
        if (const Status s = m_rights.checkInserted(table, {inserted, {}}); !s.ok())
            return s;
    if (checks.hangsChecked)
        if (const Status s = m_session.checkHangsOnReadable(table, inserted, errors::InsertNotAllowed); !s.ok())
            return s;
    if (entry.TRACECREATING) {
        const std::array<db::ViewParameter, 2> stamp{
            db::ViewParameter{db::ViewParameter::Kind::Integer, false, {}, m_session.uid()},
            db::ViewParameter{db::ViewParameter::Kind::Text, false, recordId, 0}};
        if (const Status s = m_session.runViews(m_session.creatorStamp(entry.TBLNAME, entry.RecIDField), stamp); !s.ok())
            return s;
    }
    if (entry.SHARECTRL) {
        if (const Status s = m_session.addOwner(recordId); !s.ok())
            return s;
    }
    // Judged once the row is the writer's (its creator stamped, its access list made).
    if (checks.filesChecked)
        if (const Status s = m_rights.checkNamedFiles(table, inserted, errors::InsertNotAllowed); !s.ok())
            return s;
    if (table == kOpportunity) {
        if (const Status s = m_session.run(QStringLiteral("INSERT INTO TBLOPPFORECAST ( F_OPPID, F_UID ) VALUES ( ?, ? )"),
                                           {Variant::fromString(recordId), user});
            !s.ok())
            return s;
    }
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    if (m_session.logsCalls())
        m_session.logCall(observa::dcInsert, {table, fields, values, recordId});
    // Only now is the number in a row; a later rollback of the client's transaction forgets it anyway.
    if (!usedNumber.isEmpty())
        m_session.numberUsed(usedNumber);
    return {};
}

Status RecordService::refuseKeyChange(const QString& table, const QString& setList)
{
    auto key = rowKeyOf(m_session.connection(), table);
    if (!key.ok())
        return key.error();
    auto items = m_session.guard().parseSetList(setList);
    if (!items.ok())
        return items.error();
    for (const sql::SetItem& item : items.value()) {
        if (key.value().columns.contains(item.column(), Qt::CaseInsensitive))
            return db::layerError(db::err::BadArgument,
                                  QStringLiteral("The key column %1 of %2 cannot be changed by an update.").arg(item.column(), table));
    }
    return {};
}

Status RecordService::refreshUsersAfterCommit(const QString& keys)
{
    // The audit rule a user submits under is read from the session state: the users whose rows
    // changed follow once the change is committed (at once, or with the client's transaction).
    auto rows = m_session.rows(QStringLiteral("SELECT DISTINCT F_UID FROM TBLRECAUTH_U WHERE ") + keys);
    if (!rows.ok())
        return rows.error();
    QList<qint32> users;
    for (int i = 0; i < rows.value().recordCount(); ++i)
        users << qint32(rows.value().value(i, 0).toLong().valueOr(0));
    m_session.afterCommit([users, observator = m_session.sharedObservator()] {
        for (const qint32 uid : users) {
            if (!observator || !observator->UserListModify(uid).ok()) {
                if (observator)
                    (void)observator->ReloadUserListFromDB();
                return;
            }
        }
    });
    return {};
}

Result<RecordService::PersonalMove> RecordService::personalMove(const QString& setList)
{
    auto items = m_session.guard().parseSetList(setList);
    if (!items.ok())
        return items.error();
    PersonalMove move;
    const sql::Expr* creator = nullptr;
    bool namesCreator = false;
    for (const sql::SetItem& item : items.value()) {
        const QString column = item.column();
        if (column.compare(kShareable, Qt::CaseInsensitive) == 0 && isUserLiteral(item.value.get(), 0))
            move.personal = true;
        if (column.compare(kCreator, Qt::CaseInsensitive) == 0) {
            namesCreator = true;
            creator = item.value.get();
        }
    }
    if (!namesCreator)
        return move;
    // Exactly the two assignments, the creator being the session's own id: the rows become his.
    if (items.value().size() != 2 || !move.personal || !isUserLiteral(creator, m_session.uid()))
        return makeError(errors::PersonalMoveNotYours);
    move.takesRows = true;
    move.clientSet = kShareable + QStringLiteral(" = 0");
    return move;
}

QString RecordService::ownsHost(const QString& table) const
{
    // The user id is the session's own number; the names are the dictionary's.
    const QString uid = QString::number(m_session.uid());
    const QString host = table + QStringLiteral(".F_HOSTRECID");
    QStringList owners{QStringLiteral("EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ") + host
                       + QStringLiteral(" AND TBLACL.F_UID = ") + uid + QStringLiteral(" AND TBLACL.F_ISPRIMARY = 1 )")};
    if (m_session.tableExists(QStringLiteral("TBLACTIVITY")))
        owners << QStringLiteral("EXISTS ( SELECT 1 FROM TBLACTIVITY WHERE TBLACTIVITY.F_ACTID = ") + host
                      + QStringLiteral(" AND TBLACTIVITY.F_ACTORID = ") + uid + QStringLiteral(" )");
    if (m_session.tableExists(kExpenseReport))
        owners << QStringLiteral("EXISTS ( SELECT 1 FROM TBLEXPNSRPT WHERE TBLEXPNSRPT.F_EPID = ") + host
                      + QStringLiteral(" AND TBLEXPNSRPT.F_CREATORID = ") + uid + QStringLiteral(" )");
    return QStringLiteral("( ") + owners.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
}

Status RecordService::refuseForeignRowsMadePersonal(const QString& table, const QString& keys)
{
    auto hit = m_session.exists(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + keys
                                    + QStringLiteral(" AND COALESCE( ") + table + QStringLiteral(".F_CREATORID, 0 ) <> ? AND NOT ")
                                    + ownsHost(table),
                                {Variant::fromLong(m_session.uid())});
    if (!hit.ok())
        return hit.error();
    return hit.value() ? Status(makeError(errors::PersonalMoveNotOwner)) : Status();
}

Status RecordService::update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                             const QString& Condition)
{
    const CallReading reading(m_session);
    const QString table = TableName.trimmed().toUpper();
    const QString filter = filterOf(Condition);
    auto found = m_session.tableInfo(table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    if (ClientGuard::isServerOnlyTable(table))
        return makeError(errors::ServerManagedTable);
    PersonalMove move;
    if (table == kNote || table == kAttachment) {
        auto planned = personalMove(SetList);
        if (!planned.ok())
            return planned.error();
        move = planned.value();
    }
    const QString setList = move.clientSet.isNull() ? SetList : move.clientSet;
    if (const Status s = m_session.guard().setList(setList, table, FromSrc); !s.ok())
        return s;
    auto setItems = m_session.guard().parseSetList(SetList);
    if (!setItems.ok())
        return setItems.error();
    if (const Status s = m_rights.checkAdminSetList(table, entry, setItems.value()); !s.ok())
        return s;
    if (const QString numberField = numberedField(table); !numberField.isEmpty()) {
        for (const sql::SetItem& item : setItems.value()) {
            if (item.column().compare(numberField, Qt::CaseInsensitive) == 0)
                return makeError(table == kQuotation ? errors::QuoteNumberFixed : errors::DocumentNumberFixed);
        }
    }
    // The own company is named once, at first start: no update re-points it, an administrator's neither.
    if (table == kSystemInformation) {
        for (const sql::SetItem& item : setItems.value()) {
            if (item.column().compare(kOwnCompany, Qt::CaseInsensitive) == 0)
                return makeError(errors::OwnCompanyFixed);
        }
    }
    if (table == kExpenseReport) {
        auto items = m_session.guard().parseSetList(setList);
        if (!items.ok())
            return items.error();
        for (const sql::SetItem& item : items.value()) {
            if (item.column().compare(kRequester, Qt::CaseInsensitive) == 0 && !isUserLiteral(item.value.get(), m_session.uid()))
                return makeError(errors::RequesterNotYou);
        }
    }
    // A quota row's figures change by a looser rule than its other columns, and a forecast snapshot
    // keeps its member: the rule is told which columns the change writes.
    QStringList setColumns;
    if (RecordRights::judgesSetColumns(table)) {
        auto items = m_session.guard().parseSetList(SetList);
        if (!items.ok())
            return items.error();
        for (const sql::SetItem& item : items.value())
            setColumns << item.column();
    }
    // A row given another file must name one the user reads; a row that keeps its file is judged by
    // the rest (a move to a personal list may hide it from the mover on purpose).
    bool namesFile = false;
    if (RecordRights::namesFiles(table, entry)) {
        auto items = m_session.guard().parseSetList(setList);
        if (!items.ok())
            return items.error();
        for (const sql::SetItem& item : items.value())
            namesFile = namesFile || item.column().compare(QStringLiteral("F_FILEID"), Qt::CaseInsensitive) == 0;
    }
    // The chosen rows are named by their key after the client's update as well (the update stamps, the
    // personal-row rule): a SET list that changed a key column would carry them out of those. A quota
    // row keeps its member, stage and method, by which its rule judged it, and a product's picture its
    // product.
    const bool keysKept = entry.TRACEUPDATING || m_session.hasRowRule(table) || table == kQuotas
                          || table == QStringLiteral("TBLPRDPICTURE");
    if (keysKept) {
        if (const Status s = refuseKeyChange(table, setList); !s.ok())
            return s;
    }
    return m_session.writeMatchingRows(
        table, FromSrc, Condition, observa::dcUpdate, {table, SetList, FromSrc, filter},
        [&](const QString& keys) -> Status {
            // A quota row's figures and a snapshot's member are judged by the columns written.
            const QStringList* written = RecordRights::judgesSetColumns(table) ? &setColumns : nullptr;
            if (const Status s = m_rights.checkUpdatable(table, entry, {keys, {}}, written); !s.ok())
                return s;
            if (const Status s = m_rights.checkRowRules(table, entry, observa::opUpdate, keys); !s.ok())
                return s;
            // Keys an update sets are judged before they are written: the rows are named by the old ones.
            if (const Status s = m_rights.checkSetValues(table, setItems.value(), {keys, {}}); !s.ok())
                return s;
            // Another user's public row made personal, whether it stays his but is hidden from
            // everyone else or the mover takes it (a move of several rows): only the owner of its
            // record decides that, for every row the move names.
            const bool hidesForeignRows = move.personal && !move.takesRows;
            if (move.personal)
                if (const Status s = refuseForeignRowsMadePersonal(table, keys); !s.ok())
                    return s;
            // With a source the condition joins the sources again; the keys keep the rows to those checked.
            const bool joined = !FromSrc.trimmed().isEmpty();
            if (const Status s = m_session.executeClient(
                    QStringLiteral("UPDATE ") + table + kCrLf + QStringLiteral("WITH( ROWLOCK )") + kCrLf
                        + QStringLiteral("SET ") + setList + kCrLf + QStringLiteral("FROM ")
                        + (joined ? FromSrc : table) + kCrLf + QStringLiteral("WHERE ") + keys
                        + (joined ? andFilter(filter) : QString()),
                    {table, db::WriteTarget::Action::Update});
                !s.ok())
                return s;
            if (move.takesRows) {
                if (const Status s = m_session.run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET F_CREATORID = ? WHERE ")
                                                       + keys,
                                                   {Variant::fromLong(m_session.uid())});
                    !s.ok())
                    return s;
            }
            if (entry.TRACEUPDATING) {
                if (const Status s = m_session.stampUpdated(entry.TBLNAME, keys); !s.ok())
                    return s;
            }
            // An address moved to the own company is the own company's to change.
            if (const Status s = m_rights.checkMovedToOwnCompany(table, {keys, {}}, keysKept); !s.ok())
                return s;
            // A row that hangs on a record stays on one the user may read (a node moved into another's tree).
            if (const Status s = m_session.checkHangsOnReadable(table, keys, errors::UpdateNotAllowed); !s.ok())
                return s;
            if (namesFile)
                if (const Status s = m_rights.checkNamedFiles(table, keys, errors::UpdateNotAllowed); !s.ok())
                    return s;
            if (table == kUserRecordRights) {
                if (const Status s = refreshUsersAfterCommit(keys); !s.ok())
                    return s;
            }
            // A personal row stays its user's: it cannot be handed to someone else by the update
            // (the rows of records the user owns that he hid from all but their creators aside).
            return m_rights.checkRowRules(table, entry, observa::opUpdate,
                                          hidesForeignRows ? keys + QStringLiteral(" AND NOT ") + ownsHost(table) : keys);
        });
}

Status RecordService::remove(const QString& TableName, const QString& Condition)
{
    const CallReading reading(m_session);
    const QString table = TableName.trimmed().toUpper();
    const QString filter = filterOf(Condition);
    auto found = m_session.tableInfo(table);
    if (!found.ok())
        return found.error();
    if (ClientGuard::isServerOnlyTable(table))
        return makeError(errors::ServerManagedTable);
    const observa::TTableInfo& entry = *found.value();
    return m_session.writeMatchingRows(
        table, {}, Condition, observa::dcDelete, {table, filter}, [&](const QString& keys) -> Status {
            if (const Status s = m_rights.checkDeletable(table, entry, {keys, {}}); !s.ok())
                return s;
            if (const Status s = m_rights.checkRowRules(table, entry, observa::opDelete, keys); !s.ok())
                return s;
            if (const Status s = m_cascade.deleteLinkedFiles(entry, {keys, {}}); !s.ok())
                return s;
            return m_session.run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keys);
        });
}

Status RecordService::removeWithDependents(const QString& TableName, const QString& Condition)
{
    const CallReading reading(m_session);
    const QString table = TableName.trimmed().toUpper();
    const QString filter = filterOf(Condition);
    auto found = m_session.tableInfo(table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    if (entry.RecIDField.isEmpty())
        return makeError(errors::CompositeKey);
    if (ClientGuard::isServerOnlyTable(table))
        return makeError(errors::ServerManagedTable);
    return m_session.writeMatchingRows(table, {}, Condition, observa::dcDeleteEx, {table, filter},
                                       [&](const QString& keys) -> Status {
                                           const RowSelection rows{keys, {}};
                                           if (const Status s = m_rights.checkDeletable(table, entry, rows); !s.ok())
                                               return s;
                                           if (const Status s = m_rights.checkRowRules(table, entry, observa::opDelete, keys);
                                               !s.ok())
                                               return s;
                                           return m_cascade.deleteRecords(entry, rows, false);
                                       });
}

} // namespace qv::datahost
