// What the sales-method and stage controllers share: the controller part of one list read by a
// select of its own (SalesRowsController), a key as the whole number it must be, the question
// before a deletion (refused for a record other records refer to), a name already taken in the
// table, the key of a new row read back by its name, the description's editor, and the information
// window of their own texts.
#pragma once

#include "recordcontroller.h"
#include "variant.h"

#include <QString>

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

protected:
    SalesRowsController();

    // Declares the list (the definitions view, read by openOnce) keyed keyField; called by the
    // constructor's body, since the list is a member of the controller.
    void declareRows(datasource::ClsRecordset& rows, const QString& keyField, const QString& view,
                     const QString& fetchSource);

    // The first opening's reads: false stops the opening (-1), and the next one tries again.
    [[nodiscard]] virtual bool openOnce() = 0;
    // After the list was closed, before it counts as closed.
    virtual void closed() {}
    // Whether the current row may be deleted (the question answered).
    [[nodiscard]] virtual bool mayDeleteRow() = 0;
    // The save of the current row: 0 saved, 1 failed (the edit stays), 2 refused by the server.
    [[nodiscard]] virtual qint32 saveCurrent() = 0;
    // The list's own events.
    virtual void mainFieldChange(const QString& fieldName) { (void)fieldName; }
    virtual void recordPointerChange() {}
    virtual void valueChange(qint32 col) { (void)col; }

private:
    class Events;

    std::unique_ptr<Events> m_events;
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

// The description button of a method or stage (its field descriptionField of ds): the text pop-up
// over form at rect; other fields nothing. A failure is shown.
void editDescription(const QString& fieldName, const QString& descriptionField, datasource::ClsRecordset& ds,
                     controls::Rect& rect, QWidget* form);

// Shows text (with %1 replaced by argument, when given) in the information window under "Info".
void showInformation(int text, const QString& argument = {});

} // namespace qv::salesmethods::salesrows
