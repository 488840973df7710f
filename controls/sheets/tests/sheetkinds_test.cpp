// The nineteen entity sheet kinds: made by their identifiers, each control at its designed place and
// at the proportional place for another size, the columns each binds, and the behaviours in which a
// kind departs from the account sheet. At 15 twips a pixel.
#include "sheettestsupport.h"

#include "currencysheet.h"
#include "recordsheet.h"
#include "sfcheck.h"
#include "sftext.h"
#include "sheetfactory.h"
#include "sheetlayout.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "propertybag.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace sheettest;
using namespace qv::datasource;
using qv::sheets::RecordSheet;
using qv::sheets::SheetControlKind;
using qv::sheets::SheetLayout;
using qv::sheets::SheetFieldControl;

namespace {

// The expected caption and control counts of one kind. The kind is the part of the identifier
// after "ZKPSheets."; the caption may differ from it, as "User" does for UserInfo.
struct KindCase {
    const char* kind;
    const char* caption;
    int texts;
    int checks;
    int buttons;
};

// The catalogue: designer caption and the number of text fields, check boxes and field buttons.
const KindCase kKinds[] = {
    {"Account", "Account", 15, 1, 6},
    {"UserInfo", "User", 8, 1, 4},
    {"Opportunity", "Opportunity", 16, 1, 10},
    {"Competitor", "Competitor", 15, 1, 6},
    {"Contact", "Contact", 21, 1, 4},
    {"Activity", "Activity", 13, 1, 11},
    {"Expense", "Expense", 11, 1, 7},
    {"ExpenseItem", "ExpenseItem", 12, 1, 9},
    {"Costing", "Costing", 8, 1, 3},
    {"CompanyAccount", "Company Account", 16, 1, 3},
    {"ShortCompanyAccount", "Short Company Account", 10, 1, 2},
    {"PriceList", "Price Plan", 11, 1, 9},
    {"Product", "Product", 9, 2, 4},
    {"Quote", "Quote", 16, 1, 8},
    {"Totals", "Totals", 5, 1, 4},
    {"Proposal", "Proposal", 14, 1, 8},
    {"Contract", "Contract", 14, 1, 8},
    {"ProposalTemplate", "Proposal Template", 4, 1, 1},
    {"ContractTemplate", "Contract Template", 4, 1, 1},
};

// The caller owns the sheet through the returned pointer. An identifier the factory does not know
// gives null, since qobject_cast passes null through.
std::unique_ptr<RecordSheet> makeKind(const QString& kind)
{
    auto* sheet = qobject_cast<RecordSheet*>(qv::sheets::createSheet(QStringLiteral("ZKPSheets.") + kind));
    return std::unique_ptr<RecordSheet>(sheet);
}

// The twips rect a layout control should have once the sheet is at width x height twips, by the
// proportional rule: field-area positions in pixels scaled by the field area's growth.
QRect proportional(const SheetLayout& layout, const QRect& design, int widthTwips, int heightTwips)
{
    const double t = 15.0;
    const double bw = RecordSheet::BW;
    // Bottom edge of the caption in twips. The field area starts below it, so heights and tops are
    // measured from here.
    const double cb = layout.CaptionLabel.top() + layout.CaptionLabel.height();
    // The designed size is rounded to whole pixels, but the new size below is not. nearbyint sends
    // halves to the even number in the default rounding mode, whereas the qRound calls at the end
    // send them away from zero.
    const double designW = std::nearbyint(layout.DesignArea.width() / t - 2 * bw);
    const double designH = std::nearbyint((layout.DesignArea.height() - cb) / t - bw);
    // Growth of the field area, not of the whole sheet: the caption and the BW margins keep their
    // size and are taken off on both sides of the ratio. Making the sheet 900 twips taller
    // therefore adds 60 pixels to the upper part of fy alone.
    const double fx = (widthTwips / t - 2 * bw) / designW;
    const double fy = ((heightTwips - cb) / t - bw) / designH;
    // The left edge is scaled as it stands, with no margin taken off, while the top loses the
    // caption and BW before scaling and gets them back in the result.
    const double x = design.left() / t;
    const double y = (design.top() - cb) / t - bw;
    // With both factors at 1 the additions cancel the subtractions and the designed rectangle
    // comes back: a top of 1665 becomes 1665 - cb - t * bw, then + cb + t * bw, which is 1665
    // again.
    return QRect(qRound(t * fx * x), qRound(t * fy * y + cb + t * bw), qRound(t * fx * design.width() / t),
                 qRound(t * fy * design.height() / t));
}

} // namespace

