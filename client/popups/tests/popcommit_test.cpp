// Every pop-up editor kind, each value reaching the data source as the user typed or picked it:
// closed by Enter (Esc for the text, whose Enter is a new line), and with a save run while it is still open (the command dispatcher's commit of
// the open pop-ups, as F5 runs it). The currency pop-up hosts the client's own currency sheet over
// the titles of db/local, entered by a mouse click into a field that shows an amount. A day is
// picked by the keys and by a click; the whole table runs in both languages.
#include "gridpopuptestsupport.h"

#include "currencysheethook.h"
#include "frmpopcurrency.h"
#include "frmpopdatetime.h"
#include "frmpoplistid.h"
#include "frmpoplisttext.h"
#include "frmpoptext.h"
#include "language.h"
#include "poplaunchers.h"
#include "sftext.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest/QTest>

#include <functional>

namespace qv::popups::test {
namespace {

class PopCommitTest : public GridPopupTest {
protected:
    void SetUp() override
    {
        GridPopupTest::SetUp();
        client::installCurrencySheet();
        addField("F_EPIAMOUNT", Enum_FieldType::F_Currency);
        addField("CURR_CODE", Enum_FieldType::F_Text);
        addField("F_EPIEXRATE", Enum_FieldType::F_Numeral, Enum_NumType::N_Float);
        addField("AMOUNT_X", Enum_FieldType::F_Currency)->Edit = false;
        ds.setRows(1);
        ds.setAbsolutePosition(1);
        port.sources.insert("TURCLUESRC", source({"F_CLUESRCIDX", "F_CLUESRCDESCRIPT"},
                                                 {{Variant::fromLong(1), text("Web")}, {Variant::fromLong(3), text("Fair")}}));
    }
    void TearDown() override
    {
        setCurrencySheetFactory({});
        GridPopupTest::TearDown();
    }

    // The pop-up the launcher opened, active with the focus in it.
    template<class Form>
    Form* shown(const char* name)
    {
        auto* form = qobject_cast<Form*>(screens::PopFormRegistry::sharedInstance(QLatin1String(name)));
        if (!form) {
            for (QWidget* w : screens::MdlProcessForm::PopFrms())
                if (auto* f = qobject_cast<Form*>(w))
                    form = f;
        }
        activate(form);
        return form;
    }

