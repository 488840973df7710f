// The expense item controller against a running data server: the presets a new item takes from its
// report, the date order, the hotel type lock, a new item saved with its contacts in one transaction
// (and nothing of it after a failure), landing on the remembered item, the report's totals copied
// back, and the report's total currency sign shown in every item.
#include "expenseitemsfixture.h"

namespace qv::expenses::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

// Adds only goTo to the fixture. The tests open a report with openOn, act on its items through
// items() and m_items, then compare three places: the recordset's values, the messages collected
// in shown, and the database, read with scalar, rows, count or changes. Database rows a test needs
// are put in place before openOn, so that the controller reads them when it opens.
class ClsExpenseItemsTest : public ExpenseItemsServerTest {
protected:
    // Moves to the item, as a click in the items grid does.
    void goTo(const QString& key)
    {
        // Rows count from 1 and Rows() is itself a valid row. A key that no row holds leaves the
        // position where it was.
        for (qint32 row = 1; row <= items().Rows(); ++row) {
            if (item("F_EPIID", row) == key) {
                items().setAbsolutePosition(row);
                break;
            }
        }
        // Reads the current row, so it also catches a key the loop never found. A fatal assertion
        // in a helper returns from the helper only: the calling test goes on.
        ASSERT_EQ(item("F_EPIID"), key);
    }
};

