// The activity fields' editors of both controllers against a running data server: typed names looked
// up (quotes doubled, within the activity's account when it has one, the first of two), the picker
// or list handed back when nothing matches with the account filters and the emptied stage columns,
// emptied fields clearing what hangs on them (the agenda list's contact taking its account along),
// the pop-ups the buttons open and with what, and nothing in query mode or without a record.
#include "activitiesfixture.h"

#include "activityfields.h"

#include "mdlprocessform.h"
#include "pickconditions.h"
#include "popform.h"
#include "popformregistry.h"
#include "popupservices.h"

#include <QApplication>

namespace qv::activities::test {
namespace {

using screens::MdlProcessForm;
using screens::PopFieldPair;
using screens::PopFieldPairList;

// A pop-up that keeps what the launchers gave it and never stays on screen.
class RecordedPop : public screens::PopForm {
public:
    // The log is borrowed, not owned: it points at the fixture's opened list, so a recorder must
    // be deleted before the fixture goes.
    RecordedPop(const QString& name, QStringList* log, QWidget* parent) : PopForm(parent), m_log(log)
    {
        // The object name is the pop-up's identity in these tests: the log, last() and the checks
        // on m_frm compare it with the registered form name.
        setObjectName(name);
    }

protected:
    // Left empty so that a launched form reads no data; the tests look only at the properties the
    // launcher set on it.
    void Form_Load() override {}
    // Logging on the show event, not in the constructor, separates a form that was merely loaded
    // from one that was opened: a typed name that is not found makes a form but must leave the log
    // empty.
    void showEvent(QShowEvent*) override
    {
        *m_log << objectName();
        // The hide is queued, because the form is still in the middle of being shown here. It
        // takes effect when the event loop next runs, which is why pressed() processes events
        // before it presses.
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }

private:
    QStringList* m_log;
};

// Stands for "no value" in the tables below: set() turns it into a null Variant and value()
// returns it for a missing one. It keeps a null apart from an empty text, which would compare as
// "".
const char* const kNull = "<null>";

// What one record kind's tests run on: the controller and its data source.
struct Target {
    // Used in SCOPED_TRACE, so that a failure inside the shared loops tells which list it came
    // from.
    const char* name;
    // Points into the fixture, as ds does; a Target is good only while its test runs.
    ActivityController* controller;
    ClsRecordset* ds;
    // Chooses the expectation where the two lists differ, such as the account that goes with an
    // emptied contact.
    bool agenda;
};

// Both controllers run through the same steps: fresh() starts a new activity with given values,
// typed() or pressed() sends the event, and value(), handedBack() or last() reads what came of it.
// Registered recorders stand in for the pop-ups, so no test waits for a user.
class ActivityFieldsTest : public ActivitiesTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the inserts below need the database it prepares.
        ActivitiesTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the inserts would run against a half-built fixture.
        if (HasFatalFailure())
            return;
        // Every pop-up a test expects by name has to be registered here before a controller asks
        // for it; a form kind missing from this list could not be recorded.
        for (const char* pop :
             {"FrmPopPick", "FrmPopPickNew", "FrmPopText", "FrmPopDateTime", "FrmPopListID", "FrmPopListText"})
            recordPop(QLatin1String(pop));
        // Hands over a pointer to a member, so a test can change m_rights.denied between two
        // calls. TearDown takes the pointer back before the member dies.
        popups::setPopupRights(&m_rights);
        // Two methods, so that a stage list or a stage name can be shown to stay within one of
        // them.
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) VALUES "
                                   "(1, 'Solution selling', 1), (2, 'Quick sale', 0)")));
        // Stages 11 and 12 belong to method 1 and stage 21 to method 2; the deals and the expected
        // stage names below rest on these keys.
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                                   "VALUES (11, 1, 1, 'Qualify'), (12, 1, 2, 'Propose'), (21, 2, 1, 'Close')")));
        // One plain name and one with an apostrophe: the second breaks any look-up that does not
        // double the quote.
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_oharas = addAccount(QStringLiteral("O'Hara's"), kRunner);
        // The two contacts share a surname and differ in account, given name and phone, so each
        // copied column tells which of them was found. The Acme one is made first and gets the
        // lower number in its key.
        m_brienAcme = addContact(QStringLiteral("O'Brien"), m_acme, QStringLiteral("Kate"), QStringLiteral("111"));
        m_brienOharas = addContact(QStringLiteral("O'Brien"), m_oharas, QStringLiteral("Liam"), QStringLiteral("222"));
        // Both deals carry the same name. Acme's is at method 1, stage 12 (Propose), O'Hara's at
        // method 2, stage 21 (Close), so the stage name that arrives shows which deal was taken.
        m_dealAcme = addDeal(m_acme, 1, 12);
        m_dealOharas = addDeal(m_oharas, 2, 21);
        // A fixed day keeps the results independent of the day on which the tests run.
        calendar.day = At(2026, 3, 10);
        // The default duration that the ACT_DURATION button must offer when the activity has none;
        // WhatTheButtonsHandTheirPopUps expects exactly 0:45.
        setup.AppointmentDuration = QTime(0, 45);
        // Both lists are opened after the rows and settings are in place. A result of 0 means
        // success.
        ASSERT_EQ(m_activity.MyOpenRecordset(1), 0);
        ASSERT_EQ(m_agenda.MyOpenRecordset(), 0);
    }
    void TearDown() override
    {
        // Deleting a child widget takes it out of its parent's child list, so whichever parent the
        // launcher chose does not delete it a second time.
        for (QWidget* pop : m_pops)
            delete pop;
        m_pops.clear();
        // The pair list, the registry and the rights pointer live outside the fixture and would
        // carry over into the next test. The registered factories also capture this, so they must
        // not outlive it.
        MdlProcessForm::resetForTests();
        screens::PopFormRegistry::clear();
        popups::setPopupRights(nullptr);
        ActivitiesTest::TearDown();
    }

    void recordPop(const QString& name)
    {
        // The factory takes the name by copy, as it runs long after recordPop() has returned, and
        // this by pointer, to reach the log and m_pops.
        screens::PopFormRegistry::registerForm(name, [this, name](QWidget* parent) {
            auto* pop = new RecordedPop(name, &opened, parent);
            // Remembered so that last() can find the form and TearDown can delete it.
            m_pops << pop;
            return pop;
        });
    }
    QString addContact(const QString& surname, const QString& account, const QString& given, const QString& phone)
    {
        // The counter is shared with addDeal(), so a key is not used twice. Keys compare as text:
        // "ct-10" sorts before "ct-9", which matters to tests that expect the contact made first.
        const QString id = QStringLiteral("ct-%1").arg(++m_made);
        // The fax column holds the word 'fax' on purpose: CONTACT_OFFICEFAX is filled from
        // F_OFFICETEL, and a read of the other column would show at once. %3 is used twice, so
        // Kate gets the address Kate@mail. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID, F_EMAIL, "
                                   "F_OFFICETEL, F_OFFICEFAX) VALUES ('%1', '%2', '%3', '%4', '%3@mail', '%5', 'fax')")
                        .arg(id, QString(surname).replace(u'\'', QStringLiteral("''")), given, account, phone)));
        // Makes the runner the record's primary user in TBLACL, as addDeal() does for an
        // opportunity.
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                .arg(id)
                                .arg(kRunner)));
        return id;
    }
    // An opportunity "Deal" of account at the method's stage, the runner's.
    QString addDeal(const QString& account, int method, int stage)
    {
        // Same counter as the contacts, with a prefix of its own.
        const QString id = QStringLiteral("opp-%1").arg(++m_made);
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_SMETHODIDX, "
                                           "F_SSTAGEIDX) VALUES ('%1', 'Deal', '%2', %3, %4)")
                                .arg(id, account)
                                .arg(method)
                                .arg(stage)));
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                .arg(id)
                                .arg(kRunner)));
        return id;
    }

    // The order is relied on: tests that need one list take targets().first() for the activity
    // list and targets().last() for the agenda.
    QList<Target> targets()
    {
        return {{"activity", &m_activity, &m_activity.ActivityRecordset, false},
                {"agenda", &m_agenda, &m_agenda.CalendarActivityListRecordset, true}};
    }
    // A new activity on the target's list with these values.
    void fresh(const Target& t, const QList<std::pair<const char*, QString>>& values = {})
    {
        // The record left by the previous case is undone first, so that its unsaved values do not
        // meet the next case.
        if (t.ds->EditStatus() == Enum_EditStatus::E_AddNew) {
            ASSERT_FALSE(t.ds->UndoRecord());
        }
        // The record set's calls answer false for success, hence ASSERT_FALSE. A fatal failure in
        // this helper leaves only the helper; the calling test goes on.
        ASSERT_FALSE(t.ds->NewRecord());
        // Written one by one in the order listed, straight into the fields and without a text
        // event, so no look-up runs while the starting state is built.
        for (const auto& [name, value] : values)
            set(*t.ds, name, value);
    }
    static void set(ClsRecordset& ds, const char* name, const QString& value)
    {
        // A misspelt field name fails here with its name, rather than as a null pointer on the
        // next line.
        ClsFields* f = RecordController::fieldOf(ds, QLatin1String(name));
        ASSERT_NE(f, nullptr) << name;
        // SetValue answers false when the value was taken. Keys are handed over as text too, such
        // as "12" for a stage.
        EXPECT_FALSE(f->SetValue(value == QLatin1String(kNull) ? Variant::null() : Variant::fromString(value), 0))
            << name;
    }
    // The field's value as text, kNull when it holds none.
    static QString value(ClsRecordset& ds, const char* name)
    {
        // Compared as text, so a key can stand in the tables as "12" whatever type the column has.
        const Variant v = RecordController::valueOf(ds, QLatin1String(name));
        return v.isMissing() ? QString::fromLatin1(kNull) : v.displayText();
    }
    // Types text into the field as the controls do: the field holds the text, then the event.
    void typed(const Target& t, const char* name, const QString& text)
    {
        // Read before anything is written, because the status decides whether there is a record to
        // write to.
        const Enum_EditStatus status = t.ds->EditStatus();
        // Nothing is written in query mode or without a record, nor for a name that has no field,
        // where set() would fail the test. An emptied control is written as null, not as an empty
        // text.
        if (RecordController::fieldOf(*t.ds, QLatin1String(name)) && status != Enum_EditStatus::E_Query
            && status != Enum_EditStatus::E_Nothing)
            set(*t.ds, name, text.isEmpty() ? QString::fromLatin1(kNull) : text);
        bool cancel = false;
        controls::User user;
        qint32 mode = 0;
        // Cleared so that a call which hands nothing back cannot pass with the form of the call
        // before.
        m_frm = nullptr;
        controls::Rect rect{1000, 1000, 3000, 1300};
        // The controller answers through its reference arguments: user.Handled and the form are
        // kept for the test, while cancel and mode must come back unchanged in every case.
        t.controller->TextEvents(&m_parent, QLatin1String(name), text, rect, cancel, user, m_frm, mode);
        m_handled = user.Handled;
        EXPECT_FALSE(cancel);
        EXPECT_EQ(mode, 0);
    }
    // Presses the field's button: the pop-ups shown.
    QStringList pressed(const Target& t, const char* name)
    {
        // Runs the hides queued by earlier pop-ups. The launchers reuse forms, and showing a form
        // that is still visible raises no show event, so without this a second press of the same
        // button would log nothing.
        QApplication::processEvents();
        // Cleared after the events have run, so the log holds only what this press opens.
        opened.clear();
        controls::Rect rect{1000, 1000, 3000, 1300};
        t.controller->ButtonEvents(QLatin1String(name), rect, &m_parent);
        // The caller gets a copy; opened itself stays filled, which last() depends on.
        return opened;
    }
    // Null both when nothing was handed back and when the widget is not a PopForm, so tests assert
    // on it before they read its properties.
    [[nodiscard]] screens::PopForm* handedBack() const { return dynamic_cast<screens::PopForm*>(m_frm); }
    // The pop-up shown last (the launchers reuse a form of the same kind).
    [[nodiscard]] screens::PopForm* last() const
    {
        // Goes from the newest form to the oldest and matches by name, as the form shown last may
        // have been made by a much earlier press. Answers null when the last press opened nothing;
        // callers therefore assert on pressed() first.
        for (qsizetype i = m_pops.size() - 1; i >= 0 && !opened.isEmpty(); --i) {
            if (m_pops[i]->objectName() == opened.last())
                return m_pops[i];
        }
        return nullptr;
    }

    QWidget m_parent;
    accounts::test::FakeRights m_rights;
    // Filled by the recorders through their pointer. Only pressed() empties it, so a test that
    // never presses can check at its end that nothing was shown at all.
    QStringList opened;
    // Every recorder made in this test, in order of creation; TearDown deletes them.
    QList<screens::PopForm*> m_pops;
    // The form handed back by the last typed() call. Not owned: a recorder behind it belongs to
    // m_pops.
    QWidget* m_frm = nullptr;
    // The Handled answer of the last typed() call: true when the name was not found and the
    // control has to restore its old value.
    bool m_handled = false;
    QString m_acme, m_oharas, m_brienAcme, m_brienOharas, m_dealAcme, m_dealOharas;
};

