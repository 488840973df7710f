// What a run queues for a pair, the pending-changes lists and their review, and the synchronisation
// window's run steps, offscreen.
#include "clsrecords.h"
#include "clssynoutlook.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "mdlconfigprocess.h"
#include "pairdecision.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::sync;

// S the item into the record, O the record into the item, R a new record, I a new item,
// C a conflict left and counted, L linked as it stands, - nothing.
QString letters(const PairOutcome& o)
{
    // The letters are added in a fixed order, so a new record together with a new item always
    // reads "RI". The expected values in the table must keep to that order.
    QString s;
    if (o.toSystem) s += u'S';
    if (o.toStore) s += u'O';
    if (o.newRecord) s += u'R';
    if (o.newItem) s += u'I';
    if (o.conflict) s += u'C';
    if (o.link) s += u'L';
    return s.isEmpty() ? QStringLiteral("-") : s;
}

// Checks the decision for one pair on its own, without lists or a store. CollectPairs below is
// tested for what it queues from such decisions.
TEST(PairDecision, Table)
{
    // The columns are: linked, item changed, record changed, direction, option, expected letters.
    // Direction 1 carries into the system, 2 into the store and 3 both ways. For example, {true,
    // true, true, 2, 5} means that the item should win but the run goes only into the store, so
    // nothing is done.
    const struct {
        bool linked, item, record;
        qint32 direction, option;
        const char* expected;
    } cases[] = {
        // Linked, nothing changed: nothing, whatever the option.
        {true, false, false, 3, 1, "-"}, {true, false, false, 1, 5, "-"}, {true, false, false, 2, 4, "-"},
        // One side changed: carried only in a direction that carries it.
        {true, true, false, 1, 2, "S"}, {true, true, false, 3, 4, "S"}, {true, true, false, 2, 5, "-"},
        {true, false, true, 2, 2, "O"}, {true, false, true, 3, 5, "O"}, {true, false, true, 1, 4, "-"},
        // Both changed: the option.
        {true, true, true, 3, 1, "RI"}, {true, true, true, 1, 1, "R"}, {true, true, true, 2, 1, "I"},
        {true, true, true, 3, 2, "L"}, {true, true, true, 1, 2, "L"}, {true, true, true, 2, 2, "L"},
        {true, true, true, 3, 3, "C"}, {true, true, true, 1, 3, "C"}, {true, true, true, 2, 3, "C"},
        {true, true, true, 3, 4, "O"}, {true, true, true, 2, 4, "O"}, {true, true, true, 1, 4, "-"},
        {true, true, true, 3, 5, "S"}, {true, true, true, 1, 5, "S"}, {true, true, true, 2, 5, "-"},
        {true, true, true, 3, 0, "L"}, {true, true, true, 3, 9, "L"},
        // Found by the match test: changed on both sides, whatever the flags say.
        {false, false, false, 3, 1, "RI"}, {false, false, false, 1, 1, "R"}, {false, false, true, 2, 1, "I"},
        {false, false, false, 3, 2, "L"}, {false, true, false, 3, 3, "C"}, {false, false, false, 3, 4, "O"},
        {false, false, false, 1, 4, "-"}, {false, false, false, 3, 5, "S"}, {false, true, true, 2, 5, "-"},
    };
    // Option values outside 1 to 5, such as the 0 and 9 in the table, behave like option 2: the
    // pair is linked as it stands.
    for (const auto& c : cases) {
        EXPECT_EQ(letters(PairDecision(c.linked, c.item, c.record, c.direction, c.option)), QString::fromLatin1(c.expected))
            << "linked " << c.linked << " item " << c.item << " record " << c.record << " direction " << c.direction
            << " option " << c.option;
    }
}

