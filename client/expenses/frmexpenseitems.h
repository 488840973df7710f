// FrmExpenseItems: one expense report with its items. The report sheet on top, the items grid in the
// middle and the item sheet at the bottom, grid and item sheet over the one items data source. The
// scope the report controller holds decides what may be done: the user's own reports are edited here
// (with the total refreshed and the audit asked for), the reports awaiting the user's audit are
// approved or rejected, every other scope is read only. Between grid and item sheet only the field
// being edited is committed; leaving either for the report sheet saves the item.
#pragma once

#include "childform.h"
#include "gridlistener.h"

#include <memory>
#include <optional>

#include <QRectF>

namespace qv::grid {
class Grid;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::expenses {

class ClsExpense;
class ClsExpenseItems;

class FrmExpenseItems : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FrmExpenseItems";

    // Registers the screen's factory over the two controllers (not owned); none removes it.
    static void registerScreen(ClsExpense* expense, ClsExpenseItems* items);

    FrmExpenseItems(ClsExpense* expense, ClsExpenseItems* items, QWidget* parent = nullptr);
    ~FrmExpenseItems() override;

    [[nodiscard]] sheets::RecordSheet* Expense1() const { return m_report; }
    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    [[nodiscard]] sheets::RecordSheet* ExpenseItem1() const { return m_item; }

    // The three bands (twips) of the report sheet, the grid and the item sheet in a window of w x h
    // twips at x, y twips per pixel; none when the window is 50 pixels wide or high or smaller.
    struct Layout {
        QRectF report, grid, item;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y);

    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // Whether the focus must stay on control (the grid or a sheet) as it moves to target: a pop-up
    // is open, or the save the move asks for failed (the whole record towards the report sheet or
    // from it, only the edited field between grid and item sheet).
    [[nodiscard]] bool refuseLeaving(QWidget* control, QWidget* target);

    // GridListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    void ChangenSelectedRecordset() override;

    // The report sheet's user commands.
    void reportCommand(const QString& name);

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ReportEvents;
    class ItemEvents;
    [[nodiscard]] bool bound() const;
    void placeControls();

    ClsExpense* m_expense = nullptr;
    ClsExpenseItems* m_items = nullptr;
    sheets::RecordSheet* m_report = nullptr;
    grid::Grid* m_grid = nullptr;
    sheets::RecordSheet* m_item = nullptr;
    std::unique_ptr<ReportEvents> m_reportEvents;
    std::unique_ptr<ItemEvents> m_itemEvents;
    bool m_bound = false;
};

} // namespace qv::expenses
