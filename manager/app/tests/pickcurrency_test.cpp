// The currency picker over a stand-in data session: its read-only list, Pick on an empty list,
// the one write for exactly the own company (by Pick, a double click or Enter), and the ways it
// closes without writing.
#include "fakesession.h"

#include "frmpickcurrency.h"

#include "clsgridtitles.h"
#include "clsrecordset.h"
#include "grid.h"
#include "language.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using testing::BoxRecorder;
using testing::FakeData;
using testing::rowsOf;

const QString kCurrencies = QStringLiteral("Select * From TURCURRENCY");

// Each row must give its cells in this column order: the second row of m_two has F_CURRIDX 12 and
// F_CURRCODE USD.
Recordset currencies(const QList<QStringList>& rows)
{
    return rowsOf({QStringLiteral("F_CURRIDX"), QStringLiteral("F_CURRCODE"), QStringLiteral("F_CURRSIGN"),
                   QStringLiteral("F_CURRNAME"), QStringLiteral("F_CURRCOUNTRY"), QStringLiteral("F_CURRCNAME")},
                  rows);
}

// Prepares a shown picker over FakeData, whose log records the writes and whose answers a test can
// replace. BoxRecorder keeps the error boxes for comparison. The data object and the recorder are
// shared by all pickers of one test, so a test that opens several has to mind what earlier ones
// left there.
class PickCurrencyTest : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // The rows are filed before the form loads them, and the log is cleared last, so that
    // updates() shows only what the test does with the open picker.
    std::unique_ptr<frmPickCurrency> picker(const QList<QStringList>& rows)
    {
        m_data.reads[kCurrencies] = currencies(rows);
        auto form = std::make_unique<frmPickCurrency>(m_data);
        // The apostrophe is there to show that the key is quoted in the update's condition.
        form->m_OwnerAccountID = QStringLiteral("ACC'1");
        form->LoadCurrencyStyle();
        form->show();
        m_log.clear();
        return form;
    }
    QStringList updates() const { return m_log.filter(QStringLiteral("Update ")); }

    // Declared before m_data, which is constructed with it and writes to it until destroyed.
    QStringList m_log;
    FakeData m_data{m_log};
    BoxRecorder m_boxes;
    const QList<QStringList> m_two{
        {QStringLiteral("3"), QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("Euro"), QStringLiteral("Europe"), QStringLiteral("欧元")},
        {QStringLiteral("12"), QStringLiteral("USD"), QStringLiteral("$"), QStringLiteral("US Dollar"), QStringLiteral("United States"), QStringLiteral("NULL")}};
};

TEST_F(PickCurrencyTest, ListsTheCurrenciesReadOnlyUnderTheirCaptions)
{
    auto form = picker(m_two);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pick Currency"));
    grid::Grid& grid = *form->gridCurrency();
    EXPECT_EQ(grid.Caption(), QStringLiteral("Currency"));
    EXPECT_FALSE(grid.EditAddNew() || grid.EditDelete() || grid.EditCopy() || grid.EditModify());
    EXPECT_EQ(grid.UserCommandsWidth(), 840);
    QStringList captions;
    for (const QString& name : {QStringLiteral("F_CURRCODE"), QStringLiteral("F_CURRSIGN"), QStringLiteral("F_CURRNAME"),
                                QStringLiteral("F_CURRCOUNTRY")})
        captions << grid.GridTitles().Item(Variant::fromString(name))->DisplayName;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Code"), QStringLiteral("Symbol"), QStringLiteral("Name"),
                                     QStringLiteral("Issuing Country")}));
    EXPECT_EQ(form->rsPickCurrency().Rows(), 2);
    // The grid must refuse the command itself; the row count is compared again to show that no row
    // was added all the same.
    EXPECT_EQ(grid.ControlCommand(QStringLiteral("Add New Record")), false);
    EXPECT_EQ(form->rsPickCurrency().Rows(), 2);
}

TEST_F(PickCurrencyTest, PickOnAnEmptyListShowsTheReasonAndStaysOpen)
{
    auto form = picker({});
    // The double click has to end in the same message as the command, caption included.
    for (const auto& pick : {std::function<void()>([&] { form->UserCommand(QStringLiteral("Pick")); }),
                             std::function<void()>([&] { form->DblClick(); })}) {
        // Cleared for each way, so that the size of 1 below counts a single attempt.
        m_boxes.shown.clear();
        pick();
        ASSERT_EQ(m_boxes.shown.size(), 1);
        EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("gridCurrency_UserCommand"));
        EXPECT_EQ(m_boxes.shown[0].titleLine, QStringLiteral("Error-1"));
        EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("No record can be picked ,please create new record and pick it !"));
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_TRUE(updates().isEmpty());
}

