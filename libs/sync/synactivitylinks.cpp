// The rights are asked in the order and number the transfers have always asked them, so a user
// without them sees the same warnings for every activity written.
#include "synactivitylinks.h"

#include "syncwrite.h"

#include "clssynoutlook.h"
#include "icalitem.h"
#include "mdlpermission.h"
#include "mdlsyncontact.h"
#include "mdlsynpublicprocess.h"
#include "proxy/datacenter.h"
#include "recordwrite.h"
#include "synctexts.h"
#include "vcardcodec.h"

#include <QUuid>

namespace qv::sync {

// The range test comes before the shift, so the shift count stays between 0 and 6: 4 gives 1 << 3
// = 8, while 0 or 8 gives 0 without shifting.
qint32 WeekdayMask(qint16 n)
{
    return n >= 1 && n <= 7 ? qint32(1) << (n - 1) : 0;
}

namespace {

// The failure box of a link routine: the session's error number and text under the routine's name.
qint16 linkFailure(const char* routine)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    qint32 number = -1;
    QString description;
    if (server) {
        // A routine can fail without the session holding an error; the box then shows -1 instead
        // of a misleading 0.
        if (server->ErrInfo().Number() != 0) number = qint32(server->ErrInfo().Number());
        description = server->ErrInfo().Description();
    }
    ShowErrMessage(QString::fromLatin1(routine), number, description);
    return -1;
}

// A missing or empty key becomes NULL, so the link column is written as "no link" and not as an
// empty key.
Variant keyValue(const Variant& key)
{
    return key.isMissing() || key.displayText().isEmpty() ? Variant::null() : Variant::fromString(key.displayText());
}

} // namespace

qint16 ChangeTaskContact(const QString& contactNames, recordwrite::RecordRow& row)
{
    if (!CheckPermission(2, 1, 5)) {
        return 0;
    }
    // Stays null when there is no text to look up; the cell is still appended below, so an item
    // without a contact clears the activity's link.
    Variant found = Variant::null();
    if (!contactNames.isEmpty()
        && LookupByText(QStringLiteral("TBLCONTACT"), QStringLiteral("F_SURNAME+F_GIVENNAME"), contactNames,
                        QStringLiteral("F_CNTCTID"), found)
               < 0) {
        return linkFailure("ChangeTaskContact");
    }
    if (AppendSynCell(row, QStringLiteral("F_CNTCTID"), keyValue(found)) < 0) return linkFailure("ChangeTaskContact");
    return 0;
}

qint16 ChangeTaskAccount(const QString& company, recordwrite::RecordRow& row)
{
    // Both rights are asked, as the modify right's warning belongs to every activity written.
    const bool mayModify = CheckPermission(1, 1, 5);
    QString account;
    // Skipped only for an empty company with the modify right: account then stays empty and the
    // cell becomes NULL. In every other case the add right decides.
    if (!mayModify || !company.isEmpty()) {
        // Leaves before the cell is appended, so F_ACCID is not among the written columns, even if
        // a matching account exists.
        if (!CheckPermission(1, 1, 2)) {
            return 0;
        }
        // An account still empty after a successful search means none was found, which is what
        // lets AddAccount run next.
        if (FindAccount(company, &account) < 0) return linkFailure("ChangeTaskAccount");
        // A nameless account would be a wrong record: an empty company finds one or links none.
        if (account.isEmpty() && !company.isEmpty() && AddAccount(company, account) < 0)
            return linkFailure("ChangeTaskAccount");
    }
    if (AppendSynCell(row, QStringLiteral("F_ACCID"), keyValue(Variant::fromString(account))) < 0)
        return linkFailure("ChangeTaskAccount");
    return 0;
}

namespace {

const recordwrite::RecordTable kActivityTable{QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTID")};

// Whether the activity of key is the user's own: the data server leaves another executor's activity
// untouched, and a write that changes nothing is a failure here, not a success.
bool isOwnActivity(proxy::DataCenter& server, const QString& key, qint32 uid)
{
    Recordset mine;
    const QString sql = QStringLiteral("Select F_ACTORID From TBLACTIVITY Where ")
                        + sqlliteral::RowText().text(kActivityTable.keyField, key).equalities();
    // A failed query or an unknown key counts as not the user's own, so the update is refused.
    if (server.OpenRecordsetByString(mine, sql) < 0 || mine.recordCount() != 1) return false;
    const Result<qint32> executor = mine.value(0, 0).toLong();
    // An executor that cannot be read as a number is likewise treated as somebody else.
    return executor.ok() && executor.value() == uid;
}

} // namespace

qint16 WriteItemActivity(qint32 mode, recordwrite::RecordRow row, const ActivityLinks& links, const QString& activityId,
                         QString* newKey)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    const std::optional<qint32> uid = SessionUid();
    // Checked before the transaction opens; the loop below dereferences both server and uid.
    if (!server || !uid || (mode != 1 && mode != 2)) {
        return -1;
    }
    QString key = activityId;
    ItemTransaction transaction(*server);
    // The body may run more than once. Each pass therefore starts from a fresh copy of row;
    // appending to row itself would repeat the link cells of an earlier pass.
    while (transaction.next()) {
        recordwrite::RecordRow cells = row;
        // The steps are chained through done, so the first failure skips the rest. Ownership comes
        // first, before ChangeTaskAccount can make an account for an activity that will be
        // refused.
        bool done = mode == 1 || isOwnActivity(*server, key, *uid);
        // The contact and account are found (or the account made) in the same transaction, so a
        // refused activity leaves none behind.
        done = done && (!links.contactNames || ChangeTaskContact(*links.contactNames, cells) >= 0)
               && ChangeTaskAccount(links.company, cells) >= 0;
        if (done && mode == 1) {
            // Mode 1 ignores activityId and takes a new key on each pass; without one, done turns
            // false and nothing is inserted.
            const Result<QString> fresh = server->NewGUID();
            key = fresh.ok() ? fresh.value() : QString();
            // The user is the executor; the data server stamps him as the creator itself.
            cells.number(QStringLiteral("F_ACTORID"), *uid);
            done = fresh.ok() && recordwrite::insertRecord(*server, kActivityTable, key, cells) >= 0;
        } else if (done) {
            done = recordwrite::updateRecord(*server, kActivityTable, key, cells) >= 0;
        }
        // Every pass must reach this call with its outcome, so steps in the loop set done and do
        // not return early.
        transaction.end(done);
    }
    if (!transaction.committed()) return -1;
    // Handed out only after the commit, so the caller never receives the key of an activity that
    // was rolled back.
    if (mode == 1 && newKey) *newKey = key;
    return 0;
}

