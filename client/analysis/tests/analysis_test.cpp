// The analysis data over lists written in memory (the account counts) and, for the member lists,
// the sales methods and the quota views, against a data server running in the test's process (the
// opportunity tests' fixture: the runner 5 of team 1, alice 1 of team 1, bob 2 and carol 3 of team
// 2, dave 4 without a team; teams 1 and 2; method 1 "Solution selling" (primary) with the stages
// 11 Qualify and 12 Propose, method 2 with stage 21). The opportunity lists are written in memory
// too, so that every value a case needs is the case's own; the last test reads real lists.
#include "opportunitiesfixture.h"

#include "clsaccountscount.h"
#include "clsopportunitiesbusiness.h"
#include "clsopportunitiessalespip.h"
#include "clsopportunitiessource.h"

#include "clsaccount.h"
#include "clsrecordsetlistener.h"
#include "entitycontroller.h"
#include "language.h"

#include "column.h"
#include "fieldinfo.h"

#include <cmath>

namespace qv::analysis::test {
namespace {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using opportunities::test::OpportunitiesTest;

// Literals are decoded as UTF-8, so a case can hold text outside ASCII whatever the platform's
// local encoding.
Variant S(const char* text)
{
    return Variant::fromString(QString::fromUtf8(text));
}
Variant L(qint32 n)
{
    return Variant::fromLong(n);
}
Variant D(double d)
{
    return Variant::fromDouble(d);
}
// Null and Empty are kept as two values because the analyses treat them alike in some places and
// apart in others: the account counts put both in one row, while the business copy has to hand
// each through as it was.
const Variant N = Variant::null();
const Variant E = Variant();

// A controller whose list is written by the test: the columns named at the start, rows appended
// beside it and read in by the list the way the server's rows are (DataSourceInit, DataSourceRefresh).
class ListHost : public client::EntityController, public datasource::ClsRecordsetListener {
public:
    // The scope lands in State, which decides the member lists the analyses read; 3 is the widest
    // one used here. The columns and the listener are in place before InitDataSource, so the host
    // can already answer DataSourceInitUser with its first, still rowless Recordset.
    explicit ListHost(const QStringList& columns, qint32 scope = 3) : m_columns(columns)
    {
        State = scope;
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        list.addListener(this);
        for (const QString& c : columns)
            (void)list.Add(c);
        (void)list.InitDataSource();
    }
    // The host listens to its own member, so it takes itself off the list before the members are
    // destroyed.
    ~ListHost() override { list.removeListener(this); }
    [[nodiscard]] datasource::ClsRecordset* dataSource(int index = 0) const override
    {
        // The interface is const but returns a mutable list, hence the cast. The host has one
        // source, at index 0; another index gives null.
        return index == 0 ? const_cast<ClsRecordset*>(&list) : nullptr;
    }
    // Appends a row beside the list; the list shows it after the next refresh.
    void addLater(const QList<Variant>& values) { m_rows << values; }
    // Appends a row and reads the list anew.
    void add(const QList<Variant>& values)
    {
        m_rows << values;
        refreshed();
    }
    // No rows any more, read anew.
    void clear()
    {
        m_rows.clear();
        refreshed();
    }
    // The list read anew (DataSourceRefresh to its listeners).
    void refreshed() { (void)list.RefreshDataSource(); }

    void DataSourceInitUser(const QString&, const QString&) override { list.SFRecordset = rows(); }
    void DataSourceRefreshUser(const QString&, const QString&) override { list.SFRecordset = rows(); }

    ClsRecordset list;

private:
    // Builds a new Recordset from m_rows at each call, turning the rows kept by the test into
    // columns. Later changes to m_rows therefore stay invisible to the list until it asks again.
    [[nodiscard]] Recordset rows() const
    {
        QList<FieldInfo> fields;
        std::vector<Column> columns;
        for (qint32 c = 0; c < m_columns.size(); ++c) {
            // The columns carry no type of their own (VarType::Empty), so one column can mix a
            // Long, a text, a Double and Null, as the counting cases need.
            fields << FieldInfo{m_columns.at(c), VarType::Empty, 0, true};
            Column column;
            // A row may be shorter than the column list: QList::value gives a default Variant past
            // the end, so the missing cells become Empty. The business test appends four values to
            // eleven columns this way.
            for (const QList<Variant>& row : m_rows)
                (void)column.append(row.value(c));
            columns.push_back(std::move(column));
        }
        // The row count is passed along explicitly. The check below is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value; after a failure the list gets an
        // empty Recordset.
        auto rs = Recordset::fromColumns(fields, std::move(columns), int(m_rows.size()));
        EXPECT_TRUE(rs.ok());
        return rs.ok() ? rs.value() : Recordset();
    }

    QStringList m_columns;
    // Each inner list is one row, its values in the order of m_columns.
    QList<QList<Variant>> m_rows;
};

// Counts the user events of a data source.
class EventCount : public datasource::ClsRecordsetListener {
public:
    // Holds a reference and unregisters on destruction, so a counter has to be declared after the
    // object that owns the recordset; reverse destruction then removes the listener while the
    // recordset still exists.
    explicit EventCount(ClsRecordset& rs) : m_rs(rs) { m_rs.addListener(this); }
    ~EventCount() override { m_rs.removeListener(this); }
    void UserEvent() override { ++events; }
    int events = 0;

private:
    ClsRecordset& m_rs;
};

// Spells out Null and Empty so that expected rows can tell them from each other and from an empty
// text, as in "d|Null|300" against "12.5|Empty|0".
QString cellText(const Variant& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    if (v.isEmpty())
        return QStringLiteral("Empty");
    return v.displayText();
}

// Every row as "a|b|..." of the fields named.
QStringList rowsOf(ClsRecordset& rs, const QStringList& fields)
{
    QStringList out;
    // Rows are numbered from 1 to Rows() inclusive, so a recordset without rows gives an empty
    // list, which the cases write as {}.
    for (qint32 row = 1; row <= rs.Rows(); ++row) {
        QStringList cells;
        for (const QString& f : fields)
            cells << cellText(rs.Item(f)->GetValue(row));
        out << cells.join(u'|');
    }
    return out;
}

QStringList fieldNames(const ClsRecordset& rs)
{
    QStringList names;
    for (ClsFields* f : rs.NewEnum())
        names << f->Name;
    return names;
}

// ---- account counts

class AccountCounts : public ::testing::Test {
protected:
    // Dialogs are handed to the runner instead of being run, so a report cannot block the test;
    // the window title is what the tests compare.
    void SetUp() override
    {
        dialogs::ErrorReporter::instance().setWording(dialogs::ErrorReporter::Wording::Plain);
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) { shown << box.windowTitle(); });
    }
    // The reporter is shared by the process and the runner captures this fixture. It is taken out
    // here, or a later report would call into a destroyed object.
    void TearDown() override
    {
        dialogs::ErrorReporter::instance().setBoxRunner({});
        dialogs::ErrorReporter::instance().setWording(dialogs::ErrorReporter::Wording::Client);
    }
    QStringList shown;
};

