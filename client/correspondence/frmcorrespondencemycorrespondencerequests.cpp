// The controllers report their own failures; the screen passes the grids' events on. The merge of
// a request (preview, print, e-mail, fax) is not in this client yet: its commands say so.
#include "frmcorrespondencemycorrespondencerequests.h"

#include "clscorrespondence.h"
#include "clscorrrecipients.h"
#include "correspondencetexts.h"

#include "changeselectedrecords.h"
#include "clscontact.h"
#include "clsgridtitles.h"
#include "clsmenu.h"
#include "errorreporter.h"
#include "frmmain.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "grid.h"
#include "gridlistener.h"
#include "mdlprocessform.h"
#include "pickconditions.h"
#include "poplaunchers.h"
#include "popupservices.h"
#include "recordscreens.h"
#include "screenports.h"
#include "screenprotocol.h"
#include "screenregistry.h"
#include "screenstyle.h"
#include "twipsscale.h"

#include <QApplication>
#include <QResizeEvent>

namespace qv::correspondence {

using datasource::ClsRecordset;

namespace {
// These names identify the active control as well as the widgets: the commands below compare
// activeControl's name with them, so they must be the ones given to addContentControl.
const QString kRequestsGrid = QStringLiteral("Grid1");
const QString kRecipientsGrid = QStringLiteral("Grid2");

// The 54 fields a picked contact gives its recipient row, the same name on both sides.
const QStringList& contactMap()
{
    static const QStringList fields{
        "F_SURNAME",        "F_GIVENNAME",       "F_JOBTITLE",      "F_PREFIX",          "F_OFFICETEL",
        "F_OFFICEFAX",      "F_HOMETEL",         "F_ASSTEL",        "F_MOBILETEL",       "F_EMAIL",
        "F_CNTADDRID",      "O_ADDR_COUNTRY",    "O_ADDR_PROVINCE", "O_ADDR_CITY",       "O_ADDR_DETAIL",
        "O_ADDR_POSTALCODE", "F_NICKNAME",       "F_SPOUSENAME",    "MANAGER_GIVENNAME", "MANAGER_SURNAME",
        "F_ANNUAL",         "F_ASSNAME",         "F_BIRTHDAY",      "F_DEPT",            "F_ACCID",
        "ACC_SNAME",        "ACC_NAME",          "SENIOR_SNAME",    "ACC_CURR_CODE",     "ACC_IND_NAME",
        "ACC_FAX",          "ACC_TEL",           "ACC_STATUS",      "ACC_TYPE",          "ACC_URL",
        "ACC_ADDR_COUNTRY", "ACC_ADDR_PROVINCE", "ACC_ADDR_CITY",   "ACC_ADDR_DETAIL",   "ACC_ADDR_POSTALCODE",
        "ACC_ADDR_SITE",    "O_ADDR_SITE",       "F_CNTCTID",       "F_CNTCTDESCRIPT",   "F_DCNTCTUNUSED1",
        "F_SCNTCTUNUSED1",  "F_SCNTCTUNUSED2",   "F_SCNTCTUNUSED3", "F_SCNTCTUNUSED4",   "F_SCNTCTUNUSED5",
        "F_SCNTCTUNUSED6",  "F_SCNTCTUNUSED7",   "F_SCNTCTUNUSED8", "F_SCNTCTUNUSED9"};
    return fields;
}

// Only moves inside the screen are held: another window taking the focus (a transfer's progress,
// the editor) must not make a grid save again.
bool focusLeavesWindow(const QWidget& form)
{
    const QWidget* now = QApplication::focusWidget();
    return now && now->window() != form.window();
}
} // namespace

// Turns the request grid's events into calls on the requests controller and the shell. It keeps a
// reference to the form, which owns it, and tests the controller for null before using it.
class FrmCorrespondenceMyCorrespondenceRequests::RequestEvents : public grid::GridListener {
public:
    explicit RequestEvents(FrmCorrespondenceMyCorrespondenceRequests& form) : m_form(form) {}
    void EnterFocus() override { m_form.showActionMenu(true); }
    void ExitFocus(bool& Cancel) override
    {
        // Cancel is left as it came, so the grid neither saves nor holds the focus.
        if (focusLeavesWindow(m_form))
            return;
        // An open pop-up holds the focus without a save, because the test stops at the first true
        // part. Otherwise Save runs, and its true answer, meaning the row could not be saved,
        // holds the focus.
        Cancel = !screens::MdlProcessForm::PopFrms().isEmpty() || m_form.m_grid1->Save();
    }
    void Jump(const QString&, const Variant& JumpValue, bool& Cancel) override
    {
        ClsRecordset* source = m_form.m_grid1->GridRecordset();
        screens::ScreenJumps* jumps = records::recordServices().jumps;
        if (!source || !jumps)
            return;
        // The jump value serves twice: it names the jump, and it is also the column whose value in
        // the current row is passed as the target.
        const QString jump = JumpValue.displayText();
        // Only an answer of 0 sets Cancel; with any other the grid carries on as if there had been
        // no jump.
        if (jumps->ChildFrmJump(jump, records::RecordController::valueOf(*source, jump), source) == 0)
            Cancel = true;
    }
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        // The parent is set even when there is no controller, so the grid gets a parent for its
        // pop-up in either case.
        ParentForm = screens::MdlProcessForm::mainWindow();
        if (m_form.m_requests)
            m_form.m_requests->TextEvents(ParentForm, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_requests)
            m_form.m_requests->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void GridStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_grid1); }
    void ChangenSelectedRecordset() override { shell::ChangeSelectedRecords(*m_form.m_grid1); }
    void UserCommand(const QString& Name) override
    {
        // The row is saved first, because the merge works on the request; if the save fails, the
        // command is dropped.
        if (!m_form.m_requests || !m_form.requestSaved())
            return;
        // The names are the ones loadData gives the grid's commands, and a rename must be made in
        // both places. "View" passes 0 and 1, the same pair the menu's view for all recipients
        // uses.
        if (Name == QLatin1String("Edit"))
            (void)m_form.m_requests->ModifyMergeFile();
        else if (Name == QLatin1String("View"))
            (void)m_form.m_requests->MailView(0, 1);
        else if (Name == QLatin1String("Print"))
            (void)m_form.m_requests->MailView(1, 1);
    }