TEST(SheetKinds, EveryKindIsMadeByItsIdentifierAndStandsAtItsDesignedPlaces)
{
    // Fails when the layouts gain or lose a kind and the table above does not, which would
    // otherwise leave a kind untested.
    ASSERT_EQ(SheetLayout::kindNames().size(), qsizetype(std::size(kKinds)));
    EXPECT_EQ(qv::sheets::createSheet(QStringLiteral("ZKPSheets.Nothing")), nullptr);
    // Identifiers are case-sensitive: the lower-case spelling of a real one makes nothing.
    EXPECT_EQ(qv::sheets::createSheet(QStringLiteral("zkpsheets.account")), nullptr);
    // The factory makes these two as well, but they have no row in the table, so here they are
    // checked for their kind property alone.
    for (const char* kind : {"Currency", "Appointment"}) {
        std::unique_ptr<QWidget> made(qv::sheets::createSheet(QStringLiteral("ZKPSheets.") + QString::fromLatin1(kind)));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->property(qv::sheets::kSheetKindProperty).toString(), QString::fromLatin1(kind));
    }
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.kind);
        const QString kind = QString::fromLatin1(k.kind);
        const SheetLayout layout = SheetLayout::forKind(kind);
        auto sheet = makeKind(kind);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->Caption(), QString::fromLatin1(k.caption));
        // The kind stays readable whatever name the host gives the sheet.
        sheet->setObjectName(QStringLiteral("renamed"));
        EXPECT_EQ(sheet->property(qv::sheets::kSheetKindProperty).toString(), kind);
        EXPECT_EQ(sheet->textFields().size(), k.texts);
        EXPECT_EQ(sheet->checkFields().size(), k.checks);
        EXPECT_EQ(sheet->fieldButtons().size(), k.buttons);
        EXPECT_EQ(sheet->widthTwips(), layout.DesignArea.width());
        EXPECT_EQ(sheet->heightTwips(), layout.DesignArea.height());

        sheet->show();
        const QList<QWidget*>& controls = sheet->fieldControls();
        // The loops pair the two lists by index, so equal length is required before any access. It
        // also makes the order a rule: control i of the sheet stands for entry i of the layout.
        ASSERT_EQ(controls.size(), layout.Controls.size());
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const qv::sheets::SheetFieldControl& c = layout.Controls.at(i);
            const QRect at = sheet->twipsRect(controls.at(i));
            EXPECT_EQ(at.topLeft(), c.Rect.topLeft()) << c.Tag.toStdString() << " " << int(c.Kind);
            // A check box keeps its 13 pixels (195 twips) whatever size the layout gives; the
            // other controls take the designed size exactly.
            const QSize size = c.Kind == SheetControlKind::Check ? QSize(195, 195) : c.Rect.size();
            EXPECT_EQ(at.size(), size) << c.Tag.toStdString();
        }

        // Another size: every control at the proportional place of its designed one (text boxes and
        // check boxes keep whole pixels, so within a pixel).
        const int w = 12000;
        // The width is set to a fixed figure and the height grows by 60 pixels, so the two
        // directions are scaled by separate factors. The widget gets whole pixels, while the
        // expected places are worked out from the full twips.
        const int h = layout.DesignArea.height() + 900;
        sheet->resize(w / 15, h / 15);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const qv::sheets::SheetFieldControl& c = layout.Controls.at(i);
            const QRect expected = proportional(layout, c.Rect, w, h);
            const QRect at = sheet->twipsRect(controls.at(i));
            // 15 twips is one pixel, the most that rounding may move a control.
            EXPECT_LE(std::abs(at.left() - expected.left()), 15) << c.Tag.toStdString();
            EXPECT_LE(std::abs(at.top() - expected.top()), 15) << c.Tag.toStdString();
            // Widths of check boxes are left out because they do not scale.
            if (c.Kind != SheetControlKind::Check) {
                EXPECT_LE(std::abs(at.width() - expected.width()), 15) << c.Tag.toStdString();
            }
        }
    }
}

