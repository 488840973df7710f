#include "mdprocessreport.h"

#include "calendarperiod.h"
#include "clscalendar.h"
#include "recordcontroller.h"

#include "childscreen.h"
#include "clsgetrecord.h"
#include "clsrecordset.h"
#include "datevalue.h"
#include "mdldatacenter.h"
#include "reportfiledialog.h"
#include "screenprotocol.h"

#include "frmnoauth.h"
#include "language.h"
#include "messageboxport.h"
#include "recordset.h"

#include <exception>

namespace qv::analysis {

namespace {

enum class Entity { Opportunity, Account, Contact, Activity, Calendar, ExpenseList, Expense, Service, PriceList, Product,
                    ProductStatistics, Contract, Quote };
enum class Title { Caption, Empty, Percentage };

struct Command {
    int number;
    const char* menu; // the item whose caption titles the group
    const char* report;
    Entity entity;
    Title title;
    qint32 type;
};

// The report items: command number, menu item, report, controller, group title, report type.
const Command kCommands[] = {
    {11, "Mnu_OpportunityByCity", "OpportunityByCity", Entity::Opportunity, Title::Caption, 0},
    {12, "Mnu_OpportunityByState", "OpportunityByProvince", Entity::Opportunity, Title::Caption, 0},
    {13, "Mnu_OpportunityByCloseDate", "OpportunityByCloseDate", Entity::Opportunity, Title::Caption, 0},
    {14, "Mnu_OpportunityBySalesStage", "OpportunityBySaleStage", Entity::Opportunity, Title::Caption, 0},
    {15, "Mnu_OpportunityList", "OpportunityList", Entity::Opportunity, Title::Empty, 0},
    {16, "Mnu_OpportunityDetail", "OpportunityList", Entity::Opportunity, Title::Caption, 5},
    {17, "", "RevenueAnalize", Entity::Opportunity, Title::Percentage, 0},
    // Reached by no item: the team grouping of the opportunity reports.
    {18, "Mnu_OpportunityBySalesTeam", "OpportunityBySalesTeam", Entity::Opportunity, Title::Caption, 0},
    {19, "", "TeamRevenueAnalize", Entity::Opportunity, Title::Empty, 0},
    // The profit of the opportunities of the open list's scope; the report's name follows the scope.
    {20, "Mnu_SalesProfit", "SalesProfit", Entity::Opportunity, Title::Caption, 0},
    {21, "Mnu_AccountList", "AccountList", Entity::Account, Title::Empty, 0},
    {22, "Mnu_AccountProfit", "AccountProfit", Entity::Account, Title::Caption, 0},
    {31, "Mnu_ContactByAccount", "ContactByAccount", Entity::Contact, Title::Caption, 0},
    {32, "Mnu_ContactByOpportunity", "ContactByOpportunity", Entity::Contact, Title::Caption, 0},
    {33, "Mnu_ContactByState", "ContactByProvince", Entity::Contact, Title::Caption, 0},
    {34, "Mnu_ContactList", "ContactList", Entity::Contact, Title::Empty, 0},
    {41, "Mnu_ActivityList", "ActivityList", Entity::Activity, Title::Empty, 4},
    // The one-page detail of the current activity (the report type other than the list's 4).
    {42, "Mnu_ActivityDetail", "ActivityList", Entity::Activity, Title::Empty, 0},
    {121, "Mnu_CalendarCurrentDay", "CalendarList", Entity::Calendar, Title::Caption, 1},
    {122, "Mnu_CalendarCurrentWeek", "CalendarList", Entity::Calendar, Title::Caption, 2},
    {123, "Mnu_CalendarCurrentMonth", "CalendarList", Entity::Calendar, Title::Caption, 3},
    {151, "Mnu_ExpenseReport", "ExpenseList", Entity::ExpenseList, Title::Caption, 0},
    {152, "Mnu_ExpenseByOpportunity", "ExpenseSummaryByOpportunity", Entity::Expense, Title::Caption, 0},
    {153, "Mnu_ExpenseByAccount", "ExpenseSummaryByAccount", Entity::Expense, Title::Caption, 0},
    {154, "Mnu_ExpenseByCharge", "ExpenseSummaryByChargeNo", Entity::Expense, Title::Caption, 0},
    // The business reports over a scope's records: the assets and category scores of the accounts,
    // opportunities or contacts of the open list's scope (the list's query names the list's own
    // columns, which these reports do not have); the service surveys and expenses of every service
    // request the user may read, the requests of the accounts he reads.
    {400, "Mnu_AccountAsset", "AccountAsset", Entity::Account, Title::Caption, 0},
    {401, "Mnu_ServiceSurvey", "ServiceSurvey", Entity::Service, Title::Caption, 0},
    {402, "Mnu_ServiceExpense", "ServiceExpense", Entity::Service, Title::Caption, 0},
    {403, "Mnu_AccountCategory", "AccountCategory", Entity::Account, Title::Caption, 0},
    {404, "Mnu_OpportunityCategory", "OpportunityCategory", Entity::Opportunity, Title::Caption, 0},
    {405, "Mnu_ContactCategory", "ContactCategory", Entity::Contact, Title::Caption, 0},
    // The category scores of every service request the user may read.
    {406, "Mnu_ServiceCategory", "ServiceCategory", Entity::Service, Title::Caption, 0},
    // The price list current on the price-list screens, its items by product template.
    {161, "Mnu_PriceByList", "PriceItemByProductTemplate", Entity::PriceList, Title::Empty, 0},
    // The products the opportunities name, summed by a column of theirs (the group title).
    {171, "Mnu_ProductByCity", "PRD_CITY", Entity::ProductStatistics, Title::Empty, 0},
    {172, "Mnu_ProductByProvince", "PRD_PROVINCE", Entity::ProductStatistics, Title::Empty, 0},
    {173, "Mnu_ProductByAccount", "ACC_SNAME", Entity::ProductStatistics, Title::Empty, 0},
    // The stock of the products of the open product list, product by product and account by account.
    {174, "Mnu_ProductInventory", "ProductInventory", Entity::Product, Title::Caption, 0},
    {175, "Mnu_InventoryStatus", "InventoryStatus", Entity::Product, Title::Caption, 0},
    {176, "Mnu_InventoryAvailability", "InventoryAvailability", Entity::Product, Title::Caption, 0},
    // The current contract printed into the contract template.
    {441, "Mnu_ContractPrint", "ContractList", Entity::Contract, Title::Empty, 0},
    // What each contract of the open list's scope is worth, paid and owed, under its account.
    {442, "Mnu_ContractPay", "ContractPay", Entity::Contract, Title::Caption, 0},
    // An agreement of the current contract's account printed into the agreement template.
    {443, "Mnu_AgreementPrint", "AgreementList", Entity::Contract, Title::Empty, 0},
    // The current quote into the template of the book the user chooses.
    {430, "Mnu_QuoteReport", "QuoteList", Entity::Quote, Title::Empty, 0},
};

// The reports of a scope's records that take no condition or order of the list.
bool scopeOnly(int command)
{
    return command == 400 || (command >= 403 && command <= 405) || command == 442;
}

// The frames of a controller by its scope (1 to 4); a scope without one gives none.
QString frameOf(Entity entity, qint32 scope)
{
    static const char* const frames[][4] = {
        {"OpportunityMyOpportunity", "OpportunityMyTeamOpportunity", "OpportunityAllOpportunity", nullptr},
        {"AccountMyAccount", "AccountMyTeamAccount", "AccountAllAccount", nullptr},
        {"ContactMyContact", "ContactMyTeamContact", "ContactAllContact", nullptr},
        {"ActivityMyActivity", "ActivityMyAssignedActivity", "ActivityMyTeamActivity", "ActivityAllActivity"},
        {"ExpenseMyExpenseReport", "ExpenseMyTeamExpenseReport", "ExpenseAllExpenseReport", "ExpenseAudit"},
        {"ContractMyContract", "ContractMyTeamContract", "ContractAllContract", "ContractAudit"},
    };
    int row = 0;
    switch (entity) {
    case Entity::Opportunity: row = 0; break;
    case Entity::Account: row = 1; break;
    case Entity::Contact: row = 2; break;
    case Entity::Activity: row = 3; break;
    case Entity::Expense: row = 4; break;
    case Entity::Contract: row = 5; break;
    default: return {};
    }
    if (scope < 1 || scope > 4 || !frames[row][scope - 1])
        return {};
    return QLatin1String(frames[row][scope - 1]);
}

records::RecordController* controllerOf(Entity entity, const MdProcessReport::Sources& s)
{
    switch (entity) {
    case Entity::Opportunity: return s.opportunity;
    case Entity::Account: return s.account;
    case Entity::Contact: return s.contact;
    case Entity::Activity: return s.activity;
    case Entity::ExpenseList:
    case Entity::Expense: return s.expense;
    case Entity::Quote: return s.quote;
    case Entity::PriceList: return s.priceList;
    case Entity::Product:
    case Entity::ProductStatistics: return s.product;
    case Entity::Contract: return s.contract;
    case Entity::Calendar:
    case Entity::Service: return nullptr;
    }
    return nullptr;
}

// D(x): "mm/dd/yyyy 0:0:0".
QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 0:0:0");
}

std::optional<QDate> dateOf(const Variant& v)
{
    const Result<double> day = v.toDate();
    if (!day.ok() || v.isMissing())
        return std::nullopt;
    return dates::toDate(day.value());
}

} // namespace

