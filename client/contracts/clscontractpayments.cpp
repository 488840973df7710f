// Every key and value placed into SQL text is formed by the quoting helpers of common/sqlliteral.
#include "clscontractpayments.h"

#include "clsfields.h"
#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"
#include "proxy/datacenter.h"
#include "quotefields.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::contracts {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::Failed;
using quotes::setField;
using sqlliteral::quoteText;

namespace {
const QString kPaymentTable = QStringLiteral("TBLSCPAYMENT");
const QString kPaymentKey = QStringLiteral("F_SCPAYID");
const QString kPaymentContract = QStringLiteral("F_SCID");
const QString kPaidField = QStringLiteral("F_TTPAYVALUE");
} // namespace

class ClsContractPayments::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsContractPayments& owner) : m_owner(owner) {}
    void NewRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked(); }
    void ModifyBefore(const QString& f, const Variant& v, bool& cancel) override
    {
        if (m_owner.PaymentsRecordset.EditStatus() != Enum_EditStatus::E_Query && m_owner.refusesLocked()) {
            cancel = true;
            return;
        }
        Variant checked;
        (void)takesTyped(m_owner.PaymentsRecordset, f, v, checked, cancel);
    }
    // Only a change is refused: leaving the list of an approved contract stores nothing and goes.
    void UpdateRecordBefore(bool& cancel) override
    {
        cancel = m_owner.PaymentsRecordset.EditStatus() != Enum_EditStatus::E_Default && m_owner.refusesLocked();
    }
    void DeleteRecordBefore(bool& cancel) override { cancel = m_owner.refusesLocked() || !confirmDelete(); }
    void UserUpdateRecord(Enum_EditRecord& answer) override { answer = Enum_EditRecord(m_owner.m_SavePaymentToDB()); }

private:
    ClsContractPayments& m_owner;
};

ClsContractPayments::ClsContractPayments(QObject* parent)
    : DocumentPart(kPaymentContract, kPaymentKey, parent), m_events(std::make_unique<Events>(*this))
{
    declare({.sources = {{&PaymentsRecordset, QStringLiteral("PaymentsRecordset"), {}}},
             .keyField = kPaymentKey,
             .scopes = {{1, QStringLiteral("ContractPayment"), false, 1190}},
             .fetchSource = QStringLiteral("EventPaymentsRecordset_DataSourceInitUser"),
             .masterScopes = {1}});
    PaymentsRecordset.addListener(m_events.get());
}

ClsContractPayments::~ClsContractPayments()
{
    MyCloseRecordset();
    PaymentsRecordset.removeListener(m_events.get());
}

void ClsContractPayments::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    static const fieldevents::FieldEvents events(
        {{"F_PAYDATE", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::DateTime), {}},
         {"F_PAYNOTE", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::Text), {}}},
        {}, {});
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)events.button({PaymentsRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

QString ClsContractPayments::paidAmount()
{
    return paidValue().displayText();
}

Variant ClsContractPayments::paidValue()
{
    const QString contract = documentKey();
    client::MdlDataCenter* dc = session();
    if (contract.isEmpty() || !dc)
        return {};
    Recordset row;
    if (dc->DataCenter().OpenRecordsetByString(row, QStringLiteral("SELECT ") + kPaidField + QStringLiteral(" FROM TBLSLCNTRCT WHERE ")
                                                        + kPaymentContract + u'=' + quoteText(contract))
            < 0
        || !row.isOpen() || row.recordCount() == 0 || !row.moveFirst().ok())
        return {};
    return row.value(0);
}

qint32 ClsContractPayments::m_SavePaymentToDB()
{
    ClsRecordset& ds = PaymentsRecordset;
    const QString contract = documentKey();
    if (contract.isEmpty())
        return Failed;
    auto save = SaveTransaction::open(QStringLiteral("m_SavePaymentToDB"));
    if (!save)
        return Failed;
    proxy::DataCenter& server = save->server();
    const qint32 answer = save->run([&]() -> qint32 {
        switch (ds.EditStatus()) {
        case Enum_EditStatus::E_AddNew:
        case Enum_EditStatus::E_Copy: {
            const Result<QString> made = server.NewGUID();
            if (!made.ok())
                return save->fail(Failed);
            if (insertRow(server, kPaymentTable, kPaymentKey + u',' + kPaymentContract, quoteText(made.value()) + u',' + quoteText(contract),
                          client::GetFieldsList(ds), client::GetValuesList(ds), made.value())
                < 0)
                return save->failCall();
            setField(ds, kPaymentKey, Variant::fromString(made.value()));
            setField(ds, kPaymentContract, Variant::fromString(contract));
            break;
        }
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete:
            if (server.Delete(kPaymentTable, kPaymentKey + u'=' + quoteText(ds.GetDeleteValue(kPaymentKey).displayText())) < 0)
                return save->failCall();
            break;
        case Enum_EditStatus::E_Modify: {
            const QString set = client::GetSetList(ds);
            if (!set.isEmpty()
                && server.Update(kPaymentTable, set, QString(), kPaymentKey + u'=' + quoteText(valueOf(ds, kPaymentKey).displayText())) < 0)
                return save->failCall();
            break;
        }
        default:
            break;
        }
        return save->commit();
    });
    // The contract shows the paid amount the database now keeps for it.
    if (answer == records::Saved) {
        ClsRecordset* contracts = host();
        ClsFields* paid = contracts ? fieldOf(*contracts, kPaidField) : nullptr;
        if (paid && contracts->Rows() > 0) {
            const Variant value = paidValue();
            datasource::QuietAssignment quiet;
            (void)paid->SetValue(value, 0);
        }
    }
    return answer;
}

} // namespace qv::contracts