using Values = QList<std::pair<const char*, QString>>;

TEST_F(ActivityFieldsTest, TypedNamesAreFoundAndWrittenInBothLists)
{
    // One typed name: the record's values before, the field and text typed, and the values wanted
    // after. Only the fields named in expected are checked, so a field that must stay untouched
    // has to be listed with its old value.
    struct Case {
        const char* name;
        Values before;
        const char* field;
        QString text;
        Values expected;
    };
    // Read from the table rather than written out, so the case follows whatever login name the
    // fixture gave her.
    const QString alice = scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = %1").arg(kAlice));
    // "as shown" is deliberately not the account's real name: had the look-up rewritten the
    // account fields, O'Hara's would stand there. The first case keeps method 1 and stage 12,
    // since an account that is found leaves the stage columns alone; only one that is not found
    // empties them.
    const QList<Case> cases{
        {"an account name with a quote: its key only",
         {{"OPP_SMETHODIDX", "1"}, {"F_STAGEIDX", "12"}},
         "ACC_SNAME",
         QStringLiteral("O'Hara's"),
         {{"F_ACCID", m_oharas}, {"OPP_SMETHODIDX", "1"}, {"F_STAGEIDX", "12"}}},
        {"a surname with a quote without an account: the first contact, his account too",
         {},
         "CONTACT_SURNAME",
         QStringLiteral("O'Brien"),
         {{"F_CNTCTID", m_brienAcme},
          {"CONTACT_GIVENNAME", "Kate"},
          {"CONTACT_EMAIL", "Kate@mail"},
          {"CONTACT_OFFICEFAX", "111"},
          {"F_ACCID", m_acme},
          {"ACC_SNAME", "Acme"}}},
        {"a surname on an activity with an account: sought there, the account fields untouched",
         {{"F_ACCID", m_oharas}, {"ACC_SNAME", "as shown"}},
         "CONTACT_SURNAME",
         QStringLiteral("O'Brien"),
         {{"F_CNTCTID", m_brienOharas},
          {"CONTACT_GIVENNAME", "Liam"},
          {"CONTACT_OFFICEFAX", "222"},
          {"F_ACCID", m_oharas},
          {"ACC_SNAME", "as shown"}}},
        {"two opportunities of one name: the first, with its account, method and stage",
         {},
         "OPP_NAME",
         QStringLiteral("Deal"),
         {{"F_OPPID", m_dealAcme},
          {"F_ACCID", m_acme},
          {"ACC_SNAME", "Acme"},
          {"OPP_SMETHODIDX", "1"},
          {"F_STAGEIDX", "12"},
          {"STAGE_NAME", "Propose"}}},
        {"an opportunity within the activity's account",
         {{"F_ACCID", m_oharas}},
         "OPP_NAME",
         QStringLiteral("Deal"),
         {{"F_OPPID", m_dealOharas}, {"OPP_SMETHODIDX", "2"}, {"F_STAGEIDX", "21"}, {"STAGE_NAME", "Close"}}},
        {"a stage of the opportunity's method",
         {{"OPP_SMETHODIDX", "1"}},
         "STAGE_NAME",
         QStringLiteral("Qualify"),
         {{"F_STAGEIDX", "11"}, {"STAGE_NAME", "Qualify"}}},
        {"a stage without a method: cleared",
         {{"F_STAGEIDX", "12"}, {"OPP_SMETHODIDX", kNull}},
         "STAGE_NAME",
         QStringLiteral("Qualify"),
         {{"F_STAGEIDX", kNull}, {"STAGE_NAME", kNull}}},
        {"a priority", {}, "ACT_PRIORITY", QStringLiteral("High"), {{"F_ACTPRIORITYIDX", "1"}}},
        {"a status", {}, "ACT_STATUS", QStringLiteral("Completed"), {{"F_ACTSTATUSIDX", "2"}}},
        {"an actor", {}, "ACTOR_LOGINNAME", alice, {{"F_ACTORID", QString::number(kAlice)}}},
        {"a field without a look-up", {}, "F_ACTNAME", QStringLiteral("Acme"), {{"F_ACCID", kNull}}},
        {"a name differing in case only", {}, "acc_sname", QStringLiteral("Acme"), {{"F_ACCID", kNull}}},
    };
    for (const Target& t : targets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + c.name);
            // Each case starts from a new record, so the cases do not depend on their order.
            fresh(t, c.before);
            typed(t, c.field, c.text);
            // A name that was found is complete: the control keeps its text, no form comes back
            // and none is shown.
            EXPECT_FALSE(m_handled);
            EXPECT_EQ(m_frm, nullptr);
            EXPECT_TRUE(opened.isEmpty());
            for (const auto& [name, expected] : c.expected)
                EXPECT_EQ(value(*t.ds, name), expected) << name;
        }
    }
    // None of the look-ups may have told the user anything.
    EXPECT_TRUE(takeShown().isEmpty());
}

