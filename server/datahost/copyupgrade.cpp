// Upgrade and UpdateOpp: a sale's next document made from an opportunity or a quotation (or a
// quotation's lines merged into a contract) in one transaction, and the way back, an opportunity's
// product list and the user's forecast rebuilt from one of its documents. Ids and user ids are
// bound; names come from fixed lists and the dictionary.
#include "copyservice.h"

#include "datahosterrors.h"
#include "recordrights.h"
#include "sessioncontext.h"
#include "upgradetype.h"

#include "authorityenums.h"
#include "datevalue.h"
#include "db/connection.h"
#include "logenums.h"
#include "ttableinfo.h"

#include <QDateTime>

namespace qv::datahost {
namespace {

// A lower bound, not an exact length: upgrade refuses an id of 35 characters and lets one of 36 or
// 38 through.
constexpr qsizetype kRecordIdLength = 36;
constexpr quint32 kNewRecordIdMissing = 0x80040280u;
const QString kUpgradeOpportunity = QStringLiteral("TBLOPPORTUNITY");

// The header of a document made from an opportunity: target table, key, number field and the
// columns set from the opportunity row (beyond key, number, ids and creator).
struct FromOpportunity {
    // The texts below are joined into the INSERT statement as they stand, so they have to stay
    // fixed names from this file and can't carry a caller's input.
    const char* table;
    const char* key;
    const char* numberField;
    // Pairs with values by position: the third column takes the third value. Both lists need the
    // same number of entries, or the INSERT is refused by the database.
    const char* columns; // target columns
    const char* values;  // their values, read from the opportunity row
    // Decides both the check for repeated products before the header is made and the copying of
    // lines after it; a proposal has neither.
    bool withLines;
};

// Maps an upgrade type to the description of its target document. A null result is no error by
// itself: upgradeSteps then goes on to the upgrades that start from a quotation. The descriptions
// are static, so the returned pointer stays valid after the call.
const FromOpportunity* fromOpportunity(qint32 kind)
{
    // The literal 1 in the values starts the new quotation at revision 1; the other three values
    // are columns of the opportunity row, its currency among them.
    static const FromOpportunity quotation{"TBLQTLIST", "F_QTLID", "F_QTLNO",
                                           "F_QTLNAME, F_DESCRIPT, F_REVISION, F_QTLCURRIDX",
                                           "F_OPPNAME, F_OPPDESCRIPT, 1, F_OPPCURRIDX", true};
    static const FromOpportunity contract{"TBLSLCNTRCT", "F_SCID", "F_SCNO", "F_SCNAME, F_DESCRIPT, F_SCCURRIDX",
                                          "F_OPPNAME, F_OPPDESCRIPT, F_OPPCURRIDX", true};
    static const FromOpportunity proposal{"TBLPROPOSAL", "F_PPSID", "F_PPSNO", "F_PPSNAME, F_DESCRIPT, F_REVISION",
                                          "F_OPPNAME, F_OPPDESCRIPT, 1", false};
    switch (kind) {
    case utOpportunityToQuotation: return &quotation;
    case utOpportunityToContract: return &contract;
    case utOpportunityToProposal: return &proposal;
    default: return nullptr;
    }
}

} // namespace

// Checks the id, then runs upgradeSteps inside one transaction. For the merge into a contract,
// newRecordId names the contract that already exists; for the other types it becomes the key of
// the new document.
Status CopyService::upgrade(qint32 upgradeType, const QString& srcRecordId, const QString& newRecordId)
{
    // Tested before the transaction opens, so a missing or short id costs no database work.
    if (newRecordId.size() < kRecordIdLength)
        return ErrorInfo{kNewRecordIdMissing, QString::fromLatin1(kSourceDataServer),
                         QStringLiteral("The NewRecordID should be provided.")};
    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    // Returning here skips the commit, so a document number or header written by an earlier step
    // isn't kept without the steps that failed.
    if (const Status s = upgradeSteps(upgradeType, srcRecordId, newRecordId); !s.ok())
        return s;
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    // Logged after the commit, so the operation log gets no entry for an upgrade that failed.
    m_session.logCall(observa::dcUpgrade, {QString::number(upgradeType), srcRecordId, newRecordId});
    return {};
}

// Does the work of upgrade and relies on its transaction, as several statements here have to
// succeed together. Rights and readability are checked first in each branch, before a number is
// taken or a row is written.
Status CopyService::upgradeSteps(qint32 upgradeType, const QString& srcId, const QString& newId)
{
    const Variant src = Variant::fromString(srcId);
    const Variant target = Variant::fromString(newId);
    const Variant user = Variant::fromLong(m_session.uid());

    // The three upgrades from an opportunity share this path and differ in their FromOpportunity
    // description and, for a quotation, in the contact, date and price list set afterwards.
    if (const FromOpportunity* doc = fromOpportunity(upgradeType)) {
        // The opportunity must be one the user reads (its name, account and products are copied), and
        // the new document one he may create.
        if (const Status s = m_session.requireReadableRow(kUpgradeOpportunity, QStringLiteral("F_OPPID"), srcId); !s.ok())
            return s;
        if (const Status s = m_rights.checkCreateRight(QString::fromLatin1(doc->table)); !s.ok())
            return s;
        if (doc->withLines) {
            if (const Status s = checkOpportunityProducts(srcId); !s.ok())
                return s;
        }
        auto number = takeDocumentNo(QString::fromLatin1(doc->numberField));
        if (!number.ok())
            return number.error();
        // The four placeholders are bound in the order of the text: new key, document number,
        // creator, opportunity id. For a proposal the columns read F_PPSID, F_OPPID, F_ACCID,
        // F_PPSNO, F_PPSNAME, F_DESCRIPT, F_REVISION, F_CREATORID, and the SELECT yields its
        // values in that same order.
        if (const Status s = m_session.run(QStringLiteral("INSERT INTO ") + QString::fromLatin1(doc->table)
                                               + QStringLiteral(" ( ") + QString::fromLatin1(doc->key)
                                               + QStringLiteral(", F_OPPID, F_ACCID, ") + QString::fromLatin1(doc->numberField)
                                               + QStringLiteral(", ") + QString::fromLatin1(doc->columns)
                                               + QStringLiteral(", F_CREATORID ) SELECT ?, F_OPPID, F_ACCID, ?, ")
                                               + QString::fromLatin1(doc->values)
                                               + QStringLiteral(", ? FROM TBLOPPORTUNITY WHERE F_OPPID = ?"),
                                           {target, Variant::fromString(number.value()), user, src});
            !s.ok())
            return s;
        // A quotation is addressed to the opportunity's contact: its most influential one when it
        // lists several.
        if (upgradeType == utOpportunityToQuotation) {
            // The lowest F_INFIDX wins and contacts without one come last; equal ones are settled
            // by contact id, so the choice is repeatable. Of contacts with NULL, 3 and 1, the one
            // with 1 is taken. An opportunity without contacts leaves F_CNTCTID null.
            if (const Status s = m_session.run(
                    QStringLiteral("UPDATE TBLQTLIST SET F_CNTCTID = ( SELECT C.F_CNTCTID FROM TBLOPPVSCNTCT AS C "
                                   "WHERE C.F_OPPID = ? ORDER BY CASE WHEN C.F_INFIDX IS NULL THEN 1 ELSE 0 END, "
                                   "C.F_INFIDX, C.F_CNTCTID LIMIT 1 ) WHERE F_QTLID = ?"),
                    {src, target});
                !s.ok())
                return s;
            // As the quotation sheet's own New: dated today, priced from the list in force of its
            // currency (approved, not discarded, valid today; the latest first), which its lines
            // then take.
            const QDateTime now = QDateTime::currentDateTime();
            const Result<double> today = dates::fromQDateTime(QDateTime(now.date(), QTime(0, 0)));
            const Result<double> instant = dates::fromQDateTime(now);
            if (!today.ok())
                return today.error();
            if (!instant.ok())
                return instant.error();
            const Variant at = Variant::fromDate(instant.value());
            // Needs the header row in place, since the list is matched on the currency the INSERT
            // gave it. A null F_EDATE or F_TDATE leaves that end open, but a list without a start
            // ranks behind any with one: of lists starting in January, in March and without a
            // start, March wins in April. With no match F_PLID becomes null.
            if (const Status s = m_session.run(
                    QStringLiteral("UPDATE TBLQTLIST SET F_QTLTIME = ?, F_PLID = ( SELECT P.F_PLID FROM TBLPRICELIST AS P "
                                   "WHERE P.F_PLCURRIDX = TBLQTLIST.F_QTLCURRIDX AND P.F_ABANDONED = 0 AND P.F_AUDITSTIDX = 2 "
                                   "AND ( P.F_EDATE IS NULL OR P.F_EDATE <= ? ) AND ( P.F_TDATE IS NULL OR P.F_TDATE >= ? ) "
                                   "ORDER BY CASE WHEN P.F_EDATE IS NULL THEN 1 ELSE 0 END, P.F_EDATE DESC, P.F_PLID LIMIT 1 ) "
                                   "WHERE F_QTLID = ?"),
                    {Variant::fromDate(today.value()), at, at, target});
                !s.ok())
                return s;
        }
        if (doc->withLines) {
            if (const Status s = itemsFromOpportunity(newId, srcId); !s.ok())
                return s;
        }
        return m_session.addOwner(newId);
    }

    switch (upgradeType) {
    // The contract gets a number of its own, while account, contact, terms, totals, currency and
    // rate come straight from the quotation's header.
    case utQuotationToContract: {
        // The quotation must be one the user reads (its terms are copied), and the contract one he
        // may create.
        if (const Status s = m_session.requireReadableRow(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), srcId); !s.ok())
            return s;
        if (const Status s = m_rights.checkCreateRight(QStringLiteral("TBLSLCNTRCT")); !s.ok())
            return s;
        auto number = takeDocumentNo(QStringLiteral("F_SCNO"));
        if (!number.ok())
            return number.error();
        // Source and target columns have different names and are paired by position alone,
        // F_QTLNAME filling F_SCNAME for instance. A column added to one list needs its partner at
        // the same place in the other.
        if (const Status s = m_session.run(
                QStringLiteral("INSERT INTO TBLSLCNTRCT ( F_SCID, F_OPPID, F_ACCID, F_CNTCTID, F_DESCRIPT, F_PLID, "
                               "F_DSCNTRSN, F_TTPRICE, F_TTRDISCOUNT, F_TTVALUE, F_SCNO, F_SCNAME, F_CNTRCTSALEMETHOD, "
                               "F_CNTRCTPAYMETHOD, F_CNTRCTDELIVERMODE, F_CNTRCTDELIVERPLACE, F_CNTRCTDELIVERDATE, "
                               "F_SCCURRIDX, F_SCCURREXRT, F_CREATORID ) "
                               "SELECT ?, F_OPPID, F_ACCID, F_CNTCTID, F_DESCRIPT, F_PLID, F_DSCNTRSN, F_TTPRICE, "
                               "F_TTRDISCOUNT, F_TTVALUE, ?, F_QTLNAME, F_QTSALEMETHOD, F_QTPAYMETHOD, F_QTDELIVERMODE, "
                               "F_QTDELIVERPLACE, F_QTDELIVERDATE, F_QTLCURRIDX, F_QTLCURREXRT, ? "
                               "FROM TBLQTLIST WHERE F_QTLID = ?"),
                {target, Variant::fromString(number.value()), user, src});
            !s.ok())
            return s;
        if (const Status s = duplicateItems(srcId, newId); !s.ok())
            return s;
        return m_session.addOwner(newId);
    }
    // Here newId is an existing contract, so no number is taken, no header inserted and no owner
    // added; only its lines change.
    case utContractFromQuotation: {
        const QString contract = QStringLiteral("TBLSLCNTRCT");
        // The quotation's lines are copied: it must be one the user reads.
        if (const Status s = m_session.requireReadableRow(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), srcId);
            !s.ok())
            return s;
        auto found = m_session.tableInfo(contract);
        if (!found.ok())
            return found.error();
        if (const Status s = m_session.requireRow(contract, found.value()->RecIDField, newId); !s.ok())
            return s;
        // The contract is changed: it must be the session's to change.
        if (const Status s = m_rights.checkUpdatable(
                contract, *found.value(), {QStringLiteral("( ") + found.value()->RecIDField + QStringLiteral(" = ? )"), {target}});
            !s.ok())
            return s;
        // Runs before the INSERT below. With A 5 in the contract and A 3, B 2 in the quotation,
        // this makes A 8 and the INSERT then adds B 2; the other way round, B would be added and
        // then raised to 4. The IN condition keeps out products the quotation lacks, whose SUM
        // would be NULL and wipe out their count.
        if (const Status s = m_session.run(
                QStringLiteral("UPDATE TBLQTITEM SET F_PRDCOUNT = F_PRDCOUNT + ( SELECT SUM( Q.F_PRDCOUNT ) FROM TBLQTITEM "
                               "AS Q WHERE Q.F_HOSTRECID = ? AND Q.F_PRDID = TBLQTITEM.F_PRDID ) WHERE F_HOSTRECID = ? AND "
                               "F_PRDID IN ( SELECT F_PRDID FROM TBLQTITEM WHERE F_HOSTRECID = ? )"),
                {src, target, src});
            !s.ok())
            return s;
        // One text serves both the column list and the SELECT, which keeps the two in step.
        const QString columns = QStringLiteral(
            "F_PRDID, F_PLID, F_SEQUENCENO, F_CATCURRIDX, F_CATPRICE, F_NETCURRIDX, F_NETPRICE, F_PRDCOUNT");
        // Takes the quotation lines whose product the contract doesn't have yet; the others were
        // already added to its counts above.
        return m_session.run(QStringLiteral("INSERT INTO TBLQTITEM ( F_HOSTRECID, ") + columns
                                 + QStringLiteral(" ) SELECT ?, ") + columns
                                 + QStringLiteral(" FROM TBLQTITEM AS Q WHERE Q.F_HOSTRECID = ? AND NOT EXISTS ( SELECT 1 "
                                                  "FROM TBLQTITEM AS C WHERE C.F_HOSTRECID = ? AND C.F_PRDID = Q.F_PRDID )"),
                             {target, src, target});
    }
    default:
        return makeError(errors::ImproperUpgrade);
    }
}

