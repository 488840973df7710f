// The product controller against a running data server: the catalogue list holds own and
// competitors' products with their joined names, a new product reaches the database exactly as
// typed, and a product a price list names is refused deletion with the server's reason while it
// stays in the list and in the database.
#include "accountsfixture.h"

#include "clsproduct.h"

#include "clsfields.h"
#include "datahostfixture.h"
#include "frmaccountslist.h"
#include "grid.h"
#include "mdldatasource.h"
#include "mdlprocessform.h"
#include "recordsheet.h"
#include "screenregistry.h"
#include "sftext.h"
#include "language.h"

#include <QApplication>
#include <QLabel>

#include <string_view>

namespace qv::products::test {
namespace {

using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;

// Runs the product controller against a live data server and compares its two ends. A test seeds
// tables with SQL through m_host, opens m_product's recordset, edits it through ds() as the sheet
// would, and reads the outcome back with scalar(), which asks the database and not the recordset.
// Messages put to the user gather in shown, so an empty shown means nothing was reported.
// ProductScreenTest builds on this fixture, adding the list screen and rights that can be denied
// one at a time.
class ClsProductTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        // The runner keeps products in every range, as the first administrator does.
        ASSERT_TRUE(m_host.execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("7"))));
        // The rights row is written first, so it is already in the database when the base fixture
        // sets itself up.
        AccountsServerTest::SetUp();
    }
    void TearDown() override
    {
        // The recordset is closed while the base fixture is still up; m_product itself lives on
        // until the fixture object is destroyed.
        m_product.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }
    ClsRecordset& ds() { return m_product.ProductsRecordset; }
    // Rows count from 1; the default 0 reads the current record, which is what the tests want
    // after moving or saving.
    QString field(const char* name, qint32 row = 0)
    {
        return records::RecordController::valueOf(ds(), QLatin1String(name), row).displayText();
    }
    // Reads a single value straight from the database, so an edit that only reached the recordset
    // doesn't show here.
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }

    ClsProduct m_product;
};

// P2 has no type at all and still has to be listed, so the type's name and unit must be joined in
// without dropping products that lack one.
TEST_F(ClsProductTest, TheListHoldsOwnAndCompetitorsProductsWithTheirTemplateAndUnit)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Pumps', 'pcs')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDTID, F_ISCOMPETITOR) VALUES ('P1', 'Bravo pump', 'T1', 0), "
        "('P2', 'Alpha pump', NULL, 1)")));
    // MyOpenRecordset() returns 0 on success.
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    // The rows come back in name order, not in the order inserted: "Alpha pump" (P2) is row 1 and
    // "Bravo pump" (P1) row 2.
    ASSERT_EQ(ds().Rows(), 2);
    // By name.
    EXPECT_EQ(field("F_PRDNAME", 1), QStringLiteral("Alpha pump"));
    EXPECT_EQ(field("F_PRDNAME", 2), QStringLiteral("Bravo pump"));
    EXPECT_EQ(field("PRDTMPLT_NAME", 2), QStringLiteral("Pumps"));
    EXPECT_EQ(field("PRDTMPLT_UNIT", 2), QStringLiteral("pcs"));
    // Compared with the display text of a true Variant, so the stored 1 has to arrive as a boolean
    // and not as a number.
    EXPECT_EQ(field("F_ISCOMPETITOR", 1), Variant::fromBoolean(true).displayText());
}

