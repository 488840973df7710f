// The record sheet over a data source: the account layout and its proportional placing, user-command
// buttons, edit states, value display and saving, the check box, the data source's events, the
// host's command words, default titles and the focus wrap. At 15 twips a pixel, US English.
#include "sheettestsupport.h"

#include "recordsheet.h"
#include "sfcheck.h"
#include "sftext.h"

#include "clsfields.h"
#include "clsrecordset.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sheettest;
using namespace qv::datasource;
using qv::Variant;
using qv::controls::ControlStatus;
using qv::sheets::RecordSheet;
using qv::sheets::SheetLayout;

namespace {

const QStringList kAccountColumns = {
    QStringLiteral("F_ACCSNAME"), QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("M_ADDR_CITY"),
    QStringLiteral("M_ADDR_PROVINCE"), QStringLiteral("M_ADDR_POSTALCODE"), QStringLiteral("M_ADDR_COUNTRY"),
    QStringLiteral("F_ACCTYPE"), QStringLiteral("F_ACCDESCRIPT"), QStringLiteral("M_IND_NAME"),
    QStringLiteral("F_ACCSTATUS"), QStringLiteral("F_ACCTEL"), QStringLiteral("F_ACCFAX"), QStringLiteral("F_ACCURL"),
    QStringLiteral("PRIM_LOGINNAME"), QStringLiteral("M_ADDR_SITE")};

// The owner: saves every change and writes the events down.
class RecordSheetDataOwner : public ClsRecordsetListener {
public:
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        log.append(QStringLiteral("UserUpdateRecord"));
        Update_Succeed = Enum_EditRecord::E_Succeed;
    }
    void NewRecordBefore(bool&) override { log.append(QStringLiteral("NewRecordBefore")); }
    void NewRecordAfter() override { log.append(QStringLiteral("NewRecordAfter")); }
    void EditStatusChange() override { log.append(QStringLiteral("EditStatusChange")); }
    QStringList log;
};

class HostEvents : public qv::sheets::SheetListener {
public:
    void Text(const QString& FieldName, const QString& TextValue, qv::controls::Rect& Rect, bool& Cancel,
              qv::controls::User& User, QWidget*& Frm, qint32&, QWidget*&) override
    {
        log.append(QStringLiteral("Text ") + FieldName + QStringLiteral("=") + TextValue);
        rect = Rect;
        Cancel = cancel;
        User.Handled = handOver;
        Frm = form;
    }
    void Button(const QString& FieldName, qv::controls::Rect& Rect) override
    {
        log.append(QStringLiteral("Button ") + FieldName);
        rect = Rect;
    }
    void SheetStatusChange() override { ++statusChanges; }
    void UserCommand(const QString& Name) override { log.append(QStringLiteral("UserCommand ") + Name); }
    QStringList log;
    int statusChanges = 0;
    bool cancel = false;
    bool handOver = false;
    QWidget* form = nullptr;
    qv::controls::Rect rect;
};

// The account sheet over three rows of text columns plus a currency, a number and a flag.
class AccountSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sheet = std::make_unique<RecordSheet>();
        sheet->applyLayout(SheetLayout::account());
        for (const QString& column : kAccountColumns) {
            ClsFields* f = rs.Add(column);
            f->FieldType = Enum_FieldType::F_Text;
            f->Edit = true;
            const auto t = sheet->SheetTitles().Add(column);
            t->DisplayName = column.mid(2).toLower();
        }
        ClsFields* amount = rs.Add(QStringLiteral("F_AMOUNT"));
        amount->FieldType = Enum_FieldType::F_Currency;
        amount->SymbolName = QStringLiteral("F_SIGN");
        amount->Edit = true;
        rs.Add(QStringLiteral("F_SIGN"))->FieldType = Enum_FieldType::F_Text;
        ClsFields* flag = rs.Add(QStringLiteral("F_FLAG"));
        flag->FieldType = Enum_FieldType::F_Boolean;
        flag->Edit = true;
        rs.setRows(3);
        for (qint32 r = 1; r <= 3; ++r) {
            for (const QString& column : kAccountColumns)
                set(column, Variant::fromString(QStringLiteral("%1 %2").arg(column.mid(2, 4).toLower()).arg(r)), r);
            set(QStringLiteral("F_SIGN"), Variant::fromString(QStringLiteral("$")), r);
        }
        rs.addListener(&owner);
        sheet->setSheetRecordset(&rs);
        sheet->addListener(&host);
        sheet->InitDisplay();
        boxes.clear();
    }
    void TearDown() override
    {
        sheet.reset();
        window.reset();
        QLocale::setDefault(QLocale::c());
    }
    // Puts the sheet into an active window, so that focus changes happen as for a user.
    ActiveWindow& inWindow()
    {
        window = std::make_unique<ActiveWindow>();
        sheet->setParent(window.get());
        sheet->show();
        return *window;
    }
    void set(const QString& field, const Variant& value, qint32 row) { (void)rs.Item(field)->SetValue(value, row); }
    qv::sheets::SFText* text(int i) const { return sheet->textFields().at(i); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& r : boxes.records())
            texts.append(r.request.text);
        return texts;
    }

    RecordedBoxes boxes;
    RecordSheetDataOwner owner;
    HostEvents host;
    ClsRecordset rs;
    std::unique_ptr<ActiveWindow> window;
    std::unique_ptr<RecordSheet> sheet;
};

