// The navigation members answer true: the opening itself shows whatever went wrong.
#include "clientnavigation.h"

#include "clsquote.h"

#include "autocorrespondence.h"
#include "clscorrespondence.h"

#include "frmcorrespondencemycorrespondencerequests.h"

#include "clientoptions.h"
#include "clientstartup.h"
#include "emailfaxcommand.h"
#include "entitycontroller.h"
#include "exportattachment.h"
#include "sendprocedures.h"
#include "sqlliteral.h"
#include "mdlfile.h"
#include "importcommand.h"
#include "synchronizecommand.h"

#include "childfrmjump.h"
#include "clscalendar.h"
#include "clsmenu.h"
#include "clscolumns.h"
#include "datahelpers.h"
#include "frmmain.h"
#include "placetable.h"
#include "poplaunchers.h"
#include "recordcontroller.h"
#include "screenqueryoperate.h"
#include "mdlprocessform.h"
#include "mdprocessreport.h"
#include "popupservices.h"
#include "proxy/datacenter.h"
#include "reportfiledialog.h"
#include "screennavigator.h"
#include "screenprotocol.h"
#include "sessionscreenrights.h"
#include "userright/datacenterrightsource.h"

#include <QCoreApplication>
#include <QDir>
#include <QInputDialog>

namespace qv::client {

// Carries the main window's commands to the parts that perform them. The constructor builds the
// rights object from the session and publishes it for forms and pop-ups; without a session or user
// authority there is none, and later members test for that. attach, called once the window exists,
// builds the query operations, the navigator and the jumper over it and publishes the query and
// jump services. Commands then either gather a context from window, session and start-up and run
// it, or pass the call to one of these objects. The destructor withdraws what was published.
ClientNavigation::ClientNavigation(ClientStartUp& startUp) : m_startUp(startUp)
{
    MdlDataCenter* session = startUp.dataCenter();
    if (!session || !startUp.UserAuthority())
        return;
    m_source = std::make_unique<userright::DataCenterRightSource>(session->DataCenter());
    screens::SessionScreenRights::Session rightsSession;
    // These callbacks read the session at each call and copy nothing, so they follow a change of
    // user or team. The session must outlive the rights object that holds them.
    rightsSession.controller = [&startUp](const QString& name) { return startUp.controller(name); };
    rightsSession.userId = [session] { return session->UserID; };
    rightsSession.userTeamId = [session] {
        // A team key that is not a number becomes -1, so the rights code always gets a number.
        const Result<qint32> team = session->UserTeamID.toLong();
        return team.ok() ? team.value() : -1;
    };
    m_rights = std::make_unique<screens::SessionScreenRights>(*startUp.UserAuthority(), *m_source, rightsSession);
    // Only the address is handed over, and it points into m_rights; the destructor has to take it
    // back.
    screens::MdlProcessForm::setOperations(&m_rights->operations());
    // The pick, add and child-row pop-ups offer "New" and changes by the same rights.
    popups::setPopupRights(m_rights.get());
}

bool ClientNavigation::followRights()
{
    // False when the constructor made no rights object.
    return m_rights && m_rights->FollowRights();
}

ClientNavigation::~ClientNavigation()
{
    // The members are destroyed right after this body, so published pointers to them must go
    // first. Each service is cleared only if it is still this object's own; one that another
    // object has published since stays in place.
    records::RecordServices services = records::recordServices();
    if (m_queries && services.queries == m_queries.get())
        services.queries = nullptr;
    if (m_jumps && services.jumps == m_jumps.get())
        services.jumps = nullptr;
    records::setRecordServices(services);
    // Compared by address for the same reason as the services above.
    if (m_rights && screens::MdlProcessForm::operations() == &m_rights->operations())
        screens::MdlProcessForm::setOperations(nullptr);
    if (m_rights)
        popups::setPopupRights(nullptr);
}

// Needs a living window: the callbacks below keep a reference to it and to this object and are
// called long after attach has returned.
void ClientNavigation::attach(shell::FrmMain& window)
{
    screens::ScreenNavigatorContext context;
    context.mainWindow = &window;
    context.controller = [this](const QString& name) { return m_startUp.controller(name); };
    // Null when there was no session or user authority at construction.
    context.rights = m_rights.get();
    context.closeOtherRecordsets = [this](const QString& title) { m_startUp.CloseOtherRecordsets(title); };
    // Without a session m_queries stays null, the navigator is built without query operations, and
    // Find and the commands for saved queries answer false.
    if (MdlDataCenter* session = m_startUp.dataCenter()) {
        queries::ScreenQueryContext q;
        q.dataCenter = &session->DataCenter();
        q.navigation = &window.navigation();
        q.barQuery = window.barQuery();
        // The screen is asked for at each use, because the window changes its active screen while
        // the query operations live on.
        q.activeScreen = [&window] { return window.activeScreen(); };
        q.dialogParent = &window;
        q.unloadActiveScreen = [&window] { return window.UnloadActiveFrm(); };
        q.closeOtherRecordsets = [this] { m_startUp.CloseOtherRecordsets(QString()); };
        q.selectColumnbar = [&window](const QString& title, const QString& list) {
            (void)window.columns().selectColumnbar(title, list, true);
        };
        // A place may be browsed only when the place table knows it and the rights object grants
        // its module and scope. An unknown place or a missing rights object refuses.
        q.mayBrowse = [this](const QString& title, const QString& list) {
            const screens::PlaceRow* row = screens::PlaceTable::find(title, list);
            return row && m_rights && m_rights->HavePermission(row->module, row->scope, 1);
        };
        // User and team are copied once at this point, unlike in the rights callbacks, so the
        // query operations keep those of the time of attach. A team that is not a number becomes
        // -1.
        q.userId = session->UserID;
        q.teamId = session->UserTeamID.toLong().valueOr(-1);
        q.showVerifyList = [&window](const QString& columns, const QString& select, const QString& condition) {
            (void)screens::ShowPopNothing(&window, screens::PopRect{}, columns, select, 0, condition);
        };
        m_queries = std::make_unique<queries::ScreenQueryOperate>(std::move(q));
        // Must be set before the context is moved into the navigator further down.
        context.queries = m_queries.get();
        // The account lists take their starting query from here.
        records::RecordServices services = records::recordServices();
        // The present services are fetched, one field is changed and the whole is set again, so
        // that the other services survive. The jumps are published in the same way below.
        services.queries = m_queries.get();
        records::setRecordServices(services);
    }
    m_navigator = std::make_unique<screens::ScreenNavigator>(std::move(context));

    shell::ChildFrmJumpContext jumps;
    jumps.mainWindow = &window;
    jumps.controller = [this](const QString& name) { return m_startUp.controller(name); };
    jumps.rights = m_rights.get();
    jumps.closeOtherRecordsets = [this](const QString& title) { m_startUp.CloseOtherRecordsets(title); };
    // Without a session these three callbacks stay unset. They hold the bare session pointer, so
    // the session must outlive the jumper.
    if (MdlDataCenter* session = m_startUp.dataCenter()) {
        jumps.openList = [session](Recordset& rs, qint32 listId, const QString& condition, const QString& master) {
            return session->DCenterOpenRecordsetByID(rs, listId, condition, {}, {}, master);
        };
        jumps.showDCenterError = [session](const QString& name, const ErrorInfo& local) {
            session->ShowDCenterError(name, local);
        };
        jumps.isExpenseHotel = [session](const QString& type) { return GetIsExpenstHotel(*session, type); };
    }
    m_jumps = std::make_unique<shell::ChildFrmJumper>(std::move(jumps));
    // The account and contact screens follow their jump columns through it.
    records::RecordServices services = records::recordServices();
    services.jumps = m_jumps.get();
    records::setRecordServices(services);
    // The commands test this pointer to tell whether attach has run.
    m_window = &window;
    // Qt deletes a child object with its parent, so from here on this object does not outlive the
    // window.
    setParent(&window);
}

// False means there was no window or no session to work with. True says only that the command was
// run; its own result is dropped. SynchronizeCalendar and ShowReport answer in the same way.
bool ClientNavigation::Import()
{
    MdlDataCenter* session = m_startUp.dataCenter();
    if (!m_window || !session)
        return false;
    ImportCommandContext context;
    context.activeScreen = m_window->activeScreen();
    context.titleName = m_window->navigation().CurrentTitleName;
    context.localConnection = m_startUp.BaseConn();
    context.dataCenter = &session->DataCenter();
    context.style = dialogs::MdlProcessScreenStyle::current();
    (void)RunImportCommand(context);
    return true;
}

bool ClientNavigation::SynchronizeCalendar()
{
    MdlDataCenter* session = m_startUp.dataCenter();
    if (!m_window || !session)
        return false;
    SynchronizeCommandContext context;
    context.activeScreen = m_window->activeScreen();
    // Only the path of the local database is handed over, where Import passes the connection
    // itself; without a connection the field keeps its default.
    if (const db::Connection* base = m_startUp.BaseConn())
        context.localConnection = base->path();
    context.dataCenter = &session->DataCenter();
    context.style = dialogs::MdlProcessScreenStyle::current();
    // The set-up is read at every run, so times changed since the last synchronization are used.
    const OtherSetup& setup = m_startUp.OtherSetup();
    context.alarmBefore = setup.AppointmentAlarmBeforeTime;
    context.dayStart = setup.AppointmentStartDayTime;
    context.dayEnd = setup.AppointmentEndDayTime;
    (void)RunSynchronizeCommand(context);
    return true;
}

// Works without a window as well: screen, title and list then keep their defaults. SendEmail and
// SendFax therefore make no test of their own.
EmailFaxCommandContext ClientNavigation::emailFaxContext() const
{
    EmailFaxCommandContext context;
    if (m_window) {
        context.activeScreen = m_window->activeScreen();
        context.titleName = m_window->navigation().CurrentTitleName;
        context.listName = m_window->navigation().CurrentListName;
    }
    // Looks the controller up when the command asks for it and answers null for one that was not
    // made.
    context.dataSource = [this](const QString& instance) -> datasource::ClsRecordset* {
        EntityController* controller = m_startUp.controller(instance);
        return controller ? controller->dataSource(0) : nullptr;
    };
    // The message templates lie in the program's data folder, with the reports' templates.
    context.dataFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvel"));
    context.attachmentFolder = emailfax::PrivateAttachmentFolder(files::MdlFile::instance());
    MdlDataCenter* session = m_startUp.dataCenter();
    // An activity's fax goes to its contact's own fax number, read from the contact list.
    auto contactFax = [session](const QString& contactId) -> QString {
        Recordset rs;
        // The key is quoted by the helper, so a quote character inside it cannot end the literal
        // early.
        const QString condition = QStringLiteral("F_CNTCTID=") + sqlliteral::quoteText(contactId);
        if (!session || session->DCenterOpenRecordsetByID(rs, 3, condition) != 0 || !rs.isOpen() || rs.recordCount() < 1)
            return {};
        (void)rs.moveFirst();
        // An empty or null number gives an empty string, the same answer as a failed read or an
        // unknown contact, so the caller has one case for "no number".
        const Variant number = rs.value(QStringLiteral("F_OFFICEFAX"));
        return number.isEmpty() || number.isNull() ? QString() : number.displayText();
    };
    // contactFax is copied into the callback because the local one ends with this function. The
    // ports are put together only when the dialog is shown.
    context.showDialog = [this, contactFax](emailfax::MdlEmailFaxGlobal& send) {
        ShowMessageTemplateDialog(send, ClientSendPorts(m_startUp.BaseConn(), contactFax), m_window);
    };
    return context;
}

bool ClientNavigation::SendEmail()
{
    (void)RunSendEmail(emailFaxContext());
    return true;
}

bool ClientNavigation::SendFax()
{
    (void)RunSendFax(emailFaxContext());
    return true;
}

// The answer tells whether query operations exist, which takes an attached window and a session,
// and not whether anything was found. The four query commands after it follow the same rule.
bool ClientNavigation::Find()
{
    if (m_queries)
        (void)m_queries->Find();
    return m_queries != nullptr;
}

bool ClientNavigation::CmdSaveQuery()
{
    if (m_queries)
        m_queries->CmdSaveQuery();
    return m_queries != nullptr;
}

bool ClientNavigation::CmdSaveQueryAs()
{
    if (m_queries)
        m_queries->CmdSaveQueryAs();
    return m_queries != nullptr;
}

bool ClientNavigation::CmdDeleteQuery()
{
    if (m_queries)
        m_queries->CmdDeleteQuery();
    return m_queries != nullptr;
}

bool ClientNavigation::RunBarQuery()
{
    if (m_queries)
        m_queries->RunBarQuery();
    return m_queries != nullptr;
}

bool ClientNavigation::ShowOption()
{
    // Made on the first call and kept, so later calls reuse the same object. m_window is passed on
    // even when it is still null.
    if (!m_options)
        m_options = std::make_unique<ClientOptions>(m_startUp);
    return m_options->ShowOption(m_window);
}

// False only before attach, when there is no navigator; the navigator's own result is dropped. The
// next three navigation members do the same.
bool ClientNavigation::ShowChildFrm(const QString& titleName, const QString& listName)
{
    if (m_navigator)
        (void)m_navigator->ShowChildFrm(titleName, listName);
    return m_navigator != nullptr;
}

bool ClientNavigation::OpenColumnBarItem(const QString& titleName, const QString& listName)
{
    if (m_navigator)
        (void)m_navigator->OpenColumnBarItem(titleName, listName);
    return m_navigator != nullptr;
}

bool ClientNavigation::GoToHistoryPlace(const qv::toolbar::HistoryPlace& place)
{
    if (m_navigator)
        (void)m_navigator->GoToHistoryPlace(place);
    return m_navigator != nullptr;
}

bool ClientNavigation::GoToThreadPlace(const qv::toolbar::HistoryPlace& place)
{
    if (m_navigator)
        (void)m_navigator->GoToThreadPlace(place);
    return m_navigator != nullptr;
}

bool ClientNavigation::CloseOtherRecordsets()
{
    m_startUp.CloseOtherRecordsets(QString());
    return true;
}

// Here the navigator's code is passed on to the caller; -1 stands for a missing navigator.
qint16 ClientNavigation::RestorePlace(const qv::toolbar::HistoryPlace& place)
{
    return m_navigator ? m_navigator->RestorePlace(place) : -1;
}

QString ClientNavigation::GetDefaultQueryName()
{
    return m_navigator ? m_navigator->GetDefaultQueryName() : QString();
}

void ClientNavigation::SelectBarQuery(const QString& queryName)
{
    if (m_navigator)
        m_navigator->SelectBarQuery(queryName);
}

qint16 ClientNavigation::AddHistoryItem()
{
    // Without a navigator this answers 0, where RestorePlace answers -1.
    return m_navigator ? m_navigator->AddHistoryItem(nullptr) : 0;
}

// This and GetQueryCriteria call static members of the navigator, so they work before attach too.
QString ClientNavigation::GetCaptionText(const QString& title, qv::datasource::ClsRecordset* source,
                                         const QString& field1, const QString& field2)
{
    return screens::ScreenNavigator::GetCaptionText(title, source, field1, field2);
}

qint16 ClientNavigation::GetQueryCriteria(std::shared_ptr<qv::toolbar::ClsHistoryQueries>& criteria,
                                          qv::datasource::ClsRecordset* source)
{
    return screens::ScreenNavigator::GetQueryCriteria(criteria, source);
}

// Gathers the controllers and callbacks a report may need and leaves the choice by reportCode to
// MdProcessReport. The quote document is the exception and returns before the rest is filled in.
bool ClientNavigation::ShowReport(int reportCode, const QString& groupTitle)
{
    MdlDataCenter* session = m_startUp.dataCenter();
    if (!m_window || !session)
        return false;
    // Gives null for a controller that was not made and also for one that is no record controller.
    const auto controller = [this](const char* name) {
        return dynamic_cast<records::RecordController*>(m_startUp.controller(QLatin1String(name)));
    };
    analysis::MdProcessReport::Sources sources;
    sources.opportunity = controller("ClsOpportunity");
    sources.account = controller("ClsAccount");
    sources.contact = controller("ClsContact");
    sources.activity = controller("ClsActivity");
    sources.expense = controller("ClsExpense");
    sources.priceList = controller("ClsPriceList");
    sources.product = controller("ClsProduct");
    sources.browsesOpportunities = [](qint32 range) { return popups::havePermission(1, range, 1); };
    sources.contract = controller("ClsContract");
    sources.quote = controller("ClsQuote");
    // The quote as a Word document is the quote controller's own print.
    if (reportCode == 431) {
        // Uses sources.quote, so this test has to stay below the lines that fill the sources. The
        // active screen is saved first, so that pending edits are stored before the print; without
        // a screen, or when the save is refused, nothing is printed and the answer is still true.
        if (auto* quote = dynamic_cast<quotes::ClsQuote*>(sources.quote); quote && m_window->activeScreen()
            && m_window->activeScreen()->Save() == 0)
            (void)quote->PrintQuote(m_window);
        return true;
    }
    // Cast to its own class, so it does not go through the helper above, which gives record
    // controllers only.
    sources.calendar = dynamic_cast<calendar::ClsCalendar*>(m_startUp.controller(QStringLiteral("ClsCalendar")));
    // The caption as a title: without its access key and its shortcut.
    sources.menuCaption = [this](const QString& menuName) { return m_window->menuCaption(menuName); };
    sources.userId = session->UserID;
    // Of several agreements of the contract's account, the user picks the one to print.
    sources.agreementOf = analysis::MdProcessReport::agreementFinder(*session, [this](const QStringList& labels) {
        // The dialog answers with text and the caller wants a position: with the labels A, B and
        // C, picking B gives 1. The list cannot be edited, so the picked text is one of the
        // labels. Cancelling gives -1.
        bool ok = false;
        const QString picked = QInputDialog::getItem(m_window, m_window->menuCaption(QStringLiteral("Mnu_AgreementPrint")),
                                                     m_window->menuCaption(QStringLiteral("Mnu_AgreementPrint")), labels,
                                                     0, false, &ok);
        return ok ? int(labels.indexOf(picked)) : -1;
    });
    // Lives on the stack while the viewer holds its address, so it has to be declared before the
    // call and in the same scope.
    reports::QtReportFileDialog dialog(m_window);
    (void)analysis::MdProcessReport::ShowReport(reportCode, groupTitle, sources, m_window->activeScreen(), session,
                                                analysis::MdProcessReport::reportViewer(*session, &dialog));
    return true;
}

bool ClientNavigation::AutoCorrespondence()
{
    // The store is left null, so the run works with the shared MdlFile instance.
    AutoCorrespondenceContext context;
    // Without a window the run has no screen to save, no context and so no recipients, and it does
    // not try to open the requests screen.
    if (m_window) {
        context.activeScreen = m_window->activeScreen();
        context.titleName = m_window->navigation().CurrentTitleName;
        context.listName = m_window->navigation().CurrentListName;
        context.navigation = &m_window->navigation();
        context.mainForm = m_window;
        context.selectColumnbar = [this](const QString& title, const QString& list) {
            return m_window->selectColumnbar(title, list);
        };
    }
    context.dataSource = [this](const QString& instance) -> datasource::ClsRecordset* {
        EntityController* controller = m_startUp.controller(instance);
        return controller ? controller->dataSource(0) : nullptr;
    };
    // Null when the controller was not made; the run then stores the request but has nowhere to
    // hand its key.
    context.requests = dynamic_cast<correspondence::ClsCorrespondence*>(m_startUp.controller(QStringLiteral("ClsCorrespondence")));
    (void)RunAutoCorrespondence(context);
    return true;
}

bool ClientNavigation::CorrespondenceMenu(const QString& menuName)
{
    // The menu applies only while the requests screen is the active one. With another screen or no
    // window the cast leads to null, and the caller gets false.
    auto* screen = m_window ? dynamic_cast<correspondence::FrmCorrespondenceMyCorrespondenceRequests*>(m_window->activeScreen())
                            : nullptr;
    if (!screen)
        return false;
    screen->Correspondence(menuName);
    return true;
}

} // namespace qv::client