ActivityContact itemContact(const ICalItem& item)
{
    return {item.contact, item.contactUri};
}

void setItemContact(ICalItem& item, const ActivityContact& contact)
{
    item.contact = contact.text;
    // The link goes with the text: an item without a contact text keeps no ALTREP.
    item.contactUri = contact.text.isEmpty() ? QString() : contact.uri;
}

namespace {

// The line break keeps the two names apart: " Lee " and "ann" give "LEE\nANN", which differs from
// "LEEA\nNN" although both join to LEEANN.
QString namesKey(const QString& surname, const QString& givenName)
{
    return surname.trimmed().toUpper() + u'\n' + givenName.trimmed().toUpper();
}

} // namespace

void ActivityContactBook::useFolder(const SynFolder& folder)
{
    m_folder = folder;
    m_read = false;
    // The UIDs belong to the previous collection, so they are dropped and the next link reads the
    // new one. The count of cards made runs on.
    m_uidByNames.clear();
}

// Finds the folder if none is set, then fills the name index. m_read is set only at the end, so a
// failed read is tried again by the next link, while a folder already found is kept.
bool ActivityContactBook::open(QString* error)
{
    if (m_read) return true;
    if (!m_folder) {
        SynParameter contacts;
        LoadDefaultFolder(contacts, QStringLiteral("Contact"));
        SynFolder folder;
        if (!contacts.DefaultFolder.isEmpty() && ResolveOutlookFolder(contacts.DefaultFolder, folder) == 0
            && !folder.collection.id.isEmpty()) {
            m_folder = folder;
        } else if (const std::shared_ptr<ItemStore> store = synState().SynStore) {
            // No contact collection chosen: the default store's first one.
            QList<StoreCollection> collections;
            if (!store->collections(&collections, error)) return false;
            for (const StoreCollection& c : collections) {
                if (c.kinds.contains(ItemKind::Contact)) {
                    folder.store = store;
                    folder.collection = c;
                    m_folder = folder;
                    break;
                }
            }
        }
        if (!m_folder) {
            if (error) *error = syncText(201);
            return false;
        }
    }
    QList<StoreItemRef> refs;
    QString failure;
    if (!m_folder->store->items(m_folder->collection.id, &refs, &failure)) {
        if (error) *error = failure;
        return false;
    }
    QStringList hrefs;
    for (const StoreItemRef& ref : refs) {
        if (ref.kind == ItemKind::Contact) hrefs << ref.href;
    }
    QList<StoreFetched> fetched;
    // An empty collection needs no fetch and still counts as read, with an empty index.
    if (!hrefs.isEmpty() && !m_folder->store->fetchMany(m_folder->collection.id, hrefs, &fetched, &failure)) {
        if (error) *error = failure;
        return false;
    }
    for (const StoreFetched& f : fetched) {
        QList<VCard> cards;
        // One card that cannot be fetched or parsed is passed over without failing the whole read.
        if (f.result != StoreResult::Ok || !readVCards(f.data, &cards, &failure)) continue;
        for (const VCard& card : cards) {
            QString surname;
            QString given;
            contactNamesOf(card, &surname, &given);
            const QString key = namesKey(surname, given);
            // Where several cards share the two names, the first one fetched is linked.
            if (!m_uidByNames.contains(key)) m_uidByNames.insert(key, card.uid);
        }
    }
    m_read = true;
    return true;
}

qint16 ActivityContactBook::link(const QString& surname, const QString& givenName, ActivityContact* contact,
                                 QString* error)
{
    *contact = {};
    if (!open(error)) {
        return -1;
    }
    const QString key = namesKey(surname, givenName);
    QString uid = m_uidByNames.value(key);
    // Tests for the key and not for an empty uid: an indexed card may have no UID, and it must not
    // be made a second time.
    if (!m_uidByNames.contains(key)) {
        VCard card;
        card.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        setContactNames(card, surname, givenName);
        StoreItemRef created;
        QString failure;
        if (m_folder->store->create(m_folder->collection.id, ItemKind::Contact, card.uid, writeVCard(card), &created,
                                    &failure)
            != StoreResult::Ok) {
            if (error) *error = failure;
            return -1;
        }
        uid = card.uid;
        // Indexed only once the store has taken the card, so a refused one is tried again at the
        // next link and created() counts real cards.
        m_uidByNames.insert(key, uid);
        ++m_created;
    }
    // Uses the names as given, untrimmed: Lee and Ann give "LeeAnn", the joined form
    // ChangeTaskContact looks up. A card without a UID gives the text alone, with no uri.
    contact->text = surname + givenName;
    contact->uri = uid.isEmpty() ? QString() : QStringLiteral("urn:uuid:") + uid;
    return 0;
}

} // namespace qv::sync
