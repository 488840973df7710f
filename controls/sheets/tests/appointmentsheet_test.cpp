// The appointment sheet: its fixed layout in three frames, its one edit switch, the handlers that
// differ from the record sheet's, the record words it leaves to the screen, and that it never
// announces a status change. At 15 twips a pixel.
#include "sheettestsupport.h"

#include "appointmentsheet.h"
#include "captionfit.h"
#include "connection.h"
#include "language.h"
#include "sfcheck.h"
#include "sftext.h"
#include "sheetfactory.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "fontmap.h"
#include "olecolor.h"
#include "screenstyle.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace sheettest;
using namespace qv::datasource;
using qv::Variant;
using qv::controls::ControlStatus;
using qv::sheets::AppointmentSheet;

namespace {

// Drives an AppointmentSheet bound to a two-row ClsRecordset and reads the results back from its
// widgets. The fixture creates a field and a title for every column, fills the rows, attaches the
// listeners, binds the recordset and displays once, so its tests start on row 1 with the sheet
// already filled. Tests that need the focus must call inWindow first. The event counter and the
// recorded message boxes prove what the sheet did not do. Two tests outside the fixture cover the
// screen style and the width of the shipped titles.
const QStringList kTextColumns = {
    QStringLiteral("F_ACTNAME"), QStringLiteral("F_ACTTYPE"), QStringLiteral("F_ACTCOMMENT"),
    QStringLiteral("F_ACTPSTIME"), QStringLiteral("F_ACTPETIME"), QStringLiteral("F_ACTPLANLOAD"),
    QStringLiteral("F_ACTREALLOAD"), QStringLiteral("F_CMPLTRATIO"), QStringLiteral("F_ACTESDATE"),
    QStringLiteral("F_ACTESTIME"), QStringLiteral("ACT_DURATION"), QStringLiteral("F_ACTEETIME"),
    QStringLiteral("FR_NAME"), QStringLiteral("F_ACTREPTEDATE"), QStringLiteral("CONTACT_SURNAME"),
    QStringLiteral("CONTACT_GIVENNAME"), QStringLiteral("ACC_SNAME"), QStringLiteral("OPP_NAME"), QStringLiteral("F_ACTLOCATION")};

class AppointmentEvents : public qv::sheets::SheetListener {
public:
    void SheetStatusChange() override { ++statusChanges; }
    void EnterFocus() override { ++enters; }
    // Expected to stay 0 through moves, writes, queries, New and Delete alike.
    int statusChanges = 0;
    int enters = 0;
};

// Plays the host that stores a record: it reports success without storing anything, which is why
// the tests can expect UpdateRecord to return E_Succeed.
class AppointmentOwner : public ClsRecordsetListener {
public:
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
};

class AppointmentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = std::make_unique<AppointmentSheet>();
        for (const QString& column : kTextColumns) {
            ClsFields* f = rs.Add(column);
            f->FieldType = Enum_FieldType::F_Text;
            // The fields themselves allow editing, so a lock seen in a test comes from the sheet's
            // switch or from the data source's lock.
            f->Edit = true;
            // The title is the column in lower case, so a label can be told from its key:
            // F_ACTNAME shows as f_actname.
            sheet->SheetTitles().Add(column)->DisplayName = column.toLower();
        }
        for (const char* column : {"F_ACTNEEDALRM", "F_ACTNEEDREPT"}) {
            ClsFields* f = rs.Add(QString::fromLatin1(column));
            f->FieldType = Enum_FieldType::F_Boolean;
            f->Edit = true;
            sheet->SheetTitles().Add(QString::fromLatin1(column))->DisplayName = QString::fromLatin1(column).toLower();
        }
        // Rows count from 1. They differ in F_ACTNAME, "call 1" and "call 2", which is how a test
        // sees which record is on display.
        rs.setRows(2);
        for (qint32 r = 1; r <= 2; ++r)
            (void)rs.Item(QStringLiteral("F_ACTNAME"))->SetValue(Variant::fromString(QStringLiteral("call %1").arg(r)), r);
        rs.addListener(&owner);
        sheet->addListener(&events);
        // Bound only once fields, titles and rows exist, so that the InitDisplay after it has a
        // complete record to show.
        sheet->setSheetRecordset(&rs);
        (void)sheet->InitDisplay();
    }
    // The sheet in a shown, active window (the window outlives it).
    ActiveWindow& inWindow()
    {
        window = std::make_unique<ActiveWindow>();
        sheet->setParent(window.get());
        // setParent hides a widget, so the sheet has to be shown again after it.
        sheet->show();
        return *window;
    }
    QList<QWidget*> boxes() const
    {
        QList<QWidget*> all;
        for (auto* t : sheet->textFields())
            all.append(t);
        for (auto* c : sheet->checkFields())
            all.append(c);
        return all;
    }
    // Expects a box from boxes(): what is not an SFText is taken for an SFCheck without a further
    // check.
    static bool locked(QWidget* w)
    {
        if (auto* t = qobject_cast<qv::sheets::SFText*>(w))
            return t->Locked();
        return static_cast<qv::sheets::SFCheck*>(w)->Locked();
    }

    RecordedBoxes recorded;
    AppointmentOwner owner;
    AppointmentEvents events;
    ClsRecordset rs;
    // Must stay declared before sheet. Members are destroyed in reverse order, so the sheet goes
    // first and leaves its parent; the other way round the window would delete its child and the
    // unique_ptr would delete it again.
    std::unique_ptr<ActiveWindow> window;
    std::unique_ptr<AppointmentSheet> sheet;
};

} // namespace

