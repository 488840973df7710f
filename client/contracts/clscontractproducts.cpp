// The lines' events and the contract list's moves reach the controller through two small listeners.
// Values go to the server as the data source's field and value lists; the line's key is the
// database's number, never a text the client made.
#include "clscontractproducts.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::contracts {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using records::Saved;

namespace {

const QString kTable = QStringLiteral("TBLQTITEM");
const QString kKey = QStringLiteral("F_QTITEMIDX");
const QString kHostKey = QStringLiteral("F_SCID");

fieldevents::Opener productList(bool startWithText = false)
{
    return fieldevents::keyList("F_PRDID", "PRD_NAME", "TBLPRODUCT", "F_PRDID", "F_PRDNAME", startWithText);
}

const fieldevents::FieldEvents& lineFields()
{
    using fieldevents::lookup;
    using fieldevents::names;
    using fieldevents::plain;
    using fieldevents::Popup;
    using fieldevents::typed;
    using fieldevents::When;
    static const fieldevents::FieldEvents events(
        {{"PRD_NAME", When::Always, {}, productList(), {}}, {"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}}},
        {{QStringLiteral("PRD_NAME"), names({"F_PRDID", "PRD_NAME"})}},
        {lookup("PRD_NAME", 0, "TBLPRODUCT", {typed("F_PRDNAME")}, {{"F_PRDID", "F_PRDID", {}}, {"PRD_NAME", "F_PRDNAME", {}}},
                productList(true))});
    return events;
}

// A line's number as the literal of its integer key; empty when it is none.
QString numberOf(const Variant& value)
{
    const Result<qint32> n = value.toLong();
    return n.ok() && n.value() > 0 ? QString::number(n.value()) : QString();
}

} // namespace

class ClsContractProducts::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsContractProducts& owner) : m_owner(owner) {}
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override
    {
        Variant checked;
        (void)takesTyped(m_owner.LinesRecordset, f, v, checked, cancel);
    }
    void DeleteRecordBefore(bool& cancel) override { cancel = !confirmDelete(); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SaveLinesToDB()); }

private:
    ClsContractProducts& m_owner;
};

class ClsContractProducts::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(ClsContractProducts& owner) : m_owner(owner) {}
    void RecordPointerChange() override
    {
        if (m_owner.State != 0)
            (void)m_owner.MyOpenRecordset(m_owner.State);
    }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        if (m_owner.m_host == source)
            m_owner.m_host = nullptr;
    }

private:
    ClsContractProducts& m_owner;
};

ClsContractProducts::ClsContractProducts(QObject* parent)
    : QObject(parent), m_events(std::make_unique<Events>(*this)), m_hostEvents(std::make_unique<HostEvents>(*this))
{
    declare({.sources = {{&LinesRecordset, QStringLiteral("ContractLinesRecordset"), {}}},
             .keyField = kKey,
             .scopes = {{1, QStringLiteral("ContractProductList"), false, 711}},
             .fetchSource = QStringLiteral("EventContractLinesRecordset_DataSourceInitUser"),
             .masterScopes = {1}});
    LinesRecordset.addListener(m_events.get());
}

ClsContractProducts::~ClsContractProducts()
{
    MyCloseRecordset();
    setContractHost(nullptr);
    LinesRecordset.removeListener(m_events.get());
}

void ClsContractProducts::setContractHost(ClsRecordset* contracts)
{
    if (m_host)
        m_host->removeListener(m_hostEvents.get());
    m_host = contracts;
    if (m_host)
        m_host->addListener(m_hostEvents.get());
}

qint16 ClsContractProducts::MyOpenRecordset(std::optional<qint32> scope)
{
    (void)scope;
    try {
        ClsRecordset& ds = LinesRecordset;
        if (State == 0) {
            if (prepare(ds, scopeOf(1)->fields))
                return -1;
            State = 1;
        }
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)ds.InitDataSource();
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsContractProducts::MyCloseRecordset()
{
    closeSources();
}

QString ClsContractProducts::masterKey() const
{
    return hostKeyOf(m_host, kHostKey);
}

void ClsContractProducts::fetchRows(const QString& condition, const QString& orderBy)
{
    if (!fetchDeclared(condition, orderBy) || !m_host)
        return;
    if (ClsFields* f = fieldOf(LinesRecordset, QStringLiteral("F_HOSTRECID")))
        f->DefaultValue = valueOf(*m_host, kHostKey);
}

void ClsContractProducts::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    fieldButton(lineFields(), LinesRecordset, fieldName, rect, form, this);
}

void ClsContractProducts::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                     controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    fieldText(lineFields(), LinesRecordset, fieldName, textValue, rect, form, this, cancel, user, frm);
}

qint32 ClsContractProducts::m_SaveLinesToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveLinesToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = LinesRecordset;
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const QString contract = valueOf(ds, QStringLiteral("F_HOSTRECID")).displayText();
            if (contract.isEmpty())
                return save->fail(Failed);
            if (server.Insert(kTable, client::GetFieldsList(ds), client::GetValuesList(ds), QString()) < 0)
                return save->failCall();
            // The database numbered the line: the contract's newest line is this one.
            Recordset made;
            if (server.OpenRecordsetByString(made, QStringLiteral("SELECT MAX(F_QTITEMIDX) FROM TBLQTITEM WHERE F_HOSTRECID=")
                                                       + sqlliteral::quoteText(contract))
                    < 0
                || made.recordCount() == 0 || !made.moveFirst().ok())
                return save->failCall();
            ClsFields* id = fieldOf(ds, kKey);
            if (!id || id->SetValue(made.value(0), 0))
                return save->fail(Failed);
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: {
            const QString line = numberOf(ds.GetDeleteValue(kKey));
            if (!line.isEmpty() && server.Delete(kTable, kKey + u'=' + line) < 0)
                return save->failCall();
            break;
        }
        case Enum_EditStatus::E_Modify: {
            const QString line = numberOf(valueOf(ds, kKey));
            if (line.isEmpty())
                return save->fail(Failed);
            if (server.Update(kTable, client::GetSetList(ds), QString(), kKey + u'=' + line) < 0)
                return save->failCall();
            break;
        }
        default:
            break;
        }
        return save->commit();
    });
}

} // namespace qv::contracts