// Rows that share the typed name: the one of the lower key, though it was written last (a read
// without an order answers in the order written on SQLite and by the plan on PostgreSQL).
TEST_F(ActivityFieldsTest, ANameTwoRowsShareTakesTheLowerKeyWhicheverWasWrittenFirst)
{
    // The higher key is written first, so a read in the order written would answer acc-z-twin and
    // fail the test.
    for (const char* id : {"acc-z-twin", "acc-a-twin"}) {
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('%1', 'Twin')").arg(id)));
        ASSERT_TRUE(execute(
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)").arg(id).arg(kRunner)));
    }
    // For the contacts it is the other way round: the row that ends with the lower key is written
    // first. Together with the accounts this covers both orders.
    const QString later = addContact(QStringLiteral("Twinning"), m_oharas, QStringLiteral("Zoe"), QStringLiteral("9"));
    // The new key sorts below any "ct-N" whose N starts at 1 or more, as '0' comes before '1'.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCONTACT SET F_CNTCTID = 'ct-0-twin' WHERE F_CNTCTID = '%1'").arg(later)));
    // TBLACL points at the contact by its key, so its row has to follow the renaming.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACL SET F_RECID = 'ct-0-twin' WHERE F_RECID = '%1'").arg(later)));
    (void)addContact(QStringLiteral("Twinning"), m_acme, QStringLiteral("Al"), QStringLiteral("8"));
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        fresh(t);
        // No account is set on the record, so the surname below is sought among all contacts and
        // both Twinnings are candidates.
        typed(t, "ACC_SNAME", QStringLiteral("Twin"));
        EXPECT_EQ(value(*t.ds, "F_ACCID"), QStringLiteral("acc-a-twin"));
        fresh(t);
        typed(t, "CONTACT_SURNAME", QStringLiteral("Twinning"));
        EXPECT_EQ(value(*t.ds, "F_CNTCTID"), QStringLiteral("ct-0-twin"));
        // The given name shows that the copied columns come from the same row as the key.
        EXPECT_EQ(value(*t.ds, "CONTACT_GIVENNAME"), QStringLiteral("Zoe"));
    }
}

// A status or priority is typed as the lists show it: by its Chinese name under a Chinese language
// (the English name then finds nothing and opens the list), by its English name otherwise.
TEST_F(ActivityFieldsTest, StatusAndPriorityAreFoundByTheNameInTheUsersLanguage)
{
    // One typed name under one language; key is the field that should receive the found row's key.
    struct Case {
        text::Language language;
        const char* field;
        QString text;
        const char* key;
        QString expected; // empty: not found, the list is handed back
    };
    // The same status, key 2, is typed under its own language and under the other one: each name
    // must work in one and miss in the other. The Chinese priority name is read from its table, so
    // it matches what the look-up compares with.
    const QList<Case> cases{
        {text::Language::Chinese, "ACT_STATUS", QStringLiteral("已完成"), "F_ACTSTATUSIDX", QStringLiteral("2")},
        {text::Language::Chinese, "ACT_PRIORITY",
         scalar(QStringLiteral("SELECT F_ACTPRIORITYCNAME FROM TURACTPRIORITY WHERE F_ACTPRIORITYIDX = 1")),
         "F_ACTPRIORITYIDX", QStringLiteral("1")},
        {text::Language::Chinese, "ACT_STATUS", QStringLiteral("Completed"), "F_ACTSTATUSIDX", {}},
        {text::Language::English, "ACT_STATUS", QStringLiteral("已完成"), "F_ACTSTATUSIDX", {}},
        {text::Language::English, "ACT_STATUS", QStringLiteral("Completed"), "F_ACTSTATUSIDX", QStringLiteral("2")},
    };
    // Kept so that the override in force before the test, or its absence, can be put back.
    const std::optional<text::Language> language = text::languageOverride();
    for (const Target& t : targets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + c.field + " " + c.text.toStdString());
            text::setLanguageOverride(c.language);
            fresh(t, {});
            // A new activity may already hold a key, so the "not found" cases compare with what
            // stood there, not with null.
            const QString before = value(*t.ds, c.key);
            typed(t, c.field, c.text);
            // Restored straight after the event and before the assertions: a failing ASSERT
            // returns from the test and would leave the language changed for the tests that
            // follow.
            text::setLanguageOverride(language);
            if (c.expected.isEmpty()) {
                ASSERT_NE(handedBack(), nullptr);
                EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopListID"));
                EXPECT_EQ(value(*t.ds, c.key), before) << "the key stays as it was";
            } else {
                EXPECT_EQ(m_frm, nullptr);
                EXPECT_EQ(value(*t.ds, c.key), c.expected);
            }
        }
    }
    (void)takeShown();
}