// Types five fields into a new record, saves it, and reads each column back under the key the save
// produced.
TEST_F(ClsProductTest, ANewProductReachesTheDatabaseAsTyped)
{
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    // The edit calls return an error or nothing, hence ASSERT_FALSE for success here and at each
    // Modify().
    ASSERT_FALSE(ds().NewRecord());
    // The values are picked to break careless handling: a character outside ASCII, given as UTF-8
    // bytes, a semicolon and single quotes that must not end the SQL text, and a decimal cost that
    // has to come back as "1234.5".
    const struct {
        const char* name;
        const char* value;
    } typed[] = {{"F_PRDNAME", "Widget Pro 9 \xe5\x9e\x8b"}, {"F_PRDSPEC", "WP-9"}, {"F_PRDNO", "A-1001"},
                 {"F_DESCRIPT", "Steel housing, 2 m cable; 'quoted'"}, {"F_PRDCOST", "1234.5"}};
    for (const auto& t : typed)
        ASSERT_FALSE(ds().Modify(QString::fromLatin1(t.name), Variant::fromString(QString::fromUtf8(t.value)))) << t.name;
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // No key was typed, so a filled F_PRDID shows that saving gave the product one and put it back
    // into the current record.
    const QString key = field("F_PRDID");
    ASSERT_FALSE(key.isEmpty());
    for (const auto& t : typed)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM TBLPRODUCT WHERE F_PRDID = '%2'").arg(QLatin1String(t.name), key)),
                  QString::fromUtf8(t.value))
            << t.name;
    // Active and the own company's unless changed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ISEFFECTIVE || '/' || F_ISCOMPETITOR FROM TBLPRODUCT WHERE F_PRDID = '%1'").arg(key)),
              QStringLiteral("1/0"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Covers how typed names turn into keys: a known name sets the key, an emptied one clears it, and
// an unknown one becomes a new type on save.
TEST_F(ClsProductTest, ATypedTypeOrLineNameSetsItsKeyAndAnEmptiedOneClearsIt)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Pumps', 'pcs'), ('T2', 'Valves', 'set')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO TBLPRDLINE (F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT) VALUES ('L1', 'T2', 'Industrial line')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Valve')")));
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    // Repeats what the sheet does when a field is left: the text goes into the recordset first,
    // then TextEvents() resolves it. A cancel stays false and frm null when the name was settled
    // without holding the field or opening a picker.
    const auto type = [this](const char* fieldName, const char* text) {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        ASSERT_FALSE(ds().Modify(QString::fromLatin1(fieldName), Variant::fromString(QLatin1String(text))));
        m_product.TextEvents(nullptr, QLatin1String(fieldName), QLatin1String(text), rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel) << fieldName;
        EXPECT_EQ(frm, nullptr) << fieldName;
    };
    // "valves" has to find the stored "Valves", so names match whatever their letter case.
    type("PRDTMPLT_NAME", "valves");
    type("PRDLINE_DESCRIPT", "Industrial line");
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // One save writes both keys: type T2 from "valves" and line L1 from its description.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PRDTID || '/' || F_PRDLINEID FROM TBLPRODUCT WHERE F_PRDID = 'P1'")),
              QStringLiteral("T2/L1"));
    type("PRDTMPLT_NAME", "");
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // COALESCE turns only NULL into 'none', so this also tells a cleared key from one saved as an
    // empty string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(F_PRDTID, 'none') FROM TBLPRODUCT WHERE F_PRDID = 'P1'")),
              QStringLiteral("none"));
    // A name no type has stays as typed (no picker over an empty list) and becomes a type on save.
    type("PRDTMPLT_NAME", "Valves");
    // "Valves" has just set the key to T2, so typing an unknown name after it must take that key
    // away; otherwise the product would be saved under the old type.
    type("PRDTMPLT_NAME", "Compressors");
    EXPECT_EQ(field("PRDTMPLT_NAME"), QStringLiteral("Compressors"));
    // The key stays empty until the save, which makes the type and links the product to it.
    EXPECT_TRUE(field("F_PRDTID").isEmpty());
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.F_PRDTNAME FROM TBLPRODUCT AS P JOIN TBLPRDTMPLT AS T "
                                    "ON T.F_PRDTID = P.F_PRDTID WHERE P.F_PRDID = 'P1'")),
              QStringLiteral("Compressors"));
    // Pumps, Valves and the new Compressors: the save added exactly one type.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDTMPLT")), QStringLiteral("3"));
}