TEST_F(AppointmentFixture, StandsInThreeFramesAndKeepsItsPlacesAtAnySize)
{
    // The temporary unique_ptr lives to the end of the statement, so the cast is compared before
    // the widget is deleted.
    EXPECT_NE(qobject_cast<AppointmentSheet*>(std::unique_ptr<QWidget>(qv::sheets::createSheet(QStringLiteral("ZKPSheets.Appointment"))).get()), nullptr);
    EXPECT_EQ(sheet->widthTwips(), 7800);
    EXPECT_EQ(sheet->heightTwips(), 4995);
    EXPECT_EQ(sheet->twipsRect(sheet->Frame2()), QRect(0, 1530, 7800, 2220));
    EXPECT_EQ(sheet->Frame1()->title(), QStringLiteral("What"));
    EXPECT_EQ(sheet->Frame3()->title(), QStringLiteral("Who"));
    // These sizes are asserted because the at() calls below would run past the end of a shorter
    // list. The 21 titles are one for each of the 19 text boxes and 2 check boxes.
    ASSERT_EQ(sheet->textFields().size(), 19);
    ASSERT_EQ(sheet->checkFields().size(), 2);
    ASSERT_EQ(sheet->titleLabels().size(), 21);
    EXPECT_EQ(sheet->fieldButtons().size(), 15);

    struct Place {
        int text;
        QGroupBox* frame;
        QRect at;
    };
    // Places are measured from the frame, not the sheet: Frame2 starts at 1530, yet its boxes
    // stand at 270. All values are multiples of 15, one pixel, so converting to pixels and back
    // loses nothing and exact comparison works; 1260 is 84 pixels.
    const Place places[] = {
        {0, sheet->Frame1(), {1260, 270, 5985, 285}},
        {18, sheet->Frame1(), {1260, 990, 5985, 285}}, // the place, below the notes
        {13, sheet->Frame2(), {5580, 270, 1650, 285}},
        {17, sheet->Frame2(), {1890, 270, 1665, 285}},
        {12, sheet->Frame3(), {4860, 675, 2340, 285}},
    };
    sheet->show();
    const auto check = [&] {
        for (const Place& p : places) {
            EXPECT_EQ(sheet->textFields().at(p.text)->parentWidget(), p.frame) << p.text;
            EXPECT_EQ(sheet->twipsRect(sheet->textFields().at(p.text)), p.at) << p.text;
        }
        EXPECT_EQ(sheet->twipsRect(sheet->fieldButtons().value(11)), QRect(7245, 285, 240, 240));
        // Only the corner is compared; the check box's size is left open.
        EXPECT_EQ(sheet->twipsRect(sheet->checkFields().at(1)).topLeft(), QPoint(1260, 1710));
    };
    check();
    // 600 by 400 pixels, larger than the design's 520 by 333. The second check would fail if the
    // boxes moved or stretched with the sheet.
    sheet->resize(9000 / 15, 6000 / 15);
    check();
    EXPECT_EQ(sheet->textFields().at(0)->Style(), 1);
    EXPECT_EQ(sheet->textFields().at(2)->Style(), 1);
    EXPECT_EQ(sheet->textFields().at(1)->Style(), 0);

    // The fixture's sheet was built before this scope, so a second one is constructed to take its
    // frame titles in Chinese.
    LanguageScope chinese(qv::text::Language::Chinese);
    AppointmentSheet zh;
    EXPECT_EQ(zh.Frame2()->title(), QStringLiteral("何时"));
}

