// Items are listed once at the start, with their ETags, and read only where the run needs them
// (syncitems); a replacement under the collected ETag is the store's own check that nobody changed the card since, and a contact's F_MDFCOUNT is read again just
// before it is written for the same check on the database side.
#include "syncontact.h"

#include "clsrecords.h"
#include "clssynoutlook.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "mdlpermission.h"
#include "mdlsyncontact.h"
#include "pairdecision.h"
#include "proxy/datacenter.h"
#include "recordwrite.h"
#include "runcache.h"
#include "sqlliteral.h"
#include "syncitems.h"
#include "synclinks.h"
#include "syncrun.h"
#include "synctexts.h"
#include "vcardcodec.h"

#include <QHash>
#include <QSet>

namespace qv::sync {

namespace {

constexpr qint32 kContactType = 10;

struct Run {
    explicit Run(FrmSynchronizeItem& w) : window(w) {}
    FrmSynchronizeItem& window;
    proxy::DataCenter* server = nullptr;
    SynFolder folder;
    QString links; // the links' collection name
    QList<SynMapRow> map;
    Recordset rows;
    QList<SyncItemSide> items;
    // The cards read, by href, held as their bytes: a parsed card costs several times its bytes (about
    // 5 KB against 1), so a large first run holds each card as read and parses it again where a
    // write or the review needs it. What the passes ask of every card (its pairing key, its company,
    // whether it names anyone) is taken when it is first read.
    struct ReadCard {
        QByteArray bytes;
        QString key;     // contactCardKey
        QString company; // ORG's name
        bool noName = false;
    };
    QHash<QString, ReadCard> cards;
    QHash<QString, VCard> rewritten; // the cards this run wrote into the store, by href
    text::Language language = text::Language::English;
    [[nodiscard]] bool hasCard(const QString& href) const { return cards.contains(href) || rewritten.contains(href); }
    [[nodiscard]] VCard card(qint32 i) const
    {
        const QString& href = items.at(i).href;
        if (const auto it = rewritten.constFind(href); it != rewritten.cend()) return *it;
        const auto it = cards.constFind(href);
        QList<VCard> read;
        QString error;
        if (it == cards.cend() || !readVCards(it->bytes, &read, &error) || read.size() != 1) return VCard();
        return read.first();
    }
    [[nodiscard]] QString key(qint32 i) const
    {
        const QString& href = items.at(i).href;
        if (const auto it = rewritten.constFind(href); it != rewritten.cend()) return contactCardKey(*it, language);
        const auto it = cards.constFind(href);
        return it == cards.cend() ? contactCardKey(VCard(), language) : it->key;
    }
    [[nodiscard]] QString company(qint32 i) const
    {
        const QString& href = items.at(i).href;
        if (const auto it = rewritten.constFind(href); it != rewritten.cend()) return it->organization.value(0);
        return cards.value(href).company;
    }
    QList<SyncRecordSide> records;
    qint32 failed = 0;
    QStringList notWritten; // "href: reason" of the records the data server did not take
    QHash<QString, QString> notTaken; // href -> why its card cannot be read

