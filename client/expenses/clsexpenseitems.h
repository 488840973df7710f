// ClsExpenseItems: the controller of the items of the current expense report, one instance from
// start-up to shut-down. It owns the items data source and the contacts chosen for an item not yet
// stored, follows the report data source of the report controller (another report reads its items
// again; another total currency sign is shown in every item), gives new items the report's account,
// opportunity, charge number and currency, checks changes (dates in order, another account drops
// the opportunity), keeps the amount in the report's currency, locks the type of a hotel item that
// has nights, saves every change with a new item's contacts in one server transaction and copies
// the report's totals back from the database. ButtonEvents and TextEvents are the item fields'
// editors (clsexpenseitemsfields.cpp), also for the item currency pop-up's own sheet.
#pragma once

#include "contactedrows.h"

#include <QObject>

namespace qv::expenses {

class ClsExpenseItems : public QObject, public ContactedRows {
    Q_OBJECT
public:
    explicit ClsExpenseItems(QObject* parent = nullptr);
    ~ClsExpenseItems() override;

    // The items of the current report (their events are handled here).
    datasource::ClsRecordset ExpenseItemsRecordset;

    // The report data source whose current report's items are listed (the report controller's);
    // not owned, none: no items. Followed from the next opening on.
    void setReportHost(datasource::ClsRecordset* reports) { setHost(reports); }

    // The save of the current item by the data source's edit status, a new item with its contacts:
    // 0 saved, 1 failed (the edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveExpenseItemsToDB();

    // Saves the current item, then the report, and copies the report's totals from the database into
    // it. A save that did not succeed, a report not found (text 367 under 366) or a failed read
    // rolls back what is open and reads the reports again.
    void RefreshTotal();

private:
    [[nodiscard]] bool openCycle() override;
    [[nodiscard]] qint16 beforeRead() override;
    void presetFromReport();
    [[nodiscard]] QString masterKey() const override;
    void modifyBefore(const QString& fieldName, const Variant& value, bool& cancel) override;
    void modifyAfter() override;
    // A hotel item that has nights keeps its type, and its amount is the nights' sum: typing one is
    // refused with a word saying so, rather than taken and overwritten when the nights are totalled.
    void recordPointerChange() override;
    void hostValueChange(qint32 col) override;
    void buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form) override;
    void textEvents(QWidget* form, const QString& fieldName, const QString& textValue, const controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm) override;

    bool m_amountFromNights = false; // the current item is a hotel item with nights
};

} // namespace qv::expenses