// Adds a check box to a sheet by way of a one-field layout.
SheetLayout checkLayout()
{
    SheetLayout layout;
    layout.Name = QStringLiteral("Flags");
    layout.DesignArea = QSize(3000, 1200);
    layout.CaptionLabel = QRect(0, 75, 1515, 315);
    layout.Controls.append({qv::sheets::SheetControlKind::Check, 0, QStringLiteral("F_FLAG"), QRect(300, 600, 195, 195), 0, 7,
                          true, qv::sheets::FieldButtonPicture::None, QString()});
    layout.Controls.append({qv::sheets::SheetControlKind::Text, 0, QStringLiteral("F_NAME"), QRect(600, 600, 1200, 270), 0, 8,
                          true, qv::sheets::FieldButtonPicture::None, QString()});
    return layout;
}

} // namespace

TEST_F(AccountSheet, LaysOutFromTheDesignAndScalesWithTheFieldArea)
{
    EXPECT_EQ(sheet->DesignWidth(), 657);
    EXPECT_EQ(sheet->DesignHeight(), 110);
    ASSERT_FALSE(sheet->FieldPositions().isEmpty());
    const auto& first = sheet->FieldPositions().first();
    EXPECT_EQ(first, (std::array<double, 4>{3, 2, 51, 18}));
    EXPECT_EQ(sheet->titleLabels().first()->property("Tag").toString(), QStringLiteral("F_ACCSNAME"));

    sheet->show();
    // The field area is the width less the two borders.
    sheet->resize(877 + 4, sheet->height());
    const double fx = 877.0 / 657.0;
    for (qsizetype k = 0; k < sheet->fieldControls().size(); ++k) {
        const auto& [x, y, w, h] = sheet->FieldPositions().at(k);
        // Text boxes keep whole pixels, so compare in pixels.
        const QWidget* control = sheet->fieldControls().at(k);
        EXPECT_LE(std::abs(control->x() - fx * x), 1.0) << k;
        // A check box keeps its drawn size.
        if (qobject_cast<const qv::sheets::SFCheck*>(control) == nullptr) {
            EXPECT_LE(std::abs(control->width() - fx * w), 1.0) << k;
        }
    }
    // Back at the design size every control is where it was designed, however often it was resized.
    sheet->resize(700, 200);
    sheet->resize(661, 138);
    const QRect atDesign = sheet->twipsRect(sheet->textFields().first());
    EXPECT_EQ(atDesign.left(), 840);
    EXPECT_EQ(atDesign.width(), 2700);

    // At 750 twips or less nothing moves.
    sheet->resize(50, 138);
    EXPECT_EQ(sheet->twipsRect(sheet->textFields().first()), atDesign);
}

TEST_F(AccountSheet, UserCommandButtonsStandRightAlignedAndGiveWayToTheRecordButtons)
{
    sheet->setStyle(1);
    sheet->setUserCommandsWidth(850);
    (void)sheet->SheetUserCommands().Add(QStringLiteral("Mail"), QStringLiteral("Mail"));
    (void)sheet->SheetUserCommands().Add(QStringLiteral("Call"), QStringLiteral("Call"));
    sheet->show();
    sheet->Display_UserCommands();
    const QRect undo = sheet->twipsRect(sheet->Cmd_Undo());
    const int undoRight = undo.left() + undo.width();
    // Unshifted, the first command would start 200 twips left of Cancel's right edge.
    const int width = undoRight + 2 * 850 - 35;
    ASSERT_EQ(width % 15, 0);
    sheet->resize(width / 15, sheet->height());
    const auto buttons = sheet->userCommandButtons();
    ASSERT_EQ(buttons.size(), 3);
    const QRect one = sheet->twipsRect(buttons.at(1));
    const QRect two = sheet->twipsRect(buttons.at(2));
    EXPECT_EQ(one.left(), undoRight - 200 + 200 + 75);
    EXPECT_EQ(two.left() - (one.left() + one.width()), 45);
    EXPECT_EQ(buttons.at(1)->text(), QStringLiteral("Mail"));
    EXPECT_TRUE(buttons.at(1)->isVisible() && buttons.at(2)->isVisible());
    EXPECT_FALSE(buttons.at(0)->isVisible());

    host.log.clear();
    buttons.at(2)->click();
    EXPECT_EQ(host.log, QStringList{QStringLiteral("UserCommand Call")});

    // Another style places them without showing them.
    auto other = std::make_unique<RecordSheet>();
    other->setStyle(-1);
    (void)other->SheetUserCommands().Add(QStringLiteral("Mail"), QStringLiteral("Mail"));
    other->show();
    other->Display_UserCommands();
    EXPECT_FALSE(other->userCommandButtons().at(1)->isVisible());
}