private:
    FrmCorrespondenceMyCorrespondenceRequests& m_form;
};

// The counterpart for the recipients grid. It differs in two ways: a jump may be an e-mail
// address, and a new row comes from the contact picker.
class FrmCorrespondenceMyCorrespondenceRequests::RecipientEvents : public grid::GridListener {
public:
    explicit RecipientEvents(FrmCorrespondenceMyCorrespondenceRequests& form) : m_form(form) {}
    // The action menu belongs to the requests grid, so it is hidden when the focus comes here.
    void EnterFocus() override { m_form.showActionMenu(false); }
    void ExitFocus(bool& Cancel) override
    {
        if (focusLeavesWindow(m_form))
            return;
        Cancel = !screens::MdlProcessForm::PopFrms().isEmpty() || m_form.m_grid2->Save();
    }
    void Jump(const QString& FieldName, const Variant& JumpValue, bool& Cancel) override
    {
        ClsRecordset* source = m_form.m_grid2->GridRecordset();
        if (!source)
            return;
        // For "Email" the address is read from the clicked field, whereas the other jumps read the
        // column named by the jump value. The branch returns either way, so "Email" is never
        // looked up as a screen jump.
        if (JumpValue.displayText() == QLatin1String("Email")) {
            const QString address = records::RecordController::valueOf(*source, FieldName).displayText();
            if (!accounts::ClsContact::SendEmail(address))
                Cancel = true;
            return;
        }
        screens::ScreenJumps* jumps = records::recordServices().jumps;
        const QString jump = JumpValue.displayText();
        if (jumps && jumps->ChildFrmJump(jump, records::RecordController::valueOf(*source, jump), source) == 0)
            Cancel = true;
    }
    void Text(const QString& FieldName, const QString& TextValue, controls::Rect& Rect, bool& Cancel,
              controls::User& User, QWidget*& Frm, qint32& Mode, QWidget*& ParentForm) override
    {
        ParentForm = screens::MdlProcessForm::mainWindow();
        if (m_form.m_recipients)
            m_form.m_recipients->TextEvents(ParentForm, FieldName, TextValue, Rect, Cancel, User, Frm, Mode);
    }
    void Button(const QString& FieldName, controls::Rect& Rect) override
    {
        if (m_form.m_recipients)
            m_form.m_recipients->ButtonEvents(FieldName, Rect, screens::MdlProcessForm::mainWindow());
    }
    void GridStatusChange() override { records::recordscreens::refreshCommands(m_form, m_form.m_grid2); }
    void ChangenSelectedRecordset() override { shell::ChangeSelectedRecords(*m_form.m_grid2); }
    void NewRecord(controls::User& User) override
    {
        // Recipients come from the picker only: the grid adds no blank row.
        User.Handled = true;
        // Handled is already set, so even when this step stops, the grid adds nothing. A pending
        // change has to be stored before the picker may add rows to the same list.
        ClsRecordset* rows = m_form.m_grid2->GridRecordset();
        if (rows && rows->UpdateRecord() == datasource::Enum_EditRecord::E_Succeed)
            m_form.AddContact();
    }

private:
    FrmCorrespondenceMyCorrespondenceRequests& m_form;
};

