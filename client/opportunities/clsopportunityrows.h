// ClsOpportunityRows: the rows of one table that belong to the opportunity current in the
// opportunity list (the host, named by the program and followed while open): its products
// (TBLOPPVSPRD, each with a key of its own) and its competitors (TBLOPPCPTT, one row per competitor
// account, addressed by opportunity and account). Another opportunity reads the rows again; without
// one there are none and the server is not asked. A new row takes the opportunity's key (and for
// products its account); every change is saved in its own server transaction, a deletion is asked
// first. The rows' fields are picked: a product from our company's active products, a competitor
// from the accounts, the threat rank from its list, a note in the text editor. A competitor row also
// shows the competitor's products (read-only).
#pragma once

#include "hostlink.h"
#include "recordcontroller.h"

#include <QObject>

#include <memory>

namespace qv::opportunities {

class ClsOpportunityRows : public QObject, public records::RecordController {
    Q_OBJECT
public:
    enum class Kind { Products, Competitors };
    explicit ClsOpportunityRows(Kind kind, QObject* parent = nullptr);
    ~ClsOpportunityRows() override;

    // The rows of the current opportunity (their events are handled here).
    datasource::ClsRecordset RowsRecordset;

    // The opportunity list whose current record's rows are listed (not owned); none: no rows.
    void setOpportunityHost(datasource::ClsRecordset* opportunities) { m_link.name(opportunities); }
    [[nodiscard]] Kind kind() const { return m_kind; }

    // EntityController. Any scope lists the rows of the host's current opportunity (the definitions
    // read on the first opening) and lands on IDValue: 0, or -1 on failure.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The save of the current row by the list's edit status: 0 saved, 1 failed (the edit stays),
    // 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveRowsToDB();

private:
    class Events;
    [[nodiscard]] QString masterKey() const override;
    // After every read: the threat's Chinese name in its column under a Chinese interface.
    void rowsRead();
    // The competitor rows' products column: each competitor's products as the server lets the user
    // read them for this opportunity (read-only, never saved).
    void showCompetitorProducts();
    [[nodiscard]] qint32 saveCompetitor();
    void newRowAfter();
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);

    Kind m_kind;
    records::HostLink m_link;
    std::unique_ptr<Events> m_events;
    bool m_opened = false;
    // The competitor account a stored competitor row was read under (its address while it changes).
    QString m_storedCompetitor;
};

} // namespace qv::opportunities
