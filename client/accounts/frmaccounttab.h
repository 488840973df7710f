// The detail tabs of a record: one class on the screen base, a row each in its kind table. The
// host's record sheet on top shows the record current in the host controller (opened with scope 0,
// so the list the user came from keeps its scope and record: an account, an opportunity); below it a
// grid shows the related records of that record through the related controller opened in the row's
// scope, which follows the host's sheet by itself. Leaving the sheet or the grid saves that
// control's whole record; closing the tab closes the related controller.
//
// The organisation tabs show the same related rows as an organisation chart in the grid's place,
// each contact under its manager; the switch buttons of chart and grid trade places (the grid only
// once its record is saved), neither reloads the rows.
//
// An opportunity's contacts are links: the grid's New never makes a row of its own but opens the
// contact picker (the contacts tab first saves the pending row and offers the opportunity account's
// contacts, the organisation tab offers every contact the user may pick), and a removed row is a
// removed link. A contact's opportunities are links the same way, picked from the opportunities
// available to the user, first those of the contact's account.
//
// A tab whose related controller this client does not have is a row that is off: its place opens a
// screen that says so.
//
// The two-list tabs (notes, attachments) put two grids side by side below the sheet: the account's
// public rows (Grid1) and the signed-in user's personal ones (Grid2), each through its own instance
// of the related controller opened for the current account (host 2). A row dragged out of one grid
// and dropped on the other is recognised by the grid's private drag type naming the other grid, a
// copy effect and that grid's drag marker; what a drop does is the screen kind's (its subclass).
#pragma once

#include "childform.h"
#include "gridlistener.h"
#include "recordscreens.h"

#include <QRect>

#include <exception>
#include <functional>

class QLabel;
class QMimeData;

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

namespace qv::records {
class RecordController;
}

