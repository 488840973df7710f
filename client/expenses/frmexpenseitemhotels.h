// FrmExpenseItemHotels: the nights of one hotel expense item. The item sheet on top over the items
// data source, the nights grid below over the nights data source. In the scope of the user's own
// reports item and nights are edited, "Another Night" adds the night after the last one and "Total"
// reads the item's total back after its nights were saved; in every other scope nothing is edited.
// While the screen is open the item's type cannot be changed.
#pragma once

#include "childform.h"
#include "gridlistener.h"
#include "recordscreens.h"

#include <memory>
#include <optional>

namespace qv::grid {
class Grid;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::expenses {

class ClsExpense;
class ClsExpenseItems;
class ClsExpenseItemHotels;

class FrmExpenseItemHotels : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FrmExpenseItemHotels";

    // Registers the screen's factory over the three controllers (not owned); none removes it.
    static void registerScreen(ClsExpense* expense, ClsExpenseItems* items, ClsExpenseItemHotels* nights);

    FrmExpenseItemHotels(ClsExpense* expense, ClsExpenseItems* items, ClsExpenseItemHotels* nights,
                         QWidget* parent = nullptr);
    ~FrmExpenseItemHotels() override;

    [[nodiscard]] sheets::RecordSheet* ExpenseItem1() const { return m_item; }
    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }

    // The places (twips) of the item sheet (a third) and, below it as placed, the grid (two thirds)
    // in a window of w x h twips at x, y twips per pixel; none at 50 pixels wide or high or smaller.
    using Layout = records::recordscreens::SheetAbove;
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y,
                                                        const records::recordscreens::SheetReadBack& sheetReadBack);

    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // Adds a night dated the day after the current night, or after the server's date on an empty
    // grid; a current night without a date gives the new one none.
    void AnotherNight();
    // The server's date as a day number (tests give their own); none: the command sets no date.
    using Today = std::function<std::optional<double>()>;
    void setToday(Today today) { m_today = std::move(today); }

    // GridListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    void ChangenSelectedRecordset() override;
    void UserCommand(const QString& Name) override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ItemEvents;
    [[nodiscard]] bool bound() const;
    [[nodiscard]] bool refuseLeaving(bool sheet);
    void restoreTypeEdit();

    ClsExpense* m_expense = nullptr;
    ClsExpenseItems* m_items = nullptr;
    ClsExpenseItemHotels* m_nights = nullptr;
    sheets::RecordSheet* m_item = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<ItemEvents> m_itemEvents;
    // The Edit flag the item type had when the screen opened; none before the type was locked.
    std::optional<bool> m_typeEdit;
    Today m_today;
    bool m_bound = false;
};

} // namespace qv::expenses