// Puts the same values into all three counted columns, so that one list shows where the three
// classes agree and where they differ.
TEST_F(AccountCounts, EachClassCountsItsColumnByFirstOccurrenceWithNullAndEmptyTogether)
{
    struct Case {
        const char* name;
        QList<Variant> values;
        Enum_EditStatus status;
        QStringList type, state, industry; // rows of the three classes
    };
    // Traced from A, Null, B, A, Empty: A opens the first row and is met again (2), Null opens the
    // second and the later Empty joins it (2), B opens the third (1). The order is that of first
    // occurrence, not of the counts.
    const QStringList abn{QStringLiteral("A|2"), QStringLiteral("Null|2"), QStringLiteral("B|1")};
    // In the number case Long 1 and Double 1.0 share a row while the text "1" gets its own, though
    // both rows display as "1". Query mode yields no rows in any class. With E_Nothing type and
    // state still count, but industry does not, which is why the expected lists are kept per
    // class.
    const Case cases[] = {
        {"A, Null, B, A, Empty", {S("A"), N, S("B"), S("A"), E}, Enum_EditStatus::E_Default, abn, abn, abn},
        {"case tells", {S("a"), S("A"), S("a")}, Enum_EditStatus::E_Default, {"a|2", "A|1"}, {"a|2", "A|1"}, {"a|2", "A|1"}},
        {"a number is no text", {L(1), S("1"), D(1.0)}, Enum_EditStatus::E_Default, {"1|2", "1|1"}, {"1|2", "1|1"}, {"1|2", "1|1"}},
        {"no rows", {}, Enum_EditStatus::E_Default, {}, {}, {}},
        {"query mode", {S("A"), S("B")}, Enum_EditStatus::E_Query, {}, {}, {}},
        {"holding nothing", {S("A"), S("A")}, Enum_EditStatus::E_Nothing, {"A|2"}, {"A|2"}, {}},
    };
    for (const Case& c : cases) {
        ListHost host({QStringLiteral("F_ACCTYPE"), QStringLiteral("M_ADDR_PROVINCE"), QStringLiteral("M_IND_NAME")});
        for (const Variant& v : c.values)
            host.add({v, v, v});
        // Set once the rows are in, as each add reads the list anew, and before the classes open,
        // so that their first count already runs under this status.
        host.list.setEditStatus(c.status);
        ClsAccountsType type(host);
        ClsAccountsState state(host);
        ClsAccountsIndustry industry(host);
        // The counters are attached before MyOpenRecordset, because opening counts at once and its
        // event would otherwise be missed.
        EventCount typeEvents(type.AccountsTypeRecordset());
        EventCount stateEvents(state.StateRecordset());
        EventCount industryEvents(industry.IndustryRecordset());
        ASSERT_EQ(type.MyOpenRecordset(), 0) << c.name;
        ASSERT_EQ(state.MyOpenRecordset(), 0) << c.name;
        ASSERT_EQ(industry.MyOpenRecordset(), 0) << c.name;
        EXPECT_EQ(type.State(), 1);
        EXPECT_EQ(fieldNames(type.AccountsTypeRecordset()), QStringList({"Type", "Count"}));
        EXPECT_EQ(fieldNames(state.StateRecordset()), QStringList({"State", "Count"}));
        EXPECT_EQ(fieldNames(industry.IndustryRecordset()), QStringList({"Industry", "Count"}));
        EXPECT_EQ(rowsOf(type.AccountsTypeRecordset(), {"Type", "Count"}), c.type) << c.name;
        EXPECT_EQ(rowsOf(state.StateRecordset(), {"State", "Count"}), c.state) << c.name;
        EXPECT_EQ(rowsOf(industry.IndustryRecordset(), {"Industry", "Count"}), c.industry) << c.name;
        // The chart is told to redraw also when nothing was counted.
        EXPECT_EQ(typeEvents.events, 1) << c.name;
        EXPECT_EQ(industryEvents.events, 1) << c.name;
        // Counting again, by Refresh or by the list's refresh, gives the same rows.
        type.Refresh();
        host.list.setEditStatus(c.status);
        EXPECT_EQ(rowsOf(type.AccountsTypeRecordset(), {"Type", "Count"}), c.type) << c.name;
        // One event from opening and one from Refresh; changing the edit status adds none.
        EXPECT_EQ(typeEvents.events, 2) << c.name;
    }
    // No case reports an error, so an empty list and query mode are ordinary results and not
    // failures.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
}

