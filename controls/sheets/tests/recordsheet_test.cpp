// The record sheet as a hosted control: a new sheet, style, edit switches, binding, the frame's
// layout at 15 twips a pixel, colours, fonts, focus, the mouse, and saved properties.
#include "sheettestsupport.h"

#include "recordsheet.h"
#include "sfcheck.h"
#include "sftext.h"

#include "clsrecordset.h"
#include "fontmap.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace sheettest;
using qv::sheets::RecordSheet;

namespace {

// A sheet with one title, text field and check box, as the sheet kinds place them.
class FieldSheet : public RecordSheet {
public:
    // The parts are children of the sheet, so Qt deletes them with it, and the three lists just
    // point at them. Element 0 is a real field here, not a template.
    explicit FieldSheet(QWidget* parent = nullptr) : RecordSheet(parent)
    {
        auto* title = new QLabel(QStringLiteral("Name"), this);
        title->move(20, 42);
        m_lblTitle.append(title);
        auto* text = new qv::sheets::SFText(this);
        text->InitProperties();
        // The tag ties a field to its column; the mouse test finds this box again through
        // CurrentFieldName.
        text->Tag = QStringLiteral("F_NAME");
        // At 15 twips a pixel this is 200 by 20 pixels at (100, 40). The label above is placed in
        // pixels directly.
        text->setTwipsGeometry(QRect(1500, 600, 3000, 300));
        m_txtValue.append(text);
        auto* check = new qv::sheets::SFCheck(this);
        check->Tag = QStringLiteral("F_ACTIVE");
        check->setTwipsGeometry(QRect(5000, 600, 195, 195));
        m_chkValue.append(check);
    }
};

// Keeps the order of the events, which the focus test compares as a whole, and answers ExitFocus
// with cancelExit.
class RecordSheetEvents : public qv::sheets::SheetListener {
public:
    void SheetStatusChange() override { log.append(QStringLiteral("SheetStatusChange")); }
    void EnterFocus() override { log.append(QStringLiteral("EnterFocus")); }
    void ExitFocus(bool& Cancel) override
    {
        log.append(QStringLiteral("ExitFocus"));
        Cancel = cancelExit;
    }
    bool cancelExit = false;
    QStringList log;
};

// Listed from left to right as they stand on the frame; the layout test adds up positions in this
// order.
QList<QPushButton*> recordButtons(const RecordSheet& sheet)
{
    return {sheet.Cmd_NewRecord(), sheet.Cmd_CopyRecord(), sheet.Cmd_DeleteRecord(), sheet.Cmd_Undo()};
}

// The width a caption should take, in twips: three spaces on either side of the text, with pixels
// turned into twips by the factor 15.
int measured(const QFont& font, const QString& caption)
{
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("   ") + caption + QStringLiteral("   ")) * 15;
}

} // namespace

