// A stored list's keys and its master go into conditions as quoted literals (a number as a number);
// the rows' own cells are the data source's saved fields.
#include "childrows.h"

#include "clsfields.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QObject>

#include <algorithm>
#include <exception>

namespace qv::records {

using datasource::ClsFields;
using datasource::Enum_EditStatus;

class ChildRows::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ChildRows& owner) : m_owner(owner) {}
    void DataSourceInit() override
    {
        m_owner.listInit();
        m_owner.rowsRead();
    }
    void DataSourceRefresh() override { m_owner.rowsRead(); }
    void NewRecordAfter() override { m_owner.newRow(); }
    void CopyRecordAfter() override { m_owner.newRow(); }
    void UndoRecordAfter() override { m_owner.rowUndone(); }
    void UpdateRecordAfter() override { m_owner.rowWritten(); }
    void ModifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override
    {
        // A stored list's value is first the field's to take.
        Variant checked;
        if (cancel || !m_owner.m_store || !takesTyped(m_owner.m_rows, fieldName, value, checked, cancel))
            return;
        m_owner.modifyRow(fieldName, checked, cancel);
    }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteBefore(cancel); }
    void MainFieldChange(const QString&) override { m_owner.mainFieldChange(); }
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        answer = datasource::Enum_EditRecord(m_owner.saveCurrent(qint32(answer)));
    }

private:
    ChildRows& m_owner;
};

// Ahead of every other listener: a change of a locked host record's rows is refused before it
// starts and asks nothing further (no delete question); no refused edit waits on the row.
class ChildRows::Guard : public datasource::ClsRecordsetListener {
public:
    explicit Guard(ChildRows& owner) : m_owner(owner) {}
    void NewRecordBefore(bool& cancel) override { refuse(cancel); }
    void CopyRecordBefore(bool& cancel) override { refuse(cancel); }
    void ModifyBefore(const QString&, const Variant&, bool& cancel) override
    {
        if (m_owner.m_rows.EditStatus() != Enum_EditStatus::E_Query)
            refuse(cancel);
    }
    // Only a change is refused: leaving the rows of a locked record stores nothing and goes.
    void UpdateRecordBefore(bool& cancel) override
    {
        if (m_owner.m_rows.EditStatus() != Enum_EditStatus::E_Default)
            refuse(cancel);
    }
    void DeleteRecordBefore(bool& cancel) override { refuse(cancel); }

private:
    void refuse(bool& cancel)
    {
        if (!cancel && m_owner.m_hostLock == HostLock::Grid && m_owner.refusesLocked())
            cancel = true;
    }
    ChildRows& m_owner;
};

ChildRows::ChildRows() : m_events(std::make_unique<Events>(*this)), m_guard(std::make_unique<Guard>(*this))
{
    IDVaule = Variant::fromString(QString());
}

ChildRows::~ChildRows()
{
    // The list's own rules are gone by now: nothing reaches them while the list closes.
    m_rows.removeListener(m_events.get());
    m_rows.removeListener(m_guard.get());
    m_hostLink.reset();
    (void)m_rows.CloseDataSource();
    closeWork();
}

void ChildRows::declareRows(Declaration declaration)
{
    const QString member = declaration.sources.isEmpty() ? QString() : declaration.sources.first().member;
    declaration.sources = {{&m_rows, member, {}}};
    m_rows.addListener(m_guard.get());
    declare(std::move(declaration));
    m_rows.addListener(m_events.get());
}

void ChildRows::storeRows(RowStore store)
{
    m_store = std::move(store);
}

void ChildRows::followHostList(datasource::ClsRecordset* host, const QString& keyField, HostLock lock)
{
    m_hostLock = lock;
    if (!host) {
        m_hostLink.reset();
        m_hostKeyField.clear();
        return;
    }
    m_hostKeyField = keyField;
    m_hostLink = std::make_unique<HostLink>(keyField, HostLink::Calls{.moved = [this] {
        // Only an open list follows; the rows of the record now current replace the others.
        if (State != 0)
            (void)MyOpenRecordset(State, hostKeyOf(m_hostLink->host(), m_hostKeyField));
    }, .valueChanged = {}});
    m_hostLink->name(host);
    if (State != 0)
        (void)MyOpenRecordset(State);
}

