// The nights data source's and the host's events reach the controller through two small listeners.
// Every SQL value placed into a condition or list is formed by the quoting helpers; the item's total
// is the database's to keep, so it is read back rather than summed here.
#include "clsexpenseitemhotels.h"

#include "expensestexts.h"

#include "datahelpers.h"
#include "errorreporter.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::expenses {

using records::Failed;
using records::Saved;
using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using sqlliteral::quoteText;

namespace {

const QString kNightTable = QStringLiteral("TBLHOTELEPI");
const QString kNightContactTable = QStringLiteral("TBLHEPIVSCNTCT");
const QString kNightKey = QStringLiteral("F_HEPITEMID");
const QString kItemKey = QStringLiteral("F_EPIID");
const QString kPrimaryFlag = QStringLiteral("F_ISPRIMARY");

void informNight(int titleText, int messageText)
{
    qint32 number = 0;
    QString description = ExpensesTexts::text(messageText);
    dialogs::ErrorReporter::instance().ShowErrMessage(ExpensesTexts::text(titleText), number, description);
}

bool isNamed(const QString& fieldName, const char* name)
{
    return fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void setNightField(ClsRecordset& ds, const QString& name, const Variant& value, qint32 row = 0)
{
    if (ClsFields* f = records::RecordController::fieldOf(ds, name))
        (void)f->SetValue(value, row);
}

} // namespace

class ClsExpenseItemHotels::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsExpenseItemHotels& owner) : m_owner(owner) {}
    void DataSourceInitUser(const QString& c, const QString& o) override { m_owner.fetchRows(c, o); }
    void DataSourceRefreshUser(const QString& c, const QString& o) override { m_owner.fetchRows(c, o); }
    void NewRecordAfter() override { m_owner.presetNew(); }
    // A copied night starts without contacts.
    void CopyRecordAfter() override { m_owner.ContactsRecordset.setRows(0); }
    void DeleteRecordBefore(bool& cancel) override
    {
        if (!confirmDelete())
            cancel = true;
    }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override { m_owner.modifyBefore(f, v, cancel); }
    void SystemTime(double& sysTime) override { records::RecordController::serverTime(sysTime); }
    void UserUpdateRecord(Enum_EditRecord& answer) override
    {
        answer = Enum_EditRecord(m_owner.m_SaveExpenseItemHotelsToDB());
    }

private:
    ClsExpenseItemHotels& m_owner;
};

// The current item moved: its nights are read; its currency is every night's.
class ClsExpenseItemHotels::HostEvents : public datasource::ClsRecordsetListener {
public:
    explicit HostEvents(ClsExpenseItemHotels& owner) : m_owner(owner) {}
    void RecordPointerChange() override { (void)m_owner.MyOpenRecordset(); }
    void ValueChange(qint32, qint32 col) override { m_owner.hostValueChange(col); }
    void dataSourceDestroyed(ClsRecordset* source) override
    {
        if (m_owner.m_host == source)
            m_owner.attachHost(nullptr);
        if (m_owner.m_items == source)
            m_owner.m_items = nullptr;
    }

private:
    ClsExpenseItemHotels& m_owner;
};

ClsExpenseItemHotels::ClsExpenseItemHotels(QObject* parent)
    : QObject(parent),
      m_events(std::make_unique<Events>(*this)),
      m_hostEvents(std::make_unique<HostEvents>(*this)),
      m_contactEvents(std::make_unique<records::LocalListEvents>())
{
    ExpenseItemHotels.addListener(m_events.get());
    ContactsRecordset.addListener(m_contactEvents.get());
}

ClsExpenseItemHotels::~ClsExpenseItemHotels()
{
    MyCloseRecordset();
    ExpenseItemHotels.removeListener(m_events.get());
    ContactsRecordset.removeListener(m_contactEvents.get());
}

const QList<records::RecordController::Scope>& ClsExpenseItemHotels::scopes() const
{
    static const QList<Scope> table{{1, QStringLiteral("ExpenseItemHotels"), true, 1506}};
    return table;
}

void ClsExpenseItemHotels::setItemHost(ClsRecordset* items)
{
    if (m_host && m_host != items)
        attachHost(nullptr);
    m_items = items;
}

void ClsExpenseItemHotels::attachHost(ClsRecordset* host)
{
    if (!followHost(m_host, host, m_hostEvents.get()))
        return;
    m_hostKeyField = m_host ? kItemKey : QString();
}