TEST_F(AppointmentFixture, OneSwitchLocksEveryFieldAndAQueryUnlocksAll)
{
    struct Case {
        Enum_EditStatus status;
        bool editModify;
        bool locked;
    };
    // The switch rules in E_Default, E_AddNew and E_Copy alike. The last row is the exception:
    // with editModify false, E_Query still leaves the boxes unlocked.
    const Case cases[] = {
        {Enum_EditStatus::E_Default, true, false},  {Enum_EditStatus::E_Default, false, true},
        {Enum_EditStatus::E_AddNew, false, true},   {Enum_EditStatus::E_Copy, false, true},
        {Enum_EditStatus::E_AddNew, true, false},   {Enum_EditStatus::E_Query, false, false},
    };
    for (const Case& c : cases) {
        rs.setEditStatus(c.status);
        sheet->setEditModify(c.editModify);
        // The switch takes effect at the next display.
        (void)sheet->InitDisplay();
        for (QWidget* box : boxes())
            EXPECT_EQ(locked(box), c.locked) << int(c.status) << c.editModify;
    }
    // The data source's lock reaches the text boxes only.
    rs.setEditStatus(Enum_EditStatus::E_Default);
    // The last case left the switch off. It has to be on here, or the switch itself would lock the
    // check box and hide that the data source's lock does not reach it.
    sheet->setEditModify(true);
    rs.setLocked(true);
    (void)sheet->InitDisplay();
    EXPECT_TRUE(sheet->textFields().first()->Locked());
    EXPECT_FALSE(sheet->checkFields().first()->Locked());
    EXPECT_EQ(events.statusChanges, 0);
}

TEST_F(AppointmentFixture, RecordWordsAreTheScreensAndDeleteLeavesTheFocus)
{
    for (const char* word : {"Add New Record", "Delete Record", "Copy Record", "Cancel Record"})
        EXPECT_EQ(sheet->GetControlStatus(QString::fromLatin1(word)), ControlStatus::U_Err) << word;
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Focus")), ControlStatus::U_No);

    ActiveWindow& window = inWindow();
    // Somewhere the focus could go if the sheet let it out. At y 350 it lies below the sheet's
    // height of 4995 / 15 = 333 pixels.
    auto* outside = new QLineEdit(&window);
    outside->setGeometry(0, 350, 100, 20);
    outside->show();
    sheet->textFields().at(4)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Focus")), ControlStatus::U_Yes);
    QWidget* before = QApplication::focusWidget();
    // False does not mean refused: the row count drops from 2 to 1, and the focus stays on the
    // widget that had it.
    EXPECT_FALSE(sheet->ControlCommand(QStringLiteral("Delete Record")));
    EXPECT_EQ(rs.Rows(), 1);
    EXPECT_EQ(QApplication::focusWidget(), before);

    // New goes through the data source and puts the focus into the description.
    EXPECT_FALSE(sheet->ControlCommand(QStringLiteral("Add New Record")));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    // The focus may rest on an editor inside the field, so the test asks for an ancestor rather
    // than for the same widget.
    EXPECT_TRUE(sheet->textFields().first()->isAncestorOf(QApplication::focusWidget()));
    // Ends the New, so that the right presses below meet a sheet with no new record pending.
    EXPECT_FALSE(sheet->ControlCommand(QStringLiteral("Cancel Record")));

    // A right press on a title or on the sheet opens no menu.
    QTest::mouseClick(sheet->titleLabels().at(3), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_FALSE(sheet->mnu_Menu()->isVisible());
    // Sent straight to the sheet, at a point inside its 520 by 333 pixels, whatever child widget
    // lies there.
    QTest::mouseClick(sheet.get(), Qt::RightButton, {}, QPoint(500, 300));
    EXPECT_FALSE(sheet->mnu_Menu()->isVisible());
    EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(events.statusChanges, 0);
}

TEST_F(AppointmentFixture, TabGoesDueBeforePlannedStart)
{
    (void)inWindow();
    // Gives the index of the text box that holds the focus, or -1 when the focus is elsewhere or
    // nowhere.
    const auto focusedText = [this] {
        for (int t = 0; t < sheet->textFields().size(); ++t) {
            if (sheet->textFields().at(t)->isAncestorOf(QApplication::focusWidget()))
                return t;
        }
        return -1;
    };
    // Text 13 is Due, 17 Planned Start, 14 Total Work.
    sheet->textFields().at(13)->setFocus();
    QList<int> forward;
    for (int i = 0; i < 2; ++i) {
        // Sent to whichever widget has the focus now, since the previous press has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.append(focusedText());
    }
    // This runs against the reading order: in the same row Planned Start stands at 1890 twips and
    // Due at 5580, yet Due comes first.
    EXPECT_EQ(forward, (QList<int>{17, 14}));
    QList<int> backward;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward.append(focusedText());
    }
    // Starts from text 14, where the forward run ended, and so retraces it: 14, 17, 13.
    EXPECT_EQ(backward, (QList<int>{17, 13}));
}

