// ClsSalesTree: the controller of one kind of record with a combined document, the part a sales
// document (proposal, contract) and its template share. A kind is its table, key and name column,
// its field definitions, rights module and list frames (Spec); the lists are the records base's
// scopes of those frames, a row is saved by the base's one-row save in one server transaction with
// the server's stamps read back, and "CombinedDocument" opens the current row's own tree in the
// document window (saved first). A document adds the master records its tabs follow, its audit and
// sharing (ClsSalesDocument); a template is the tree without a master record, copied and renamed on
// its one list (ClsSalesTemplate). The lists, field editors and save are the records base's list
// controller.
#pragma once

#include "listcontroller.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace qv::fieldevents {
class FieldEvents;
}

namespace qv::proposals {

class FrmDocumentTree;

class ClsSalesTree : public QObject, public records::ListController {
    Q_OBJECT
public:
    // What tells one kind from another.
    struct Spec {
        QString controller; // the registry's name ("ClsProposal")
        QString table;      // TBLPROPOSAL
        QString key;        // F_PPSID
        QString nameField;  // F_PPSNAME
        QString fields;     // the ViewFields key of the lists and tabs
        qint32 module = 0;  // the rights module
        // The frames of the lists, 0 where the kind has none: the own list (scope 1; a template's
        // one list), the team's (2), all (3), those awaiting the user's opinion (4), the user's
        // discarded ones (8), and the account's, contact's and opportunity's tabs (5, 6, 7).
        qint32 myList = 0;
        qint32 teamList = 0;
        qint32 allList = 0;
        qint32 auditList = 0;
        qint32 recycleList = 0;
        qint32 accountList = 0;
        qint32 contactList = 0;
        qint32 opportunityList = 0;
        // The number the server gives a new document (empty: none).
        QString numberField = {};
        // The currency index a new document starts in, the user's own (empty: none).
        QString currencyIndex = {};
        // The figures the server computes: shown as stored after each save, whatever was typed.
        QStringList serverFigures = {};
    };

    // The kinds: the two documents and their templates (no master record, audit or number).
    [[nodiscard]] static const Spec& proposals();
    [[nodiscard]] static const Spec& contracts();
    [[nodiscard]] static const Spec& proposalTemplates();
    [[nodiscard]] static const Spec& contractTemplates();

    ~ClsSalesTree() override;

    [[nodiscard]] const Spec& spec() const { return m_spec; }

    // "CombinedDocument" and the kind's own words (runTreeWord); an exception is reported.
    bool runCommand(const QString& word) override;
    // The current row, saved first, in its document window, which is answered (none when there is
    // no stored row).
    FrmDocumentTree* openDocumentTree();

protected:
    explicit ClsSalesTree(Spec spec, QObject* parent);

    // Declares rows (the controller's member, named member for the pop-ups) as the main source,
    // keyed and listed by the kind's `Spec` (a list starts with the screen's query where startingQuery says
    // so), with what declaration adds; called by the constructor's body.
    void declareTree(datasource::ClsRecordset& rows, const QString& member, bool startingQuery, Declaration declaration);

    // A list word of the kind's own: true when it took it.
    virtual bool runTreeWord(const QString& word) = 0;

    // The first row of select shown in fields, column by column, as stored.
    static void showStored(const QString& select, const QList<datasource::ClsFields*>& fields);

private:
    Spec m_spec;
};

} // namespace qv::proposals
