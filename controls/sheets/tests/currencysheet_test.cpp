// The currency sheet: fields built from its titles and stacked, its size, the lock rule built on the
// data source's own switches, the two data-source events it follows, Save and SaveField. At 15 twips
// a pixel.
#include "sheettestsupport.h"

#include "currencysheet.h"
#include "sftext.h"
#include "sheetfactory.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "propertybag.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace sheettest;
using namespace qv::datasource;
using qv::Variant;
using qv::sheets::CurrencySheet;

namespace {

// Logs the sheet's events as text in the order they arrive, so a test can look for one by its
// exact wording. Size changes are counted apart from the log, and refuse is the answer given to
// Text events.
class Events : public qv::sheets::SheetListener {
public:
    void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect&, bool& Cancel, qv::controls::User&,
              QWidget*&, qint32&, QWidget*&) override
    {
        log.append(QStringLiteral("Text ") + FieldName + QStringLiteral("=") + TextValue);
        // The answer is written on each call, so a refusal lasts until the test clears refuse.
        Cancel = refuse;
    }
    void Button(const QString& FieldName, qv::controls::Rect&) override { log.append(QStringLiteral("Button ") + FieldName); }
    void SheetStatusChange() override { log.append(QStringLiteral("SheetStatusChange")); }
    void Resize() override { ++resizes; }
    QStringList log;
    int resizes = 0;
    bool refuse = false;
};

// Plays the host that stores records: it counts the requests and reports each one as done. While
// writes is still 0, no save has got as far as the host.
class Owner : public ClsRecordsetListener {
public:
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        ++writes;
        Update_Succeed = Enum_EditRecord::E_Succeed;
    }
    int writes = 0;
};

// An amount with its currency code and rate, one row.
class CurrencyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // F_RATE and F_OTHER get no value in this set-up. F_OTHER also serves as a column that the
        // sheet has no field for.
        for (const char* name : {"F_AMOUNT", "CURR_CODE", "F_RATE", "F_OTHER"}) {
            ClsFields* f = rs.Add(QString::fromLatin1(name));
            f->FieldType = Enum_FieldType::F_Text;
            f->Edit = true;
        }
        // Rows count from 1: this makes the one row that the two SetValue calls then fill.
        rs.setRows(1);
        (void)rs.Item(QStringLiteral("F_AMOUNT"))->SetValue(Variant::fromString(QStringLiteral("12.50")), 1);
        (void)rs.Item(QStringLiteral("CURR_CODE"))->SetValue(Variant::fromString(QStringLiteral("EUR")), 1);
        rs.addListener(&owner);
        sheet = std::make_unique<CurrencySheet>();
        sheet->addListener(&events);
    }
    // Adds to the sheet's list of titles; the tests call InitDisplay afterwards to turn that list
    // into fields.
    void title(const char* name, const char* shown, bool button)
    {
        auto t = sheet->SheetTitles().Add(QString::fromLatin1(name));
        t->DisplayName = QString::fromLatin1(shown);
        t->DisplayCommand = button;
    }
    // Element 0 is the template, so text(1) is the box of the first title. The box is looked up on
    // each call because InitDisplay replaces the boxes, and a pointer kept across it would be
    // stale.
    qv::sheets::SFText* text(int g) const { return sheet->textFields().at(g); }

    // Members are destroyed in reverse order, so the sheet goes first, while the recordset and the
    // listener it was given still exist. Keep the sheet last.
    RecordedBoxes boxes;
    Owner owner;
    Events events;
    ClsRecordset rs;
    std::unique_ptr<CurrencySheet> sheet;
};

} // namespace