CollectInput sides()
{
    // The input shared by the collecting tests: one pair for each situation. Whether a side has
    // changed is not stored anywhere but follows from comparing its present version with the one
    // in its link.
    CollectInput in;
    // a..e items; A..E records. a-A linked, unchanged; b-B item changed; c-C record changed;
    // d-D both changed; e and E found by the match test; f unpaired; F unpaired; g's link names a
    // record that is gone, G's an item that is gone.
    for (const char* uid : {"a", "b", "c", "d", "e", "f"}) {
        const QString u = QString::fromLatin1(uid);
        // The three values are the href, the present etag and the UID, so for "a" they are a.vcf,
        // a-now and a.
        in.items << SyncItemSide{u + QStringLiteral(".vcf"), u + QStringLiteral("-now"), u};
    }
    // Every record has the change count 2. Their positions count from 1, so A is 1 and F is 6, and
    // the expected lists name records by these numbers.
    for (const char* id : {"A", "B", "C", "D", "E", "F", "G"}) in.records << SyncRecordSide{QString::fromLatin1(id), 2};
    const auto link = [](const char* rec, const char* uid, const char* etag, qint32 mdf) {
        const QString u = QString::fromLatin1(uid);
        return SyncLink{QString::fromLatin1(rec), u, u + QStringLiteral(".vcf"), QString::fromLatin1(etag), mdf};
    };
    // A link with the etag "-now" and the count 2 matches the present state. "b-old" makes the
    // item b look changed, and the count 1 makes the record C look changed. D has both. Neither Z
    // nor g is present on its side.
    in.links = {link("A", "a", "a-now", 2), link("B", "b", "b-old", 2), link("C", "c", "c-now", 1),
                link("D", "d", "d-old", 1), link("Z", "g", "g-now", 2), link("G", "h", "h-now", 2)};
    // Stands in for the comparison of contents. It accepts only item e with the record at position
    // 5, which is E.
    in.matches = [](const SyncItemSide& item, qint32 pos) { return item.uid == u"e" && pos == 5; };
    return in;
}

// Runs the same input through seven combinations of direction and option and compares everything
// that CollectPairs returns: the new ones, the pairs, the conflicts and the links to write or
// drop.
TEST(CollectPairs, ListsOfAllDirectionsAndOptions)
{
    // OlNewRecords holds store items to be created in the system, and SalesNewRecords holds
    // records to be created in the store. In a pair, the last number is 1 for a write into the
    // store and 0 for a write into the system. Pairs of direction 1 come before those of direction
    // 0.
    const struct {
        qint32 direction, option;
        const char* olNew;    // hrefs
        const char* salesNew; // positions
        const char* pairs;    // href:pos:direction
        qint32 conflicts;
        const char* written;  // links taken as they stand
    } cases[] = {
        {3, 2, "f.vcf", "6", "c.vcf:3:1 b.vcf:2:0", 0, "D:d E:e"},
        {3, 4, "f.vcf", "6", "c.vcf:3:1 d.vcf:4:1 e.vcf:5:1 b.vcf:2:0", 0, ""},
        {3, 5, "f.vcf", "6", "c.vcf:3:1 b.vcf:2:0 d.vcf:4:0 e.vcf:5:0", 0, ""},
        {3, 3, "f.vcf", "6", "c.vcf:3:1 b.vcf:2:0", 2, ""},
        {3, 1, "d.vcf e.vcf f.vcf", "4 5 6", "c.vcf:3:1 b.vcf:2:0", 0, ""},
        {1, 5, "f.vcf", "", "b.vcf:2:0 d.vcf:4:0 e.vcf:5:0", 0, ""},
        {2, 4, "", "6", "c.vcf:3:1 d.vcf:4:1 e.vcf:5:1", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " option " << c.option);
        // Built anew for every case, so that no case sees what another one set.
        CollectInput in = sides();
        in.direction = c.direction;
        in.option = c.option;
        SynRecords r;
        const CollectResult result = CollectPairs(in, r);
        QStringList olNew, salesNew, pairs, written, dropped;
        for (const ClsOlRecord& o : r.OlNewRecords) olNew << o.Key;
        for (const ClsSalesRecord& s : r.SalesNewRecords) salesNew << QString::number(s.Pos);
        // A pair is spread over two lists and held together only by its position. The counts must
        // agree before the loop reads both lists with one index, which starts at 1.
        ASSERT_EQ(r.OlRecords.Count(), r.SalesRecords.Count());
        for (qint32 i = 1; i <= r.OlRecords.Count(); ++i) {
            ASSERT_EQ(r.OlRecords.Item(i).Direction, r.SalesRecords.Item(i).Direction);
            pairs << r.OlRecords.Item(i).Key + u':' + QString::number(r.SalesRecords.Item(i).Pos) + u':'
                         + QString::number(r.OlRecords.Item(i).Direction);
        }
        for (const SyncLink& l : result.writeLinks) written << l.recordId + u':' + l.itemUid;
        for (const SyncLink& l : result.dropLinks) dropped << l.recordId;
        EXPECT_EQ(olNew.join(u' '), QString::fromLatin1(c.olNew));
        EXPECT_EQ(salesNew.join(u' '), QString::fromLatin1(c.salesNew));
        EXPECT_EQ(pairs.join(u' '), QString::fromLatin1(c.pairs));
        EXPECT_EQ(r.Conflicts, c.conflicts);
        EXPECT_EQ(written.join(u' '), QString::fromLatin1(c.written));
        // The link of a gone record and item goes; with both versions kept, the old link of d-D too.
        // G, whose item was deleted in the store, is not made again (the deletion tests below).
        EXPECT_EQ(dropped.join(u' '), c.option == 1 ? QStringLiteral("Z D") : QStringLiteral("Z"));
    }
    // A written link carries the versions of now.
    CollectInput in = sides();
    SynRecords r;
    const CollectResult result = CollectPairs(in, r);
    // With the direction and option that CollectInput starts with, the pairs d-D and e-E are
    // linked without being written, so there are two links.
    ASSERT_EQ(result.writeLinks.size(), 2);
    // The old link of D had the etag d-old and the count 1. If those were kept, the next run would
    // take both sides for changed again.
    EXPECT_EQ(result.writeLinks.first(), (SyncLink{QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("d.vcf"),
                                                   QStringLiteral("d-now"), 2}));
}

