// The hotel nights controller against a running data server: the nights read only for a stored item
// of a hotel type (and again for another item, with its lock), the night dates kept within the
// item's dates, what a new or copied night takes from its item, a new night saved with its contacts
// (and nothing of it, reported once, after a failure), the item's total read back after its nights
// were saved, the item's currency shown in every night, and the night fields' editors.
#include "expenseitemsfixture.h"

#include "clsexpenseitemhotels.h"

#include "pickconditions.h"
#include "popupservices.h"

#include <QApplication>

namespace qv::expenses::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

// Written to F_EPITYPEIDX. Nights are expected for an item of the first type; an item of the
// second type shows none, even with a night stored for it.
constexpr qint32 kHotelType = 9;
constexpr qint32 kMealType = 3;

// m_nights works on the current row of items(): the host decides which nights are read, whether
// they are locked, which dates they may have and what a new one starts with. The tests therefore
// change the item through execute() before the items are opened, or through setItem() and
// moveToItem() afterwards, and then look at what happened to the nights.
class ClsExpenseItemHotelsTest : public ExpenseItemsServerTest {
protected:
    void SetUp() override
    {
        ExpenseItemsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_nights.setItemHost(&items());
    }
    void TearDown() override
    {
        // The nights are closed first, while the items they hang on are still there.
        m_nights.MyCloseRecordset();
        ExpenseItemsServerTest::TearDown();
    }
    ClsRecordset& nights() { return m_nights.ExpenseItemHotels; }
    // Row 0 stands for the current row, while numbers from 1 address a row directly;
    // night("F_HEPITEMID") after setAbsolutePosition(2) gives the second night's key.
    QString night(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(nights(), QLatin1String(name), row).displayText();
    }
    QString typedItem(qint32 type, double amount = 0)
    {
        const QString id = addItem(m_report, amount);
        // The item comes without a type, so that is written afterwards. EXPECT is used because a
        // fatal assertion may only stand in a function that returns nothing.
        EXPECT_TRUE(execute(
            QStringLiteral("UPDATE TBLEXPNSITEM SET F_EPITYPEIDX = %1 WHERE F_EPIID = '%2'").arg(type).arg(id)));
        return id;
    }
    // date goes into the statement as it stands, so it is SQL text: NULL by default, or what
    // dayValue() returns. The counter gives every row a key of its own, such as night-3, even when
    // the nights belong to different items.
    void addNight(const QString& item, double rate, const QString& date = QStringLiteral("NULL"))
    {
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_HEPIDATE, F_ROOMRATE) "
                                           "VALUES ('night-%1', '%2', %3, %4)")
                                .arg(++m_made)
                                .arg(item, date)
                                .arg(rate)));
    }
    void moveToItem(const QString& key)
    {
        // Rows count from 1. Setting the position is what makes open nights be read again for the
        // new item, so this helper also triggers the reading that the tests look at. The check
        // after the loop catches a key that is in no row.
        for (qint32 row = 1; row <= items().Rows(); ++row) {
            if (item("F_EPIID", row) == key)
                items().setAbsolutePosition(row);
        }
        ASSERT_EQ(item("F_EPIID"), key);
    }
    // Opens the report, its items on item and the nights of item.
    void openNights(const QString& itemKey)
    {
        // The order matters: the items must be open to be moved in, and the nights are read for
        // whichever item is current at that moment.
        openOn(m_report);
        moveToItem(itemKey);
        ASSERT_EQ(m_nights.MyOpenRecordset(), 0);
    }
    void addBufferedContact(const QString& id, bool primary)
    {
        // Contacts of a new night wait in this recordset and get their link rows in TBLHEPIVSCNTCT
        // when the night itself is saved, since before that there is no night key to link them to.
        ClsRecordset& c = m_nights.ContactsRecordset;
        ASSERT_FALSE(c.NewRecord());
        ASSERT_FALSE(
            records::RecordController::fieldOf(c, QStringLiteral("F_CNTCTID"))->SetValue(Variant::fromString(id), 0));
        ASSERT_FALSE(records::RecordController::fieldOf(c, QStringLiteral("F_ISPRIMARY"))
                         ->SetValue(Variant::fromBoolean(primary), 0));
        ASSERT_EQ(c.UpdateRecord(), Enum_EditRecord::E_Succeed);
    }

    ClsExpenseItemHotels m_nights;
};