TEST_F(AccountSheet, RecordCommandsFollowTheEditStatusSwitchesRowsLockAndSelection)
{
    (void)sheet->SheetUserCommands().Add(QStringLiteral("Mail"), QStringLiteral("Mail"));
    sheet->Display_UserCommands();
    const auto states = [&] {
        const bool n = sheet->mnu_NewRecord()->isEnabled();
        const bool d = sheet->mnu_DeleteRecord()->isEnabled();
        const bool c = sheet->mnu_CopyRecord()->isEnabled();
        const bool u = sheet->mnu_Undo()->isEnabled();
        EXPECT_EQ(sheet->Cmd_NewRecord()->isEnabled(), n);
        EXPECT_EQ(sheet->Cmd_DeleteRecord()->isEnabled(), d);
        EXPECT_EQ(sheet->Cmd_CopyRecord()->isEnabled(), c);
        EXPECT_EQ(sheet->Cmd_Undo()->isEnabled(), u);
        return QString::fromLatin1("%1%2%3%4").arg(int(n)).arg(int(d)).arg(int(c)).arg(int(u));
    };
    struct Case {
        Enum_EditStatus status;
        qint32 rows;
        bool addNew, del, copy, modify;
        const char* expected; // New Delete Copy Cancel
    };
    using S = Enum_EditStatus;
    const QList<Case> cases = {
        {S::E_Default, 3, true, true, true, true, "1111"},
        {S::E_Modify, 3, false, false, true, true, "0011"},
        {S::E_Delete, 0, true, true, true, true, "1001"},
        {S::E_AddNew, 3, false, false, false, true, "0101"},
        {S::E_Copy, 0, true, false, true, true, "1001"},
        {S::E_Query, 3, true, true, true, true, "0000"},
        {S::E_Nothing, 3, true, true, true, true, "0000"},
        {S::E_Default, 3, false, false, false, false, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        rs.setEditStatus(S::E_Default);
        rs.setRows(c.rows);
        sheet->setEditAddNew(c.addNew);
        sheet->setEditDelete(c.del);
        sheet->setEditCopy(c.copy);
        sheet->setEditModify(c.modify);
        rs.setEditStatus(c.status);
        sheet->UpdateEditStatus();
        EXPECT_EQ(states(), QString::fromLatin1(c.expected));
    }
    // 6 to 8 keep New and Cancel and drop Delete and Copy only without rows.
    for (const S status : {S::E_ModifyDelete, S::E_AddNewDelete, S::E_CopyDelete}) {
        SCOPED_TRACE(int(status));
        rs.setEditStatus(S::E_Default);
        rs.setRows(3);
        sheet->setEditAddNew(true);
        sheet->setEditDelete(true);
        sheet->setEditCopy(true);
        sheet->setEditModify(true);
        sheet->UpdateEditStatus();
        rs.setEditStatus(status);
        EXPECT_EQ(states(), QStringLiteral("1111"));
        rs.setRows(0);
        sheet->UpdateEditStatus();
        EXPECT_EQ(states(), QStringLiteral("1001"));
    }

    rs.setEditStatus(S::E_Default);
    rs.setRows(3);
    QPushButton* command = sheet->userCommandButtons().at(1);
    rs.setLocked(true);
    sheet->UpdateEditStatus();
    EXPECT_EQ(states(), QStringLiteral("0000"));
    EXPECT_FALSE(command->isEnabled());
    rs.setLocked(false);
    sheet->UpdateEditStatus();
    EXPECT_EQ(states(), QStringLiteral("1111"));
    EXPECT_TRUE(command->isEnabled());
    // A multiple selection: the record commands go, the user commands stay.
    (void)rs.SysSetMutliSelectRows(true, 3, Enum_SelectRow::Shift);
    EXPECT_EQ(states(), QStringLiteral("0000"));
    EXPECT_TRUE(command->isEnabled());
}

// The record commands and the user's command buttons follow the record now current: an approved
// record (its row's own lock value) is not deleted though another may be made; a command the host
// allows for one record only is on there.
TEST_F(AccountSheet, TheCommandsFollowTheRecordNowCurrent)
{
    ClsFields* lock = rs.Add(QStringLiteral("F_LOCKED"));
    lock->FieldType = Enum_FieldType::F_Locked;
    for (qint32 r = 1; r <= 3; ++r)
        set(QStringLiteral("F_LOCKED"), Variant::fromLong(r == 2 ? 1 : 0), r);
    (void)sheet->SheetUserCommands().Add(QStringLiteral("Mail"), QStringLiteral("Mail"));
    sheet->setUserCommandRule([this](const QString&) { return rs.AbsolutePosition() == 3; });
    sheet->Display_UserCommands();
    ASSERT_EQ(sheet->userCommandButtons().size(), 2);
    QPushButton* mail = sheet->userCommandButtons().at(1);
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    const struct {
        qint32 row;
        bool remove, command;
    } cases[] = {{2, false, false}, {3, true, true}, {2, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        rs.setAbsolutePosition(c.row);
        ASSERT_EQ(rs.AbsolutePosition(), c.row);
        EXPECT_EQ(sheet->mnu_DeleteRecord()->isEnabled(), c.remove);
        EXPECT_EQ(sheet->Cmd_DeleteRecord()->isEnabled(), c.remove);
        EXPECT_TRUE(sheet->mnu_NewRecord()->isEnabled());
        EXPECT_EQ(mail->isEnabled(), c.command);
    }
}

TEST_F(AccountSheet, ShowsValuesByTypeAndPicture)
{
    struct Case {
        const char* symbol;
        const char* picture;
        Variant value;
        const char* expected;
    };
    const QList<Case> cases = {
        {"$", "#,##0.00", Variant::fromDouble(1234.5), "$1,234.50"},
        {"$", "#,##0.00", Variant::fromDouble(-1234.5), "-$1,234.50"},
        {"$", "#,##0.00", Variant::fromDouble(0), "$0.00"},
        {"$", "#,##0.00", Variant::null(), ""},
        {"\u20AC", "#,##0.00", Variant::fromDouble(-0.5), "-\u20AC0.50"},
        {"\u20AC", "#,##0.00", Variant::fromCurrency(qv::Currency::fromScaled(-5000)), "-\u20AC0.50"},
        {"", "#,##0.00", Variant::fromDouble(2), "2.00"},
    };
    const auto title = sheet->SheetTitles().Add(QStringLiteral("F_AMOUNT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        title->DisplayFormat = QString::fromUtf8(c.picture);
        set(QStringLiteral("F_SIGN"), Variant::fromString(QString::fromUtf8(c.symbol)), 1);
        set(QStringLiteral("F_AMOUNT"), c.value, 1);
        const auto shown = sheet->Display_Txt_Value(QStringLiteral("F_AMOUNT"), 0);
        ASSERT_TRUE(shown.ok());
        EXPECT_EQ(shown.value(), QString::fromUtf8(c.expected));
    }
    ClsFields* share = rs.Add(QStringLiteral("F_SHARE"));
    share->FieldType = Enum_FieldType::F_Numeral;
    sheet->SheetTitles().Add(QStringLiteral("F_SHARE"))->DisplayFormat = QStringLiteral("#0%");
    set(QStringLiteral("F_SHARE"), Variant::fromDouble(0.25), 1);
    EXPECT_EQ(sheet->Display_Txt_Value(QStringLiteral("F_SHARE"), 0).value(), QStringLiteral("25%"));

    // A number without a title is an error for the caller; a Boolean shows nothing, reported once.
    ClsFields* loose = rs.Add(QStringLiteral("F_LOOSE"));
    loose->FieldType = Enum_FieldType::F_Numeral;
    set(QStringLiteral("F_LOOSE"), Variant::fromLong(7), 1);
    EXPECT_FALSE(sheet->Display_Txt_Value(QStringLiteral("F_LOOSE"), 0).ok());
    EXPECT_EQ(sheet->Display_Txt_Value(QStringLiteral("F_FLAG"), 0).value(), QString());
    EXPECT_EQ(sheet->Display_Txt_Value(QStringLiteral("F_FLAG"), 0).value(), QString());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("无法显示'F_FLAG'没有这种数据类型！在Display_Txt_Value中")});

    // Query mode shows the query text as it stands; no rows shows nothing.
    rs.setRows(0);
    EXPECT_EQ(sheet->Display_Txt_Value(QStringLiteral("F_AMOUNT"), 0).value(), QString());
}

TEST_F(AccountSheet, DisplayBindsByExactNameAndLocksByTheEditRules)
{
    EXPECT_EQ(text(0)->Text(), QStringLiteral("accs 1"));
    EXPECT_EQ(sheet->titleLabels().first()->text(), QStringLiteral("accsname"));
    EXPECT_FALSE(text(0)->Locked());

    struct Case {
        Enum_EditStatus status;
        bool modify, addNew, copy, fieldEdit, dsLocked, rowEdit;
        bool locked;
    };
    using S = Enum_EditStatus;
    const QList<Case> cases = {
        {S::E_Default, false, true, true, true, false, true, true},
        {S::E_Modify, false, true, true, true, false, true, true},
        {S::E_AddNew, false, true, false, true, false, true, false},
        {S::E_AddNew, false, false, true, true, false, true, true},
        {S::E_Copy, false, false, true, true, false, true, false},
        {S::E_Default, true, false, false, false, false, true, true},
        {S::E_Default, true, false, false, true, true, true, true},
        {S::E_Default, true, false, false, true, false, false, true},
        {S::E_Query, false, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases.data()));
        sheet->setEditModify(c.modify);
        sheet->setEditAddNew(c.addNew);
        sheet->setEditCopy(c.copy);
        rs.Item(QStringLiteral("F_ACCSNAME"))->Edit = c.fieldEdit;
        rs.setLocked(c.dsLocked);
        (void)rs.SetEdit(c.rowEdit, 1);
        rs.setEditStatus(c.status);
        sheet->Display_Value();
        EXPECT_EQ(text(0)->Locked(), c.locked);
        rs.setLocked(false);
        (void)rs.SetEdit(true, 1);
        rs.setEditStatus(S::E_Default);
    }

    // No rows: every box empty and unlocked.
    rs.setRows(0);
    sheet->Display_Value();
    EXPECT_EQ(text(3)->Text(), QString());
    EXPECT_FALSE(text(3)->Locked());

    // Without titles nothing is shown and 605 is reported under Action.
    rs.setRows(3);
    (void)sheet->SheetTitles().Clear();
    sheet->Action(0);
    ASSERT_FALSE(boxes.records().isEmpty());
    EXPECT_TRUE(boxes.records().last().request.text.contains(QStringLiteral("You have not specified the field for display.")));
}