TEST_F(CurrencyFixture, BuildsOneStackedFieldPerTitleAndSizesItself)
{
    // The temporary unique_ptr lives to the end of this statement, so the cast result may be
    // compared here but not kept.
    EXPECT_NE(qobject_cast<CurrencySheet*>(std::unique_ptr<QWidget>(qv::sheets::createSheet(QStringLiteral("ZKPSheets.Currency"))).get()), nullptr);
    EXPECT_EQ(sheet->widthTwips(), 3855);
    EXPECT_EQ(sheet->heightTwips(), 2610);
    title("F_AMOUNT", "Amount", false);
    title("CURR_CODE", "Currency", true);
    title("F_RATE", "Rate", false);
    sheet->setSheetRecordset(&rs);
    EXPECT_FALSE(sheet->InitDisplay());

    // The template and three titles make four. The loop below indexes up to 3, so a wrong size has
    // to stop the test here.
    ASSERT_EQ(sheet->titleLabels().size(), 4);
    ASSERT_EQ(sheet->textFields().size(), 4);
    for (int g = 1; g <= 3; ++g) {
        const QRect label = sheet->twipsRect(sheet->titleLabels().at(g));
        // Each row is 270 high with a gap of 45, which puts the labels at 225, 540 and 855.
        EXPECT_EQ(label, QRect(225, 225 + 315 * (g - 1), 1380, 270)) << g;
        EXPECT_TRUE(sheet->titleLabels().at(g)->isVisibleTo(sheet.get()));
        // The second box gives up the 240 of its button: 1230 - 240 = 990.
        const int width = g == 2 ? 990 : 1230;
        EXPECT_EQ(sheet->twipsRect(text(g)), QRect(1680, label.top(), width, 270)) << g;
    }
    // Only the second title has a button, at element 2, where the box's full width would end.
    EXPECT_EQ(sheet->fieldButtons().keys(), (QList<int>{0, 2}));
    // 1680 + 990 = 2670, and 2670 + 240 = 2910, the same right edge as a box of 1230 without a
    // button.
    EXPECT_EQ(sheet->twipsRect(sheet->fieldButtons().value(2)), QRect(2670, 540, 240, 240));
    EXPECT_EQ(sheet->titleLabels().at(2)->text(), QStringLiteral("Currency"));
    EXPECT_EQ(text(1)->Text(), QStringLiteral("12.50"));
    EXPECT_EQ(text(2)->Text(), QStringLiteral("EUR"));
    EXPECT_FALSE(sheet->titleTemplate()->isVisibleTo(sheet.get()));
    EXPECT_FALSE(sheet->textTemplate()->isVisibleTo(sheet.get()));

    // N fields: 315 N + 405 high; 3375 wide, width then height announced.
    EXPECT_EQ(sheet->heightTwips(), 315 * 3 + 405);
    EXPECT_EQ(sheet->widthTwips(), 3375);
    EXPECT_EQ(events.resizes, 2);

    // Again: the same fields and size, the old elements gone, no size change to announce.
    EXPECT_FALSE(sheet->InitDisplay());
    EXPECT_EQ(sheet->titleLabels().size(), 4);
    EXPECT_EQ(sheet->fieldButtons().keys(), (QList<int>{0, 2}));
    EXPECT_EQ(sheet->heightTwips(), 1350);
    EXPECT_EQ(events.resizes, 2);

    // The last field with a button makes the sheet narrower by the button.
    title("F_OTHER", "Other", true);
    (void)sheet->InitDisplay();
    // 3375 - 240 = 3135. The button in the second row had no such effect, because the last field
    // then had none.
    EXPECT_EQ(sheet->widthTwips(), 3135);
    EXPECT_EQ(sheet->heightTwips(), 315 * 4 + 405);
    EXPECT_FALSE(events.log.contains(QStringLiteral("SheetStatusChange")));
}

