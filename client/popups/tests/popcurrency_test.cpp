// The currency pop-up over a stand-in sheet and controller: its size follows the sheet, a refused
// amount keeps it open, the sheet's field events reach the controller with the pop-up as parent,
// and the register closes what it opened first. Also the register's sweep across two kinds of
// pop-up, as the main window's activation runs it.
#include "popuptestsupport.h"

#include "frmpopcurrency.h"
#include "frmpoplisttext.h"
#include "frmpoptext.h"
#include "poplaunchers.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace qv::popups::test {
namespace {

// Plays both parts of the port, the sheet's logic and its widget, so widget() simply returns the
// object itself. The tests steer it through the two flags at the end and read what the pop-up
// handed over from the other fields.
class FakeSheet : public QWidget, public CurrencySheetPort {
public:
    explicit FakeSheet(QWidget* parent) : QWidget(parent)
    {
        edit = new QLineEdit(this);
        edit->setGeometry(10, 10, 100, 22);
    }
    QWidget* widget() override { return this; }
    void setListener(CurrencySheetListener* l) override { listener = l; }
    bool ReadTitlesInformation(const Recordset&, const QString& columnsName, const QString&) override
    {
        titles = columnsName;
        // True means that the load failed. The test of a failing load sets the flag and expects
        // the pop-up to close again.
        return failTitles;
    }
    QString CaptionName() const override { return QStringLiteral("Revenue"); }
    void setSheetRecordset(ClsRecordset* dataSource) override { bound = dataSource; }
    void setEditModify(bool value) override { editModify = value; }
    void InitDisplay() override
    {
        // Gives 225 by 90 pixels (3 * 21 + 27). The size must be set before the listener is told,
        // because the pop-up takes its own size from the sheet.
        resize(225, 3 * 21 + 27);
        if (listener)
            listener->Resize();
    }
    // True means refused, and the pop-up then stays open; false lets it close.
    bool SaveField() override { return refuse; }

    CurrencySheetListener* listener = nullptr;
    QLineEdit* edit = nullptr;
    QString titles;
    ClsRecordset* bound = nullptr;
    bool editModify = false;
    bool refuse = false;
    // Static because the factory creates the sheet during ShowPopCurrency, so a test has no object
    // to set the flag on beforehand. It outlives a test, which is why SetUp resets it.
    static inline bool failTitles = false;
};

// Logs the events that come through the pop-up, and opens a text pop-up from a button event with
// the form it was given as parent. That makes a chain of two pop-ups whose closing order can be
// checked.
class FakeController : public QObject, public PopupEventsHandler {
public:
    void ButtonEvents(const QString& FieldName, const controls::Rect&, QWidget* ParentForm) override
    {
        calls << QStringLiteral("Button ") + FieldName;
        opened = screens::ShowPopText(ParentForm, {}, ds, "F_TEXT", {});
    }
    void TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect&, bool&,
                    controls::User& User, QWidget*&, qint32&) override
    {
        calls << QStringLiteral("Text ") + FieldName + QLatin1Char(' ') + TextValue;
        form = Form;
        // The argument is a reference, so the caller sees this answer; the test reads it back from
        // its own variable.
        User.Handled = true;
    }
    QStringList calls;
    QWidget* form = nullptr;
    ClsRecordset* ds = nullptr;
    // Becomes null by itself if the pop-up is destroyed, so the test can ask whether it is still
    // there.
    QPointer<QWidget> opened;
};

// Records the order in which windows are hidden.
class HideLog : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            order << watched->objectName();
        // False lets the event go on to the window, so logging does not change how it hides.
        return false;
    }
    QStringList order;
};

class CurrencyTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        FakeSheet::failTitles = false;
        // The sheet gets the pop-up's widget as parent and is owned by it. The fixture keeps a
        // plain pointer to the latest one, usable after open() and replaced at the next creation.
        setCurrencySheetFactory([this](QWidget* parent) {
            sheet = new FakeSheet(parent);
            return sheet;
        });
        controller.ds = &ds;
    }
    void TearDown() override
    {
        // The factory captures this fixture, so it must be taken out before the fixture goes away.
        setCurrencySheetFactory({});
        PopupTest::TearDown();
    }
    FrmPopCurrency* open(bool edit = true)
    {
        // Zero is expected even when the titles fail to load: the failing-load test comes through
        // here too and sees the closing afterwards.
        EXPECT_EQ(screens::ShowPopCurrency(&host, anchor(), &ds, "OpportunityRevenue", &controller, edit), 0);
        auto* form = qobject_cast<FrmPopCurrency*>(screens::PopFormRegistry::sharedInstance("FrmPopCurrency"));
        activate(form);
        sheet->edit->setFocus();
        return form;
    }
    // Moves the activation and the focus to the host first, as a user's click there would, and
    // then closes its pop-ups. The result is dropped because some tests want a refusal.
    void sweep()
    {
        activate(&host);
        field->setFocus();
        (void)screens::MdlProcessForm::UnloadChildPopFrm(&host);
    }

    FakeSheet* sheet = nullptr;
    FakeController controller;
};