qint16 ClsExpenseItemHotels::MyOpenRecordset(std::optional<qint32> scope)
{
    (void)scope;
    try {
        ClsRecordset& ds = ExpenseItemHotels;
        if (!m_opened) {
            // Without definitions the screen cannot go on: it stops on -1, and the next opening
            // reads them again.
            if (prepare(ds, QStringLiteral("ExpenseItemHotels"))
                || prepare(ContactsRecordset, QStringLiteral("ChildContacts")))
                return -1;
            attachHost(m_items);
            if (m_host && initScreenQuery(*m_host) != 0)
                return -1;
            m_opened = true;
        }
        State = 1;
        // Nights are changed only while their item may be.
        if (m_host && m_host->Rows() > 0)
            ds.setLocked(!m_host->GetEdit(0));
        ds.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)ds.InitDataSource();
        (void)landOn(ds, kNightKey, IDValue);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsExpenseItemHotels::MyCloseRecordset()
{
    (void)ExpenseItemHotels.CloseDataSource();
    (void)ContactsRecordset.CloseDataSource();
    attachHost(nullptr);
    closeWork();
    IDValue = Variant::fromString(QString());
    State = 0;
    m_opened = false;
}

void ClsExpenseItemHotels::MyExitRecordset()
{
    IDValue = GetValue();
    closeWork();
}

Variant ClsExpenseItemHotels::GetValue() const
{
    return currentKey(const_cast<ClsRecordset&>(ExpenseItemHotels), kNightKey);
}

ClsRecordset* ClsExpenseItemHotels::dataSource(int index) const
{
    return index == 0 ? const_cast<ClsRecordset*>(&ExpenseItemHotels) : nullptr;
}

ClsRecordset* ClsExpenseItemHotels::memberDataSource(const QString& name)
{
    if (name == QLatin1String("ExpenseItemHotels"))
        return &ExpenseItemHotels;
    if (name == QLatin1String("ContactsRecordset"))
        return &ContactsRecordset;
    return nullptr;
}

void ClsExpenseItemHotels::fetchRows(const QString& condition, const QString& orderBy)
{
    ClsRecordset& ds = ExpenseItemHotels;
    client::MdlDataCenter* dc = session();
    const bool standing = m_host && !isQueryOrNothing(*m_host) && m_host->Rows() > 0;
    const Variant item = standing ? valueOf(*m_host, kItemKey) : Variant();
    const Variant type = standing ? valueOf(*m_host, QStringLiteral("F_EPITYPEIDX")) : Variant();
    // Only a stored item of a hotel type has nights; the type is asked for only then.
    if (!standing || item.isMissing() || !dc || type.isMissing()
        || !client::GetIsExpenstHotel(*dc, type.displayText())) {
        closeWork();
        ds.SFRecordset = Recordset();
        return;
    }
    if (fetchList(ds, 1506, condition, orderBy, item.displayText(),
                  QStringLiteral("EventExpenseItemHotels_DataSourceInitUser")))
        return;
    ds.UserOpenMode = datasource::Enum_UserMode::U_User;
    // A new night is shown in the item's own currency.
    for (const auto& [night, fromItem] : {std::pair{"EPICURR_IDX", "F_EPIORGCURRIDX"},
                                          std::pair{"EPICURR_CODE", "CURR_CODE"},
                                          std::pair{"EPICURR_SIGN", "CURR_SIGN"}}) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(night)))
            f->DefaultValue = valueOf(*m_host, QLatin1String(fromItem));
    }
}

void ClsExpenseItemHotels::presetNew()
{
    ClsRecordset& ds = ExpenseItemHotels;
    if (m_host && m_host->Rows() > 0) {
        for (const char* name : {"F_EPIID", "F_ORGCHARGENO", "F_ACCID", "ACC_SNAME", "F_OPPID", "OPP_NAME"})
            setNightField(ds, QLatin1String(name), valueOf(*m_host, QLatin1String(name)));
    }
    ContactsRecordset.setRows(0);
}

void ClsExpenseItemHotels::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    try {
        ClsRecordset& ds = ExpenseItemHotels;
        if (isQueryOrNothing(ds))
            return;
        Variant checked = value;
        if (ds.FormatValue(fieldName, checked, 0)) {
            cancel = true;
            return;
        }
        // Another account makes the opportunity, which belongs to an account, unknown.
        if (isNamed(fieldName, "F_ACCID") || isNamed(fieldName, "ACC_SNAME")) {
            setNightField(ds, QStringLiteral("F_OPPID"), Variant::null());
            setNightField(ds, QStringLiteral("OPP_NAME"), Variant::null());
            return;
        }
        if (!isNamed(fieldName, "F_HEPIDATE") || !m_host || checked.isMissing())
            return;
        // The night lies within the item's dates, both bounds included; a bound not set is no
        // bound, and a text that is no date is left to the data source's own rules.
        const Result<double> day = checked.toDate();
        if (!day.ok())
            return;
        const Variant start = valueOf(*m_host, QStringLiteral("F_EPISDATE"));
        const Variant end = valueOf(*m_host, QStringLiteral("F_EPIEDATE"));
        bool outside = false;
        if (!start.isMissing()) {
            const Result<double> s = start.toDate();
            outside = outside || (s.ok() && day.value() < s.value());
        }
        if (!end.isMissing()) {
            const Result<double> e = end.toDate();
            outside = outside || (e.ok() && day.value() > e.value());
        }
        if (outside) {
            informNight(ExpensesTexts::Error, ExpensesTexts::NightOutsideItem);
            cancel = true;
        }
    } catch (const std::exception&) {
        cancel = true;
    }
}

