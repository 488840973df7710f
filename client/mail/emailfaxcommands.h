// Which records the Send Email and Send Fax commands write to: the entity of the active screen's
// column-bar title, list and focused control, and the send kind and data sources each entity fills
// the send context with.
#pragma once

#include <QString>

namespace qv::emailfax {

// The entity name of title, list and the focused control's name; empty for everything else.
[[nodiscard]] QString GetActiveEntityName(const QString& title, const QString& list, const QString& control);

// Where the records of a send come from.
enum class RecordSourceOf {
    None,
    Opportunity,     // ClsOpportunity.OpportunityRecordset
    HostOpportunity, // ClsHostOpportunity.OpportunityRecordset
    Account,         // ClsAccount.AccountRecordset
    Contact,         // ClsContact.ContactRecordset
    HostContact,     // ClsHostContact.ContactRecordset
    Activity,        // ClsActivity.ActivityRecordset
    CalendarActivityList,
    Recipient,       // ClsCorrRecipients.CorrespondenceRecipientsRecordset
};
enum class AttachmentSourceOf { None, Public, Personal };

struct SendFill {
    qint32 sendKind = 12;
    RecordSourceOf records = RecordSourceOf::None;
    AttachmentSourceOf attachments = AttachmentSourceOf::None; // e-mail only
};

// The fill of Send Email and of Send Fax for an entity name (any other name: kind 12, no sources;
// a fax never carries attachments).
[[nodiscard]] SendFill EmailFill(const QString& entity);
[[nodiscard]] SendFill FaxFill(const QString& entity);

} // namespace qv::emailfax