TEST(SheetKinds, TheColumnsAKindBindsAreListedOnce)
{
    struct Case {
        const char* kind;
        QStringList tags;
    };
    // The complete column lists of two kinds. Both sides are sorted before comparing, so the order
    // here does not matter, but a missing or extra column does.
    const Case cases[] = {
        {"Totals", {"F_DSCNTRSN", "F_TTPRICE", "TOTAL_DISCOUNT", "F_TTVALUE", "F_TTRDISCOUNT", "FORE_SIGNAL"}},
        {"UserInfo", {"F_ULOGINNAME", "F_NTDOMAIN", "F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "TEAM_NAME",
                      "F_UDUTY", "F_ISACTIVE"}},
    };
    for (const Case& c : cases) {
        const SheetLayout layout = SheetLayout::forKind(QString::fromLatin1(c.kind));
        QStringList tags = layout.boundTags();
        QStringList expected = c.tags;
        tags.sort();
        expected.sort();
        EXPECT_EQ(tags, expected) << c.kind;
    }
    for (const KindCase& k : kKinds) {
        const SheetLayout layout = SheetLayout::forKind(QString::fromLatin1(k.kind));
        const QStringList tags = layout.boundTags();
        QStringList unique = tags;
        // removeDuplicates returns how many entries it dropped, so 0 means no column is listed
        // twice. It works on a copy, which leaves tags whole for the count below.
        EXPECT_EQ(unique.removeDuplicates(), 0) << k.kind;
        // Every text field and check box binds a column of its own; the company kinds add F_UDUTY
        // through a lone button.
        const bool lone = QString::fromLatin1(k.kind).contains(QLatin1String("CompanyAccount"));
        // Totals gives 5 + 1 = 6 and CompanyAccount 16 + 1 + 1 = 18. The name test also matches
        // ShortCompanyAccount, giving 10 + 1 + 1 = 12.
        EXPECT_EQ(tags.size(), k.texts + k.checks + (lone ? 1 : 0)) << k.kind;
    }
}

TEST(SheetKinds, SpotChecksOfTheDesignedPlaces)
{
    struct Case {
        const char* kind;
        SheetControlKind control;
        const char* tag;
        QRect rect;
    };
    // Rectangles are left, top, width and height in twips, compared exactly.
    const Case cases[] = {
        {"Contact", SheetControlKind::Text, "PRIM_LOGINNAME", {8940, 1665, 645, 270}},
        {"ExpenseItem", SheetControlKind::Button, "F_EPIDESCRIPT", {6435, 450, 240, 690}},
        {"UserInfo", SheetControlKind::Button, "F_UDUTY", {10440, 465, 240, 235}},
        {"Opportunity", SheetControlKind::Title, "FORE_SIGNAL", {8790, 1260, 765, 270}},
        {"CompanyAccount", SheetControlKind::Text, "F_MRMTIME", {6930, 5670, 2385, 285}},
        // The own company's currency opens its picker from a button beside the field.
        {"CompanyAccount", SheetControlKind::Button, "CURR_CODE", {4680, 3120, 240, 240}},
        {"Competitor", SheetControlKind::Text, "CPTTRANK_NAME", {4275, 450, 1440, 270}},
    };
    for (const Case& c : cases) {
        const SheetLayout layout = SheetLayout::forKind(QString::fromLatin1(c.kind));
        bool found = false;
        for (const auto& control : layout.Controls) {
            // Kind and tag are matched together, because a field's title, text box and button can
            // carry the same tag. The loop does not stop at the first match, so each control that
            // matches must have this place.
            if (control.Kind == c.control && control.Tag == QLatin1String(c.tag)) {
                EXPECT_EQ(control.Rect, c.rect) << c.kind << " " << c.tag;
                found = true;
            }
        }
        // Without this a control that had vanished from the layout would pass, since the
        // comparison above would not run.
        EXPECT_TRUE(found) << c.kind << " " << c.tag;
    }
}