TEST_F(AccountSheet, SavingATypedValueTakesEveryPath)
{
    (void)inWindow();
    const QString field = QStringLiteral("F_ACCSNAME");
    const auto stored = [&] { return rs.Item(field)->GetValue(1).displayText(); };

    // Unchanged: nothing happens.
    EXPECT_FALSE(sheet->Save_FieldValue(0));
    EXPECT_TRUE(host.log.isEmpty());

    // Taken: the host hears of it, the value is stored.
    text(0)->setText(QStringLiteral("Acme"));
    EXPECT_FALSE(sheet->Save_FieldValue(0));
    EXPECT_EQ(stored(), QStringLiteral("Acme"));
    EXPECT_EQ(host.log, QStringList{QStringLiteral("Text F_ACCSNAME=Acme")});
    EXPECT_GT(host.rect.Right, host.rect.Left);

    // Blanks only become empty.
    host.log.clear();
    text(0)->setText(QStringLiteral("   "));
    EXPECT_FALSE(sheet->Save_FieldValue(0));
    EXPECT_EQ(host.log, QStringList{QStringLiteral("Text F_ACCSNAME=")});
    EXPECT_EQ(text(0)->Text(), QString());

    // The host refuses: the value shown before is stored and shown again.
    set(field, Variant::fromString(QStringLiteral("Acme")), 1);
    sheet->Display_Value();
    host.cancel = true;
    text(0)->setText(QStringLiteral("Bad"));
    EXPECT_TRUE(sheet->Save_FieldValue(0));
    EXPECT_EQ(text(0)->Text(), QStringLiteral("Acme"));
    EXPECT_EQ(stored(), QStringLiteral("Acme"));
    host.cancel = false;

    // The host takes over without a window: the old value back, focus in the field.
    host.handOver = true;
    text(0)->setText(QStringLiteral("Pick"));
    EXPECT_TRUE(sheet->Save_FieldValue(0));
    EXPECT_EQ(stored(), QStringLiteral("Acme"));
    EXPECT_EQ(text(0)->Text(), QStringLiteral("Acme"));
    EXPECT_TRUE(text(0)->hasFieldFocus());
    // ... and with a window, shown modeless.
    QWidget popup;
    host.form = &popup;
    text(0)->setText(QStringLiteral("Pick"));
    EXPECT_TRUE(sheet->Save_FieldValue(0));
    EXPECT_TRUE(popup.isVisible());
    popup.hide();
    host.form = nullptr;
    host.handOver = false;

    // Refused by the data source: the stored value again, focus kept.
    rs.Item(field)->Edit = false;
    text(0)->setText(QStringLiteral("Nope"));
    EXPECT_TRUE(sheet->Save_FieldValue(0));
    EXPECT_EQ(text(0)->Text(), QStringLiteral("Acme"));
    rs.Item(field)->Edit = true;

    // A locked box saves nothing.
    text(0)->setLocked(true);
    text(0)->setText(QStringLiteral("Locked"));
    EXPECT_FALSE(sheet->Save_FieldValue(0));
    EXPECT_EQ(stored(), QStringLiteral("Acme"));
    text(0)->setLocked(false);
    sheet->Display_Value();

    // Query mode: the text goes as typed, no Text event.
    host.log.clear();
    (void)rs.NewQuery();
    text(0)->setText(QStringLiteral("Ac*"));
    EXPECT_FALSE(sheet->Save_FieldValue(0));
    EXPECT_EQ(rs.Item(field)->GetValue(0).displayText(), QStringLiteral("Ac*"));
    EXPECT_TRUE(host.log.isEmpty()) << host.log.join(QLatin1Char('|')).toStdString();
    (void)rs.CancelQuery();

    // No record: the text is refused, not reported as saved.
    rs.setRows(0);
    text(0)->setText(QStringLiteral("Lost"));
    EXPECT_TRUE(sheet->Save_FieldValue(0));
    EXPECT_EQ(text(0)->Text(), QString());
    EXPECT_TRUE(host.log.isEmpty());

    // Unbound: the box is emptied; Save answers False.
    sheet->setSheetRecordset(nullptr);
    text(0)->setText(QStringLiteral("x"));
    EXPECT_FALSE(sheet->Save_FieldValue(0));
    EXPECT_EQ(text(0)->Text(), QString());
    EXPECT_FALSE(sheet->Save());
}

