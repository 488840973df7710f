// frmUser, the users screen: the user block (the UserInfo sheet over rsSaleUserList) above the grid
// of every user of the filter. The sheet takes a third of the screen, the grid the rest. The grid's
// user commands, "TakeOver", "ClearPassword" and "OneTimePassword", are offered by the signed-in
// user's rights.
// Closing asks the focused grid or sheet to save; a refused save keeps the screen open and sets
// g_UnloadCancelled. Leaving the grid or the sheet for the other saves the row's change; so does
// entering one after the other when the focus went through a window of its own in between (a
// question, a pop-up), and a refusal gives the focus back to the one the change was made in.
//
// The field buttons open, by field and control (grid or sheet): the machine-account picker (login),
// the team list and the name-prefix list (both controls), the text editor for the job title and
// the duty, the month calendar for the three dates and the user picker for the leader (grid only).
// A team name jumps to the teams screen on that team (a user of no team jumps nowhere). A user that
// other records refer to is not deleted; the leader cell takes no typed name, only a cleared one.
// The grid's commands hand a user's records over to another user, clear a user's login password
// and give him a one-time password: made here at random, stored by the server as a hash and shown
// to the administrator this once; the user must choose his own at his next sign-in.
#pragma once

#include "userblock.h"

#include "listentry.h"

#include "clsrecordsetlistener.h"
#include "gridlistener.h"
#include "screencommands.h"

#include "variant.h"

#include <QWidget>

#include <memory>

namespace qv::controls {
class ContentControl;
}
namespace qv::grid {
class Grid;
}
namespace qv::screens {
struct PopRect;
}

namespace qv::manager {
class frmGlobalMain;
struct ScreenContext;
}

namespace qv::manager::users {

class FormTakeOverRecords;

// The Show routines the field buttons open their list and text pop-ups with (GlobalProperty's by
// default); same arguments and answers.
class UserPopups {
public:
    virtual ~UserPopups() = default;
    [[nodiscard]] virtual qint16 ShowPopListID(QWidget* parentForm, const screens::PopRect& anchor,
                                               datasource::ClsRecordset* dataSource, const QString& FieldIDName,
                                               const QString& FieldName, const Variant& Value,
                                               const QString& ViewByString, const QString& ViewByFieldIDName,
                                               const QString& ViewByFieldName) = 0;
    [[nodiscard]] virtual qint16 ShowPopListText(QWidget* parentForm, const screens::PopRect& anchor,
                                                 datasource::ClsRecordset* dataSource, const QString& FieldName,
                                                 const Variant& Value, const QString& ViewByString,
                                                 const QString& ViewByFieldName) = 0;
    // True when the editor is shown.
    [[nodiscard]] virtual bool ShowPopText(QWidget* parentForm, const screens::PopRect& anchor,
                                           datasource::ClsRecordset* dataSource, const QString& FieldName,
                                           const Variant& Value) = 0;
};

// A one-time password: letters and digits from the system's random source, short enough for the
// password boxes (14 characters) and long enough not to be guessed within the server's tries.
inline constexpr int kOneTimePasswordLength = 12;
[[nodiscard]] QString oneTimePassword();

class frmUser final : public QWidget,
                      public UserShowRefreshScreen,
                      public SeekAfterSortScreen,
                      public UserBlockHost,
                      public grid::GridListener,
                      private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    // admin: the administrator session's users port; none: the one over the context's session.
    explicit frmUser(const ScreenContext& context, std::unique_ptr<UserAdminPort> admin = nullptr);
    ~frmUser() override;

    // The Show routines the field buttons call (GlobalProperty's until set).
    void setPopups(std::unique_ptr<UserPopups> popups);

    [[nodiscard]] UserBlock& block() const { return *m_block; }
    [[nodiscard]] grid::Grid* gridUserList() const { return m_grid; }
    [[nodiscard]] sheets::RecordSheet* sheetUserText() const { return m_sheet; }
    [[nodiscard]] datasource::ClsRecordset* rsSaleUserList() const { return m_block->rsSaleUserList(); }