TEST_F(ActivityFieldsTest, ANameNotFoundHandsBackItsPickerOrListWithTheAccountFilter)
{
    // A single object shared by the whole process; the launchers leave the account filter in it
    // for the picker to read. Each call must therefore set it, also to empty.
    popups::PickConditions& conditions = popups::PickConditions::instance();
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        // An unknown account: the stage columns go at once, the opportunity stays.
        const Values staged{{"F_OPPID", m_dealAcme},
                            {"OPP_NAME", "Deal"},
                            {"OPP_SMETHODIDX", "1"},
                            {"F_STAGEIDX", "12"},
                            {"STAGE_NAME", "Propose"}};
        // All stage columns are filled beforehand, otherwise the check that they are emptied would
        // prove nothing.
        fresh(t, staged);
        typed(t, "ACC_SNAME", QStringLiteral("Nobody's"));
        ASSERT_NE(handedBack(), nullptr);
        EXPECT_TRUE(m_handled);
        EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPickNew"));
        // The pick-or-new picker is one form for three record kinds, told apart by this value: the
        // checks below expect 2 for accounts, 3 for contacts and 1 for opportunities.
        EXPECT_EQ(handedBack()->m_ColumnsName.displayText(), QStringLiteral("2"));
        EXPECT_EQ(handedBack()->m_TextFieldName, QStringLiteral("F_ACCSNAME"));
        // The typed text arrives with its single apostrophe; the doubling belongs to the SQL of
        // the look-up and must not leak into the new row.
        EXPECT_EQ(handedBack()->m_TextValue, S(QStringLiteral("Nobody's")));
        // Each pair gives the activity's field first and the picker's column second. The list is
        // static and replaced by the next launch, so it is read right after the event.
        EXPECT_EQ(MdlProcessForm::PopFieldPairs, (PopFieldPairList{{"ACC_SNAME", "F_ACCSNAME"}}));
        for (const char* gone : {"OPP_SMETHODIDX", "F_STAGEIDX", "STAGE_NAME"})
            EXPECT_EQ(value(*t.ds, gone), kNull) << gone;
        EXPECT_EQ(value(*t.ds, "F_OPPID"), m_dealAcme);
        EXPECT_TRUE(opened.isEmpty()) << "loaded, not shown";
        // Without the right to create accounts of his own: the plain picker, no typed text.
        m_rights.denied << QStringLiteral("2,1,2");
        // Filled again, since the first round has emptied the stage columns.
        fresh(t, staged);
        typed(t, "ACC_SNAME", QStringLiteral("Nobody's"));
        ASSERT_NE(handedBack(), nullptr);
        EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPick"));
        EXPECT_EQ(handedBack()->m_ColumnsName.displayText(), QStringLiteral("PickAccount"));
        EXPECT_EQ(handedBack()->m_ViewByColumnsName, 2);
        EXPECT_EQ(handedBack()->m_FieldIDName, QStringLiteral("F_ACCID"));
        EXPECT_TRUE(handedBack()->m_TextFieldName.isEmpty());
        EXPECT_TRUE(handedBack()->m_TextValue.isMissing());
        EXPECT_EQ(value(*t.ds, "F_STAGEIDX"), kNull);
        // Taken back here so that the second target starts with the right again.
        m_rights.denied.clear();

        // An unknown contact: the pick-or-new picker at the typed surname, within the account.
        const PopFieldPairList contactPairs{{"CONTACT_SURNAME", "F_SURNAME"},
                                            {"CONTACT_GIVENNAME", "F_GIVENNAME"},
                                            {"CONTACT_EMAIL", "F_EMAIL"},
                                            {"CONTACT_OFFICEFAX", "F_OFFICETEL"}};
        // Only the account key is set: that alone makes the look-up and the picker stay within the
        // account.
        fresh(t, {{"F_ACCID", m_oharas}});
        typed(t, "CONTACT_SURNAME", QStringLiteral("O'Nobody"));
        ASSERT_NE(handedBack(), nullptr);
        EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPickNew"));
        EXPECT_EQ(handedBack()->m_ColumnsName.displayText(), QStringLiteral("3"));
        EXPECT_EQ(handedBack()->m_FieldIDName, QStringLiteral("F_CNTCTID"));
        EXPECT_EQ(handedBack()->m_TextFieldName, QStringLiteral("F_SURNAME"));
        EXPECT_EQ(handedBack()->m_TextValue, S(QStringLiteral("O'Nobody")));
        EXPECT_EQ(MdlProcessForm::PopFieldPairs, contactPairs);
        EXPECT_EQ(conditions.PickContactAccountID, m_oharas);
        // Without an account the picker must bring one along, so two pairs are added. The filter
        // has to be empty again, not O'Hara's from the step before.
        fresh(t);
        typed(t, "CONTACT_SURNAME", QStringLiteral("O'Nobody"));
        EXPECT_EQ(MdlProcessForm::PopFieldPairs,
                  (contactPairs + PopFieldPairList{{"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}}));
        EXPECT_EQ(conditions.PickContactAccountID, QString());
        // A surname of another account's contact is not taken either.
        fresh(t, {{"F_ACCID", m_acme}});
        // For a moment the surname exists in O'Hara's only, while the activity belongs to Acme; a
        // look-up that ignored the account would find it.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLCONTACT SET F_SURNAME = 'Only There' WHERE F_CNTCTID = '%1'")
                                .arg(m_brienOharas)));
        typed(t, "CONTACT_SURNAME", QStringLiteral("Only There"));
        EXPECT_NE(handedBack(), nullptr);
        EXPECT_EQ(value(*t.ds, "F_CNTCTID"), kNull);
        // The surname is put back because the next target runs through the same steps and later
        // look-ups expect two O'Briens.
        ASSERT_TRUE(execute(
            QStringLiteral("UPDATE TBLCONTACT SET F_SURNAME = 'O''Brien' WHERE F_CNTCTID = '%1'").arg(m_brienOharas)));

        // An unknown opportunity: within the account, the typed name in a new one.
        fresh(t, {{"F_ACCID", m_acme}});
        typed(t, "OPP_NAME", QStringLiteral("Big deal"));
        ASSERT_NE(handedBack(), nullptr);
        EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPickNew"));
        EXPECT_EQ(handedBack()->m_ColumnsName.displayText(), QStringLiteral("1"));
        EXPECT_EQ(handedBack()->m_FieldIDName, QStringLiteral("F_OPPID"));
        EXPECT_EQ(handedBack()->m_TextFieldName, QStringLiteral("F_OPPNAME"));
        EXPECT_EQ(handedBack()->m_TextValue, S(QStringLiteral("Big deal")));
        // F_OPPID is absent from these pairs, as it is the form's own key field, checked above.
        // The button's list, in WhatTheButtonsHandTheirPopUps, does contain it.
        EXPECT_EQ(MdlProcessForm::PopFieldPairs,
                  (PopFieldPairList{{"OPP_NAME", "F_OPPNAME"},
                                    {"F_ACCID", "F_ACCID"},
                                    {"ACC_SNAME", "ACC_SNAME"},
                                    {"OPP_SMETHODIDX", "F_SMETHODIDX"},
                                    {"F_STAGEIDX", "F_SSTAGEIDX"},
                                    {"STAGE_NAME", "SSTAGE_NAME"}}));
        EXPECT_EQ(conditions.PickOpportunityAccountID, m_acme);
        // Repeated without an account to show that Acme is not left behind in the shared filter.
        fresh(t);
        typed(t, "OPP_NAME", QStringLiteral("Big deal"));
        EXPECT_EQ(conditions.PickOpportunityAccountID, QString());

        // Unknown priority, status and stage: their lists start at the typed text.
        const struct {
            const char* field;
            const char* idField;
            QString source;
        } lists[] = {
            {"ACT_PRIORITY", "F_ACTPRIORITYIDX", QStringLiteral("TURACTPRIORITY")},
            {"ACT_STATUS", "F_ACTSTATUSIDX", QStringLiteral("TURACTSTATUS")},
            {"STAGE_NAME", "F_STAGEIDX",
             QStringLiteral("select * from VW_SALESTAGE where F_SMETHODIDX=1 order by F_SSTAGEORDER")},
        };
        for (const auto& l : lists) {
            SCOPED_TRACE(l.field);
            // The method matters to the stage alone, where it becomes F_SMETHODIDX=1 in the
            // source; the other two lists take no notice of it.
            fresh(t, {{"OPP_SMETHODIDX", "1"}});
            // The apostrophe again: it must neither upset the look-up nor reach the list doubled.
            typed(t, l.field, QStringLiteral("Some'day"));
            ASSERT_NE(handedBack(), nullptr);
            EXPECT_TRUE(m_handled);
            EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopListID"));
            EXPECT_EQ(handedBack()->m_FieldIDName, QLatin1String(l.idField));
            EXPECT_EQ(handedBack()->m_FieldName, QLatin1String(l.field));
            EXPECT_EQ(handedBack()->m_ViewByString, l.source);
            EXPECT_EQ(handedBack()->m_Value, S(QStringLiteral("Some'day")));
        }
        // An unknown actor: the user picker.
        fresh(t);
        // People are chosen in the plain picker, as a user cannot be created from an activity.
        typed(t, "ACTOR_LOGINNAME", QStringLiteral("nobody"));
        ASSERT_NE(handedBack(), nullptr);
        EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopPick"));
        EXPECT_EQ(handedBack()->m_FieldIDName, QStringLiteral("F_ACTORID"));
        EXPECT_EQ(handedBack()->m_ColumnsName.displayText(), QStringLiteral("AllMembers"));
        EXPECT_EQ(handedBack()->m_ViewByColumnsName, 5);
        EXPECT_EQ(MdlProcessForm::PopFieldPairs, (PopFieldPairList{{"ACTOR_LOGINNAME", "F_ULOGINNAME"}}));
    }
    EXPECT_TRUE(takeShown().isEmpty());
}

TEST_F(ActivityFieldsTest, EmptiedFieldsClearWhatHangsOnThem)
{
    // Every field that some rule might clear is filled, so each case also shows what its rule
    // leaves alone.
    const Values full{{"F_ACCID", m_acme},           {"ACC_SNAME", "Acme"},
                      {"F_OPPID", m_dealAcme},       {"OPP_NAME", "Deal"},
                      {"OPP_SMETHODIDX", "1"},       {"F_STAGEIDX", "12"},
                      {"STAGE_NAME", "Propose"},     {"F_CNTCTID", m_brienAcme},
                      {"CONTACT_GIVENNAME", "Kate"}, {"CONTACT_EMAIL", "k@m"},
                      {"CONTACT_OFFICEFAX", "111"},  {"F_ACTPRIORITYIDX", "1"},
                      {"F_ACTSTATUSIDX", "1"},       {"F_ACTORID", "1"}};
    struct Case {
        const char* name;
        const char* field;
        // False removes the opportunity from the record first; the agenda's rule for the contact
        // depends on it.
        bool withOpportunity;
        QStringList cleared;         // on both lists
        QStringList clearedOnAgenda; // on the agenda list besides
    };
    // OPP_SMETHODIDX appears in none of the lists: an emptied field leaves the method standing,
    // unlike an unknown account name, which empties it with the stage.
    const QList<Case> cases{
        {"the opportunity takes the account and the stage, not the method or the contact",
         "OPP_NAME",
         true,
         {"F_OPPID", "F_ACCID", "ACC_SNAME", "F_STAGEIDX", "STAGE_NAME"},
         {}},
        {"the account takes the opportunity and the stage, not the contact",
         "ACC_SNAME",
         true,
         {"F_ACCID", "F_OPPID", "OPP_NAME", "F_STAGEIDX", "STAGE_NAME"},
         {}},
        {"the contact of an activity with an opportunity",
         "CONTACT_SURNAME",
         true,
         {"F_CNTCTID", "CONTACT_GIVENNAME", "CONTACT_EMAIL", "CONTACT_OFFICEFAX"},
         {}},
        {"the contact of an activity without an opportunity: the agenda list's account too",
         "CONTACT_SURNAME",
         false,
         {"F_CNTCTID", "CONTACT_GIVENNAME", "CONTACT_EMAIL", "CONTACT_OFFICEFAX"},
         {"F_ACCID", "ACC_SNAME"}},
        {"the priority", "ACT_PRIORITY", true, {"F_ACTPRIORITYIDX"}, {}},
        {"the status", "ACT_STATUS", true, {"F_ACTSTATUSIDX"}, {}},
        {"the actor", "ACTOR_LOGINNAME", true, {"F_ACTORID"}, {}},
        {"the stage", "STAGE_NAME", true, {"F_STAGEIDX", "STAGE_NAME"}, {}},
        {"a field without a rule", "F_ACTCOMMENT", true, {}, {}},
    };
    for (const Target& t : targets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + c.name);
            fresh(t, full);
            // Set to null after the full record is written, so the case differs from the others in
            // nothing but the missing opportunity.
            if (!c.withOpportunity) {
                set(*t.ds, "F_OPPID", kNull);
                set(*t.ds, "OPP_NAME", kNull);
            }
            // An empty text makes typed() write null into the field before the event, as a control
            // does when its text is deleted.
            typed(t, c.field, QString());
            EXPECT_FALSE(m_handled);
            EXPECT_EQ(m_frm, nullptr);
            // The control has emptied the field itself.
            QStringList cleared = c.cleared;
            // Some of the typed fields, such as ACC_SNAME, stand in full themselves and are
            // expected to be empty because of the typing, not because of a rule.
            cleared << QLatin1String(c.field);
            if (t.agenda)
                cleared << c.clearedOnAgenda;
            // Goes over all of full, not only the cleared names. For the contact without an
            // opportunity, the activity list loses the four contact fields and the two opportunity
            // fields and keeps eight of fourteen; the agenda also loses the two account fields and
            // keeps six.
            for (const auto& [name, was] : full) {
                const bool gone = cleared.contains(QLatin1String(name))
                    || (!c.withOpportunity && (QLatin1String(name) == "F_OPPID" || QLatin1String(name) == "OPP_NAME"));
                EXPECT_EQ(value(*t.ds, name), gone ? QString::fromLatin1(kNull) : was) << name;
            }
        }
    }
    EXPECT_TRUE(takeShown().isEmpty());
}

