// Every value goes into the SQL text as a quoted literal with its quotes doubled.
#include "owncurrency.h"

#include "sqlliteral.h"

#include "proxy/datacenter.h"
#include "recordset.h"

#include <QStringList>

namespace qv::client {

using sqlliteral::quoteText;

namespace {

// Builds SQL for the data server and reports failures as error values. Adding a currency inserts
// the row and reads its index back by code within one transaction; choosing the company's currency
// first reads the company's account from TBLSYSINFO and then updates that account. A negative
// answer from a data server call counts as failure, and the error is then fetched through
// serverError.
const QString kCurrencySource = QStringLiteral("QUORVEL Sales System - Client");

// Prefers the error the server recorded. The fallback text covers failures without one, such as a
// query that succeeds but finds no row.
ErrorInfo serverError(proxy::DataCenter& dc, const QString& fallback)
{
    const ErrorInfo e = dc.ErrInfo().error();
    return e.isError() ? e : ErrorInfo{3021, kCurrencySource, fallback};
}

} // namespace

Result<qint32> addCurrency(proxy::DataCenter& dc, const NewCurrency& currency)
{
    // Trimming serves only this test; a code with blanks around it is stored as given.
    if (currency.code.trimmed().isEmpty())
        return ErrorInfo{5, kCurrencySource, QStringLiteral("A currency needs its code.")};
    QStringList columns{QStringLiteral("F_CURRCODE")};
    QStringList values{quoteText(currency.code)};
    const std::pair<const char*, const QString*> optional[] = {
        {"F_CURRSIGN", &currency.sign}, {"F_CURRNAME", &currency.name}, {"F_CURRCOUNTRY", &currency.country}};
    // Column and value are added or left out together, so both lists stay in step: code EUR and
    // name Euro alone give F_CURRCODE,F_CURRNAME with 'EUR','Euro'.
    for (const auto& [column, value] : optional) {
        if (value->isEmpty())
            continue;
        columns << QString::fromLatin1(column);
        values << quoteText(*value);
    }
    if (dc.BeginTrans() < 0)
        return serverError(dc, QStringLiteral("The currency could not be added."));
    Recordset rs;
    // The && chain stops at the first failure, so the index is not queried after a failed insert.
    const bool added = dc.Insert(QStringLiteral("TURCURRENCY"), columns.join(QLatin1Char(',')),
                                 values.join(QLatin1Char(',')))
            >= 0
        && dc.OpenRecordsetByString(rs, QStringLiteral("select F_CURRIDX from TURCURRENCY where F_CURRCODE=")
                                            + quoteText(currency.code))
            >= 0
        && rs.recordCount() > 0;
    if (!added) {
        // The error is taken before the rollback, which is itself a server call and could replace
        // it.
        const ErrorInfo error = serverError(dc, QStringLiteral("The currency could not be added."));
        if (dc.InTransaction())
            (void)dc.RollbackTrans();
        return error;
    }
    if (dc.CommitTrans() < 0)
        return serverError(dc, QStringLiteral("The currency could not be added."));
    const Result<qint32> index = rs.value(0).toLong();
    return index;
}

Status pickOwnCompanyCurrency(proxy::DataCenter& dc, qint32 currencyIndex)
{
    Recordset info;
    if (dc.OpenRecordsetByString(info, QStringLiteral("Select * From TBLSYSINFO")) < 0 || info.recordCount() == 0)
        return serverError(dc, QStringLiteral("The own company could not be read."));
    const QString account = info.value(QStringLiteral("F_ACCID")).displayText();
    // The index is a qint32 and goes in as a bare number; the account id is text and is quoted.
    if (dc.Update(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCCURRIDX=%1").arg(currencyIndex), QString(),
                  QStringLiteral("F_ACCID=") + quoteText(account))
        < 0)
        return serverError(dc, QStringLiteral("The own company's currency could not be stored."));
    return {};
}

} // namespace qv::client
