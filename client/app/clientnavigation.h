// ClientNavigation: the client's screen opening as the main window sees it. It holds the rights
// check over the user's authority object, the screen navigator over the start-up's controllers, the
// saved queries with Find, the jumps between related screens, and the ShellServices object whose navigation members the main window calls. Made before the main
// window (the window takes the services), attached to it once the window exists, and owned by it.
#pragma once

#include "shellservices.h"

#include <QObject>

#include <memory>

namespace qv::shell {
class ChildFrmJumper;
class FrmMain;
}
namespace qv::screens {
class ScreenNavigator;
class SessionScreenRights;
}
namespace qv::userright {
class DataCenterRightSource;
}
namespace qv::queries {
class ScreenQueryOperate;
}

namespace qv::client {

class ClientOptions;
class ClientStartUp;
struct EmailFaxCommandContext;

class ClientNavigation : public QObject, public shell::ShellServices {
    Q_OBJECT
public:
    // startUp (its controllers, session and user authority) must outlive this object.
    explicit ClientNavigation(ClientStartUp& startUp);
    ~ClientNavigation() override;

    // Builds the navigator on window and becomes the window's child.
    void attach(shell::FrmMain& window);
    [[nodiscard]] screens::ScreenNavigator* navigator() const { return m_navigator.get(); }
    // Reads the user's rights again: true when they changed (SessionScreenRights::FollowRights).
    [[nodiscard]] bool followRights();

    bool Import() override;
    bool SynchronizeCalendar() override;
    // Send Email and Send Fax over the active screen's focused list.
    bool SendEmail() override;
    bool SendFax() override;
    // Find and the saved-query commands of the active screen.
    bool Find() override;
    bool CmdSaveQuery() override;
    bool CmdSaveQueryAs() override;
    bool CmdDeleteQuery() override;
    bool RunBarQuery() override;
    // The screens' starting queries and the query bar; null before attach.
    [[nodiscard]] queries::ScreenQueryOperate* queries() const { return m_queries.get(); }
    // The "Options" command: the options dialog over the main window.
    bool ShowOption() override;
    bool ShowChildFrm(const QString& titleName, const QString& listName) override;
    bool OpenColumnBarItem(const QString& titleName, const QString& listName) override;
    bool GoToHistoryPlace(const qv::toolbar::HistoryPlace& place) override;
    bool GoToThreadPlace(const qv::toolbar::HistoryPlace& place) override;
    bool CloseOtherRecordsets() override;
    qint16 RestorePlace(const qv::toolbar::HistoryPlace& place) override;
    QString GetDefaultQueryName() override;
    void SelectBarQuery(const QString& queryName) override;
    qint16 AddHistoryItem() override;
    QString GetCaptionText(const QString& title, qv::datasource::ClsRecordset* source, const QString& field1,
                           const QString& field2) override;
    qint16 GetQueryCriteria(std::shared_ptr<qv::toolbar::ClsHistoryQueries>& criteria,
                            qv::datasource::ClsRecordset* source) override;
    // A report item of the menu: its request to the report viewer over the lists opened last.
    bool ShowReport(int reportCode, const QString& groupTitle) override;
    // The request action menu's items, on the requests screen when it is the active one.
    bool CorrespondenceMenu(const QString& menuName) override;
    // "Auto Correspondence": a new request with the selected records as its recipients.
    bool AutoCorrespondence() override;

private:
    [[nodiscard]] EmailFaxCommandContext emailFaxContext() const;

    ClientStartUp& m_startUp;
    shell::FrmMain* m_window = nullptr;
    std::unique_ptr<userright::DataCenterRightSource> m_source;
    std::unique_ptr<screens::SessionScreenRights> m_rights;
    std::unique_ptr<queries::ScreenQueryOperate> m_queries;
    std::unique_ptr<screens::ScreenNavigator> m_navigator;
    std::unique_ptr<shell::ChildFrmJumper> m_jumps;
    std::unique_ptr<ClientOptions> m_options;
};

} // namespace qv::client