// Calling this with either controller null withdraws the screen. The factory keeps the bare
// pointers, so both controllers must outlive the registration, or be withdrawn before they are
// destroyed.
void FrmCorrespondenceMyCorrespondenceRequests::registerScreen(ClsCorrespondence* requests, ClsCorrRecipients* recipients)
{
    const QString name = QString::fromLatin1(kFormName);
    if (!requests || !recipients) {
        screens::ScreenRegistry::instance().remove(name);
        return;
    }
    screens::ScreenRegistry::instance().add(name, [requests, recipients] {
        return std::make_unique<FrmCorrespondenceMyCorrespondenceRequests>(requests, recipients);
    });
}

FrmCorrespondenceMyCorrespondenceRequests::FrmCorrespondenceMyCorrespondenceRequests(ClsCorrespondence* requests,
                                                                                     ClsCorrRecipients* recipients,
                                                                                     QWidget* parent)
    : screens::ChildForm(QString::fromLatin1(kFormName), parent), m_requests(requests), m_recipients(recipients)
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(ui::twipsToPixels(9660), ui::twipsToPixels(6375));
    QFont caption(QStringLiteral("MS Sans Serif"));
    caption.setPointSizeF(8.25);
    // The loop goes over the addresses of the two members, so each new grid is stored in its
    // member and configured alike. The form is the parent and deletes them.
    for (grid::Grid** g : {&m_grid1, &m_grid2}) {
        *g = new grid::Grid(this);
        (*g)->setStyle(1);
        (*g)->setEnableSum(false);
        (*g)->setCaptionFont(caption);
        (*g)->setFontSize(8.25F);
        (*g)->setUserCommandsWidth(840);
        (*g)->setUserCommandsFontSize(8.25F);
    }
    m_grid1->setObjectName(kRequestsGrid);
    m_grid2->setObjectName(kRecipientsGrid);
    // Existing recipients are neither edited nor copied in this grid; loadData enables the edit
    // rights for the requests grid only.
    m_grid2->setEditModify(false);
    m_grid2->setEditCopy(false);
    // These sizes are in twips and hold only until layoutControls places the grids at the end of
    // the constructor. They remain in force if the form is too small for a layout.
    m_grid1->setGeometry(ui::twipsToPixels(90), ui::twipsToPixels(45), ui::twipsToPixels(9465), ui::twipsToPixels(1950));
    m_grid2->setGeometry(ui::twipsToPixels(90), ui::twipsToPixels(2025), ui::twipsToPixels(9375), ui::twipsToPixels(4245));
    // The listeners must exist before they are added, as the grids are given bare pointers to
    // them.
    m_events1 = std::make_unique<RequestEvents>(*this);
    m_events2 = std::make_unique<RecipientEvents>(*this);
    m_grid1->addListener(m_events1.get());
    m_grid2->addListener(m_events2.get());
    addContentControl(kRequestsGrid, m_grid1, m_grid1);
    addContentControl(kRecipientsGrid, m_grid2, m_grid2);
    layoutControls();
}

