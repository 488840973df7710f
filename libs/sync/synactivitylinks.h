// What the task and calendar transfers share between an activity and its calendar item: the activity's
// contact (a CONTACT of the item, and the contact row it names) and account (the item's company), and
// the weekday bits of a weekly series.
//
// The item's CONTACT text is the contact's surname followed directly by its given name, as the
// system side looks a contact up; its ALTREP names the contact's vCard (urn:uuid:<UID>) in the
// user's default contact collection. Routines answer 0 or -1; the link routines show their own box
// (titled with the routine's name) on a failure, and the rights checks their warnings.
#pragma once

#include "mdlconfigprocess.h"
#include "recordwrite.h"

#include <QHash>
#include <QString>

#include <optional>

namespace qv::sync {

struct ICalItem;

// The weekday numbers 1 Sunday ... 7 Saturday as day bits 1, 2, 4 ... 64; any other number 0.
[[nodiscard]] qint32 WeekdayMask(qint16 n);

// ---- the system side, through the session of the shared state

// F_CNTCTID of an activity from the item's contact text, added to row: the user's contact whose
// surname followed directly by its given name is the text ("LeeAnn" is Lee + Ann, "Lee Ann" nobody);
// no text or no such contact gives NULL. Without the right to modify contacts nothing is added (its
// warning shows) and the answer is 0.
[[nodiscard]] qint16 ChangeTaskContact(const QString& contactNames, recordwrite::RecordRow& row);

// F_ACCID of an activity from the item's company, added to row: with the right to modify accounts an
// empty company gives NULL; otherwise, with the right to add accounts, the user's account of that
// short name, made (AddAccount) when he has none; without it nothing is added. An empty company never
// makes an account: it gives NULL when no account has the empty short name.
[[nodiscard]] qint16 ChangeTaskAccount(const QString& company, recordwrite::RecordRow& row);

// What an item gives the activity it is written into besides its own columns.
struct ActivityLinks {
    std::optional<QString> contactNames; // none: the item carries no contact (appointments)
    QString company;
};

// Writes an activity taken from an item through the record write every screen's save uses, in one
// transaction with its contact and account links (an account made for it goes with it): mode 1 a new
// activity of the signed-in user's (the executor; the data server stamps the creator, the
// self-created assignment being the table's default), its key in newKey; mode 2 the activity
// activityId, which must be the user's own as the screens require (another executor's is refused,
// answering -1). Any failure rolls back and answers -1.
[[nodiscard]] qint16 WriteItemActivity(qint32 mode, recordwrite::RecordRow row, const ActivityLinks& links,
                                       const QString& activityId, QString* newKey);

// ---- the store side

// The CONTACT of an item (empty texts: none).
struct ActivityContact {
    QString text; // surname + given name
    QString uri;  // ALTREP, "urn:uuid:<the card's UID>"
    friend bool operator==(const ActivityContact&, const ActivityContact&) = default;
};
[[nodiscard]] ActivityContact itemContact(const ICalItem& item);
// Sets the item's CONTACT (an empty text removes it).
void setItemContact(ICalItem& item, const ActivityContact& contact);

// The vCards of the user's default contact collection (the contact type's default folder, else the
// first contact collection of the default store), read once a run on first use and looked up by the
// two names (trimmed, letter case ignored; the names follow the contact conversion's language rule).
// A run keeps one book so a contact's card is made once however many activities name it.
class ActivityContactBook {
public:
    // The card of the contact, made in the collection when none has the two names; the CONTACT that
    // links it. -1 (error set) when the collection cannot be read or the card not written.
    [[nodiscard]] qint16 link(const QString& surname, const QString& givenName, ActivityContact* contact,
                              QString* error = nullptr);
    // The cards made by this book.
    [[nodiscard]] qint32 created() const { return m_created; }
    // A collection other than the user's default, for callers that hold one already.
    void useFolder(const SynFolder& folder);

private:
    [[nodiscard]] bool open(QString* error);
    std::optional<SynFolder> m_folder;
    bool m_read = false;
    QHash<QString, QString> m_uidByNames;
    qint32 m_created = 0;
};

} // namespace qv::sync
