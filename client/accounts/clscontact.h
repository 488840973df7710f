// ClsContact: the entity controller of contacts. Two instances live from start-up to shut-down: the
// one every contact screen shares (scopes 1 to 3: own, team, all contacts; 5: the contacts of the
// account that is current in the account controller) and the picker's (scope 4). It owns the
// contact data source and the sales team of a new or copied contact, fetches the rows of the scope,
// follows its host account in scope 5, fills the owner and sales-team defaults, enforces the
// delete and change rights, saves one contact with its first sales team in one server transaction,
// and shares contacts or hands them over. ButtonEvents, TextEvents and SendEmail are the field
// editors and the e-mail command of the contact grids and sheets.
#pragma once

#include "childrowkinds.h"
#include "recordcontroller.h"

#include <QObject>

#include <functional>
#include <memory>

namespace qv::accounts {

class ClsContact : public QObject, public records::RecordController {
    Q_OBJECT
public:
    explicit ClsContact(QObject* parent = nullptr);
    ~ClsContact() override;

    datasource::ClsRecordset ContactRecordset;
    datasource::ClsRecordset SalesTeamRecordset;

    // The account data source that scope 5 follows (the account controller's AccountRecordset; not
    // owned). Without one, scope 5 lists nothing.
    void setAccountHost(datasource::ClsRecordset* accountRecordset) { m_accountHost = accountRecordset; }
    // The host whose record pointer the controller follows now: the account data source in scope 5,
    // none otherwise.
    [[nodiscard]] datasource::ClsRecordset* hostRecordset() const { return m_host; }

    // EntityController
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void closeRecordsets() override { MyCloseRecordset(); }
    void MyCloseRecordset() override;

    // The field editors (grids and sheets of contacts).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // Opens a new message to the address in the desktop's mail program: false when the program
    // took it, true on failure (reported). Only a text that is exactly one address (the rule of
    // mailaddress.h) goes on, as the program's one argument, a percent-encoded mailto link, never
    // through a shell; anything else is refused with a message.
    [[nodiscard]] static bool SendEmail(const QString& address);

    // The grid commands of the own contacts.
    void ShareGrant() override;
    void OwnerTransfer() override;

    // The save of the current contact by the data source's edit status: 0 saved, 1 failed (the
    // edit stays), 2 refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveContactToDB();

private:
    class ContactEvents;
    class HostEvents;
    friend class ContactEvents;
    friend class HostEvents;

    // Reads the definitions of the scope and sets the host: true when a read failed.
    [[nodiscard]] bool prepareScope(qint32 scope);
    void attachHost(datasource::ClsRecordset* host);
    [[nodiscard]] QString masterKey() const override;
    void newRecordAfter(bool copy);
    void updateRecordBefore(bool& cancel);
    void deleteRecordBefore(bool& cancel);

    std::unique_ptr<ContactEvents> m_contactEvents;
    std::unique_ptr<HostEvents> m_hostEvents;
    std::unique_ptr<records::LocalListEvents> m_teamEvents;
    datasource::ClsRecordset* m_accountHost = nullptr;
    datasource::ClsRecordset* m_host = nullptr;
};

} // namespace qv::accounts