// A line name no line has ("Vacuum", none made yet) is kept as typed and becomes a line under the
// product's type on save; typed again on another product it names that line, none made twice; an
// existing name in another letter case takes the stored name.
TEST_F(ClsProductTest, ATypedNewLineIsMadeOnSaveAndNamedOnceEvenTypedTwice)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Cleaners', 'pcs')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDTID) VALUES ('P1', 'Alpha', 'T1'), ('P2', 'Bravo', 'T1')")));
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    // Same steps as leaving the line field on the sheet: store the text, then let TextEvents()
    // resolve it.
    const auto type = [this](const char* text) {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        ASSERT_FALSE(ds().Modify(QStringLiteral("PRDLINE_DESCRIPT"), Variant::fromString(QLatin1String(text))));
        m_product.TextEvents(nullptr, QStringLiteral("PRDLINE_DESCRIPT"), QLatin1String(text), rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(frm, nullptr) << "no picker over an empty list";
    };
    // Gives a product's line as "name/type". The inner join finds no row for a product without a
    // line, which is why the emptied case further down reads F_PRDLINEID directly.
    const auto lineOf = [this](const char* product) {
        return scalar(QStringLiteral("SELECT L.F_PRDLINEDESCRIPT || '/' || COALESCE(L.F_PRDTID, '') FROM TBLPRODUCT AS P "
                                     "JOIN TBLPRDLINE AS L ON L.F_PRDLINEID = P.F_PRDLINEID WHERE P.F_PRDID = '%1'")
                          .arg(QLatin1String(product)));
    };
    type("Vacuum");
    // Before the save the name only stands in the field; there is no line to match it yet.
    EXPECT_EQ(field("PRDLINE_DESCRIPT"), QStringLiteral("Vacuum"));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The new line takes over T1, the type of the product it was typed on.
    EXPECT_EQ(lineOf("P1"), QStringLiteral("Vacuum/T1"));
    // The new line's key has to come back into the current record too, not just into the database.
    EXPECT_FALSE(field("F_PRDLINEID").isEmpty());
    // Moves to Bravo, second by name; without this the next name would be typed on P1 again.
    ds().setAbsolutePosition(2);
    ASSERT_EQ(field("F_PRDID"), QStringLiteral("P2"));
    type("vacuum");
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // "vacuum" found the line made a moment ago, and the stored spelling "Vacuum" stays.
    EXPECT_EQ(lineOf("P2"), QStringLiteral("Vacuum/T1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDLINE")), QStringLiteral("1")) << "one line of the name";
    // Emptied: the product has no line, the line stays for the others.
    type("");
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(F_PRDLINEID, 'none') FROM TBLPRODUCT WHERE F_PRDID = 'P2'")),
              QStringLiteral("none"));
    // Clearing P2's line must leave P1 on it.
    EXPECT_EQ(lineOf("P1"), QStringLiteral("Vacuum/T1"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// A type saved without a unit takes the unit typed for its name later: the name stays one type,
// whichever product gives the unit.
TEST_F(ClsProductTest, AUnitTypedForATypeWithoutOneCompletesItInsteadOfMakingASecond)
{
    // Starts from an empty catalogue, so the type "Vacuum" itself is made by the first product
    // saved.
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    // Traced: Upright makes the type without a unit ("1/"), Handheld fills in pcs ("1/pcs"), Robot
    // gives the same unit and finds that type, and Canister, with no unit, joins it without wiping
    // pcs.
    const struct {
        const char* product;
        const char* unit;
    } typed[] = {{"Upright", ""}, {"Handheld", "pcs"}, {"Robot", "pcs"}, {"Canister", ""}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.product);
        ASSERT_FALSE(ds().NewRecord());
        ASSERT_FALSE(ds().Modify(QStringLiteral("F_PRDNAME"), Variant::fromString(QString::fromLatin1(t.product))));
        ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_NAME"), Variant::fromString(QStringLiteral("Vacuum"))));
        // With no unit in the table the field is left untouched, which is not the same as typing
        // an empty text into it.
        if (*t.unit) {
            ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_UNIT"), Variant::fromString(QString::fromLatin1(t.unit))));
        }
        ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
        // Count and unit in one text: the number before the slash catches a second type of the
        // name, the part after it a unit lost or not stored.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || '/' || MAX(COALESCE(F_UNIT, '')) FROM TBLPRDTMPLT WHERE F_PRDTNAME = 'Vacuum'")),
                  QStringLiteral("1/") + QLatin1String(t.product == std::string_view("Upright") ? "" : "pcs"));
    }
    // The four products share a single type key.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT F_PRDTID) FROM TBLPRODUCT")), QStringLiteral("1"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// A type is identified by its name and unit together. Changing the unit on one product therefore
// moves that product to another type, made if needed, and never changes the type other products
// use.
TEST_F(ClsProductTest, ATypeAndAUnitNameTheSharedTypeOfBothMadeWhenNew)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Pumps', 'pcs')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDTID) VALUES ('P1', 'Alpha', 'T1'), ('P2', 'Bravo', 'T1')")));
    // Both products start on T1, so a change written into the shared type instead of a new one
    // would show up on P2.
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    ASSERT_EQ(field("F_PRDNAME"), QStringLiteral("Alpha"));
    // Another unit: a type of its own under the type's name as stored, the other product keeps the
    // first.
    ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_NAME"), Variant::fromString(QStringLiteral("pumps"))));
    // Only the recordset changes here; which type the name and unit add up to is settled by the
    // save.
    ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_UNIT"), Variant::fromString(QString::fromUtf8("\xe5\x8f\xb0"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // "pumps" was typed, but the new type carries the stored spelling "Pumps" beside the new unit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.F_PRDTNAME || '/' || T.F_UNIT FROM TBLPRODUCT AS P JOIN TBLPRDTMPLT AS T "
                                    "ON T.F_PRDTID = P.F_PRDTID WHERE P.F_PRDID = 'P1'")),
              QString::fromUtf8("Pumps/\xe5\x8f\xb0"));
    // P2 was not edited and has to stay on T1 with its unit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PRDTID FROM TBLPRODUCT WHERE F_PRDID = 'P2'")), QStringLiteral("T1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDTMPLT")), QStringLiteral("2"));
    // Back to the first unit: the existing type again, none made.
    ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_UNIT"), Variant::fromString(QStringLiteral("pcs"))));
    // "Pumps" with pcs exists already as T1, so the save has to go back to it and the count stays
    // at 2.
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PRDTID FROM TBLPRODUCT WHERE F_PRDID = 'P1'")), QStringLiteral("T1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDTMPLT")), QStringLiteral("2"));
    // Another type picked by name brings its own unit.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T9', 'Valves', 'set')")));
    // Sets key and name together, as a picker does, and leaves the unit alone: the record still
    // holds pcs from before.
    ASSERT_FALSE(ds().Modify(QStringLiteral("F_PRDTID"), Variant::fromString(QStringLiteral("T9"))));
    ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_NAME"), Variant::fromString(QStringLiteral("Valves"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PRDTID FROM TBLPRODUCT WHERE F_PRDID = 'P1'")), QStringLiteral("T9"));
    // The unit follows the picked type. Had the old pcs counted as typed, the save would have made
    // a fourth type, "Valves" with pcs.
    EXPECT_EQ(field("PRDTMPLT_UNIT"), QStringLiteral("set"));
    // T1, the second "Pumps" and T9, which the test inserted itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDTMPLT")), QStringLiteral("3"));
    // The unit list offers the units of the language in use.
    controls::Rect rect{};
    // Pressing the unit's button must bring up no message; shown is checked right after it.
    m_product.ButtonEvents(QStringLiteral("PRDTMPLT_UNIT"), rect, nullptr);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // Clears the form state the button press may have left in MdlProcessForm before the fixture is
    // torn down.
    screens::MdlProcessForm::resetForTests();
}

