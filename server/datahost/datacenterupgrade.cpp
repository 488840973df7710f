// Upgrade and UpdateOpp of DataCenter: a sale's next document made from an opportunity or a
// quotation (or a quotation's lines merged into a contract) in one transaction, and the way back,
// an opportunity's product list and the user's forecast rebuilt from one of its documents. Ids are
// quoted literals and user ids integers; names come from fixed lists and the dictionary.
#include "datacenter.h"

#include "datahosterrors.h"
#include "framequery.h"
#include "upgradetype.h"

#include "authorityenums.h"
#include "db/connection.h"
#include "db/dialectstatements.h"
#include "logenums.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The least length Upgrade accepts for NewRecordID: 35 characters are refused, 36 or more pass.
// Only the length is tested, not the form of the id.
constexpr qsizetype kRecordIdLength = 36;
constexpr quint32 kNewRecordIdMissing = 0x80040280u;
const QString kOpportunity = QStringLiteral("TBLOPPORTUNITY");

// The header of a document made from an opportunity: target table, key, number field and the
// columns set from the opportunity row (beyond key, number, ids and creator).
struct FromOpportunity {
    const char* table;
    const char* key;
    const char* numberField;
    // Matched with values purely by position, so both lists need the same number of entries in the
    // same order. For a quotation F_QTLNAME takes F_OPPNAME, F_DESCRIPT takes F_OPPDESCRIPT,
    // F_REVISION takes the constant 1 and F_QTLCURRIDX takes F_OPPCURRIDX.
    const char* columns; // target columns
    const char* values;  // their values, read from the opportunity row
    // When set, the opportunity's products are checked for repeats and copied as lines of the new
    // document. The proposal has it off and gets a header only.
    bool withLines;
};