namespace qv::accounts {

class FrmAccountTab : public screens::ChildForm, public grid::GridListener {
    Q_OBJECT
public:
    // What the sheet of a host kind is: its control, titles, the module whose own-record create
    // right switches its New (and Copy), and the command words particular to it.
    struct Host {
        QString controller{}; // the host controller's name ("ClsAccount")
        QString sheet{};      // the sheet kind and the control's name without its "1" ("Account")
        qint32 module = 2;
        bool copyWithNew = true; // Copy follows the right like New (else Copy is only ever taken away)
        bool importWord = false; // "Import" is answered by the module's right while the sheet is focused
        bool lockWord = false;   // "Lock" is a selection word of the sheet
        bool importNeedsAccounts = false; // "Import" also needs the right to create own accounts
        bool synchronizeByRight = false;  // "Synchronize" on the sheet by the module's create right
        bool synchronizeWord = false;     // "Synchronize" is on whenever the sheet has the focus
        // The two-list tabs: "AssignedToUser" and "TransferedToUser" on the sheet while the host
        // lists the user's own records (its State 1), carried out by the host once Grid1 saved; no
        // create right switches the sheet's New.
        bool sheetCommands = false;
        // While a pop-up is open the focus leaves the sheet without saving it (else it stays).
        bool sheetLeavesWithPopup = false;
        // The sheet only shows its record (changed on another screen): no New, Copy, change or
        // deletion.
        bool readOnly = false;
    };
    struct Kind {
        QString formName{};
        QString gridTitles{};
        qint32 gridModule = 3; // the module whose own-record create right switches the grid's New and Copy
        bool available = false;
        bool chart = false; // the organisation chart above the (hidden) grid
        QString host{};     // the host controller's name, a row of hosts()
        QString related{};  // the related controller's name
        qint32 relatedScope = 5;
        bool gridDeletes = false;
        // The grid's New opens the contact picker with these columns copied into the new row (none:
        // the grid adds its rows itself); the contacts tab saves the pending row first and offers the
        // contacts of the host's account.
        QStringList pickerColumns{};
        bool pickerSavesFirst = false;
        bool pickerOfHostAccount = false;
        // What the picker lists: its key column, its columns, its server list and the module whose
        // own-record create right gives it a New (the contacts' picker unless a row says otherwise;
        // the opportunities' picker takes the host's account as the opportunity account's preset).
        QString pickerKey = QStringLiteral("F_CNTCTID");
        QString pickerTitles = QStringLiteral("AddContact");
        qint32 pickerList = 41;
        qint32 pickerModule = 3;
        QString chartInfluence{}; // the chart's level-of-influence column
        bool gridSynchronize = false; // "Synchronize" is on whenever the grid has the focus
        QString gridPictures{};       // the pictures key the grid's marks come by (recordscreens)
        // "AssignedToUser" and "TransferedToUser" on the grid while the host lists the user's own
        // records (its State 1), carried out by the related controller once the grid saved.
        bool assignCommands = false;
        // Two lists: Grid2 shows the personal rows under these titles; the rows' screens are made
        // by the side that owns their controllers, never by registerScreens.
        QString personalTitles{};
        qint32 dragInMode = 0;
        qint32 listHostKind = 2; // the host kind the two lists open with (1 opportunity, 2 account, 3 contact, 4 activity)
        // "Select All", "Invert Selection" (and the sheet's "Lock") stay on at edit status 99.
        bool selectionAtNothing = false;
        // The sheet's place at design (twips; empty: where the layout puts it) and its caption.
        QRect sheetDesign{};
        bool sheetCaption = true;
        // Whether the grid's New and Copy follow gridModule's own-record create right (the category
        // tabs: no, their saves are held to the right to change the record).
        bool gridNewByRight = true;
        // The grid saves and lets the focus go also while a pop-up is open (the account's categories).
        bool gridLeavesWithPopup = false;
        // The grid's own commands (name, number of its text in the string table commandTexts),
        // carried out by the related controller once the grid saved.
        QList<std::pair<QString, int>> gridCommands{};
        QString commandTexts{};
        // A second sheet of the host's record below the grid (its kind and titles, "Totals": a
        // document's totals as the server keeps them); empty: none.
        QString lowerSheet{};
        [[nodiscard]] bool twoLists() const { return !personalTitles.isEmpty(); }
    };
    // FrmAccountOpportunities (the opportunities), FrmAccountContacts, FrmAccountOrganization (the
    // contacts) of an account; FrmOpportunityContacts, FrmOpportunityOrganization (the linked
    // contacts) of an opportunity; FrmContactOpportunities (the linked opportunities) of a contact;
    // FrmOpportunityActivities, FrmAccountActivities and FrmContactActivities (the activities of an
    // opportunity, an account, a contact);
    // FrmAccountAttachments, FrmAccountNotes, FrmOpportunityAttachments, FrmOpportunityNotes,
    // FrmContactAttachments, FrmContactNotes, FrmActivityAttachments (two lists).
    // FrmAccountProposals, FrmAccountContracts, FrmContactProposals, FrmContactContracts,
    // FrmOpportunityProposals and FrmOpportunityContracts (the documents of the record).
    [[nodiscard]] static const QList<Kind>& kinds();
    [[nodiscard]] static const Kind* kindOf(const QString& formName);
    [[nodiscard]] static const QList<Host>& hosts();
    [[nodiscard]] static const Host* hostOf(const QString& controller);
    // Registers every tab over the host and related controllers that lookup names (not owned); a row
    // without its related controller gets the screen that says it is not available, a row without
    // its host is not offered. An empty lookup removes every tab.
    using ControllerLookup = std::function<records::RecordController*(const QString& name)>;
    static void registerScreens(const ControllerLookup& lookup);

    // host: the controller of the sheet's record; related: the controller of the grid's records;
    // none (or an unavailable kind): the screen only says that it is not available.
    FrmAccountTab(const Kind& kind, records::RecordController* host, records::RecordController* related, QWidget* parent = nullptr);
    // A two-list tab over the public and the personal instance of its list controller (not owned).
    FrmAccountTab(const Kind& kind, records::RecordController* host, records::RecordController* publicList,
                  records::RecordController* personalList, QWidget* parent = nullptr);
    ~FrmAccountTab() override;

    [[nodiscard]] sheets::RecordSheet* Sheet() const { return m_sheet; }
    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    // The personal list of a two-list tab; none on the other tabs.
    [[nodiscard]] grid::Grid* Grid2() const { return m_grid2; }
    // The drag marker of a two-list tab's grid (0 Grid1, 1 Grid2): "Drag" while a drag started in it
    // runs, else empty.
    [[nodiscard]] QString dragMarker(int list) const { return m_dragMarker[list & 1]; }
    // The organisation tab's chart; none on the other tabs.
    [[nodiscard]] charts::Organization* Organization1() const { return m_chart; }
    [[nodiscard]] QLabel* notAvailableLabel() const { return m_notAvailable; }