QString MdProcessReport::calendarCondition(const QDate& first, const QDate& last, const QString& owner)
{
    return QStringLiteral("((F_ACTESDATE>='") + dayText(first) + QStringLiteral("' and F_ACTESDATE<'") + dayText(last)
        + QStringLiteral("') or ") + QStringLiteral("(F_ACTNEEDREPT=1 and (F_ACTESDATE<'") + dayText(last)
        + QStringLiteral("' and F_ACTREPTEDATE>='") + dayText(first) + QStringLiteral("'))) and F_ACTORID=") + owner;
}

Result<std::optional<ReportRequest>> MdProcessReport::prepare(int command, const QString& percentage,
                                                              const Sources& sources)
{
    const Command* c = nullptr;
    for (const Command& entry : kCommands) {
        if (entry.number == command)
            c = &entry;
    }
    if (!c)
        return std::optional<ReportRequest>();
    ReportRequest r;
    r.reportName = QLatin1String(c->report);
    r.reportType = c->type;
    switch (c->title) {
    case Title::Caption:
        r.groupTitle = sources.menuCaption ? sources.menuCaption(QLatin1String(c->menu)) : QString();
        break;
    case Title::Empty: break;
    case Title::Percentage: r.groupTitle = percentage; break;
    }
    if (c->entity == Entity::Calendar) {
        calendar::ClsCalendar* cal = sources.calendar;
        if (!cal)
            return std::optional<ReportRequest>();
        std::optional<QDate> first = dateOf(cal->Min_Date);
        std::optional<QDate> last = dateOf(cal->Max_Date);
        // Before any calendar view is opened the report covers today's day, week or month, as the
        // view would show it, of the user's own calendar.
        if (!first || !last) {
            const std::optional<calendar::CalendarPeriod> period =
                calendar::periodOf(command - 120, QDate::currentDate());
            if (period) {
                first = period->first;
                last = period->end;
            }
        }
        QString owner = cal->GetUserID(-1);
        if (owner.isEmpty()) {
            // Its users are read as a view's opening reads them (a failure is reported there).
            (void)cal->ReadUserInformation();
            owner = cal->GetUserID(-1);
        }
        if (!first || !last || owner.isEmpty())
            return ErrorInfo::make(err::InvalidUse, {}, QStringLiteral("ViewReport"));
        r.frameName = QStringLiteral("Calendar");
        r.condition = calendarCondition(*first, *last, owner);
        // The window prints the days of [begin, end), the condition's range: the heading and the
        // repeating activities' occurrences follow the days shown, whichever day is current.
        r.begin = *first;
        r.end = *last;
        if (command != 121)
            r.sortOrder = QStringLiteral("F_ACTESDATE ASC");
        return std::optional<ReportRequest>(r);
    }
    if (c->entity == Entity::Service) {
        r.frameName = QStringLiteral("AvailableService");
        return std::optional<ReportRequest>(r);
    }
    records::RecordController* controller = controllerOf(c->entity, sources);
    datasource::ClsRecordset* source = controller ? controller->dataSource(0) : nullptr;
    if (!source)
        return std::optional<ReportRequest>();
    if (c->entity == Entity::PriceList) {
        // One price list: the current one's key; an empty list shows nothing.
        if (source->Rows() <= 0)
            return std::optional<ReportRequest>();
        r.frameName = QStringLiteral("PricePriceList");
        r.condition = records::RecordController::valueOf(*source, QStringLiteral("F_PLID")).displayText();
        return std::optional<ReportRequest>(r);
    }
    if (c->entity == Entity::ProductStatistics) {
        // The widest range of opportunities the user may browse; none, no report.
        const auto browses = [&sources](qint32 range) {
            return !sources.browsesOpportunities || sources.browsesOpportunities(range);
        };
        const qint32 scope = browses(3) ? 3 : browses(2) ? 2 : browses(1) ? 1 : 0;
        if (scope == 0)
            return std::optional<ReportRequest>();
        r.groupTitle = r.reportName;
        r.reportName = QStringLiteral("ProductStatistics");
        r.productScope = scope;
        r.userId = sources.userId;
        if (source->GetCondition(r.condition) || source->GetOrderBy(r.sortOrder))
            return ErrorInfo{0, QStringLiteral("ViewReport"), QString()};
        return std::optional<ReportRequest>(r);
    }
    if (c->entity == Entity::Product) {
        // The products of the open list, as its condition narrows it.
        r.frameName = QStringLiteral("ProductAllProduct");
        if (source->GetCondition(r.condition))
            return ErrorInfo{0, QStringLiteral("ViewReport"), QString()};
        return std::optional<ReportRequest>(r);
    }
    if (c->entity == Entity::Quote) {
        // One quote: the current one's key; an empty list or a quote not yet saved prints nothing.
        const QString key = source->Rows() > 0 ? records::RecordController::valueOf(*source, QStringLiteral("F_QTLID")).displayText()
                                               : QString();
        if (key.isEmpty())
            return std::optional<ReportRequest>();
        r.condition = key;
        // The head is read through the frame of the list it is shown in (a record's tab: the quotes
        // the user takes part in).
        static const char* const heads[] = {"AvailableQuote", "QuoteMyQuote", "QuoteMyTeamQuote", "QuoteAllQuote",
                                            "QuoteAudit"};
        const qint32 state = controller->State;
        r.frameName = QLatin1String(heads[state >= 1 && state <= 4 ? state : 0]);
        return std::optional<ReportRequest>(r);
    }
    if (c->entity == Entity::ExpenseList) {
        // One expense report: the current one's key; an empty list shows nothing.
        if (source->Rows() <= 0)
            return std::optional<ReportRequest>();
        r.frameName = QStringLiteral("ExpenseReportSummary");
        r.condition = records::RecordController::valueOf(*source, QStringLiteral("F_EPID")).displayText();
        return std::optional<ReportRequest>(r);
    }
    r.frameName = frameOf(c->entity, controller->State);
    if (command == 20) {
        static const char* const scopes[] = {"MySalesProfit", "MyTeamSalesProfit", "AllSalesProfit"};
        if (controller->State < 1 || controller->State > 3)
            return std::optional<ReportRequest>();
        r.reportName = QLatin1String(scopes[controller->State - 1]);
    }
    // The account profit takes its share of the profit where the other reports take a user: the
    // whole profit, every account of the scope by name.
    if (command == 22)
        r.userId = 100;
    if (command == 441) {
        // One contract, the current one, read through the frame of the list it stands in (a tab's
        // contracts are the user's own).
        if (source->Rows() <= 0)
            return std::optional<ReportRequest>();
        if (r.frameName.isEmpty())
            r.frameName = QStringLiteral("ContractMyContract");
        r.condition = records::RecordController::valueOf(*source, QStringLiteral("F_SCID")).displayText();
        if (r.condition.isEmpty())
            return std::optional<ReportRequest>();
        return std::optional<ReportRequest>(r);
    }
    if (command == 443) {
        // The agreement is the account's, which the contract names; the user picks one of several.
        if (source->Rows() <= 0 || !sources.agreementOf)
            return std::optional<ReportRequest>();
        const QString account = records::RecordController::valueOf(*source, QStringLiteral("F_ACCID")).displayText();
        if (account.isEmpty())
            return std::optional<ReportRequest>();
        Result<std::optional<QString>> agreement = sources.agreementOf(account);
        if (!agreement.ok())
            return agreement.error();
        if (!agreement.value() || agreement.value()->isEmpty())
            return std::optional<ReportRequest>();
        r.frameName = QStringLiteral("AgreementHead");
        r.condition = *agreement.value();
        return std::optional<ReportRequest>(r);
    }
    if (scopeOnly(command)) {
        if (r.frameName.isEmpty())
            return std::optional<ReportRequest>();
        return std::optional<ReportRequest>(r);
    }
    if (command == 16 || command == 42) {
        // The detail reports print one record: the current one's key (nothing on an empty list).
        if (source->Rows() <= 0)
            return std::optional<ReportRequest>();
        r.condition = records::RecordController::valueOf(*source, command == 16 ? QStringLiteral("F_OPPID")
                                                                                  : QStringLiteral("F_ACTID"))
                          .displayText();
        if (command == 16)
            r.userId = sources.userId;
        return std::optional<ReportRequest>(r);
    }
    if (source->GetCondition(r.condition) || source->GetOrderBy(r.sortOrder))
        return ErrorInfo{0, QStringLiteral("ViewReport"), QString()}; // the data source has shown its error
    return std::optional<ReportRequest>(r);
}