TEST(CollectPairs, ASideDeletedSinceTheLastRunIsDeletedOnTheOtherOrWrittenAgainOnlyWhenSaid)
{
    // a-A: A deleted in the system, a unchanged; b-B: b deleted in the store, B unchanged; c-C: C
    // deleted, c changed since; d-D: d deleted, D changed since.
    const auto input = [](qint32 direction, qint32 deleteOption) {
        // Four links but only two items and two records, so each link lacks one side. The version
        // of the remaining side decides what happens: a and B match their links, while c has c2
        // against c1 and D has 2 against 1.
        CollectInput in;
        in.direction = direction;
        // The conflict option plays no part in the expected lists, since no pair here has both of
        // its sides.
        in.option = 2;
        in.deleteOption = deleteOption;
        in.items = {{QStringLiteral("a.vcf"), QStringLiteral("a1"), QStringLiteral("a")},
                    {QStringLiteral("c.vcf"), QStringLiteral("c2"), QStringLiteral("c")}};
        in.records = {{QStringLiteral("B"), 1}, {QStringLiteral("D"), 2}};
        in.links = {{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("a.vcf"), QStringLiteral("a1"), 1},
                    {QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("b.vcf"), QStringLiteral("b1"), 1},
                    {QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("c.vcf"), QStringLiteral("c1"), 1},
                    {QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("d.vcf"), QStringLiteral("d1"), 1}};
        return in;
    };
    // Delete option 1 asks, 2 deletes and 3 writes the missing side again. The first two rows
    // expect the same lists, so the asking is not done by CollectPairs. A remaining side that has
    // changed since is never deleted but queued as new, as with c.vcf and D at position 2.
    const struct {
        const char* what;
        qint32 direction, deleteOption;
        const char* olDeleted;    // hrefs to delete in the store
        const char* salesDeleted; // positions to delete in the system
        const char* olNew;
        const char* salesNew;
        const char* dropped;
    } cases[] = {
        {"both ways, asked", 3, 1, "a.vcf", "1", "c.vcf", "2", "C D"},
        {"both ways, deleted", 3, 2, "a.vcf", "1", "c.vcf", "2", "C D"},
        {"both ways, written again", 3, 3, "", "", "a.vcf c.vcf", "1 2", "A B C D"},
        {"into the system only: the store is not touched", 1, 1, "", "1", "c.vcf", "", "C D"},
        {"into the store only: the system is not touched", 2, 1, "a.vcf", "", "", "2", "C D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SynRecords r;
        // In the case that goes only into the system, B is queued for deletion and c as new. The
        // deletion of A is not carried into the store, and its link is not among the dropped ones.
        const CollectResult result = CollectPairs(input(c.direction, c.deleteOption), r);
        QStringList olDeleted, salesDeleted, olNew, salesNew, dropped;
        for (const ClsOlRecord& o : r.OlDeleted) olDeleted << o.Key;
        for (const ClsSalesRecord& s : r.SalesDeleted) salesDeleted << QString::number(s.Pos);
        for (const ClsOlRecord& o : r.OlNewRecords) olNew << o.Key;
        for (const ClsSalesRecord& s : r.SalesNewRecords) salesNew << QString::number(s.Pos);
        // A and B are missing from the dropped links wherever their deletion is queued or held
        // back. They appear only with option 3, where the remaining side is written again as new
        // and gets a new link.
        for (const SyncLink& l : result.dropLinks) dropped << l.recordId;
        EXPECT_EQ(olDeleted.join(u' '), QString::fromLatin1(c.olDeleted));
        EXPECT_EQ(salesDeleted.join(u' '), QString::fromLatin1(c.salesDeleted));
        EXPECT_EQ(olNew.join(u' '), QString::fromLatin1(c.olNew));
        EXPECT_EQ(salesNew.join(u' '), QString::fromLatin1(c.salesNew));
        EXPECT_EQ(dropped.join(u' '), QString::fromLatin1(c.dropped));
        // Each deletion carries its link, to drop once the other side is gone too.
        ASSERT_EQ(result.deletedInSystem.size(), r.OlDeleted.Count());
        ASSERT_EQ(result.deletedInStore.size(), r.SalesDeleted.Count());
        // Not every case has deletions, and first() must not be called on an empty list.
        if (!result.deletedInSystem.isEmpty()) {
            // The two names are crossed: deletedInSystem belongs to OlDeleted, because a record
            // that is gone from the system leads to deleting its item in the store.
            EXPECT_EQ(result.deletedInSystem.first().recordId, u"A");
        }
        if (!result.deletedInStore.isEmpty()) {
            EXPECT_EQ(result.deletedInStore.first().recordId, u"B");
        }
        EXPECT_FALSE(r.Empty());
    }
}

TEST(ClsRecords, PairsStayAlignedAndAnIndexOutsideFails)
{
    SynRecords r;
    r.AddPair(QStringLiteral("x.vcf"), 3, 1);
    r.AddPair(QStringLiteral("y.vcf"), 1, 1);
    // The positions run 4, 5, 6, so the fifth pair has position 6, which is checked below. The
    // direction is 0 here and 1 for the two pairs before.
    for (int i = 0; i < 3; ++i) r.AddPair(QStringLiteral("z%1.vcf").arg(i), 4 + i, 0);
    EXPECT_EQ(r.OlRecords.Count(), 5);
    EXPECT_EQ(r.SalesRecords.Count(), 5);
    EXPECT_EQ(r.PairsOf(1), 2);
    EXPECT_EQ(r.PairsOf(0), 3);
    EXPECT_EQ(r.OlRecords.Item(1).Key, u"x.vcf");
    EXPECT_EQ(r.SalesRecords.Item(5).Pos, 6);
    // Indexes run from 1 to Count(). Both ends are tried, 6 as one past the last and 0 as one
    // before the first.
    EXPECT_THROW((void)r.OlRecords.Item(6), std::out_of_range);
    EXPECT_THROW((void)r.SalesRecords.Item(0), std::out_of_range);
}

// Sets the language for the life of the object and puts the earlier setting back at the end. It
// must be created before the dialog or window under test, since the captions are checked right
// after construction. Nested scopes must end in the reverse order of their creation.
struct LanguageScope {
    explicit LanguageScope(text::Language l) : previous(text::languageOverride()) { text::setLanguageOverride(l); }
    ~LanguageScope() { text::setLanguageOverride(previous); }
    // Optional, so that having had no override at all is restored as well.
    std::optional<text::Language> previous;
};

SynRecords fourTwoOneThree()
{
    // The name gives the counts in the order in which the review shows them: 4 new and 2 changed
    // into the store, 1 new and 3 changed into the system. All four differ, so a number under the
    // wrong caption is noticed.
    SynRecords r;
    for (int i = 0; i < 4; ++i) r.SalesNewRecords.Add(i + 1, 0);
    r.AddPair(QStringLiteral("p.vcf"), 1, 1);
    r.AddPair(QStringLiteral("q.vcf"), 2, 1);
    r.OlNewRecords.Add(QStringLiteral("n.vcf"), 0);
    for (int i = 0; i < 3; ++i) r.AddPair(QStringLiteral("m%1.vcf").arg(i), 10 + i, 0);
    return r;
}

TEST(FrmMessage, CountsByDirectionInBothLanguages)
{
    const SynRecords r = fourTwoOneThree();
    {
        LanguageScope english(text::Language::English);
        FrmMessage review(r, 3, QStringLiteral("Contact"));
        // Some expected texts in these tests, such as "Addtions" here, are compared letter by
        // letter with the program's own captions. Changing a caption means changing the test too.
        EXPECT_EQ(review.windowTitle(), u"Confirm Contact Change");
        EXPECT_EQ(review.lblToStoreNew->text(), u"Addtions:4");
        EXPECT_EQ(review.lblToStoreModify->text(), u"be modified:2");
        EXPECT_EQ(review.lblToSystemNew->text(), u"Addtions:1");
        EXPECT_EQ(review.lblToSystemModify->text(), u"be modified:3");
        EXPECT_EQ(review.lblToStoreTitle->text(), u"Below are update messages from our system to the item store Contact");
        // The second block sits below the first.
        EXPECT_GT(review.lblToSystemTitle->y(), review.lblToStoreModify->y() + review.lblToStoreModify->height());
        // The dialog is never shown here, so isVisible() would be false for every label.
        // isVisibleTo() tells whether the label would appear if the dialog were shown.
        EXPECT_FALSE(review.lblConflicts->isVisibleTo(&review));
        EXPECT_EQ(review.cmdAccept->text(), u"&Accept");
    }
    {
        LanguageScope chinese(text::Language::Chinese);
        FrmMessage review(r, 3, QString::fromUtf8("联系人"));
        EXPECT_EQ(review.windowTitle(), QString::fromUtf8("确认联系人的改变"));
        EXPECT_EQ(review.lblToStoreNew->text(), QString::fromUtf8("添加记录条数：4"));
        EXPECT_EQ(review.lblToSystemModify->text(), QString::fromUtf8("修改记录条数：3"));
        EXPECT_EQ(review.cmdCancel->text(), QString::fromUtf8("取消(&C)"));
    }
    LanguageScope english(text::Language::English);
    // One direction: only its block, its counts are the whole lists.
    FrmMessage intoSystem(r, 1, QStringLiteral("Task"));
    EXPECT_TRUE(intoSystem.lblToSystemTitle->isVisibleTo(&intoSystem));
    EXPECT_FALSE(intoSystem.lblToStoreTitle->isVisibleTo(&intoSystem));
    EXPECT_EQ(intoSystem.lblToSystemTitle->text(), u"Below are update messages from the item store to our system Task");
    // With a single direction the list of pairs is not divided, so the count is 2 + 3 = 5. In the
    // review of both directions above, the same records give 3.
    EXPECT_EQ(intoSystem.lblToSystemModify->text(), u"be modified:5");
    FrmMessage intoStore(r, 2, QStringLiteral("Task"));
    EXPECT_FALSE(intoStore.lblToSystemTitle->isVisibleTo(&intoStore));
    EXPECT_EQ(intoStore.lblToStoreNew->text(), u"Addtions:4");
    // Conflicts left as they are are counted on a line of their own.
    SynRecords conflicts;
    // Only the number of conflicts is set and the lists stay empty, so the line must depend on
    // that number alone.
    conflicts.Conflicts = 2;
    FrmMessage notify(conflicts, 3, QStringLiteral("Task"));
    EXPECT_TRUE(notify.lblConflicts->isVisibleTo(&notify));
    EXPECT_EQ(notify.lblConflicts->text(), u"Conflicts left as they are:2");
}

// With QUORVEL_SCREENSHOT_DIR set, the reviews of both directions are kept there in both languages.
TEST(FrmMessage, PicturesOfTheReviews)
{
    // Meant for looking at the dialogs by eye, so it is skipped unless a folder is named. The
    // folder must exist, because saving a picture does not create it and the check on save() would
    // fail.
    const QString folder = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR is not set";
    const SynRecords r = fourTwoOneThree();
    for (const auto& [language, code, name] : {std::tuple{text::Language::English, "en", "Contact"},
                                               std::tuple{text::Language::Chinese, "zh", "联系人"}}) {
        // Covers both the reviews and the window below, which take their captions from the
        // language in force.
        LanguageScope scope(language);
        for (const qint32 direction : {1, 3}) {
            FrmMessage review(r, direction, QString::fromUtf8(name));
            review.show();
            EXPECT_TRUE(review.grab().save(QDir(folder).filePath(
                QStringLiteral("sync-review-%1-%2.png").arg(direction).arg(QString::fromLatin1(code)))));
        }
        FrmSynchronizeItem window;
        // A category is chosen first, so that the picture shows the window with its buttons
        // enabled.
        window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
        window.show();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("sync-window-%1.png").arg(QString::fromLatin1(code)))));
    }
}

