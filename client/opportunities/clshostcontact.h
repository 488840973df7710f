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

#include "hostfollowing.h"

#include <QObject>

namespace qv::opportunities {

class ClsHostContact : public QObject, public HostFollowingController {
public:
    explicit ClsHostContact(QObject* parent = nullptr);
    ~ClsHostContact() override;

    datasource::ClsRecordset ContactRecordset;

    // The opportunity list whose current opportunity's contacts are shown (not owned); followed
    // while open, its key field "F_OPPID" (HostKeyField).
    void setOpportunityHost(datasource::ClsRecordset* opportunities) { setHost(opportunities); }

private:
    // The field editors of the contact grids.
    [[nodiscard]] const fieldevents::FieldEvents* fieldEvents() const override;
    [[nodiscard]] LinkedWrites linkedWrites() override;
};

} // namespace qv::opportunities