TEST_F(AppointmentFixture, DataSourceEventsRedisplayAsTheSheetRulesSayAndNeverAnnounceAStatus)
{
    QLabel* title = sheet->titleLabels().at(0);
    EXPECT_EQ(title->text(), QStringLiteral("f_actname"));
    qv::sheets::SFText* name = sheet->textFields().first();
    EXPECT_EQ(name->Text(), QStringLiteral("call 1"));

    // A move redisplays values, not captions.
    title->setText(QStringLiteral("changed"));
    rs.setAbsolutePosition(2);
    EXPECT_EQ(name->Text(), QStringLiteral("call 2"));
    // The marker text survives; had the move redone the captions, the label would read f_actname
    // again.
    EXPECT_EQ(title->text(), QStringLiteral("changed"));

    // After a write the fields are shown again only back in E_Default.
    rs.setEditStatus(Enum_EditStatus::E_Modify);
    name->setText(QStringLiteral("typed"));
    // Calls the handler directly, as after a write, while the status is still E_Modify; a
    // redisplay now would wipe out the typed text.
    sheet->SysUpdateRecordAfter();
    EXPECT_EQ(name->Text(), QStringLiteral("typed"));
    rs.setEditStatus(Enum_EditStatus::E_Default);
    sheet->SysUpdateRecordAfter();
    // The typed text never reached the recordset, so the redisplay brings back the stored value of
    // row 2.
    EXPECT_EQ(name->Text(), QStringLiteral("call 2"));

    // Through the data source's own operations, too.
    EXPECT_FALSE(rs.Modify(QStringLiteral("F_ACTNAME"), Variant::fromString(QStringLiteral("meet")), 0));
    // Succeeds because the fixture's AppointmentOwner answers the write with E_Succeed.
    EXPECT_EQ(rs.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_FALSE(rs.NewQuery());
    EXPECT_FALSE(rs.CancelQuery());
    (void)rs.CopyRecord();
    (void)rs.UndoRecord();
    EXPECT_EQ(events.statusChanges, 0);
    // None of these operations put up a message box either.
    EXPECT_TRUE(recorded.records().isEmpty());
}

TEST_F(AppointmentFixture, AFieldThatCannotBeShownIsReportedOnceAndTheOperationGoesOn)
{
    // A date without a title has no display format.
    ClsFields* date = rs.Item(QStringLiteral("F_ACTESDATE"));
    date->FieldType = Enum_FieldType::F_Date;
    (void)date->SetValue(Variant::fromDate(46000.0), 1);
    (void)sheet->SheetTitles().Remove(Variant::fromString(QStringLiteral("F_ACTESDATE")));
    // Drops boxes recorded so far, so that the count below starts from this display.
    recorded.clear();
    EXPECT_FALSE(sheet->InitDisplay());
    rs.setAbsolutePosition(2);
    // Back on row 1, the one row given a date, the same field fails a second time. One box per
    // failure would bring the count to at least 2.
    rs.setAbsolutePosition(1);
    ASSERT_EQ(recorded.records().size(), 1);
    EXPECT_TRUE(recorded.records().first().request.text.startsWith(QStringLiteral("Display_Value\n")));
    // The other fields were shown all the same.
    EXPECT_EQ(sheet->textFields().first()->Text(), QStringLiteral("call 1"));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
}

TEST_F(AppointmentFixture, TheBackgroundPaintsTheFramesAndTheCaptionColourShowsNowhere)
{
    // An OLE colour keeps red in its low byte: this one is red 0x99, green 0x66, blue 0x33.
    sheet->setColor_Background(0x00336699u);
    const QColor expected = qv::ui::oleToColor(0x00336699u);
    for (QGroupBox* frame : {sheet->Frame1(), sheet->Frame2(), sheet->Frame3()})
        EXPECT_EQ(frame->palette().color(QPalette::Window), expected);
    EXPECT_EQ(sheet->palette().color(QPalette::Window), expected);
    // Comparing whole images covers every widget on the sheet: a single pixel painted in the
    // caption colour, here pure red, would make them differ.
    const QImage before = sheet->grab().toImage();
    sheet->setColor_Caption(0x000000FFu);
    EXPECT_EQ(sheet->grab().toImage(), before);

    sheet->setFontName(QStringLiteral("Arial"));
    EXPECT_EQ(sheet->Frame1()->font(), sheet->titleLabels().first()->font());
}

// Kind 5 of the screen styles gives every record sheet its colours and fonts; the appointment sheet
// takes all of them but the caption font, which it does not have.
TEST(AppointmentSheetStyle, KindFiveGivesEverythingButTheCaptionFont)
{
    using qv::dialogs::MdlProcessScreenStyle;
    qv::dialogs::ScreenStyle style;
    style.ColorBackgroundSheet = 0x501;
    style.ColorCaption = 0xC0;
    style.ColorActiveSheet = 0x502;
    // The style holds this colour as a float; the sheet gives it back as the integer 255.
    style.ColorTitleTextSheet = 255.0f;
    style.FontNameSheet = QStringLiteral("Courier New");
    style.FontSizeSheet = 11;
    style.FontNameCaption = QStringLiteral("Tahoma");
    style.FontSizeCaption = 20;
    style.FontBoldCaption = true;
    // The current style is shared by the whole process, which is why the test ends by putting a
    // default one back.
    MdlProcessScreenStyle::setCurrent(style);
    const QFont captionFont = MdlProcessScreenStyle::captionFont(style);

    struct Case {
        const char* progId;
        bool takesCaptionFont;
    };
    // The account sheet is the counter-check: it takes the caption font, so an unchanged font on
    // the appointment sheet is not due to a style without one.
    for (const Case& c : {Case{"ZKPSheets.Appointment", false}, Case{"ZKPSheets.Account", true}}) {
        SCOPED_TRACE(c.progId);
        std::unique_ptr<QWidget> widget(qv::sheets::createSheet(QString::fromLatin1(c.progId)));
        auto* sheet = qobject_cast<qv::sheets::RecordSheet*>(widget.get());
        ASSERT_NE(sheet, nullptr);
        // Read before the style is applied, as the value the appointment sheet must still have
        // afterwards.
        const QFont before = sheet->CaptionFont();
        EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(sheet, MdlProcessScreenStyle::RecordSheet), 0);
        EXPECT_EQ(sheet->Color_Background(), 0x501u);
        EXPECT_EQ(sheet->Color_Caption(), 0xC0u);
        EXPECT_EQ(sheet->Color_Active(), 0x502u);
        EXPECT_EQ(sheet->Color_Title_Text(), 255u);
        EXPECT_EQ(sheet->FontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(sheet->FontSize(), 11.0f);
        EXPECT_EQ(sheet->CaptionFont(), c.takesCaptionFont ? captionFont : before);
        EXPECT_EQ(sheet->property("CaptionFont").value<QFont>(), sheet->CaptionFont());
    }
    MdlProcessScreenStyle::setCurrent(qv::dialogs::ScreenStyle{});
}

namespace {

// The appointment's field titles as the pop-up shows them (the shipped titles, in the sheet font of
// the default screen style) show whole in both languages.
TEST(AppointmentSheetTitles, TheShippedTitlesShowWholeInBothLanguages)
{
    qv::db::Connection::Options options;
    options.path = QStringLiteral(QUORVEL_LOCALDB_FILE);
    // Read only, so the test cannot alter the shipped data.
    options.readOnly = true;
    auto connection = qv::db::Connection::open(options);
    ASSERT_TRUE(connection.ok());
    auto style = connection.value()->query(QStringLiteral(
        "SELECT FontNameSheetEnglish, FontSizeSheetEnglish, FontNameSheetChinese, FontSizeSheetChinese FROM DefaultScreenStyle"));
    ASSERT_TRUE(style.ok());
    qv::Recordset fonts = std::move(style).value();
    ASSERT_GT(fonts.recordCount(), 0);
    ASSERT_TRUE(fonts.moveFirst().ok());
    auto rows = connection.value()->query(QStringLiteral(
        "SELECT Name, EnglishDisplayName, ChineseDisplayName FROM ViewTitles WHERE ColumnName = 'Appointment' ORDER BY Ordinal"));
    ASSERT_TRUE(rows.ok());
    qv::Recordset titles = std::move(rows).value();
    // Also guards shown.at(2) below, which needs at least three titles.
    ASSERT_GT(titles.recordCount(), 10);
    // name and size are column positions in the style query, title one in the titles query.
    // Chinese, for example, reads its font from 2, its size from 3 and its titles from 2,
    // ChineseDisplayName.
    const struct {
        qv::text::Language language;
        int name;
        int size;
        int title;
    } languages[] = {{qv::text::Language::English, 0, 1, 1}, {qv::text::Language::Chinese, 2, 3, 2}};
    for (const auto& l : languages) {
        SCOPED_TRACE(int(l.language));
        LanguageScope scope(l.language);
        // Recordset and sheet are new for each language, and the sheet, declared second, is
        // destroyed before the recordset it is bound to.
        ClsRecordset rs;
        AppointmentSheet sheet;
        QStringList shown;
        // Both languages read the same result, so each pass goes back to the first title; a failed
        // move ends the loop just as the end does.
        for (bool more = titles.moveFirst().ok(); more && !titles.eof(); more = titles.moveNext().ok()) {
            const QString column = titles.value(0).displayText();
            ClsFields* f = rs.Add(column);
            f->FieldType = column == QLatin1String("F_ACTNEEDALRM") || column == QLatin1String("F_ACTNEEDREPT")
                ? Enum_FieldType::F_Boolean
                : Enum_FieldType::F_Text;
            sheet.SheetTitles().Add(column)->DisplayName = titles.value(l.title).displayText();
            shown << titles.value(l.title).displayText();
        }
        rs.setRows(1);
        sheet.setSheetRecordset(&rs);
        sheet.setFontName(fonts.value(l.name).displayText());
        // A size that does not convert to a number falls back to 9.
        sheet.setFontSize(float(fonts.value(l.size).toDouble().valueOr(9)));
        (void)sheet.InitDisplay();
        sheet.show();
        QStringList labels;
        for (const QLabel* label : sheet.titleLabels())
            if (label)
                labels << label->text();
        // Proves that the titles reached the labels. Without it, empty labels would pass the
        // clipping check below, as they have nothing to cut off.
        EXPECT_TRUE(labels.contains(shown.at(2))) << labels.join(u',').toStdString();
        QStringList cut = qv::ui::clippedCaptions(&sheet);
        cut.removeAll(sheet.UserCommandTemplate()->text()); // the hidden model of the sheet's commands
        // Compared with an empty list rather than tested for emptiness, so that a failure prints
        // the captions that were cut.
        EXPECT_EQ(cut, QStringList());
    }
}

} // namespace
