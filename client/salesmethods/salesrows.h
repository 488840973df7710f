// What the sales-method and stage controllers share: the controller part of one list read by a
// select of its own and saved to one table (SalesRowsController: the table's names, the save by
// edit status, a name already taken, the question before a deletion, refused for a record other
// records refer to, the description's editor), a key as the whole number it must be, the key of a
// new row read back by its name, and the information window of their own texts.
#pragma once

#include "recordcontroller.h"
#include "variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qv::controls {
struct Rect;
}
namespace qv::client {
class MdlDataCenter;
}

namespace qv::salesmethods {

// The save answers and the list's types, as every controller of this folder names them.
using records::Failed;
using records::Refused;
using records::Saved;
using datasource::ClsFields;
using datasource::ClsRecordset;

// The key of a sales method, which its stages and quotas name as well.
inline const QString kMethodKey = QStringLiteral("F_SMETHODIDX");

// One list whose rows come by the controller's own select. The first opening after creation or a
// close reads what the list needs (openOnce; failure: -1) and applies the screen's starting query;
// every opening loads the rows and moves to the row whose key is IDValue when IDValue holds a Long
// (0 when open). A deletion is asked first (mayDeleteRow), and the list's updates are the
// controller's save (saveCurrent).
class SalesRowsController : public records::RecordController {
public:
    ~SalesRowsController() override;

    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }
    [[nodiscard]] bool isOpen() const { return m_open; }

    // The description opens the text pop-up; other fields nothing.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

protected:
    SalesRowsController();

    // What a list is read from and saved to.
    struct RowsTable {
        QString view;             // its field definitions, read by openOnce
        QString table;            // where a row is saved
        QString keyField;         // a whole number
        QString nameField;        // unique (within a method, for stages)
        QString descriptionField; // its button opens the text pop-up
        QString fetchSource;      // the source of a failed read's report
        QString saveSource;       // the source of a failed save's report
        int referencedText = 0;   // the refusal of deleting a row other records refer to
    };
    // Declares the list by its table; called by the constructor's body, since the list is a member
    // of the controller.
    void declareRows(datasource::ClsRecordset& rows, RowsTable table);
    [[nodiscard]] const RowsTable& rowsTable() const { return m_table; }

    // The writes of a save by the list's edit status, each within the save's transaction, answering
    // Saved or the save's failure: insert for a new row or a copy, remove for a deletion, modify for a
    // change; after follows any of them (none: nothing more).
    struct RowWrites {
        std::function<qint32(SaveTransaction&)> insert;
        std::function<qint32(SaveTransaction&)> remove;
        std::function<qint32(SaveTransaction&)> modify;
        std::function<qint32(SaveTransaction&)> after{};
    };
    // Within save: Saved when no row of the table other than the one keyed own (none: a new row)
    // bears name within scope (as namedRows); else as salesrows::nameFree, with takenText.
    [[nodiscard]] qint32 nameFree(SaveTransaction& save, const QString& name, const QString& scope,
                                  std::optional<qint32> own, int takenText) const;
    // The select of the rows of the table named name within scope (numbers only; empty: all).
    [[nodiscard]] QString namedRows(const QString& columns, const QString& name, const QString& scope = {}) const;
    // The save of the current row: 0 saved, 1 failed (the edit stays), 2 refused by the
    // server. A row in no edit status commits what is open.
    [[nodiscard]] qint32 saveByStatus(const RowWrites& writes);

    // The first opening's reads: false stops the opening (-1), and the next one tries again.
    [[nodiscard]] virtual bool openOnce() = 0;
    // After the list was closed, before it counts as closed.
    virtual void closed() {}
    // The save of the current row: 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] virtual qint32 saveCurrent() = 0;
    // The list's own events.
    virtual void mainFieldChange(const QString& fieldName) { (void)fieldName; }
    virtual void recordPointerChange() {}
    virtual void valueChange(qint32 col) { (void)col; }

private:
    class Events;

    // Whether the current row may be deleted: salesrows::mayDelete by the table.
    [[nodiscard]] bool mayDeleteRow();

    std::unique_ptr<Events> m_events;
    RowsTable m_table;
    bool m_open = false;
};

} // namespace qv::salesmethods

namespace qv::salesmethods::salesrows {

// The key as a whole number; none for Empty, Null, an empty text or anything that is no number.
[[nodiscard]] std::optional<qint32> keyOf(const Variant& value);

// Whether the row keyed key of table may be deleted: a row never saved (no key) goes unasked; one
// that other records refer to is refused with referencedText under "Info"; else the user is asked
// "Are you sure to delete this record?" and answers. A failed question to the server refuses after
// its report.
[[nodiscard]] bool mayDelete(client::MdlDataCenter* session, const QString& table, const Variant& key,
                             int referencedText);

// Whether select (a statement of the controller's own, its values quoted) finds a row; none when the
// read failed (the session keeps the error for the caller's report).
[[nodiscard]] std::optional<bool> anyRow(client::MdlDataCenter& session, const QString& select);

// Within save: Saved when select (the rows of another record of that name) finds none; a failed
// read fails the save; a name taken rolls the save back and is shown with takenText: Failed. A
// second record of one name would take the first one's key when read back.
[[nodiscard]] qint32 nameFree(records::RecordController::SaveTransaction& save, const QString& select,
                              const QString& name, int takenText);

// Within save, after an insert: keyField of the row select reads back (the one just inserted, by its
// unique name); none when it could not be read.
[[nodiscard]] std::optional<Variant> readBackKey(records::RecordController::SaveTransaction& save,
                                                 const QString& select, const QString& keyField);

// Shows text (with %1 replaced by argument, when given) in the information window under "Info".
void showInformation(int text, const QString& argument = {});

} // namespace qv::salesmethods::salesrows