TEST_F(CurrencyTest, TheWindowFitsTheSheetAndBindsItToTheField)
{
    FrmPopCurrency* form = open(false);
    EXPECT_EQ(form->size(), sheet->size());
    EXPECT_EQ(sheet->pos(), QPoint(0, 0));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Revenue"));
    EXPECT_EQ(sheet->titles, QStringLiteral("OpportunityRevenue"));
    EXPECT_EQ(sheet->bound, &ds);
    EXPECT_FALSE(sheet->editModify);
    EXPECT_EQ(screens::MdlProcessForm::PopFrms(), QList<QWidget*>{form});
    sweep();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(sheet->bound, nullptr) << "the unload unbinds the sheet";
    EXPECT_TRUE(openerHasFocus());
}

TEST_F(CurrencyTest, ARefusedAmountKeepsItOpenWithTheFocus)
{
    FrmPopCurrency* form = open();
    sheet->refuse = true;
    sweep();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(screens::MdlProcessForm::focusInside(form));
    EXPECT_EQ(screens::MdlProcessForm::PopFrms(), QList<QWidget*>{form});
    sheet->refuse = false;
    sweep();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CurrencyTest, TheSheetsFieldEventsReachTheControllerWithThePopUpAsParent)
{
    FrmPopCurrency* form = open();
    QString typed = QStringLiteral("USD");
    bool cancel = false;
    controls::User user;
    QWidget* frm = nullptr;
    qint32 mode = 0;
    QWidget* parentForm = nullptr;
    sheet->listener->Text("F_CURR", typed, {}, cancel, user, frm, mode, parentForm);
    EXPECT_EQ(controller.form, form);
    EXPECT_TRUE(user.Handled) << "the controller answers through the arguments";
    EXPECT_EQ(parentForm, form);

    HideLog log;
    form->installEventFilter(&log);
    sheet->listener->Button("F_CURR", {});
    ASSERT_TRUE(controller.opened);
    // The text pop-up exists only once the button event has run, so its filter is added here. Both
    // filters must be in place before the sweep for the order to be complete.
    controller.opened->installEventFilter(&log);
    EXPECT_EQ(controller.opened->parentWidget(), form);
    // The register keeps the order of opening, parent first; the sweep below works from its end.
    EXPECT_EQ(screens::MdlProcessForm::PopFrms(), (QList<QWidget*>{form, controller.opened}));
    EXPECT_EQ(controller.calls, (QStringList{"Text F_CURR USD", "Button F_CURR"}));
    sweep();
    EXPECT_EQ(log.order, (QStringList{"FrmPopText", "FrmPopCurrency"})) << "the pop-up opened from it closes first";
}

TEST_F(CurrencyTest, ALoadThatFailsClosesItAgain)
{
    // Must be set before open(), as the titles are read while the pop-up is being opened.
    FakeSheet::failTitles = true;
    FrmPopCurrency* form = open();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
}

TEST_F(CurrencyTest, ActivatingTheMainWindowClosesPopUpsNewestFirstUntilOneRefuses)
{
    HideLog log;
    ASSERT_EQ(screens::ShowPopListText(&host, anchor(), &ds, "F_NUM", {}, "PROB", "PROB"), 0);
    QWidget* list = screens::PopFormRegistry::sharedInstance("FrmPopListText");
    activate(list);
    list->installEventFilter(&log);
    FrmPopCurrency* currency = open();
    currency->installEventFilter(&log);
    // The currency pop-up was opened last, so the sweep asks it first. Its refusal ends the sweep,
    // and the older list stays open although nothing in it objects.
    sheet->refuse = true;

    sweep();
    QApplication::processEvents();
    EXPECT_TRUE(log.order.isEmpty());
    EXPECT_EQ(screens::MdlProcessForm::PopFrms(), (QList<QWidget*>{list, currency}));
    EXPECT_TRUE(screens::MdlProcessForm::focusInside(currency)) << "the refusing pop-up keeps the focus";

    sheet->refuse = false;
    sweep();
    EXPECT_EQ(log.order, (QStringList{"FrmPopCurrency", "FrmPopListText"}));
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
}

} // namespace
} // namespace qv::popups::test