// Tab walks every kind's shown fields in reading order: row by row from the top, each row from the
// left, all of them between the record buttons and the trap below (the competitor's threat field,
// on the first row, was once put after the trap, where Tab never reached it).
TEST(SheetKinds, TabWalksTheShownFieldsInReadingOrder)
{
    for (const QString& kind : SheetLayout::kindNames()) {
        const SheetLayout layout = SheetLayout::forKind(kind);
        QList<const SheetFieldControl*> fields;
        for (const auto& control : layout.Controls) {
            // Titles and buttons are left out, and so are hidden fields, which Tab does not visit
            // and whose places would upset the reading order.
            if ((control.Kind == SheetControlKind::Text || control.Kind == SheetControlKind::Check) && control.Visible)
                fields.append(&control);
        }
        // Sorts pointers into layout.Controls; they stay good because the layout is const and
        // lives until the end of the loop body.
        std::sort(fields.begin(), fields.end(),
                  [](const SheetFieldControl* a, const SheetFieldControl* b) { return a->TabIndex < b->TabIndex; });
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const SheetFieldControl* c = fields.at(i);
            // Both limits are strict: a field that shared an index with the undo button or with
            // the trap would fail too.
            EXPECT_GT(c->TabIndex, layout.TabUndo) << kind.toStdString() << ' ' << c->Tag.toStdString();
            EXPECT_LT(c->TabIndex, layout.TabPicTableDown) << kind.toStdString() << ' ' << c->Tag.toStdString();
            if (i == 0)
                continue;
            const SheetFieldControl* before = fields.at(i - 1);
            // Two fields with one index would have no defined order, and the sort could put either
            // first.
            EXPECT_NE(before->TabIndex, c->TabIndex) << kind.toStdString();
            // Fields on one row may have slightly different tops, so up to 130 twips, just under
            // nine pixels, counts as the same row. Tops of 450 and 465 are then compared by their
            // left edges, while 450 and 1260 are two rows and compared by top.
            const bool sameRow = std::abs(before->Rect.top() - c->Rect.top()) <= 130;
            // Checking neighbours covers the whole list, as each field is held against the one
            // just before it in tab order.
            EXPECT_TRUE(sameRow ? before->Rect.left() < c->Rect.left() : before->Rect.top() < c->Rect.top())
                << kind.toStdString() << ": " << before->Tag.toStdString() << " before " << c->Tag.toStdString();
        }
    }
    // The contact's first row: the names, Mr/Ms and then the account beside them.
    const SheetLayout contact = SheetLayout::forKind(QStringLiteral("Contact"));
    // Gives -1 for a tag with no text field. Two missing tags still fail the checks below, because
    // -1 + 1 is 0 and not -1.
    auto tabOf = [&contact](const char* tag) {
        for (const auto& control : contact.Controls) {
            if (control.Kind == SheetControlKind::Text && control.Tag == QLatin1String(tag))
                return control.TabIndex;
        }
        return -1;
    };
    EXPECT_EQ(tabOf("F_PREFIX") + 1, tabOf("ACC_SNAME"));
    EXPECT_EQ(tabOf("F_SURNAME") + 1, tabOf("F_GIVENNAME"));
}

