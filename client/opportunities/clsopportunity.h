// ClsOpportunity: the entity controller of opportunities. Two instances live from start-up to
// shut-down: the one every opportunity screen shares (scopes 1 own, 2 team, 3 all, 5 the current
// account's, 0 "as it is") and the picker's (scope 4). It owns the opportunity data source and the
// sales team of an opportunity being created, reads the rows of the scope's frame, follows the
// account list in scope 5, gives new and copied opportunities their defaults, checks changes and
// deletions, keeps a sales stage with its method, and saves every change with the user's forecast
// row and a new opportunity's sales team in one server transaction. ButtonEvents and TextEvents are
// the opportunity fields' editors, also for the revenue pop-up's own sheet.
#pragma once

#include "childrowkinds.h"
#include "currencysheetport.h"
#include "recordcontroller.h"
#include "scopehosts.h"

#include <QObject>

#include <memory>

namespace qv::opportunities {

class ClsOpportunity : public QObject,
                       public records::RecordController,
                       public popups::PopupEventsHandler {
    Q_OBJECT
public:
    explicit ClsOpportunity(QObject* parent = nullptr);
    ~ClsOpportunity() override;

    datasource::ClsRecordset OpportunityRecordset;
    datasource::ClsRecordset SalesTeamRecordset;

    // The account list whose current account scope 5 lists (the account screens' controller's);
    // not owned, none: scope 5 lists nothing.
    void setAccountHost(datasource::ClsRecordset* accounts);
    // The host column whose value is the master record ("F_ACCID" in scope 5, else empty).
    [[nodiscard]] QString HostKeyField() const { return m_hosts.keyField(State); }

    // EntityController
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // The own list's grid commands: the current or marked opportunities shared with the users
    // picked, or those of them the signed-in user owns handed to the one user picked (then the list
    // is fetched again). A pending edit is saved first; when it cannot be, nothing is picked.
    void ShareGrant() override;
    void OwnerTransfer() override;

    // The field editors of the opportunity grids and sheets (form: the window that owns the pop-up).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;
    // PopupEventsHandler: the same editors for the revenue pop-up's sheet, owned by the pop-up.
    void ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm) override;
    void TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                    bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode) override;

    // The save of the current opportunity by the data source's edit status: 0 saved, 1 failed (the
    // edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveOpportunityToDB();
    // The sales team of a new or copied opportunity: the signed-in user alone, its owner-to-be.
    void ResetSalesTeamToUser(datasource::ClsRecordset& team);
    // The current opportunity's forecast into the signed-in user's row of team (none: nothing).
    void CopyForecastToUserMember(datasource::ClsRecordset& team);
    // How an empty or Null FORE_SIGNAL is written: off (0) in the opportunity lists, on (1) in a
    // contact's opportunities.
    enum class EmptySignal { Off, On };
    // The SET list of the signed-in user's forecast row from the current opportunity.
    [[nodiscard]] static QString forecastSetList(datasource::ClsRecordset& ds,
                                                 EmptySignal emptySignal = EmptySignal::Off);

    // The seven forecast fields that the team, all and account lists show read-only.
    [[nodiscard]] static const QStringList& forecastFields();

private:
    class Events;
    friend class Events;

    [[nodiscard]] bool prepareScope(qint32 scope);
    void setNewRecordDefaults();
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString masterKey() const override;
    void newRecordAfter(bool copy);
    void valueChange(qint32 col);
    void updateRecordBefore(bool& cancel);
    void deleteRecordBefore(bool& cancel);
    void buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form);
    void textEvents(QWidget* form, const QString& fieldName, const QString& textValue, const controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm);

    std::unique_ptr<Events> m_events;
    std::unique_ptr<records::LocalListEvents> m_teamEvents;
    records::ScopeHosts m_hosts;
};

} // namespace qv::opportunities
