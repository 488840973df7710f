// ClsOpportunityRows: the rows of one table that belong to the opportunity current in the
// opportunity list (the host, named by the program and followed while open): its products
// (TBLOPPVSPRD, each with a key of its own) and its competitors (TBLOPPCPTT, one row per competitor
// account, addressed by opportunity and account). Another opportunity reads the rows again; without
// one there are none and the server is not asked. A new row takes the opportunity's key (and for
// products its account); every change is saved in its own server transaction, a deletion is asked
// first. The rows' fields are picked: a product from our company's active products, a competitor
// from the accounts, the threat rank from its list, a note in the text editor. A competitor row also
// shows the competitor's products (read-only). Rows change only while their opportunity may.
#pragma once

#include "childrows.h"

#include <QObject>

namespace qv::opportunities {

class ClsOpportunityRows : public QObject, public records::ChildRows {
    Q_OBJECT
public:
    enum class Kind { Products, Competitors };
    explicit ClsOpportunityRows(Kind kind, QObject* parent = nullptr);

    // The rows of the current opportunity.
    datasource::ClsRecordset& RowsRecordset;

    // The opportunity list whose current record's rows are listed (not owned); none: no rows.
    void setOpportunityHost(datasource::ClsRecordset* opportunities);
    [[nodiscard]] Kind kind() const { return m_kind; }

protected:
    [[nodiscard]] qint16 openRows() override;
    // After every read: the threat's Chinese name in its column under a Chinese interface.
    void rowsRead() override;
    // A stored row may name another competitor now: its products are read again.
    void rowWritten() override { showCompetitorProducts(); }
    // A new product row counts one piece until the user says otherwise.
    void newRow() override;
    // A row names its product or competitor; a product row is the opportunity's account's too.
    [[nodiscard]] bool newRowComplete() override;
    void newCells(sqlliteral::RowText& head) override;
    [[nodiscard]] const fieldevents::FieldEvents* rowFields() const override;

private:
    // The competitor rows' products column: each competitor's products as the server lets the user
    // read them for this opportunity (read-only, never saved).
    void showCompetitorProducts();

    Kind m_kind;
};

} // namespace qv::opportunities