// Follows one object through list refresh, close, use while closed and reopening, then opens
// another over a list that lacks its column.
TEST_F(AccountCounts, TheListsRefreshRecountsClosingDropsTheFieldsAndAFailureStopsBeforeTheEvent)
{
    ListHost host({QStringLiteral("F_ACCTYPE")});
    host.add({S("A")});
    ClsAccountsType type(host);
    EventCount events(type.AccountsTypeRecordset());
    ASSERT_EQ(type.MyOpenRecordset(), 0);
    host.addLater({S("B")});
    // The new row is waiting in the host only; the counts still show the state of the last
    // refresh.
    EXPECT_EQ(rowsOf(type.AccountsTypeRecordset(), {"Type", "Count"}), QStringList({"A|1"}));
    // The class listens to the list, so this refresh alone brings the recount, without a call to
    // its own Refresh.
    host.refreshed();
    ASSERT_EQ(host.list.Rows(), 2);
    EXPECT_EQ(rowsOf(type.AccountsTypeRecordset(), {"Type", "Count"}), QStringList({"A|1", "B|1"}));

    type.MyCloseRecordset();
    EXPECT_EQ(type.State(), 0);
    EXPECT_EQ(type.AccountsTypeRecordset().Count(), 0);
    // Taken after closing, so that an event raised by the close itself would not be mistaken for
    // one from the Refresh that follows.
    const int before = events.events;
    type.Refresh(); // closed: no list to count
    EXPECT_EQ(events.events, before);
    // The comparison is with the whole list of titles, which also proves that nothing was reported
    // up to this point.
    EXPECT_EQ(shown, QStringList({QStringLiteral("AccountsTypeRecordsetCount")}));
    ASSERT_EQ(type.MyOpenRecordset(), 0);
    // Closing removed the fields, so reopening has to create them again and count anew; both are
    // checked, since a recordset with fields and no rows would also open.
    EXPECT_EQ(fieldNames(type.AccountsTypeRecordset()), QStringList({"Type", "Count"}));
    EXPECT_EQ(rowsOf(type.AccountsTypeRecordset(), {"Type", "Count"}), QStringList({"A|1", "B|1"}));

    // A list without the counted column: reported under the class's title, no redraw.
    ListHost other({QStringLiteral("F_ACCNAME")});
    other.add({S("x")});
    ClsAccountsState state(other);
    EventCount stateEvents(state.StateRecordset());
    // Opening returns 0 even though the count fails: the failure is reported in a dialog and shows
    // itself to a caller only by the missing event.
    ASSERT_EQ(state.MyOpenRecordset(), 0);
    EXPECT_EQ(stateEvents.events, 0);
    EXPECT_EQ(shown.last(), QStringLiteral("StateRecordsetCount"));
}

// ---- the opportunity analyses against the running server

const QStringList kOpportunityColumns{QStringLiteral("PRIM_ID"),        QStringLiteral("F_SMETHODIDX"),
                                      QStringLiteral("F_SSTAGEIDX"),    QStringLiteral("FORE_REVENUE"),
                                      QStringLiteral("FORE_CURR_EXRATE"), QStringLiteral("FORE_SIGNAL"),
                                      QStringLiteral("FORE_VALUE"),     QStringLiteral("F_OPPUSERDEFINE"),
                                      QStringLiteral("F_CREATTIME"),    QStringLiteral("F_OPPCLSDATE"),
                                      QStringLiteral("CLUESRC_DESCRIPT")};

// One opportunity of the list in memory.
struct Opp {
    // Fields that a case leaves out stay Empty, which is not the same as passing N. Cases name
    // them with designated initializers, so they must be written in the order declared here.
    Variant owner = Variant();
    // Method and stage default to the fixture's primary method and its stage Qualify, so a case
    // that gives just an owner and a revenue is counted in the first stage row.
    Variant method = L(1);
    Variant stage = L(11);
    Variant revenue = Variant();
    Variant rate = Variant();
    Variant signal = Variant();
    Variant value = Variant();
    Variant userDefine = Variant();
    Variant created = Variant();
    Variant closed = Variant();
    Variant source = Variant();
};

// Adds to the server fixture what the analysis tests compare by text: English names, plainly
// worded reports, and members and opportunities in short form.
class AnalysisServerTest : public OpportunitiesTest {
protected:
    void SetUp() override
    {
        // Names such as "All", "Team" and "Company" depend on the language, so it is fixed before
        // anything is read, whatever the machine's locale.
        text::setLanguageOverride(text::Language::English);
        OpportunitiesTest::SetUp();
        // Reports by their title and text.
        dialogs::ErrorReporter::instance().setWording(dialogs::ErrorReporter::Wording::Plain);
        dialogs::ErrorReporter::instance().setBoxRunner(
            [this](QDialog& box) {
                // The text is kept in two unrelated dialog types, so both casts are tried; another
                // kind of box is still recorded, with nothing after the bar.
                const auto* err = qobject_cast<dialogs::FrmShowErr*>(&box);
                const auto* info = qobject_cast<dialogs::FrmShowInfor*>(&box);
                shown << box.windowTitle() + u'|' + (err ? err->description() : info ? info->description() : QString());
            });
    }
    // Wording and language are settings of the whole process and would carry over into the next
    // test if they were left changed.
    void TearDown() override
    {
        dialogs::ErrorReporter::instance().setWording(dialogs::ErrorReporter::Wording::Client);
        text::setLanguageOverride(std::nullopt);
        OpportunitiesTest::TearDown();
    }
    static void fill(ListHost& host, const QList<Opp>& opps)
    {
        // The order of the values must match kOpportunityColumns, since the host places them by
        // position. Each add refreshes the list, so analyses already open on the host see the rows
        // arrive one at a time.
        for (const Opp& o : opps)
            host.add({o.owner, o.method, o.stage, o.revenue, o.rate, o.signal, o.value, o.userDefine, o.created, o.closed,
                      o.source});
    }
    // Members as "name|user|team|kind".
    static QStringList memberRows(const AnalysisMembers& members)
    {
        // Kind 0 is a single user, 1 a team and 2 everybody. A team row has user 0, and the All
        // row carries the runner's number 5 with team 0, so its user number must not be read as a
        // restriction.
        QStringList out;
        for (qint32 i = 0; i < members.count(); ++i) {
            const AnalysisMember& m = members.entries().at(i);
            out << QStringLiteral("%1|%2|%3|%4").arg(m.name).arg(m.userId).arg(m.teamId).arg(m.kind);
        }
        return out;
    }
    QString runner() const { return m_dc->UserLoginName + QStringLiteral("( )"); }
};

