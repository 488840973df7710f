// The company organisation analysis screen: the organisation chart of the own company's active
// users over the whole window (no list, no zoom), surname first. Nothing on it is ever unsaved; the
// chart answers "Print" and "Refresh".
#pragma once

#include "childform.h"
#include "recordscreens.h"

#include <QRect>

#include <memory>
#include <optional>

namespace qv::charts {
class Organization;
}

namespace qv::analysis {

class ClsCompanyOrgAnalysis;

class FrmCompanyOrganizationAnalysis : public screens::ChildForm {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FrmCompanyOrganizationAnalysis";
    // Registers the screen's factory over the data class (not owned); none removes it.
    static void registerScreen(ClsCompanyOrgAnalysis* data);

    explicit FrmCompanyOrganizationAnalysis(ClsCompanyOrgAnalysis& data, QWidget* parent = nullptr);
    ~FrmCompanyOrganizationAnalysis() override;

    [[nodiscard]] charts::Organization* Organization1() const { return m_chart; }
    // The chart's rectangle (twips) in a window of w x h twips at x, y twips per pixel; none when
    // the window is 50 pixels wide or high or smaller.
    [[nodiscard]] static std::optional<QRect> layoutOf(int w, int h, int x, int y);

    int Save() override { return 0; }
    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

protected:
    [[nodiscard]] qv::Status loadStyleAndTitles() override;
    [[nodiscard]] qv::Status loadData() override;
    [[nodiscard]] bool savesActiveControlFirst() const override { return false; }
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ClsCompanyOrgAnalysis& m_data;
    charts::Organization* m_chart = nullptr;
    std::unique_ptr<records::recordscreens::ChartContent> m_chartControl;
};

} // namespace qv::analysis
