// The system manager's one message routine: the number it shows, when it shows nothing, and how a
// message that arrives while a box is open extends that box.
#include "fakesession.h"

#include "mdlprocess.h"

#include "language.h"

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

using testing::BoxRecorder;

// Sends messages through MdlProcess::ReportError and checks the boxes that BoxRecorder kept
// instead of showing them. The recorder is a member, so each test starts with an empty list and
// the box runner is taken off again when the fixture goes. It runs whileOpen before it reads a
// box, so reports made in there arrive while the box counts as open and their effect shows in what
// is recorded. The language is fixed to English for the title lines and released after each test.
class ReportErrorTest : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }
    BoxRecorder m_boxes;
};

TEST_F(ReportErrorTest, ShowsComponentNumbersAsOffsetsAndEveryOtherAsItCame)
{
    // Numbers strictly between 0x80040000 and 0x8004FFFF show their distance from the base:
    // 0x80040200 gives 0x200, which is 512. Both ends fall outside and appear as the signed 32-bit
    // value, so the base reads -2147221504 and not 0. The casts are needed because these literals
    // don't fit a positive qint32.
    struct Case {
        const char* name;
        qint32 number;
        const char* titleLine;
    } cases[] = {
        {"first server error", qint32(0x80040200u), "Error512"},
        {"component base itself", qint32(0x80040000u), "Error-2147221504"},
        {"one past the offsets", qint32(0x8004FFFFu), "Error-2147155969"},
        {"minus one", -1, "Error-1"},
        {"positive", 5, "Error5"},
        {"a file error keeps its own text", 70, "Error70"},
    };
    for (const Case& c : cases) {
        // The recorder collects across the loop, so the list is emptied to keep index 0 the
        // current case.
        m_boxes.shown.clear();
        MdlProcess::ReportError(QStringLiteral("Source"), c.number, QStringLiteral("what happened"));
        ASSERT_EQ(m_boxes.shown.size(), 1) << c.name;
        EXPECT_EQ(m_boxes.shown[0].kind, QStringLiteral("error")) << c.name;
        EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("Source")) << c.name;
        EXPECT_EQ(m_boxes.shown[0].titleLine, QString::fromLatin1(c.titleLine)) << c.name;
        EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("what happened")) << c.name;
    }
}

TEST_F(ReportErrorTest, NumberZeroIsInformationAndWithoutTextNothing)
{
    MdlProcess::ReportError(QStringLiteral("Info"), 0, QString());
    EXPECT_TRUE(m_boxes.shown.isEmpty());
    MdlProcess::ReportError(QStringLiteral("Info"), 0, QStringLiteral("Saved."));
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown[0].kind, QStringLiteral("information"));
    EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("Info"));
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("Saved."));
    // An error with an empty text still shows its box.
    MdlProcess::ReportError(QStringLiteral("Source"), -1, QString());
    // The information box is still in the list, so the error is the second entry.
    ASSERT_EQ(m_boxes.shown.size(), 2);
    EXPECT_EQ(m_boxes.shown[1].description, QString());
}

TEST_F(ReportErrorTest, ASecondErrorWhileTheBoxIsOpenExtendsIt)
{
    // The recorder clears whileOpen before running it, so these nested reports can't start it
    // again.
    m_boxes.whileOpen = [] {
        MdlProcess::ReportError(QStringLiteral("Second"), qint32(0x80040201u), QStringLiteral("second text"));
        // The whole box now differs from the first text alone, so it is added again.
        MdlProcess::ReportError(QStringLiteral("Third"), 7, QStringLiteral("first text"));
    };
    MdlProcess::ReportError(QStringLiteral("First"), -1, QStringLiteral("first text"));
    // Neither nested report opened a box of its own. The text grew line by line, while the caption
    // and the title line were taken over from the latest report.
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("Third"));
    EXPECT_EQ(m_boxes.shown[0].titleLine, QStringLiteral("Error7"));
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("first text\nsecond text\nfirst text"));
}

TEST_F(ReportErrorTest, TheSameTextAsTheWholeBoxIsNotRepeated)
{
    m_boxes.whileOpen = [] {
        MdlProcess::ReportError(QStringLiteral("Again"), -1, QStringLiteral("only text"));
    };
    MdlProcess::ReportError(QStringLiteral("First"), -1, QStringLiteral("only text"));
    ASSERT_EQ(m_boxes.shown.size(), 1);
    // The text is left alone, but the caption still changes to that of the second report.
    EXPECT_EQ(m_boxes.shown[0].caption, QStringLiteral("Again"));
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("only text"));
}

TEST_F(ReportErrorTest, InformationWhileTheErrorBoxIsOpenOpensTheOtherBox)
{
    m_boxes.whileOpen = [] { MdlProcess::ReportError(QStringLiteral("Info"), 0, QStringLiteral("note")); };
    MdlProcess::ReportError(QStringLiteral("Source"), -1, QStringLiteral("failure"));
    // An information report doesn't extend an open error box, so two boxes are recorded and the
    // error keeps its own caption and text.
    ASSERT_EQ(m_boxes.shown.size(), 2);
    EXPECT_EQ(m_boxes.shown[0].kind, QStringLiteral("information")); // closed first, inside the error's loop
    EXPECT_EQ(m_boxes.shown[0].description, QStringLiteral("note"));
    EXPECT_EQ(m_boxes.shown[1].kind, QStringLiteral("error"));
    EXPECT_EQ(m_boxes.shown[1].caption, QStringLiteral("Source"));
    EXPECT_EQ(m_boxes.shown[1].description, QStringLiteral("failure"));
}

TEST_F(ReportErrorTest, ChineseTitleLine)
{
    // Replaces the English set by SetUp; TearDown clears either one. Only the word before the
    // number changes, the offset 512 stays.
    text::setLanguageOverride(text::Language::Chinese);
    MdlProcess::ReportError(QStringLiteral("Source"), qint32(0x80040200u), QStringLiteral("x"));
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_EQ(m_boxes.shown[0].titleLine, QStringLiteral("错误512"));
}

} // namespace
} // namespace qv::manager