TEST_F(ClsExpenseItemHotelsTest, NightsAreReadOnlyForAStoredHotelItemAndAgainForAnotherItem)
{
    const QString hotel = typedItem(kHotelType);
    const QString meal = typedItem(kMealType);
    const QString untyped = addItem(m_report, 5);
    addNight(hotel, 80);
    addNight(hotel, 20);
    addNight(meal, 1); // a night of a non-hotel item is never shown
    openNights(hotel);
    EXPECT_EQ(m_nights.HostKeyField(), QStringLiteral("F_EPIID"));
    EXPECT_EQ(nights().Rows(), 2);
    // isOpen() tells a read that went to the server from a list that is merely empty; Rows() alone
    // could not.
    EXPECT_TRUE(nights().SFRecordset.isOpen());
    EXPECT_FALSE(nights().Locked());

    // Moving in the items reads the nights of the item moved to.
    const struct {
        QString key;
        // Rows expected after each move. The meal has a stored night and still gives 0; returning
        // to the hotel gives 2 again, so the list is read anew and not just emptied once.
        qint32 rows;
    } moves[] = {{meal, 0}, {untyped, 0}, {hotel, 2}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.key.toStdString());
        moveToItem(m.key);
        EXPECT_EQ(nights().Rows(), m.rows);
        // Only the hotel item's read reaches the server.
        EXPECT_EQ(nights().SFRecordset.isOpen(), m.key == hotel);
    }

    // An items list in query mode or without rows reads nothing.
    ASSERT_FALSE(items().NewQuery());
    ASSERT_EQ(m_nights.MyOpenRecordset(), 0);
    EXPECT_EQ(nights().Rows(), 0);
    EXPECT_FALSE(nights().SFRecordset.isOpen());
    ASSERT_FALSE(items().CancelQuery());
    const QString empty = addReport(QStringLiteral("Empty"), kRunner);
    openOn(empty);
    ASSERT_EQ(items().Rows(), 0);
    ASSERT_EQ(m_nights.MyOpenRecordset(), 0);
    EXPECT_EQ(nights().Rows(), 0);
    EXPECT_FALSE(nights().SFRecordset.isOpen());
    EXPECT_EQ(m_nights.UpdateTotal(), false) << "no items: nothing to do";
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsExpenseItemHotelsTest, TheNightsAreLockedWhileTheItemCannotBeChangedAndLandOnTheRememberedNight)
{
    const QString hotel = typedItem(kHotelType);
    addNight(hotel, 80);
    addNight(hotel, 20);
    openNights(hotel);
    nights().setAbsolutePosition(2);
    const QString second = night("F_HEPITEMID");
    // MyExitRecordset() notes the key of the current night in IDValue, and the next open looks for
    // it. The move back to the first row in between matters: landing on the second night then
    // cannot come from the position merely having stayed.
    m_nights.MyExitRecordset();
    EXPECT_EQ(m_nights.IDValue.displayText(), second);
    nights().setAbsolutePosition(1);
    ASSERT_EQ(m_nights.MyOpenRecordset(), 0);
    EXPECT_EQ(night("F_HEPITEMID"), second);
    EXPECT_EQ(m_nights.GetValue().displayText(), second);

    // A report submitted for audit cannot be changed: neither its items nor their nights.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_LOCKED = 1 WHERE F_EPID = '%1'").arg(m_report)));
    // The lock was written directly to the database, so the items are opened again to see it;
    // reopening the nights then takes the lock over from the item.
    openOn(m_report);
    moveToItem(hotel);
    ASSERT_EQ(m_nights.MyOpenRecordset(), 0);
    ASSERT_FALSE(items().GetEdit(0));
    EXPECT_TRUE(nights().Locked());

    m_nights.MyCloseRecordset();
    EXPECT_TRUE(m_nights.HostKeyField().isEmpty());
    EXPECT_TRUE(m_nights.IDValue.displayText().isEmpty());
    EXPECT_TRUE(m_nights.GetValue().displayText().isEmpty());
}

