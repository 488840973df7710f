// The library's error box: its wording in both languages, one box at a time with the texts of a
// later error replacing those of the open one, and the text of missing values.
#include "charterror.h"

#include "language.h"
#include "qtmessageboxport.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

namespace qv::charts {
namespace {

// Records boxes like the test port, and runs one action while the first box is "open".
class NestingPort : public qv::ui::RecordingMessageBoxPort {
public:
    // Empty unless a test sets it, in which case the box is simply recorded.
    std::function<void()> whileOpen;

protected:
    // The action runs before the base class records the request. If a nested error did open a box
    // of its own, it would be recorded too and the count would be 2, so the record count is enough
    // to prove that one box was used.
    qv::ui::MessageAnswer present(const qv::ui::MessageBoxRequest& request) override
    {
        if (whileOpen) {
            // The action is taken out of the member before it runs, since a nested call of present
            // would otherwise start the same action again from inside itself.
            auto action = std::move(whileOpen);
            action();
        }
        return RecordingMessageBoxPort::present(request);
    }
};

TEST(ChartErrorTest, WordsTheBoxInTheUsersLanguage)
{
    struct Case {
        const char* name;
        qv::text::Language language;
        QString title;
        // The number is signed, and the text shows it that way: 0x80040201 is 2147746305 unsigned,
        // less 4294967296 gives the -2147220991 expected below.
        qint32 number;
        QString expectedTitle;
        QString expectedText;
    };
    const Case cases[] = {
        {"English", qv::text::Language::English, QStringLiteral("DisplayChartInit"), 3265,
         QStringLiteral("DisplayChartInit"), QStringLiteral("Error:3265\r\nItem not found.")},
        {"Chinese", qv::text::Language::Chinese, QStringLiteral("ChartsPrint"), 482, QStringLiteral("ChartsPrint"),
         QStringLiteral("错误：482\r\nItem not found.")},
        {"component number in decimal", qv::text::Language::English, QStringLiteral("ReDraw"), qint32(0x80040201u),
         QStringLiteral("ReDraw"), QStringLiteral("Error:-2147220991\r\nItem not found.")},
        {"no title", qv::text::Language::English, QString(), 5, QStringLiteral("Error"),
         QStringLiteral("Error:5\r\nItem not found.")},
    };
    for (const Case& c : cases) {
        // The language override is global to the process, so it is set before each box is worded
        // and put back to English after the loop for the tests that follow.
        qv::text::setLanguageOverride(c.language);
        auto port = std::make_shared<NestingPort>();
        // A new port for each case means that records()[0] is this case's box and not one left
        // from an earlier round.
        qv::ui::ScopedMessageBoxPort scoped(port);
        ShowErrorMessage(c.title, c.number, QStringLiteral("Item not found."));
        // An assertion that ends the test, because the lines below index the first record and
        // would read past an empty list.
        ASSERT_EQ(port->records().size(), 1) << c.name;
        EXPECT_EQ(port->records()[0].request.title, c.expectedTitle) << c.name;
        EXPECT_EQ(port->records()[0].request.text, c.expectedText) << c.name;
        EXPECT_EQ(port->records()[0].request.icon, qv::ui::MessageIcon::Critical) << c.name;
        EXPECT_EQ(port->records()[0].request.buttons, qv::ui::MessageButtons::Ok) << c.name;
        // The box object is shared by all cases. Were it still open here, the next case would
        // replace its texts instead of opening a box, and its port would record nothing.
        EXPECT_FALSE(ChartErrorBox::instance().isOpen()) << c.name;
    }
    qv::text::setLanguageOverride(qv::text::Language::English);
}

TEST(ChartErrorTest, ASecondErrorWhileTheBoxIsOpenReplacesItsTexts)
{
    auto port = std::make_shared<NestingPort>();
    qv::ui::ScopedMessageBoxPort scoped(port);
    bool openDuringSecond = false;
    // The lambda runs inside the ShowErrorMessage call further down, while the first box is being
    // presented, so the local flag it captures by reference is still alive.
    port->whileOpen = [&] {
        openDuringSecond = ChartErrorBox::instance().isOpen();
        ShowErrorMessage(QStringLiteral("ReSize"), 7, QStringLiteral("Out of memory"));
    };
    ShowErrorMessage(QStringLiteral("DisplayChartInit"), 13, QStringLiteral("Type mismatch"));
    EXPECT_TRUE(openDuringSecond);
    ASSERT_EQ(port->records().size(), 1) << "no second box";
    // The texts stay readable after the box has closed, which lets the test check them once the
    // outer call has returned.
    EXPECT_EQ(ChartErrorBox::instance().titleText(), QStringLiteral("ReSize"));
    EXPECT_EQ(ChartErrorBox::instance().descriptionText(), QStringLiteral("Error:7\r\nOut of memory"));
    EXPECT_FALSE(ChartErrorBox::instance().isOpen());
}

// The real box on screen takes the new texts too.
class OnScreenPort : public qv::ui::MessageBoxPort {
public:
    // Unlike in NestingPort, this action stays in place and would run again on each present. The
    // test ends because the nested error finds the box open and does not come back here.
    std::function<void()> whileOpen;
    QString titleSeen;
    QString textSeen;

protected:
    qv::ui::MessageAnswer present(const qv::ui::MessageBoxRequest& request) override
    {
        std::unique_ptr<QMessageBox> box(qv::ui::QtMessageBoxPort::createBox(request));
        // Shown without a modal loop, so control returns at once and the action can run with the
        // box on screen.
        box->show();
        if (whileOpen)
            whileOpen();
        // Read after the action and before the box is destroyed at the end of this function; the
        // copies are what the test compares.
        titleSeen = box->windowTitle();
        textSeen = box->text();
        return qv::ui::MessageAnswer::Ok;
    }
};

TEST(ChartErrorTest, TheOpenBoxOnScreenShowsTheNewTexts)
{
    auto port = std::make_shared<OnScreenPort>();
    qv::ui::ScopedMessageBoxPort scoped(port);
    port->whileOpen = [] { ShowErrorMessage(QStringLiteral("GetImage"), 9, QStringLiteral("Subscript out of range")); };
    ShowErrorMessage(QStringLiteral("CopyasBitmap"), 70, QStringLiteral("Permission denied"));
    EXPECT_EQ(port->titleSeen, QStringLiteral("GetImage"));
    EXPECT_EQ(port->textSeen, QStringLiteral("Error:9\r\nSubscript out of range"));
}

// Empty and Null both become empty text, while a real zero must stay visible as "0". QString
// compares null and empty strings as equal, so the test does not tell those two apart.
TEST(NullToTextTest, MissingValuesAreEmptyText)
{
    struct Case {
        const char* name;
        Variant value;
        QString expected;
    };
    const Case cases[] = {
        {"Empty", Variant(), QString()},
        {"Null", Variant::null(), QString()},
        {"zero", Variant::fromLong(0), QStringLiteral("0")},
        {"text", Variant::fromString(QStringLiteral("Li Lei")), QStringLiteral("Li Lei")},
        {"fraction", Variant::fromDouble(1.5), QStringLiteral("1.5")},
        {"empty text", Variant::fromString(QString()), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NullToText(c.value), c.expected) << c.name;
}

} // namespace
} // namespace qv::charts
