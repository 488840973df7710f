// The question and the refusal go through the program's message-box port and error reporter, so
// tests answer and record them.
#include "salesrows.h"

#include "salesmethodstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "mdldatacenter.h"
#include "messageboxport.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::salesmethods {

// Passes the list's events on to the controller's virtual methods, so a derived controller
// overrides those and needs no listener of its own. It holds only a reference; the controller owns
// it through m_events.
class SalesRowsController::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(SalesRowsController& owner) : m_owner(owner) {}
    void RecordPointerChange() override { m_owner.recordPointerChange(); }
    void ValueChange(qint32, qint32 col) override { m_owner.valueChange(col); }
    void MainFieldChange(const QString& fieldName) override { m_owner.mainFieldChange(fieldName); }
    void DeleteRecordBefore(bool& cancel) override
    {
        // Cancel is only ever set, not cleared, so a cancel already in the flag stands.
        if (!m_owner.mayDeleteRow())
            cancel = true;
    }
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        // The save's answer is cast by its number, so 0, 1 and 2 must keep the same meaning in
        // Enum_EditRecord.
        answer = datasource::Enum_EditRecord(m_owner.saveCurrent());
    }

private:
    SalesRowsController& m_owner;
};

SalesRowsController::SalesRowsController() : m_events(std::make_unique<Events>(*this)) {}

// The list, the controller's member, is gone by now and has let the listener go.
SalesRowsController::~SalesRowsController() = default;

// The table is stored first because the declaration below reads its names from m_table. The
// listener exists by then: the base constructor makes it before a derived constructor's body can
// call this.
void SalesRowsController::declareRows(datasource::ClsRecordset& rows, RowsTable table)
{
    m_table = std::move(table);
    declare({.sources = {{&rows, {}, {}}},
             .keyField = m_table.keyField,
             .scopes = {{0, m_table.view, true, 0}},
             .fetchSource = m_table.fetchSource,
             .remembersRow = false});
    rows.addListener(m_events.get());
    // A text and not a Long, so an opening moves to no particular row until a Long key is set.
    IDValue = Variant::fromString(QString());
}

