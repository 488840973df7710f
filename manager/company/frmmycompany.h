// frmMyCompany, the own company screen: one CompanyAccount sheet over the own company's row of
// VW_ACCOUNT_SELF. With the own-company update right the sheet edits the names, description, tax
// number, bank, phone, fax and URL and saves them to TBLACCOUNT, then shows the server's new
// stamps; without it the record is read-only. The address button opens the address picker, which
// hands the primary street back into the record. Closing saves first; a refused save keeps the
// screen open and sets g_UnloadCancelled, so the main window stays open too.
#pragma once

#include "clsrecordsetlistener.h"
#include "sheetlistener.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::manager {
class DataPort;
class RightsPort;
class frmGlobalMain;
struct NavigationState;
struct ScreenContext;
}

namespace qv::manager::company {

class frmPickAddress;

class frmMyCompany final : public QWidget, public sheets::SheetListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    explicit frmMyCompany(const ScreenContext& context);
    ~frmMyCompany() override;

    [[nodiscard]] sheets::RecordSheet* sheetMyCompany() const { return m_sheet; }
    [[nodiscard]] datasource::ClsRecordset* rsMyCompany() const { return m_rs.get(); }
    // The own company's key as the last good read gave it; empty before one.
    [[nodiscard]] const QString& myCompanyID() const { return m_MyCompanyID; }

    void QueryMyCompanyRS();
    [[nodiscard]] datasource::Enum_EditRecord TransactMyCompany();
    // True when the record could not be saved.
    [[nodiscard]] bool SaveMyCompanySheet();
    // The address button's action: the picker over the own company's addresses, shown modally.
    void OpenAddressPicker();

    // How the picker runs once set up (default: modal over the main window); tests drive it.
    void setPickerRunner(std::function<void(frmPickAddress&)> runner) { m_runPicker = std::move(runner); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitMyCompanyScreen();
    void DefineMyCompanyFields();
    void SetMyCompanySheetStyle();

    // SheetListener
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void SheetStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    frmGlobalMain* m_main = nullptr;
    DataPort& m_data;
    const RightsPort* m_rights = nullptr;
    NavigationState& m_navigation;
    sheets::RecordSheet* m_sheet = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    QString m_MyCompanyID;
    std::function<void(frmPickAddress&)> m_runPicker;
};

// Puts the own company screen into the main window's screen table (window name "frmMyCompany").
void registerCompanyScreen();

} // namespace qv::manager::company