TEST(SheetKinds, UserCommandPrototypeAndCaptionFontFollowTheKind)
{
    struct Case {
        const char* kind;
        const char* caption;
        int width;
        int height;
        bool tabStop;
        double captionSize;
        bool bold;
    };
    // The company kinds share the user sheet's button and 12-point caption but not its bold type.
    // Account and Quote stand for the plain kinds.
    const Case cases[] = {
        {"Account", "UserCommand", 840, 315, false, 9.75, false},
        {"UserInfo", "User Command", 735, 285, true, 12, true},
        {"CompanyAccount", "User Command", 735, 285, true, 12, false},
        {"ShortCompanyAccount", "User Command", 735, 285, true, 12, false},
        {"Quote", "UserCommand", 840, 315, false, 9.75, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto sheet = makeKind(QString::fromLatin1(c.kind));
        QPushButton* model = sheet->UserCommandTemplate();
        EXPECT_EQ(model->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(sheet->twipsRect(model).size(), QSize(c.width, c.height));
        // Tests the TabFocus bit and not the whole policy, since a policy such as StrongFocus
        // contains it along with click focus.
        EXPECT_EQ((model->focusPolicy() & Qt::TabFocus) != 0, c.tabStop);
        EXPECT_DOUBLE_EQ(sheet->CaptionFont().pointSizeF(), c.captionSize);
        EXPECT_EQ(sheet->CaptionFont().bold(), c.bold);
    }
}

namespace {

// A kind bound to two rows of its own columns, in a shown window.
class KindFixture {
public:
    // Builds the data first: columns, types, titles and rows exist before the recordset is
    // attached, and InitDisplay comes after that, so the first display already finds a row to
    // show.
    explicit KindFixture(const QString& kind)
    {
        sheet = makeKind(kind);
        // The window becomes the Qt parent while the unique_ptr keeps ownership. This works
        // because the sheet is destroyed before the window and takes itself off its parent's list
        // of children.
        sheet->setParent(&window);
        // Takes the columns from the layout itself, so whatever a kind binds is present in the
        // recordset. The two flag columns are Boolean and the others text.
        for (const QString& column : SheetLayout::forKind(kind).boundTags()) {
            ClsFields* f = rs.Add(column);
            f->FieldType = column == QLatin1String("FORE_SIGNAL") || column == QLatin1String("F_ISACTIVE")
                ? Enum_FieldType::F_Boolean
                : Enum_FieldType::F_Text;
            f->Edit = true;
            sheet->SheetTitles().Add(column)->DisplayName = column.toLower();
        }
        rs.setRows(2);
        // Rows count from 1. Only the column of the first text field is filled, with "row 1" and
        // "row 2", so that field's text tells the tests which row is displayed or whether it was
        // refilled.
        for (qint32 r = 1; r <= 2; ++r)
            (void)rs.Item(sheet->textFields().first()->Tag)->SetValue(qv::Variant::fromString(QStringLiteral("row %1").arg(r)), r);
        rs.addListener(&owner);
        sheet->setSheetRecordset(&rs);
        sheet->addListener(&host);
        sheet->setStyle(1);
        sheet->InitDisplay();
        sheet->show();
    }

    class Owner : public ClsRecordsetListener {
    public:
        // Answers through the reference that the update succeeded, so an update raised in a test
        // is not held up by its owner.
        void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    };
    class Host : public qv::sheets::SheetListener {
    public:
        void SheetStatusChange() override { ++statusChanges; }
        // Counts the request and sets Handled to stopNew either way, so false is written as
        // plainly as true.
        void NewRecord(qv::controls::User& User) override
        {
            ++newRecordEvents;
            User.Handled = stopNew;
        }
        int statusChanges = 0;
        int newRecordEvents = 0;
        bool stopNew = false;
    };

    // Members are built from here down and destroyed in reverse. The boxes are therefore in place
    // before the sheet exists and until after it has gone.
    RecordedBoxes boxes;
    ActiveWindow window;
    Owner owner;
    Host host;
    ClsRecordset rs;
    // Declared last so that it is destroyed first, while the recordset, the listeners and the
    // window it was given still exist.
    std::unique_ptr<RecordSheet> sheet;
};

} // namespace

TEST(SheetKinds, ARightPressOnTheCaptionOpensTheMenuExceptOnUserAndOpportunitySheets)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.kind);
        const QString kind = QString::fromLatin1(k.kind);
        KindFixture f(kind);
        RecordSheet& sheet = *f.sheet;
        const bool noCaptionMenu = kind == QLatin1String("UserInfo") || kind == QLatin1String("Opportunity");
        const QRect caption = sheet.Lbl_Caption().Rect;
        // The caption's rectangle is in twips and mouse positions are in pixels, so the centre is
        // divided by 15.
        const QPoint onCaption((caption.left() + caption.width() / 2) / 15, (caption.top() + caption.height() / 2) / 15);

        // Names the second field, not the first, so that the focus check below shows the press
        // following this name.
        sheet.CurrentFieldName = sheet.textFields().at(1)->Tag;
        QTest::mouseClick(&sheet, Qt::RightButton, {}, onCaption);
        // Expected of each kind, including the two that open no menu: the press still hands the
        // focus to the current field.
        EXPECT_EQ(QApplication::focusWidget(), sheet.textFields().at(1)->hwnd());
        EXPECT_EQ(sheet.mnu_Menu()->isVisible(), !noCaptionMenu);
        // Closed again so that the title's press below has to open it afresh.
        sheet.mnu_Menu()->hide();

        // A title opens the menu on every kind.
        QLabel* title = sheet.titleLabels().first();
        QTest::mouseClick(title, Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_TRUE(sheet.mnu_Menu()->isVisible());
        sheet.mnu_Menu()->hide();
    }
}