TEST_F(PickCurrencyTest, PickWritesTheIndexForExactlyTheOwnCompany)
{
    // Each way gets a new picker, since a successful pick closes it; picker() also empties the
    // log, so the one update expected belongs to this way.
    for (const auto& how : {QStringLiteral("command"), QStringLiteral("double click"), QStringLiteral("Enter")}) {
        auto form = picker(m_two);
        (void)form->rsPickCurrency().setAbsolutePosition(2);
        if (how == u"command") {
            form->UserCommand(QStringLiteral("Pick"));
        } else if (how == u"double click") {
            form->DblClick();
        } else {
            // The key as the keyboard gives it, on the list that has the focus.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            // The key goes to whichever widget has the focus, so the window is activated and the
            // list focused first. The focus can arrive late, hence the wait before the key is
            // sent.
            form->activateWindow();
            form->gridCurrency()->Picture1()->setFocus();
            QTRY_VERIFY(form->gridCurrency()->HasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // Position 2 is the USD row, so its index 12 is written. The condition names one account,
        // with the apostrophe doubled: ACC'1 becomes 'ACC''1'.
        EXPECT_EQ(updates(), QStringList{QStringLiteral("Update TBLACCOUNT | F_ACCCURRIDX = 12 |  | F_ACCID = 'ACC''1'")})
            << how.toStdString();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
}

TEST_F(PickCurrencyTest, ClosingOrAnIndexWithoutValueWritesNothing)
{
    // The first three cases close a picker that has valid rows; the last two do pick, but from a
    // row whose index is NULL or -1. Both count as no value: the picker closes with neither a
    // write nor a message.
    struct Case {
        const char* name;
        QList<QStringList> rows;
        std::function<void(frmPickCurrency&)> act;
    } cases[] = {
        {"Close", m_two, [](frmPickCurrency& f) { f.UserCommand(QStringLiteral("Close")); }},
        {"another command", m_two, [](frmPickCurrency& f) { f.UserCommand(QStringLiteral("Other")); }},
        {"the close box", m_two, [](frmPickCurrency& f) { f.close(); }},
        {"an index without value",
         {{QStringLiteral("NULL"), QStringLiteral("XXX"), QStringLiteral("?"), QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("NULL")}},
         [](frmPickCurrency& f) { f.UserCommand(QStringLiteral("Pick")); }},
        {"index -1",
         {{QStringLiteral("-1"), QStringLiteral("XXX"), QStringLiteral("?"), QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("NULL")}},
         [](frmPickCurrency& f) { f.UserCommand(QStringLiteral("Pick")); }},
    };
    for (const Case& c : cases) {
        auto form = picker(c.rows);
        c.act(*form);
        // picker() cleared the log, so this covers only the case's own action.
        EXPECT_TRUE(updates().isEmpty()) << c.name;
        EXPECT_FALSE(form->isVisible()) << c.name;
        EXPECT_TRUE(m_boxes.shown.isEmpty()) << c.name;
    }
}

TEST_F(PickCurrencyTest, ARefusedWriteShowsTheServersErrorAndStaysOpen)
{
    auto form = picker(m_two);
    // The write is made to fail only after the picker has loaded its list, so the one box below
    // comes from Pick.
    m_data.updateAnswer = -1;
    m_data.updateError = ErrorInfo{0x80040223u, QStringLiteral("QUORVEL Sales System - Data Server"),
                                   QStringLiteral("You have no right to change this record.")};
    form->UserCommand(QStringLiteral("Pick"));
    // The attempt is logged although it is refused, and it is made only once.
    EXPECT_EQ(updates().size(), 1);
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("QUORVEL Sales System - Data Server"));
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("You have no right to change this record."));
    // Left open, unlike after a successful pick.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PickCurrencyTest, AFailedReadIsShownAndLeavesTheListEmpty)
{
    // Set before the form loads. The picker() helper is not used, as it would file rows for the
    // statement.
    m_data.error = ErrorInfo{0x80040210u, QStringLiteral("DataServer"), QStringLiteral("read refused")};
    frmPickCurrency form(m_data);
    form.LoadCurrencyStyle();
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("read refused"));
    // The recordset can still be asked after the failed read and reports 0 rows.
    EXPECT_EQ(form.rsPickCurrency().Rows(), 0);
}

} // namespace
} // namespace qv::manager