// A unit is its type's: given without a type it is refused with the reason and kept on the sheet
// (never shown and then lost); with a new type typed beside it (no type made yet) both are saved.
TEST_F(ClsProductTest, AUnitWithoutATypeIsRefusedAndWithATypedNewTypeIsSaved)
{
    // No type exists at the start, so any row later found in TBLPRDTMPLT was made by a save.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Cargo van')")));
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    ASSERT_EQ(field("F_PRDNAME"), QStringLiteral("Cargo van"));
    // The refusal has to hold both for a change to a stored product and for a product that is not
    // in the database yet.
    const struct {
        const char* what;
        bool added;
    } cases[] = {{"the stored product", false}, {"a new product", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the reason found below comes from this case's own save.
        shown.clear();
        if (c.added) {
            ASSERT_FALSE(ds().NewRecord());
            ASSERT_FALSE(ds().Modify(QStringLiteral("F_PRDNAME"), Variant::fromString(QStringLiteral("Flatbed"))));
        }
        ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_UNIT"), Variant::fromString(QStringLiteral("set"))));
        EXPECT_NE(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("A unit belongs to the product's type"))) << shown.join(u'\n').toStdString();
        // The refused save must not reset the field; the user still sees the unit and can add a
        // type to it.
        EXPECT_EQ(field("PRDTMPLT_UNIT"), QStringLiteral("set")) << "kept on the sheet";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDTMPLT")), QStringLiteral("0"));
        // Still only P1: the refused new product was not inserted without its unit either.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRODUCT")), QStringLiteral("1"));
        // Drops the refused edit so the next case starts afresh. After the second case it also
        // drops the added record, and the edits below land on P1 again.
        ASSERT_FALSE(ds().UndoRecord());
    }
    // The type typed among none, the unit beside it: one type of both, the product names it.
    shown.clear();
    controls::Rect rect{};
    bool cancel = false;
    controls::User user{};
    QWidget* frm = nullptr;
    qint32 mode = 0;
    ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_NAME"), Variant::fromString(QStringLiteral("Vans"))));
    // The name matches no type, and with no types at all there is nothing to pick from, so the
    // text simply stays for the save.
    m_product.TextEvents(nullptr, QStringLiteral("PRDTMPLT_NAME"), QStringLiteral("Vans"), rect, cancel, user, frm, mode);
    EXPECT_EQ(frm, nullptr) << "no picker over an empty list";
    // The same unit that was refused above is accepted now that a type name stands beside it.
    ASSERT_FALSE(ds().Modify(QStringLiteral("PRDTMPLT_UNIT"), Variant::fromString(QStringLiteral("set"))));
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT T.F_PRDTNAME || '/' || T.F_UNIT FROM TBLPRODUCT AS P JOIN TBLPRDTMPLT AS T "
                                    "ON T.F_PRDTID = P.F_PRDTID WHERE P.F_PRDID = 'P1'")),
              QStringLiteral("Vans/set"));
}