qint16 SalesRowsController::MyOpenRecordset(std::optional<qint32>)
{
    datasource::ClsRecordset& rows = mainSource();
    try {
        // m_open is set only after openOnce and the starting query have gone through. If openOnce
        // answers false or either one throws, the flag stays false and the next opening repeats
        // both.
        if (!m_open) {
            if (!openOnce())
                return -1;
            (void)initScreenQuery(rows);
            m_open = true;
        }
        (void)rows.InitDataSource();
        if (IDValue.type() == VarType::Long)
            (void)landOn(rows, declared().keyField, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void SalesRowsController::MyCloseRecordset()
{
    closeSources();
    closed();
    m_open = false;
}

// Runs the one write that fits the edit status, then after, then the commit, all inside one
// transaction. An answer other than Saved from either write is returned at once and the commit is
// not reached. Without a transaction nothing is written and the answer is Failed.
qint32 SalesRowsController::saveByStatus(const RowWrites& writes)
{
    auto save = SaveTransaction::open(m_table.saveSource);
    if (!save)
        return records::Failed;
    return save->run([&]() -> qint32 {
        const std::function<qint32(SaveTransaction&)>* write = nullptr;
        switch (mainSource().EditStatus()) {
        case datasource::Enum_EditStatus::E_AddNew:
        case datasource::Enum_EditStatus::E_Copy:
            write = &writes.insert;
            break;
        // A row changed and then deleted runs remove alone; its changes are not written first.
        case datasource::Enum_EditStatus::E_Delete:
        case datasource::Enum_EditStatus::E_ModifyDelete:
            write = &writes.remove;
            break;
        case datasource::Enum_EditStatus::E_Modify:
            write = &writes.modify;
            break;
        default:
            return save->commit();
        }
        // Only after is tested for being set. The write chosen by the status is called as it is,
        // and an empty std::function would throw, so a controller must supply insert, remove and
        // modify for every status its list can reach.
        if (const qint32 answer = (*write)(*save); answer != records::Saved)
            return answer;
        if (writes.after) {
            if (const qint32 answer = writes.after(*save); answer != records::Saved)
                return answer;
        }
        return save->commit();
    });
}

bool SalesRowsController::mayDeleteRow()
{
    return salesrows::mayDelete(session(), m_table.table, valueOf(mainSource(), m_table.keyField),
                                m_table.referencedText);
}

// With columns K, table T, name field N and scope M=1 this gives "select K from T where M=1 and
// N=" followed by the quoted name. Only the name is quoted; columns and scope go in unchanged, so
// they must not carry typed text.
QString SalesRowsController::namedRows(const QString& columns, const QString& name, const QString& scope) const
{
    return QStringLiteral("select ") + columns + QStringLiteral(" from ") + m_table.table + QStringLiteral(" where ")
        + (scope.isEmpty() ? QString() : scope + QStringLiteral(" and ")) + m_table.nameField + u'='
        + sqlliteral::quoteText(name);
}

qint32 SalesRowsController::nameFree(SaveTransaction& save, const QString& name, const QString& scope,
                                     std::optional<qint32> own, int takenText) const
{
    QString select = namedRows(m_table.keyField, name, scope);
    // Leaves the row itself out, or saving it under its unchanged name would find that name taken.
    // Own key 7 appends " and K<>7" for key field K, which works because namedRows ends inside its
    // where clause.
    if (own)
        select += QStringLiteral(" and ") + m_table.keyField + QStringLiteral("<>") + QString::number(*own);
    return salesrows::nameFree(save, select, name, takenText);
}

void SalesRowsController::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        if (fieldName != m_table.descriptionField)
            return;
        datasource::ClsRecordset& ds = mainSource();
        (void)screens::ShowPopText(form, screens::popRectOf(rect), &ds, fieldName, valueOf(ds, fieldName));
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::salesmethods

namespace qv::salesmethods::salesrows {

std::optional<qint32> keyOf(const Variant& value)
{
    // Missing values and blank texts are sorted out before the conversion, so "no key" does not
    // depend on what toLong makes of them.
    if (value.isMissing() || (value.isString() && value.stringRef().trimmed().isEmpty()))
        return std::nullopt;
    const Result<qint32> number = value.toLong();
    if (!number.ok())
        return std::nullopt;
    return number.value();
}

// The order of the checks counts: a row without a key needs no session, and the user is asked only
// after the server has answered that nothing refers to the record.
bool mayDelete(client::MdlDataCenter* session, const QString& table, const Variant& key, int referencedText)
{
    const std::optional<qint32> id = keyOf(key);
    if (!id)
        return true;
    if (!session)
        return false;
    const qint32 referenced = session->DataCenter().RecordReferenced(table, QString::number(*id));
    // A negative answer is a failed call and a positive one means referenced, so the sign is
    // tested first; otherwise a failure would be shown as a reference.
    if (referenced < 0) {
        session->ShowDCenterError(QStringLiteral("RecordReferenced"));
        return false;
    }
    if (referenced != 0) {
        showInformation(referencedText);
        return false;
    }
    // 4 (Yes, No) + 64 (information icon).
    return ui::messageBoxPort()->showStyle(SalesMethodsTexts::text(SalesMethodsTexts::DeleteQuestion), 68,
                                           SalesMethodsTexts::text(SalesMethodsTexts::Delete))
        == ui::MessageAnswer::Yes;
}

// The answer has three states, so callers must test the optional before its value: an empty one is
// a failed read, not "no row".
std::optional<bool> anyRow(client::MdlDataCenter& session, const QString& select)
{
    Recordset rows;
    if (session.DCenterOpenRecordsetByString(rows, select) != 0)
        return std::nullopt;
    return rows.isOpen() && rows.recordCount() > 0;
}

qint32 nameFree(records::RecordController::SaveTransaction& save, const QString& select, const QString& name,
                int takenText)
{
    const std::optional<bool> taken = anyRow(save.session(), select);
    if (!taken)
        return save.fail(records::Failed);
    if (!*taken)
        return records::Saved;
    // The transaction is ended before the window is shown, so it is not held open while the user
    // reads the message.
    save.rollBack();
    showInformation(takenText, name);
    return records::Failed;
}

// Reads through the save's own session and takes the first row found, so the select must match the
// new row alone.
std::optional<Variant> readBackKey(records::RecordController::SaveTransaction& save, const QString& select,
                                   const QString& keyField)
{
    Recordset back;
    if (save.session().DCenterOpenRecordsetByString(back, select) != 0 || !back.isOpen() || back.recordCount() == 0)
        return std::nullopt;
    (void)back.moveFirst();
    return back.value(keyField);
}

void showInformation(int text, const QString& argument)
{
    qint32 number = 0;
    QString description = SalesMethodsTexts::text(text);
    // Tests for null, not empty: the default argument is a null QString and leaves the text as it
    // is, while an empty but non-null name still replaces %1.
    if (!argument.isNull())
        description = description.arg(argument);
    dialogs::ErrorReporter::instance().ShowErrMessage(SalesMethodsTexts::text(SalesMethodsTexts::Info), number,
                                                      description);
}

} // namespace qv::salesmethods::salesrows