    // A click as the window system delivers it, on the box's window at the box's left edge.
    static void clickInto(QWidget* box)
    {
        QWidget* window = box->window();
        const QPoint at = box->mapTo(window, QPoint(2, box->height() / 2));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::qWait(20);
    }
};

TEST_F(PopCommitTest, EachPopUpKindWritesWhatItShowsOnEnterAndBeforeASaveWhileOpen)
{
    enum class Close { Enter, SaveWhileOpen };
    struct Case {
        const char* name;
        const char* field;
        Variant before;                           // the field's value when the pop-up opens
        std::function<QWidget*()> open; // opens it and gives the widget the keys go to
        QList<int> keys;                          // moves made before the typing
        const char* typed;
        Variant expected;
        Qt::Key closeKey = Qt::Key_Return; // the text pop-up takes Enter as a new line: Esc closes it
        std::function<void(QWidget*)> pick = {}; // a mouse pick made before the keys
    };
    const double day = dayOf(2026, 12, 29);
    const QList<Case> cases{
        {"text", "F_TEXT", Variant::null(),
         [this]() -> QWidget* {
             auto* form = qobject_cast<FrmPopText*>(screens::ShowPopText(&host, anchor(), &ds, "F_TEXT", {}));
             activate(form);
             form->textBox()->setFocus();
             return form->textBox();
         },
         {}, "Fair visit", text("Fair visit"), Qt::Key_Escape},
        {"date: a day moved to by the keys", "F_DATE", Variant::fromDate(day),
         [this]() -> QWidget* {
             ds.Item("F_DATE")->DateType = Enum_DateType::D_YMD;
             EXPECT_EQ(screens::ShowPopDateTime(&host, anchor(), &ds, "F_DATE", Variant::fromDate(dayOf(2026, 12, 29))), 0);
             auto* form = shown<FrmPopDateTime>("FrmPopDateTime");
             auto* view = form->calendar()->findChild<QAbstractItemView*>();
             view->setFocus();
             return view;
         },
         {Qt::Key_Right}, "", Variant::fromDate(day + 1)},
        {"date: a day clicked", "F_DATE", Variant::fromDate(day),
         [this]() -> QWidget* {
             ds.Item("F_DATE")->DateType = Enum_DateType::D_YMD;
             EXPECT_EQ(screens::ShowPopDateTime(&host, anchor(), &ds, "F_DATE", Variant::fromDate(dayOf(2026, 12, 29))), 0);
             auto* form = shown<FrmPopDateTime>("FrmPopDateTime");
             auto* view = form->calendar()->findChild<QAbstractItemView*>();
             view->setFocus();
             return view;
         },
         {}, "", Variant::fromDate(dayOf(2026, 12, 15)), Qt::Key_Return,
         [](QWidget* keys) {
             // The 15th shows once in a month's grid, whichever days of the months beside it show.
             auto* view = qobject_cast<QAbstractItemView*>(keys);
             ASSERT_NE(view, nullptr);
             for (int row = 0; row < view->model()->rowCount(); ++row)
                 for (int col = 0; col < view->model()->columnCount(); ++col) {
                     const QModelIndex at = view->model()->index(row, col);
                     if (at.data().toString() == QLatin1String("15")) {
                         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
                         return;
                     }
                 }
             ADD_FAILURE() << "no 15th in the grid";
         }},
        {"duration: minutes typed", "F_DATE", Variant::fromDate(0),
         [this]() -> QWidget* {
             ds.Item("F_DATE")->DateType = Enum_DateType::D_HN;
             EXPECT_EQ(screens::ShowPopDateTime(&host, anchor(), &ds, "F_DATE", Variant::fromDate(0)), 0);
             auto* form = shown<FrmPopDateTime>("FrmPopDateTime");
             form->minutes()->lineEdit()->setFocus();
             form->minutes()->lineEdit()->selectAll();
             return form->minutes()->lineEdit();
         },
         {}, "30", Variant::fromDate(30.0 / (24 * 60))},
        {"amount typed after a click into $0.00", "F_EPIAMOUNT", Variant::fromDouble(0),
         [this]() -> QWidget* {
             EXPECT_EQ(screens::ShowPopCurrency(&host, anchor(), &ds, "ExpenseItemCurrencyAmount", nullptr, true), 0);
             auto* form = shown<FrmPopCurrency>("FrmPopCurrency");
             sheets::SFText* amount = nullptr;
             for (sheets::SFText* box : form->findChildren<sheets::SFText*>())
                 if (box->Tag == QLatin1String("F_EPIAMOUNT") && box->isVisible())
                     amount = box;
             EXPECT_NE(amount, nullptr);
             if (!amount)
                 return nullptr;
             EXPECT_FALSE(amount->Text().isEmpty()) << "the amount shows";
             clickInto(amount->hwnd());
             return amount->hwnd();
         },
         {}, "300", Variant::fromCurrency(Currency::fromDouble(300).value())},
        {"text list: the line current on opening", "F_NUM", Variant::null(),
         [this]() -> QWidget* {
             EXPECT_EQ(screens::ShowPopListText(&host, anchor(), &ds, "F_NUM", {}, "PROB", "PROB"), 0);
             auto* form = shown<FrmPopListText>("FrmPopListText");
             form->list()->setFocus();
             return form->list();
         },
         {}, "", Variant::fromDouble(0)},
        {"ID list: a line moved to", "F_ID", Variant::null(),
         [this]() -> QWidget* {
             EXPECT_EQ(screens::ShowPopListID(&host, anchor(), &ds, "F_ID", "F_NAME", {}, "TURCLUESRC",
                                              "F_CLUESRCIDX", "F_CLUESRCDESCRIPT"),
                       0);
             auto* form = shown<FrmPopListID>("FrmPopListID");
             form->list()->setFocus();
             return form->list();
         },
         {Qt::Key_Down, Qt::Key_Down}, "", Variant::fromLong(3)},
    };
    // A typed number or a picked line means the same in both languages.
    for (const text::Language language : {text::Language::English, text::Language::Chinese})
    for (const Case& c : cases) {
        text::setLanguageOverride(language);
        for (const Close close : {Close::Enter, Close::SaveWhileOpen}) {
            // A save while open commits what the user chose, not the line the list only made current.
            if (close == Close::SaveWhileOpen && QLatin1String(c.name).startsWith(QLatin1String("text list")))
                continue;
            SCOPED_TRACE(std::string(c.name) + (close == Close::Enter ? ", Enter" : ", saved while open")
                         + (language == text::Language::Chinese ? ", Chinese" : ", English"));
            store(c.field, c.before);
            QWidget* keys = c.open();
            ASSERT_NE(keys, nullptr);
            if (c.pick)
                c.pick(keys);
            for (const int key : c.keys)
                QTest::keyClick(keys, Qt::Key(key));
            if (*c.typed)
                QTest::keyClicks(keys, QLatin1String(c.typed));
            if (close == Close::Enter)
                QTest::keyClick(keys, c.closeKey);
            else
                EXPECT_EQ(screens::MdlProcessForm::CommitPendingPopFrms(), 0);
            QApplication::processEvents();
            EXPECT_EQ(value(c.field), c.expected);
            EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty()) << "the pop-up closed";
            EXPECT_TRUE(boxes->records().isEmpty()) << boxes->records().value(0).request.text.toStdString();
            boxes->clear();
            for (QWidget* w : screens::MdlProcessForm::PopFrms())
                (void)screens::MdlProcessForm::UnloadPopFrm(w);
        }
    }
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::popups::test