TEST(SheetKinds, AWrittenRecordOutsideTheDefaultStateLeavesFourKindsUntouched)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.kind);
        const QString kind = QString::fromLatin1(k.kind);
        KindFixture f(kind);
        // These four kinds ignore the call while a record is being edited: the typed text, the
        // disabled button and the status count must all stay as they are. The others fill the
        // field again from the recordset.
        const bool waits = kind == QLatin1String("UserInfo") || kind == QLatin1String("Opportunity")
            || kind == QLatin1String("Contact") || kind == QLatin1String("Activity");
        qv::sheets::SFText* first = f.sheet->textFields().first();
        // The later checks tell "typed" from "row 1", so they mean something only if the field
        // shows the stored value to begin with.
        ASSERT_EQ(first->Text(), QStringLiteral("row 1"));
        f.rs.setEditStatus(Enum_EditStatus::E_Modify);
        first->setText(QStringLiteral("typed"));
        // Disabled by hand, so that finding it enabled afterwards shows that the sheet worked out
        // its buttons again.
        f.sheet->Cmd_NewRecord()->setEnabled(false);
        // Reset just before the call, because the setup and the change of edit status may have
        // raised events of their own.
        f.host.statusChanges = 0;
        f.sheet->SysUpdateRecordAfter();
        EXPECT_EQ(first->Text(), waits ? QStringLiteral("typed") : QStringLiteral("row 1"));
        EXPECT_EQ(f.sheet->Cmd_NewRecord()->isEnabled(), !waits);
        EXPECT_EQ(f.host.statusChanges > 0, !waits);

        // Back in the default state every kind redisplays.
        f.rs.setEditStatus(Enum_EditStatus::E_Default);
        // Typed again because most kinds have just gone back to "row 1" and would otherwise pass
        // here without redisplaying.
        first->setText(QStringLiteral("typed"));
        f.host.statusChanges = 0;
        f.sheet->SysUpdateRecordAfter();
        EXPECT_EQ(first->Text(), QStringLiteral("row 1"));
        EXPECT_GT(f.host.statusChanges, 0);
    }
}