// The type's button with no type made yet says how one is made instead of opening an empty list;
// once a type is there it says nothing (the list opens).
TEST_F(ClsProductTest, TheTypeButtonWithoutTypesTellsHowOneIsMade)
{
    // The product has no type, and at first no type exists at all.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Cargo van')")));
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    // The order matters: the first case needs the empty table, and the type inserted by the second
    // stays there.
    const struct {
        const char* types;
        bool told;
    } cases[] = {{"", true}, {"INSERT INTO TBLPRDTMPLT (F_PRDTID, F_PRDTNAME, F_UNIT) VALUES ('T1', 'Vans', 'set')", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        // An empty statement marks the case that adds nothing.
        if (*c.types) {
            ASSERT_TRUE(m_host.execute(QString::fromLatin1(c.types)));
        }
        shown.clear();
        controls::Rect rect{};
        // The type was inserted after the recordset was opened, so the second case also shows that
        // the button doesn't go by a list of types read at opening.
        m_product.ButtonEvents(QStringLiteral("PRDTMPLT_NAME"), rect, nullptr);
        EXPECT_EQ(shown.join(u'\n').contains(QStringLiteral("type the new type's name in the field")), c.told)
            << shown.join(u'\n').toStdString();
    }
}

// The maker is an account: a typed name is resolved to the account's key, just as type and line
// names are to theirs.
TEST_F(ClsProductTest, ATypedCompanyNameSetsTheMakerAndAnEmptiedOneClearsIt)
{
    // The name holds an ampersand and is typed in lower case later, so the match must cope with
    // both; addAccount() returns the key expected in F_ACCID.
    const QString rival = addAccount(QStringLiteral("Rival & Sons"), kRunner);
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISCOMPETITOR) VALUES ('P1', 'Copy', 1)")));
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    // The pickers write the company's key and name and the unit: the list takes them.
    for (const char* name : {"F_ACCID", "ACC_SNAME", "PRDTMPLT_UNIT"})
        EXPECT_TRUE(client::IsFieldEditable(ds(), name)) << name;
    // Stores the text and lets TextEvents() resolve it; a single matching account needs no picker
    // and no cancel.
    const auto type = [this](const char* text) {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        ASSERT_FALSE(ds().Modify(QStringLiteral("ACC_SNAME"), Variant::fromString(QString::fromUtf8(text))));
        m_product.TextEvents(nullptr, QStringLiteral("ACC_SNAME"), QString::fromUtf8(text), rect, cancel, user, frm, mode);
        EXPECT_FALSE(cancel) << text;
        EXPECT_EQ(frm, nullptr) << text;
    };
    type("rival & sons");
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The key in the database is that of the existing account.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCID FROM TBLPRODUCT WHERE F_PRDID = 'P1'")), rival);
    // Emptying the name has to clear the key as well; the save is then read back as NULL, shown as
    // 'none'.
    type("");
    ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(F_ACCID, 'none') FROM TBLPRODUCT WHERE F_PRDID = 'P1'")), QStringLiteral("none"));
}

