// The own company is read first for every type: without it no import may run, a price import
// included. Its currency and key are needed by the importers, so a null in either refuses too.
#include "clsimport.h"

#include "fieldtitles.h"
#include "frmimport.h"
#include "importports.h"

#include "proxy/datacenter.h"

namespace qv::import {

namespace {

ClsImport::PriceImport& priceImport()
{
    static ClsImport::PriceImport s_import;
    return s_import;
}

} // namespace

void ClsImport::setPriceImport(PriceImport import)
{
    priceImport() = std::move(import);
}

ClsImport::ClsImport(ImportSession& session)
    : m_session(session)
{
    m_session.CurrentImportType = QStringLiteral("Contact");
}

bool ClsImport::readOwnCompany()
{
    Recordset own;
    const qint32 read = m_session.ImportDataCenter->OpenRecordsetByString(
        own, QStringLiteral("Select * From TBLSYSINFO AS S LEFT OUTER JOIN TBLACCOUNT AS A ")
                 + QStringLiteral(" ON S.F_ACCID = A.F_ACCID "));
    if (read < 0 || own.recordCount() < 1)
        return false;
    const Variant currency = own.value(0, own.fieldIndex(u"F_ACCCURRIDX"));
    const Variant account = own.value(0, own.fieldIndex(u"F_ACCID"));
    if (currency.isMissing() || account.isMissing())
        return false;
    auto currencyIdx = currency.toInteger();
    auto accountId = account.toString();
    if (!currencyIdx.ok() || !accountId.ok())
        return false;
    m_session.OwnCurrencyIdx = currencyIdx.value();
    m_session.OwnAccountID = accountId.value();
    return true;
}

qint32 ClsImport::ImportData(proxy::DataCenter* objDataCenter)
{
    m_session.ImportDataCenter = objDataCenter;
    if (!objDataCenter || !readOwnCompany())
        return -1;
    const QString type = m_session.CurrentImportType;
    if (type == u"Price")
        return priceImport() ? priceImport()(m_session) : -1;
    if (type != u"Contact" && type != u"Account" && type != u"Product")
        return -1;
    m_session.FieldTitles = loadFieldTitles(m_conn, type);
    FrmImport options(m_session);
    showModal(options);
    return 0;
}

} // namespace qv::import