    [[nodiscard]] ContactColumn column(qint32 pos) const { return rowColumn(rows, pos - 1); }
    QHash<QString, qint32> itemByHref;
    [[nodiscard]] qint32 itemIndex(const QString& href) const { return itemByHref.value(href, -1); }
    // The contact's F_MDFCOUNT now; -1 when it cannot be read.
    [[nodiscard]] qint32 mdfCountNow(const QString& id) const { return recordMdfCount(server, "TBLCONTACT", "F_CNTCTID", id); }
};

// The card parser of the listing: one card of the item, kept by its href. One that cannot be read
// stays listed with the reader's reason in notTaken, so the run can name it and keep its link and its
// contact as they are.
StoreItemParser cardParser(Run& run)
{
    return [&run](const QString& href, const QByteArray& data) -> std::optional<QString> {
        QList<VCard> cards;
        QString error;
        if (!readVCards(data, &cards, &error) || cards.size() != 1) {
            run.notTaken.insert(href, !error.isEmpty() ? error : cards.isEmpty() ? syncText(13) : syncText(14, {QString::number(cards.size())}));
            return QString();
        }
        run.notTaken.remove(href);
        const VCard& card = cards.first();
        QList<ContactColumnValue> values;
        // Held at its own size, not in a larger buffer it may have been read into.
        run.cards.insert(href, {QByteArray(data.constData(), data.size()), contactCardKey(card, run.language),
                                card.organization.value(0), ReadOlContact(run.map, card, &values) == ContactRead::NoName});
        run.rewritten.remove(href);
        return card.uid;
    };
}

// The cards that cannot be read stay out of the run: the store's files its listing left out and the
// items whose card did not read. One that is linked stays listed under its link's ETag and UID, as
// if unchanged, so its contact is neither deleted nor written out again as a new card (a change of
// the contact meanwhile cannot go into it: counted as not written); one without a link is left out.
void keepUnreadLinked(Run& run, const QList<SyncLink>& links)
{
    // Each "file: reason", the file as its href would be (a card of a file of several after "#").
    for (const QString& file : run.folder.store->skipped(run.folder.collection.id)) {
        const QString href = file.section(QStringLiteral(": "), 0, 0);
        if (!href.section(u'#', 0, 0).endsWith(u".vcf", Qt::CaseInsensitive)) continue;
        run.notTaken.insert(href, file.section(QStringLiteral(": "), 1));
        if (run.itemIndex(href) < 0) run.items << SyncItemSide{href, {}, {}};
    }
    if (run.notTaken.isEmpty()) return;
    QHash<QString, const SyncLink*> linkByHref;
    for (const SyncLink& link : links) linkByHref.insert(link.href, &link);
    QList<SyncItemSide> kept;
    for (const SyncItemSide& item : std::as_const(run.items)) {
        if (!run.notTaken.contains(item.href)) {
            kept << item;
        } else if (const SyncLink* link = linkByHref.value(item.href)) {
            kept << SyncItemSide{item.href, link->etag, link->itemUid};
        }
    }
    run.items = kept;
    run.itemByHref.clear();
    for (qint32 i = 0; i < run.items.size(); ++i) run.itemByHref.insert(run.items.at(i).href, i);
}

// False, with the store's text in error, when the collection could not be listed or read.
bool readItems(Run& run, const QList<SyncLink>& links, QString* error)
{
    QSet<QString> recordIds;
    for (const SyncRecordSide& r : run.records) recordIds.insert(r.id);
    StoreListing listing;
    if (!listStoreItems(*run.folder.store, run.folder.collection.id, ItemKind::Contact, linkedUnchanged(links, recordIds),
                        cardParser(run), &listing, error)) {
        return false;
    }
    run.items = listing.items;
    run.itemByHref = listing.byHref;
    return true;
}

// The card of item i, read now when the collect passes did not need it; false when it is gone or
// changed since it was listed, or the store could not be asked (error, storeFailed()).
bool readCard(Run& run, qint32 i, QString* error)
{
    const SyncItemSide& item = run.items.at(i);
    if (run.hasCard(item.href)) return true;
    if (!readListedItem(*run.folder.store, run.folder.collection.id, item, cardParser(run), error)) return false;
    // Read, but not a card: never taken as an empty one (a write would put the contact over it).
    if (run.hasCard(item.href)) return true;
    if (error) *error = run.notTaken.value(item.href);
    return false;
}

// The store side: new cards, then the pairs the records overwrite. A card the store refuses is
// counted and the next one tried; a store that can no longer be used (the server gone, the login
// refused) ends the pass: false with its text in stopped. What was written by then stays, linked.
bool writeStore(Run& run, const SynRecords& records, QString* stopped)
{
    ItemStore& store = *run.folder.store;
    const QString collection = run.folder.collection.id;
    const qint32 total = records.SalesNewRecords.Count() + records.SalesRecords.Count();
    qint32 done = 0;
    for (const ClsSalesRecord& entry : records.SalesNewRecords) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const SyncRecordSide& record = run.records.at(entry.Pos - 1);
        VCard card;
        card.uid = record.id;
        QString error;
        StoreItemRef created;
        if (FillOlContact(run.map, run.column(entry.Pos), card, &error) < 0
            || store.create(collection, ItemKind::Contact, card.uid, writeVCard(card), &created, &error) != StoreResult::Ok) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        (void)KeepLink(kContactType, run.links, {record.id, created.uid, created.href, created.etag, record.mdfCount});
    }
    for (qint32 k = 1; k <= records.SalesRecords.Count(); ++k) {
        run.window.setProgress(double(++done) / std::max(total, 1));
        const ClsSalesRecord& entry = records.SalesRecords.Item(k);
        if (entry.Direction != 1) continue;
        const qint32 i = run.itemIndex(records.OlRecords.Item(k).Key);
        if (i < 0) continue;
        const SyncRecordSide& record = run.records.at(entry.Pos - 1);
        QString error;
        if (!readCard(run, i, &error)) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        VCard card = run.card(i);
        QString etag;
        // Replaced only under the ETag collected: a card changed since is left as it is.
        if (FillOlContact(run.map, run.column(entry.Pos), card, &error) < 0
            || store.replace(collection, run.items.at(i).href, run.items.at(i).etag, writeVCard(card), &etag, &error)
                   != StoreResult::Ok) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        run.rewritten.insert(run.items.at(i).href, card);
        run.items[i].etag = etag;
        (void)KeepLink(kContactType, run.links, {record.id, card.uid, run.items.at(i).href, etag, record.mdfCount});
    }
    return true;
}

// The deletions the user let go: each card deleted in the system goes from the store under the ETag
// listed, each contact deleted in the store from the system through the record write (the server
// deciding who may delete it); a side that cannot go keeps its link for the next run.
bool writeDeletions(Run& run, const SynRecords& records, const CollectResult& collected, QString* stopped)
{
    ItemStore& store = *run.folder.store;
    for (qint32 k = 1; k <= records.OlDeleted.Count(); ++k) {
        const qint32 i = run.itemIndex(records.OlDeleted.Item(k).Key);
        if (i < 0) continue;
        QString error;
        const StoreResult removed = store.remove(run.folder.collection.id, run.items.at(i).href, run.items.at(i).etag, &error);
        if (removed != StoreResult::Ok && removed != StoreResult::Missing) {
            if (storeStopped(store, run.failed, error, stopped)) return false;
            continue;
        }
        (void)DropLink(kContactType, run.links, collected.deletedInSystem.at(k - 1));
    }
    for (qint32 k = 1; k <= records.SalesDeleted.Count(); ++k) {
        const SyncRecordSide& record = run.records.at(records.SalesDeleted.Item(k).Pos - 1);
        if (recordwrite::deleteRecord(*run.server, {QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID")}, record.id) < 0) {
            ++run.failed;
            continue;
        }
        (void)DropLink(kContactType, run.links, collected.deletedInStore.at(k - 1));
    }
    return true;
}

// The names the review shows for the deletions: a card's formatted name (else its file), a
// contact's surname and given name.
void nameDeletions(Run& run, SynRecords& records)
{
    const int surname = run.rows.fieldIndex(QStringLiteral("F_SURNAME"));
    const int given = run.rows.fieldIndex(QStringLiteral("F_GIVENNAME"));
    for (const ClsOlRecord& entry : records.OlDeleted) {
        const qint32 i = run.itemIndex(entry.Key);
        QString error;
        const QString name = i >= 0 && readCard(run, i, &error) ? run.card(i).formattedName : QString();
        records.DeletedNames << (name.isEmpty() ? entry.Key.section(u'/', -1) : name);
    }
    for (const ClsSalesRecord& entry : records.SalesDeleted) {
        // In the order the language writes a name, as the cards' FN.
        const int r = entry.Pos - 1;
        const QString family = run.rows.value(r, surname).displayText();
        const QString first = run.rows.value(r, given).displayText();
        records.DeletedNames << (syncLanguage() == text::Language::Chinese ? family + first : (first + u' ' + family).trimmed());
    }
}

// Each conflict for the review: the contact's name, then every mapped field whose values differ, the
// system's first, the card's second.
void describeConflicts(Run& run, SynRecords& records)
{
    for (qint32 k = 1; k <= records.ConflictItems.Count(); ++k) {
        const qint32 i = run.itemIndex(records.ConflictItems.Item(k).Key);
        const qint32 pos = records.ConflictRecords.Item(k).Pos;
        QString error;
        if (i < 0 || !readCard(run, i, &error)) {
            records.ConflictLines << records.ConflictItems.Item(k).Key.section(u'/', -1);
            continue;
        }
        const VCard card = run.card(i);
        const ContactColumn column = run.column(pos);
        QStringList differing;
        for (const SynMapRow& row : run.map) {
            const std::optional<Variant> mine = column(row.EnglishName);
            const QString system = mine && !mine->isMissing() ? mine->displayText() : QString();
            const Variant theirs = contactProperty(card, row.OutlookName);
            const QString store = theirs.isMissing() ? QString() : theirs.displayText();
            if (system != store) differing << row.OutlookName + QStringLiteral(": ") + system + QStringLiteral(" / ") + store;
        }
        const QString name = card.formattedName.isEmpty() ? records.ConflictItems.Item(k).Key.section(u'/', -1) : card.formattedName;
        records.ConflictLines << name + (differing.isEmpty() ? QString() : QStringLiteral(" — ") + differing.join(QStringLiteral("; ")));
    }
}

// The review's rule for its conflicts, as the pairs the write passes carry: one side wins and both
// are equal after the run, both versions are kept as new records and items, or they are left as they
// are (their links untouched, so the next run asks again).
void resolveConflicts(SynRecords& records, const CollectResult& collected, qint32 rule, bool mayAdd, bool mayModify,
                      const QString& links)
{
    for (qint32 k = 1; k <= records.ConflictItems.Count(); ++k) {
        const QString href = records.ConflictItems.Item(k).Key;
        const qint32 pos = records.ConflictRecords.Item(k).Pos;
        switch (rule) {
        case 4: records.AddPair(href, pos, 1); break;
        case 5:
            if (mayModify) records.AddPair(href, pos, 0);
            break;
        case 1:
            (void)DropLink(kContactType, links, collected.conflictLinks.at(k - 1));
            if (mayAdd) records.OlNewRecords.Add(href, 0);
            records.SalesNewRecords.Add(pos, 0);
            break;
        default: break;
        }
    }
}

} // namespace

qint16 SynContact(FrmSynchronizeItem& window, qint32* failed)
{
    RunCache cache;
    if (failed) *failed = 0;
    Run run(window);
    run.server = synState().SynDataCenter;
    const SynParameter& param = SynRunParam();
    if (!run.server) return -1;
    if (const std::optional<qint16> ended = beginRun(window, QStringLiteral("TBLCONTACT"), run.folder, run.map, run.links)) {
        return *ended;
    }
    if (run.server->OpenRecordset(run.rows, QStringLiteral("ContactMyContact")) < 0) {
        window.hideProgress();
        return -1;
    }
    const qint32 direction = param.TransType;
    QString why;
    const text::Language language = syncLanguage();
    run.language = language;
    QStringList recordKeys;
    const int idField = run.rows.fieldIndex(QStringLiteral("F_CNTCTID"));
    const int mdfField = run.rows.fieldIndex(QStringLiteral("F_MDFCOUNT"));
    const int surname = run.rows.fieldIndex(QStringLiteral("F_SURNAME"));
    const int given = run.rows.fieldIndex(QStringLiteral("F_GIVENNAME"));
    const int company = run.rows.fieldIndex(QStringLiteral("ACC_SNAME"));
    for (int r = 0; r < run.rows.recordCount(); ++r) {
        const Result<qint32> mdf = run.rows.value(r, mdfField).toLong();
        run.records << SyncRecordSide{run.rows.value(r, idField).displayText(), mdf.ok() ? mdf.value() : 0};
        recordKeys << contactRowKey({run.rows.value(r, surname), run.rows.value(r, given), run.rows.value(r, company)});
    }
    CollectInput input;
    if (LoadLinks(kContactType, run.links, &input.links) < 0) {
        window.hideProgress();
        return -1;
    }
    if (!readItems(run, input.links, &why)) {
        window.hideProgress();
        window.setFailure(why);
        return -1;
    }
    keepUnreadLinked(run, input.links);
    input.items = run.items;
    input.records = run.records;
    input.direction = direction;
    input.option = param.TransConflictOption;
    input.mayAdd = direction == 2 || CheckPermission(2, 1, 2);
    input.mayModify = direction == 2 || CheckPermission(2, 1, 5);
    input.deleteOption = param.TransDeleteOption;
    input.conflictsToReview = true;
    input.itemKey = [&](qint32 i) { return run.key(i); };
    input.recordKey = [&](qint32 pos) { return recordKeys.at(pos - 1); };
    SynRecords records;
    const CollectResult collected = CollectPairs(input, records);
    for (const SyncLink& link : collected.dropLinks) (void)DropLink(kContactType, run.links, link);
    for (const SyncLink& link : collected.writeLinks) (void)KeepLink(kContactType, run.links, link);
    window.hideProgress();
    // A card that names no one cannot become a contact: it is shown as not taken, with the reason,
    // instead of as an addition that would never be written.
    for (qint32 n = records.OlNewRecords.Count(); n >= 1; --n) {
        const QString href = records.OlNewRecords.Item(n).Key;
        const qint32 i = run.itemIndex(href);
        if (i >= 0 && !run.rewritten.contains(href) && run.cards.value(href).noName) {
            records.NotTaken.prepend(href + QStringLiteral(": ") + syncText(1095));
            records.OlNewRecords.Remove(n);
        }
    }
    // Each card that cannot be read, named by its href with the reason, in the listing's order.
    QStringList unread(run.notTaken.keyBegin(), run.notTaken.keyEnd());
    unread.sort();
    for (const QString& href : std::as_const(unread)) records.NotTaken << href + QStringLiteral(": ") + run.notTaken.value(href);
    window.setNotTaken(records.NotTaken);
    nameDeletions(run, records);
    describeConflicts(run, records);

    if (!ShowReview(records, direction, window.itemName(), &window) || records.Empty()) {
        return 0;
    }
    resolveConflicts(records, collected, synState().ReviewConflictRule, input.mayAdd, input.mayModify, run.links);
    window.setState(syncText(1044));
    window.setProgress(0);
    // The system side waits for a store that failed: the next run carries both, each pair by its link.
    bool stored = writeStore(run, records, &why);
    if (stored && synState().ReviewDeletes) stored = writeDeletions(run, records, collected, &why);
    // A contact changed since it was read is not overwritten.
    if (stored) {
        writeRecords(
            run, records, kContactType, "TBLCONTACT", "F_CNTCTID",
            [&run](qint32 i, qint32 mode, const QString& id, QString* key, bool* written) {
                return SaveOlContact(run.card(i), mode, run.map, id, key, written);
            },
            // The companies of a batch's cards are looked up together.
            [&run](const QList<RecordWrite>& writes, qsizetype from, qsizetype to) {
                QStringList companies;
                for (qsizetype k = from; k < to; ++k) companies << run.company(writes.at(k).item);
                (void)PrefetchAccounts(companies);
            });
    }
    return endRun(window, run.failed, failed, stored, why, run.notWritten);
}

void installContactTransfer()
{
    setSynDriver(QStringLiteral("Contact"), [](FrmSynchronizeItem& window) { return SynContact(window); });
}

} // namespace qv::sync