// Deletes one product that nothing refers to and then tries one that a price list names, watching
// both the list and the database.
TEST_F(ClsProductTest, AProductInUseIsRefusedDeletionAndStaysInTheList)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Listed'), ('P2', 'Free')")));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRICELIST (F_PLID) VALUES ('L1')")));
    // This price item is the only thing that ties up P1; P2 is left without any reference.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRICEITEM (F_PLID, F_PRDID) VALUES ('L1', 'P1')")));
    ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
    ASSERT_EQ(ds().Rows(), 2);
    // "Free" first, by name: deleted.
    ASSERT_EQ(field("F_PRDNAME"), QStringLiteral("Free"));
    // The deletion reaches the server as soon as the user says Yes, with no save of its own.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    // DeleteRecord() asks the user first, so the answer has to be queued before the call. No error
    // comes back and the row is already gone from the database, without an UpdateRecord().
    ASSERT_FALSE(ds().DeleteRecord());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRODUCT WHERE F_PRDID = 'P2'")), QStringLiteral("0"));
    // "Listed" is named by a price list: refused at once with the server's reason, and its row
    // never leaves the list, not even while the refusal is shown.
    ASSERT_EQ(field("F_PRDNAME"), QStringLiteral("Listed"));
    // Counts the rows the recordset reports as removed. Checking Rows() at the end alone would
    // miss a row taken out and put back.
    struct RowsLeaving : datasource::ClsRecordsetListener {
        qint32 left = 0;
        void SysDeleteRecordAfter() override { ++left; }
    } leaving;
    ds().addListener(&leaving);
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    (void)ds().DeleteRecord();
    // The listener lives on the stack while the recordset belongs to the fixture, so it is taken
    // off before it goes out of scope.
    ds().removeListener(&leaving);
    // Zero means the row was never taken out, not merely restored.
    EXPECT_EQ(leaving.left, 0);
    EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("cannot be deleted"))) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRODUCT WHERE F_PRDID = 'P1'")), QStringLiteral("1"));
    // Only "Free" has gone; "Listed" is still there and still current.
    ASSERT_EQ(ds().Rows(), 1);
    EXPECT_EQ(field("F_PRDNAME"), QStringLiteral("Listed"));
    // A record left marked for deletion would be tried again by a later save.
    EXPECT_NE(ds().EditStatus(), datasource::Enum_EditStatus::E_Delete) << "nothing left to save";
}