TEST_F(AccountSheet, SaveDoesNotWriteTheRecordWhileTheFieldIsRefused)
{
    host.cancel = true;
    sheet->CurrentTextIndex = 0;
    text(0)->setText(QStringLiteral("Bad"));
    owner.log.clear();
    EXPECT_TRUE(sheet->Save());
    EXPECT_FALSE(owner.log.contains(QStringLiteral("UserUpdateRecord")));
    host.cancel = false;
    text(0)->setText(QStringLiteral("Good"));
    EXPECT_FALSE(sheet->Save());
}

TEST(RecordSheetCheck, CyclesQueryValuesAndWritesOnlyEditableFlags)
{
    RecordedBoxes boxes;
    ClsRecordset rs;
    ClsFields* flag = rs.Add(QStringLiteral("F_FLAG"));
    flag->FieldType = Enum_FieldType::F_Boolean;
    flag->Edit = true;
    rs.Add(QStringLiteral("F_NAME"))->FieldType = Enum_FieldType::F_Text;
    rs.setRows(1);
    RecordSheet sheet;
    sheet.applyLayout(checkLayout());
    (void)sheet.SheetTitles().Add(QStringLiteral("F_FLAG"));
    sheet.setSheetRecordset(&rs);
    sheet.InitDisplay();
    qv::sheets::SFCheck* box = sheet.checkFields().first();

    // Query mode: "1", "0", "", "1".
    (void)rs.NewQuery();
    (void)rs.Modify(QStringLiteral("F_FLAG"), Variant::fromString(QStringLiteral("1")), 0);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        box->ToggleValue();
        seen.append(rs.Item(QStringLiteral("F_FLAG"))->GetValue(0).displayText());
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0"), QString(), QStringLiteral("1")}));
    EXPECT_EQ(box->Value(), 1);
    (void)rs.CancelQuery();

    // A record: empty becomes 1, then 0.
    box->ToggleValue();
    EXPECT_EQ(rs.Item(QStringLiteral("F_FLAG"))->GetValue(1), Variant::fromInteger(1));
    EXPECT_EQ(box->Value(), 1);
    // A read-only field or row changes nothing and the box keeps showing the stored value.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        flag->Edit = way != 0;
        (void)rs.SetEdit(way != 1, 1);
        rs.setLocked(way == 2);
        box->setLocked(false);
        box->ToggleValue();
        EXPECT_EQ(rs.Item(QStringLiteral("F_FLAG"))->GetValue(1), Variant::fromInteger(1));
        EXPECT_EQ(box->Value(), 1);
        rs.setLocked(false);
    }
}

