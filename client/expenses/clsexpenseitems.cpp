// The items data source's events reach the controller through the contacted rows' listener, the
// host's through its link.
// Every SQL value placed into a condition or list is formed by the quoting helpers; the creator of an
// item is the server's to stamp, so the insert names only the key of its own.
#include "clsexpenseitems.h"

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

const QString kExpenseItemTable = QStringLiteral("TBLEXPNSITEM");
const QString kContactTable = QStringLiteral("TBLEPIVSCNTCT");
const QString kExpenseItemKey = QStringLiteral("F_EPIID");
const QString kItemReportKey = QStringLiteral("F_EPID");

} // namespace

// The items of the current report; its total currency sign is every item's.
ClsExpenseItems::ClsExpenseItems(QObject* parent)
    : QObject(parent),
      ContactedRows(kItemReportKey,
                    {kExpenseItemTable, kContactTable, QStringLiteral("m_SaveExpenseItemsToDB"),
                     QStringLiteral("m_SaveContactsRecordsetToDB"), true})
{
    declareContacted({.sources = {{&ExpenseItemsRecordset, QStringLiteral("ExpenseItemsRecordset"), {}}},
                      .keyField = kExpenseItemKey,
                      .scopes = {{1, QStringLiteral("ExpenseItems"), true, 1505}},
                      .fetchSource = QStringLiteral("EventExpenseItemsRecordset_DataSourceInitUser")});
}

ClsExpenseItems::~ClsExpenseItems()
{
    MyCloseRecordset();
}

bool ClsExpenseItems::openCycle()
{
    m_link.attach();
    return !prepare(ExpenseItemsRecordset, scopes().first().fields) && !prepareSources();
}

qint16 ClsExpenseItems::beforeRead()
{
    // New items are preset from the current report.
    presetFromReport();
    return initScreenQuery(ExpenseItemsRecordset);
}

void ClsExpenseItems::presetFromReport()
{
    ClsRecordset& ds = ExpenseItemsRecordset;
    auto preset = [&ds](const QString& name, const Variant& value) {
        if (ClsFields* f = fieldOf(ds, name))
            f->DefaultValue = value;
    };
    if (m_link.host() && m_link.host()->Rows() > 0) {
        ClsRecordset& report = *m_link.host();
        auto fromReport = [&](const char* item, const char* reportField) {
            preset(QLatin1String(item), valueOf(report, QLatin1String(reportField)));
        };
        for (const char* name : {"F_ACCID", "ACC_SNAME", "F_OPPID", "OPP_NAME", "F_EPID", "F_ORGCHARGENO"})
            fromReport(name, name);
        // An item is paid in the report's foreign currency when it has one, else in its total's;
        // the rate is the report's foreign rate either way.
        if (valueOf(report, QStringLiteral("F_FRGNCURRIDX")).isMissing()) {
            fromReport("F_EPIORGCURRIDX", "F_EPTTCURRIDX");
            fromReport("CURR_CODE", "TTCURR_CODE");
            fromReport("CURR_SIGN", "TTCURR_SIGN");
        } else {
            fromReport("F_EPIORGCURRIDX", "F_FRGNCURRIDX");
            fromReport("CURR_CODE", "FCURR_CODE");
            fromReport("CURR_SIGN", "FCURR_SIGN");
        }
        fromReport("F_EPIEXRATE", "F_FRGNEXRATE");
    }
    if (client::MdlDataCenter* dc = session()) {
        preset(QStringLiteral("EPCURR_SIGN"), Variant::fromString(dc->SelfCurrencySign));
        preset(QStringLiteral("EPCURR_CODE"), Variant::fromString(dc->SelfCurrencyCode));
        preset(QStringLiteral("EPCURR_IDX"), Variant::fromLong(dc->SelfCurrencyIndex));
    }
}

QString ClsExpenseItems::masterKey() const
{
    // No report, no items.
    return hostKeyOf(m_link.host(), kItemReportKey);
}