FrmCorrespondenceMyCorrespondenceRequests::~FrmCorrespondenceMyCorrespondenceRequests()
{
    // The listeners go first, so that releasing the recordsets cannot call into a form being
    // destroyed. The removal is also needed because the listener objects are members and die
    // before the grids, which the QWidget base deletes later as its children.
    m_grid1->removeListener(m_events1.get());
    m_grid2->removeListener(m_events2.get());
    m_grid1->setGridRecordset(nullptr);
    m_grid2->setGridRecordset(nullptr);
}

// Works in twips, with x and y as twips per pixel. A form of 50 pixels or less in either direction
// gets no layout, which also keeps the heights positive.
std::optional<FrmCorrespondenceMyCorrespondenceRequests::Layout>
FrmCorrespondenceMyCorrespondenceRequests::layoutOf(double w, double h, double x, double y)
{
    if (w <= 50 * x || h <= 50 * y)
        return std::nullopt;
    // Three gaps of 5 pixels are taken from the height, and the rest is split one to two. With 15
    // twips per pixel and a form of 9660 by 6375, the first grid starts at 75 and is (6375 - 225)
    // / 3 = 2050 high. The second starts at 75 + 2050 + 75 = 2200 and is 4100 high, ending at
    // 6300, which leaves the last gap of 75.
    const QRectF first(5 * x, 5 * y, w - 10 * x, (h - 15 * y) / 3);
    return Layout{first, QRectF(5 * x, first.top() + first.height() + 5 * y, w - 10 * x, (h - 15 * y) * 2 / 3)};
}

// The form's pixels are turned into twips for layoutOf, and the rectangles back into pixels for
// the grids. Without a layout the grids keep their last geometry.
void FrmCorrespondenceMyCorrespondenceRequests::layoutControls()
{
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    const double x = scale.twipsPerPixelX();
    const double y = scale.twipsPerPixelY();
    if (const std::optional<Layout> place = layoutOf(width() * x, height() * y, x, y)) {
        m_grid1->setGeometry(records::recordscreens::pixelsOf(place->grid1, x, y));
        m_grid2->setGeometry(records::recordscreens::pixelsOf(place->grid2, x, y));
    }
}

void FrmCorrespondenceMyCorrespondenceRequests::resizeEvent(QResizeEvent* event)
{
    screens::ChildForm::resizeEvent(event);
    layoutControls();
}

// A style that cannot be set is ignored, but titles that cannot be read end the loading. The error
// carries the title key, so it shows which of the two grids failed.
qv::Status FrmCorrespondenceMyCorrespondenceRequests::loadStyleAndTitles()
{
    using Style = dialogs::MdlProcessScreenStyle;
    (void)Style::SetScreenStyle(this, Style::ChildWindow);
    (void)Style::SetScreenStyle(m_grid1, Style::ScreenGrid);
    (void)Style::SetScreenStyle(m_grid2, Style::ScreenGrid);
    for (const auto& [g, key] : {std::pair{m_grid1, QStringLiteral("Correspondence")},
                                 std::pair{m_grid2, QStringLiteral("CorrespondenceRecipients")}}) {
        // A non-zero answer is a failure. The requests grid comes first, and if it fails the
        // recipients' titles are not read.
        if (g->GridTitles().ReadTitlesInformation(popups::viewTitles(), key))
            return qv::ErrorInfo{0, formName(), key};
    }
    return {};
}

