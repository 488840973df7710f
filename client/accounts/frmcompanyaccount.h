// FrmCompanyAccount: the own company's screen, one CompanyAccount sheet over the own company's
// record. The sheet changes the record by the user's own-company change right and never adds,
// copies or deletes it; leaving the sheet saves the whole record. The field buttons go to the own
// company's controller (address editor, currency picker).
#pragma once

#include "childform.h"

#include <QRectF>

#include <optional>

namespace qv::sheets {
class RecordSheet;
}

namespace qv::accounts {

class ClsCompanyAccount;

class FrmCompanyAccount : public screens::ChildForm {
    Q_OBJECT
public:
    // Registers the screen over the controller (not owned); null removes it.
    static void registerScreen(ClsCompanyAccount* company);

    explicit FrmCompanyAccount(ClsCompanyAccount* company, QWidget* parent = nullptr);
    ~FrmCompanyAccount() override;

    [[nodiscard]] sheets::RecordSheet* CompanyAccount1() const { return m_sheet; }

    // The sheet's rectangle (twips) in a window of w x h twips with x, y twips per pixel; none when
    // the window is 50 pixels wide or high or smaller (nothing moves then).
    [[nodiscard]] static std::optional<QRectF> layoutOf(double w, double h, double x, double y);

    [[nodiscard]] int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    void layoutControls();
    [[nodiscard]] bool sheetActive() const;

    ClsCompanyAccount* m_company = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
};

} // namespace qv::accounts