TEST_F(ClsExpenseItemsTest, NewItemsTakeTheirReportsValues)
{
    const QString foreign = addReport(QStringLiteral("Abroad"), kRunner);
    // Total and foreign currency differ on purpose: an item that shows GBP can only have taken the
    // foreign one.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_EPTTCURRIDX = %1, F_FRGNCURRIDX = %2, "
                                       "F_FRGNEXRATE = 1.25 WHERE F_EPID = '%3'")
                            .arg(m_usd, m_gbp, foreign)));
    const QString locked = addReport(QStringLiteral("Submitted"), kRunner, true);
    // Each expected pair is a field name and the text the item shows for it; an empty text means
    // the field has no value.
    struct Case {
        const char* name;
        QString report;
        qint32 scope;
        QList<std::pair<const char*, QString>> expected;
    };
    // The two cases differ in the report's foreign currency. With none, the item's own currency is
    // the total's, USD, and the rate stays empty; with GBP at 1.25 the item takes both of these
    // instead.
    const QList<Case> cases{
        {"without a foreign currency: the total's, no rate",
         m_report,
         1,
         {{"F_EPIORGCURRIDX", m_usd},
          {"CURR_CODE", QStringLiteral("USD")},
          {"CURR_SIGN", scalar(QStringLiteral("SELECT F_CURRSIGN FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"))},
          {"F_EPIEXRATE", QString()},
          {"F_EPID", m_report},
          {"F_ORGCHARGENO", QStringLiteral("CH-7")},
          {"EPCURR_CODE", QStringLiteral("EUR")},
          {"AMOUNT_X", QStringLiteral("12.5")}}},
        {"with one: the foreign currency and its rate",
         foreign,
         1,
         {{"F_EPIORGCURRIDX", m_gbp},
          {"CURR_CODE", QStringLiteral("GBP")},
          {"F_EPIEXRATE", QStringLiteral("1.25")},
          {"F_EPID", foreign},
          {"EPCURR_IDX", QString::number(m_dc->SelfCurrencyIndex)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The report has to be current before NewRecord, because the presets are read from it.
        openOn(c.report, c.scope);
        EXPECT_FALSE(items().Locked());
        // NewRecord, Modify, CopyRecord and DeleteRecord answer true when they are refused, so
        // success is asserted with ASSERT_FALSE throughout these tests.
        ASSERT_FALSE(items().NewRecord());
        // The first case's AMOUNT_X follows from this amount: with no rate, 12.5 stays 12.5.
        ASSERT_FALSE(
            items().Modify(QStringLiteral("F_EPIAMOUNT"), Variant::fromCurrency(Currency::fromDouble(12.5).value())));
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(item(name), value) << name;
        (void)items().UndoRecord();
    }
    // A locked report (submitted for audit) cannot be changed: neither can its items.
    openOn(locked, 1);
    // Makes sure the report itself cannot be edited; otherwise the items' lock would not be shown
    // to come from it.
    ASSERT_FALSE(ds().GetEdit(0));
    EXPECT_TRUE(items().Locked());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Both ways of beginning an item have to empty the contacts list, or the contacts of the item
// shown before would be saved with the new one.
TEST_F(ClsExpenseItemsTest, ANewOrCopiedItemStartsWithoutContacts)
{
    (void)addItem(m_report, 10);
    openOn(m_report);
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copied" : "new");
        addContact(contact(QStringLiteral("Left")));
        // Without a contact in the list the zero below would hold even if nothing had been
        // cleared.
        ASSERT_GT(m_items.ContactsRecordset.Rows(), 0);
        ASSERT_FALSE(copy ? items().CopyRecord() : items().NewRecord());
        EXPECT_EQ(m_items.ContactsRecordset.Rows(), 0);
        (void)items().UndoRecord();
    }
}

// Each case sets both dates, then changes one of them through Modify. The comparison is by whole
// day, and a missing date on the other side sets no limit.
TEST_F(ClsExpenseItemsTest, DatesStayInOrder)
{
    const double day = 46100; // a day number: the start and end dates below are around it
    const QString stored = addItem(m_report, 10);
    openOn(m_report);
    ASSERT_EQ(item("F_EPIID"), stored);
    // An entry of shown is the kind of box, its caption and its text joined by bars, so a change
    // in any of the three fails the comparison.
    const QString start381 = QStringLiteral("info|Error|The value of 'Start Date' is required to be <='End Date'.");
    const QString end382 = QStringLiteral("info|Error|The value of 'End Date' is required to be >='Start Date'.");
    struct Case {
        const char* name;
        Variant start, end; // the item's dates before the change
        const char* field;  // the date changed
        Variant value;
        QString message; // empty: taken
    };
    // The fraction is the time of day. A start of 46100.5 against an end of 46100 is later as a
    // number but the same day, so it is taken; so is 46100.5 against 46100.25. A start of 46101
    // against an end of 46100 is a day too late and is refused.
    const QList<Case> cases{
        {"a start equal to the end",
         Variant::fromDate(day),
         Variant::fromDate(day),
         "F_EPISDATE",
         Variant::fromDate(day),
         {}},
        {"an end equal to the start",
         Variant::fromDate(day),
         Variant::fromDate(day),
         "F_EPIEDATE",
         Variant::fromDate(day),
         {}},
        // The date pop-up adds the time of day to the day clicked: the day is what counts.
        {"an end at midnight of a start's day at noon", Variant::fromDate(day + 0.5), Variant::null(), "F_EPIEDATE",
         Variant::fromDate(day), {}},
        {"a start later in the day than the end", Variant::fromDate(day), Variant::fromDate(day + 0.25),
         "F_EPISDATE", Variant::fromDate(day + 0.5), {}},
        {"a start one day after the end", Variant::fromDate(day - 3), Variant::fromDate(day), "F_EPISDATE",
         Variant::fromDate(day + 1), start381},
        {"an end one day before the start", Variant::fromDate(day), Variant::fromDate(day + 3), "F_EPIEDATE",
         Variant::fromDate(day - 1), end382},
        {"any start while there is no end",
         Variant::fromDate(day),
         Variant::null(),
         "F_EPISDATE",
         Variant::fromDate(day + 400),
         {}},
        {"any end while there is no start",
         Variant::null(),
         Variant::fromDate(day),
         "F_EPIEDATE",
         Variant::fromDate(day - 400),
         {}},
        {"a start that is no date",
         Variant::fromDate(day - 3),
         Variant::fromDate(day),
         "F_EPISDATE",
         Variant::fromString(QStringLiteral("soon")),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)items().UndoRecord();
        // Cleared after the undo of the previous case, so that only messages of this case are
        // compared.
        shown.clear();
        setItem("F_EPISDATE", c.start);
        setItem("F_EPIEDATE", c.end);
        // Read after both dates are set, since a refused change must leave exactly this text in
        // the field.
        const QString before = item(c.field);
        const bool refused = items().Modify(QString::fromLatin1(c.field), c.value);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
            // For a text only the absence of an order message is checked, not whether Modify took
            // it. Leaving here also keeps the text away from the toDate call below.
            if (c.value.isString())
                continue; // the field's own format decides about a text that is no date
            EXPECT_FALSE(refused);
            // The item's dates are days: a time of day given with one is not kept.
            EXPECT_EQ(item(c.field), Variant::fromDate(std::floor(c.value.toDate().value())).displayText());
        } else {
            EXPECT_TRUE(refused);
            // Comparing the whole list also demands that the refusal is reported once, not twice.
            EXPECT_EQ(shown, QStringList{c.message});
            EXPECT_EQ(item(c.field), before) << "the old value stays";
        }
    }
}

// Whether the type can be changed depends on the current item and is decided anew on every move:
// type 9 with at least one night locks it, type 9 without nights and other types do not.
TEST_F(ClsExpenseItemsTest, AHotelItemWithNightsKeepsItsType)
{
    const QString hotelNights = addItem(m_report, 100);
    const QString hotelEmpty = addItem(m_report, 50);
    const QString lunch = addItem(m_report, 12);
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSITEM SET F_EPITYPEIDX = 9 WHERE F_EPIID IN ('%1', '%2')")
                            .arg(hotelNights, hotelEmpty)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSITEM SET F_EPITYPEIDX = 3 WHERE F_EPIID = '%1'").arg(lunch)));
    // This single row is the only difference between the two hotel items that matters here.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_ROOMRATE) "
                                       "VALUES ('night-1', '%1', 100)")
                            .arg(hotelNights)));
    openOn(m_report);
    ASSERT_EQ(items().Rows(), 3);
    // The first item comes again at the end: after two editable items the lock has to return, just
    // as it had to be lifted between them.
    const struct {
        QString key;
        bool editable;
    } cases[] = {{hotelNights, false}, {hotelEmpty, true}, {lunch, true}, {hotelNights, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        goTo(c.key);
        // The type's number and its name are two fields for one choice; if only one were locked,
        // the type could still be changed through the other.
        for (const char* name : {"F_EPITYPEIDX", "EPITYPE_NAME"})
            EXPECT_EQ(records::RecordController::fieldOf(items(), QLatin1String(name))->Edit, c.editable) << name;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // The amount of a hotel item with nights is their sum: a typed one is refused, saying so, rather
    // than taken and overwritten when the nights are totalled. Other items take it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        goTo(c.key);
        shown.clear();
        // The amount follows the same condition as the type, so the same table serves: 300 is
        // refused for the item with a night and taken for the other two.
        const bool refused = items().Modify(QStringLiteral("F_EPIAMOUNT"), Variant::fromString(QStringLiteral("300")));
        EXPECT_EQ(refused, !c.editable);
        EXPECT_EQ(shown.join(u'\n').contains(QLatin1String("sum of its nights")), !c.editable) << shown.join(u'\n').toStdString();
        (void)items().UndoRecord();
    }
    shown.clear();
    // Without the nights' view every question about nights fails and says so: it is asked for the
    // hotel items only, and a failed question leaves the type editable.
    ASSERT_TRUE(execute(QStringLiteral("DROP VIEW VW_HOTELEPI")));
    // The loop above ended on the item with nights, so each goTo here is a real move to another
    // row.
    const struct {
        QString key;
        bool asked;
    } asks[] = {{lunch, false}, {hotelNights, true}, {lunch, false}};
    for (const auto& c : asks) {
        SCOPED_TRACE(c.key.toStdString());
        // The question is asked during the move, so the list has to be emptied before goTo.
        shown.clear();
        goTo(c.key);
        EXPECT_EQ(shown.isEmpty(), !c.asked) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(records::RecordController::fieldOf(items(), QStringLiteral("F_EPITYPEIDX"))->Edit);
    }
}

