// ClsExpenseItemHotels: the controller of the nights of the current expense item when its type is a
// hotel type, one instance from start-up to shut-down. It owns the nights data source and the
// contacts chosen for a night not yet stored, follows the items data source of the item controller
// (another item reads its nights again; another item currency is shown in every night), gives new
// nights the item's key, charge number, account and opportunity, keeps every night within the item's
// dates, saves a night with its contacts in one server transaction and reads the item's total back
// from the database after its nights were saved. ButtonEvents and TextEvents are the night fields'
// editors, also for the currency pop-up's own sheet.
#pragma once

#include "contactedrows.h"

#include <QObject>

namespace qv::expenses {

class ClsExpenseItemHotels : public QObject, public ContactedRows {
    Q_OBJECT
public:
    explicit ClsExpenseItemHotels(QObject* parent = nullptr);
    ~ClsExpenseItemHotels() override;

    // The nights of the current item (their events are handled here).
    datasource::ClsRecordset ExpenseItemHotels;

    // The items data source whose current item's nights are listed (the item controller's); not
    // owned, none: no nights. Followed from the next opening on.
    void setItemHost(datasource::ClsRecordset* items) { setHost(items); }

    // The save of the current night by the data source's edit status, a new night with its contacts:
    // 0 saved, 1 failed (the edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveExpenseItemHotelsToDB();

    // Saves the current night, then the item, and copies the item's total from the database into
    // it: false when done or when there was no item, true when a save, the read or finding the item
    // failed (text 367 under 366 for an item not found); a failure rolls back what is open and reads
    // the items again.
    bool UpdateTotal();

private:
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] bool openCycle() override;
    [[nodiscard]] QString masterKey() const override;
    // A new night takes the item's key, charge number, account and opportunity.
    void newRowAfter() override;
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override;
    void hostValueChange(qint32 col) override;
    void buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form) override;
    void textEvents(QWidget* form, const QString& fieldName, const QString& textValue, const controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm) override;
};

} // namespace qv::expenses