TEST(SheetKinds, TheCompetitorHostMayStopANewRecord)
{
    struct Case {
        const char* kind;
        bool stop;
        int events;
        bool added;
    };
    // The account sheet does not ask its host: with stop set it raises no event and adds the
    // record all the same. The competitor raises one event and obeys the answer.
    const Case cases[] = {
        {"Competitor", true, 1, false},
        {"Competitor", false, 1, true},
        {"Account", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        KindFixture f(QString::fromLatin1(c.kind));
        f.host.stopNew = c.stop;
        // False in all three cases, whether or not a record is added, so the outcome is read from
        // the row count and the edit status instead.
        EXPECT_FALSE(f.sheet->ControlCommand(QStringLiteral("Add New Record")));
        EXPECT_EQ(f.host.newRecordEvents, c.events);
        // The fixture starts with two rows, so an added record makes three and a stopped one
        // leaves two.
        EXPECT_EQ(f.rs.Rows(), c.added ? 3 : 2);
        EXPECT_EQ(f.rs.EditStatus(), c.added ? Enum_EditStatus::E_AddNew : Enum_EditStatus::E_Default);
        EXPECT_TRUE(f.boxes.records().isEmpty());
    }
}

TEST(SheetKinds, CompanyKindsKeepCopyAndDeleteWhileDeletingWithoutRows)
{
    const Enum_EditStatus deleting[] = {Enum_EditStatus::E_ModifyDelete, Enum_EditStatus::E_AddNewDelete,
                                        Enum_EditStatus::E_CopyDelete};
    for (const char* kind : {"CompanyAccount", "ShortCompanyAccount", "Account"}) {
        for (const Enum_EditStatus status : deleting) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(int(status)));
            // A new fixture for each status, so the buttons start from the same enabled state and
            // not from what the last status left.
            KindFixture f(QString::fromLatin1(kind));
            ASSERT_TRUE(f.sheet->Cmd_CopyRecord()->isEnabled());
            ASSERT_TRUE(f.sheet->Cmd_DeleteRecord()->isEnabled());
            // The rows go first, so the sheet meets the deleting status with nothing left to copy
            // or delete.
            f.rs.setRows(0);
            f.rs.setEditStatus(status);
            // Matches both company kinds. The account sheet is the contrast: there all four
            // commands go off.
            const bool keeps = QString::fromLatin1(kind).contains(QLatin1String("Company"));
            EXPECT_EQ(f.sheet->Cmd_CopyRecord()->isEnabled(), keeps);
            // Each menu entry must agree with its button, since both offer the same command.
            EXPECT_EQ(f.sheet->mnu_CopyRecord()->isEnabled(), keeps);
            EXPECT_EQ(f.sheet->Cmd_DeleteRecord()->isEnabled(), keeps);
            EXPECT_EQ(f.sheet->mnu_DeleteRecord()->isEnabled(), keeps);
        }
    }
}

TEST(SheetKinds, TheCaptionLeftOutOfTheSavedPropertiesDependsOnTheKind)
{
    struct Case {
        const char* kind;
        const char* caption;
        bool stored;
    };
    // One particular text per kind is left out when saving: "UserInfo" on the user sheet,
    // "Opportunity" on the account and contract sheets. It is not the caption the kind starts
    // with, which is "User", "Account" or "Contract", so the saved default and the designer
    // caption must be kept apart.
    const Case cases[] = {
        {"UserInfo", "UserInfo", false},
        {"UserInfo", "Opportunity", true},
        {"Account", "Opportunity", false},
        {"Account", "UserInfo", true},
        {"Contract", "Opportunity", false},
    };
    for (const Case& c : cases) {
        auto sheet = makeKind(QString::fromLatin1(c.kind));
        sheet->setCaption(QString::fromLatin1(c.caption));
        qv::controls::PropertyBag bag;
        sheet->WriteProperties(bag);
        EXPECT_EQ(bag.contains(QStringLiteral("Caption")), c.stored) << c.kind << " " << c.caption;
    }
    // Loading shows the kind's designer caption and font, not stored ones.
    qv::controls::PropertyBag bag;
    // The stored caption is put in the bag directly, so the check on loading does not depend on
    // what a sheet would have written.
    bag.WriteProperty(QStringLiteral("Caption"), QStringLiteral("Stored"));
    auto user = makeKind(QStringLiteral("UserInfo"));
    user->ReadProperties(bag);
    EXPECT_EQ(user->Caption(), QStringLiteral("User"));
    EXPECT_TRUE(user->CaptionFont().bold());
}