TEST_F(ActivityFieldsTest, NothingHappensInQueryModeOrWithoutARecord)
{
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        // A new record may still be open on this list; it is undone before the query starts.
        if (t.ds->EditStatus() == Enum_EditStatus::E_AddNew) {
            ASSERT_FALSE(t.ds->UndoRecord());
        }
        ASSERT_FALSE(t.ds->NewQuery());
        // Two unknown names, which would otherwise hand back a form, and one emptied field, which
        // would otherwise clear the account.
        for (const auto& [field, text] :
             {std::pair{"ACC_SNAME", "Nobody"}, {"ACT_STATUS", "Someday"}, {"OPP_NAME", ""}}) {
            typed(t, field, QLatin1String(text));
            EXPECT_EQ(m_frm, nullptr) << field;
            EXPECT_FALSE(m_handled) << field;
        }
        // The account's search condition is still empty, so neither the look-up nor the clearing
        // rule has written into the query.
        EXPECT_EQ(RecordController::fieldOf(*t.ds, QStringLiteral("F_ACCID"))->QueryValue, QString());
        // The stage list needs an activity with a method; the other buttons open in query mode too.
        EXPECT_EQ(pressed(t, "STAGE_NAME"), QStringList());
        // Shows that the press does reach the controller in query mode, so the empty answer for
        // the stage is due to the missing method.
        EXPECT_EQ(pressed(t, "ACT_STATUS"), QStringList{QStringLiteral("FrmPopListID")});
        ASSERT_FALSE(t.ds->CancelQuery());
    }
    // A contact's tab without a contact to follow has no record: nothing opens or is looked up.
    ASSERT_EQ(m_activity.MyOpenRecordset(7), 0);
    const Target activity = targets().first();
    // Confirms the state the rest depends on; it comes after the loop because reopening changes
    // the activity list for good. typed() writes no field in this state and sends only the event.
    ASSERT_EQ(activity.ds->EditStatus(), Enum_EditStatus::E_Nothing);
    // The same button that opened in query mode just above.
    EXPECT_EQ(pressed(activity, "ACT_STATUS"), QStringList());
    typed(activity, "ACT_STATUS", QStringLiteral("Someday"));
    EXPECT_EQ(m_frm, nullptr);
    EXPECT_FALSE(m_handled);
    EXPECT_TRUE(takeShown().isEmpty());
}