qint16 ChildRows::MyOpenRecordset(std::optional<qint32> scope)
{
    if (m_hostLink && m_hostLink->named()) {
        m_hostLink->attach();
        const qint32 mode = scope.value_or(State == 0 ? 1 : State);
        return MyOpenRecordset(mode, hostKeyOf(m_hostLink->host(), m_hostKeyField));
    }
    return MyOpenRecordset(scope.value_or(State), m_master);
}

namespace {

// Whether the host's current record is locked: the host list itself, or its row by a lock value
// (an approved record's F_LOCKED).
bool hostLocked(datasource::ClsRecordset* host)
{
    // A query, or a new or copied record not stored yet (a copy may carry its source's lock value).
    using datasource::Enum_EditStatus;
    const Enum_EditStatus status = host ? host->EditStatus() : Enum_EditStatus::E_Nothing;
    if (!host || host->Rows() == 0 || status == Enum_EditStatus::E_Query || status == Enum_EditStatus::E_AddNew
        || status == Enum_EditStatus::E_Copy)
        return false;
    return host->Locked() || host->RowLockSet(host->AbsolutePosition());
}

} // namespace

qint16 ChildRows::MyOpenRecordset(qint32 mode, const QString& masterRecordID)
{
    State = mode;
    m_master = masterRecordID;
    // The rows of a locked host record are read-only from the moment they show: their grid offers
    // no command and no editable cell, rather than refusing an edit once it is typed.
    if (m_hostLink && m_hostLock == HostLock::Grid)
        m_rows.setLocked(hostLocked(m_hostLink->host()));
    try {
        return openRows();
    } catch (const std::exception&) {
        return -1;
    }
}

void ChildRows::MyCloseRecordset()
{
    if (m_hostLink)
        m_hostLink->detach();
    (void)m_rows.CloseDataSource();
    closeWork();
    IDVaule = Variant::fromString(QString());
    State = 0;
    m_prepared = 0;
}

std::optional<QString> ChildRows::copyWithChildren(CopyKind how, qint32 type, const QString& source, const QString& reportAs)
{
    client::MdlDataCenter* dc = session();
    if (!dc || source.isEmpty())
        return std::nullopt;
    // The copy's key is made first: the server copies under the key it is given.
    const Result<QString> made = dc->DataCenter().NewGUID();
    if (!made.ok()) {
        dc->ShowDCenterError(reportAs);
        return std::nullopt;
    }
    QString copy = made.value();
    const qint32 answer = how == CopyKind::Duplicate ? dc->DataCenter().Duplicate(type, source, copy)
                                                     : dc->DataCenter().Upgrade(type, source, copy);
    if (answer != 0) {
        dc->ShowDCenterError(reportAs);
        return std::nullopt;
    }
    return copy;
}

QString ChildRows::masterKey() const
{
    // A followed host's current record, also once its key changed in place (a new record stored).
    if (m_hostLink && m_hostLink->host())
        return hostKeyOf(m_hostLink->host(), m_hostKeyField);
    return m_master;
}

qint16 ChildRows::openRows()
{
    const Scope* scope = scopeOf(State);
    if (!scope && !scopes().isEmpty()) {
        scope = &scopes().first();
        State = scope->code;
    }
    if (!scope)
        return -1;
    // The definitions once an opening cycle: read again over open rows, they would lose their values.
    if (m_prepared != State) {
        if (prepare(m_rows, scope->fields))
            return -1;
        m_prepared = State;
    }
    readRowsAndLand(m_rows, declared().keyField);
    return 0;
}

qint32 ChildRows::saveCurrent(qint32 given)
{
    return m_store ? saveStored() : given;
}