TEST_F(ClsExpenseItemHotelsTest, ANightStaysWithinTheItemsDatesBoundsIncluded)
{
    // Dates are day numbers whose fraction is the time: start + 0.5 is noon of the first day, end
    // + 0.75 is six in the evening of the last.
    const double start = 46100;
    const double end = 46103;
    const QString hotel = typedItem(kHotelType);
    addNight(hotel, 80, dayValue(start + 1));
    const QString refusal = QStringLiteral(
        "info|Error|The value  for field  'Start Date' is required to be >='Start Date' and <='End Date'.");
    const struct {
        const char* name;
        Variant start, end;
        Variant value;
        // True when the value raises no message. Bounds are compared by day: 46100 is taken for a
        // start of 46100.5, although it is the smaller number, and 46103.75 for an end of 46103,
        // while 46099 and 46104 are refused. A null bound sets no limit on its side.
        bool taken;
    } cases[] = {
        {"on the start", Variant::fromDate(start), Variant::fromDate(end), Variant::fromDate(start), true},
        {"on the end", Variant::fromDate(start), Variant::fromDate(end), Variant::fromDate(end), true},
        // The first night at midnight of an item that starts at noon, the last one later that day than the end.
        {"on the start's day, before its time", Variant::fromDate(start + 0.5), Variant::fromDate(end),
         Variant::fromDate(start), true},
        {"on the end's day, after its time", Variant::fromDate(start), Variant::fromDate(end),
         Variant::fromDate(end + 0.75), true},
        {"a day before the start", Variant::fromDate(start), Variant::fromDate(end), Variant::fromDate(start - 1), false},
        {"a day after the end", Variant::fromDate(start), Variant::fromDate(end), Variant::fromDate(end + 1), false},
        {"only a start: later than any end", Variant::fromDate(start), Variant::null(), Variant::fromDate(end + 30),
         true},
        {"only a start: before it", Variant::fromDate(start), Variant::null(), Variant::fromDate(start - 1), false},
        {"only an end: after it", Variant::null(), Variant::fromDate(end), Variant::fromDate(end + 1), false},
        {"no bounds: any date", Variant::null(), Variant::null(), Variant::fromDate(start - 400), true},
        {"a text that is no date", Variant::fromDate(start), Variant::fromDate(end),
         Variant::fromString(QStringLiteral("soon")), true},
    };
    openNights(hotel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setItem("F_EPISDATE", c.start);
        setItem("F_EPIEDATE", c.end);
        const Variant before = records::RecordController::valueOf(nights(), QStringLiteral("F_HEPIDATE"));
        // Modify() is judged by its effects instead of its return value: the messages shown and
        // the date left in the night. A refusal must give exactly one message, hence the empty
        // list beforehand.
        shown.clear();
        (void)nights().Modify(QStringLiteral("F_HEPIDATE"), c.value);
        const Variant after = records::RecordController::valueOf(nights(), QStringLiteral("F_HEPIDATE"));
        if (c.taken) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(shown, QStringList{refusal});
            // before is the stored 46101 in each round, because UndoRecord() at the end takes back
            // a date that was accepted.
            EXPECT_EQ(after.displayText(), before.displayText()) << "the old value stays";
        }
        (void)nights().UndoRecord();
    }
}