TEST_F(ActivityFieldsTest, AFailedLoaderStillHandsTheFieldBackAndAFailedReadIsReported)
{
    const Target t = targets().first();
    // No list form to load: no form, yet the control is told to put the old value back.
    screens::PopFormRegistry::clear();
    fresh(t);
    // The name is unknown, so the controller turns to the list form, which the emptied registry
    // can no longer make.
    typed(t, "ACT_STATUS", QStringLiteral("Someday"));
    EXPECT_EQ(m_frm, nullptr);
    // Handled is set although no form came back, so the two answers have to be read separately.
    EXPECT_TRUE(m_handled);
    EXPECT_TRUE(takeShown().isEmpty());
    // A read the server cannot answer: nothing written or loaded, reported.
    ASSERT_TRUE(execute(QStringLiteral("ALTER TABLE TURACTSTATUS RENAME TO TURACTSTATUS_GONE")));
    set(*t.ds, "F_ACTSTATUSIDX", QStringLiteral("1"));
    // With the table intact this would have found key 2.
    typed(t, "ACT_STATUS", QStringLiteral("Completed"));
    EXPECT_EQ(m_frm, nullptr);
    // This check tells a failed read from a name not found: the registry is still empty, so m_frm
    // would be null either way, but a name not found sets Handled.
    EXPECT_FALSE(m_handled);
    // The key 1 written before the event is kept: a failed read neither writes a key nor clears
    // one.
    EXPECT_EQ(value(*t.ds, "F_ACTSTATUSIDX"), QStringLiteral("1"));
    const QString reported = takeShown();
    // The message has to name the table, without regard to case, as servers may fold the name.
    EXPECT_TRUE(reported.contains(QStringLiteral("TURACTSTATUS"), Qt::CaseInsensitive)) << reported.toStdString();
}

TEST_F(ActivityFieldsTest, ButtonsOpenTheirPopUpsTheAgendasThreeOnlyThere)
{
    // The pop-up expected for each button on either list; an empty string means that nothing may
    // open. The last two rows are a name without a pop-up and one that differs from ACC_SNAME in
    // case only.
    const struct {
        const char* field;
        const char* activity;
        const char* agenda;
    } cases[] = {
        {"F_ACTTYPE", "FrmPopListText", "FrmPopListText"},
        {"ACT_STATUS", "FrmPopListID", "FrmPopListID"},
        {"ACT_PRIORITY", "FrmPopListID", "FrmPopListID"},
        {"F_ACTPRIORITY", "", "FrmPopListText"},
        {"F_ACTNAME", "FrmPopText", "FrmPopText"},
        {"F_ACTCOMMENT", "FrmPopText", "FrmPopText"},
        {"F_ACTESDATE", "FrmPopDateTime", "FrmPopDateTime"},
        {"F_ACTESTIME", "FrmPopDateTime", "FrmPopDateTime"},
        {"F_ACTPSTIME", "FrmPopDateTime", "FrmPopDateTime"},
        {"F_ACTPETIME", "FrmPopDateTime", "FrmPopDateTime"},
        {"F_ACTSTARTTIME", "FrmPopDateTime", "FrmPopDateTime"},
        {"F_ACTCMPLTTIME", "FrmPopDateTime", "FrmPopDateTime"},
        {"F_ACTALMTIME", "FrmPopDateTime", "FrmPopDateTime"},
        {"ACT_DURATION", "", ""}, // no start time: the user is told why (below)
        {"F_CMPLTRATIO", "FrmPopListText", "FrmPopListText"},
        {"ACC_SNAME", "FrmPopPickNew", "FrmPopPickNew"},
        {"CONTACT_SURNAME", "FrmPopPickNew", "FrmPopPickNew"},
        {"OPP_NAME", "FrmPopPickNew", "FrmPopPickNew"},
        {"STAGE_NAME", "", ""}, // no method
        {"ACTOR_LOGINNAME", "", "FrmPopPick"},
        {"CREATOR_LOGINNAME", "", "FrmPopPick"},
        {"SR_NO", "", ""},
        {"acc_sname", "", ""},
    };
    for (const Target& t : targets()) {
        // One new record serves all buttons of a list. It has neither a start time nor a method,
        // which the empty rows for ACT_DURATION and STAGE_NAME count on.
        fresh(t);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + c.field);
            const char* expected = t.agenda ? c.agenda : c.activity;
            // Tests the first character: an empty string stands for an empty log.
            EXPECT_EQ(pressed(t, c.field), *expected ? QStringList{QLatin1String(expected)} : QStringList());
        }
    }
    const QString why = QStringLiteral("Give the activity a start time first: its duration runs from the start.");
    const QString told = takeShown();
    // Two, as ACT_DURATION is pressed once on each list.
    EXPECT_EQ(told.count(why), 2) << told.toStdString();
    // The expected sentence and the message box's own words are taken out; whatever is left would
    // be a message from some other button.
    EXPECT_EQ(QString(told).remove(why).remove(QLatin1String("Information")).remove(u'|').remove(u'\n').remove(QLatin1String("info")).trimmed(),
              QString())
        << told.toStdString();
}

