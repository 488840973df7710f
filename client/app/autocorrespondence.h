// The "Auto Correspondence" command: a new correspondence request in one step. A new empty Word
// document is stored as the request's file, the records selected on the current screen become its
// recipients (all in one server transaction), and the requests screen shows the new request.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::files {
class MdlFile;
}
namespace qv::shell {
class ChildScreen;
struct NavigationState;
}
namespace qv::correspondence {
class ClsCorrespondence;
}

namespace qv::client {

struct AutoCorrespondenceContext {
    shell::ChildScreen* activeScreen = nullptr; // none: nothing to save first, no context
    QString titleName;
    QString listName;
    // The data source of a controller instance ("ClsContact"); null when there is none.
    std::function<datasource::ClsRecordset*(const QString& instance)> dataSource;
    correspondence::ClsCorrespondence* requests = nullptr;
    files::MdlFile* store = nullptr;
    shell::NavigationState* navigation = nullptr;
    // Selects the requests screen in the column bar; true when it did not open.
    std::function<bool(const QString& title, const QString& list)> selectColumnbar;
    QWidget* mainForm = nullptr;
    // Tests: answers true to fail the run right after the insert into that table.
    std::function<bool(const QString& table)> failAfterInsert;
};

// Where the user stands, as the command reads it: "HostContact", "Contact", "Activity",
// "CalendarActivityList", "Quote", "Contract", "Proposal", "Correspondence", "CateContact", or empty.
[[nodiscard]] QString GetCorrespondenceName(const QString& titleName, const QString& listName,
                                            const QString& activeControl);

// 0 when the request was made or nothing was changed; -1 after a reported failure.
[[nodiscard]] qint32 RunAutoCorrespondence(const AutoCorrespondenceContext& context);

} // namespace qv::client
