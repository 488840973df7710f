// The records by category: ClsCategoriesOpportunity, ClsCategoriesAccount and ClsCategoriesContact,
// one class over a table, one instance of each from start-up to shut-down. The list holds one row
// per assignment of a category to a record of the kind, joined with the record's own columns, for
// browsing: opened once per screen, it lands on IDValue (a category key) also when open, fetches by
// the list's own condition and order, answers the time with the server's and the field buttons
// with pickers and viewers; nothing is saved through it and no typed text is handled.
#pragma once

#include "recordcontroller.h"

#include <QList>
#include <QObject>

#include <memory>

namespace qv::categories {

// A QObject too: the child-row and currency pop-ups are handed the controller as their parent.
class ClsCategoriesRecords : public QObject, public records::RecordController {
    Q_OBJECT
public:
    enum class Kind { Opportunity = 1, Account = 2, Contact = 3 };
    struct Table {
        Kind kind = Kind::Account;
        QString instance{}; // the registry's name ("ClsCategoriesAccount")
        QString view{};     // definitions and grid titles
        qint32 listId = 0;
        QString keyColumn{};
        QString sheet{};    // the record sheet and its titles
        qint32 pickerCode = 0;
    };
    [[nodiscard]] static const QList<Table>& tables();
    [[nodiscard]] static const Table& tableOf(Kind kind);

    explicit ClsCategoriesRecords(Kind kind);
    ~ClsCategoriesRecords() override;

    datasource::ClsRecordset CategoryRecordset;

    [[nodiscard]] const Table& table() const { return m_table; }

    // The first call after creation or a close reads the definitions (failure: -1), applies the
    // screen's starting query and fetches; every call moves to the first row whose F_CATID is
    // IDValue (no such row: no move). 0 when open.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

private:
    const Table& m_table;
};

} // namespace qv::categories