qv::Status FrmCorrespondenceMyCorrespondenceRequests::loadData()
{
    // A failed step leaves the screen as far as it got, without a message.
    m_grid1->setUserCommandsWidth(750);
    // The commands are added before the data opens, so they are there even when the opening fails.
    grid::ClsGridUserCommands& commands = m_grid1->GridUserCommands();
    (void)commands.Add(QStringLiteral("Edit"), CorrespondenceTexts::text(CorrespondenceTexts::EditDocument),
                       controls::UserCommandStyle(0));
    (void)commands.Add(QStringLiteral("View"), CorrespondenceTexts::text(CorrespondenceTexts::Preview),
                       controls::UserCommandStyle(0));
    (void)commands.Add(QStringLiteral("Print"), CorrespondenceTexts::text(CorrespondenceTexts::Print),
                       controls::UserCommandStyle(0));
    // Stopping here leaves both grids without a recordset. GetControlStatus tests for exactly that
    // and answers 0 to every command.
    if (!m_requests || !m_recipients || m_requests->MyOpenRecordset() != 0)
        return {};
    // The rights are given only once the requests have opened, so an empty screen offers no
    // editing.
    m_grid1->setEditAddNew(true);
    m_grid1->setEditCopy(true);
    m_grid1->setEditDelete(true);
    m_grid1->setEditModify(true);
    (void)m_recipients->MyOpenRecordset(1);
    // The recipients were opened after the requests, since their list follows the current request.
    // Their result is ignored: if they fail, the requests are still shown.
    m_grid1->setGridRecordset(&m_requests->Correspondence);
    m_grid2->setGridRecordset(&m_recipients->CorrespondenceRecipientsRecordset);
    // The display is prepared after both recordsets are bound, because it draws on them.
    m_grid1->InitDisplay();
    m_grid2->InitDisplay();
    return {};
}

// Only detaches the grids. The recordsets belong to the controllers and stay open until
// exitRecordsets closes them.
void FrmCorrespondenceMyCorrespondenceRequests::unbindData()
{
    m_grid1->setGridRecordset(nullptr);
    m_grid2->setGridRecordset(nullptr);
}

// The controllers are not owned by the screen, so their recordsets are closed but the objects stay
// for the next opening.
void FrmCorrespondenceMyCorrespondenceRequests::exitRecordsets()
{
    if (m_requests)
        m_requests->MyCloseRecordset();
    if (m_recipients)
        m_recipients->MyCloseRecordset();
    // Needed here because leaving the requests grid does not hide the menu; only entering the
    // recipients grid does.
    showActionMenu(false);
}

// Without a main window there is no menu, and the call does nothing.
void FrmCorrespondenceMyCorrespondenceRequests::showActionMenu(bool visible)
{
    if (shell::FrmMain* main = screens::ScreenProtocol::mainWindow())
        main->menu().ActionMenuVisible(QString::fromLatin1(kActionMenu), visible);
}

// Save answers true when the row could not be stored, so the result is turned round. False means
// the caller must drop its action.
bool FrmCorrespondenceMyCorrespondenceRequests::requestSaved()
{
    const Control* active = activeControl();
    // With another control active the action runs on the request as it stands.
    if (!active || active->name != kRequestsGrid)
        return true;
    return !m_grid1->Save();
}

// For example, "Mnu_MailforCurrentRecipients" gives 2 and 2: e-mail to the selected recipients. A
// name not in the table gives no value, and Correspondence then does nothing with it.
std::optional<std::pair<qint32, qint32>> FrmCorrespondenceMyCorrespondenceRequests::mergeOfMenu(const QString& menuName)
{
    // The merge's destination (0 document, 1 printer, 2 e-mail, 3 fax) and recipients (1 all, 2 selected).
    static const QList<std::pair<QString, std::pair<qint32, qint32>>> table{
        {QStringLiteral("Mnu_ViewforAllRecipients"), {0, 1}},  {QStringLiteral("Mnu_ViewforCurrentRecipients"), {0, 2}},
        {QStringLiteral("Mnu_PrintforAllRecipients"), {1, 1}}, {QStringLiteral("Mnu_PrintforCurrentRecipients"), {1, 2}},
        {QStringLiteral("Mnu_MailforAllRecipients"), {2, 1}},  {QStringLiteral("Mnu_MailforCurrentRecipients"), {2, 2}},
        {QStringLiteral("Mnu_FaxforAllRecipients"), {3, 1}},   {QStringLiteral("Mnu_FaxforCurrentRecipients"), {3, 2}},
    };
    for (const auto& [name, merge] : table) {
        if (name == menuName)
            return merge;
    }
    return std::nullopt;
}