// The catalogue screen: a row of the list-screen table over the controller, New and Copy under the
// create right and Delete under the delete right of the product module.
class ProductScreenTest : public ClsProductTest {
protected:
    void SetUp() override
    {
        ClsProductTest::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function, so the failure has
        // to be looked for here before going on.
        if (HasFatalFailure())
            return;
        // popups keeps a pointer to m_rights, a member of this fixture; TearDown() takes it back
        // before the member is destroyed.
        popups::setPopupRights(&m_rights);
    }
    void TearDown() override
    {
        // Pending events are handled first, while the forms' state, the rights and the recordset
        // are all still in place; each is then withdrawn in turn, the recordset last through the
        // base TearDown().
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        popups::setPopupRights(nullptr);
        ClsProductTest::TearDown();
    }
    // Opens the catalogue screen on m_product. The caller owns the form and has to be done with it
    // before TearDown() closes the recordset.
    std::unique_ptr<accounts::FrmAccountsList> load()
    {
        const accounts::FrmAccountsList::Kind* kind = accounts::FrmAccountsList::kindOf(QStringLiteral("FrmProductsProducts"));
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void; the
        // null returned below is caught by the caller's ASSERT_TRUE.
        EXPECT_NE(kind, nullptr);
        if (!kind)
            return nullptr;
        auto form = std::make_unique<accounts::FrmAccountsList>(*kind, &m_product);
        accounts::test::showLoaded(*form, QSize(900, 620));
        return form;
    }
    accounts::test::FakeRights m_rights;
};

// Registration by entity must be independent of the registration of the other lists: only a null
// controller for Product itself takes the catalogue screen away.
TEST_F(ProductScreenTest, TheScreenIsRegisteredOverTheControllerAndRemovedWithoutIt)
{
    using accounts::FrmAccountsList;
    const QString name = QStringLiteral("FrmProductsProducts");
    FrmAccountsList::registerScreens(FrmAccountsList::Entity::Product, &m_product);
    // An unknown name yields an empty factory, which is how both presence and removal are told.
    const auto factory = screens::ScreenRegistry::instance().factory(name);
    ASSERT_TRUE(bool(factory));
    // Runs the factory as well, since a registered name says nothing about which class it builds.
    const std::unique_ptr<screens::ChildForm> form = factory();
    EXPECT_NE(qobject_cast<FrmAccountsList*>(form.get()), nullptr);
    // The other lists' registration leaves the catalogue alone.
    FrmAccountsList::registerScreens(nullptr, nullptr);
    EXPECT_TRUE(bool(screens::ScreenRegistry::instance().factory(name)));
    FrmAccountsList::registerScreens(FrmAccountsList::Entity::Product, nullptr);
    EXPECT_FALSE(bool(screens::ScreenRegistry::instance().factory(name)));
}