    void SetupUserGrid();
    // True when the focused grid or sheet could not save its pending edit (with none focused: the
    // sheet, then the grid).
    [[nodiscard]] bool SaveActiveControl() override;
    // UserShowRefreshScreen
    void UserShowRefresh() override;
    // SeekAfterSortScreen: back on the user the data source last pointed at (the argument is not
    // used); no match keeps the position the sort left.
    void SeekAfterSort(QWidget* grid) override;

    // The "TakeOver" command after the pending edit was saved: the dialog filled with the current
    // user as the source and every listed user as a target; on OK the records handed over type by
    // type, the first refusal shown and the end of the run.
    void TakeOverUserRecords();
    // "ClearPassword" answered Yes: the current user's login password cleared on the server.
    void ClearLoginPassword();
    // "OneTimePassword" answered Yes: a new password for the current user, shown once.
    void GiveOneTimePassword();
    // The take-over dialog while it is loaded (kept hidden after a Cancel), else null.
    [[nodiscard]] FormTakeOverRecords* takeOverDialog() const { return m_takeOver.get(); }
    // F_UID of the row the data source last pointed at (0 none yet).
    [[nodiscard]] qint32 seekUID() const { return m_SeekUID; }

    // GridListener (public: the grid's events as the screen answers them)
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void UserCommand(const QString& Name) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    void EnterFocus() override;
    // The sheet's field buttons (its Button event).
    void SheetButton(const QString& FieldName, controls::Rect& Rect);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    friend class SheetEvents;

    // The buttons both controls share: true when FieldName was one of them.
    bool SharedButton(const QString& FieldName, const controls::Rect& Rect);
    // The login's button opens the machine-account picker and the leader's the user picker, both
    // centred on the main window; a date cell's button opens the month calendar beside it.
    void PickAccount();
    // The leader cell's button: the user picker in its leader style, centred on the main window.
    void PickLeader();
    void PopDate(const QString& FieldName, const controls::Rect& Rect);
    void SheetStatusChange();
    // True when the control that loses the focus keeps it (its pending edit could not be saved).
    bool refusesLeaving(controls::ContentControl& control) const;
    // The grid or the sheet took the focus: when the other one had it last, the change it left is
    // saved now.
    void listEntered(controls::ContentControl& control, QWidget& widget);
    [[nodiscard]] QWidget* mainWindow();
    [[nodiscard]] Variant currentValue(const char* field) const;
    // The current user as a question names him: his login, and his names when he has them.
    [[nodiscard]] QString namedUser() const;

    // ClsRecordsetListener: the deletion guard, the leader protection and the row last pointed at.
    void DeleteRecordBefore(bool& Cancel) override;
    void ModifyBefore(const QString& FieldName, const Variant& Value, bool& Cancel) override;
    void RecordPointerChange() override;

    frmGlobalMain* m_main = nullptr;
    NavigationState& m_navigation;
    DataPort* m_data = nullptr;
    std::unique_ptr<UserAdminPort> m_admin;
    std::unique_ptr<UserPopups> m_popups;
    sheets::RecordSheet* m_sheet = nullptr;
    grid::Grid* m_grid = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    // Set while a picker of this screen's own is open: the focus it takes is no leaving.
    bool m_ownDialog = false;
    std::unique_ptr<UserBlock> m_block;
    std::unique_ptr<FormTakeOverRecords> m_takeOver;
    qint32 m_SeekUID = 0;
    ListEntry m_entry;
    // The grid or the sheet, whichever had the focus last (none before the first).
    controls::ContentControl* m_lastList = nullptr;
    QWidget* m_lastListWidget = nullptr;
};

// Puts the users screen into the main window's screen table (window name "frmUser").
void registerUserScreens();

} // namespace qv::manager::users