void FrmCorrespondenceMyCorrespondenceRequests::Correspondence(const QString& menuName)
{
    // Stricter than requestSaved: a menu command runs only with the requests grid active. The save
    // comes before the name is tested, so even an unknown name stores the pending change.
    const Control* active = activeControl();
    if (!m_requests || !active || active->name != kRequestsGrid || m_grid1->Save())
        return;
    // The edit command is handled apart because it has no destination or recipients; the remaining
    // names are looked up in the table.
    if (menuName == QLatin1String("Mnu_EditCorrespondenceTemplate"))
        (void)m_requests->ModifyMergeFile();
    else if (const std::optional<std::pair<qint32, qint32>> merge = mergeOfMenu(menuName))
        (void)m_requests->MailView(merge->first, merge->second);
}

int FrmCorrespondenceMyCorrespondenceRequests::GetControlStatus(const QString& command)
{
    const Control* active = activeControl();
    // Both grids must be bound, even for a question about one of them, so commands stay off while
    // the screen is only half loaded.
    if (!m_grid1->GridRecordset() || !m_grid2->GridRecordset() || !active)
        return 0;
    grid::Grid* g = nullptr;
    if (active->name == kRequestsGrid) {
        g = m_grid1;
    } else if (active->name == kRecipientsGrid) {
        // Import and Synchronize are answered here, as they do not depend on the grid's state.
        // Import needs the same right that lets AddContact offer new contacts.
        if (command == QLatin1String("Import"))
            return popups::havePermission(3, 1, 2) ? 1 : 0;
        if (command == QLatin1String("Synchronize"))
            return 1;
        g = m_grid2;
    } else {
        return 0;
    }
    const qint32 answer = qint32(g->GetControlStatus(command));
    // Values outside 0 to 2 are turned into 0 before the cast, so that decide never receives a
    // status it does not know.
    if (answer < 0 || answer > 2)
        return 0;
    return records::recordscreens::decide(controls::ControlStatus(answer), command, g->GridRecordset(), true);
}

void FrmCorrespondenceMyCorrespondenceRequests::FrmChildCommand(const QString& command)
{
    const Control* active = activeControl();
    // The names are checked before the grid is chosen; without that, any other active control
    // would fall through to the recipients grid.
    if (!active || (active->name != kRequestsGrid && active->name != kRecipientsGrid))
        return;
    grid::Grid* g = active->name == kRequestsGrid ? m_grid1 : m_grid2;
    records::recordscreens::carryOut(active, g->GridRecordset(), command);
}

void FrmCorrespondenceMyCorrespondenceRequests::AddContact()
{
    ClsRecordset* rows = m_grid2->GridRecordset();
    // With no current request there is nothing to link a recipient to, so the picker does not
    // open.
    if (!rows || !m_requests || m_requests->GetValue().displayText().isEmpty())
        return;
    screens::PopFieldPairList pairs;
    for (const QString& column : contactMap())
        pairs.append({column, column});
    // The pairs are placed in the shared PopFieldPairs and also passed as an argument, so both
    // must be set from the same list.
    screens::MdlProcessForm::PopFieldPairs = pairs;
    QWidget* main = screens::MdlProcessForm::mainWindow();
    const QString key = QStringLiteral("F_CNTCTID");
    const QString columns = QStringLiteral("AddContact");
    // A user with the right gets the pop-up that can also create a contact, the others one that
    // only picks. Both use the contact key as source and target, and the same pairs, so the rows
    // they add have the same columns filled.
    if (popups::havePermission(3, 1, 2))
        (void)screens::ShowPopAddNew(main, screens::PopRect{}, rows, key, key, columns, pairs, QString(), 41,
                                     popups::PickConditions::kAllRows, Variant(), true);
    else
        (void)screens::ShowPopAdd(main, screens::PopRect{}, rows, key, key, columns, pairs, QString(), 41,
                                  popups::PickConditions::kAllRows, Variant(), true, true);
}

} // namespace qv::correspondence