qint16 MdProcessReport::ShowReport(int command, const QString& percentage, const Sources& sources,
                                   shell::ChildScreen* active, client::MdlDataCenter* session, const Viewer& viewer)
{
    if (!active)
        return 0;
    if (dialogs::frmNoAuth* noAuth = screens::ScreenProtocol::noAuthPage(); noAuth && active->widget() == noAuth)
        return 0;
    // The screen reports why it did not save.
    if (active->Save() != 0)
        return 0;
    const auto report = [session](const ErrorInfo& error) {
        if (session)
            session->ShowDCenterError(QStringLiteral("ViewReport"), error);
    };
    try {
        Result<std::optional<ReportRequest>> prepared = prepare(command, percentage, sources);
        if (!prepared.ok()) {
            report(prepared.error());
            return 0;
        }
        if (!prepared.value() || !viewer)
            return 0;
        ReportRequest request = *prepared.value();
        const Result<qint32> shown = viewer(request);
        // A template choice the user cancelled ends the report quietly.
        if (!shown.ok() && shown.error().number != reports::kDialogCancelError)
            report(shown.error());
        else if (shown.value() != 0)
            report(ErrorInfo::make(quint32(shown.value()), {}, QStringLiteral("ViewReport")));
    } catch (const std::exception& e) {
        report(ErrorInfo::make(err::InvalidUse, QString::fromLocal8Bit(e.what()), QStringLiteral("ViewReport")));
    }
    return 0;
}

