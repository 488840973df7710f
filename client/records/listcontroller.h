// ListController: a record controller whose screens bind one main list (price lists, products,
// quotations, the sales documents and their templates). On top of the declaration it opens the list's scopes
// (0 while open only leaves query mode; a scope read anew applies the screen's starting query where
// declared; a controller of one scope opens it for any scope asked), hands the field buttons and
// typed text to the controller's field table, checks a typed value (takesTyped, then the
// controller's own rule) and answers the list's updates with the controller's save, which is the
// base's one-row save in its own transaction with the server's stamps read back.
#pragma once

#include "recordcontroller.h"

#include <functional>
#include <memory>
#include <optional>

namespace qv::records {

class ListController : public RecordController {
public:
    ~ListController() override;
    ListController(const ListController&) = delete;
    ListController& operator=(const ListController&) = delete;

    // EntityController. 0 while closed opens the first declared scope; 0 while open only leaves
    // query mode; another scope reads its definitions when it changes. 0, or -1 when the scope is
    // unknown or its definitions or starting query could not be read.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override { closeSources(); }

    // The field editors of the controller's table (none: nothing opens, every text is taken).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

protected:
    ListController();

    // Declares the controller (its main list, a member of the controller) and follows the list's
    // typing and updates; called by the constructor's body.
    void declareList(Declaration declaration);
    // Closes the list and stops following it; called by the destructor's body.
    void leaveList();

    // The table of the list's field editors; none by default.
    [[nodiscard]] virtual const fieldevents::FieldEvents* fieldTable() const { return nullptr; }
    // A value typed into the current row that takesTyped let through (checked as the field takes
    // it): cancel refuses it. Nothing more by default.
    virtual void checkTyped(const QString& fieldName, const Variant& checked, bool& cancel)
    {
        (void)fieldName;
        (void)checked;
        (void)cancel;
    }
    // The save of the current row, the answer of the list's update: 0 saved, 1 failed (the edit
    // stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] virtual qint32 saveList() = 0;

    // What saveListRow does beside the row.
    struct ListSave {
        // Steps inside the transaction before the row is written (rows the row names); none: none.
        std::function<qint32(SaveTransaction& save)> before{};
        // Steps inside the transaction before a deleted row goes (its rows keyed by another column
        // than the row's key); none: none.
        std::function<qint32(SaveTransaction& save, const QString& key)> beforeDelete{};
        // Whether a deletion the server did not carry out brings the row back (Refused), so that
        // the list never shows a record gone that is still stored; false: the edit stays.
        bool refusedDeletionComesBack = false;
    };
    // The current row written by saveRow inside a transaction of its own opened under source, the
    // stamps read back once saved: the answer; stored: the key saved (Saved only); adding: whether
    // the row was new.
    qint32 saveListRow(const QString& source, const RowTable& table, QString& stored, bool& adding, const ListSave& steps);
    qint32 saveListRow(const QString& source, const RowTable& table, QString& stored, bool& adding);

private:
    class ListEvents;
    std::unique_ptr<ListEvents> m_listEvents;
};

} // namespace qv::records