// Denies one right at a time and checks that grid and sheet agree on what is allowed.
TEST_F(ProductScreenTest, NewCopyAndDeleteFollowTheProductRights)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Pump')")));
    // The denied text is module, sub-number and right: "13,1,2" takes away creating, so New and
    // Copy go and Delete stays; "13,1,4" takes away deleting only.
    const struct {
        const char* denied;
        bool adds;
        bool deletes;
    } cases[] = {{nullptr, true, true}, {"13,1,2", false, true}, {"13,1,4", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.denied ? c.denied : "every right");
        // Set before load(), so the screen is opened under these rights; each case builds a new
        // form.
        m_rights.denied = c.denied ? QStringList{QString::fromLatin1(c.denied)} : QStringList();
        auto form = load();
        ASSERT_TRUE(form);
        EXPECT_EQ(ds().Rows(), 1);
        EXPECT_EQ(form->Grid1()->EditAddNew(), c.adds);
        EXPECT_EQ(form->Grid1()->EditCopy(), c.adds);
        EXPECT_EQ(form->Sheet()->EditAddNew(), c.adds);
        EXPECT_EQ(form->Sheet()->EditCopy(), c.adds);
        EXPECT_EQ(form->Grid1()->EditDelete(), c.deletes);
        EXPECT_EQ(form->Sheet()->EditDelete(), c.deletes);
        // Neither denied right touches changing a product, so this holds in all three cases.
        EXPECT_TRUE(form->Grid1()->EditModify());
        // Unloads the form before the next case opens another one on the same controller.
        form->Form_Unload();
    }
}

// The sheet shows what a product costs under its title in the user's language, and a cost typed
// into it is the product's in the database.
TEST_F(ProductScreenTest, TheSheetShowsAndSavesTheCost)
{
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDCOST) VALUES ('P1', 'Pump', 87.25)")));
    const struct {
        text::Language language;
        const char* title;
        const char* typed;
    } cases[] = {{text::Language::English, "Cost", "99.5"}, {text::Language::Chinese, "成本", "120.75"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The language has to be set before the form is loaded, as the titles are looked up in the
        // course of loading.
        text::setLanguageOverride(c.language);
        auto form = load();
        ASSERT_TRUE(form);
        sheets::RecordSheet* sheet = form->Sheet();
        // Finds the cost by the field's Tag, which holds the column name and so is the same in
        // both languages, unlike the title.
        const auto costField = [sheet]() -> sheets::SFText* {
            for (sheets::SFText* f : sheet->textFields()) {
                if (f->Tag == QLatin1String("F_PRDCOST"))
                    return f;
            }
            return nullptr;
        };
        sheets::SFText* cost = costField();
        ASSERT_NE(cost, nullptr);
        EXPECT_TRUE(cost->isVisible());
        // Only visible labels count: a title that exists but is hidden would not help the user.
        QStringList titles;
        for (const QLabel* title : sheet->titleLabels())
            if (title->isVisible())
                titles << title->text();
        EXPECT_TRUE(titles.contains(QString::fromUtf8(c.title))) << titles.join(u'|').toStdString();
        // Compares numbers, so the formatting of either side doesn't matter. The first pass finds
        // 87.25, the second the 99.5 saved by the first; these values are exact in binary, so
        // plain equality works.
        EXPECT_EQ(records::RecordController::valueOf(ds(), QStringLiteral("F_PRDCOST")).toDouble().value(),
                  scalar(QStringLiteral("SELECT F_PRDCOST FROM TBLPRODUCT WHERE F_PRDID = 'P1'")).toDouble());
        // The cost is put into the recordset that the sheet edits, not keyed into the field
        // itself.
        ASSERT_FALSE(ds().Modify(QStringLiteral("F_PRDCOST"), Variant::fromString(QString::fromLatin1(c.typed))));
        ASSERT_EQ(ds().UpdateRecord(), Enum_EditRecord::E_Succeed);
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_PRDCOST FROM TBLPRODUCT WHERE F_PRDID = 'P1'")), QString::fromLatin1(c.typed));
        form->Form_Unload();
    }
    // The override reaches beyond this test, so it is lifted for those that follow.
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::products::test