MdProcessReport::AgreementFinder MdProcessReport::agreementFinder(client::MdlDataCenter& session,
                                                                  const AgreementChooser& choose)
{
    return [&session, choose](const QString& account) -> Result<std::optional<QString>> {
        Recordset rows;
        if (session.DCenterOpenRecordset(rows, QStringLiteral("AgreementHead"), {}, QStringLiteral("F_AGRNO"), {},
                                         account)
            != 0)
            return ErrorInfo{0, QStringLiteral("ViewReport"), QString()}; // the session has shown its error
        const bool chinese = text::currentLanguage() == text::Language::Chinese;
        QStringList ids;
        QStringList labels;
        if (rows.isOpen() && rows.recordCount() > 0) {
            (void)rows.moveFirst();
            for (; !rows.eof(); (void)rows.moveNext()) {
                const auto cell = [&rows](const char* name) {
                    const Variant v = rows.value(QString::fromLatin1(name));
                    return v.isNull() || v.isMissing() ? QString() : v.displayText();
                };
                ids << cell("F_AGRID");
                QString label = cell("F_AGRNO");
                const QString type = cell(chinese ? "AGRTYPE_CNAME" : "AGRTYPE_DESCRIPT");
                if (!type.isEmpty())
                    label += QStringLiteral("  ") + type;
                const QString begins = cell("F_AGRSTARTTIME").left(10);
                const QString ends = cell("F_AGRENDTIME").left(10);
                if (!begins.isEmpty() || !ends.isEmpty())
                    label += QStringLiteral("  ") + begins + QStringLiteral(" - ") + ends;
                labels << label;
            }
        }
        rows.close();
        if (ids.isEmpty()) {
            (void)ui::messageBoxPort()->information(
                chinese ? QStringLiteral("打印协议") : QStringLiteral("Print Agreement"),
                chinese ? QStringLiteral("此合同的客户没有协议。") : QStringLiteral("The contract's account has no agreement."));
            return std::optional<QString>();
        }
        if (ids.size() == 1)
            return std::optional<QString>(ids.front());
        const int picked = choose ? choose(labels) : -1;
        if (picked < 0 || picked >= ids.size())
            return std::optional<QString>();
        return std::optional<QString>(ids.at(picked));
    };
}

MdProcessReport::Viewer MdProcessReport::reportViewer(client::MdlDataCenter& session, reports::ReportFileDialog* dialog)
{
    return [&session, dialog](ReportRequest& r) -> Result<qint32> {
        reports::clsGetRecord viewer;
        if (r.productScope) {
            viewer.setReportName(r.reportName);
            return viewer.ViewPeportByProduct(r.groupTitle, r.reportType, &session.DataCenter(), dialog, r.condition,
                                              r.sortOrder, r.userId, 0,
                                              reports::Enum_PrdReportMode(*r.productScope));
        }
        viewer.setReportName(r.reportName);
        viewer.setFrameName(r.frameName);
        return viewer.ViewReport(r.groupTitle, r.reportType, &session.DataCenter(), dialog,
                                 r.begin.value_or(QDate(2000, 1, 1)), r.end.value_or(QDate(2000, 1, 1)), r.condition,
                                 r.sortOrder, r.userId);
    };
}

} // namespace qv::analysis