// Each case changes the tables, reads the members under one scope, chooses an entry and asks for
// seven user numbers whether that entry covers them.
TEST_F(AnalysisServerTest, MemberListsFollowTheScopeAndATeamCoversTheUsersListedUnderIt)
{
    struct Case {
        const char* name;
        qint32 scope;
        bool leadSource;
        QString setup;   // rows this case adds
        QString cleanup; // and takes away again
        QStringList entries;
        // A position in entries, counted from 0, and not a user or team number.
        qint32 choose;
        QList<qint32> selected; // owners 1..7 that the chosen member covers
    };
    // Erin has a surname and a given name and is listed as "erin(S G)"; users without them appear
    // as "alice( )", the blank between the two names remaining.
    const QString erin = QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, "
                                        "F_UGIVENNAME, F_TEAMID) VALUES (6, 'TESTHOST', 'erin', 'Erin', 'S', 'G', 1)");
    // Team 3 lies under team 1 by F_PTEAMID, which makes finn a user of a sub-team. The same rows
    // serve two cases that differ only in the analysis class.
    const QString east = QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME, F_PTEAMID) VALUES (3, 'East', 1); "
                                        "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) VALUES "
                                        "(7, 'TESTHOST', 'finn', 'Finn', 3)");
    const QString noEast = QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 7; DELETE FROM TBLTEAM WHERE F_TEAMID = 3");
    const QString me = m_dc->UserLoginName + QStringLiteral("( )|5|1|0");
    // With All the numbers 6 and 7 are covered although no such users exist at that moment: the
    // owner is not looked up. A team covers the users listed with it: Sales gives 2 and 3, a team
    // without users gives none, and finn belongs to Team under the lead source analysis but not
    // under the pipeline, which does not list him.
    const Case cases[] = {
        {"scope 1: the user alone", 1, false, {}, {}, {me}, 0, {5}},
        {"scope 2: Team and the three users of the team", 2, false, erin, QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 6"),
         {"Team|0|1|1", "alice( )|1|1|0", me, "erin(S G)|6|1|0"}, 0, {1, 5, 6}},
        {"scope 2: one user chosen", 2, false, erin, QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = 6"),
         {"Team|0|1|1", "alice( )|1|1|0", me, "erin(S G)|6|1|0"}, 3, {6}},
        {"scope 3: All, two teams, five users", 3, false, {}, {},
         {"All|5|0|2", "Administration|0|1|1", "Sales|0|2|1", "alice( )|1|1|0", "bob( )|2|2|0", "carol( )|3|2|0",
          "dave( )|4|0|0", me},
         2, {2, 3}},
        {"scope 3: everybody", 3, false, {}, {},
         {"All|5|0|2", "Administration|0|1|1", "Sales|0|2|1", "alice( )|1|1|0", "bob( )|2|2|0", "carol( )|3|2|0",
          "dave( )|4|0|0", me},
         0, {1, 2, 3, 4, 5, 6, 7}},
        {"lead source, scope 2: a sub-team's user under Team", 2, true, east, noEast,
         {"Team|0|1|1", "alice( )|1|1|0", me, "finn( )|7|1|0"}, 0, {1, 5, 7}},
        {"pipeline, scope 2: no sub-team's user", 2, false, east, noEast, {"Team|0|1|1", "alice( )|1|1|0", me}, 0, {1, 5}},
        {"scope 3: a team without users selects nothing", 3, false,
         QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (4, 'Empty')"),
         QStringLiteral("DELETE FROM TBLTEAM WHERE F_TEAMID = 4"),
         {"All|5|0|2", "Administration|0|1|1", "Sales|0|2|1", "Empty|0|4|1", "alice( )|1|1|0", "bob( )|2|2|0",
          "carol( )|3|2|0", "dave( )|4|0|0", me},
         3, {}},
    };
    // The expected rows write team 1 as "Administration"; its actual name is read from the table
    // and put in its place, so the cases do not depend on what the fixture calls it.
    const QString teamOne = rows(QStringLiteral("SELECT F_TEAMNAME FROM TBLTEAM WHERE F_TEAMID = 1"));
    for (const Case& c : cases) {
        // A case may hold several statements in one string, parted by "; ", and they are executed
        // one by one. That sequence must therefore not occur inside a value.
        for (const QString& sql : c.setup.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            ASSERT_TRUE(execute(sql)) << c.name;
        ListHost host(kOpportunityColumns, c.scope);
        ClsOpportunitiesSource source(host);
        ClsOpportunitiesSalesPip pipeline(host);
        // Both objects exist for every case and the reference picks one. The cast gives the
        // conditional the common base type, as the two classes do not convert to each other.
        OpportunityAnalysis& analysis = c.leadSource ? static_cast<OpportunityAnalysis&>(source) : pipeline;
        analysis.setDataCenter(m_dc.get());
        ASSERT_EQ(analysis.ReadMemberInformation(), 0) << c.name;
        QStringList expected = c.entries;
        expected.replaceInStrings(QStringLiteral("Administration|"), teamOne + u'|');
        EXPECT_EQ(memberRows(analysis.members()), expected) << c.name;
        EXPECT_EQ(analysis.MemberIndex(), 0);
        EXPECT_EQ(analysis.MemberCount(), expected.size());
        EXPECT_EQ(analysis.GetMemberName(0), expected.first().section(u'|', 0, 0)) << c.name;
        // The index is set on the members directly because the analysis is not open here, and the
        // pipeline ignores setMemberIndex before opening.
        const_cast<AnalysisMembers&>(analysis.members()).setIndex(c.choose);
        QList<qint32> selected;
        for (qint32 uid = 1; uid <= 7; ++uid) {
            if (analysis.members().isSelected(L(uid)))
                selected << uid;
        }
        EXPECT_EQ(selected, c.selected) << c.name;
        // An opportunity without owner belongs to everybody only.
        EXPECT_EQ(analysis.members().isSelected(N), analysis.members().chosen()->kind == EveryMember) << c.name;
        // Reading again starts at the first entry.
        ASSERT_EQ(analysis.ReadMemberInformation(), 0);
        EXPECT_EQ(analysis.MemberIndex(), 0) << c.name;
        for (const QString& sql : c.cleanup.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            ASSERT_TRUE(execute(sql)) << c.name;
    }
    // A scope without members (the picker) fails under the reading's title.
    ListHost picker(kOpportunityColumns, 4);
    ClsOpportunitiesBusiness business(picker);
    business.setDataCenter(m_dc.get());
    // Scope 4 yields -1 and leaves the member list empty, so a caller has to check the result
    // before it uses an entry.
    EXPECT_EQ(business.ReadMemberInformation(), -1);
    EXPECT_EQ(business.MemberCount(), 0);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("ReadMemberInformation"))) << shown.last().toStdString();
}