void ChildRows::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    if (const fieldevents::FieldEvents* fields = rowFields())
        fieldButton(*fields, m_rows, fieldName, rect, form, dynamic_cast<QObject*>(this));
}

void ChildRows::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                           bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    if (const fieldevents::FieldEvents* fields = rowFields())
        fieldText(*fields, m_rows, fieldName, textValue, rect, form, dynamic_cast<QObject*>(this), cancel, user, frm);
}

bool ChildRows::refusesLocked()
{
    datasource::ClsRecordset* host = lockHost();
    using datasource::Enum_EditStatus;
    // A new or copied record not stored yet locks nothing (a copy may carry its source's lock value).
    if (!host || isQueryOrNothing(*host) || host->Rows() == 0 || host->EditStatus() == Enum_EditStatus::E_AddNew
        || host->EditStatus() == Enum_EditStatus::E_Copy || !isSet(valueOf(*host, QStringLiteral("F_LOCKED"))))
        return false;
    lockedRefusal();
    return true;
}

qint32 ChildRows::nextNumber(const QString& field)
{
    qint32 last = 0;
    for (qint32 row = 1; row <= m_rows.Rows(); ++row) {
        const Result<qint32> n = valueOf(m_rows, field, row).toLong();
        if (n.ok())
            last = std::max(last, n.value());
    }
    return last + 1;
}

Variant ChildRows::masterSum() const
{
    client::MdlDataCenter* dc = session();
    const QString master = masterKey();
    if (!m_sum || master.isEmpty() || !dc)
        return {};
    sqlliteral::RowText where;
    where.text(m_sum->keyField, master);
    Recordset row;
    if (dc->DataCenter().OpenRecordsetByString(row, QStringLiteral("SELECT ") + m_sum->column + QStringLiteral(" FROM ")
                                                        + m_sum->table + QStringLiteral(" WHERE ") + where.equalities())
            < 0
        || !row.isOpen() || row.recordCount() == 0 || !row.moveFirst().ok())
        return {};
    return row.value(0);
}

QString ChildRows::rowCondition(const QString& master, const Variant& key) const
{
    using Key = RowStore::Key;
    sqlliteral::RowText where;
    if (m_store->key == Key::Named || (m_store->key == Key::Numbered && m_store->numberedInMaster))
        where.text(m_store->masterField, master);
    if (m_store->key == Key::Numbered)
        where.value(declared().keyField, key, datasource::Enum_FieldType::F_Numeral);
    else
        where.text(declared().keyField, key.displayText());
    return where.equalities();
}

