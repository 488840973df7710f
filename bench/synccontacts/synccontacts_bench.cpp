// The contact transfer on a large set, measured by hand (not a test): N contacts of the program's user
// against N vCards in a folder store, 4/5 of them the same people, synchronised both ways with the
// system winning: the matched cards rewritten from their contacts, the others added on each side.
// The rounds, timings and goal rows are bench/syncbench.h's.
// Usage: synccontacts_bench [rounds [N]]   (default 5 rounds, N 5,000; everything in a temporary folder)
#include "../syncbench.h"
#include "syncontact.h"
#include "vcard.h"
#include "vcardcodec.h"

using namespace qv;

namespace {

// Contacts i = 1..n of user 1; cards: the first 4/5 of the contacts' names, then new people.
Status seedContacts(db::Connection& db, int n)
{
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < {N}) "
                       "INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_EMAIL, F_OFFICETEL, F_MOBILETEL, "
                       "F_ADDRCITY, F_CREATORID) SELECT printf('C%07d-4A1B-4C2D-8E3F-000000000000', i), 'Sur' || i, "
                       "'Given' || i, 'person' || i || '@example.com', '+86 21 ' || (5550000 + i), '139' || (10000000 + i), "
                       "'City ' || (i % 97), 1 FROM k"),
        QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_CNTCTID, 1, 1 FROM TBLCONTACT"),
        QStringLiteral("INSERT INTO T_POutlookSyncParam (F_UID, TransObjectID, TransObject, TransObjectPic, TransNameEnglish, "
                       "TransNameChinese, IsTrans, TransType, TransTypePic, TransSource, TransSourceConfig, TransConflictOption, "
                       "CalendarTransItem, CalendarPrior, CalendarAfter, TaskTransItem) "
                       "VALUES (1, 10, 'Contact', 'contact', 'Contact', 'C', 1, 3, 'each', 'Outlook', '', 4, 0, 0, 0, 0)"),
        QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) "
                       "VALUES (1, 10, 'Bench\\Contacts', 1)"),
        QStringLiteral("ANALYZE"),
    };
    return bench::runSeed(db, statements, {{"N", n}});
}

bool writeCards(const QString& folder, int n)
{
    if (!QDir().mkpath(folder)) return false;
    const int matching = n * 4 / 5;
    for (int i = 1; i <= n; ++i) {
        sync::VCard card;
        card.uid = QStringLiteral("card-%1").arg(i);
        // N's family name is the contact's surname.
        card.name.family = i <= matching ? QStringLiteral("Sur%1").arg(i) : QStringLiteral("New%1").arg(i);
        card.name.given = i <= matching ? QStringLiteral("Given%1").arg(i) : QStringLiteral("Person%1").arg(i);
        card.emails = {{{}, QStringLiteral("card%1@example.com").arg(i)}};
        card.phones = {{{QStringLiteral("cell")}, QStringLiteral("138%1").arg(10000000 + i)}};
        QFile f(folder + QStringLiteral("/card-%1.vcf").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(sync::writeVCard(card)) < 0) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::SyncBenchCase c;
    c.bench = "synccontacts";
    c.name = QStringLiteral("contact transfer");
    c.type = QStringLiteral("Contact");
    c.frame = QStringLiteral("ContactMyContact");
    c.collection = QStringLiteral("Contacts");
    c.files = QStringLiteral("*.vcf");
    c.seed = seedContacts;
    c.items = writeCards;
    c.run = [](sync::FrmSynchronizeItem& window, qint32* failed) { return sync::SynContact(window, failed); };
    c.rowsAfter = [](int n) { return n + n / 5; }; // the cards of new people became contacts
    return bench::runSyncBench(c, argc, argv);
}
