// FrmExpensesAuditExpense: the screen on which an auditor works through the expense reports awaiting
// his audit. The report sheet above the grid, both bound to the report controller's data source in
// the scope of the reports awaiting the user's audit; nothing is edited here, and the only actions
// are the two opinions, user commands of sheet and grid carried out by the controller on the
// current report (or the selected ones). Save has nothing to save; closing never saves.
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

class FrmExpensesAuditExpense : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FrmExpensesAuditExpense";

    // Registers the screen's factory over the controller (not owned); none removes it.
    static void registerScreen(ClsExpense* expense);

    explicit FrmExpensesAuditExpense(ClsExpense* expense, QWidget* parent = nullptr);
    ~FrmExpensesAuditExpense() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    [[nodiscard]] sheets::RecordSheet* Expense1() const { return m_sheet; }

    // The places (twips) of the sheet and, below the sheet as placed, the grid in a window of w x h
    // twips at x, y twips per pixel; none when the window is 50 pixels wide or high or smaller.
    using Layout = records::recordscreens::SheetAbove;
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y,
                                                        const records::recordscreens::SheetReadBack& sheetReadBack);

    [[nodiscard]] int Save() override { return 0; }
    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // GridListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ChangenSelectedRecordset() override;
    void UserCommand(const QString& Name) override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    [[nodiscard]] datasource::ClsRecordset* boundSource() const;

    ClsExpense* m_expense = nullptr;
    grid::Grid* m_grid = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    bool m_bound = false;
};

} // namespace qv::expenses
