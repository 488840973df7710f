/*
 * Describes the terms of a quotation to the shared child-row base, which then reads and stores
 * them. The constructor declares the source, key, scope and table, and setHost ties the rows to
 * the quotation list. The overrides supply only the next number, the refusal text and the text
 * pop-up.
 */
#include "clsquoteterms.h"

#include "quotefields.h"

#include "fieldevents.h"

namespace qv::quotes {

namespace {
const QString kTermQuote = QStringLiteral("F_QTLID");
const QString kTermNumber = QStringLiteral("F_SEQUENCENO");
} // namespace

// TermsRecordset is a reference bound to m_rows, so both names reach the same rows.
ClsQuoteTerms::ClsQuoteTerms(QObject* parent) : QObject(parent), TermsRecordset(m_rows)
{
    declareRows({.sources = {{nullptr, QStringLiteral("TermsRecordset"), {}}},
                 .keyField = QStringLiteral("F_QTTMID"),
                 .scopes = {{1, QStringLiteral("QuoteTerm"), false, 506}},
                 .fetchSource = QStringLiteral("EventTermsRecordset_DataSourceInitUser"),
                 .masterScopes = {1},
                 .asksBeforeDelete = true});
    storeRows({.table = QStringLiteral("TBLQTTERM"), .masterField = kTermQuote, .source = QStringLiteral("m_SaveTermToDB")});
}

void ClsQuoteTerms::setHost(datasource::ClsRecordset* quotes)
{
    // The host is matched on kTermQuote, the column that storeRows names as master field.
    followHostList(quotes, kTermQuote, HostLock::Grid);
}

void ClsQuoteTerms::newRow()
{
    setField(m_rows, kTermNumber, Variant::fromLong(nextNumber(kTermNumber)));
}

void ClsQuoteTerms::lockedRefusal()
{
    inform(QuotesTexts::Locked);
}

const fieldevents::FieldEvents* ClsQuoteTerms::rowFields() const
{
    // Static, so the pointer returned stays valid after the call.
    static const fieldevents::FieldEvents events(
        {{"F_CONTENT", fieldevents::When::Always, {}, fieldevents::plain(fieldevents::Popup::Text), {}}}, {}, {});
    return &events;
}

} // namespace qv::quotes