TEST(FrmMessage, AcceptCancelAndClose)
{
    const SynRecords r = fourTwoOneThree();
    // Set to true beforehand, to prove that building the review resets it. An answer left over
    // from an earlier review must never count for a new one.
    synState().ReviewAccepted = true;
    {
        FrmMessage review(r, 3, QStringLiteral("Task"));
        EXPECT_FALSE(synState().ReviewAccepted) << "the review starts as Cancel";
        review.cmdAccept_Click();
        EXPECT_TRUE(synState().ReviewAccepted);
    }
    {
        FrmMessage review(r, 3, QStringLiteral("Task"));
        // Closed without pressing either button. The block before left the answer at true, so
        // false here cannot be a leftover.
        review.show();
        review.close();
        EXPECT_FALSE(synState().ReviewAccepted) << "closing is Cancel";
    }
    // Without a display the review cannot be answered: nothing is accepted.
    EXPECT_FALSE(ShowReview(r, 3, QStringLiteral("Task"), nullptr));
}

// Fixture for the window without a data server or a store account. A run therefore gets as far as
// looking for its store and fails there, which the tests use as the sign that a button really
// started it.
class SyncWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A home of its own: no store account in it.
        ASSERT_TRUE(m_home.isValid());
        // Read before the variable is replaced below, so that TearDown can put the old value back.
        m_oldHome = qgetenv("QUORVEL_HOME");
        qputenv("QUORVEL_HOME", m_home.path().toUtf8());
        // Message boxes are recorded instead of shown. A real one would wait for an answer that
        // nobody gives in an automatic test.
        m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
        m_scoped = std::make_unique<ui::ScopedMessageBoxPort>(m_boxes);
        // The state is shared with other tests of the process, and a session left there by one of
        // them must not be used here.
        synState().SynDataCenter = nullptr;
    }
    void TearDown() override
    {
        // The drivers are registered for the whole process under these keys. Clearing them keeps a
        // test's driver from serving the next one.
        for (const char* key : {"Task", "Calendar", "Contact"}) setSynDriver(QString::fromLatin1(key), {});
        qputenv("QUORVEL_HOME", m_oldHome);
    }
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes;
    std::unique_ptr<ui::ScopedMessageBoxPort> m_scoped;
    // A member and not a local of SetUp, so English stays in force through the whole test and the
    // old language returns when the fixture is destroyed.
    LanguageScope m_english{text::Language::English};
};

