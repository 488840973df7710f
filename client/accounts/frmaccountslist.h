// The opportunity, account and contact list screens (own, team's, all records): one class on the
// screen base, a row each in its kind table. A grid above a record sheet, both bound to the
// controller's data source opened in the screen's scope; the screen forwards the controls' field
// events to the controller, switches New and Copy by the user's create right, lays the two out,
// answers the command status and carries commands out on the focused control. The own-records
// screens add the grid commands that share records and hand them over. On the account screens a
// web-address column opens http and https addresses only, through the desktop's URL handler; on the
// contact screens an e-mail column opens a new message in the mail program; other jump columns go to
// the related screen. The expense report lists are rows of the same table: the controller carries out
// their copy, discard and user commands, the team's and all reports are read-only lists, and the grid
// draws the reports' audit states with three small pictures. The product catalogue is one more row,
// and so are the price lists: every list with its audit request, and those awaiting the user's audit.
#pragma once

#include "childform.h"
#include "controldefs.h"
#include "gridlistener.h"
#include "sheetlistener.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::sheets {
class RecordSheet;
}

namespace qv::records {
class RecordController;
}

namespace qv::accounts {

class ClsAccount;
class ClsContact;
class FrmAccountsList : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    // Also the rights module, but for the competitors: they are read under the products' rights
    // (module 13, the competitors' range 2).
    enum class Entity { Opportunity = 1, Account = 2, Contact = 3, Activity = 4, Expense = 10, Product = 13, PriceList = 14,
                      Proposal = 30, Contract = 31, Quote = 32, Competitor = 33, ContractTemplate = 40,
                      ProposalTemplate = 41 };
    // A user command the screen adds: its name and the number of its text in the kind's string table.
    struct Command {
        QString name;
        int text = 0;
    };
    struct Kind {
        QString formName;
        qint32 scope = 1;
        bool shareCommands = false;
        Entity entity = Entity::Account;
        QString sheet;      // the sheet kind (ZKPSheets.<sheet>), its titles key and caption
        QString gridTitles; // the grid's titles key
        double sheetCaptionPoints = 10;
        bool lockWord = false;     // "Lock" is one of the selection words the screen decides
        bool lockedLayout = false; // drawing is locked while the controls are laid out
        QString markedColumn = {}; // the Boolean column drawn with the screen's own small mark
        QSize designTwips = {10140, 7005};
        bool sheetThird = false; // the sheet's height is a third of what the gaps leave, not the rest
        qint32 gridStyle = qint32(controls::GridStyle::CaptionAndButtons);
        qint32 sheetStyle = qint32(controls::SheetStyle::CaptionTabAndButtons);
        bool readOnly = false;        // nothing is edited, added or copied on grid or sheet
        qint32 createScope = 0;       // New and Copy follow the create right in this range (0: the screen's scope)
        qint32 createModule = 0;      // ... of this rights module (0: the screen's)
        bool newOnly = false;         // New (and changes) only: no Copy, no Delete
        qint32 rightsScope = 0;       // the range the rights table knows the list by (0: the screen's scope)
        bool synchronizeWord = false; // "Synchronize" is on whenever the grid or the sheet has the focus
        QString gridPictures = {};    // the pictures key the grid's marks come by (recordscreens)
        bool sheetSavedFirst = false; // Save asks the sheet before the grid
        // The controller's words: "Duplicate" and "Discard" are carried out by the controller and
        // decided here (Duplicate only when copyWord); gridWords and sheetWords are the user
        // commands of grid and sheet the controller answers.
        bool controllerWords = false;
        bool copyWord = false;
        // "Discard" alone is the controller's (to the recycle bin), decided by the abandon right.
        bool discardWord = false;
        QStringList gridWords = {};
        QStringList sheetWords = {};
        QString commandTexts = {}; // the string table of the commands' texts
        QList<Command> gridCommands = {};
        qint32 gridCommandsPixels = 0;  // the grid's command strip (0: as designed, sized to fit)
        qint32 sheetCommandsPixels = 0; // the sheet's
        QList<Command> sheetCommands = {}; // the sheet's command strip (texts of commandTexts)
        bool auditPictures = false;     // the grid's multi-mode pictures of the audit states
        bool gridWordsSaveGrid = false; // a grid word reaches the controller only once the grid saved
    };
    // The nine screens: FrmAccountsMyAccounts (1, with Share and Transfer), FrmAccountsMyTeamAccounts
    // (2), FrmAccountsAllAccounts (3), FrmContactsMyContacts, FrmContactsMyTeamContacts and
    // FrmContactsAllContacts alike, and FrmOpportunitiesMyOpportunities,
    // FrmOpportunitiesMyTeamOpportunities and FrmOpportunitiesAllOpportunities alike;
    // FrmExpensesMyExpense (1), FrmExpensesMyTeamExpense (2) and FrmExpensesAllExpense (3); the
    // activity lists FrmActivitiesMyToDoList (1), FrmActivitiesMyAssignedActivities (2, read-only),
    // FrmActivitiesMyTeamActivities (3) and FrmActivitiesAllActivities (4); the product catalogue
    // FrmProductsProducts; the price lists FrmPriceListsPriceLists (1, with Req. Audit) and
    // FrmPriceListsAuditing (4, read-only, Approve and Reject);
    // the proposal lists FrmProposalsMyProposals (1, with Share and Transfer),
    // FrmProposalsMyTeamProposals (2) and FrmProposalsAllProposals (3), and the contract lists
    // FrmContractsMyContracts, FrmContractsMyTeamContracts and FrmContractsAllContracts alike.
    // the quotation lists FrmQuotesMyQuotes (1, with Share, Transfer, Req. Audit and
    // Copy), FrmQuotesMyTeamQuotes (2), FrmQuotesAllQuotes (3) and FrmQuotesAuditing (4, read-only, with
    // Approve and Disapprove).
    // the competitor companies FrmCompetitorsCompetitors (New under the accounts' create right).
    [[nodiscard]] static const QList<Kind>& kinds();
    [[nodiscard]] static const Kind* kindOf(const QString& formName);
    // Registers the screens' factories over the controllers (not owned); a null controller removes
    // its entity's screens.
    static void registerScreens(ClsAccount* account, ClsContact* contact, records::RecordController* opportunity = nullptr,
                                records::RecordController* activity = nullptr);
    // The same for the screens of one entity.
    static void registerScreens(Entity entity, records::RecordController* controller);

