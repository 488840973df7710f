// The own company is read first for every type: without it no import may run, a price import
// included. Its currency and key are needed by the importers, so a null in either refuses too.
#include "clsimport.h"

#include "fieldtitles.h"
#include "frmimport.h"
#include "importports.h"
#include "importpricelists.h"
#include "importtexts.h"

#include "proxy/datacenter.h"

#include <QFileInfo>

namespace qv::import {

ClsImport::ClsImport(ImportSession& session)
    : m_session(session)
{
    m_session.CurrentImportType = QStringLiteral("Contact");
}

// Stores the own currency and account in the session only when both were read and converted. On
// every refusal m_lastError holds the reason and the session keeps its former values.
bool ClsImport::readOwnCompany()
{
    const auto refuse = [this](const QString& why) {
        m_lastError = ErrorInfo::make(err::InvalidUse, why, QStringLiteral("ZKPImpt"));
        return false;
    };
    Recordset own;
    const qint32 read = m_session.ImportDataCenter->OpenRecordsetByString(
        own, QStringLiteral("Select * From TBLSYSINFO AS S LEFT OUTER JOIN TBLACCOUNT AS A ")
                 + QStringLiteral(" ON S.F_ACCID = A.F_ACCID "));
    if (read < 0) {
        m_lastError = m_session.ImportDataCenter->ErrInfo().error();
        // The read can fail without the server naming an error; this fallback keeps a -1 from
        // ImportData from coming with an empty LastError.
        if (!m_lastError.isError())
            m_lastError = ErrorInfo::make(err::InvalidUse, QStringLiteral("The own company could not be read."), QStringLiteral("ZKPImpt"));
        return false;
    }
    const QString missing = QStringLiteral("The own company or its currency is not set.");
    if (own.recordCount() < 1)
        return refuse(missing);
    // A row alone proves little: the outer join returns the system row even when no account
    // matches, with the account's columns null. Hence the check of both values after the row
    // count.
    const Variant currency = own.value(0, own.fieldIndex(u"F_ACCCURRIDX"));
    const Variant account = own.value(0, own.fieldIndex(u"F_ACCID"));
    if (currency.isMissing() || account.isMissing())
        return refuse(missing);
    auto currencyIdx = currency.toInteger();
    auto accountId = account.toString();
    if (!currencyIdx.ok() || !accountId.ok())
        return refuse(missing);
    m_session.OwnCurrencyIdx = currencyIdx.value();
    m_session.OwnAccountID = accountId.value();
    return true;
}

qint32 ClsImport::ImportData(proxy::DataCenter* objDataCenter)
{
    // Cleared before the first possible return, so an early refusal or a cancelled choice never
    // shows the counts or summary of an earlier import.
    m_lastError = {};
    m_priceCounts = {};
    m_priceSummary.clear();
    m_session.ImportDataCenter = objDataCenter;
    if (!objDataCenter) {
        m_lastError = ErrorInfo::make(err::InvalidUse, QStringLiteral("No data server session."), QStringLiteral("ZKPImpt"));
        return -1;
    }
    if (!readOwnCompany())
        return -1;
    const QString type = m_session.CurrentImportType;
    if (type == u"Price") {
        // The lists' file is chosen as the other kinds' files are; its items and discounts lie
        // beside it. Cancelled, nothing is imported and nothing told.
        const std::optional<QString> chosen =
            chooseFile(nullptr, importText(193), importText(916) + QStringLiteral(" (*.xml)"), priceExportFolder());
        if (!chosen)
            return 0;
        const QFileInfo file(*chosen);
        PriceListImport prices(m_session, file.absolutePath(), file.fileName());
        // A failure does not return here: the counts and summary are still filled, so the caller
        // can tell what was written before it. A failed run gives four lines (913, 910, 911, 912),
        // a good one three.
        const Status done = prices.ImportPriceLists();
        if (!done.ok())
            m_lastError = done.error();
        m_priceCounts = prices.counts();
        QStringList lines;
        if (!done.ok())
            lines << importText(913);
        const auto line = [](int number, const PriceImportCounts::Rows& rows) {
            return importText(number, {QString::number(rows.added), QString::number(rows.changed), QString::number(rows.refused)});
        };
        lines << line(910, m_priceCounts.lists) << line(911, m_priceCounts.items) << line(912, m_priceCounts.discounts);
        m_priceSummary = lines.join(u'\n');
        return done.ok() ? 0 : -1;
    }
    // The comparison is case-sensitive, so "contact" is refused. An unknown type is reported only
    // after the own company was read; if that fails, its error comes first.
    if (type != u"Contact" && type != u"Account" && type != u"Product") {
        m_lastError = ErrorInfo::make(err::InvalidUse, QStringLiteral("Unknown import type \"%1\".").arg(type), QStringLiteral("ZKPImpt"));
        return -1;
    }
    // The titles must be those of the current type, because ClsTXT quotes one of them when a
    // record lacks a required value.
    m_session.FieldTitles = loadFieldTitles(m_conn, type);
    FrmImport options(m_session);
    showModal(options);
    return 0;
}

} // namespace qv::import
