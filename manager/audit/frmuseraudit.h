// frmUserAudit, the user audit screen: the user block's UserInfo sheet alone over rsSaleUserList
// (walked with the record commands), and below it gridUserAuditList over rsSaleUserAuditList, the
// current user's auditable record types with the rule each one names. A rule is chosen with the
// audit rule picker from the rule cell and given at once through SysUsers.SetAuditRule; the grid
// takes no new, deleted or typed rows.
//
// The audit rows belong to the user they were read for: a pending row is saved for that user even
// when the user list has moved on since (a filter change while a save was refused).
#pragma once

#include "userblock.h"

#include "clsrecordsetlistener.h"
#include "gridlistener.h"
#include "screencommands.h"
#include "sheetlistener.h"

#include <QWidget>

#include <functional>
#include <memory>

class QDialog;

namespace qv::controls {
class ContentControl;
}
namespace qv::grid {
class Grid;
}

namespace qv::manager::audit {

struct UserAuditSession {
    DataPort& data;
    users::UserAdminPort& admin;
    const RightsPort* rights = nullptr; // the signed-in user; none: no rights
    NavigationState& navigation;
    // The window the picker is centred on.
    QWidget* mainWindow = nullptr;
    // Runs a modal dialog (the main window's runner); none: a plain modal run.
    std::function<void(QDialog&)> runDialog;
    // Tells the shell that a control's state changed.
    std::function<void(controls::ContentControl*)> commandState;
    // Picks a rule for the current row of rs in the picker's place; none: the audit rule picker.
    std::function<void(datasource::ClsRecordset& rs)> pickRule;
    // Kept for the screen's life (the port behind admin, when the screen's opener made it).
    std::shared_ptr<users::UserAdminPort> keepAdmin;
};

// Registers frmUserAudit with the main window's screen factories over the session's ports.
void registerUserAuditScreen();

class frmUserAudit final : public QWidget,
                           public UserShowRefreshScreen,
                           public SeekAfterSortScreen,
                           public users::UserBlockHost,
                           public grid::GridListener,
                           private sheets::SheetListener,
                           private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    explicit frmUserAudit(UserAuditSession session, QWidget* parent = nullptr);
    ~frmUserAudit() override;

    [[nodiscard]] users::UserBlock& block() const { return *m_block; }
    [[nodiscard]] sheets::RecordSheet* sheetUserText() const { return m_sheet; }
    [[nodiscard]] grid::Grid* gridUserAuditList() const { return m_grid; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserList() const { return m_block->rsSaleUserList(); }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserAuditList() const { return m_rs.get(); }
    [[nodiscard]] qint32 rememberedRecType() const { return m_RecTypeIdx; }
    // The user the audit rows were read for (0: none).
    [[nodiscard]] qint32 listedUser() const { return m_listedUid; }

    // -1 when the sheet or the grid could not save its pending change, else 0.
    [[nodiscard]] qint32 SaveSheetAndGrid();
    [[nodiscard]] bool SaveActiveControl() override { return SaveSheetAndGrid() != 0; }
    // The SELECT of a user's audit rows in that order (the record types ascending without one).
    [[nodiscard]] static QString userAuditText(qint32 uid, const QString& orderBy);
    void QueryUserAuditRS(const QString& OutCondition, const QString& OutOrderBy);
    [[nodiscard]] datasource::Enum_EditRecord TransactUserAuditRecord();
    // The rule cell's button: the picker, then the save at once after a pick.
    void PickAuditRule();

    // UserShowRefreshScreen, SeekAfterSortScreen
    void UserShowRefresh() override;
    void SeekAfterSort(QWidget* grid) override;

    // GridListener (the sheet's events come through the same names)
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class UserListEvents;
    void InitUserAuditGrid();
    // The audit rows read again for the user list's current row.
    void followUser();
    void afterUserSave();
    // The remembered record type from the audit list's current row (none: unchanged).
    void takeRecType();

    // SheetListener
    void SheetStatusChange() override;
    // ClsRecordsetListener of the audit list
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void DataSourceRefreshUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void RecordPointerChange() override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

    UserAuditSession m_session;
    sheets::RecordSheet* m_sheet = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<users::UserBlock> m_block;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    std::unique_ptr<UserListEvents> m_userEvents;
    qint32 m_RecTypeIdx = 0;
    qint32 m_NewUserID = -1;
    qint32 m_listedUid = 0;
    bool m_refreshing = false;
};

} // namespace qv::manager::audit