TEST_F(CurrencyFixture, NoTitlesOrNoDataSourceBuildNothing)
{
    sheet->setSheetRecordset(&rs);
    // Bound but without titles, the sheet keeps its template and its first height, and announces
    // no resize.
    EXPECT_FALSE(sheet->InitDisplay());
    EXPECT_EQ(sheet->textFields().size(), 1);
    EXPECT_EQ(sheet->heightTwips(), 2610);
    EXPECT_EQ(events.resizes, 0);

    // Without a data source the old fields go, none are made, and the title check reports it.
    title("F_AMOUNT", "Amount", false);
    (void)sheet->InitDisplay();
    // One template and one field: this proves there is something to remove before the data source
    // is taken away.
    ASSERT_EQ(sheet->textFields().size(), 2);
    sheet->setSheetRecordset(nullptr);
    // Drops earlier records, so the one box counted below comes from the InitDisplay that follows.
    boxes.clear();
    EXPECT_FALSE(sheet->InitDisplay());
    EXPECT_EQ(sheet->textFields().size(), 1);
    ASSERT_EQ(boxes.records().size(), 1);
    // The first line of the text names the check that reported; the message after it is left open.
    EXPECT_TRUE(boxes.records().first().request.text.startsWith(QStringLiteral("SysSetDefaultTitles\n")));
}

TEST_F(CurrencyFixture, LocksByTheDataSourcesSwitchesAndTheMasterSwitch)
{
    title("F_AMOUNT", "Amount", false);
    sheet->setSheetRecordset(&rs);
    // One combination of inputs: the edit status, two switches of the data source, the sheet's own
    // master switch, and the lock they should lead to.
    struct Case {
        Enum_EditStatus status;
        bool dsModify;
        bool dsAddNew;
        bool sheetModify;
        bool locked;
    };
    // The third row shows that a new record ignores the data source's EditModify: it is off, and
    // the field is still open. Delete locks with every switch on, and Query unlocks with every
    // switch off.
    const Case cases[] = {
        {Enum_EditStatus::E_Default, true, true, true, false},
        {Enum_EditStatus::E_Modify, false, true, true, true},
        {Enum_EditStatus::E_AddNew, false, true, true, false},
        {Enum_EditStatus::E_AddNew, true, true, false, true},   // the master switch locks a new record
        {Enum_EditStatus::E_Copy, true, false, true, true},     // a copy needs the data source's EditAddNew
        {Enum_EditStatus::E_Copy, false, true, true, false},
        {Enum_EditStatus::E_Delete, true, true, true, true},
        {Enum_EditStatus::E_Query, false, false, false, false}, // a query unlocks everything
    };
    for (const Case& c : cases) {
        rs.setEditStatus(c.status);
        rs.EditModify = c.dsModify;
        rs.EditAddNew = c.dsAddNew;
        // This must leave rs.EditModify as set two lines earlier, or the rows where the two differ
        // would test something else.
        sheet->setEditModify(c.sheetModify);
        (void)sheet->InitDisplay();
        EXPECT_EQ(text(1)->Locked(), c.locked) << int(c.status) << c.dsModify << c.dsAddNew << c.sheetModify;
    }
    // Setting the sheet's switch never touches the data source's.
    rs.EditModify = true;
    sheet->setEditModify(false);
    EXPECT_TRUE(rs.EditModify);

    // With no record every field is empty and unlocked.
    rs.setEditStatus(Enum_EditStatus::E_Default);
    // The sheet's switch is still off from the check above, so an unlocked field here shows that
    // having no record outweighs the switch.
    rs.setRows(0);
    (void)sheet->InitDisplay();
    EXPECT_EQ(text(1)->Text(), QString());
    EXPECT_FALSE(text(1)->Locked());
}

TEST_F(CurrencyFixture, FollowsValueChangesOfItsColumnsOnly)
{
    title("F_AMOUNT", "Amount", false);
    sheet->setSheetRecordset(&rs);
    (void)sheet->InitDisplay();
    // A marker: had the change to F_OTHER made the sheet reload, 12.50 would replace it.
    text(1)->setText(QStringLiteral("typed"));
    (void)rs.Item(QStringLiteral("F_OTHER"))->SetValue(Variant::fromString(QStringLiteral("x")), 1);
    EXPECT_EQ(text(1)->Text(), QStringLiteral("typed"));
    (void)rs.Item(QStringLiteral("F_AMOUNT"))->SetValue(Variant::fromString(QStringLiteral("7")), 1);
    // A change to the field's own column replaces even text that was typed and not saved.
    EXPECT_EQ(text(1)->Text(), QStringLiteral("7"));
    // A record move is not followed: the host rebuilds the sheet.
    rs.setRows(2);
    (void)rs.Item(QStringLiteral("F_AMOUNT"))->SetValue(Variant::fromString(QStringLiteral("9")), 2);
    // Row 2 holds 9, so a sheet that followed either the write to that row or the move would no
    // longer show 7.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(text(1)->Text(), QStringLiteral("7"));
}