qint32 ChildRows::saveStored()
{
    using Key = RowStore::Key;
    if (!m_store)
        return Failed;
    const RowStore& store = *m_store;
    datasource::ClsRecordset& ds = m_rows;
    const QString keyField = declared().keyField;
    const Enum_EditStatus status = ds.EditStatus();
    const bool adding = status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy;
    const bool deleting = status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete;
    const QString master = masterKey();
    const bool inMaster = store.key == Key::Named || (store.key == Key::Numbered && store.numberedInMaster);
    // A row belongs to its master.
    if ((adding || inMaster) && master.isEmpty())
        return Failed;
    auto save = SaveTransaction::open(store.source);
    if (!save)
        return Failed;
    QString key;
    const qint32 answer = save->run([&]() -> qint32 {
        proxy::DataCenter& server = save->server();
        if (adding) {
            if (!newRowComplete())
                return save->fail(Failed);
            const sqlliteral::RowText own = client::GetSavedCells(ds);
            sqlliteral::RowText row;
            // The record the row is written as: its own new key, else its master's.
            QString record = master;
            if (store.key == Key::Made) {
                const Result<QString> made = server.NewGUID();
                if (!made.ok())
                    return save->fail(Failed);
                record = made.value();
                row.text(keyField, record);
            } else if (store.key == Key::Numbered) {
                record.clear();
            }
            if (!own.has(store.masterField))
                row.text(store.masterField, master);
            newCells(row);
            row.append(own);
            extraCells(row, true);
            if (server.Insert(store.table, row.columns(), row.values(), record) < 0)
                return save->failCall();
            Variant stored = store.key == Key::Made ? Variant::fromString(record) : valueOf(ds, keyField);
            if (store.key == Key::Numbered) {
                // The database numbered the row: the master's highest number in this transaction.
                sqlliteral::RowText where;
                where.text(store.masterField, master);
                Recordset made;
                if (server.OpenRecordsetByString(made, QStringLiteral("SELECT MAX(") + keyField + QStringLiteral(") FROM ")
                                                           + store.table + QStringLiteral(" WHERE ") + where.equalities())
                        < 0
                    || !made.isOpen() || made.recordCount() == 0 || !made.moveFirst().ok())
                    return save->failCall();
                stored = made.value(0);
            }
            // A key that cannot be written back would leave a stored row the list cannot find:
            // nothing is kept, and the new row stays for another try.
            if (store.key != Key::Named) {
                ClsFields* id = fieldOf(ds, keyField);
                if (!id || id->SetValue(stored, 0))
                    return save->fail(Failed);
            }
            if (ClsFields* inRow = fieldOf(ds, store.masterField))
                (void)inRow->SetValue(Variant::fromString(master), 0);
            key = stored.displayText();
            const qint32 after = afterInsert(*save, key);
            return after == Saved ? save->commit() : after;
        }
        if (deleting) {
            const Variant gone = ds.GetDeleteValue(keyField);
            // A row never stored has nothing to delete.
            if (gone.displayText().isEmpty())
                return save->commit();
            const QString where = rowCondition(master, gone);
            if ((store.withDependents ? server.DeleteEx(store.table, where) : server.Delete(store.table, where)) < 0)
                return save->failCall();
            return save->commit();
        }
        if (status == Enum_EditStatus::E_Modify) {
            // A row named by its own value is found by the value it was stored with.
            const Variant was = store.key == Key::Named ? ds.GetModifyValue(keyField) : Variant();
            const Variant at = was.displayText().isEmpty() ? valueOf(ds, keyField) : was;
            if (at.displayText().isEmpty())
                return save->fail(Failed);
            sqlliteral::RowText changes = client::GetSavedCells(ds, 0, QStringLiteral("GetSetList"));
            extraCells(changes, false);
            if (!changes.isEmpty() && server.Update(store.table, changes.assignments(), QString(), rowCondition(master, at)) < 0)
                return save->failCall();
            key = valueOf(ds, keyField).displayText();
        }
        return save->commit();
    });
    if (answer != Saved)
        return answer;
    rowSaved(key);
    // The master shows the sum the database now keeps of its rows.
    datasource::ClsRecordset* host = hostList();
    ClsFields* sum = m_sum && host ? fieldOf(*host, m_sum->column) : nullptr;
    if (sum && host->Rows() > 0) {
        const Variant value = masterSum();
        const datasource::QuietAssignment quiet;
        (void)sum->SetValue(value, 0);
    }
    if (m_saved)
        m_saved(master);
    return answer;
}

void ChildRows::landOnPrimary(const QString& flagField, const QString& keyField)
{
    datasource::ClsFields* flag = fieldOf(m_rows, flagField);
    const datasource::ClsFields* key = fieldOf(m_rows, keyField);
    if (m_rows.Rows() == 0 || !flag || !key)
        return;
    // The data source's own main row, as its grid marks it.
    const Result<qint32> main = m_rows.GetIsMainRow(flagField);
    if (main.ok() && main.value() > 0) {
        m_rows.setAbsolutePosition(main.value());
        return;
    }
    qint32 chosen = 1;
    if (IDVaule.isString() && !IDVaule.stringRef().isEmpty()) {
        for (qint32 row = 1; row <= m_rows.Rows(); ++row) {
            if (key->GetValue(row).displayText() == IDVaule.stringRef()) {
                chosen = row;
                break;
            }
        }
    }
    (void)flag->SetValue(Variant::fromInteger(1), chosen);
    m_rows.setAbsolutePosition(chosen);
}

} // namespace qv::records