// UpdateRecord on the item does the whole save: it stores the item, then its contacts under the
// key the item got, and commits once at the end.
TEST_F(ClsExpenseItemsTest, ANewItemIsStoredWithItsContactsInOneTransaction)
{
    const QString ann = contact(QStringLiteral("Ann")), bo = contact(QStringLiteral("Bo")),
                  cy = contact(QStringLiteral("Cy"));
    openOn(m_report);
    ASSERT_FALSE(items().NewRecord());
    ASSERT_FALSE(
        items().Modify(QStringLiteral("F_EPIDESCRIPT"), Variant::fromString(QStringLiteral("Taxi to the fair"))));
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPIAMOUNT"), Variant::fromCurrency(Currency::fromLong(40))));
    for (const QString& id : {ann, bo, cy})
        addContact(id);
    // The data source marks the first contact added; with that mark taken off none is marked, and
    // the current contact becomes the item's main one.
    datasource::ClsRecordset& buffer = m_items.ContactsRecordset;
    datasource::ClsFields* flag = records::RecordController::fieldOf(buffer, QStringLiteral("F_ISPRIMARY"));
    for (qint32 row = 1; row <= 3; ++row)
        (void)flag->SetValue(Variant::fromBoolean(false), row);
    // Row 2 is neither the first nor the last contact, so a main contact chosen by either of those
    // positions would show.
    buffer.setAbsolutePosition(2);
    // The contact is read back from the row instead of taken to be the second one added; the
    // expected marks below are built from it.
    const QString current = records::RecordController::valueOf(buffer, QStringLiteral("F_CNTCTID")).displayText();
    ASSERT_EQ(items().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = item("F_EPIID");
    ASSERT_FALSE(key.isEmpty());
    // After the save the controller's value is the new key, not the empty text of an unsaved item.
    EXPECT_EQ(m_items.GetValue(), Variant::fromString(key));
    // No WHERE clause: exactly one item may exist. Columns are joined by slashes and rows by
    // commas.
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_EPID, F_EPIDESCRIPT, F_EPIAMOUNT, F_CREATORID, "
                                                   "F_EPIORGCURRIDX, F_ORGCHARGENO FROM TBLEXPNSITEM")),
              QStringList({m_report, QStringLiteral("Taxi to the fair"), QStringLiteral("40"), QStringLiteral("5"),
                           m_usd, QStringLiteral("CH-7")})
                  .join(u'/'));
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_EPIID, F_CNTCTID, F_ISPRIMARY FROM TBLEPIVSCNTCT "
                                                   "ORDER BY F_CNTCTID")),
              QStringList({key + u'/' + ann + (ann == current ? QStringLiteral("/True") : QStringLiteral("/False")),
                           key + u'/' + bo + (bo == current ? QStringLiteral("/True") : QStringLiteral("/False")),
                           key + u'/' + cy + (cy == current ? QStringLiteral("/True") : QStringLiteral("/False"))})
                  .join(u','));
    // The database keeps the report's total.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EPTTAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(m_report)),
              QStringLiteral("40"));
    // The item comes first because every link row carries its key. One begin and one commit
    // enclose all the writes.
    EXPECT_EQ(changes(),
              (QStringList{QStringLiteral("begin"), QStringLiteral("insert TBLEXPNSITEM"),
                           QStringLiteral("insert TBLEPIVSCNTCT"), QStringLiteral("insert TBLEPIVSCNTCT"),
                           QStringLiteral("insert TBLEPIVSCNTCT"), QStringLiteral("update TBLEPIVSCNTCT"),
                           QStringLiteral("commit")}));
}

