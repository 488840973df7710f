// What the sales-method and stage controllers share: a key as the whole number it must be, the
// question before a deletion (refused for a record other records refer to), a name already taken in
// the table, the key of a new row read back by its name, the description's editor, and the
// information window of their own texts.
#pragma once

#include "recordcontroller.h"
#include "variant.h"

#include <QString>

#include <optional>

class QWidget;

namespace qv::controls {
struct Rect;
}
namespace qv::client {
class MdlDataCenter;
}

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
