// ClsHostOpportunity: the controller of the opportunities linked to the contact that is current in
// the contact controller (one instance, "ClsHostOpportunity", for the whole run). A row is an
// opportunity with the signed-in user's own forecast of it (shown, not edited in the grid); the
// rows follow every move of the contact list. A save links a picked opportunity to the contact,
// creates a new opportunity together with the user's forecast and its link, removes a link without
// touching the opportunity, or changes an opportunity and the user's forecast of it, each in one
// server transaction. ButtonEvents and TextEvents are the fields' editors of the contact's
// opportunities grid.
//
// The host is the contact controller's data source, named by the program (not owned); without one
// the list stays empty.
#pragma once

#include "currencysheetport.h"
#include "hostfollowing.h"

#include <QObject>

namespace qv::opportunities {

class ClsHostOpportunity : public QObject, public HostFollowingController, public popups::PopupEventsHandler {
public:
    explicit ClsHostOpportunity(QObject* parent = nullptr);
    ~ClsHostOpportunity() override;

    datasource::ClsRecordset OpportunityRecordset;

    // The contact list whose current contact's opportunities are shown (not owned); followed while
    // open, its key field "F_CNTCTID" (HostKeyField). A newly opened mode makes the forecast columns
    // read-only, and every read gives new rows the user's currency and primary sales method.
    void setContactHost(datasource::ClsRecordset* contacts) { setHost(contacts); }

    using HostFollowingController::ButtonEvents;
    using HostFollowingController::TextEvents;
    // PopupEventsHandler: the grid's editors for the revenue pop-up's sheet, owned by the pop-up.
    void ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm) override;
    void TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                    bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode) override;

private:
    // The field editors of the grid.
    [[nodiscard]] const fieldevents::FieldEvents* fieldEvents() const override;
    [[nodiscard]] LinkedWrites linkedWrites() override;
    void modePrepared() override;
    void beforeRead() override;
    void valueChange(qint32 col) override;
};

} // namespace qv::opportunities
