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
    Q_OBJECT
public:
    explicit ClsHostOpportunity(QObject* parent = nullptr);
    ~ClsHostOpportunity() override;

    datasource::ClsRecordset OpportunityRecordset;

    // The contact list whose current contact's opportunities are shown (not owned); followed while
    // open, its key field "F_CNTCTID" (HostKeyField). A newly opened mode makes the forecast columns
    // read-only, and every read gives new rows the user's currency and primary sales method.
    void setContactHost(datasource::ClsRecordset* contacts) { setHost(contacts); }

    // The field editors of the grid (form: the window that owns the pop-up).
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;
    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;
    // PopupEventsHandler: the same editors for the revenue pop-up's sheet, owned by the pop-up.
    void ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm) override;
    void TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                    bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode) override;

    // The save of the current row by its edit status and Tag: 0 saved, 1 failed (the edit stays), 2
    // refused by the server (the edit is undone).
    [[nodiscard]] qint32 m_SaveContactToDB();

private:
    [[nodiscard]] qint32 saveLinked() override { return m_SaveContactToDB(); }
    void modePrepared() override;
    void beforeRead() override;
    void valueChange(qint32 col) override;
    void buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form);
    void textEvents(QWidget* form, const QString& fieldName, const QString& textValue, const controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm);
};

} // namespace qv::opportunities
