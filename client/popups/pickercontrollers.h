// The controllers kept for pickers: the opportunity, account and contact controllers opened in
// their picker scope, the category-value picker and the category picker. The pick-or-new pop-up
// reaches each through one PickerController interface, found by its group; the client names the
// instances when its controllers exist (none named: that kind of pop-up fails its set-up).
//
// The pick kinds are a table: which group serves a kind, in which scope it opens, its key column,
// its column titles, which right lets the user create records there and whether the pop-up closes
// the controller's list when it unloads.
#pragma once

#include "controldefs.h"
#include "entitycontroller.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace qv::popups {

class PickerController : public client::EntityController {
public:
    // Typed text in a field of one of the list's rows (the pop-up is the parent form).
    virtual void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                            bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
    {
    }
    // The field button of one of the list's rows.
    virtual void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) {}
    // Closes the picker list (MyCloseRecordset).
    virtual void MyCloseRecordset() { closeRecordsets(); }
};

enum class PickerGroup { Opportunity, Account, Contact, CategoryValue, Category };

void setPickerController(PickerGroup group, PickerController* controller);
[[nodiscard]] PickerController* pickerController(PickerGroup group);

struct PickKind {
    qint32 kind = 0;
    PickerGroup group = PickerGroup::Account;
    std::optional<qint32> scope; // none: the controller's only one
    QString keyColumn;
    QString titles;
    qint32 newRightModule = 0;  // module whose own-record "new" right offers "New"; 0: never
    bool rowEvents = false;     // the rows' field buttons and texts go to the controller
    bool accountNameLocked = false; // ACC_SNAME may not be typed into the rows
    bool closesOnUnload = true;
};

[[nodiscard]] const QList<PickKind>& pickKinds();
[[nodiscard]] const PickKind* pickKind(qint32 kind);

} // namespace qv::popups