TEST_F(SyncWindowTest, RowsCaptionsAndTheFirstClick)
{
    FrmSynchronizeItem window;
    ASSERT_EQ(window.lvCategory->topLevelItemCount(), 3);
    EXPECT_EQ(window.lvCategory->topLevelItem(0)->text(0), u"Task");
    EXPECT_EQ(window.lvCategory->topLevelItem(2)->text(0), u"Contact");
    EXPECT_EQ(window.lvCategory->headerItem()->text(0), u"Category");
    EXPECT_EQ(window.windowTitle(), u"Synchronization");
    // Without a chosen row there is nothing to synchronise, so the button stays disabled until the
    // click below.
    EXPECT_FALSE(window.CmdSynchronize->isEnabled());
    EXPECT_FALSE(window.progressVisible());
    window.lvCategory_ItemClick(window.row(QStringLiteral("Calendar")));
    EXPECT_EQ(window.windowTitle(), u"SynchroniztionCalendar");
    EXPECT_TRUE(window.CmdSynchronize->isEnabled());
    EXPECT_TRUE(window.CmdConfigure->isEnabled());
    // Setting a value is enough to make the progress bar appear. It disappears only through
    // hideProgress().
    window.setProgress(0.5);
    EXPECT_TRUE(window.progressVisible());
    window.hideProgress();
    EXPECT_FALSE(window.progressVisible());
}