TEST(SheetKinds, AccessKeyTitlesHandTheFocusToTheirField)
{
    auto sheet = makeKind(QStringLiteral("CompanyAccount"));
    int buddies = 0;
    for (QLabel* title : sheet->titleLabels()) {
        if (title->buddy() == nullptr)
            continue;
        ++buddies;
        // The cast is not checked at run time and relies on each buddy being a text field. The
        // title and its buddy must carry the same tag, or the access key would lead to another
        // field.
        EXPECT_EQ(static_cast<qv::sheets::SFText*>(title->buddy())->Tag, title->property("Tag").toString());
    }
    // Keeps the loop from passing with no buddies at all. The kind has 16 text fields, so not each
    // of them has a title with an access key.
    EXPECT_EQ(buddies, 12);
    auto account = makeKind(QStringLiteral("Account"));
    for (QLabel* title : account->titleLabels())
        EXPECT_EQ(title->buddy(), nullptr);
}

// Pictures of every kind at its designer size with its default titles, the currency sheet with three
// titles and the appointment sheet, in both languages; written to QUORVEL_SHEET_SHOTS when set.
TEST(SheetKinds, Screenshots)
{
    // An unset variable and an empty one both give an empty array, so both skip the test.
    const QByteArray dir = qgetenv("QUORVEL_SHEET_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUORVEL_SHEET_SHOTS to a folder to write the sheets' pictures";
    const QString folder = QString::fromLocal8Bit(dir);
    RecordedBoxes boxes;
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        // Set before any sheet is made, so the sheets are built in that language; it lasts until
        // the end of this pass of the loop.
        LanguageScope scope(language);
        const QString suffix = language == qv::text::Language::English ? QStringLiteral("en") : QStringLiteral("zh");
        for (const QString& id : qv::sheets::sheetProgIds()) {
            std::unique_ptr<QWidget> widget(qv::sheets::createSheet(id));
            // The part after the dot, so "ZKPSheets.Quote" gives "Quote". It picks the setup below
            // and names the picture.
            const QString name = id.mid(id.indexOf(QLatin1Char('.')) + 1);
            // Declared after the widget and so destroyed before it, which is why the currency
            // sheet is detached from it at the end of the loop.
            ClsRecordset rs;
            if (name == QLatin1String("Currency")) {
                // The static_cast relies on the name test just above: only the identifier ending
                // in "Currency" gets here.
                auto* currency = static_cast<qv::sheets::CurrencySheet*>(widget.get());
                for (const char* column : {"F_EPPAYAMOUNT", "CURR_CODE", "F_EXRATE"}) {
                    rs.Add(QString::fromLatin1(column))->FieldType = Enum_FieldType::F_Text;
                    auto t = currency->SheetTitles().Add(QString::fromLatin1(column));
                    t->DisplayName = QString::fromLatin1(column).mid(2).toLower();
                    t->DisplayCommand = QLatin1String(column) == QLatin1String("CURR_CODE");
                }
                rs.setRows(1);
                (void)rs.Item(QStringLiteral("F_EPPAYAMOUNT"))->SetValue(qv::Variant::fromString(QStringLiteral("1,250.00")), 1);
                (void)rs.Item(QStringLiteral("CURR_CODE"))->SetValue(qv::Variant::fromString(QStringLiteral("EUR")), 1);
                currency->setSheetRecordset(&rs);
                (void)currency->InitDisplay();
            } else if (auto* sheet = qobject_cast<RecordSheet*>(widget.get());
                       sheet != nullptr && name != QLatin1String("Appointment")) {
                // Record sheets are drawn in style 1 without a recordset. The appointment sheet is
                // left as the factory made it.
                sheet->setStyle(1);
            }
            widget->show();
            // Gives names such as "Quote-en.png". Saving does not create the folder, so a path
            // that does not exist shows up here as a failure.
            EXPECT_TRUE(widget->grab().save(folder + QStringLiteral("/%1-%2.png").arg(name, suffix)));
            if (auto* currency = qobject_cast<qv::sheets::CurrencySheet*>(widget.get()))
                currency->setSheetRecordset(nullptr);
        }
    }
}
