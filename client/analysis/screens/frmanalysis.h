// The six analysis screens: one class on the screen base, a row each in its kind table. A list of
// the account or opportunity controller's shared data source (in the scope opened last) above a
// chart of what the screen's analysis data class computes from it. The chart's zoom button gives
// the chart the whole window and back; leaving the list or entering the chart saves the list and
// computes the chart again. The screens differ only in the rows' values (the chart, the data class,
// the order of the loading steps and a few command and event rules).
#pragma once

#include "childform.h"
#include "recordscreens.h"
#include "gridlistener.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qv::charts {
class ChartFrame;
}
namespace qv::grid {
class Grid;
}
namespace qv::records {
class RecordController;
}

namespace qv::analysis {

class AnalysisData;

class FrmAnalysis : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    enum class Chart { AccountType, State, Industry, SalesPipeline, Business, Source };
    // The order of the loading steps: the account screens', the pipeline and source screens', the
    // sales-by-period screen's own.
    enum class Order { Account, Pipeline, Business };
    struct Kind {
        QString formName;
        QString item; // the column-bar item
        Chart chart = Chart::AccountType;
        QString chartName;
        int caption = 0; // the chart's caption, a text of the analysis texts
        QString gridTitles;
        Order order = Order::Account;
        QRect gridDesign;  // twips, replaced by the layout once the window is sized
        QRect chartDesign;
        bool enterFocus = true;        // the chart's EnterFocus saves the list and computes
        bool popupKeepsList = true;    // leaving the list is refused while a pop-up is open
        bool importFromRights = true;  // "Import" follows the right to create own accounts
        bool lockWord = false;         // "Lock" is a selection word the screen decides
        bool selectionNeedsRows = false; // the selection words are off at E_Nothing too
        bool webJump = true;           // an "F_ACCURL" jump opens the web address
        bool closesData = true;        // unloading closes the data class (else it unbinds the chart)
        bool opportunity() const { return order != Order::Account; }
    };
    [[nodiscard]] static const QList<Kind>& kinds();
    [[nodiscard]] static const Kind* kindOf(const QString& formName);
    // Registers the six screens' factories over the two controllers (not owned); a null controller
    // removes its entity's screens.
    static void registerScreens(records::RecordController* account, records::RecordController* opportunity);

    FrmAnalysis(const Kind& kind, records::RecordController* controller, QWidget* parent = nullptr);
    ~FrmAnalysis() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    [[nodiscard]] charts::ChartFrame* chart() const { return m_chart; }
    [[nodiscard]] AnalysisData* data() const { return m_data.get(); }
    [[nodiscard]] const Kind& kind() const { return m_kind; }
    // "ZoomIn" (list above chart) or "ZoomOut" (chart alone); empty until loaded.
    [[nodiscard]] QString zoomState() const;

    // The rectangles (twips) of list and chart in a window of w x h twips with x, y twips per
    // pixel; none when the window is 50 pixels wide or high or smaller. gridHeightReadBack gives the
    // list's height as read back after its move.
    struct Layout {
        std::optional<QRect> grid; // none when zoomed out (the list is hidden and stays where it is)
        QRect chart;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(int w, int h, int x, int y, bool zoomedOut,
                                                        const std::function<int(int)>& gridHeightReadBack = {});

    // The chart's Zoom event: 0 shows the list, 1 hides it, any other value changes nothing; the
    // controls are laid out again in every case.
    void zoom(int mode);
    // The chart's EnterFocus event.
    void chartEntered();

    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

    // GridListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ChangenSelectedRecordset() override;
    void ExitFocus(bool& Cancel) override;

protected:
    [[nodiscard]] qv::Status loadStyleAndTitles() override;
    [[nodiscard]] qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();
    [[nodiscard]] qv::Status loadTitles();
    [[nodiscard]] qv::Status openController();
    void setCreateRights();
    void bind();
    void fillMembers();
    void fillSalesMethods();
    void fillQuotaFactors();
    void setSymbol();
    void memberClicked(int index);
    [[nodiscard]] bool isBound() const;

    Kind m_kind;
    records::RecordController* m_controller;
    grid::Grid* m_grid = nullptr;
    charts::ChartFrame* m_chart = nullptr;
    std::unique_ptr<records::recordscreens::ChartContent> m_chartControl;
    std::unique_ptr<AnalysisData> m_data;
};

} // namespace qv::analysis