TEST_F(ActivityFieldsTest, WhatTheButtonsHandTheirPopUps)
{
    popups::PickConditions& conditions = popups::PickConditions::instance();
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        // The stages of the activity's method, in their order.
        fresh(t, {{"OPP_SMETHODIDX", "2"}, {"STAGE_NAME", "Close"}});
        // The ASSERT matters: last() answers null when nothing opened, and the lines below read
        // through it.
        ASSERT_EQ(pressed(t, "STAGE_NAME"), QStringList{QStringLiteral("FrmPopListID")});
        // Method 2 of the record appears in the source, so the list offers Close and not the
        // stages of method 1.
        EXPECT_EQ(last()->m_ViewByString,
                  QStringLiteral("select * from VW_SALESTAGE where F_SMETHODIDX=2 order by F_SSTAGEORDER"));
        // The activity and the view name the same key differently: F_STAGEIDX is the field that is
        // written, F_SSTAGEIDX the column it is read from.
        EXPECT_EQ(last()->m_FieldIDName, QStringLiteral("F_STAGEIDX"));
        EXPECT_EQ(last()->m_ViewByFieldIDName, QStringLiteral("F_SSTAGEIDX"));
        EXPECT_EQ(last()->m_ViewByFieldName, QStringLiteral("F_SSTAGENAME"));
        EXPECT_EQ(last()->m_Value, S(QStringLiteral("Close")));

        // A duration needs a start time (the value rules empty it without one): without one the
        // button opens nothing and says why.
        fresh(t);
        (void)takeShown();
        EXPECT_TRUE(pressed(t, "ACT_DURATION").isEmpty());
        EXPECT_TRUE(takeShown().contains(QLatin1String("start time first"))) << t.name;
        // With a start, the duration starts at the user's default, or at the activity's own.
        ASSERT_FALSE(RecordController::fieldOf(*t.ds, QStringLiteral("F_ACTESTIME"))
                         ->SetValue(Variant::fromDate(dates::fromDateTime(QDate(), QTime(9, 0)).value()), 0));
        // A start time of 9:00 is now set, and the same button that was refused above opens.
        ASSERT_EQ(pressed(t, "ACT_DURATION"), QStringList{QStringLiteral("FrmPopDateTime")});
        EXPECT_EQ(last()->m_Value.displayText(),
                  Variant::fromDate(dates::fromDateTime(QDate(), QTime(0, 45)).value()).displayText());
        // Needed beside the comparison of texts, which by itself does not show that the value is a
        // real one.
        EXPECT_FALSE(last()->m_Value.isMissing());
        // 1:30 differs from the default of 0:45, so it is clear which of the two was offered.
        const Variant own = Variant::fromDate(dates::fromDateTime(QDate(), QTime(1, 30)).value());
        ASSERT_FALSE(RecordController::fieldOf(*t.ds, QStringLiteral("ACT_DURATION"))->SetValue(own, 0));
        ASSERT_EQ(pressed(t, "ACT_DURATION"), QStringList{QStringLiteral("FrmPopDateTime")});
        EXPECT_EQ(last()->m_Value.displayText(), own.displayText());

        // The account picker empties the stage columns at once, picked or not; the opportunity stays.
        fresh(t,
              {{"F_OPPID", m_dealAcme},
               {"OPP_NAME", "Deal"},
               {"OPP_SMETHODIDX", "1"},
               {"F_STAGEIDX", "12"},
               {"STAGE_NAME", "Propose"}});
        ASSERT_EQ(pressed(t, "ACC_SNAME"), QStringList{QStringLiteral("FrmPopPickNew")});
        EXPECT_EQ(last()->m_ColumnsName.displayText(), QStringLiteral("2"));
        // Here the button differs from a typed name: there is no text to start a new account with.
        EXPECT_TRUE(last()->m_TextFieldName.isEmpty());
        EXPECT_EQ(MdlProcessForm::PopFieldPairs, (PopFieldPairList{{"ACC_SNAME", "F_ACCSNAME"}}));
        // The recorder picks nothing, so the columns can only have been emptied by the button
        // itself.
        for (const char* gone : {"OPP_SMETHODIDX", "F_STAGEIDX", "STAGE_NAME"})
            EXPECT_EQ(value(*t.ds, gone), kNull) << gone;
        EXPECT_EQ(value(*t.ds, "F_OPPID"), m_dealAcme);
        EXPECT_EQ(value(*t.ds, "OPP_NAME"), QStringLiteral("Deal"));

        // The contact picker: the account's contacts, or all of them bringing their account.
        const PopFieldPairList contactPairs{{"CONTACT_SURNAME", "F_SURNAME"},
                                            {"CONTACT_GIVENNAME", "F_GIVENNAME"},
                                            {"CONTACT_EMAIL", "F_EMAIL"},
                                            {"CONTACT_OFFICEFAX", "F_OFFICETEL"}};
        fresh(t, {{"F_ACCID", m_oharas}, {"F_CNTCTID", m_brienOharas}});
        ASSERT_EQ(pressed(t, "CONTACT_SURNAME"), QStringList{QStringLiteral("FrmPopPickNew")});
        EXPECT_EQ(last()->m_ColumnsName.displayText(), QStringLiteral("3"));
        // The picker is given the contact the activity already has.
        EXPECT_EQ(last()->m_IDValue, S(m_brienOharas));
        EXPECT_TRUE(last()->m_TextFieldName.isEmpty()) << "a button's picker starts without a new row";
        EXPECT_EQ(MdlProcessForm::PopFieldPairs, contactPairs);
        EXPECT_EQ(conditions.PickContactAccountID, m_oharas);
        // Once more without an account: the pairs grow by the account's two and the filter must be
        // empty again.
        fresh(t);
        ASSERT_EQ(pressed(t, "CONTACT_SURNAME"), QStringList{QStringLiteral("FrmPopPickNew")});
        EXPECT_EQ(MdlProcessForm::PopFieldPairs,
                  (contactPairs + PopFieldPairList{{"F_ACCID", "F_ACCID"}, {"ACC_SNAME", "ACC_SNAME"}}));
        EXPECT_EQ(conditions.PickContactAccountID, QString());

        // The opportunity picker: within the account; a pick always brings account, method and stage.
        const PopFieldPairList opportunityPairs{
            {"F_ACCID", "F_ACCID"},       {"ACC_SNAME", "ACC_SNAME"},         {"OPP_NAME", "F_OPPNAME"},
            {"F_OPPID", "F_OPPID"},       {"OPP_SMETHODIDX", "F_SMETHODIDX"}, {"F_STAGEIDX", "F_SSTAGEIDX"},
            {"STAGE_NAME", "SSTAGE_NAME"}};
        for (const QString& account : {m_acme, QString()}) {
            // An empty account is written as null, because an empty text would be a value and not
            // a missing account.
            fresh(t, {{"F_ACCID", account.isEmpty() ? QString::fromLatin1(kNull) : account}});
            ASSERT_EQ(pressed(t, "OPP_NAME"), QStringList{QStringLiteral("FrmPopPickNew")});
            EXPECT_EQ(last()->m_ColumnsName.displayText(), QStringLiteral("1"));
            EXPECT_EQ(MdlProcessForm::PopFieldPairs, opportunityPairs);
            EXPECT_EQ(conditions.PickOpportunityAccountID, account);
        }

        // The completion ratio's local list and the type list's source.
        ASSERT_EQ(pressed(t, "F_CMPLTRATIO"), QStringList{QStringLiteral("FrmPopListText")});
        // The ratio's list names no database table; source and field carry the same name.
        EXPECT_EQ(last()->m_ViewByString, QStringLiteral("ACTPER"));
        EXPECT_EQ(last()->m_ViewByFieldName, QStringLiteral("ACTPER"));
        ASSERT_EQ(pressed(t, "F_ACTTYPE"), QStringList{QStringLiteral("FrmPopListText")});
        // The source asks for the user's own types and the shared ones under -1. It selects
        // F_LANGUAGE but sets no condition on it;
        // TheTypeListHoldsTheUsersOwnAndTheSharedTypesOfTheLanguageOnly covers what becomes of the
        // language.
        EXPECT_EQ(last()->m_ViewByString,
                  QStringLiteral("Select F_ACTTYPE, F_LANGUAGE from TPCACTTYPE where F_UID=%1 or F_UID=-1").arg(kRunner));
        EXPECT_EQ(last()->m_ViewByFieldName, QStringLiteral("F_ACTTYPE"));
    }

    // The agenda list's user pickers and priority suggestions.
    const Target agenda = targets().last();
    // Two different users, so that a picker that took the wrong key field would show the wrong
    // one.
    fresh(agenda, {{"F_ACTORID", QString::number(kAlice)}, {"F_CREATORID", QString::number(kRunner)}});
    for (const auto& [field, key, id] : {std::tuple{"ACTOR_LOGINNAME", "F_ACTORID", kAlice},
                                         std::tuple{"CREATOR_LOGINNAME", "F_CREATORID", kRunner}}) {
        SCOPED_TRACE(field);
        ASSERT_EQ(pressed(agenda, field), QStringList{QStringLiteral("FrmPopPick")});
        EXPECT_EQ(last()->m_FieldIDName, QLatin1String(key));
        EXPECT_EQ(last()->m_IDValue.displayText(), QString::number(id));
        EXPECT_EQ(last()->m_ViewByFieldIDName, QStringLiteral("F_UID"));
        EXPECT_EQ(last()->m_ColumnsName.displayText(), QStringLiteral("AllMembers"));
        EXPECT_EQ(last()->m_ViewByColumnsName, 5);
        // This picker is described by m_ColumnsName alone; a source left over from an earlier use
        // of the form would show here.
        EXPECT_TRUE(last()->m_ViewByString.isEmpty());
        EXPECT_EQ(MdlProcessForm::PopFieldPairs, (PopFieldPairList{{QLatin1String(field), "F_ULOGINNAME"}}));
    }
    ASSERT_EQ(pressed(agenda, "F_ACTPRIORITY"), QStringList{QStringLiteral("FrmPopListText")});
    // F_ACTPRIORITY takes its texts from TUCACTPRIORITY, while ACT_PRIORITY looks its key up in
    // TURACTPRIORITY; the names differ in one letter.
    EXPECT_EQ(last()->m_ViewByString, QStringLiteral("TUCACTPRIORITY"));
    EXPECT_EQ(last()->m_ViewByFieldName, QStringLiteral("F_ACTPRIORITY"));
    EXPECT_TRUE(takeShown().isEmpty());
}

