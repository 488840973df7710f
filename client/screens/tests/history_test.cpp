// Recording places in the history bar as screens close, and restoring them: captions, criteria,
// keys and scope; the places prepared, in order, with their keys and scopes; the browse right asked
// before anything is read.
#include "navigatorfixture.h"

#include "barhistory.h"
#include "barhistorylistener.h"
#include "barquery.h"
#include "clscolumns.h"
#include "datevalue.h"
#include "frmnoauth.h"
#include "navigationstate.h"

#include <QComboBox>

namespace qv::screens::test {
namespace {

using namespace shell;

// Checks both directions of the history bar against fake controllers, rights and screens.
// HistoryTest sets the current place, has the navigator record it and picks the newest entry,
// which makes the bar hand the stored place to PlaceReader for comparison. RestoreTest builds such
// places by hand, sends them through the navigator and compares the shared log of controller
// calls, the rights asked for and the screen that ends up in front. The log keeps the order of
// calls, so these tests also fix what must happen first.
Variant text(const char* value)
{
    return Variant::fromString(QString::fromUtf8(value));
}

// Reads back the places the history bar stores.
class PlaceReader : public toolbar::BarHistoryListener {
public:
    // Each pick overwrites the last one, so place must be read before another entry is picked.
    void comboSelected(toolbar::HistoryPlace& p) override { place = p; }
    toolbar::HistoryPlace place;
};

class HistoryTest : public NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        services.forward = false;
        window->barHistory()->addListener(&reader);
        fillSource(*ctl("ClsContact").source, {QStringLiteral("F_SURNAME"), QStringLiteral("F_GIVENNAME"), QStringLiteral("F_CITY")},
                   {{text("Smith"), text("John"), text("Leeds")}});
        // The two account names differ, so a caption shows which of the fields it was taken from.
        fillSource(*ctl("ClsAccount").source, {QStringLiteral("F_ACCSNAME"), QStringLiteral("F_ACCNAME")},
                   {{text("Acme"), text("Acme Limited")}});
        // Keys and states differ between the contact and the account, so a recorded place tells
        // whose values it carries.
        ctl("ClsContact").key = text("C7");
        ctl("ClsContact").State = 2;
        ctl("ClsAccount").key = text("A1");
        ctl("ClsAccount").State = 3;
        ASSERT_TRUE(window->barQuery()->addItem(QStringLiteral("North"), QStringLiteral("North")).ok());
        // The selected query's name is stored with the place; the account contacts test expects
        // "North" back.
        window->barQuery()->selectItem(QStringLiteral("North"));
    }
    void TearDown() override
    {
        // The bar holds a pointer to reader, a member of this fixture, so it is taken off while
        // the window is still there.
        window->barHistory()->removeListener(&reader);
        NavigatorTest::TearDown();
    }

    // Records the place as a closing screen does; the newest entry's caption and place.
    std::pair<QString, toolbar::HistoryPlace> record(const char* group, const char* list)
    {
        nav().CurrentTitleName = QString::fromLatin1(group);
        nav().CurrentListName = QString::fromLatin1(list);
        const int before = window->barHistory()->count();
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function with a
        // result.
        EXPECT_EQ(navigator->AddHistoryItem(nullptr), 0);
        // No new entry gives an empty caption and a default place; the test of which places are
        // recorded relies on that empty caption.
        if (window->barHistory()->count() == before)
            return {};
        // The bar counts its entries from 1 and the combo box from 0, so both calls mean the
        // newest entry. The pick must come first, because it is what fills reader.place.
        window->barHistory()->pickListItem(1);
        return {window->barHistory()->list()->itemText(0), reader.place};
    }

    PlaceReader reader;
};

