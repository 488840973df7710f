/*
 * Lists, adds, changes and deletes the payments of the contract on which a followed list stands.
 * The reading and saving are the base's work: the constructor declares the table, keys and sum
 * column, setHost names the list to follow, and the overrides supply the lock message and the
 * popups of the cells.
 */
#include "clscontractpayments.h"

#include "fieldevents.h"
#include "quotefields.h"

namespace qv::contracts {

namespace {
const QString kContractKey = QStringLiteral("F_SCID");
} // namespace

ClsContractPayments::ClsContractPayments(QObject* parent) : QObject(parent), PaymentsRecordset(m_rows)
{
    declareRows({.sources = {{nullptr, QStringLiteral("PaymentsRecordset"), {}}},
                 .keyField = QStringLiteral("F_SCPAYID"),
                 .scopes = {{1, QStringLiteral("ContractPayment"), false, 1190}},
                 .fetchSource = QStringLiteral("EventPaymentsRecordset_DataSourceInitUser"),
                 .masterScopes = {1},
                 .asksBeforeDelete = true});
    storeRows({.table = QStringLiteral("TBLSCPAYMENT"), .masterField = kContractKey, .source = QStringLiteral("m_SavePaymentToDB")});
    // Names the contract's cell that holds the sum of its payments: with 1250.5 and 749.5 stored,
    // it shows 2000.
    sumInMaster({.table = QStringLiteral("TBLSLCNTRCT"), .keyField = kContractKey, .column = QStringLiteral("F_TTPAYVALUE")});
}

void ClsContractPayments::setHost(datasource::ClsRecordset* contracts)
{
    followHostList(contracts, kContractKey, HostLock::Grid);
}

void ClsContractPayments::lockedRefusal()
{
    quotes::inform(quotes::QuotesTexts::ContractLocked);
}

const fieldevents::FieldEvents* ClsContractPayments::rowFields() const
{
    static const fieldevents::FieldEvents events(
        {{"F_PAYDATE", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::DateTime), {}},
         {"F_PAYNOTE", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::Text), {}}},
        {}, {});
    return &events;
}

} // namespace qv::contracts
