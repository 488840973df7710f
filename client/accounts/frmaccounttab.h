// The account detail tabs: one class on the screen base, a row each in its kind table. The account
// sheet on top shows the account current in the account controller (opened with scope 0, so the
// list the user came from keeps its scope and record); below it a grid shows the related records of
// that account through the related controller opened in its account scope (5), which follows the
// account sheet by itself. Leaving the sheet or the grid saves that control's whole record; the
// grid never deletes; closing the tab closes the related controller.
//
// The organisation tab shows the same related rows as an organisation chart in the grid's place,
// each contact under its manager; the switch buttons of chart and grid trade places (the grid only
// once its record is saved), neither reloads the rows.
//
// A tab whose related controller this client does not have is a row that is off: its place opens a
// screen that says so.
#pragma once

#include "childform.h"
#include "gridlistener.h"
#include "recordscreens.h"

class QLabel;

namespace qv::charts {
class Organization;
}
namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::accounts {

class ClsAccount;
class RecordController;

class FrmAccountTab : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    struct Kind {
        QString formName;
        QString gridTitles;
        qint32 gridModule = 3; // the module whose own-record create right switches the grid's New and Copy
        bool available = false;
        bool chart = false; // the organisation chart above the (hidden) grid
        bool opportunities = false; // the grid lists opportunities (else contacts)
    };
    // FrmAccountOpportunities (the opportunities), FrmAccountContacts, FrmAccountOrganization (the
    // contacts).
    [[nodiscard]] static const QList<Kind>& kinds();
    [[nodiscard]] static const Kind* kindOf(const QString& formName);
    // Registers the tabs over the account controller and the related controller of each row (not
    // owned); a row without its controller gets the screen that says it is not available. Null
    // account: every tab is removed.
    static void registerScreens(ClsAccount* account, RecordController* contacts, RecordController* opportunities = nullptr);

    // related: the controller of the grid's records; none (or an unavailable kind): the screen only
    // says that it is not available.
    FrmAccountTab(const Kind& kind, ClsAccount* account, RecordController* related, QWidget* parent = nullptr);
    ~FrmAccountTab() override;

    [[nodiscard]] sheets::RecordSheet* Account1() const { return m_sheet; }
    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    // The organisation tab's chart; none on the other tabs.
    [[nodiscard]] charts::Organization* Organization1() const { return m_chart; }
    [[nodiscard]] QLabel* notAvailableLabel() const { return m_notAvailable; }

    // The rectangles (twips) of the sheet and the lower control in a window of w x h twips with x,
    // y twips per pixel; none when the window is 50 pixels wide or high or smaller. The lower
    // control follows the sheet's place as read back after its move.
    using Layout = recordscreens::SheetAbove;
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y,
                                                        const recordscreens::SheetReadBack& sheetReadBack = {});

    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // GridListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    void ChangenSelectedRecordset() override;
    void SwitchCommand() override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    class ChartControl;
    void layoutControls();
    // The chart's events: a name followed to the contact's screen, the switch to the grid.
    void chartJump(const QString& FieldName, const Variant& JumpValue, bool& Cancel);
    void showChart(bool chart);
    void refreshCommands(QWidget* control);
    // The focus may leave a control only while no pop-up is open and its record is saved.
    [[nodiscard]] bool refuseLeaving(bool sheet);
    [[nodiscard]] bool available() const { return m_related && m_kind.available; }

    Kind m_kind;
    ClsAccount* m_account = nullptr;
    RecordController* m_related = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    grid::Grid* m_grid = nullptr;
    charts::Organization* m_chart = nullptr;
    QLabel* m_notAvailable = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    std::unique_ptr<ChartControl> m_chartControl;
    bool m_bound = false;
};

} // namespace qv::accounts