// Adds quotas at company, team and user level with different amounts, so that the figure found
// tells which view was read.
class PipelineTest : public AnalysisServerTest {
protected:
    void SetUp() override
    {
        AnalysisServerTest::SetUp();
        // A failed ASSERT in the base's SetUp ends only that function, so without this test the
        // quotas would be inserted into a fixture that was not set up.
        if (HasFatalFailure())
            return;
        // Company quotas of method 1: Qualify 1000 (user-defined 10), Propose 0; bob's own and team 2's.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA, "
                                           "F_USERQUOTA) VALUES (-1, 3, 11, 1, 1000, 10), (-1, 3, 12, 1, 0, NULL), "
                                           "(2, 1, 11, 1, 500, NULL), (2, 2, 11, 1, 2000, NULL)")));
    }
    // Stage rows as "stage|revenue|expected|quota|percent|forecast percent|user quota|user value|user percent".
    static QStringList stages(ClsOpportunitiesSalesPip& p)
    {
        return rowsOf(p.OpportunitiesSalesPipelineRecordset(),
                      {"SalesStage", "Revenue", "ExpectedValue", "Quota", "Percent", "ForecastPercent", "UserDefineQuota",
                       "UserDefineValue", "UserDefinePercent"});
    }
    // Opens the pipeline the way the screen does.
    void open(ClsOpportunitiesSalesPip& p)
    {
        // The order matters: the data center serves the readings, the quota factors depend on the
        // chosen member and so come after the members, and opening computes from all of them. An
        // ASSERT that fails here leaves this helper, not the calling test.
        p.setDataCenter(m_dc.get());
        ASSERT_EQ(p.ReadMemberInformation(), 0);
        ASSERT_EQ(p.ReadSalesMethodInformation(), 0);
        ASSERT_EQ(p.ReadQuotaFactorInformation(), 0);
        ASSERT_EQ(p.MyOpenRecordset(), 0);
    }
};