TEST_F(AccountSheet, AnswersCommandStatesAndCarriesOutCommandWords)
{
    ActiveWindow& window = inWindow();
    using CS = ControlStatus;
    text(0)->setFocus();
    QTest::keyClicks(text(0)->hwnd(), QStringLiteral("x"));
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Undo")), CS::U_Yes);
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Redo")), CS::U_No);
    EXPECT_FALSE(sheet->ControlCommand(QStringLiteral("Undo")));
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Undo")), CS::U_No);
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Redo")), CS::U_Yes);
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Copy")), CS::U_Yes);

    struct Case {
        const char* word;
        CS expected;
    };
    const QList<Case> atFirst = {
        {"Next Record", CS::U_Yes}, {"Previous Record", CS::U_No}, {"First Record", CS::U_Yes},
        {"Refresh", CS::U_Yes}, {"Sort Ascending", CS::U_Err}, {"next record", CS::U_Err},
        {"Add New Record", CS::U_Yes}, {"Focus", CS::U_Yes}, {"New Query", CS::U_Yes},
    };
    for (const Case& c : atFirst)
        EXPECT_EQ(sheet->GetControlStatus(QString::fromLatin1(c.word)), c.expected) << c.word;
    EXPECT_FALSE(sheet->ControlCommand(QStringLiteral("Last Record")));
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_EQ(text(0)->Text(), QStringLiteral("accs 3"));
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Next Record")), CS::U_No);
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Previous Record")), CS::U_Yes);
    (void)rs.NewQuery();
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Previous Record")), CS::U_No);
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("First Record")), CS::U_No);
    (void)rs.CancelQuery();
    rs.setEditStatus(Enum_EditStatus::E_Nothing);
    EXPECT_EQ(sheet->GetControlStatus(QStringLiteral("Refresh")), CS::U_No);
    rs.setEditStatus(Enum_EditStatus::E_Default);

    // A check box is no current text field.
    auto flags = std::make_unique<RecordSheet>(&window);
    flags->applyLayout(checkLayout());
    flags->setSheetRecordset(&rs);
    flags->show();
    flags->CurrentTextIndex = 0;
    flags->checkFields().first()->setFocus();
    EXPECT_EQ(flags->GetControlStatus(QStringLiteral("Copy")), CS::U_No);

    boxes.clear();
    EXPECT_FALSE(sheet->ControlCommand(QStringLiteral("Print")));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Print不支持此方法！")});

    RecordSheet unbound;
    EXPECT_EQ(unbound.GetControlStatus(QStringLiteral("Undo")), CS::U_Err);
    EXPECT_TRUE(unbound.ControlCommand(QStringLiteral("First Record")));
}

TEST_F(AccountSheet, NewFromTheButtonSavesFirstAndFocusesTheFirstFieldOnlyWhenTheSheetHasIt)
{
    ActiveWindow& window = inWindow();
    auto* grid = new QLineEdit(&window);
    grid->setGeometry(0, 300, 100, 20);
    sheet->setStyle(1);
    grid->show();
    sheet->UpdateEditStatus();

    text(2)->setFocus();
    text(2)->setText(QStringLiteral("Springfield"));
    owner.log.clear();
    host.log.clear();
    QTest::mouseClick(sheet->Cmd_NewRecord(), Qt::LeftButton);
    EXPECT_EQ(host.log, QStringList{QStringLiteral("Text M_ADDR_CITY=Springfield")});
    EXPECT_EQ(owner.log, (QStringList{QStringLiteral("EditStatusChange"), QStringLiteral("UserUpdateRecord"),
                                      QStringLiteral("EditStatusChange"), QStringLiteral("NewRecordBefore"),
                                      QStringLiteral("EditStatusChange"), QStringLiteral("NewRecordAfter")}));
    EXPECT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(text(0)->hasFieldFocus());
    EXPECT_EQ(rs.Rows(), 4);

    (void)rs.UndoRecord();
    grid->setFocus();
    EXPECT_FALSE(sheet->HasFocus());
    (void)rs.NewRecord();
    EXPECT_TRUE(grid->hasFocus());
}