TEST_F(ClsExpenseItemHotelsTest, ANewNightTakesTheItemsValuesAndACopyStartsWithoutContacts)
{
    const QString account = addAccount(QStringLiteral("Hotel Co"), kRunner);
    const QString hotel = typedItem(kHotelType);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES "
                                       "('opp-h', 'Stay', '%1')")
                            .arg(account)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLEXPNSITEM SET F_ACCID = '%1', F_OPPID = 'opp-h', F_ORGCHARGENO = "
                                       "'CH-9', F_EPIORGCURRIDX = %2 WHERE F_EPIID = '%3'")
                            .arg(account, m_usd, hotel)));
    addNight(hotel, 80);
    openNights(hotel);
    // With a contact in the buffer, the count of 0 after NewRecord() shows that the list was
    // emptied for the new night and not that it was never filled.
    addBufferedContact(contact(QStringLiteral("Left")), true);
    ASSERT_FALSE(nights().NewRecord());
    const struct {
        const char* field;
        QString value;
    } expected[] = {{"F_EPIID", hotel},          {"F_ORGCHARGENO", QStringLiteral("CH-9")},
                    {"F_ACCID", account},        {"ACC_SNAME", QStringLiteral("Hotel Co")},
                    {"F_OPPID", QStringLiteral("opp-h")}, {"OPP_NAME", QStringLiteral("Stay")},
                    {"EPICURR_CODE", QStringLiteral("USD")}};
    for (const auto& e : expected)
        EXPECT_EQ(night(e.field), e.value) << e.field;
    EXPECT_EQ(m_nights.ContactsRecordset.Rows(), 0);
    (void)nights().UndoRecord();

    addBufferedContact(contact(QStringLiteral("Right")), true);
    // Unlike a new night, a copy starts from the night it was made of, so 80 stays; the contacts
    // are the exception and do not come along.
    ASSERT_FALSE(nights().CopyRecord());
    EXPECT_EQ(night("F_ROOMRATE"), QStringLiteral("80")) << "a copy keeps its own values";
    EXPECT_EQ(m_nights.ContactsRecordset.Rows(), 0);
    (void)nights().UndoRecord();

    // Another account drops the opportunity, which belongs to an account.
    ASSERT_FALSE(nights().Modify(QStringLiteral("F_ACCID"), Variant::fromString(account)));
    EXPECT_TRUE(night("F_OPPID").isEmpty());
    EXPECT_TRUE(night("OPP_NAME").isEmpty());
    (void)nights().UndoRecord();
}

TEST_F(ClsExpenseItemHotelsTest, ANewNightIsStoredWithItsContactsTheMainOnePrimary)
{
    const QString hotel = typedItem(kHotelType);
    openNights(hotel);
    const QString a = contact(QStringLiteral("Ames")), b = contact(QStringLiteral("Bell")),
                  c = contact(QStringLiteral("O'Hara"));
    ASSERT_FALSE(nights().NewRecord());
    // The primary contact stands in the middle, so neither the first nor the last row can pass for
    // it by position.
    addBufferedContact(a, false);
    addBufferedContact(b, true);
    addBufferedContact(c, false);
    ASSERT_FALSE(nights().Modify(QStringLiteral("F_ROOMRATE"), Variant::fromCurrency(Currency::fromLong(80))));
    ASSERT_EQ(nights().UpdateRecord(), Enum_EditRecord::E_Succeed);
    const QString key = night("F_HEPITEMID");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(count(QStringLiteral("TBLHOTELEPI"), QStringLiteral("F_HEPITEMID = '%1'").arg(key)), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("TBLHEPIVSCNTCT"), QStringLiteral("F_HEPITEMID = '%1'").arg(key)),
              QStringLiteral("3"));
    // group_concat joins the keys of all primary links, so the comparison fails both when another
    // contact is primary and when more than one is.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_CNTCTID) FROM TBLHEPIVSCNTCT WHERE F_HEPITEMID = '%1' AND "
                                    "F_ISPRIMARY = 1")
                         .arg(key)),
              b);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // A contact link the database refuses: reported once, and nothing of the night is kept.
    ASSERT_TRUE(m_host.fixture()
                    .refuseWrites(QStringLiteral("no_links"), QStringLiteral("TBLHEPIVSCNTCT"), QStringLiteral("INSERT"),
                                  QStringLiteral("no night contacts"))
                    .ok());
    ASSERT_FALSE(nights().NewRecord());
    addBufferedContact(a, true);
    // The refusal concerns the contact links, not TBLHOTELEPI. The item must still have just the
    // one night saved before: the new one may not stay behind without its contact.
    ASSERT_NE(nights().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_EQ(count(QStringLiteral("TBLHOTELEPI"), QStringLiteral("F_EPIID = '%1'").arg(hotel)), QStringLiteral("1"));
    EXPECT_TRUE(night("F_HEPITEMID").isEmpty()) << "no key written for a night not stored";
    (void)nights().UndoRecord();
    ASSERT_TRUE(m_host.fixture().dropRefusal(QStringLiteral("no_links"), QStringLiteral("TBLHEPIVSCNTCT")).ok());
}