// Returns a pointer to a static entry, which the caller must not free. Null means the kind does
// not start from an opportunity, and upgradeSteps then goes on to its own switch.
const FromOpportunity* fromOpportunity(qint32 kind)
{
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

// The caller chooses the id in NewRecordID. For most kinds it names the document to be created,
// but for utContractFromQuotation it names a contract that must already exist.
qint32 DataCenter::Upgrade(qint32 UpgradeType, const QString& SrcRecordID, QString& NewRecordID)
{
    return write([&]() -> Status {
        if (NewRecordID.size() < kRecordIdLength)
            return ErrorInfo{kNewRecordIdMissing, QString::fromLatin1(kSourceDataServer),
                             QStringLiteral("The NewRecordID should be provided.")};
        MethodTransaction transaction(*this);
        if (const Status s = transaction.status(); !s.ok())
            return s;
        // All the writes happen in this call, between the start of the transaction and its commit.
        // A failing step returns before the commit, so a document is not committed without its
        // lines or its access row.
        if (const Status s = upgradeSteps(UpgradeType, SrcRecordID, NewRecordID); !s.ok())
            return s;
        if (const Status s = transaction.commit(); !s.ok())
            return s;
        // Logged only after the commit, so the log does not list an upgrade that failed.
        logCall(observa::dcUpgrade, {QString::number(UpgradeType), SrcRecordID, NewRecordID});
        return {};
    });
}

// Expects the caller to have opened the transaction and to commit it. Kinds listed in
// fromOpportunity share one path driven by that table; the two kinds that start from a quotation
// have their own cases below.
Status DataCenter::upgradeSteps(qint32 upgradeType, const QString& srcId, const QString& newId)
{
    const QString src = FrameQuery::quoted(srcId);
    const QString target = FrameQuery::quoted(newId);
    const QString user = QString::number(uid());

    if (const FromOpportunity* doc = fromOpportunity(upgradeType)) {
        // An INSERT fed by a SELECT adds nothing, and raises no SQL error, when the source row is
        // absent. Asking for the row first turns a wrong id into an error.
        if (const Status s = requireRow(kOpportunity, QStringLiteral("F_OPPID"), srcId); !s.ok())
            return s;
        if (doc->withLines) {
            if (const Status s = checkOpportunityProducts(srcId); !s.ok())
                return s;
        }
        auto number = peepDocumentNo(QString::fromLatin1(doc->numberField));
        if (!number.ok())
            return number.error();
        // For a quotation the target columns are F_QTLID, F_OPPID, F_ACCID, F_QTLNO, the four from
        // the columns list and F_CREATORID, nine in all. The select gives the new id, F_OPPID,
        // F_ACCID, the number, the four values and the user id in the same order. A column added
        // on one side must be added on the other.
        if (const Status s = execute(QStringLiteral("INSERT ") + QString::fromLatin1(doc->table) + QStringLiteral(" ( ")
                                     + QString::fromLatin1(doc->key) + QStringLiteral(", F_OPPID, F_ACCID, ")
                                     + QString::fromLatin1(doc->numberField) + QStringLiteral(", ")
                                     + QString::fromLatin1(doc->columns) + QStringLiteral(", F_CREATORID )") + kCrLf
                                     + QStringLiteral("SELECT ") + target + QStringLiteral(", F_OPPID, F_ACCID, ")
                                     + FrameQuery::quoted(number.value()) + QStringLiteral(", ")
                                     + QString::fromLatin1(doc->values) + QStringLiteral(", ") + user + kCrLf
                                     + QStringLiteral("FROM TBLOPPORTUNITY WHERE F_OPPID = ") + src);
            !s.ok())
            return s;
        if (doc->withLines) {
            if (const Status s = itemsFromOpportunity(newId, srcId); !s.ok())
                return s;
        }
        return addOwnerAccess(newId);
    }

    switch (upgradeType) {
    // Creates a new contract from the quotation's header and lines. The terms carry over under the
    // contract's own column names, so F_SCNAME takes F_QTLNAME and F_SCCURREXRT takes
    // F_QTLCURREXRT.
    case utQuotationToContract: {
        if (const Status s = requireRow(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), srcId); !s.ok())
            return s;
        auto number = peepDocumentNo(QStringLiteral("F_SCNO"));
        if (!number.ok())
            return number.error();
        // Twenty columns are paired with twenty values by position alone; a change to one list has
        // to be made at the same place in the other.
        if (const Status s = execute(
                QStringLiteral("INSERT TBLSLCNTRCT ( F_SCID, F_OPPID, F_ACCID, F_CNTCTID, F_DESCRIPT, F_PLID, F_DSCNTRSN, "
                               "F_TTPRICE, F_TTRDISCOUNT, F_TTVALUE, F_SCNO, F_SCNAME, F_CNTRCTSALEMETHOD, "
                               "F_CNTRCTPAYMETHOD, F_CNTRCTDELIVERMODE, F_CNTRCTDELIVERPLACE, F_CNTRCTDELIVERDATE, "
                               "F_SCCURRIDX, F_SCCURREXRT, F_CREATORID )")
                + kCrLf + QStringLiteral("SELECT ") + target
                + QStringLiteral(", F_OPPID, F_ACCID, F_CNTCTID, F_DESCRIPT, F_PLID, F_DSCNTRSN, F_TTPRICE, F_TTRDISCOUNT, "
                                 "F_TTVALUE, ")
                + FrameQuery::quoted(number.value())
                + QStringLiteral(", F_QTLNAME, F_QTSALEMETHOD, F_QTPAYMETHOD, F_QTDELIVERMODE, F_QTDELIVERPLACE, "
                                 "F_QTDELIVERDATE, F_QTLCURRIDX, F_QTLCURREXRT, ")
                + user + kCrLf + QStringLiteral("FROM TBLQTLIST WHERE F_QTLID = ") + src);
            !s.ok())
            return s;
        // The source comes first and the new document second, the reverse of itemsFromOpportunity.
        // Both are plain strings, so the compiler would not notice a swap.
        if (const Status s = duplicateItems(srcId, newId); !s.ok())
            return s;
        return addOwnerAccess(newId);
    }
    // Merges a quotation's lines into an existing contract. No header is inserted, no document
    // number is fetched and no access row is added; the contract's row and the right to change it
    // are checked instead.
    case utContractFromQuotation: {
        const QString contract = QStringLiteral("TBLSLCNTRCT");
        if (const Status s = requireRow(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID"), srcId); !s.ok())
            return s;
        auto found = tableInfo(contract);
        if (!found.ok())
            return found.error();
        if (const Status s = requireRow(contract, found.value()->RecIDField, newId); !s.ok())
            return s;
        // The contract is changed: it must be the session's to change.
        if (const Status s = checkUpdatable(contract, *found.value(), QStringLiteral("FROM ") + contract,
                                            QStringLiteral("( ") + found.value()->RecIDField + QStringLiteral(" = ")
                                                + target + QStringLiteral(" )"));
            !s.ok())
            return s;
        // Must run before the insert below. Take a contract with 2 of product A and a quotation
        // with 3 of A and 5 of B: this raises A to 5, then the insert adds B with 5. The other way
        // round, the fresh B line would be counted again and end at 10. The IN condition keeps out
        // contract lines the quotation lacks, whose SUM would be NULL and wipe their count.
        if (const Status s = execute(
                QStringLiteral("UPDATE TBLQTITEM WITH( ROWLOCK )") + kCrLf
                + QStringLiteral("SET F_PRDCOUNT = F_PRDCOUNT + ( SELECT SUM( Q.F_PRDCOUNT ) FROM TBLQTITEM AS Q "
                                 "WHERE Q.F_HOSTRECID = ")
                + src + QStringLiteral(" AND Q.F_PRDID = TBLQTITEM.F_PRDID )") + kCrLf
                + QStringLiteral("WHERE F_HOSTRECID = ") + target
                + QStringLiteral(" AND F_PRDID IN ( SELECT F_PRDID FROM TBLQTITEM WHERE F_HOSTRECID = ") + src
                + QStringLiteral(" )"));
            !s.ok())
            return s;
        // One list serves both the insert and its select, so the two cannot drift apart.
        const QString columns = QStringLiteral(
            "F_PRDID, F_PLID, F_SEQUENCENO, F_CATCURRIDX, F_CATPRICE, F_NETCURRIDX, F_NETPRICE, F_PRDCOUNT");
        // Adds the quotation's lines whose product the contract does not have yet, with their
        // prices. Products already there keep the contract's own prices, since the update above
        // changes F_PRDCOUNT alone.
        return execute(QStringLiteral("INSERT TBLQTITEM ( F_HOSTRECID, ") + columns + QStringLiteral(" )") + kCrLf
                       + QStringLiteral("SELECT ") + target + QStringLiteral(", ") + columns + kCrLf
                       + QStringLiteral("FROM TBLQTITEM AS Q WHERE Q.F_HOSTRECID = ") + src
                       + QStringLiteral(" AND NOT EXISTS ( SELECT 1 FROM TBLQTITEM AS C WHERE C.F_HOSTRECID = ") + target
                       + QStringLiteral(" AND C.F_PRDID = Q.F_PRDID )"));
    }
    default:
        return makeError(errors::ImproperUpgrade);
    }
}

// Refuses an opportunity that lists a product more than once: products A, B, A leave one group
// with a count of 2, and the probe finds it. itemsFromOpportunity makes a line from each product
// row, so a repeat would become two lines for the same product.
Status DataCenter::checkOpportunityProducts(const QString& oppId)
{
    auto repeated = probe(QStringLiteral("SELECT F_PRDID FROM TBLOPPVSPRD WHERE F_OPPID = ") + FrameQuery::quoted(oppId)
                          + QStringLiteral(" GROUP BY F_PRDID HAVING COUNT(*) > 1"));
    if (!repeated.ok())
        return repeated.error();
    return repeated.value() ? Status(makeError(errors::DuplicatedOpportunityProducts)) : Status();
}

// Only products with F_ISEFFECTIVE = 1 come across: of three listed products with one not
// effective, two lines are made. Both currency columns take the opportunity's currency, and no
// price column is set here.
Status DataCenter::itemsFromOpportunity(const QString& newDocId, const QString& oppId)
{
    return execute(QStringLiteral("INSERT TBLQTITEM ( F_HOSTRECID, F_PRDID, F_PRDCOUNT, F_CATCURRIDX, F_NETCURRIDX )")
                   + kCrLf + QStringLiteral("SELECT ") + FrameQuery::quoted(newDocId)
                   + QStringLiteral(", V.F_PRDID, V.F_PRDCOUNT, O.F_OPPCURRIDX, O.F_OPPCURRIDX") + kCrLf
                   + QStringLiteral("FROM TBLOPPVSPRD AS V INNER JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = V.F_OPPID "
                                    "INNER JOIN TBLPRODUCT AS P ON P.F_PRDID = V.F_PRDID")
                   + kCrLf + QStringLiteral("WHERE V.F_OPPID = ") + FrameQuery::quoted(oppId)
                   + QStringLiteral(" AND P.F_ISEFFECTIVE = 1"));
}

// Opens no transaction itself, because updateOppSteps starts one once its checks are through. The
// call is logged after any success, including those where there was nothing to update.
qint32 DataCenter::UpdateOpp(qint32 BasedOnEntity, const QString& RecordID)
{
    return write([&]() -> Status {
        if (const Status s = updateOppSteps(BasedOnEntity, RecordID); !s.ok())
            return s;
        logCall(observa::dcUpdateOpp, {QString::number(BasedOnEntity), RecordID});
        return {};
    });
}

Status DataCenter::updateOppSteps(qint32 basedOnEntity, const QString& recordId)
{
    const bool quotation = basedOnEntity == observa::ertQuotation;
    // Any other entity kind counts as a success with nothing written.
    if (!quotation && basedOnEntity != observa::ertContract)
        return {};
    // Quotation and contract differ in table, currency and rate columns; the rest of the method is
    // written once over these three names.
    const QString table = quotation ? QStringLiteral("TBLQTLIST") : QStringLiteral("TBLSLCNTRCT");
    const QString currency = quotation ? QStringLiteral("F_QTLCURRIDX") : QStringLiteral("F_SCCURRIDX");
    const QString rate = quotation ? QStringLiteral("F_QTLCURREXRT") : QStringLiteral("F_SCCURREXRT");
    auto found = tableInfo(table);
    if (!found.ok())
        return found.error();
    const QString docFilter = found.value()->RecIDField + QStringLiteral(" = ") + FrameQuery::quoted(recordId);
    auto rows = db::DialectStatements::query(*m_connection, QStringLiteral("SELECT F_OPPID FROM ") + table
                                                                 + QStringLiteral(" WHERE ") + docFilter);
    if (!rows.ok())
        return rows.error();
    // A document that does not exist is an error, while one that exists without an opportunity,
    // tested next, is a success with nothing to do.
    if (rows.value().recordCount() == 0)
        return makeError(errors::RecordNotFound);
    const Variant opportunity = rows.value().value(0, 0);
    if (opportunity.isNull())
        return {};
    const QString oppLiteral = FrameQuery::quoted(opportunity.displayText());
    const QString oppFilter = QStringLiteral("( F_OPPID = ") + oppLiteral + QStringLiteral(" )");

    // The user must be able to work on the opportunity: it exists and is the user's to change.
    auto oppEntry = tableInfo(kOpportunity);
    if (!oppEntry.ok())
        return oppEntry.error();
    auto exists = probe(QStringLiteral("SELECT TOP 1 NULL FROM TBLOPPORTUNITY WHERE ") + oppFilter);
    if (!exists.ok())
        return exists.error();
    if (!exists.value())
        return makeError(errors::OpportunityNotUpdatable);
    if (const Status s = checkUpdatable(kOpportunity, *oppEntry.value(), QStringLiteral("FROM TBLOPPORTUNITY"), oppFilter);
        !s.ok()) {
        const quint32 number = s.error().number;
        // These two refusals concern the opportunity, not the document the caller named, so they
        // are reported as OpportunityNotUpdatable. Other errors, such as a failed query, pass
        // through unchanged.
        if (number == errors::UpdateNotAllowed.number || number == errors::LockedNotModifiable.number)
            return makeError(errors::OpportunityNotUpdatable);
        return s;
    }

    const QString user = QString::number(uid());
    // Ends with the bracket that closes a subselect. Each use below opens it with ( SELECT and one
    // column, as in ( SELECT F_TTVALUE FROM TBLQTLIST WHERE ... ).
    const QString fromDoc = QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + docFilter + QStringLiteral(" )");
    // Started only after the checks, so a refused call gets no further than reading.
    MethodTransaction transaction(*this);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    // The order matters: the old product rows are deleted before the new ones go in, because both
    // carry the same F_OPPID and a later delete would remove the fresh rows too. The forecast
    // update touches only the calling user's row; without such a row it changes nothing and none
    // is created.
    for (const QString& text : {
             QStringLiteral("UPDATE TBLOPPFORECAST WITH( ROWLOCK )") + kCrLf + QStringLiteral("SET F_OFCCURRIDX = ( SELECT ")
                 + currency + fromDoc + QStringLiteral(", F_OFCEXRATE = ( SELECT ") + rate + fromDoc
                 + QStringLiteral(", F_OFCREVENUE = ( SELECT F_TTVALUE") + fromDoc + kCrLf
                 + QStringLiteral("WHERE F_OPPID = ") + oppLiteral + QStringLiteral(" AND F_UID = ") + user,
             QStringLiteral("DELETE TBLOPPVSPRD WHERE F_OPPID = ") + oppLiteral,
             QStringLiteral("INSERT TBLOPPVSPRD ( F_RECID, F_PRDID, F_PRDCOUNT, F_DESCRIPT, F_OPPID, F_CNTCTID, F_ACCID, "
                            "F_REFPRICE, F_REFCURRID )")
                 + kCrLf
                 + QStringLiteral("SELECT NEWID(), L.F_PRDID, L.F_PRDCOUNT, L.F_DESCRIPT, D.F_OPPID, D.F_CNTCTID, D.F_ACCID, "
                                  "L.F_NETPRICE, L.F_NETCURRIDX")
                 + kCrLf + QStringLiteral("FROM TBLQTITEM AS L INNER JOIN ") + table
                 + QStringLiteral(" AS D ON D.") + found.value()->RecIDField + QStringLiteral(" = L.F_HOSTRECID") + kCrLf
                 + QStringLiteral("WHERE L.F_HOSTRECID = ") + FrameQuery::quoted(recordId)}) {
        if (const Status s = execute(text); !s.ok())
            return s;
    }
    // Tables marked for tracing record who changed the row and when, and raise F_MDFCOUNT by one.
    // It is part of the same transaction, so the mark and the rebuilt product list are committed
    // together.
    if (oppEntry.value()->TRACEUPDATING) {
        if (const Status s = execute(QStringLiteral("UPDATE TBLOPPORTUNITY WITH( ROWLOCK )") + kCrLf
                                     + QStringLiteral("SET F_MRMPSNID = ") + user
                                     + QStringLiteral(", F_MRMTIME = GETDATE(), F_MDFCOUNT = F_MDFCOUNT + 1") + kCrLf
                                     + QStringLiteral("WHERE ") + oppFilter);
            !s.ok())
            return s;
    }
    // The commit's own result is the answer, so UpdateOpp does not log a call whose commit failed.
    return transaction.commit();
}

} // namespace qv::datahost
