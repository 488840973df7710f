// CopyService: copies and upgrades of sales documents. duplicate copies one price list, quotation,
// contract, proposal, expense report or template with the rows that hang on it under a record id
// the caller chose (at least 36 characters); updateEx sets the status and up to two further
// columns of the quotations, contracts or proposals that meet a condition (a blank one is
// refused); upgrade makes the next document of a sale (see UpgradeType) or merges a quotation's
// lines into an existing contract; updateOpp rebuilds the product list of a document's opportunity
// from the document's lines and takes its total into the session user's forecast. Each call is
// one transaction.
#pragma once

#include "result.h"
#include "variant.h"

#include <QString>

namespace qv::observa {
struct TTableInfo;
}

namespace qv::datahost {

class RecordRights;
class SessionContext;

class CopyService {
public:
    CopyService(SessionContext& session, RecordRights& rights) : m_session(session), m_rights(rights) {}

    [[nodiscard]] Status duplicate(qint32 erType, const QString& srcRecordId, const QString& newRecordId);
    [[nodiscard]] Status updateEx(qint32 erType, const QString& condition, const QString& property1,
                                  const QString& property2, const QString& property3);
    [[nodiscard]] Status upgrade(qint32 upgradeType, const QString& srcRecordId, const QString& newRecordId);
    [[nodiscard]] Status updateOpp(qint32 basedOnEntity, const QString& recordId);

private:
    Status duplicateRecord(qint32 erType, const QString& srcId, const QString& newId);
    Status duplicateExpenseItems(const QString& srcId, const QString& newId);
    // Rows of table that hang on srcId by hostColumn, copied to newId (each with a new key in
    // newKeyColumn when one is named).
    Status copyRows(const QString& table, const QString& hostColumn, const QString& newKeyColumn,
                    const QString& columns, const QString& srcId, const QString& newId);
    // The next document number of the field, taken for the new record.
    Result<QString> takeDocumentNo(const QString& fieldName);
    // A copy of the record's stored file: its new id, or Null when the record has none.
    Result<Variant> duplicateFile(const observa::TTableInfo& entry, const QString& srcId);
    // The document lines of a quotation or contract, of products still in effect.
    Status duplicateItems(const QString& srcHostId, const QString& newHostId);
    Status upgradeSteps(qint32 upgradeType, const QString& srcId, const QString& newId);
    Status checkOpportunityProducts(const QString& oppId);
    Status itemsFromOpportunity(const QString& newDocId, const QString& oppId);
    Status updateOppSteps(qint32 basedOnEntity, const QString& recordId);

    SessionContext& m_session;
    RecordRights& m_rights;
};

} // namespace qv::datahost