// Covers which opportunities enter a stage row and how each figure in it is formed, then what a
// change of method or factor sets off.
TEST_F(PipelineTest, StagesSumTheMembersRevenueAndExpectedValueAgainstTheQuota)
{
    ListHost host(kOpportunityColumns, 3);
    fill(host, {
                   {.owner = L(5), .revenue = L(300), .rate = L(1), .signal = L(1), .value = L(150), .userDefine = S("4")},
                   {.owner = L(5), .revenue = L(200), .rate = L(2), .signal = L(0), .value = L(90), .userDefine = L(1)},
                   {.owner = L(5), .method = L(2), .stage = L(21), .revenue = L(1000)}, // another method
                   {.owner = L(5), .method = N, .revenue = L(1000)},                     // no method
                   {.owner = L(5), .stage = L(99), .revenue = L(1000)},                  // a stage not in the view
                   {.owner = N, .stage = L(12), .revenue = L(40)},                       // no owner: All only
                   {.owner = L(2), .stage = L(12), .revenue = N, .signal = E, .value = L(7)},
               });
    ClsOpportunitiesSalesPip p(host);
    EventCount events(p.OpportunitiesSalesPipelineRecordset());
    open(p);
    EXPECT_EQ(p.SalesMethodCount(), 2);
    EXPECT_EQ(p.GetSalesMethodName(0), QStringLiteral("Solution selling"));
    EXPECT_EQ(p.SalesMethodIndex(), 0);
    // All is chosen after reading, and for everybody there is only the company's quota.
    EXPECT_EQ(p.QuotaFactorCount(), 1);
    EXPECT_EQ(p.GetQuotaFactorName(0), QStringLiteral("Company"));
    EXPECT_EQ(p.lastQuotaQuery(),
              QStringLiteral("select * from VW_SALEQUOTA_COMPANY where F_SMETHODIDX=1 order by SSTAGE_ORDER"));
    // Qualify: revenue 300*1 + 200*2 = 700; expected value 150*1, the 90 being left out by its
    // signal 0; 700/1000 = 0.7 and 150/1000 = 0.15; user value "4" + 1 = 5, of 10 is 0.5. Propose:
    // the 40 has no rate and counts at 1, bob's Null revenue adds nothing and his 7 has no signal.
    // Its quota is 0, and the percentages are then 0 instead of a division.
    EXPECT_EQ(stages(p), QStringList({"Qualify|700|150|1000|0.7|0.15|10|5|0.5", "Propose|40|0|0|0|0|0|0|0"}));
    EXPECT_EQ(rowsOf(p.OpportunitiesSalesPipelineRecordset(), {"ID", "Order"}), QStringList({"11|1", "12|2"}));
    // The three readings raise no event; only opening computes and tells the chart.
    EXPECT_EQ(events.events, 1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();

    // The same index again computes nothing; another factor index with "All" still reads the company's.
    p.setSalesMethodIndex(0);
    p.setMemberIndex(0);
    EXPECT_EQ(events.events, 1);
    p.setQuotaFactorIndex(1);
    EXPECT_EQ(events.events, 2);
    EXPECT_TRUE(p.lastQuotaQuery().contains(QStringLiteral("VW_SALEQUOTA_COMPANY")));
    // Method 2: its one stage, no quota.
    p.setSalesMethodIndex(1);
    // The 1000 left out under method 1 now makes up the only row. Without a quota the quota and
    // both percentages read 0, and the stage is still shown.
    EXPECT_EQ(stages(p), QStringList({"Close|1000|0|0|0|0|0|0|0"}));
}

// Ties together the chosen member, the factors offered for it, the factor selected and the view
// the quota comes from.
TEST_F(PipelineTest, TheFactorsRunFromTheWidestToTheMembersNarrowestAndChooseTheQuotaView)
{
    ListHost host(kOpportunityColumns, 3);
    // Bob has 100 and carol 300, so team 2 comes to 400; the runner's 50 must appear in none of
    // the cases below.
    fill(host, {{.owner = L(2), .revenue = L(100)}, {.owner = L(3), .revenue = L(300)}, {.owner = L(5), .revenue = L(50)}});
    ClsOpportunitiesSalesPip p(host);
    // Writes before opening change nothing.
    p.setSalesMethodIndex(1);
    p.setQuotaFactorIndex(2);
    p.setMemberIndex(4);
    EXPECT_EQ(p.SalesMethodIndex(), 0);
    EXPECT_EQ(p.QuotaFactorIndex(), 0);
    EXPECT_EQ(p.MemberIndex(), 0);
    open(p);

    struct Case {
        const char* name;
        qint32 member; // 3 alice, 4 bob, 2 team 2 ("Sales")
        qint32 factor; // -1: as read
        // The factor values are 2 for the company, 1 for the team and 0 for the member, listed in
        // that order. Position and value thus run in opposite directions: position 2 holds value
        // 0, the personal quota.
        QList<qint32> factors;
        qint32 factorIndex;
        const char* view;
        QString first; // the Qualify row's revenue and quota
    };
    // A new member selects the last factor, the narrowest. Choosing bob again in the next two
    // cases changes nothing, so the factor given there is applied to him; going on to alice
    // selects her personal quota anew. F_UID=2 means bob in the user view and team 2 in the team
    // view, hence 500 against 2000. Alice has neither revenue nor a quota and still gets a Qualify
    // row with zeros.
    const Case cases[] = {
        {"bob: Personal chosen", 4, -1, {0 + 2, 1, 0}, 2, "VW_SALEQUOTA_USER where F_SMETHODIDX=1 And F_UID=2", "100|500"},
        {"bob: Team reads his team's", 4, 1, {2, 1, 0}, 1, "VW_SALEQUOTA_TEAM where F_SMETHODIDX=1 And F_UID=2", "100|2000"},
        {"bob: Company", 4, 0, {2, 1, 0}, 0, "VW_SALEQUOTA_COMPANY where F_SMETHODIDX=1", "100|1000"},
        {"alice: back to her narrowest", 3, -1, {2, 1, 0}, 2, "VW_SALEQUOTA_USER where F_SMETHODIDX=1 And F_UID=1", "0|0"},
        {"team 2: Company and Team", 2, -1, {2, 1}, 1, "VW_SALEQUOTA_TEAM where F_SMETHODIDX=1 And F_UID=2", "400|2000"},
    };
    for (const Case& c : cases) {
        p.setMemberIndex(c.member);
        if (c.factor >= 0)
            p.setQuotaFactorIndex(c.factor);
        EXPECT_EQ(p.quotaFactors(), c.factors) << c.name;
        EXPECT_EQ(p.QuotaFactorIndex(), c.factorIndex) << c.name;
        EXPECT_EQ(p.lastQuotaQuery(), QStringLiteral("select * from ") + QLatin1String(c.view) + QStringLiteral(" order by SSTAGE_ORDER"))
            << c.name;
        // value(0) gives an empty text when there are no rows, so the case fails with its name
        // instead of reading past the end.
        EXPECT_EQ(rowsOf(p.OpportunitiesSalesPipelineRecordset(), {"Revenue", "Quota"}).value(0), c.first) << c.name;
    }
    EXPECT_EQ(p.GetQuotaFactorName(1), QStringLiteral("Team"));
    // The names are formed when asked for: the new language shows at once, without reading the
    // factors again.
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_EQ(p.GetQuotaFactorName(0), QStringLiteral("公司"));
    EXPECT_EQ(p.GetQuotaFactorName(1), QStringLiteral("团队"));
    text::setLanguageOverride(text::Language::English);

    // Scope 1 and 2 offer their own factors.
    for (const auto& [scope, member, factors] : {std::tuple{1, 0, QList<qint32>{0}}, std::tuple{2, 0, QList<qint32>{1}},
                                                 std::tuple{2, 1, QList<qint32>{1, 0}}}) {
        // Scope 1 has just the personal factor, scope 2 the team's, and the personal one as well
        // once a single user is chosen; neither offers the company's. The member is set before the
        // factors are read, as they are derived from it, and the last factor is again the one
        // selected.
        ListHost other(kOpportunityColumns, scope);
        ClsOpportunitiesSalesPip q(other);
        q.setDataCenter(m_dc.get());
        ASSERT_EQ(q.ReadMemberInformation(), 0);
        const_cast<AnalysisMembers&>(q.members()).setIndex(member);
        ASSERT_EQ(q.ReadQuotaFactorInformation(), 0);
        EXPECT_EQ(q.quotaFactors(), factors) << scope << " " << member;
        EXPECT_EQ(q.QuotaFactorIndex(), factors.size() - 1);
    }
}

// Shows that the stage rows disappear when there is nothing to compute from, and which method is
// taken when several are marked primary.
TEST_F(PipelineTest, WithoutAMethodOrRowsTheStagesAreEmptiedAndTheLastPrimaryMethodIsChosen)
{
    ListHost host(kOpportunityColumns, 3);
    fill(host, {{.owner = L(5), .revenue = L(100)}});
    ClsOpportunitiesSalesPip p(host);
    EventCount events(p.OpportunitiesSalesPipelineRecordset());
    open(p);
    ASSERT_EQ(p.OpportunitiesSalesPipelineRecordset().Rows(), 2);
    // The list in query mode, then empty: no stages shown (not the previous list's figures).
    host.list.setEditStatus(Enum_EditStatus::E_Query);
    p.Refresh();
    EXPECT_EQ(p.OpportunitiesSalesPipelineRecordset().Rows(), 0);
    host.list.setEditStatus(Enum_EditStatus::E_Default);
    p.Refresh();
    ASSERT_EQ(p.OpportunitiesSalesPipelineRecordset().Rows(), 2);
    // Unlike the change of edit status above, this refreshes the list, so the pipeline recomputes
    // without being asked.
    host.clear();
    EXPECT_EQ(p.OpportunitiesSalesPipelineRecordset().Rows(), 0);
    // A lower bound: opening and the two calls of Refresh already make three, whatever the list's
    // own refresh adds.
    EXPECT_GE(events.events, 3);

    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES "
                                       "(3, 'Late primary', 1)")));
    // Methods 1 and 3 are both primary now, and the later one wins: index 2 of three. The choice
    // is made while reading, so the object need not be opened.
    ClsOpportunitiesSalesPip later(host);
    later.setDataCenter(m_dc.get());
    ASSERT_EQ(later.ReadSalesMethodInformation(), 0);
    EXPECT_EQ(later.SalesMethodCount(), 3);
    EXPECT_EQ(later.SalesMethodIndex(), 2);

    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLSALEMETHOD")));
    // The list gets a row again, so that the missing stages below can only come from the missing
    // method and not from an empty list.
    fill(host, {{.owner = L(5), .revenue = L(100)}});
    ASSERT_EQ(host.list.Rows(), 1);
    ClsOpportunitiesSalesPip none(host);
    EventCount noneEvents(none.OpportunitiesSalesPipelineRecordset());
    open(none);
    EXPECT_EQ(none.SalesMethodCount(), 0);
    EXPECT_EQ(none.OpportunitiesSalesPipelineRecordset().Rows(), 0);
    // The chart is told once even with no method, so it can clear itself.
    EXPECT_EQ(noneEvents.events, 1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
}

