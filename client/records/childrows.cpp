#include "childrows.h"

#include <exception>

namespace qv::records {

class ChildRows::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ChildRows& owner) : m_owner(owner) {}
    void DataSourceInit() override { m_owner.listInit(); }
    void DeleteRecordBefore(bool& cancel) override { m_owner.deleteBefore(cancel); }
    void MainFieldChange(const QString&) override { m_owner.mainFieldChange(); }
    void UserUpdateRecord(datasource::Enum_EditRecord& answer) override
    {
        answer = datasource::Enum_EditRecord(m_owner.saveCurrent(qint32(answer)));
    }

private:
    ChildRows& m_owner;
};

ChildRows::ChildRows() : m_events(std::make_unique<Events>(*this))
{
    IDVaule = Variant::fromString(QString());
}

ChildRows::~ChildRows()
{
    // The list's own rules are gone by now: nothing reaches them while the list closes.
    m_rows.removeListener(m_events.get());
    (void)m_rows.CloseDataSource();
}

void ChildRows::declareRows(Declaration declaration)
{
    declaration.sources = {{&m_rows, {}, {}}};
    declare(std::move(declaration));
    m_rows.addListener(m_events.get());
}

void ChildRows::followHostList(datasource::ClsRecordset* host, const QString& keyField)
{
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
    if (host->Locked())
        return true;
    const qint32 row = host->AbsolutePosition();
    for (datasource::ClsFields* field : host->NewEnum()) {
        if (field->FieldType != datasource::Enum_FieldType::F_Locked)
            continue;
        const Result<bool> locked = field->GetValue(row).toBoolean();
        if (locked.ok() && locked.value())
            return true;
    }
    return false;
}

} // namespace

qint16 ChildRows::MyOpenRecordset(qint32 mode, const QString& masterRecordID)
{
    State = mode;
    m_master = masterRecordID;
    // The rows of a locked host record are read-only from the moment they show: their grid offers
    // no command and no editable cell, rather than refusing an edit once it is typed.
    if (m_hostLink)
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
