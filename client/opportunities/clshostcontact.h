// ClsHostContact: the controller of the contacts linked to the opportunity that is current in the
// opportunity controller (one instance, "ClsHostContact", for the whole run). Its data source lists
// the links of that opportunity (frame 107 by the opportunity's key) and follows every move of the
// opportunity list; a save writes the link row (TBLOPPVSCNTCT) and the linked contact's own columns
// (TBLCONTACT) in one server transaction, creates a new contact together with its link, and removes
// a link without touching the contact. ButtonEvents and TextEvents are the fields' editors of the
// contacts and organisation tabs; SendEmail opens a message to a contact's address.
//
// The host is the opportunity controller's data source, named by the program (not owned); without
// one the list stays empty.
#pragma once

#include "recordcontroller.h"

#include <QObject>

#include <memory>

namespace qv::opportunities {

class ClsHostContact : public QObject, public accounts::RecordController {
    Q_OBJECT
public:
    explicit ClsHostContact(QObject* parent = nullptr);
    ~ClsHostContact() override;

    datasource::ClsRecordset ContactRecordset;

    // The outcome of the last change check of a modified row (true: the user may change the
    // contact); false until one ran.
    bool CanUpdate = false;

    // The opportunity list whose current opportunity's contacts are shown (not owned).
    void setOpportunityHost(datasource::ClsRecordset* opportunities);
    // The host followed now: the opportunity list while open, none while closed.
    [[nodiscard]] datasource::ClsRecordset* hostRecordset() const { return m_host; }
    // "F_OPPID" while open, empty while closed.
    [[nodiscard]] const QString& HostKeyField() const { return m_hostKeyField; }

    // EntityController. Mode 1 (0 counts as 1) lists the current opportunity's contacts and lands on
    // IDValue; the field definitions are read and the starting query applied only when the mode
    // changes, the query not while a jump opens the screen. A failed read of the definitions leaves
    // State as it was. 0, or -1 on failure.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> scope = std::nullopt) override;
    void MyExitRecordset() override;
    // The current contact's key; an empty text without one.
    [[nodiscard]] Variant GetValue() const override;
    [[nodiscard]] datasource::ClsRecordset* dataSource(int index = 0) const override;
    void closeRecordsets() override { MyCloseRecordset(); }
    // Closes the data source, lets the host go, forgets IDValue; State 0.
    void MyCloseRecordset() override;

    // The field editors of the contact grids (form: the window that owns the pop-up).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;

    // A new message to the address in the desktop's mail program (the contacts' rule): 0 when the
    // program took it, -1 when it was refused or failed (reported).
    [[nodiscard]] static qint16 SendEmail(const QString& emailString);

    // The save of the current row by its edit status and Tag: 0 saved, 1 failed (the edit stays), 2
    // refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveContactToDB();

protected:
    [[nodiscard]] const QList<Scope>& scopes() const override;

private:
    class Events;
    class HostEvents;
    friend class Events;
    friend class HostEvents;

    void attachHost(datasource::ClsRecordset* host);
    void fetchRows(const QString& condition, const QString& orderBy);
    void updateRecordBefore(bool& cancel);
    // The current opportunity's key; empty without one.
    [[nodiscard]] QString opportunityKey() const;
    // Whether the user may change the added contact's own columns, by the row's owner columns or,
    // when the row has none, by the contact's owner as the server has it (the refusal is shown).
    [[nodiscard]] bool mayChangeAddedContact();

    std::unique_ptr<Events> m_events;
    std::unique_ptr<HostEvents> m_hostEvents;
    datasource::ClsRecordset* m_opportunityHost = nullptr;
    datasource::ClsRecordset* m_host = nullptr;
    QString m_hostKeyField;
};

} // namespace qv::opportunities