TEST_F(CurrencyFixture, SaveKeepsARefusedFieldFocusedAndOtherwiseWritesTheRecord)
{
    ActiveWindow window;
    // Qt deletes children with their parent, so the sheet must leave the window before the window
    // goes. An ASSERT in this test would return early and skip that, so the checks are EXPECTs.
    sheet->setParent(&window);
    title("F_AMOUNT", "Amount", false);
    title("CURR_CODE", "Currency", false);
    sheet->setSheetRecordset(&rs);
    (void)sheet->InitDisplay();
    sheet->show();
    // Nothing had the focus yet.
    EXPECT_FALSE(sheet->SaveField());

    text(2)->setFocus();
    QApplication::processEvents();
    // The index counts like text(), with the template at 0, so CURR_CODE is 2.
    EXPECT_EQ(sheet->CurrentTextIndex, 2);
    text(2)->setText(QStringLiteral("USD"));
    events.refuse = true;
    auto* outside = new QLineEdit(&window);
    outside->show();
    outside->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(events.log.contains(QStringLiteral("Text CURR_CODE=USD")));
    // The focus sits on an editor inside SFText, hence isAncestorOf and not a comparison with the
    // field itself.
    EXPECT_TRUE(text(2)->isAncestorOf(QApplication::focusWidget()));

    text(2)->setText(QStringLiteral("GBP"));
    // True means a field was refused: the focus stays there and the owner is not asked to write.
    EXPECT_TRUE(sheet->Save());
    EXPECT_TRUE(text(2)->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(owner.writes, 0);

    events.refuse = false;
    text(2)->setText(QStringLiteral("GBP"));
    // False means nothing was refused. The text reaches row 1 of the recordset and the owner is
    // asked once.
    EXPECT_FALSE(sheet->Save());
    EXPECT_EQ(rs.Item(QStringLiteral("CURR_CODE"))->GetValue(1).displayText(), QStringLiteral("GBP"));
    EXPECT_EQ(owner.writes, 1);
    EXPECT_FALSE(events.log.contains(QStringLiteral("SheetStatusChange")));

    // With no data source and no titles, Save has nothing to refuse and answers false.
    auto lone = std::make_unique<CurrencySheet>();
    EXPECT_FALSE(lone->Save());
    // The fixture owns the sheet, not the window.
    sheet->setParent(nullptr);
}

TEST_F(CurrencyFixture, SavedPropertiesLeaveDefaultsOut)
{
    // The template's 8.25 points differ from the saved default of 10.
    qv::controls::PropertyBag fresh;
    sheet->WriteProperties(fresh);
    EXPECT_EQ(fresh.keys(), QStringList{QStringLiteral("FontSize")});

    sheet->setEditModify(false);
    sheet->setColor_Background(0x123456u);
    qv::controls::PropertyBag bag;
    sheet->WriteProperties(bag);
    // The comparison covers the order too: keys come back as written, not sorted, so moving a
    // write in WriteProperties breaks this check.
    EXPECT_EQ(bag.keys(), (QStringList{QStringLiteral("Color_Background"), QStringLiteral("FontSize"), QStringLiteral("EditModify")}));
    CurrencySheet loaded;
    loaded.ReadProperties(bag);
    EXPECT_FALSE(loaded.EditModify());
    EXPECT_EQ(loaded.Color_Background(), 0x123456u);
}
