// The rows of one price list that its tabs show beside its sheet: ClsPriceItems, the list's products
// with their prices (TBLPRICEITEM, one row a product), and ClsPriceDiscounts, the quantity
// discounts of the item current in the items list (TBLDCTITEM). One instance each from start-up to
// shut-down; the items follow the price list current on the tab's sheet, the discounts the item
// current in the items list. Every added, changed or deleted row is written at once in a server
// transaction of its own; the server refuses a change of an approved (locked) list and of a list the
// user may not change; a locked list's rows open read-only, and an edit that starts all the same is
// refused before it goes further (text 403).
#pragma once

#include "childrows.h"

#include <memory>

namespace qv::pricelists {

class ClsPriceItems : public records::ChildRows {
public:
    ClsPriceItems();
    ~ClsPriceItems() override;

    datasource::ClsRecordset& PriceItemsRecordset;

    // The product is picked (own products, by name) or typed by its whole name.
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // The save of the current item for the price list: 0 saved, 1 failed (kept), 2 refused (undone;
    // a product the list names already too). A deleted item takes its discounts with it, a changed
    // product moves them to the new one.
    [[nodiscard]] qint32 m_SavePriceItemToDB(const QString& priceListID);

protected:
    [[nodiscard]] qint16 openRows() override;
    [[nodiscard]] qint32 saveCurrent(qint32) override { return m_SavePriceItemToDB(m_master); }
    void lockedRefusal() override;
};

class ClsPriceDiscounts : public records::ChildRows {
public:
    ClsPriceDiscounts();
    ~ClsPriceDiscounts() override;

    datasource::ClsRecordset& PriceDiscountsRecordset;

    // The save of the current discount of the item current in the host list: 0 saved, 1 failed
    // (kept), 2 refused (undone).
    [[nodiscard]] qint32 m_SavePriceDiscountToDB();

    // Whether a discount from quantity `from` may reach `upTo`: no limit, or one not below the start.
    [[nodiscard]] static bool rangeHolds(const Variant& from, const Variant& upTo);

    // The price lists whose current one the items belong to (not owned; none: not known), whose
    // lock the discounts follow as the items do.
    void setPriceLists(datasource::ClsRecordset* lists) { m_lists = lists; }

protected:
    [[nodiscard]] qint16 openRows() override;
    // The discounts of the host's item: its price list is the frame's master, its product the
    // condition; an item not stored yet has none (the server is not asked).
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] qint32 saveCurrent(qint32) override { return m_SavePriceDiscountToDB(); }
    // The discounts lock with the price list their item stands on.
    [[nodiscard]] datasource::ClsRecordset* lockHost() const override { return m_lists; }
    void lockedRefusal() override;

private:
    class Events;
    std::unique_ptr<Events> m_events;
    datasource::ClsRecordset* m_lists = nullptr;
};

} // namespace qv::pricelists