// The record's name follows the title after a colon. A contact's surname and given name are joined
// without a space, giving "SmithJohn", while an account gives its F_ACCSNAME, "Acme". The contacts
// of an account are named after the account, not the contact.
TEST_F(HistoryTest, CaptionsFollowTheTitleFormOfThePlace)
{
    struct Case {
        const char* group;
        const char* list;
        const char* caption;
    };
    const Case cases[] = {
        {"Contacts", "MyContacts", "My Contacts:SmithJohn"},
        {"Accounts", "Contacts", "Accounts Contacts:Acme"},
        {"Accounts", "MyAccounts", "My Accounts:Acme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(record(c.group, c.list).first, QString::fromUtf8(c.caption));
    }
    // A data source without rows gives the title alone.
    fillSource(*ctl("ClsAccount").source, {QStringLiteral("F_ACCSNAME")}, {});
    // Without a row there is no name to add, and the colon goes too.
    EXPECT_EQ(record("Accounts", "MyAccounts").first, QStringLiteral("My Accounts"));
}

TEST_F(HistoryTest, AccountContactsPlaceCarriesKeysScopeQueryAndOnlyFilledCriteria)
{
    ctl("ClsAccount").source->FieldsInforName = QStringLiteral("VW_ACCOUNT");
    // Only one of the account's two fields gets a query value, so exactly one criterion is
    // expected in queries1.
    ctl("ClsAccount").source->Item(QStringLiteral("F_ACCNAME"))->QueryValue = QStringLiteral("Ac*");
    const auto [caption, place] = record("Accounts", "Contacts");
    EXPECT_EQ(place.titleColumnName, QStringLiteral("Accounts"));
    EXPECT_EQ(place.listColumnName, QStringLiteral("Contacts"));
    EXPECT_EQ(place.recordId1, toolbar::RecordKey(text("A1")));
    EXPECT_EQ(place.recordId2, toolbar::RecordKey(text("C7")));
    EXPECT_EQ(place.recordId3, std::nullopt);
    // The account's State, not the contact's 2: the scope belongs to the record the place hangs
    // under.
    EXPECT_EQ(place.stat, 3);
    EXPECT_EQ(place.queryName, QStringLiteral("North"));
    ASSERT_TRUE(place.queries1);
    EXPECT_EQ(place.queries1->fieldsInforName, QStringLiteral("VW_ACCOUNT"));
    ASSERT_EQ(place.queries1->count(), 1);
    EXPECT_EQ(place.queries1->item(1).value()->fieldName, QStringLiteral("F_ACCNAME"));
    EXPECT_EQ(place.queries1->item(1).value()->fieldValue, text("Ac*"));
    // The contacts have no query values: no criteria, yet the entry is there.
    EXPECT_EQ(place.queries2, nullptr);
}

TEST_F(HistoryTest, APlaceWithoutCurrentRecordGetsEmptyKeys)
{
    // An empty key is stored as an empty text, so recordId1 is still set, unlike the unused
    // recordId3, which is nullopt.
    ctl("ClsContact").key = Variant();
    const auto [caption, place] = record("Contacts", "MyContacts");
    EXPECT_EQ(place.recordId1, toolbar::RecordKey(text("")));
}

TEST_F(HistoryTest, CalendarCaptionEndsWithTheDateAndKeysAreDateAndUser)
{
    // The date serves twice: as the end of the caption, joined without a space, and unchanged as
    // the first key. The user number 12 is stored as the text "12", the form in which RestoreTest
    // hands it back.
    calendar().date = Variant::fromDate(dates::fromDateTime(QDate(2004, 5, 6), QTime()).value());
    calendar().userId = 12;
    calendar().State = 1;
    const auto [caption, place] = record("Calendar", "Weekly");
    EXPECT_EQ(caption, window->columns().getDisplayTitleName(QStringLiteral("Calendar")) + QStringLiteral(" Weekly2004-05-06"));
    EXPECT_EQ(place.recordId1, toolbar::RecordKey(calendar().date));
    EXPECT_EQ(place.recordId2, toolbar::RecordKey(text("12")));
    EXPECT_EQ(place.recordId3, std::nullopt);
    EXPECT_EQ(place.stat, 1);
}

// LastNavigationKind tells how the place being left was opened and NavigationKind how the next one
// is. Of the three pairs tried on My Accounts, only history followed by history leaves no entry;
// the last two cases fail on the place itself, whatever the kinds.
TEST_F(HistoryTest, WhichPlacesAreRecorded)
{
    struct Case {
        const char* name;
        const char* group;
        const char* list;
        int kind;
        int lastKind;
        bool recorded;
    };
    const Case cases[] = {
        {"history place left for a history place", "Accounts", "MyAccounts", NavHistory, NavHistory, false},
        {"history place left by the column bar", "Accounts", "MyAccounts", NavColumnBar, NavHistory, true},
        {"column-bar place left for a history place", "Accounts", "MyAccounts", NavHistory, NavColumnBar, true},
        {"forecasts of another list", "Forecasts", "Charts", NavColumnBar, NavColumnBar, false},
        {"a group the table does not know", "Products", "AllProducts", NavColumnBar, NavColumnBar, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav().NavigationKind = c.kind;
        nav().LastNavigationKind = c.lastKind;
        EXPECT_EQ(!record(c.group, c.list).first.isEmpty(), c.recorded);
    }
}

// These places show no screen whose closing could record them, so ShowChildFrm must add the entry
// itself. The rule differs from the one above: NavHistory after NavColumnBar records a place being
// left, but here it means that the place came out of the bar and is already listed.
TEST_F(HistoryTest, PlacesWithoutAScreenAreRecordedAsTheyOpen)
{
    struct Case {
        const char* name;
        const char* group;
        const char* list;
        int kind;
        bool recorded;
    };
    const Case cases[] = {
        {"from the column bar", "Forecasts", "Forecasts", NavColumnBar, true},
        {"from a menu", "Forecasts", "Forecasts", NavMenu, true},
        {"from the thread bar", "Forecasts", "Forecasts", NavThread, true},
        {"brought back by the history bar", "Forecasts", "Forecasts", NavHistory, false},
        {"a list the table does not know", "Forecasts", "Charts", NavColumnBar, false},
        {"a place whose screen records it when it closes", "Accounts", "Products", NavColumnBar, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString group = QString::fromLatin1(c.group);
        const QString list = QString::fromLatin1(c.list);
        nav().NavigationKind = c.kind;
        // Held fixed, so that only the kind of this opening varies between the cases.
        nav().LastNavigationKind = NavColumnBar;
        const int before = window->barHistory()->count();
        ASSERT_EQ(navigator->ShowChildFrm(group, list), 0);
        EXPECT_EQ(window->activeScreen(), nullptr);
        // Once, and only once, for each opening.
        ASSERT_EQ(window->barHistory()->count(), before + (c.recorded ? 1 : 0));
        if (!c.recorded)
            continue;
        window->barHistory()->pickListItem(1);
        // With no record behind the place, the caption is just the two display names with a space
        // between them.
        EXPECT_EQ(window->barHistory()->list()->itemText(0),
                  window->columns().getDisplayTitleName(group) + u' ' + window->columns().getDisplayListName(group, list));
        EXPECT_EQ(reader.place.titleColumnName, group);
        EXPECT_EQ(reader.place.listColumnName, list);
    }
    EXPECT_TRUE(errors.isEmpty());
}

class RestoreTest : public NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        // Only these names get a screen; a test that expects one in front must use a place that
        // leads to one of them.
        for (const char* name : {"FrmAccountOpportunities", "FrmAccountsMyAccounts", "FrmOpportunityContacts",
                                 "FrmCalendarWeekly", "FrmAccountContacts"})
            registerScreen(QString::fromLatin1(name));
        // The fake writes to the shared log, so an open of this controller can be seen, or its
        // absence proved.
        controllers[QStringLiteral("ClsHostContact")] = std::make_unique<FakeController>(QStringLiteral("ClsHostContact"), log);
    }

    // Keys left out go in as empty Variants, and the scope is 1 unless a test gives another.
    toolbar::HistoryPlace place(const char* group, const char* list, Variant id1 = {}, Variant id2 = {}, qint32 stat = 1)
    {
        toolbar::HistoryPlace p;
        p.titleColumnName = QString::fromLatin1(group);
        p.listColumnName = QString::fromLatin1(list);
        p.recordId1 = id1;
        p.recordId2 = id2;
        p.stat = stat;
        p.queryName = QStringLiteral("North");
        return p;
    }
};

TEST_F(RestoreTest, AccountOpportunitiesOpensTheAccountThenItsOpportunities)
{
    EXPECT_EQ(navigator->GoToHistoryPlace(place("Accounts", "Opportunities", text("A1"), text("O7"), 2)), 0);
    // Only the first three entries are compared, as showing the screen may log more. The place's
    // stat 2 goes to the account, opened first as the parent; the opportunities open at 5 with the
    // second key.
    EXPECT_EQ(log.mid(0, 3), (Log{"CloseOtherRecordsets ''", "ClsAccount open 2 id=A1", "ClsOpportunity open 5 id=O7"}));
    EXPECT_EQ(window->activeScreen(), screens.value(QStringLiteral("FrmAccountOpportunities")));
    EXPECT_EQ(window->columns().getListName(), QStringLiteral("Opportunities"));
    EXPECT_EQ(nav().HistoryQueryName, QStringLiteral("North"));
    EXPECT_EQ(nav().LastNavigationKind, NavHistory);
    // The right asked first is for module 2, the account's, with the place's own stat 2 standing
    // in for scope 0.
    EXPECT_EQ(rights.asked.first(), QStringLiteral("2,0,1 at 2"));
}

TEST_F(RestoreTest, APlaceTheTableDoesNotPrepareOnlyClosesAndSelects)
{
    EXPECT_EQ(navigator->RestorePlace(place("Opportunities", "Forecasts")), 0);
    // The whole log is compared, so opening any controller for this place would fail the test.
    EXPECT_EQ(log, Log{"CloseOtherRecordsets ''"});
}

TEST_F(RestoreTest, ReselectingTheShownPlaceRaisesTheChangeEventsAgain)
{
    ASSERT_EQ(navigator->GoToHistoryPlace(place("Accounts", "MyAccounts", text("A1"))), 0);
    const int loads = rights.loads;
    // Takes the screen away while the columns still point at My Accounts, so choosing the same
    // place again changes no selection and must still bring the screen back.
    ASSERT_FALSE(window->UnloadActiveFrm());
    EXPECT_EQ(navigator->GoToHistoryPlace(place("Accounts", "MyAccounts", text("A2"))), 0);
    // At least two more loads are needed; a restore that stopped after its own check would add
    // just one.
    EXPECT_GT(rights.loads, loads + 1); // the restore's own check, then the opening's
    EXPECT_EQ(window->activeScreen(), screens.value(QStringLiteral("FrmAccountsMyAccounts")));
}

TEST_F(RestoreTest, CalendarPlaceRestoresDateAndUserOrFails)
{
    const Variant day = Variant::fromDate(dates::fromDateTime(QDate(2004, 5, 6), QTime()).value());
    EXPECT_EQ(navigator->RestorePlace(place("Calendar", "Weekly", day, text("12"))), 0);
    EXPECT_EQ(calendar().date, day);
    EXPECT_EQ(calendar().userId, 12);
    EXPECT_EQ(calendar().shownUser, QStringLiteral("12"));
    ASSERT_FALSE(window->UnloadActiveFrm());

    // Emptied so that the search for "open" below sees only the second restore.
    log.clear();
    // The user key "x" is not a number, so the restore fails before a controller is opened, even
    // though the date is good.
    EXPECT_EQ(navigator->RestorePlace(place("Calendar", "Daily", day, text("x"))), -1);
    EXPECT_FALSE(log.join(QLatin1Char(' ')).contains(QStringLiteral("open")));
    EXPECT_EQ(window->activeScreen(), nullptr);
}

TEST_F(RestoreTest, AFailingOpenPutsTheNavigationKindBack)
{
    // Two different kinds, so the check below shows which one is put back: NavigationKind ends as
    // NavMenu, the value LastNavigationKind had, and not as the thread kind.
    nav().NavigationKind = NavColumnBar;
    nav().LastNavigationKind = NavMenu;
    ctl("ClsOpportunity").openAnswer = -1;
    EXPECT_EQ(navigator->GoToThreadPlace(place("Opportunities", "Contacts", text("O1"), text("C1"))), -1);
    EXPECT_EQ(nav().NavigationKind, NavMenu);
    EXPECT_EQ(window->activeScreen(), nullptr);
    // The opportunity is opened first, and its failure must stop the contacts from being opened
    // after it.
    EXPECT_FALSE(log.join(QLatin1Char(' ')).contains(QStringLiteral("ClsHostContact open")));
}

TEST_F(RestoreTest, WithoutTheBrowseRightNothingIsReadAndThePageShows)
{
    // Denies module 2 at scope 0, the question asked before the account is read.
    rights.denied = {{2, 0}};
    // A refused right is not a failure: the answer is 0 and the page takes the screen's place.
    EXPECT_EQ(navigator->GoToHistoryPlace(place("Accounts", "Contacts", text("A1"), text("C1"), 2)), 0);
    EXPECT_EQ(log, Log{"CloseOtherRecordsets ''"});
    EXPECT_EQ(window->activeScreen(), nullptr);
    ASSERT_NE(ScreenProtocol::noAuthPage(), nullptr);
    // isVisibleTo asks whether the page would show along with the window, so it holds even if the
    // window itself was never shown.
    EXPECT_TRUE(ScreenProtocol::noAuthPage()->isVisibleTo(window.get()));
    EXPECT_EQ(rights.asked.first(), QStringLiteral("2,0,1 at 2"));
}

} // namespace
} // namespace qv::screens::test
