// The column bar model: ordering of sub items, selection by name with its events and cancellation,
// clicks, and the name questions.
#include "clscolumns.h"
#include "eventrecorder.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::columnbar {
namespace {

using test::EventRecorder;

// Accounts: MyAccounts, P (parent of P1, P2), Hidden; Contacts: MyContacts, AllContacts.
class ModelTest : public testing::Test {
protected:
    // Fills two groups, whose positions are 1 and 2. Sub items name their parent in the last
    // argument of add. The recorder is registered last, so it hears nothing of the filling.
    void SetUp() override
    {
        ClsColumnTitle* accounts = model.add(QStringLiteral("Accounts"), QStringLiteral("Accounts"), true, QStringLiteral("MyAccounts")).value();
        (void)accounts->add(QStringLiteral("MyAccounts"), QStringLiteral("My Accounts"));
        (void)accounts->add(QStringLiteral("P"), QStringLiteral("Parent"));
        (void)accounts->add(QStringLiteral("P1"), QStringLiteral("Sub 1"), true, QStringLiteral("P"));
        (void)accounts->add(QStringLiteral("P2"), QStringLiteral("Sub 2"), true, QStringLiteral("P"));
        ClsColumnTitle* contacts = model.add(QStringLiteral("Contacts"), QStringLiteral("Contacts"), true, QStringLiteral("MyContacts")).value();
        (void)contacts->add(QStringLiteral("MyContacts"), QStringLiteral("My Contacts"));
        (void)contacts->add(QStringLiteral("AllContacts"), QStringLiteral("All Contacts"));
        model.addListener(&recorder);
    }
    // recorder is declared after model and so is destroyed first; unregistering keeps the model
    // from holding a pointer to a dead listener.
    void TearDown() override { model.removeListener(&recorder); }

    // Runs one selection and returns only the events it raised. The call must answer false even
    // when the selection is cancelled or names something unknown, since neither counts as an
    // error.
    QStringList select(const QString& t, const QString& l, bool isEvent = false)
    {
        recorder.events.clear();
        EXPECT_FALSE(model.selectColumnbar(t, l, isEvent));
        return recorder.events;
    }