// A field the edit state makes read-only shows the locked colour from its display on, before the
// user enters it, and keeps it when the user leaves; an editable one shows the window's. Query mode
// takes criteria in every field, so all turn the window's colour, and leaving it locks the read-only
// ones again. The read-only field's button still raises Button.
TEST_F(AccountSheet, AReadOnlyFieldLooksLockedBeforeItIsEnteredAndNotInQueryMode)
{
    ActiveWindow& window = inWindow();
    auto* outside = new QLineEdit(&window);
    outside->setGeometry(0, 300, 100, 20);
    outside->show();
    outside->setFocus();
    const QStringList readOnly = {QStringLiteral("M_ADDR_DETAIL"), QStringLiteral("M_ADDR_CITY"),
                                  QStringLiteral("M_IND_NAME")};
    for (const QString& name : readOnly)
        rs.Item(name)->Edit = false;
    const auto boxOf = [&](const QString& tag) -> qv::sheets::SFText* {
        for (qv::sheets::SFText* box : sheet->textFields()) {
            if (box->Tag == tag)
                return box;
        }
        return nullptr;
    };
    // The colour of each field's box, read-only or not, as the edit state stands.
    const auto expectLook = [&](const char* when, bool query) {
        for (const QString& tag : kAccountColumns) {
            qv::sheets::SFText* box = boxOf(tag);
            ASSERT_NE(box, nullptr) << tag.toStdString();
            const bool locked = !query && readOnly.contains(tag);
            EXPECT_EQ(box->Locked(), locked) << when << ' ' << tag.toStdString();
            EXPECT_EQ(box->BackColor(), locked ? qv::sheets::kActiveBorder : qv::sheets::kWindowBackground)
                << when << ' ' << tag.toStdString();
        }
    };

    ASSERT_FALSE(rs.MoveNext());
    ASSERT_EQ(rs.AbsolutePosition(), 2);
    expectLook("moved", false);

    // Entered and left, the read-only box keeps its look and takes no keystrokes.
    qv::sheets::SFText* city = boxOf(QStringLiteral("M_ADDR_CITY"));
    city->setFocus();
    QTest::keyClicks(city->singleLineBox(), QStringLiteral("Berlin"));
    EXPECT_EQ(city->Text(), QStringLiteral("addr 2"));
    EXPECT_EQ(city->BackColor(), qv::sheets::kActiveBorder);
    outside->setFocus();
    expectLook("left", false);

    (void)rs.NewQuery();
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_Query);
    expectLook("query", true);
    (void)rs.CancelQuery();
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_Default);
    expectLook("query cancelled", false);

    (void)rs.NewRecord();
    ASSERT_EQ(rs.EditStatus(), Enum_EditStatus::E_AddNew);
    outside->setFocus();
    expectLook("new record", false);

    host.log.clear();
    sheet->fieldButtons().first()->click();
    EXPECT_EQ(host.log, QStringList{QStringLiteral("Button M_ADDR_DETAIL")});
}

// By keyboard a field opens its list or editor as its button does: F4 or Alt+Down, and only in a
// field that has a button.
TEST_F(AccountSheet, F4AndAltDownInAFieldRaiseItsButton)
{
    inWindow();
    const struct {
        int field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList raised;
    } cases[] = {
        {1, Qt::Key_F4, Qt::NoModifier, {QStringLiteral("Button M_ADDR_DETAIL")}},
        {1, Qt::Key_Down, Qt::AltModifier, {QStringLiteral("Button M_ADDR_DETAIL")}},
        {1, Qt::Key_Down, Qt::NoModifier, {}},
        {1, Qt::Key_F4, Qt::ShiftModifier, {}},
        {0, Qt::Key_F4, Qt::NoModifier, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(int(c.key)));
        text(c.field)->setFocus();
        QApplication::processEvents();
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(text(c.field) == box || text(c.field)->isAncestorOf(box));
        host.log.clear();
        QTest::keyClick(box, c.key, c.modifiers);
        QStringList buttons;
        for (const QString& entry : host.log)
            if (entry.startsWith(QStringLiteral("Button ")))
                buttons << entry;
        EXPECT_EQ(buttons, c.raised);
    }
}