// The business analysis passes on single rows without sums. It also differs from the pipeline and
// the lead sources in not recomputing when the list is refreshed.
TEST_F(AnalysisServerTest, BusinessCopiesTheMembersRowsUnchangedAndFollowsTheListOnlyWhenAsked)
{
    ListHost host(kOpportunityColumns, 3);
    const Variant day = Variant::fromDate(45000.5);
    fill(host, {
                   {.owner = L(5), .revenue = L(300), .rate = D(1.5), .signal = L(1), .value = L(150), .userDefine = L(4),
                    .created = day, .closed = N},
                   {.owner = N, .revenue = N, .rate = N, .signal = N, .value = N, .userDefine = N, .created = N, .closed = day},
                   {.owner = L(2), .revenue = S("12.5"), .signal = L(0), .created = day, .closed = day},
               });
    ClsOpportunitiesBusiness business(host);
    business.setDataCenter(m_dc.get());
    EventCount events(business.OpportunitiesBusinessRecordset());
    ASSERT_EQ(business.ReadMemberInformation(), 0);
    ASSERT_EQ(business.MyOpenRecordset(), 0);
    const QStringList fields{"CreateTime", "CloseTime", "Revenue", "Exrate", "Forecast", "ExpectedValue", "UserDefine"};
    EXPECT_EQ(fieldNames(business.OpportunitiesBusinessRecordset()), fields);
    // The expected date text is taken from the variant itself, so the comparison does not depend
    // on a date format.
    const QString d = day.displayText();
    // Null stays Null in the second row, and the rate, value and user measure omitted in the third
    // stay Empty; neither becomes 0.
    const QStringList all{d + "|Null|300|1.5|1|150|4", "Null|" + d + "|Null|Null|Null|Null|Null",
                          d + '|' + d + "|12.5|Empty|0|Empty|Empty"};
    EXPECT_EQ(rowsOf(business.OpportunitiesBusinessRecordset(), fields), all);
    // The displayed text would be 12.5 for a number too, so the type is checked separately to show
    // that the text was not converted.
    EXPECT_TRUE(business.OpportunitiesBusinessRecordset().Item(QStringLiteral("Revenue"))->GetValue(3).isString());
    EXPECT_EQ(events.events, 1);

    // The list's refresh changes nothing until Refresh or a new member.
    host.add({L(5), L(1), L(11), L(9)});
    EXPECT_EQ(rowsOf(business.OpportunitiesBusinessRecordset(), fields), all);
    EXPECT_EQ(events.events, 1);
    // The runner is the last entry of the list. The new member makes the analysis read the list
    // again, which brings in the 9 added above and drops the rows of bob and of no owner.
    business.setMemberIndex(business.MemberCount() - 1); // the runner
    EXPECT_EQ(rowsOf(business.OpportunitiesBusinessRecordset(), {"Revenue"}), QStringList({"300", "9"}));
    business.setMemberIndex(1); // a team (team 1) with the runner among its users
    EXPECT_EQ(rowsOf(business.OpportunitiesBusinessRecordset(), {"Revenue"}), QStringList({"300", "9"}));
    business.setMemberIndex(6); // dave: none of his
    EXPECT_EQ(business.OpportunitiesBusinessRecordset().Rows(), 0);
    // One event from opening and one for each of the three member changes, including the last,
    // which found no rows.
    EXPECT_EQ(events.events, 4);
    host.list.setEditStatus(Enum_EditStatus::E_Query);
    business.setMemberIndex(0);
    EXPECT_EQ(business.OpportunitiesBusinessRecordset().Rows(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();

    business.MyCloseRecordset();
    // Closing gives up the members as well as the fields, so ReadMemberInformation is needed again
    // before a member can be chosen.
    EXPECT_EQ(business.MemberCount(), 0);
    EXPECT_EQ(business.OpportunitiesBusinessRecordset().Count(), 0);
}

// Each case is computed for All, then for the runner alone, and once more after a refresh of the
// list.
TEST_F(AnalysisServerTest, LeadSourcesGatherCountsTotalsAndAveragesPerSource)
{
    struct Case {
        const char* name;
        QList<Opp> opps;
        QStringList rows; // Source|Count|SumRevenue|AvgRevenue|ForecastCount|ForecastSumRevenue|ForecastAvgRevenue|UserDefine
    };
    // Web: 100*2 + 50 at an absent rate of 1 = 250, average 125; the one forecast gives 40*2 = 80.
    // The absent source forms the row Null. For Fair a signal of -1 counts as a forecast, so only
    // 2.5 is taken, and the measure is 3 + 4 + 0.5 = 7.5. The small totals are rounded after each
    // addition: 0.00004 becomes 0 twice, whereas rounding only the sum 0.00008 would give 0.0001.
    const Case cases[] = {
        {"the worked example",
         {{.owner = L(5), .revenue = L(100), .rate = L(2), .signal = L(1), .value = L(40), .source = S("Web")},
          {.owner = L(5), .revenue = L(50), .signal = L(0), .source = S("Web")},
          {.owner = L(5), .revenue = N}},
         {"Web|2|250|125|1|80|80|0", "Null|1|0|0|0|0|0|0"}},
        {"case tells", {{.owner = L(5), .revenue = L(1), .source = S("web")}, {.owner = L(5), .revenue = L(2), .source = S("Web")}},
         {"web|1|1|1|0|0|0|0", "Web|1|2|2|0|0|0|0"}},
        {"an Empty or Null signal is no forecast; texts of the measure add as numbers",
         {{.owner = L(5), .revenue = L(10), .signal = E, .value = L(5), .userDefine = S("3"), .source = S("Fair")},
          {.owner = L(5), .revenue = L(10), .signal = N, .value = L(5), .userDefine = S("4"), .source = S("Fair")},
          {.owner = L(5), .revenue = L(10), .signal = L(-1), .value = D(2.5), .userDefine = D(0.5), .source = S("Fair")}},
         {"Fair|3|30|10|1|2.5|2.5|7.5"}},
        {"totals held to four decimals", {{.owner = L(5), .revenue = D(0.00004), .source = S("x")}, {.owner = L(5), .revenue = D(0.00004), .source = S("x")}},
         {"x|2|0|0|0|0|0|0"}},
        {"an opportunity without owner under All only", {{.owner = N, .revenue = L(5), .source = S("Web")}}, {"Web|1|5|5|0|0|0|0"}},
    };
    const QStringList fields{"Source", "Count", "SumRevenue", "AvgRevenue", "ForecastCount", "ForecastSumRevenue",
                             "ForecastAvgRevenue", "UserDefine"};
    for (const Case& c : cases) {
        ListHost host(kOpportunityColumns, 3);
        fill(host, c.opps);
        ClsOpportunitiesSource source(host);
        source.setDataCenter(m_dc.get());
        EventCount events(source.OpportunitiesSourceRecordset());
        ASSERT_EQ(source.ReadMemberInformation(), 0);
        ASSERT_EQ(source.MyOpenRecordset(), 0);
        EXPECT_EQ(rowsOf(source.OpportunitiesSourceRecordset(), fields), c.rows) << c.name;
        EXPECT_EQ(events.events, 1) << c.name;
        // The runner's own: the ownerless opportunity is not his.
        source.setMemberIndex(source.MemberCount() - 1);
        // Counts the runner's opportunities from the case itself; the sum of the Count column must
        // match it, however they are spread over the sources.
        qint32 owned = 0;
        for (const Opp& o : c.opps)
            owned += o.owner == L(5) ? 1 : 0;
        qint32 counted = 0;
        for (qint32 row = 1; row <= source.OpportunitiesSourceRecordset().Rows(); ++row)
            counted += source.OpportunitiesSourceRecordset().Item(QStringLiteral("Count"))->GetValue(row).toLong().value();
        EXPECT_EQ(counted, owned) << c.name;
        // The list's refresh computes again.
        source.setMemberIndex(0);
        // All was chosen again just before, as the expected rows hold for everybody and the
        // refresh computes for the member then selected.
        host.refreshed();
        EXPECT_EQ(rowsOf(source.OpportunitiesSourceRecordset(), fields), c.rows) << c.name;
    }
    // The comparisons above go by displayed text, which is the same for a Long, Double or Currency
    // of equal value, so the types are checked here on one row in which every figure is filled.
    const auto types = [&] {
        ListHost host(kOpportunityColumns, 3);
        fill(host, {{.owner = L(5), .revenue = L(100), .rate = L(2), .signal = L(1), .value = L(40), .source = S("Web")}});
        ClsOpportunitiesSource source(host);
        source.setDataCenter(m_dc.get());
        EXPECT_EQ(source.ReadMemberInformation(), 0);
        EXPECT_EQ(source.MyOpenRecordset(), 0);
        QStringList t;
        for (const char* f : {"SumRevenue", "AvgRevenue", "Count", "ForecastSumRevenue", "ForecastAvgRevenue", "ForecastCount"})
            t << QString::number(int(source.OpportunitiesSourceRecordset().Item(QString::fromLatin1(f))->GetValue(1).type()));
        return t.join(u',');
    };
    // Currency, Double, Long, Currency, Double, Long.
    EXPECT_EQ(types(), QStringLiteral("6,5,3,6,5,3"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
}

// A text that is no number as owner goes unnoticed as long as All is chosen, because the owner is
// not compared then; opening succeeds and raises its event.
TEST_F(AnalysisServerTest, AnOwnerThatIsNoNumberStopsTheComputationUnderItsTitle)
{
    ListHost host(kOpportunityColumns, 3);
    fill(host, {{.owner = S("five"), .revenue = L(1), .source = S("Web")}});
    ClsOpportunitiesSource source(host);
    source.setDataCenter(m_dc.get());
    EventCount events(source.OpportunitiesSourceRecordset());
    ASSERT_EQ(source.ReadMemberInformation(), 0);
    ASSERT_EQ(source.MyOpenRecordset(), 0);
    source.setMemberIndex(1); // a team: the owner is compared
    // Still the one event from opening: the computation for the team stopped at the comparison,
    // before the chart was told.
    EXPECT_EQ(events.events, 1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("OpportunitiesSourceRecordsetCount"))) << shown.last().toStdString();
}

} // namespace
} // namespace qv::analysis::test