TEST_F(ClsExpenseItemHotelsTest, TheItemsTotalIsReadBackAfterItsNightsWereSaved)
{
    // The item starts with an amount of 1, so the 100 seen later has to be 80 + 20 from the
    // nights.
    const QString hotel = typedItem(kHotelType, 1);
    openNights(hotel);
    // No night is saved by an explicit UpdateRecord() here. Two rows are expected in the table
    // once UpdateTotal() has returned, so pending nights have to be stored by then, and the item's
    // total read after that.
    for (const int rate : {80, 20}) {
        ASSERT_FALSE(nights().NewRecord());
        ASSERT_FALSE(nights().Modify(QStringLiteral("F_ROOMRATE"), Variant::fromCurrency(Currency::fromLong(rate))));
    }
    EXPECT_FALSE(m_nights.UpdateTotal());
    EXPECT_EQ(item("F_EPIAMOUNT"), QStringLiteral("100"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_EPIAMOUNT FROM TBLEXPNSITEM WHERE F_EPIID = '%1'").arg(hotel)),
              QStringLiteral("100"));
    EXPECT_EQ(count(QStringLiteral("TBLHOTELEPI"), QStringLiteral("F_EPIID = '%1'").arg(hotel)), QStringLiteral("2"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // The item gone from the database: 367 under 366, rolled back, the items read again.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLHOTELEPI WHERE F_EPIID = '%1'").arg(hotel)));
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLEXPNSITEM WHERE F_EPIID = '%1'").arg(hotel)));
    // true reports the failure. The items were opened before the deletion and still hold the
    // vanished row until UpdateTotal() reads them again, which leaves 0 rows, as it was the
    // report's only item.
    EXPECT_TRUE(m_nights.UpdateTotal());
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Refresh Total|No record(s) can be found.")});
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_EQ(items().Rows(), 0) << "the items were read again";
}

TEST_F(ClsExpenseItemHotelsTest, TheItemsCurrencySignIsEveryNights)
{
    const QString hotel = typedItem(kHotelType);
    addNight(hotel, 80);
    addNight(hotel, 20);
    openNights(hotel);
    // Code first, sign second: a change of CURR_SIGN is what carries both values into the nights.
    // After the code alone, night 1 does not show GBP; after the sign, both nights show GBP and £.
    setItem("CURR_CODE", Variant::fromString(QStringLiteral("GBP")));
    EXPECT_NE(night("EPICURR_CODE", 1), QStringLiteral("GBP")) << "another column leaves the nights alone";
    setItem("CURR_SIGN", Variant::fromString(QStringLiteral("£")));
    for (qint32 row = 1; row <= 2; ++row) {
        EXPECT_EQ(night("EPICURR_SIGN", row), QStringLiteral("£"));
        EXPECT_EQ(night("EPICURR_CODE", row), QStringLiteral("GBP"));
    }
}

TEST_F(ClsExpenseItemHotelsTest, TheNightFieldsOpenTheirEditorsTheAmountsAndContactsOnlyOutsideQueryMode)
{
    recordPops({QStringLiteral("FrmPopPickNew"), QStringLiteral("FrmPopText"), QStringLiteral("FrmPopDateTime"),
                QStringLiteral("FrmPopCurrency"), QStringLiteral("FrmPopNewDelete"), QStringLiteral("FrmPopPick")});
    accounts::test::FakeRights rights;
    popups::setPopupRights(&rights);
    const QString account = addAccount(QStringLiteral("O'Hara Inn"), kRunner);
    const QString hotel = typedItem(kHotelType);
    addNight(hotel, 80);
    openNights(hotel);
    QWidget parent;
    controls::Rect rect{1000, 1000, 3000, 1300};
    // Queued events are run before the list is cleared, so nothing left from the previous pop-up
    // counts for this click.
    const auto click = [&](const char* field) {
        QApplication::processEvents();
        opened.clear();
        m_nights.ButtonEvents(QLatin1String(field), rect, &parent);
    };
    const struct {
        const char* field;
        const char* opens;
        const char* titles; // the currency pop-up's titles, the contacts' kind
        bool inQuery;
    } cases[] = {
        {"F_HEPIDATE", "FrmPopDateTime", "", true},
        {"F_ROOMRATE", "FrmPopCurrency", "ExpenseItemHotelRoomRate", false},
        {"F_ROOMTAX", "FrmPopCurrency", "ExpenseItemHotelRoomTax", false},
        {"F_OTHERTAX", "FrmPopCurrency", "ExpenseItemHotelOtherTaxes", false},
        {"F_BUSINESSPHN", "FrmPopCurrency", "ExpenseItemHotelBusinessPhone", false},
        {"F_PERSONALPHN", "FrmPopCurrency", "ExpenseItemHotelPersonalPhone", false},
        {"F_BREAKFAST", "FrmPopCurrency", "ExpenseItemHotelBreakfast", false},
        {"F_LUNCH", "FrmPopCurrency", "ExpenseItemHotelLunch", false},
        {"F_DINNER", "FrmPopCurrency", "ExpenseItemHotelDinner", false},
        {"F_MISC", "FrmPopCurrency", "ExpenseItemHotelMisc", false},
        {"F_HEPIMEMO", "FrmPopText", "", true},
        {"ACC_SNAME", "FrmPopPickNew", "", true},
        {"OPP_NAME", "FrmPopPickNew", "", true},
        {"M_CONTACT_SURNAME", "FrmPopNewDelete", "10", false},
        {"F_ORGCHARGENO", "", "", false},
    };
    // The table is gone through twice, first on a normal record and then in query mode, which
    // lasts until CancelQuery() after the loop.
    for (const bool query : {false, true}) {
        if (query) {
            ASSERT_FALSE(nights().NewQuery());
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.field) + (query ? " in query mode" : ""));
            click(c.field);
            // F_ROOMRATE gives true in the first pass and false in the second; F_HEPIDATE gives
            // true in both, and F_ORGCHARGENO, with no pop-up named, false in both.
            const bool opens = *c.opens && (!query || c.inQuery);
            EXPECT_EQ(opened, opens ? QStringList{QLatin1String(c.opens)} : QStringList());
            if (opens && *c.titles) {
                EXPECT_EQ(pops.last()->m_ColumnsName.displayText(), QLatin1String(c.titles));
            }
        }
    }
    (void)nights().CancelQuery();

    // The night's account narrows the opportunities and the contacts.
    ASSERT_FALSE(nights().Modify(QStringLiteral("F_ACCID"), Variant::fromString(account)));
    click("OPP_NAME");
    EXPECT_EQ(popups::PickConditions::instance().PickOpportunityAccountID, account);
    click("M_CONTACT_SURNAME");
    EXPECT_EQ(popups::PickConditions::instance().PickContactAccountID, account);
    popups::PickConditions::instance().clear();

    // Typed text: an account found by its name (quote doubled), an emptied opportunity empties the account.
    bool cancel = false;
    controls::User user;
    qint32 mode = 0;
    QWidget* frm = nullptr;
    // Emptied first, so that the key found by the name is what fills it.
    ASSERT_FALSE(nights().Modify(QStringLiteral("F_ACCID"), Variant::null()));
    m_nights.TextEvents(&parent, QStringLiteral("ACC_SNAME"), QStringLiteral("O'Hara Inn"), rect, cancel, user, frm, mode);
    EXPECT_EQ(night("F_ACCID"), account);
    EXPECT_EQ(frm, nullptr);
    // The account that the previous call filled in is what must disappear here together with the
    // opportunity.
    m_nights.TextEvents(&parent, QStringLiteral("OPP_NAME"), QString(), rect, cancel, user, frm, mode);
    for (const char* name : {"F_OPPID", "OPP_NAME", "F_ACCID", "ACC_SNAME"})
        EXPECT_TRUE(night(name).isEmpty()) << name;
    (void)nights().UndoRecord();
    popups::setPopupRights(nullptr);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

} // namespace
} // namespace qv::expenses::test
