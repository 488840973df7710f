// ClsExpenseItemHotels: the controller of the nights of the current expense item when its type is a
// hotel type, one instance from start-up to shut-down. It owns the nights data source and the
// contacts chosen for a night not yet stored, follows the items data source of the item controller
// (another item reads its nights again; another item currency is shown in every night), gives new
// nights the item's key, charge number, account and opportunity, keeps every night within the item's
// dates, saves a night with its contacts in one server transaction and reads the item's total back
// from the database after its nights were saved. ButtonEvents and TextEvents are the night fields'
// editors, also for the currency pop-up's own sheet.
#pragma once

#include "childrowkinds.h"
#include "currencysheetport.h"
#include "contactedrows.h"

#include <QObject>

#include <memory>

namespace qv::expenses {

class ClsExpenseItemHotels : public QObject,
                             public ContactedRows,
                             public popups::PopupEventsHandler {
    Q_OBJECT
public:
    explicit ClsExpenseItemHotels(QObject* parent = nullptr);
    ~ClsExpenseItemHotels() override;

    // The nights of the current item (their events are handled here).
    datasource::ClsRecordset ExpenseItemHotels;

    // The items data source whose current item's nights are listed (the item controller's); not
    // owned, none: no nights. Followed from the next opening on.
    void setItemHost(datasource::ClsRecordset* items);


    // The night fields' editors (the nights grid), form: the window that owns the pop-up.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;
    // PopupEventsHandler: the same editors for the currency pop-up's sheet.
    void ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm) override;
    void TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                    bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode) override;

    // The save of the current night by the data source's edit status, a new night with its contacts:
    // 0 saved, 1 failed (the edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveExpenseItemHotelsToDB();

    // Saves the current night, then the item, and copies the item's total from the database into
    // it: false when done or when there was no item, true when a save, the read or finding the item
    // failed (text 367 under 366 for an item not found); a failure rolls back what is open and reads
    // the items again.
    bool UpdateTotal();

private:
    class Events;
    friend class Events;

    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] bool openCycle() override;
    [[nodiscard]] QString masterKey() const override;
    void presetNew();
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel);
    void hostValueChange(qint32 col) override;
    void buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form);
    void textEvents(QWidget* form, const QString& fieldName, const QString& textValue, const controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm);

    std::unique_ptr<Events> m_events;
};

} // namespace qv::expenses