void ClsExpenseItems::modifyBefore(const QString& fieldName, const Variant& value, bool& cancel)
{
    try {
        ClsRecordset& ds = ExpenseItemsRecordset;
        Variant checked;
        if (!takesTyped(ds, fieldName, value, checked, cancel))
            return;
        if (forgetOpportunityOnAccount(ds, fieldName))
            return;
        if (m_amountFromNights && isField(fieldName, "F_EPIAMOUNT")) {
            inform(ExpensesTexts::Info, ExpensesTexts::AmountFromNights);
            cancel = true;
            return;
        }
        const bool start = isField(fieldName, "F_EPISDATE");
        if (!start && !isField(fieldName, "F_EPIEDATE"))
            return;
        // Each date is checked against the other only while both are dates; dates of the same day stand.
        const Variant other = valueOf(ds, start ? QStringLiteral("F_EPIEDATE") : QStringLiteral("F_EPISDATE"));
        if (other.isMissing() || checked.isMissing())
            return;
        const Result<double> day = checked.toDate();
        const Result<double> otherDay = other.toDate();
        if (!day.ok() || !otherDay.ok())
            return;
        // Whole days: the time a date pop-up adds to the day never makes the same day refused.
        const double a = std::floor(day.value());
        const double b = std::floor(otherDay.value());
        if (start ? a > b : a < b) {
            inform(ExpensesTexts::Error, start ? ExpensesTexts::StartAfterEnd : ExpensesTexts::EndBeforeStart);
            cancel = true;
        }
    } catch (const std::exception&) {
        cancel = true;
    }
}

void ClsExpenseItems::modifyAfter()
{
    ClsRecordset& ds = ExpenseItemsRecordset;
    const Variant amount = valueOf(ds, QStringLiteral("F_EPIAMOUNT"));
    if (amount.isMissing())
        return;
    const Variant rate = valueOf(ds, QStringLiteral("F_EPIEXRATE"));
    if (rate.isMissing()) {
        setField(ds, QStringLiteral("AMOUNT_X"), amount);
        return;
    }
    // With a rate the amount in the report's currency is shown as the database will compute it,
    // not as it was read before the change.
    const Result<double> a = amount.toDouble();
    const Result<double> r = rate.toDouble();
    if (!a.ok() || !r.ok())
        return;
    const Result<Currency> converted = Currency::fromDouble(a.value() * r.value());
    if (converted.ok())
        setField(ds, QStringLiteral("AMOUNT_X"), Variant::fromCurrency(converted.value()));
}

void ClsExpenseItems::recordPointerChange()
{
    ClsRecordset& ds = ExpenseItemsRecordset;
    if (ds.Rows() == 0)
        return;
    const Variant type = valueOf(ds, QStringLiteral("F_EPITYPEIDX"));
    const Variant item = valueOf(ds, kExpenseItemKey);
    bool locked = false;
    m_amountFromNights = false;
    client::MdlDataCenter* dc = session();
    // The nights are asked for only when the type is a hotel type.
    if (dc && !type.isMissing() && !item.isMissing() && client::GetIsExpenstHotel(*dc, type.displayText()))
        locked = client::HaveExpenstHotels(*dc, item.displayText());
    m_amountFromNights = locked;
    for (const char* name : {"F_EPITYPEIDX", "EPITYPE_NAME"}) {
        if (ClsFields* f = fieldOf(ds, QLatin1String(name)))
            f->Edit = !locked;
    }
}

void ClsExpenseItems::hostValueChange(qint32 col)
{
    if (!m_link.host() || isQueryOrNothing(*m_link.host()))
        return;
    const ClsFields* changed = m_link.host()->fieldAt(col);
    if (!changed || !isField(changed->Name, "TTCURR_SIGN"))
        return;
    const Variant sign = changed->GetValue(0);
    ClsRecordset& ds = ExpenseItemsRecordset;
    for (qint32 row = 1; row <= ds.Rows(); ++row)
        setField(ds, QStringLiteral("EPCURR_SIGN"), sign, row);
}

qint32 ClsExpenseItems::m_SaveExpenseItemsToDB()
{
    return saveWithContacts();
}

void ClsExpenseItems::RefreshTotal()
{
    (void)refreshTotals(ExpenseItemsRecordset, m_link.named(), 1501, kItemReportKey,
                        {QStringLiteral("F_EPTTAMOUNT"), QStringLiteral("F_EPPAYAMOUNT")},
                        QStringLiteral("RefreshTotal"));
}

} // namespace qv::expenses