// An item typed right after a new report was made belongs to that report: while the report is not
// stored no item can be begun (nothing typed is shown that could not be saved), and once it is the
// item is stored under the key the report got.
TEST_F(ClsExpenseItemsTest, AnItemTypedRightAfterANewReportIsStoredWithIt)
{
    openOn(m_report);
    // Compared again at the end, where exactly one more item may exist: the refused attempt below
    // must not leave a row behind.
    const QString before = scalar(QStringLiteral("SELECT COUNT(*) FROM TBLEXPNSITEM"));
    ASSERT_FALSE(ds().NewRecord());
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_EPTITLE"), Variant::fromString(QStringLiteral("Fair in Lyon"))));
    EXPECT_TRUE(items().NewRecord()) << "an item of a report not stored yet";
    // A refused NewRecord must not leave the items in a half begun record either.
    EXPECT_NE(items().EditStatus(), Enum_EditStatus::E_AddNew);
    // Storing the report gives it its key. The same NewRecord that was refused above succeeds
    // after this.
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString report = field("F_EPID");
    ASSERT_FALSE(report.isEmpty());
    ASSERT_FALSE(items().NewRecord());
    EXPECT_EQ(item("F_EPID"), report);
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPIDESCRIPT"), Variant::fromString(QStringLiteral("Taxi"))));
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPIAMOUNT"), Variant::fromCurrency(Currency::fromLong(25))));
    ASSERT_EQ(items().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLEXPNSITEM")).toInt(), before.toInt() + 1);
    EXPECT_EQ(m_host.fixture().rows(
                  QStringLiteral("SELECT F_EPIDESCRIPT, F_EPIAMOUNT FROM TBLEXPNSITEM WHERE F_EPID = '%1'").arg(report)),
              QStringLiteral("Taxi/25"));
    // The list was not cleared in this test, so this covers the refused NewRecord too: it has to
    // refuse without a message.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsExpenseItemsTest, AFailureAtTheSecondContactLeavesNeitherItemNorContacts)
{
    // The condition counts the links the item already has when another comes in. For the first
    // contact that is 0 and the insert passes; for the second it is 1 and the insert is refused,
    // when the item and one link are already written in the transaction.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("one_link"), QStringLiteral("TBLEPIVSCNTCT"), QStringLiteral("INSERT"),
                                  QStringLiteral("one contact only"),
                                  QStringLiteral("(SELECT count(*) FROM TBLEPIVSCNTCT AS L WHERE L.F_EPIID = "
                                                 "NEW.F_EPIID) >= 1"))
                    .ok());
    openOn(m_report);
    ASSERT_FALSE(items().NewRecord());
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPIAMOUNT"), Variant::fromCurrency(Currency::fromLong(40))));
    for (const char* name : {"Ann", "Bo", "Cy"})
        addContact(contact(QLatin1String(name)));
    EXPECT_EQ(items().UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(items().EditStatus(), Enum_EditStatus::E_AddNew) << "the new item stays for another try";
    // The key given during the failed save has to go as well, or the item would look stored and
    // the next try could not insert it as new.
    EXPECT_EQ(item("F_EPIID"), QString());
    // The insert of the item itself had succeeded, as the log below shows; only the rollback takes
    // it out again.
    EXPECT_EQ(count(QStringLiteral("TBLEXPNSITEM")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLEPIVSCNTCT")), QStringLiteral("0"));
    // Reported by the contacts step and by the item's save.
    ASSERT_EQ(shown.size(), 2);
    // The contacts step reports first, and its message has to carry the database's own reason.
    EXPECT_TRUE(shown.first().contains(QStringLiteral("one contact only"))) << shown.first().toStdString();
    // The refused insert is not in the log; the server rolls back at once, then the client.
    EXPECT_EQ(
        changes(),
        (QStringList{QStringLiteral("begin"), QStringLiteral("insert TBLEXPNSITEM"),
                     QStringLiteral("insert TBLEPIVSCNTCT"), QStringLiteral("rollback"), QStringLiteral("rollback")}));
}

// The second of two items is changed and then deleted, so a write that went by position or without
// a key would show in the first one.
TEST_F(ClsExpenseItemsTest, ChangedAndDeletedItemsAreWrittenByTheirKey)
{
    const QString first = addItem(m_report, 10);
    const QString second = addItem(m_report, 20);
    openOn(m_report);
    // Setting IDValue and opening again is how the tests move to a given item; MyOpenRecordset
    // answers 0 on success.
    m_items.IDValue = Variant::fromString(second);
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPICITY"), Variant::fromString(QStringLiteral("Lyon"))));
    ASSERT_EQ(items().UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The answer has to be queued before DeleteRecord, which asks its question while it runs.
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    (void)items().DeleteRecord();
    EXPECT_NE(items().EditStatus(), Enum_EditStatus::E_Delete) << "No keeps the item";
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    // DeleteRecord only marks the item; the row leaves the database with the UpdateRecord that
    // follows.
    ASSERT_FALSE(items().DeleteRecord());
    ASSERT_EQ(items().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_EPIID, COALESCE(F_EPICITY, '-') FROM TBLEXPNSITEM")),
              first + QStringLiteral("/-"));
    // The total was 10 + 20 and must drop to 10 with the deleted item.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EPTTAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(m_report)),
              QStringLiteral("10"));
    // One question for each DeleteRecord; saving the deletion asks nothing more.
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Are you sure to delete this record?"));
}

// MyExitRecordset keeps IDValue, so the next open returns to the item, while MyCloseRecordset
// empties it, so the next open starts at row 1.
TEST_F(ClsExpenseItemsTest, LeavingAndComingBackLandsOnTheSameItem)
{
    (void)addItem(m_report, 10);
    const QString second = addItem(m_report, 20);
    const QString other = addReport(QStringLiteral("Other"), kRunner);
    const QString elsewhere = addItem(other, 5);
    openOn(m_report);
    // Two items are needed: with one, every open would land on it and prove nothing about the
    // remembered key.
    ASSERT_EQ(items().Rows(), 2);
    m_items.IDValue = Variant::fromString(second);
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    ASSERT_EQ(item("F_EPIID"), second);
    m_items.MyExitRecordset();
    EXPECT_EQ(m_items.IDValue, Variant::fromString(second));
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    EXPECT_EQ(item("F_EPIID"), second);
    // Another current report reads its own items.
    ds().setAbsolutePosition(ds().AbsolutePosition() == 1 ? 2 : 1);
    ASSERT_EQ(field("F_EPID"), other);
    // No open is called here: moving to another report is enough to load its items.
    ASSERT_EQ(items().Rows(), 1);
    EXPECT_EQ(item("F_EPIID"), elsewhere);
    // Closed, the item is forgotten.
    m_items.MyCloseRecordset();
    EXPECT_EQ(m_items.IDValue, Variant::fromString(QString()));
    openOn(m_report);
    EXPECT_EQ(items().AbsolutePosition(), 1);
    // Only a filled key is asked for, as the test does not rely on which item comes first.
    EXPECT_NE(item("F_EPIID"), QString());
    // In query mode the controller answers no item.
    ASSERT_FALSE(items().NewQuery());
    EXPECT_EQ(m_items.GetValue(), Variant::fromString(QString()));
    (void)items().CancelQuery();
}

// RefreshTotal first saves the item and the report, then copies the totals the database worked out
// into the current report. If the save fails it rolls back and reads the reports again. The fetch
// counter tells the two ways apart.
TEST_F(ClsExpenseItemsTest, RefreshTotalCopiesTheDatabasesTotals)
{
    (void)addItem(m_report, 10);
    const QString second = addItem(m_report, 20);
    const QString alices = addReport(QStringLiteral("Alice's"), kAlice);
    (void)addItem(alices, 7);
    FetchCounter counter;
    ds().addListener(&counter);

    // Saved item and report, then the totals of the database.
    openOn(m_report);
    m_items.IDValue = Variant::fromString(second);
    ASSERT_EQ(m_items.MyOpenRecordset(), 0);
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPIAMOUNT"), Variant::fromCurrency(Currency::fromLong(25))));
    // A wrong total on purpose: 35 can only appear if RefreshTotal replaces it.
    setField("F_EPTTAMOUNT", Variant::fromCurrency(Currency::fromLong(1)));
    // Opening and moving may have fetched already, so counting starts right before the call.
    counter.fetches = 0;
    m_items.RefreshTotal();
    // 10 from the first item and the 25 just typed, so the unsaved change must have reached the
    // database before the total was read.
    EXPECT_EQ(field("F_EPTTAMOUNT"), QStringLiteral("35"));
    EXPECT_EQ(field("F_EPPAYAMOUNT"), QStringLiteral("35"));
    // The totals are written into the open record; reading the list again is kept for the failure
    // cases.
    EXPECT_EQ(counter.fetches, 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // An item the database refuses: nothing read, rolled back, the reports read again.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_items"), QStringLiteral("TBLEXPNSITEM"), QStringLiteral("UPDATE"),
                                  QStringLiteral("no item changes"))
                    .ok());
    ASSERT_FALSE(items().Modify(QStringLiteral("F_EPIAMOUNT"), Variant::fromCurrency(Currency::fromLong(99))));
    // Wrong again, so that the 35 below has to come from the second reading. Had the 99 been
    // stored, it would be 109.
    setField("F_EPTTAMOUNT", Variant::fromCurrency(Currency::fromLong(1)));
    m_items.RefreshTotal();
    EXPECT_EQ(counter.fetches, 1);
    EXPECT_EQ(field("F_EPTTAMOUNT"), QStringLiteral("35"));
    // The failed save must not leave its transaction open for later work.
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    ASSERT_TRUE(m_host.fixture().dropRefusal(QStringLiteral("no_items"), QStringLiteral("TBLEXPNSITEM")).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EPIAMOUNT FROM TBLEXPNSITEM WHERE F_EPIID = '%1'").arg(second)),
              QStringLiteral("25"));

    // A report the own list does not hold is not found.
    shown.clear();
    // The list is opened with scope 3 here, not the default of the other parts, to reach a report
    // that belongs to someone else.
    openOn(alices, 3);
    counter.fetches = 0;
    m_items.RefreshTotal();
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Refresh Total|No record(s) can be found.")});
    EXPECT_EQ(counter.fetches, 1);
    // The counter lives on this function's stack, so the recordset must let go of it before the
    // test ends.
    ds().removeListener(&counter);
}

// The sign is copied to each item as soon as the report's field changes, before anything is saved,
// and to all rows, not just the current one.
TEST_F(ClsExpenseItemsTest, TheReportsTotalSignIsEveryItems)
{
    (void)addItem(m_report, 10);
    (void)addItem(m_report, 20);
    openOn(m_report);
    ASSERT_EQ(items().Rows(), 2);
    // Takes every field of a row as name=value except the sign, so that any side effect on another
    // field shows up as a difference.
    const auto snapshot = [this](qint32 row) {
        QStringList values;
        for (datasource::ClsFields* f : items().NewEnum()) {
            if (f->Name != QLatin1String("EPCURR_SIGN"))
                values << f->Name + u'=' + f->GetValue(row).displayText();
        }
        return values;
    };
    const QStringList before1 = snapshot(1), before2 = snapshot(2);
    ASSERT_FALSE(ds().Modify(QStringLiteral("TTCURR_SIGN"), Variant::fromString(QStringLiteral("£"))));
    EXPECT_EQ(item("EPCURR_SIGN", 1), QStringLiteral("£"));
    EXPECT_EQ(item("EPCURR_SIGN", 2), QStringLiteral("£"));
    EXPECT_EQ(snapshot(1), before1);
    EXPECT_EQ(snapshot(2), before2);
    // Another report field leaves the items alone.
    ASSERT_FALSE(ds().Modify(QStringLiteral("TTCURR_CODE"), Variant::fromString(QStringLiteral("GBP"))));
    // Only the sign is passed on: the report's code is now GBP, the item still shows USD.
    EXPECT_EQ(item("EPCURR_CODE", 1), QStringLiteral("USD"));
    (void)ds().UndoRecord();
}

} // namespace
} // namespace qv::expenses::test