// Groups the opportunity's rows by product and refuses when a group has more than one row,
// whatever the quantities. It is asked before the document number is taken.
Status CopyService::checkOpportunityProducts(const QString& oppId)
{
    auto repeated = m_session.exists(
        QStringLiteral("SELECT F_PRDID FROM TBLOPPVSPRD WHERE F_OPPID = ? GROUP BY F_PRDID HAVING COUNT(*) > 1"),
        {Variant::fromString(oppId)});
    if (!repeated.ok())
        return repeated.error();
    return repeated.value() ? Status(makeError(errors::DuplicatedOpportunityProducts)) : Status();
}

// Makes one line per product row of the opportunity, both currencies being the opportunity's own.
// Products whose F_ISEFFECTIVE isn't 1 are left out without an error: three rows with one such
// product give two lines.
Status CopyService::itemsFromOpportunity(const QString& newDocId, const QString& oppId)
{
    return m_session.run(
        QStringLiteral("INSERT INTO TBLQTITEM ( F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_CATCURRIDX, F_NETCURRIDX ) "
                       "SELECT ?, V.F_PRDID, V.F_PRDCOUNT, O.F_OPPCURRIDX, O.F_OPPCURRIDX "
                       "FROM TBLOPPVSPRD AS V INNER JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = V.F_OPPID "
                       "INNER JOIN TBLPRODUCT AS P ON P.F_PRDID = V.F_PRDID WHERE V.F_OPPID = ? AND P.F_ISEFFECTIVE = 1"),
        {Variant::fromString(newDocId), Variant::fromString(oppId)});
}

