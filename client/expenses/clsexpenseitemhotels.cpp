// The nights data source's events reach the controller through the contacted rows' listener, the
// host's through its link.
// Every SQL value placed into a condition or list is formed by the quoting helpers; the item's total
// is the database's to keep, so it is read back rather than summed here.
#include "clsexpenseitemhotels.h"

#include "expenserows.h"
#include "expensestexts.h"

#include "datahelpers.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"

#include <cmath>
#include <exception>

namespace qv::expenses {

using datasource::ClsFields;
using datasource::ClsRecordset;

namespace {

const QString kNightTable = QStringLiteral("TBLHOTELEPI");
const QString kNightContactTable = QStringLiteral("TBLHEPIVSCNTCT");
const QString kNightKey = QStringLiteral("F_HEPITEMID");
const QString kItemKey = QStringLiteral("F_EPIID");

} // namespace

// The nights of the current item; its currency is every night's. The contacts step leaves its
// report to the save: a failure is shown once.
ClsExpenseItemHotels::ClsExpenseItemHotels(QObject* parent)
    : QObject(parent),
      ContactedRows(kItemKey, {kNightTable, kNightContactTable, QStringLiteral("m_SaveExpenseItemHotelsToDB"), {}, false})
{
    declareContacted({.sources = {{&ExpenseItemHotels, QStringLiteral("ExpenseItemHotels"), {}}},
                      .keyField = kNightKey,
                      .scopes = {{1, QStringLiteral("ExpenseItemHotels"), true, 1506}},
                      .fetchSource = QStringLiteral("EventExpenseItemHotels_DataSourceInitUser")});
}

ClsExpenseItemHotels::~ClsExpenseItemHotels()
{
    MyCloseRecordset();
}

bool ClsExpenseItemHotels::openCycle()
{
    // Without definitions the screen cannot go on: it stops on -1, and the next opening reads them
    // again.
    if (prepare(ExpenseItemHotels, scopes().first().fields) || prepareSources())
        return false;
    m_link.attach();
    return !m_link.host() || initScreenQuery(*m_link.host()) == 0;
}

QString ClsExpenseItemHotels::masterKey() const
{
    // Only a stored item of a hotel type has nights; the type is asked for only then.
    client::MdlDataCenter* dc = session();
    const QString item = hostKeyOf(m_link.host(), kItemKey);
    const Variant type = item.isEmpty() ? Variant() : valueOf(*m_link.host(), QStringLiteral("F_EPITYPEIDX"));
    if (item.isEmpty() || !dc || type.isMissing() || !client::GetIsExpenstHotel(*dc, type.displayText()))
        return {};
    return item;
}

void ClsExpenseItemHotels::fetchRows(const QString& condition, const QString& orderBy)
{
    ClsRecordset& ds = ExpenseItemHotels;
    if (!fetchDeclared(condition, orderBy))
        return;
    ds.UserOpenMode = datasource::Enum_UserMode::U_User;
    // A new night is shown in the item's own currency.
    for (const auto& [night, fromItem] : {std::pair{"EPICURR_IDX", "F_EPIORGCURRIDX"},
                                          std::pair{"EPICURR_CODE", "CURR_CODE"},
                                          std::pair{"EPICURR_SIGN", "CURR_SIGN"}}) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(night)))
            f->DefaultValue = valueOf(*m_link.host(), QLatin1String(fromItem));
    }
}

void ClsExpenseItemHotels::newRowAfter()
{
    ClsRecordset& ds = ExpenseItemHotels;
    if (m_link.host() && m_link.host()->Rows() > 0) {
        for (const char* name : {"F_EPIID", "F_ORGCHARGENO", "F_ACCID", "ACC_SNAME", "F_OPPID", "OPP_NAME"})
            setField(ds, QLatin1String(name), valueOf(*m_link.host(), QLatin1String(name)));
    }
}

void ClsExpenseItemHotels::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    try {
        ClsRecordset& ds = ExpenseItemHotels;
        Variant checked;
        if (!takesTyped(ds, fieldName, value, checked, cancel))
            return;
        if (forgetOpportunityOnAccount(ds, fieldName))
            return;
        if (!isField(fieldName, "F_HEPIDATE") || !m_link.host() || checked.isMissing())
            return;
        // The night lies within the item's days, both bounds included (the time of day a date
        // carries does not count); a bound not set is no bound, and a text that is no date is left to the data source's own rules.
        const Result<double> day = checked.toDate();
        if (!day.ok())
            return;
        const Variant start = valueOf(*m_link.host(), QStringLiteral("F_EPISDATE"));
        const Variant end = valueOf(*m_link.host(), QStringLiteral("F_EPIEDATE"));
        bool outside = false;
        if (!start.isMissing()) {
            const Result<double> s = start.toDate();
            outside = outside || (s.ok() && std::floor(day.value()) < std::floor(s.value()));
        }
        if (!end.isMissing()) {
            const Result<double> e = end.toDate();
            outside = outside || (e.ok() && std::floor(day.value()) > std::floor(e.value()));
        }
        if (outside) {
            inform(ExpensesTexts::Error, ExpensesTexts::NightOutsideItem);
            cancel = true;
        }
    } catch (const std::exception&) {
        cancel = true;
    }
}

void ClsExpenseItemHotels::hostValueChange(qint32 col)
{
    if (!m_link.host() || isQueryOrNothing(*m_link.host()))
        return;
    const ClsFields* changed = m_link.host()->fieldAt(col);
    if (!changed || !isField(changed->Name, "CURR_SIGN"))
        return;
    const Variant sign = changed->GetValue(0);
    const Variant code = valueOf(*m_link.host(), QStringLiteral("CURR_CODE"));
    ClsRecordset& ds = ExpenseItemHotels;
    for (qint32 row = 1; row <= ds.Rows(); ++row) {
        setField(ds, QStringLiteral("EPICURR_SIGN"), sign, row);
        setField(ds, QStringLiteral("EPICURR_CODE"), code, row);
    }
}

qint32 ClsExpenseItemHotels::m_SaveExpenseItemHotelsToDB()
{
    // The key is written only after the night and its contacts were stored.
    return saveWithContacts();
}

bool ClsExpenseItemHotels::UpdateTotal()
{
    return refreshTotals(ExpenseItemHotels, m_link.host(), 1505, kItemKey, {QStringLiteral("F_EPIAMOUNT")},
                         QStringLiteral("UpdateTotal"));
}

} // namespace qv::expenses
