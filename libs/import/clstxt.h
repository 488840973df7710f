// clsTXT: the record importer. The run hands it one value record at a time (the entry CurrentRecordNo
// of the array of the import type) and calls one of the three conflict rules: ImportReject refuses a
// record that has a duplicate on the server, ImportOverwrite overwrites the duplicate, ImportCreate
// adds the record without looking. A record without its required values is refused before anything
// is asked of the server. Every refused or failed record is written to the import log and counted as
// failed; nothing that goes wrong with one record ends the run.
//
// All server work goes through the session's DataCenter: lookups outside any transaction, ordered by
// key so that the first of several matches is always the same one, and the writes of one record in
// one transaction that is committed before the record counts. Every value reaches the statement
// text as a literal of the shared SQL literal helpers; dates and numbers are written as what they
// parse to. An overwrite changes only the fields the file maps: a field no column is assigned to
// keeps its stored value, a mapped but empty cell sets NULL.
#pragma once

#include "importsession.h"

#include "result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qv::import {

namespace detail {
struct ListField;
}

class ClsTXT {
public:
    explicit ClsTXT(ImportSession& session) : m_session(session) {}

    // The three conflict rules; each reads CurrentImportType and CurrentRecordNo and never fails
    // towards the run.
    void ImportReject();
    void ImportOverwrite();
    void ImportCreate();

    // What the last record's lookup found (empty: nothing) and the lists built for it; kept for the
    // log and for tests.
    QString FoundContactID;
    QString FoundAccountID;
    QString FoundContactAddressID;
    QString FoundProductID;
    QString SetList;
    QString ContactFieldList;
    QString ContactValueList;
    QString AccountFieldList;
    QString AccountValueList;
    QString ProductFieldList;
    QString ProductValueList;

private:
    enum class Rule { Reject, Overwrite, Create };
    void importRecord(Rule rule);
    [[nodiscard]] bool hasRequiredValues();
    [[nodiscard]] Status find();
    [[nodiscard]] QString found() const;
    [[nodiscard]] Status update();
    [[nodiscard]] Status insert();
    void failed(const ErrorInfo& error);
    void logFailed(const QString& key);
    // The insert and SET lists of the current record: keys first (always inserted, never
    // overwritten), then fields; fieldList and valueList take the joined insert lists.
    [[nodiscard]] Status buildRecordLists(std::initializer_list<const char*> keys, const QList<detail::ListField>& fields,
                                          QString& fieldList, QString& valueList);
    // Overwrites the found row of table (its key column keyColumn) with the SET list in one
    // transaction; a file that maps nothing the overwrite may change leaves it as it is.
    [[nodiscard]] Status overwriteFound(const QString& table, const QString& keyColumn, const QString& id);
    // Counts an added record: incomplete (and logged) when part of it could not be stored.
    void countAdded(bool incomplete);

    // Accounts.
    [[nodiscard]] Status FindAccount();
    [[nodiscard]] Status BuildAccountLists();
    [[nodiscard]] Status UpdateAccount();
    [[nodiscard]] Status InsertAccount();
    // Contacts.
    [[nodiscard]] Status FindContact();
    [[nodiscard]] Status BuildContactLists();
    [[nodiscard]] Status UpdateContact();
    [[nodiscard]] Status InsertContact();
    // Products.
    [[nodiscard]] Status FindProduct();
    [[nodiscard]] Status BuildProductLists();
    [[nodiscard]] Status UpdateProduct();
    [[nodiscard]] Status InsertProduct();

    ImportSession& m_session;
    QStringList m_setItems;
    QStringList m_fields;
    QStringList m_values;
};

// Adds the account-information row of a new account (the installation's title set) inside the
// caller's transaction.
[[nodiscard]] Status InsertAccountInfo(ImportSession& session, const QString& AccountID);

} // namespace qv::import
