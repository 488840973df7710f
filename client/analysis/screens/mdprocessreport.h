// MdProcessReport: the client's report menu. A report item's command becomes one request to the
// report viewer: the report, the server frame of the scope the user opened the list in last, the
// list's current condition and sort order, the group title (the item's caption, nothing, or the
// revenue share), the report type that picks the window, and for the calendar reports the range of
// the calendar view opened last. The viewer reads the rows itself and shows its window modally.
#pragma once

#include "result.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv::calendar {
class ClsCalendar;
}
namespace qv::client {
class MdlDataCenter;
}
namespace qv::records {
class RecordController;
}
namespace qv::reports {
class ReportFileDialog;
}
namespace qv::shell {
class ChildScreen;
}

namespace qv::analysis {

// One request as the viewer takes it.
struct ReportRequest {
    QString reportName;
    QString frameName;
    QString groupTitle;
    qint32 reportType = 0;
    std::optional<QDate> begin; // the calendar reports only: the viewer's defaults apply otherwise
    std::optional<QDate> end;
    QString condition;
    QString sortOrder;
    qint32 userId = 0;
    // The product statistics: the opportunities they count (1 the user's, 2 his team's, 3 all, by
    // the user's right to browse opportunities); the group title is the column they are summed by.
    // None for the other reports.
    std::optional<qint32> productScope;
    friend bool operator==(const ReportRequest&, const ReportRequest&) = default;
};

class MdProcessReport {
public:
    // Where a request takes its rows from (the controllers are not owned; a missing one prepares
    // nothing for its reports).
    struct Sources {
        records::RecordController* opportunity = nullptr;
        records::RecordController* account = nullptr;
        records::RecordController* contact = nullptr;
        records::RecordController* activity = nullptr;
        records::RecordController* expense = nullptr;
        records::RecordController* priceList = nullptr;
        records::RecordController* product = nullptr;
        records::RecordController* contract = nullptr;
        records::RecordController* quote = nullptr;
        calendar::ClsCalendar* calendar = nullptr;
        // The right to browse opportunities in a range (1 own, 2 team, 3 all); none: every range.
        std::function<bool(qint32 range)> browsesOpportunities;
        // The caption of a menu item in the user's language.
        std::function<QString(const QString& menuName)> menuCaption;
        qint32 userId = 0; // the signed-in user
        // The agreement of an account to print (its key); none when it has none or the user chose
        // none, an error when they could not be read (shown already).
        std::function<Result<std::optional<QString>>(const QString& accountId)> agreementOf;
    };
    using AgreementFinder = std::function<Result<std::optional<QString>>(const QString& accountId)>;
    // The index of the label chosen among several; -1 when the user chose none.
    using AgreementChooser = std::function<int(const QStringList& labels)>;
    // What shows a prepared request: the viewer (tests record it). 0 when shown.
    using Viewer = std::function<Result<qint32>(ReportRequest& request)>;

    // The request of command; none when the command prepares nothing (an unknown number, a missing
    // controller, an empty expense list); an error when the list's condition or order could not be
    // had.
    [[nodiscard]] static Result<std::optional<ReportRequest>> prepare(int command, const QString& percentage,
                                                                      const Sources& sources);
    // The calendar condition over [first, last) for owner: the activities that start in the range
    // and the repeating ones that start before it ends and repeat into it.
    [[nodiscard]] static QString calendarCondition(const QDate& first, const QDate& last, const QString& owner);

    // The menu's command: nothing without an active screen (or on the no-authority page) or while
    // it cannot save; else the request is prepared and shown, and a failure is reported under
    // "ViewReport" (the server's error first). Always 0.
    static qint16 ShowReport(int command, const QString& percentage, const Sources& sources, shell::ChildScreen* active,
                             client::MdlDataCenter* session, const Viewer& viewer);
    // The agreements of the account through the session ("AgreementHead", master the account, by
    // number): none tells the user so, one is it, several are chosen among.
    [[nodiscard]] static AgreementFinder agreementFinder(client::MdlDataCenter& session, const AgreementChooser& choose);
    // The program's viewer: clsGetRecord over the session's data server and dialog.
    [[nodiscard]] static Viewer reportViewer(client::MdlDataCenter& session, reports::ReportFileDialog* dialog);
};

} // namespace qv::analysis