    // The rectangles (twips) of the sheet and the lower control in a window of w x h twips with x,
    // y twips per pixel; none when the window is 50 pixels wide or high or smaller. The lower
    // control follows the sheet's place as read back after its move.
    using Layout = records::recordscreens::SheetAbove;
    [[nodiscard]] static std::optional<Layout> layoutOf(double w, double h, double x, double y,
                                                        const records::recordscreens::SheetReadBack& sheetReadBack = {});
    // The same for the two-list tabs: the grids share the width below the sheet, Grid2 after Grid1.
    struct TwoListLayout {
        QRectF sheet;
        QRectF grid1;
        QRectF grid2;
    };
    [[nodiscard]] static std::optional<TwoListLayout> twoListLayoutOf(double w, double h, double x, double y,
                                                                      const records::recordscreens::SheetReadBack& sheetReadBack = {});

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
    void NewRecord(controls::User& User) override;
    void UserCommand(const QString& Name) override;

    // The picker of the linked-record tabs (nothing on the other tabs): true, also when it could not
    // open.
    bool ShowAddContactPicker();

protected:
    // The screen kind's part of a two-list tab. list: 0 Grid1 (public), 1 Grid2 (personal).
    // Step 7 of the load, after binding and before the lists open.
    virtual void addListCommands() {}
    virtual void listJump(int list, const QString& FieldName, const Variant& JumpValue, bool& Cancel);
    virtual void listUserCommand(int list, const QString& Name);
    // A drop the grid handed on, once per drop.
    virtual void listDrop(int list, const QMimeData* Data, qint32 Effect);
    // A failed load step: true keeps the screen as far as it got; false (the default) unloads it
    // and lets the opening fail.
    [[nodiscard]] virtual bool keepsFailedLoad() const { return false; }
    // Whether Data carries rows dragged out of the other grid of list: the private drag type names
    // that grid, the effect is copy and that grid's drag is running.
    [[nodiscard]] bool carriesRowsOf(int other, const QMimeData* Data, qint32 Effect) const;
    [[nodiscard]] grid::Grid* listGrid(int list) const { return list == 0 ? m_grid : m_grid2; }
    [[nodiscard]] records::RecordController* listController(int list) const { return list == 0 ? m_related : m_personal; }
    // A failed step of an event handler: only an unexpected failure is still unreported.
    static void reportFailure(const std::exception* pending);

    qv::Status loadStyleAndTitles() override;
    qv::Status loadData() override;
    void unbindData() override;
    void exitRecordsets() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SheetEvents;
    class ListEvents;
    void makeGrids();
    [[nodiscard]] qv::Status loadTwoLists();
    [[nodiscard]] qv::Status failedLoad(const qv::Status& failure);
    void dropOn(int list, const QMimeData* Data, qint32 Effect);
    void layoutControls();
    // The chart's events: a name followed to the contact's screen, the switch to the grid.
    void chartJump(const QString& FieldName, const Variant& JumpValue, bool& Cancel);
    void showChart(bool chart);
    void refreshCommands(QWidget* control);
    // Whether a user command of the related list may run now: a record to act on and what the
    // related controller says of its right.
    [[nodiscard]] bool userCommandAvailable(const QString& name) const;
    // The focus may leave a control only while no pop-up is open and its record is saved.
    [[nodiscard]] bool refuseLeaving(bool sheet);
    // The sheet's user command: the host's own command once Grid1 saved.
    void sheetUserCommand(const QString& Name);
    // Whether the focus went to another window (a transfer's progress, a message box): such a move
    // is not held, or the control would save again inside its own save and pull the focus back.
    [[nodiscard]] bool focusLeavesWindow() const;
    [[nodiscard]] bool available() const
    {
        return m_host && m_related && m_kind.available && (!m_kind.twoLists() || m_personal);
    }

    Kind m_kind;
    Host m_hostKind;
    records::RecordController* m_host = nullptr;
    records::RecordController* m_related = nullptr;
    sheets::RecordSheet* m_sheet = nullptr;
    sheets::RecordSheet* m_lowerSheet = nullptr;
    grid::Grid* m_grid = nullptr;
    charts::Organization* m_chart = nullptr;
    records::RecordController* m_personal = nullptr;
    grid::Grid* m_grid2 = nullptr;
    QString m_dragMarker[2];
    std::unique_ptr<ListEvents> m_listEvents[2];
    // The second hand-on of a drop carrying both text and files (see dropOn).
    const QMimeData* m_secondHandOn = nullptr;
    bool m_loadFailed = false;
    QLabel* m_notAvailable = nullptr;
    std::unique_ptr<SheetEvents> m_sheetEvents;
    std::unique_ptr<records::recordscreens::ChartContent> m_chartControl;
    bool m_bound = false;
};

} // namespace qv::accounts
