// FrmCompanyAccountBriefing: the own company's briefing screen, a ShortCompanyAccount sheet over the
// own company's record above a grid of its briefing rows. The sheet follows the own company's change
// right, the grid's new, copy, delete and change follow the briefing rights; leaving either control
// saves its whole current record.
#pragma once

#include "childform.h"
#include "gridlistener.h"
#include "recordscreens.h"

namespace qv::grid {
class Grid;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::accounts {

class ClsCompanyAccount;
class ClsCompanyBriefing;

class FrmCompanyAccountBriefing : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    // Registers the screen over the controllers (not owned); null removes it.
    static void registerScreen(ClsCompanyAccount* company, ClsCompanyBriefing* briefing);

    FrmCompanyAccountBriefing(ClsCompanyAccount* company, ClsCompanyBriefing* briefing, QWidget* parent = nullptr);
    ~FrmCompanyAccountBriefing() override;

    [[nodiscard]] sheets::RecordSheet* ShortCompanyAccount1() const { return m_sheet; }
    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }

    // The rectangles (twips) of the sheet and the grid (lower) in a window of w x h twips with x, y
    // twips per pixel; none when the window is 50 pixels wide or high or smaller. The sheet takes
    // about a third, the grid the rest below the sheet's place as read back after its move.
    using Layout = records::recordscreens::SheetAbove;
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y,
                                                        const records::recordscreens::SheetReadBack& sheetReadBack = {});

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // GridListener
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    void ChangenSelectedRecordset() override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    void layoutControls();

    ClsCompanyAccount* m_company = nullptr;
    ClsCompanyBriefing* m_briefing = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    bool m_bound = false;
};

} // namespace qv::accounts