    FrmAccountsList(const Kind& kind, records::RecordController* controller, QWidget* parent = nullptr);
    ~FrmAccountsList() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    // The record sheet: Account1, Contact1 or Opportunity1 by the screen's entity.
    [[nodiscard]] sheets::RecordSheet* Account1() const { return m_sheet; }
    [[nodiscard]] sheets::RecordSheet* Sheet() const { return m_sheet; }

    // The rectangles (twips) of grid and sheet in a window of w x h twips with x, y twips per
    // pixel; none when the window is 50 pixels wide or high or smaller. gridHeight is the grid's
    // height as read back after its move (twips).
    struct Layout {
        QRect grid;
        QRect sheet;
    };
    [[nodiscard]] static std::optional<Layout> layoutOf(int w, int h, int x, int y,
                                                        const std::function<int(int)>& gridHeightReadBack = {},
                                                        bool sheetThird = false);
    // The address a web-address jump opens: http and https as they stand, a bare host with
    // "http://" put before it; nothing for any other scheme, a path or an empty text.
    [[nodiscard]] static std::optional<QUrl> webAddressOf(const QString& text);
    // Opens a web address (the program: the desktop's URL handler); tests answer it.
    static void setUrlOpener(std::function<bool(const QUrl&)> opener);
    // Opens text's web address (webAddressOf) with the opener: false when it is none or did not open.
    static bool openWebAddress(const QString& text);
    // The small mark (11 x 11 pixels) drawn for a true value of the kind's marked column.
    [[nodiscard]] static QPixmap markPicture();
    // The audit states' pictures (multi-mode values 1 to 3): a blue question mark (11 x 11 pixels,
    // to be audited), a green tick (12 x 12, approved) and a dark red cross (11 x 11, rejected); none
    // for other values.
    [[nodiscard]] static QPixmap auditStatePicture(qint32 value);
    // The three audit-state pictures as the grid's multi-mode pictures 1-3 (also given to other
    // screens' grids under a pictures key, see recordscreens).
    static void giveAuditPictures(grid::Grid& grid);

    int GetControlStatus(const QString& command) override;
    void FrmChildCommand(const QString& command) override;
    // The user's rights changed: New, copying and Delete follow them as at the next opening.
    void RightsChanged() override;
    [[nodiscard]] const Kind& kind() const { return m_kind; }

    // GridListener
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override;
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    void GridStatusChange() override;
    void ExitFocus(bool& Cancel) override;
    void ChangenSelectedRecordset() override;
    void UserCommand(const QString& Name) override;
    // The sheet's UserCommand event.
    void sheetUserCommand(const QString& Name);

protected:
    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    void layoutControls();
    void refreshCommands(QWidget* control);
    // Whether a user command of the grid or sheet may run now: a record to act on and what the
    // controller says of its right.
    [[nodiscard]] bool userCommandAvailable(const QString& name) const;
    // Adding, copying and deleting by the user's rights (a browsing list never adds or copies).
    void applyRights();
    [[nodiscard]] qint32 rightsScope() const;
    // The expense lists' own decision on an undecided Duplicate or Discard.
    [[nodiscard]] std::optional<int> decideControllerWord(const QString& command, datasource::ClsRecordset* source) const;
    // The focus may leave a control only while no pop-up is open and its typed value is committed.
    [[nodiscard]] bool refuseLeaving(bool sheet);
    [[nodiscard]] datasource::ClsRecordset* boundSource() const;

    Kind m_kind;
    records::RecordController* m_controller = nullptr;
    grid::Grid* m_grid = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    bool m_bound = false;
};

} // namespace qv::accounts