TEST(RecordSheet, ANewSheetHasTheDefaultLookSwitchesAndStyle)
{
    RecordSheet sheet;
    sheet.InitProperties();
    EXPECT_EQ(sheet.Color_Caption(), 0x00BB5522u);
    EXPECT_EQ(sheet.Color_Active(), 0x00BB5522u);
    EXPECT_EQ(sheet.Color_Title_Text(), 0u);
    EXPECT_EQ(sheet.Color_Background(), 0x00EEEEEEu);
    // The switches start on, yet the buttons below are disabled: a default does not enable a
    // button, a write to the switch does.
    EXPECT_TRUE(sheet.EditAddNew() && sheet.EditCopy() && sheet.EditDelete() && sheet.EditModify());
    EXPECT_EQ(sheet.Style(), 0);
    EXPECT_TRUE(sheet.Lbl_Caption().Visible && sheet.Lbl_CaptionSpace().Visible && sheet.Shp_Caption().Visible);
    for (QPushButton* button : recordButtons(sheet)) {
        EXPECT_FALSE(button->isVisibleTo(&sheet));
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_EQ(sheet.Cmd_NewRecord()->text(), QStringLiteral("New"));
    EXPECT_EQ(sheet.mnu_Undo()->text(), QStringLiteral("C&ancel"));
    // QRect's bottom is top + height - 1, so -1 means the picture ends right above the sheet's
    // upper edge, out of view.
    EXPECT_EQ(sheet.Pic_TableDown()->geometry().bottom(), -1);
}

TEST(RecordSheet, StyleDecidesWhetherTheRecordButtonsShow)
{
    struct Case {
        const char* name;
        // The values written to Style one after another, since the outcome depends on what came
        // before.
        QList<qint32> writes;
        bool shown;
    };
    // 1 shows the buttons and 0 hides them. Any other value tried leaves them as they were, so -1
    // keeps them shown after 1 and hidden on a new sheet.
    const QList<Case> cases = {
        {"1", {1}, true},
        {"1 then 0", {1, 0}, false},
        {"1 then -1", {1, -1}, true},
        {"-1 from the start", {-1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordSheet sheet;
        sheet.InitProperties();
        for (const qint32 style : c.writes)
            sheet.setStyle(style);
        // The value is stored even when it changes nothing on the screen.
        EXPECT_EQ(sheet.Style(), c.writes.last());
        for (QPushButton* button : recordButtons(sheet))
            EXPECT_EQ(button->isVisibleTo(&sheet), c.shown);
        EXPECT_TRUE(sheet.Lbl_Caption().Visible);
    }
    // Loaded with another value, the sheet shows its frame and no record buttons.
    RecordSheet loaded;
    qv::controls::PropertyBag bag;
    // The loading path is checked apart from the setter, because ReadProperties starts from a
    // sheet that had no InitProperties call.
    bag.set(QStringLiteral("Style"), -1);
    loaded.ReadProperties(bag);
    for (QPushButton* button : recordButtons(loaded))
        EXPECT_FALSE(button->isVisibleTo(&loaded));
}

TEST(RecordSheet, EditSwitchesEnableTheirButtonsAndMenuItems)
{
    RecordSheet sheet;
    sheet.InitProperties();
    RecordSheetEvents events;
    sheet.addListener(&events);
    // The switch is on already; writing the same value is still what enables the button.
    sheet.setEditAddNew(true);
    EXPECT_TRUE(sheet.Cmd_NewRecord()->isEnabled());
    sheet.setEditAddNew(false);
    EXPECT_FALSE(sheet.Cmd_NewRecord()->isEnabled());
    EXPECT_FALSE(sheet.mnu_NewRecord()->isEnabled());

    sheet.setEditModify(true);
    EXPECT_TRUE(sheet.Cmd_Undo()->isEnabled());
    sheet.setEditModify(false);
    EXPECT_TRUE(sheet.Cmd_Undo()->isEnabled()) << "switching modify off leaves Cancel";
    sheet.setEditCopy(false);
    sheet.setEditDelete(false);
    // Cancel outlasted modify while copy and delete were on. Now all four switches are off and it
    // goes too, in the menu as well.
    EXPECT_FALSE(sheet.Cmd_Undo()->isEnabled());
    EXPECT_FALSE(sheet.mnu_Undo()->isEnabled());
    EXPECT_FALSE(sheet.Cmd_DeleteRecord()->isEnabled());
    EXPECT_FALSE(sheet.mnu_CopyRecord()->isEnabled());
    sheet.setEditModify(true);
    EXPECT_TRUE(sheet.Cmd_Undo()->isEnabled());
    EXPECT_TRUE(sheet.mnu_Undo()->isEnabled());
    // One status change for each of the seven writes, including the two that wrote a value the
    // switch already had.
    EXPECT_EQ(events.log.count(QStringLiteral("SheetStatusChange")), 7);
    // The listener is declared after the sheet and so is destroyed before it; without this the
    // sheet would hold a pointer to a dead object.
    sheet.removeListener(&events);
}

TEST(RecordSheet, BindingHandsTheSwitchesToTheDataSourceOnlyWhenAssigned)
{
    RecordSheet sheet;
    sheet.InitProperties();
    // Set before binding, since binding is the moment when the sheet's switches are copied to the
    // data source.
    sheet.setEditAddNew(false);
    sheet.setEditDelete(false);
    qv::datasource::ClsRecordset data;
    QStringList reported;
    // Connected after the two switches are written, so their own reports stay out of the list.
    QObject::connect(&sheet, &RecordSheet::propertyChanged, [&](const QString& name) { reported.append(name); });

    sheet.setSheetRecordset(&data);
    EXPECT_EQ(sheet.SheetRecordset(), &data);
    EXPECT_EQ(sheet.DataSource(), &data);
    EXPECT_FALSE(data.EditAddNew);
    // Copy and modify were not touched, so the data source receives the sheet's defaults, which
    // are on.
    EXPECT_TRUE(data.EditCopy);
    EXPECT_FALSE(data.EditDelete);
    EXPECT_TRUE(data.EditModify);
    // Passing on four switches counts as one change, that of SheetRecordset.
    EXPECT_EQ(reported, QStringList{QStringLiteral("SheetRecordset")});

    // Written afterwards, a switch changes the sheet but not the data source.
    sheet.setEditAddNew(true);
    EXPECT_TRUE(sheet.Cmd_NewRecord()->isEnabled());
    EXPECT_FALSE(data.EditAddNew);

    // Unbinding clears both ways of asking for the data source.
    sheet.setSheetRecordset(nullptr);
    EXPECT_EQ(sheet.SheetRecordset(), nullptr);
    EXPECT_EQ(sheet.DataSource(), nullptr);
}

// A data source that goes before the sheet leaves no pointer behind: the sheet shows nothing and
// can still be used and destroyed.
TEST(RecordSheet, ADataSourceDestroyedFirstIsForgotten)
{
    RecordSheet sheet;
    RecordSheet other;
    {
        qv::datasource::ClsRecordset data;
        sheet.setSheetRecordset(&data);
        // Two sheets share one data source, so its end has to reach each of them and not just the
        // last one bound.
        other.setSheetRecordset(&data);
        ASSERT_EQ(sheet.DataSource(), &data);
    }
    for (RecordSheet* s : {&sheet, &other}) {
        EXPECT_EQ(s->DataSource(), nullptr);
        EXPECT_EQ(s->SheetRecordset(), nullptr);
        EXPECT_EQ(s->boundRecordset(), nullptr);
        // False, as when nothing is refused: saving without a data source is no error.
        EXPECT_FALSE(s->Save());
    }
    qv::datasource::ClsRecordset next;
    // Forgetting the old data source must leave the sheet ready to take another.
    sheet.setSheetRecordset(&next);
    EXPECT_EQ(sheet.DataSource(), &next);
    sheet.setSheetRecordset(nullptr);
}

TEST(RecordSheet, TheFrameIsLaidOutFromTheCaptionAtFifteenTwipsAPixel)
{
    RecordSheet sheet;
    sheet.InitProperties();
    sheet.setStyle(1);
    ASSERT_EQ(sheet.hp(), 15);
    ASSERT_EQ(sheet.vp(), 15);
    // 600 by 200 pixels are 9000 by 3000 twips, the numbers used for the frame below.
    sheet.resize(600, 200);
    sheet.show();
    // The ampersand is measured as a character of its own, not as the mark of a shortcut key.
    sheet.setCaption(QStringLiteral("Account & Co"));

    const QFontMetrics metrics(sheet.CaptionFont());
    // The caption starts at (90, 75); its height is that of the font in twips plus 90.
    const QRect caption = sheet.Lbl_Caption().Rect;
    EXPECT_EQ(caption, QRect(90, 75, measured(sheet.CaptionFont(), QStringLiteral("Account & Co")),
                             metrics.height() * 15 + 90));
    EXPECT_EQ(sheet.Lbl_CaptionSpace().Rect, QRect(0, 0, caption.width(), 90));
    // The first button stands 150 to the right of the caption. Each next one is 885 further on:
    // 840 for the button and 45 for the gap.
    int left = 90 + caption.width() + 150;
    for (QPushButton* button : recordButtons(sheet)) {
        EXPECT_EQ(sheet.twipsRect(button), QRect(left, 60, 840, 315));
        left += 840 + 45;
    }
    // One pixel in from the left and top, and reaching the far edges: 15 + 8985 = 9000 and 15 +
    // 2985 = 3000.
    EXPECT_EQ(sheet.Shp_Caption().Rect, QRect(15, 15, 9000 - 15, 3000 - 15));

    // An empty caption is six spaces wide.
    sheet.setCaption(QString());
    EXPECT_EQ(sheet.Lbl_Caption().Rect.width(), measured(sheet.CaptionFont(), QString()));

    // 750 twips or less: only the caption tab is fitted.
    const QRect frame = sheet.Shp_Caption().Rect;
    const QRect newButton = sheet.twipsRect(sheet.Cmd_NewRecord());
    // 50 pixels are exactly 750 twips, so the limit itself counts as narrow.
    sheet.resize(50, 300);
    sheet.setCaptionFont(qv::ui::mapFont(QStringLiteral("MS Sans Serif"), 14));
    // The height differs by one pixel because Qt sends no resize event for an unchanged size. This
    // layout runs with the new caption font.
    sheet.resize(50, 301);
    EXPECT_EQ(sheet.Lbl_Caption().Rect.width(), measured(sheet.CaptionFont(), QString()));
    EXPECT_EQ(sheet.Shp_Caption().Rect, frame);
    EXPECT_EQ(sheet.twipsRect(sheet.Cmd_NewRecord()), newButton);
}

TEST(RecordSheet, EveryPropertyWriteIsReportedUnderItsName)
{
    // A sheet with fields, so that colours and fonts have parts to reach while they are written.
    FieldSheet sheet;
    sheet.InitProperties();
    const QMetaObject* meta = &RecordSheet::staticMetaObject;
    // Starts at RecordSheet's own properties and leaves out those inherited from QWidget. A
    // property added to the class is covered without a change here, and has to report itself too.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        SCOPED_TRACE(property.name());
        QStringList reported;
        const auto connection = QObject::connect(&sheet, &RecordSheet::propertyChanged,
                                                 [&](const QString& name) { reported.append(name); });
        // Writes back the value just read: an unchanged value must be reported as well.
        EXPECT_TRUE(property.write(&sheet, property.read(&sheet)));
        // Without this, connections would pile up and the next property would be reported to this
        // handler too, whose list is gone by then.
        QObject::disconnect(connection);
        // Exactly one report, spelled like the property; a setter that passes through another
        // reporting setter would fail here.
        EXPECT_EQ(reported, QStringList{QString::fromLatin1(property.name())});
    }
}

TEST(RecordSheet, ColoursAndFontsReachTheirParts)
{
    FieldSheet sheet;
    sheet.InitProperties();
    sheet.setColor_Active(0x00123456u);
    EXPECT_EQ(sheet.textFields().first()->BorderColor(), 0x00123456u);
    EXPECT_EQ(sheet.checkFields().first()->BorderColor(), 0x00123456u);

    // Without the focus the caption keeps the active-border colour.
    sheet.setColor_Caption(0x000000FFu);
    // The new caption colour is stored but waits for the focus; the focus test shows it being
    // used.
    EXPECT_EQ(sheet.Lbl_Caption().BackColor, qv::sheets::kActiveBorder);
    EXPECT_EQ(sheet.Lbl_CaptionSpace().BackColor, qv::sheets::kActiveBorder);

    sheet.setColor_Title_Text(0x0000FF00u);
    EXPECT_EQ(sheet.titleLabels().first()->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    // Remembered before the font changes, because FontName and FontSize must leave the caption's
    // own font alone.
    const QFont caption = sheet.CaptionFont();
    sheet.setFontName(QStringLiteral("宋体"));
    sheet.setFontSize(12);
    EXPECT_EQ(sheet.FontName(), QStringLiteral("宋体"));
    EXPECT_EQ(sheet.CaptionFont(), caption);
    // Name and size are written separately, and the labels must end up with both.
    EXPECT_EQ(sheet.titleLabels().first()->font(), qv::ui::mapFont(QStringLiteral("宋体"), 12));
    EXPECT_EQ(sheet.textFields().first()->Font().pointSizeF(), 12.0);
    EXPECT_EQ(sheet.Cmd_NewRecord()->font().pointSizeF(), 12.0);
}

TEST(RecordSheet, SavedPropertiesRoundTripWithoutDefaultsOrTheCaption)
{
    RecordSheet sheet;
    sheet.InitProperties();
    qv::controls::PropertyBag fresh;
    sheet.WriteProperties(fresh);
    // FontSize, Caption and CaptionFont are not in this list, so the test makes no claim about
    // them for a new sheet.
    for (const char* key : {"SheetRecordset", "Color_Title_Text", "Color_Caption", "Color_Active", "Color_Background",
                            "FontName", "EditModify", "EditDelete", "EditAddNew", "EditCopy", "Style"})
        EXPECT_FALSE(fresh.contains(QLatin1String(key))) << key;

    sheet.setCaption(QStringLiteral("Contact"));
    sheet.setCaptionFont(qv::ui::mapFont(QStringLiteral("Arial"), 12, true));
    sheet.setColor_Title_Text(0x00000080u);
    sheet.setColor_Caption(0x00800000u);
    sheet.setColor_Active(0x00008000u);
    sheet.setColor_Background(0x00FFFFFFu);
    sheet.setFontName(QStringLiteral("Arial"));
    // More digits than are kept: the bag holds the size rounded to four decimals, 9.1235.
    sheet.setFontSize(9.123456f);
    sheet.setEditModify(false);
    sheet.setEditDelete(false);
    sheet.setEditAddNew(false);
    sheet.setEditCopy(false);
    sheet.setStyle(1);
    qv::controls::PropertyBag bag;
    sheet.WriteProperties(bag);
    // Each property now differs from its default, so this is the full set, in the order of
    // writing.
    EXPECT_EQ(bag.keys(), (QStringList{QStringLiteral("Caption"), QStringLiteral("Color_Title_Text"),
                                       QStringLiteral("Color_Caption"), QStringLiteral("Color_Active"),
                                       QStringLiteral("Color_Background"), QStringLiteral("CaptionFont"),
                                       QStringLiteral("FontName"), QStringLiteral("FontSize"),
                                       QStringLiteral("EditModify"), QStringLiteral("EditDelete"),
                                       QStringLiteral("EditAddNew"), QStringLiteral("EditCopy"), QStringLiteral("Style")}));
    EXPECT_DOUBLE_EQ(bag.ReadProperty(QStringLiteral("FontSize")).toDouble(), 9.1235);

    RecordSheet loaded;
    RecordSheetEvents events;
    loaded.addListener(&events);
    loaded.ReadProperties(bag);
    // The bag holds Contact and the Arial caption font, but the loaded sheet takes neither. The
    // other saved properties checked below do come back.
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Account"));
    EXPECT_NE(loaded.CaptionFont(), sheet.CaptionFont());
    EXPECT_EQ(loaded.Color_Title_Text(), 0x00000080u);
    EXPECT_EQ(loaded.Color_Caption(), 0x00800000u);
    EXPECT_EQ(loaded.Color_Active(), 0x00008000u);
    EXPECT_EQ(loaded.Color_Background(), 0x00FFFFFFu);
    EXPECT_EQ(loaded.FontName(), QStringLiteral("Arial"));
    EXPECT_FALSE(loaded.EditModify() || loaded.EditDelete() || loaded.EditAddNew() || loaded.EditCopy());
    EXPECT_EQ(loaded.Style(), 1);
    // The style is applied on loading, so the buttons show even though they stay disabled.
    EXPECT_TRUE(loaded.Cmd_NewRecord()->isVisibleTo(&loaded));
    // Loading stores the switches without enabling anything, and ends with one status change.
    EXPECT_FALSE(loaded.Cmd_NewRecord()->isEnabled());
    EXPECT_EQ(events.log, QStringList{QStringLiteral("SheetStatusChange")});
    loaded.removeListener(&events);

    // A value of the wrong kind is skipped and loading goes on.
    qv::controls::PropertyBag odd;
    // Text where a number belongs: both properties must keep their defaults, checked below as
    // 0x00BB5522 and 8.25.
    odd.set(QStringLiteral("Color_Caption"), QStringLiteral("blue"));
    odd.set(QStringLiteral("FontSize"), QStringLiteral("large"));
    // A good value after two bad ones shows that loading carries on. The lower-case key shows that
    // names are matched without regard to case.
    odd.set(QStringLiteral("color_background"), 0x00FFFFFFu);
    RecordSheet skipped;
    skipped.ReadProperties(odd);
    EXPECT_EQ(skipped.Color_Caption(), 0x00BB5522u);
    EXPECT_EQ(skipped.FontSize(), 8.25f);
    EXPECT_EQ(skipped.Color_Background(), 0x00FFFFFFu);
}

TEST(RecordSheet, TheFocusColoursTheFrameAndAHostMayKeepIt)
{
    struct Case {
        const char* name;
        // Two ways to keep the focus: the host cancels ExitFocus, or the hook for leaving refuses.
        bool cancelExit;
        bool hookRefuses;
        QStringList events;
        bool keeps;
    };
    // The hook is asked before the host, so a refusal there leaves no ExitFocus in the log. The
    // last SheetStatusChange comes just when the focus really goes.
    const QList<Case> cases = {
        // The field's own leaving (its text saved) comes before the host is asked.
        {"let go", false, false, {QStringLiteral("SheetStatusChange"), QStringLiteral("ExitFocus"), QStringLiteral("SheetStatusChange")}, false},
        {"ExitFocus cancelled", true, false, {QStringLiteral("SheetStatusChange"), QStringLiteral("ExitFocus")}, true},
        {"validation refused", false, true, {QStringLiteral("SheetStatusChange")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveWindow window;
        auto* outside = new QLineEdit(&window);
        outside->setGeometry(0, 300, 100, 20);
        auto* sheet = new FieldSheet(&window);
        sheet->InitProperties();
        sheet->setGeometry(0, 0, 660, 138);
        outside->show();
        sheet->show();
        // The focus starts outside, so that the later setFocus on the field truly enters the
        // sheet.
        outside->setFocus();
        // Chosen to differ from kActiveBorder, so the checks can tell a focused frame from an
        // unfocused one.
        sheet->setColor_Caption(0x000000FFu);
        RecordSheetEvents events;
        events.cancelExit = c.cancelExit;
        // Added after the set-up, so the log starts with the entry into the sheet.
        sheet->addListener(&events);
        sheet->focusLeaveHook().setHandler([&](bool& Cancel) { Cancel = c.hookRefuses; });

        sheet->textFields().first()->setFocus();
        EXPECT_TRUE(sheet->HasFocus());
        // Entering the sheet, then the field's own focus gain.
        EXPECT_EQ(events.log, (QStringList{QStringLiteral("EnterFocus"), QStringLiteral("SheetStatusChange"),
                                           QStringLiteral("SheetStatusChange")}));
        EXPECT_EQ(sheet->Lbl_Caption().BackColor, 0x000000FFu);
        EXPECT_EQ(sheet->Shp_Caption().BorderColor, 0x000000FFu);

        events.log.clear();
        // When leaving is refused, the focus is back inside the sheet by the time this call
        // returns; no event loop is run before the checks.
        outside->setFocus();
        EXPECT_EQ(events.log, c.events);
        EXPECT_EQ(sheet->HasFocus(), c.keeps);
        EXPECT_EQ(sheet->isAncestorOf(QApplication::focusWidget()), c.keeps);
        // A kept focus keeps the caption colour, and a released one brings back the active-border
        // colour on all three parts.
        const quint32 colour = c.keeps ? 0x000000FFu : qv::sheets::kActiveBorder;
        EXPECT_EQ(sheet->Lbl_Caption().BackColor, colour);
        EXPECT_EQ(sheet->Lbl_CaptionSpace().BackColor, colour);
        EXPECT_EQ(sheet->Shp_Caption().BorderColor, colour);
        // Both refusals are lifted and the listener is taken off before the window deletes the
        // sheet. The events object is destroyed before the window, so the sheet must not call it
        // any more.
        sheet->focusLeaveHook().setHandler({});
        events.cancelExit = false;
        sheet->removeListener(&events);
    }
}

TEST(RecordSheet, APressOnTheSurfaceReturnsTheFocusAndTheRightButtonOpensTheMenu)
{
    ActiveWindow window;
    auto* outside = new QLineEdit(&window);
    outside->setGeometry(0, 300, 100, 20);
    auto* sheet = new FieldSheet(&window);
    sheet->InitProperties();
    sheet->setGeometry(0, 0, 660, 138);
    outside->show();
    sheet->show();
    outside->setFocus();

    // Matches the tag of the text field, which is how the sheet knows where the focus should
    // return.
    sheet->CurrentFieldName = QStringLiteral("F_NAME");
    // In pixels, inside the 660 by 138 sheet and clear of the label, the text box and the check
    // box, so the sheet itself gets the press.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(600, 120));
    // hwnd() is the inner editor of the field, the widget that really takes the focus.
    EXPECT_EQ(QApplication::focusWidget(), sheet->textFields().first()->hwnd());
    EXPECT_FALSE(sheet->mnu_Menu()->isVisible());

    outside->setFocus();
    // With no field remembered, the focus must still come into the sheet; which part gets it is
    // left open.
    sheet->CurrentFieldName.clear();
    QTest::mouseClick(sheet, Qt::RightButton, {}, QPoint(600, 120));
    EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(sheet->mnu_Menu()->isVisible());
    // Closes the popup, so that it does not stay open past the test.
    sheet->mnu_Menu()->hide();
}

// Pictures of the sheet, its fields and its check boxes; written to QUORVEL_SHEET_SHOTS when set.
TEST(RecordSheet, Screenshots)
{
    // Empty when the variable is not set: the pictures are then still taken and checked, but no
    // file is written.
    const QString folder = qEnvironmentVariable("QUORVEL_SHEET_SHOTS");
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        LanguageScope scope(language);
        const QString suffix = language == qv::text::Language::English ? QStringLiteral("en") : QStringLiteral("zh");
        ActiveWindow window;
        auto* outside = new QLineEdit(&window);
        outside->setGeometry(10, 250, 200, 22);
        auto* sheet = new FieldSheet(&window);
        sheet->InitProperties();
        sheet->setStyle(1);
        // The switches are on already, but writing them enables the buttons, so the picture shows
        // them in that state.
        sheet->setEditAddNew(true);
        sheet->setEditModify(true);
        sheet->setGeometry(0, 0, 661, 138);
        sheet->setCaption(language == qv::text::Language::English ? QStringLiteral("Account") : QStringLiteral("客户"));
        sheet->checkFields().first()->setValue(1);
        sheet->textFields().first()->setText(QStringLiteral("Northwind & Co"));
        outside->show();
        sheet->show();
        outside->setFocus();
        const QImage unfocused = window.grab().toImage();
        sheet->textFields().first()->setFocus();
        const QImage focused = window.grab().toImage();
        // The one check on looks in this loop: moving the focus into the sheet has to change the
        // picture.
        EXPECT_NE(unfocused, focused);
        if (!folder.isEmpty()) {
            // The language suffix keeps the second round from overwriting the files of the first.
            unfocused.save(QDir(folder).filePath(QStringLiteral("sheet-unfocused-%1.png").arg(suffix)));
            focused.save(QDir(folder).filePath(QStringLiteral("sheet-focused-%1.png").arg(suffix)));
        }
    }
    // The field controls in their states, side by side.
    ActiveWindow window;
    QList<QWidget*> parts;
    for (int style : {0, 2}) {
        auto* field = new qv::sheets::SFText(&window);
        field->InitProperties();
        field->setStyle(style);
        field->setText(QStringLiteral("Style %1").arg(style));
        // Style 0 is one line at 150; style 2 starts at 150 + 600 = 750 and ends at 1650, above
        // the locked field at 1950.
        field->setTwipsGeometry(QRect(150, 150 + style * 300, 2400, style == 2 ? 900 : 300));
        field->show();
    }
    auto* locked = new qv::sheets::SFText(&window);
    locked->InitProperties();
    locked->setText(QStringLiteral("locked, focused"));
    locked->setTwipsGeometry(QRect(150, 1950, 2400, 300));
    locked->show();
    locked->setLocked(true);
    locked->setFocus();
    locked->setLocked(true);
    int left = 3000;
    // Pairs of value and edit mode; value 2 appears under both modes. The boxes stand 450 apart,
    // from 3000 to 4350.
    for (const auto& [value, mode] : QList<QPair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {2, 0}}) {
        auto* check = new qv::sheets::SFCheck(&window);
        check->setEditMode(mode);
        check->setTwipsGeometry(QRect(left, 150, 195, 195));
        check->setValue(value);
        check->show();
        left += 450;
    }
    const QImage fields = window.grab().toImage();
    // Asks just that a picture was made; how the fields look is for a person to judge from the
    // saved file.
    EXPECT_FALSE(fields.isNull());
    if (!folder.isEmpty())
        fields.save(QDir(folder).filePath(QStringLiteral("fields.png")));
}