void ClsExpenseItemHotels::hostValueChange(qint32 col)
{
    if (!m_host || isQueryOrNothing(*m_host))
        return;
    const ClsFields* changed = m_host->fieldAt(col);
    if (!changed || !isNamed(changed->Name, "CURR_SIGN"))
        return;
    const Variant sign = changed->GetValue(0);
    const Variant code = valueOf(*m_host, QStringLiteral("CURR_CODE"));
    ClsRecordset& ds = ExpenseItemHotels;
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        setNightField(ds, QStringLiteral("EPICURR_SIGN"), sign, row);
        setNightField(ds, QStringLiteral("EPICURR_CODE"), code, row);
    }
}

qint32 ClsExpenseItemHotels::m_SaveExpenseItemHotelsToDB()
{
    auto save = SaveTransaction::open(QStringLiteral("m_SaveExpenseItemHotelsToDB"));
    if (!save)
        return Failed;
    ClsRecordset& ds = ExpenseItemHotels;
    proxy::DataCenter& server = save->server();
    return save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            const QString key = made.value();
            if (insertRow(server, kNightTable, kNightKey, quoteText(key), client::GetFieldsList(ds),
                          client::GetValuesList(ds), key)
                < 0)
                return save->failCall();
            // The contacts step leaves its report to this one: a failure is shown once.
            const qint32 contacts = m_SaveContactsRecordsetToDB(ContactsRecordset, key);
            if (contacts != Saved)
                return save->fail(contacts);
            // The key is written only after the night and its contacts were stored.
            ClsFields* id = fieldOf(ds, kNightKey);
            if (!id || id->SetValue(Variant::fromString(key), 0))
                return save->fail(Failed);
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
            if (server.DeleteEx(kNightTable, kNightKey + u'=' + quoteText(ds.GetDeleteValue(kNightKey).displayText())) < 0)
                return save->failCall();
            break;
        case Enum_EditStatus::E_Modify:
            if (server.Update(kNightTable, client::GetSetList(ds), QString(),
                              kNightKey + u'=' + quoteText(valueOf(ds, kNightKey).displayText()))
                < 0)
                return save->failCall();
            break;
        default:
            break;
        }
        return save->commit();
    });
}

qint32 ClsExpenseItemHotels::m_SaveContactsRecordsetToDB(ClsRecordset& contacts, const QString& nightID)
{
    client::MdlDataCenter* dc = session();
    if (!dc)
        return Failed;
    if (contacts.Rows() == 0)
        return Saved;
    proxy::DataCenter& server = dc->DataCenter();
    ClsFields* flag = fieldOf(contacts, kPrimaryFlag);
    // One primary contact a night: the main row, else the current one; the others are stored as
    // not primary (the column takes no Null).
    const qint32 primary = primaryRow(contacts, kPrimaryFlag);
    for (qint32 row = 1; flag && row <= contacts.Rows(); ++row)
        (void)flag->SetValue(Variant::fromBoolean(row == primary), row);
    const QString fields = client::GetFieldsList(contacts);
    for (qint32 row = 1; row <= contacts.Rows(); ++row) {
        if (insertRow(server, kNightContactTable, kNightKey, quoteText(nightID), fields, client::GetValuesList(contacts, row),
                      QString())
            < 0)
            return saveAnswer(sessionErrorNumber());
    }
    const QString contact = valueOf(contacts, QStringLiteral("F_CNTCTID"), primary).displayText();
    if (server.Update(kNightContactTable, kPrimaryFlag + QStringLiteral("=1"), QString(),
                      QStringLiteral("F_CNTCTID=") + quoteText(contact) + QStringLiteral(" and ") + kNightKey + u'='
                          + quoteText(nightID))
        < 0)
        return saveAnswer(sessionErrorNumber());
    return Saved;
}

bool ClsExpenseItemHotels::UpdateTotal()
{
    ClsRecordset* item = m_host;
    client::MdlDataCenter* dc = session();
    if (!item || !dc || isQueryOrNothing(*item) || item->Rows() == 0)
        return false;
    try {
        if (ExpenseItemHotels.UpdateRecord() == Enum_EditRecord::E_Succeed
            && item->UpdateRecord() == Enum_EditRecord::E_Succeed) {
            Recordset total;
            // A failed read was shown by the read itself.
            if (dc->DCenterOpenRecordsetByID(total, 1505,
                                             kItemKey + u'=' + quoteText(valueOf(*item, kItemKey).displayText()))
                == 0) {
                if (total.isOpen() && total.recordCount() > 0) {
                    (void)total.moveFirst();
                    setNightField(*item, QStringLiteral("F_EPIAMOUNT"), total.value(QStringLiteral("F_EPIAMOUNT")));
                    return false;
                }
                informNight(ExpensesTexts::RefreshTotal, ExpensesTexts::NoRecordFound);
            }
        }
    } catch (const std::exception& e) {
        reportException(QStringLiteral("UpdateTotal"), e);
    }
    if (dc->DataCenter().InTransaction())
        (void)dc->DataCenter().RollbackTrans();
    (void)item->RefreshDataSource();
    return true;
}

} // namespace qv::expenses