// The transaction is opened and committed inside updateOppSteps. A call that finds nothing to do
// also succeeds and is logged.
Status CopyService::updateOpp(qint32 basedOnEntity, const QString& recordId)
{
    if (const Status s = updateOppSteps(basedOnEntity, recordId); !s.ok())
        return s;
    m_session.logCall(observa::dcUpdateOpp, {QString::number(basedOnEntity), recordId});
    return {};
}

// Goes from the document to its opportunity, checks the rights on both, then rewrites the forecast
// and the product list in one transaction.
Status CopyService::updateOppSteps(qint32 basedOnEntity, const QString& recordId)
{
    const bool quotation = basedOnEntity == observa::ertQuotation;
    // Other entities are accepted and change nothing.
    if (!quotation && basedOnEntity != observa::ertContract)
        return {};
    const QString table = quotation ? QStringLiteral("TBLQTLIST") : QStringLiteral("TBLSLCNTRCT");
    const QString currency = quotation ? QStringLiteral("F_QTLCURRIDX") : QStringLiteral("F_SCCURRIDX");
    const QString rate = quotation ? QStringLiteral("F_QTLCURREXRT") : QStringLiteral("F_SCCURREXRT");
    auto found = m_session.tableInfo(table);
    if (!found.ok())
        return found.error();
    const QString key = found.value()->RecIDField;
    // The document's lines and value are copied into the opportunity: it must be one the user reads.
    if (const Status s = m_session.requireReadableRow(table, key, recordId); !s.ok())
        return s;
    const Variant document = Variant::fromString(recordId);
    auto rows = m_session.rows(QStringLiteral("SELECT F_OPPID FROM ") + table + QStringLiteral(" WHERE ") + key
                                   + QStringLiteral(" = ?"),
                               {document});
    if (!rows.ok())
        return rows.error();
    if (rows.value().recordCount() == 0)
        return makeError(errors::RecordNotFound);
    const Variant opportunity = rows.value().value(0, 0);
    // A document that belongs to no opportunity has nothing to update, which counts as success; a
    // missing document was refused just above.
    if (opportunity.isNull())
        return {};
    const Variant opp = Variant::fromString(opportunity.displayText());
    const RowSelection oppRows{QStringLiteral("( F_OPPID = ? )"), {opp}};

    // The user must be able to work on the opportunity: it exists and is the user's to change.
    auto oppEntry = m_session.tableInfo(kUpgradeOpportunity);
    if (!oppEntry.ok())
        return oppEntry.error();
    auto exists = m_session.exists(QStringLiteral("SELECT 1 FROM TBLOPPORTUNITY WHERE ") + oppRows.filter, oppRows.params);
    if (!exists.ok())
        return exists.error();
    if (!exists.value())
        return makeError(errors::OpportunityNotUpdatable);
    // Two refusals, no right to update and a locked record, are turned into the one error that
    // names the opportunity. Other errors, such as a failed query, pass through unchanged.
    if (const Status s = m_rights.checkUpdatable(kUpgradeOpportunity, *oppEntry.value(), oppRows); !s.ok()) {
        const quint32 number = s.error().number;
        if (number == errors::UpdateNotAllowed.number || number == errors::LockedNotModifiable.number)
            return makeError(errors::OpportunityNotUpdatable);
        return s;
    }

    // Closes the parenthesis that each "( SELECT " below opens, and brings one placeholder with
    // it; that is why the document id is bound three times in the forecast update.
    const QString fromDoc = QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ? )");
    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    // Changes the forecast row of the session's user and leaves those of other users alone. No row
    // is inserted, so a user without a forecast for this opportunity gets none.
    if (const Status s = m_session.run(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCCURRIDX = ( SELECT ") + currency
                                           + fromDoc + QStringLiteral(", F_OFCEXRATE = ( SELECT ") + rate + fromDoc
                                           + QStringLiteral(", F_OFCREVENUE = ( SELECT F_TTVALUE") + fromDoc
                                           + QStringLiteral(" WHERE F_OPPID = ? AND F_UID = ?"),
                                       {document, document, document, opp, Variant::fromLong(m_session.uid())});
        !s.ok())
        return s;
    // The list is replaced, not merged, and must be emptied before the INSERT, or the new rows
    // would be deleted too. A document without lines leaves the opportunity with no products.
    if (const Status s = m_session.run(QStringLiteral("DELETE FROM TBLOPPVSPRD WHERE F_OPPID = ?"), {opp}); !s.ok())
        return s;
    // Each line supplies product, count, description, net price and currency, while the joined
    // header supplies opportunity, contact and account. The table and key names come from the
    // choice made above and the dictionary; the id is bound.
    if (const Status s = m_session.run(
            QStringLiteral("INSERT INTO TBLOPPVSPRD ( F_RECID, F_PRDID, F_PRDCOUNT, F_DESCRIPT, F_OPPID, F_CNTCTID, "
                           "F_ACCID, F_REFPRICE, F_REFCURRID ) SELECT qv_newid(), L.F_PRDID, L.F_PRDCOUNT, L.F_DESCRIPT, "
                           "D.F_OPPID, D.F_CNTCTID, D.F_ACCID, L.F_NETPRICE, L.F_NETCURRIDX FROM TBLQTITEM AS L INNER JOIN ")
                + table + QStringLiteral(" AS D ON D.") + key + QStringLiteral(" = L.F_HOSTRECID WHERE L.F_HOSTRECID = ?"),
            {document});
        !s.ok())
        return s;
    // The update mark is written when the table's dictionary entry asks for it, inside the
    // transaction, so it stands or falls with the changes it records.
    if (oppEntry.value()->TRACEUPDATING) {
        if (const Status s = m_session.stampUpdated(QStringLiteral("TBLOPPORTUNITY"), oppRows.filter, oppRows.params);
            !s.ok())
            return s;
    }
    return transaction.commit();
}

} // namespace qv::datahost