// The window SynLoad shows has the main window as its owner, and a dialog with an owner starts 100
// pixels wide: the layout must not depend on that.
TEST_F(SyncWindowTest, AnOwnedWindowKeepsTheDesignsLayout)
{
    // Both languages are tried, because the widths of the captions differ and the layout follows
    // them.
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        LanguageScope scope(language);
        // Must be declared before the window it owns. Locals are destroyed in reverse order, so
        // the owned window goes first, and the owner does not try to delete an object on the
        // stack.
        QWidget owner;
        // The window without an owner serves as the measure, so the test needs no fixed pixel
        // positions that would vary with the font.
        FrmSynchronizeItem alone;
        FrmSynchronizeItem owned(&owner);
        SCOPED_TRACE(owned.windowTitle().toStdString());
        EXPECT_EQ(owned.SstbOption->x(), alone.SstbOption->x());
        EXPECT_LT(owned.SstbOption->x(), owned.CmdConfigure->x()) << "the tab page starts left of the buttons";
        EXPECT_LE(owned.width(), alone.width() + 32) << "no wider than its captions need";
    }
}

TEST_F(SyncWindowTest, WithoutAStoreAccountTheRunFails)
{
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    // Calls the handler directly and not through a click. The keyboard tests below cover the way
    // from the key to the handler.
    window.CmdSynchronize_Click();
    EXPECT_EQ(window.state(), u"Synchronize Fail.");
    // The count is an ASSERT because the next line reads the first record, which an empty list
    // does not have.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, u"Please configue an item store.");
}