TEST_F(ActivityFieldsTest, TheTypeListHoldsTheUsersOwnAndTheSharedTypesOfTheLanguageOnly)
{
    // Neither row is given a language: the runner's own type must appear under both languages, and
    // Alice's under none.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TPCACTTYPE (F_UID, F_ACTTYPE) VALUES (%1, 'Mine'), (%2, 'Alices')")
                            .arg(kRunner)
                            .arg(kAlice)));
    const Target t = targets().first();
    fresh(t);
    ASSERT_EQ(pressed(t, "F_ACTTYPE"), QStringList{QStringLiteral("FrmPopListText")});
    Recordset rs;
    // Opens the very source handed to the pop-up, so the test sees the rows the list would show.
    ASSERT_EQ(m_dc->DCenterOpenRecordsetByString(rs, last()->m_ViewByString), 0);
    QStringList types;
    // moveFirst() is tried only on an open set with rows; an empty answer leaves types empty and
    // fails the comparison instead of the reading.
    for (bool more = rs.isOpen() && rs.recordCount() > 0 && rs.moveFirst().ok(); more && !rs.eof();
         more = rs.moveNext().ok())
        types << rs.value(QStringLiteral("F_ACTTYPE")).displayText();
    rs.close();
    // The source has no order, so both sides are sorted before they are compared.
    types.sort();
    QStringList expected{QStringLiteral("Mine")};
    // rows() gives the values joined by commas. Empty parts are skipped, so an answer without rows
    // adds nothing.
    expected
        << rows(QStringLiteral("SELECT F_ACTTYPE FROM TPCACTTYPE WHERE F_UID = -1 AND F_LANGUAGE = 'English'"))
               .split(u',', Qt::SkipEmptyParts);
    expected.sort();
    EXPECT_EQ(types, expected);
    EXPECT_FALSE(types.contains(QStringLiteral("Alices")));
    EXPECT_FALSE(types.contains(QStringLiteral("电话"))) << "a shared type of the other language";

    // In Chinese the shared types are the Chinese ones, and the user's own stays.
    const std::optional<text::Language> language = text::languageOverride();
    // The button is not pressed again: the same source text is opened a second time and answers
    // other rows, so the language is applied on opening and not written into the source.
    text::setLanguageOverride(text::Language::Chinese);
    ASSERT_EQ(m_dc->DCenterOpenRecordsetByString(rs, last()->m_ViewByString), 0);
    // Emptied first, or the English types would still be in the list.
    types.clear();
    for (bool more = rs.isOpen() && rs.recordCount() > 0 && rs.moveFirst().ok(); more && !rs.eof();
         more = rs.moveNext().ok())
        types << rs.value(QStringLiteral("F_ACTTYPE")).displayText();
    rs.close();
    // Put back before the comparisons, so the tests that follow do not run in Chinese.
    text::setLanguageOverride(language);
    types.sort();
    expected = QStringList{QStringLiteral("Mine")};
    expected
        << rows(QStringLiteral("SELECT F_ACTTYPE FROM TPCACTTYPE WHERE F_UID = -1 AND F_LANGUAGE = 'Chinese'"))
               .split(u',', Qt::SkipEmptyParts);
    expected.sort();
    EXPECT_EQ(types, expected);
    // The user's own type and six shared Chinese ones. The fixed number catches the case where
    // both sides are short because the shared types are missing from the table.
    EXPECT_EQ(types.size(), 7);
}

} // namespace
} // namespace qv::activities::test