    std::shared_ptr<qv::ui::RecordingMessageBoxPort> boxes = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scopedBoxes{boxes};
    ClsColumns model;
    EventRecorder recorder;
};

// Items added as A, B, A1, C, B1, X1 become A, A1, B, B1, C: a sub item moves directly behind its
// parent, and X1 goes because no item X exists.
TEST_F(ModelTest, InitMovesSubItemsBehindTheirParentAndDropsOrphans)
{
    ClsColumns m;
    ClsColumnTitle* g = m.add(QStringLiteral("G")).value();
    for (const auto& [name, parent] : std::initializer_list<std::pair<const char*, const char*>>{
             {"A", ""}, {"B", ""}, {"A1", "A"}, {"C", ""}, {"B1", "B"}, {"X1", "X"}})
        (void)g->add(QString::fromLatin1(name), {}, true, QString::fromLatin1(parent));
    EventRecorder r;
    m.addListener(&r);
    EXPECT_FALSE(m.initColumnBar());
    QStringList order;
    for (const auto& entry : g->items())
        order << entry->listName;
    EXPECT_EQ(order, (QStringList{"A", "A1", "B", "B1", "C"}));
    // Position 2 is A1, which was moved; its pointer to the owning group has to survive the
    // reordering.
    EXPECT_EQ(g->item(2)->clsParent, g);
    EXPECT_EQ(r.events, QStringList{"ColumnBarInit"});
    m.removeListener(&r);
}

// With nothing selected the name getters answer an empty string, so callers need not check for a
// selection first.
TEST_F(ModelTest, InitWithoutGroupsRaisesNothing)
{
    ClsColumns m;
    EventRecorder r;
    m.addListener(&r);
    EXPECT_FALSE(m.initColumnBar());
    EXPECT_TRUE(r.events.isEmpty());
    EXPECT_EQ(m.getTitleName(), QString());
    EXPECT_EQ(m.getListName(), QString());
    EXPECT_EQ(m.getPosListName(), QString());
    m.removeListener(&r);
}

TEST_F(ModelTest, SelectionsRaiseTheirEventsInOrder)
{
    // The ColumnBarInit raised here does not show up in the first step, because select() empties
    // the recorder before it acts.
    model.initColumnBar();
    // leaf is what getPosListName answers, the item whose screen is open; current is what
    // getListName answers, the item selected last. They part when a parent is selected: after P,
    // leaf is still MyAccounts while current is P.
    struct Step {
        const char* title;
        const char* list;
        bool isEvent;
        QStringList expected;
        const char* leaf;
        const char* current;
    };
    // The steps form one sequence, each starting from the state the previous one left, so
    // reordering them changes the expected events. TitleChange appears only where the group
    // differs from the step before.
    const std::vector<Step> steps{
        {"Accounts", "MyAccounts", false,
         {"SelectChangeBefore(Accounts,MyAccounts)", "TitleChange", "ListChange", "SelectChangeAfter(Accounts,MyAccounts)"},
         "MyAccounts", "MyAccounts"},
        // the current leaf again: no permission asked, nothing opened
        {"Accounts", "MyAccounts", false, {"ListChange"}, "MyAccounts", "MyAccounts"},
        // ... unless the host asks to open it again
        {"Accounts", "MyAccounts", true, {"ListChange", "SelectChangeAfter(Accounts,MyAccounts)"}, "MyAccounts", "MyAccounts"},
        // a parent item only moves the item selected last
        {"Accounts", "P", false, {"ListChange"}, "MyAccounts", "P"},
        {"Accounts", "P1", false, {"SelectChangeBefore(Accounts,P1)", "ListChange", "SelectChangeAfter(Accounts,P1)"}, "P1", "P1"},
        // an item the group lacks: both item positions go to 0 and nothing opens
        {"Accounts", "Nowhere", false, {"SelectChangeBefore(Accounts,Nowhere)", "ListChange"}, "", ""},
        {"Contacts", "AllContacts", false,
         {"SelectChangeBefore(Contacts,AllContacts)", "TitleChange", "ListChange", "SelectChangeAfter(Contacts,AllContacts)"},
         "AllContacts", "AllContacts"},
        // a group that is not there
        {"Nothing", "X", false, {"SelectChangeBefore(Nothing,X)", "TitleChange", "ListChange"}, "", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.title) + "/" + s.list);
        EXPECT_EQ(select(QString::fromLatin1(s.title), QString::fromLatin1(s.list), s.isEvent), s.expected);
        EXPECT_EQ(model.getPosListName(), QString::fromLatin1(s.leaf));
        EXPECT_EQ(model.getListName(), QString::fromLatin1(s.current));
    }
    // The last step named an unknown group, which leaves no current group. That state is valid and
    // answers an empty name without a message box.
    EXPECT_EQ(model.getTitleName(), QString());
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(ModelTest, CancelledSelectionChangesNothingAndRaisesNothingMore)
{
    select(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"));
    // The flag stays set until a test resets it, so a later selection in this test would be
    // cancelled too.
    recorder.cancelNext = true;
    EXPECT_EQ(select(QStringLiteral("Contacts"), QStringLiteral("MyContacts")), QStringList{"SelectChangeBefore(Contacts,MyContacts)"});
    // Had the selection gone through, the group position would be 2. The item position would be 1
    // either way, since MyContacts is also first in its group.
    EXPECT_EQ(model.currentTitleIndex(), 1);
    EXPECT_EQ(model.currentListIndex(), 1);
    EXPECT_EQ(model.currentPosListIndex(), 1);
}

// A click follows the same course as a selection but reports MouseClickBefore and MouseClick in
// place of the SelectChange pair. Clicking the open leaf again skips both and raises ListChange
// alone.
TEST_F(ModelTest, ClicksRaiseMouseEventsAndNoneForTheCurrentLeaf)
{
    recorder.events.clear();
    EXPECT_FALSE(model.clickColumnbar(QStringLiteral("Contacts"), QStringLiteral("MyContacts")));
    EXPECT_EQ(recorder.events, (QStringList{"MouseClickBefore(Contacts,MyContacts)", "TitleChange", "ListChange", "MouseClick(Contacts,MyContacts)"}));
    recorder.events.clear();
    EXPECT_FALSE(model.clickColumnbar(QStringLiteral("Contacts"), QStringLiteral("MyContacts")));
    EXPECT_EQ(recorder.events, QStringList{"ListChange"});
}

TEST_F(ModelTest, ListenersSeeTheOldSelectionBeforeAndTheNewAfter)
{
    // Overrides only the events whose timing matters and queries the model from inside them, which
    // shows how far the selection has progressed at that moment.
    struct Watcher : ClsColumnsListener {
        ClsColumns* m = nullptr;
        QStringList seen;
        void selectChangeBefore(const QString&, const QString&, bool&) override { seen << "before:" + m->getTitleName(); }
        void titleChange() override { seen << "title:" + m->getTitleName() + "/" + m->getPosListName(); }
        void selectChangeAfter(const QString&, const QString&) override { seen << "after:" + m->getPosListName(); }
    } w;
    w.m = &model;
    select(QStringLiteral("Accounts"), QStringLiteral("MyAccounts"));
    // Registered after the first selection, so seen holds only the change from Accounts to
    // Contacts.
    model.addListener(&w);
    select(QStringLiteral("Contacts"), QStringLiteral("AllContacts"));
    // during TitleChange the old item position (1) is read in the new group
    EXPECT_EQ(w.seen, (QStringList{"before:Accounts", "title:Contacts/MyContacts", "after:AllContacts"}));
    // w lives on this test's stack while the model belongs to the fixture and outlives it, so it
    // has to be taken out before the test returns.
    model.removeListener(&w);
}

TEST_F(ModelTest, NamesAndKeys)
{
    // item() ignores case in names and counts positions from 1. Position 0, an empty name, and
    // position 3 of two groups all answer null instead of failing.
    EXPECT_EQ(model.item(QStringLiteral("accounts")), model.item(1));
    EXPECT_EQ(model.item(0), nullptr);
    EXPECT_EQ(model.item(QString()), nullptr);
    EXPECT_EQ(model.item(3), nullptr);
    EXPECT_EQ(model.item(1)->item(QStringLiteral("nope")), nullptr);
    // Duplicates are judged without case too, so CONTACTS is refused and the count stays 2.
    EXPECT_EQ(model.add(QStringLiteral("CONTACTS")).error().number, kDuplicateKey);
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.item(1)->add(QStringLiteral("myaccounts")).error().number, kDuplicateKey);
    EXPECT_TRUE(model.isParentItem(QStringLiteral("Accounts"), QStringLiteral("P")));
    EXPECT_FALSE(model.isParentItem(QStringLiteral("Accounts"), QStringLiteral("P1")));
    EXPECT_FALSE(model.isParentItem(QStringLiteral("None"), QStringLiteral("P")));
    EXPECT_EQ(model.getDisplayTitleName(QStringLiteral("Contacts")), QStringLiteral("Contacts"));
    EXPECT_EQ(model.getDisplayListName(QStringLiteral("Accounts"), QStringLiteral("P2")), QStringLiteral("Sub 2"));
    // The display name lookup compares the group name exactly, unlike item(): "accounts" finds the
    // group there but gives an empty caption here.
    EXPECT_EQ(model.getDisplayListName(QStringLiteral("accounts"), QStringLiteral("P2")), QString());
    // remove takes a name or a position. An unknown name is reported through the result and leaves
    // the groups in place.
    EXPECT_FALSE(model.remove(QStringLiteral("Nobody")).ok());
    EXPECT_TRUE(model.remove(2).ok());
    EXPECT_EQ(model.count(), 1);
}

TEST_F(ModelTest, APositionLeftBehindByARefillIsReportedAndAnswersNoName)
{
    select(QStringLiteral("Contacts"), QStringLiteral("AllContacts"));
    // clear() empties the groups but keeps the selected position, so position 2 now points past
    // the end of an empty model.
    model.clear();
    EXPECT_EQ(model.getTitleName(), QString());
    // A stale position gets a message box, unlike having no selection at all. Exactly one box also
    // shows that clear() itself reported nothing.
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().first().request.title, QStringLiteral("GetTitleName"));
    // The message starts with the error number on a line of its own, and the box title names the
    // method that failed.
    EXPECT_TRUE(boxes->records().first().request.text.startsWith(QStringLiteral("Error:9\r\n")));
}

} // namespace
} // namespace qv::columnbar