TEST_F(AccountSheet, FieldButtonRaisesButtonWithItsScreenRectangle)
{
    sheet->show();
    QPushButton* button = sheet->fieldButtons().first();
    button->click();
    EXPECT_EQ(host.log, QStringList{QStringLiteral("Button M_ADDR_DETAIL")});
    EXPECT_EQ(sheet->CurrentFieldName, QStringLiteral("M_ADDR_DETAIL"));
    const QPoint origin = button->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(host.rect, (qv::controls::Rect{origin.x() * 15, origin.y() * 15, (origin.x() + button->width()) * 15,
                                             (origin.y() + button->height()) * 15}));
    host.log.clear();
    rs.setRows(0);
    button->click();
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(AccountSheet, DefaultTitlesAreFilledByTypeAndChecked)
{
    ClsFields* when = rs.Add(QStringLiteral("F_WHEN"));
    when->FieldType = Enum_FieldType::F_Date;
    when->DateType = Enum_DateType::D_YMD;
    ClsFields* share = rs.Add(QStringLiteral("F_SHARE"));
    share->FieldType = Enum_FieldType::F_Numeral;
    share->NumType = Enum_NumType::N_Percent;
    ClsFields* kept = rs.Add(QStringLiteral("F_KEPT"));
    kept->FieldType = Enum_FieldType::F_Numeral;
    auto tWhen = sheet->SheetTitles().Add(QStringLiteral("f_when"));
    auto tShare = sheet->SheetTitles().Add(QStringLiteral("F_SHARE"));
    auto tAmount = sheet->SheetTitles().Add(QStringLiteral("F_AMOUNT"));
    auto tKept = sheet->SheetTitles().Add(QStringLiteral("F_KEPT"));
    tKept->DisplayFormat = QStringLiteral("0.0");
    tWhen->DisplayName = QStringLiteral("When");
    tShare->DisplayName = QStringLiteral("Share");
    tAmount->DisplayName = QStringLiteral("Amount");
    tKept->DisplayName = QStringLiteral("Kept");
    EXPECT_FALSE(sheet->SysSetDefaultTitles());
    EXPECT_EQ(tWhen->DisplayFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(tShare->DisplayFormat, QStringLiteral("#0%"));
    EXPECT_EQ(tShare->Description, QStringLiteral("Share"));
    EXPECT_EQ(tAmount->DisplayFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(tKept->DisplayFormat, QStringLiteral("0.0"));
    EXPECT_TRUE(boxTexts().isEmpty());

    // Three equal display names: the second and the third (twice) are named.
    tWhen->DisplayName = tAmount->DisplayName = QStringLiteral("Share");
    EXPECT_FALSE(sheet->SysSetDefaultTitles());
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("'F_SHARE'显示名称不能重复！"), QStringLiteral("'F_AMOUNT'显示名称不能重复！"),
                                       QStringLiteral("'F_AMOUNT'显示名称不能重复！")}));

    // A currency's symbol counts as shown; a title naming no field shows nothing.
    EXPECT_TRUE(sheet->IsDisplayedField(QStringLiteral("F_SIGN")));
    EXPECT_FALSE(sheet->IsDisplayedField(QStringLiteral("F_FLAG")));

    // A title without a field: one message, nothing filled, however often it is displayed.
    boxes.clear();
    auto ghost = sheet->SheetTitles().Add(QStringLiteral("F_GHOST"));
    ghost->DisplayName = QStringLiteral("Ghost");
    auto late = sheet->SheetTitles().Add(QStringLiteral("F_SIGN"));
    EXPECT_FALSE(sheet->SysSetDefaultTitles());
    EXPECT_FALSE(sheet->SysSetDefaultTitles());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("没有找到'Ghost'列！")});
    EXPECT_TRUE(late->Description.isEmpty());
    EXPECT_FALSE(sheet->IsDisplayedField(QStringLiteral("F_GHOST")));
}

TEST_F(AccountSheet, TabWrapsByTabIndexSkippingHiddenAndDisabledControls)
{
    (void)inWindow();
    // Tab from the last field in reading order (Sales Team, bottom right) reaches the trap below,
    // which goes to the smallest.
    text(13)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(text(0)->hasFieldFocus());
    // Shift+Tab from the first field reaches the trap above, which goes to the largest.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(text(13)->hasFieldFocus());
    // Hidden or disabled candidates are skipped: from Status (before Sales Team on the last row)
    // Tab wraps past the hidden Account to Type, the next on the first row.
    text(0)->setVisible(false);
    text(13)->setBoxEnabled(false);
    text(9)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(text(6)->hasFieldFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(text(9)->hasFieldFocus());
}

// Tab passes a field nobody can change there (locked), in both directions, but stops at a locked
// field that is changed through its own button (the address, whose window F4 opens).
TEST_F(AccountSheet, TabPassesLockedFieldsButNotThoseWithAButton)
{
    (void)inWindow();
    // The second row in reading order: Address (with its button), Site, Description, Fax.
    text(14)->setLocked(true); // Site
    text(1)->setLocked(true);  // Address
    EXPECT_FALSE(text(14)->tabStop());
    EXPECT_TRUE(text(1)->tabStop());
    text(10)->setFocus(); // Main Phone, the end of the first row
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(text(1)->hasFieldFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(text(7)->hasFieldFocus()) << "Site is passed";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(text(1)->hasFieldFocus());
    // Unlocked again, it is a stop again; a click enters a locked field all the same.
    text(14)->setLocked(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(text(14)->hasFieldFocus());
    text(14)->setLocked(true);
    text(7)->setFocus();
    QTest::mouseClick(QApplication::focusWidget(), Qt::LeftButton);
    text(14)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(text(14)->hasFieldFocus());
}

TEST_F(AccountSheet, Screenshots)
{
    const QByteArray dir = qgetenv("QUORVEL_SHEET_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "set QUORVEL_SHEET_SHOTS to a folder to write the sheet's pictures";
    for (const auto language : {qv::text::Language::English, qv::text::Language::Chinese}) {
        LanguageScope scope(language);
        const QString suffix = language == qv::text::Language::English ? QStringLiteral("en") : QStringLiteral("zh");
        RecordSheet shot;
        shot.applyLayout(SheetLayout::account());
        shot.setStyle(1);
        for (const auto& t : sheet->SheetTitles().NewEnum())
            shot.SheetTitles().Add(t->Name)->DisplayName = t->DisplayName;
        (void)shot.SheetUserCommands().Add(QStringLiteral("Mail"), QStringLiteral("Mail"));
        shot.setSheetRecordset(&rs);
        shot.InitDisplay();
        shot.show();
        (void)shot.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/account-design-%1.png").arg(suffix));
        shot.resize(900, 170);
        (void)shot.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/account-wide-%1.png").arg(suffix));
        (void)rs.NewQuery();
        (void)shot.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/account-query-%1.png").arg(suffix));
        (void)rs.CancelQuery();
        shot.setSheetRecordset(nullptr);
    }
}