TEST_F(SyncWindowTest, ByKeyboardARowIsChosenAndTheButtonsRun)
{
    FrmSynchronizeItem window;
    window.show();
    // Key presses go to the widget with the focus, and focus needs an active window. Offscreen
    // there is no window manager to activate it, so the test does so and waits.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.lvCategory->setFocus();
    QTest::keyClick(window.lvCategory, Qt::Key_Down);
    ASSERT_NE(window.lvCategory->currentItem(), nullptr);
    EXPECT_TRUE(window.CmdSynchronize->isEnabled());
    EXPECT_TRUE(window.CmdConfigure->isEnabled());
    // The key used for the run must follow the row chosen by keyboard just as it follows a mouse
    // click. It is checked again after the second step down, to see that it moves along.
    EXPECT_EQ(window.selectedKey(), window.lvCategory->currentItem()->data(0, Qt::UserRole).toString());
    QTest::keyClick(window.lvCategory, Qt::Key_Down);
    EXPECT_EQ(window.selectedKey(), window.lvCategory->currentItem()->data(0, Qt::UserRole).toString());
    // Tab reaches both buttons from the list.
    QList<const QWidget*> reached;
    // Six steps are a limit, so a focus order that never reaches the buttons ends in a failed
    // check and not in an endless loop. The widgets on the way are collected, because the order is
    // not checked here.
    for (int i = 0; i < 6 && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_TRUE(reached.contains(static_cast<const QWidget*>(window.CmdConfigure)));
    EXPECT_TRUE(reached.contains(static_cast<const QWidget*>(window.CmdSynchronize)));
    // Space on Configure opens the configure dialog, Return on the list runs Synchronize.
    int configured = 0;
    // Replaces the configure dialog by a counter, so nothing modal opens.
    setSynConfigureDialog([&configured](QWidget*) { ++configured; });
    window.CmdConfigure->setFocus();
    QTest::keyClick(window.CmdConfigure, Qt::Key_Space);
    EXPECT_EQ(configured, 1);
    // The function refers to the local counter, so it has to be removed before the test ends.
    setSynConfigureDialog({});
    window.lvCategory->setFocus();
    QTest::keyClick(window.lvCategory, Qt::Key_Return);
    EXPECT_EQ(window.state(), u"Synchronize Fail.") << "the run started and found no store account";
}

// By keyboard alone from the window's opening: the list has the focus and a row, so Tab reaches
// both buttons enabled; Enter and Space each run the focused one.
TEST_F(SyncWindowTest, ByKeyboardAloneBothButtonsRunByEnterAndSpace)
{
    FrmSynchronizeItem window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The test sets neither the focus nor a row itself, unlike the one before. What follows works
    // only if the window does both when it opens.
    EXPECT_EQ(QApplication::focusWidget(), window.lvCategory);
    int configured = 0;
    setSynConfigureDialog([&configured](QWidget*) { ++configured; });
    QWidget* reached = nullptr;
    // Stops at the Configure button, so that the focus is still there for the keys below. The
    // limit of six keeps the loop from running on if it is never reached.
    for (int i = 0; i < 6 && reached != window.CmdConfigure; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = QApplication::focusWidget();
    }
    ASSERT_EQ(reached, window.CmdConfigure);
    EXPECT_TRUE(window.CmdConfigure->isEnabled());
    QTest::keyClick(window.CmdConfigure, Qt::Key_Return);
    EXPECT_EQ(configured, 1) << "Enter on Configure";
    // Qt reports the Enter key of the keypad as a key of its own, so handling Key_Return alone
    // would not cover it.
    QTest::keyClick(window.CmdConfigure, Qt::Key_Enter);
    EXPECT_EQ(configured, 2) << "the keypad's Enter on Configure";
    QTest::keyClick(window.CmdConfigure, Qt::Key_Space);
    EXPECT_EQ(configured, 3) << "Space on Configure";
    setSynConfigureDialog({});
    QTest::keyClick(window.CmdConfigure, Qt::Key_Tab);
    // Synchronize must come directly after Configure in the tab order: one Tab is pressed and no
    // search is made.
    ASSERT_EQ(QApplication::focusWidget(), window.CmdSynchronize);
    EXPECT_TRUE(window.CmdSynchronize->isEnabled());
    QTest::keyClick(window.CmdSynchronize, Qt::Key_Space);
    EXPECT_EQ(window.state(), u"Synchronize Fail.") << "Space on Synchronize started the run (no store account)";
    // Cleared in between, because the second run ends with the same text. Without this the last
    // check would pass even if Return did nothing.
    window.setState({});
    QTest::keyClick(window.CmdSynchronize, Qt::Key_Return);
    EXPECT_EQ(window.state(), u"Synchronize Fail.") << "Enter on Synchronize started the run";
}

} // namespace
