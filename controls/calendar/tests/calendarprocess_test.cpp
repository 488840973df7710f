// The library's error box: what it shows in both languages, one box for reports that arrive while it
// is open, and the edit commands of a text box.
#include "calendarprocess.h"
#include "calendartest.h"

#include <QLineEdit>

namespace qv::calendar {
namespace {

using testing::CalendarTest;

// A port that runs a piece of the program while its box is open, as a modal box lets handlers run.
class ReentrantPort : public qv::ui::RecordingMessageBoxPort {
public:
    std::function<void()> whileOpen;

protected:
    qv::ui::MessageAnswer present(const qv::ui::MessageBoxRequest& request) override
    {
        if (auto run = std::exchange(whileOpen, nullptr))
            run();
        return RecordingMessageBoxPort::present(request);
    }
};

class ErrorBoxTest : public CalendarTest {};

TEST_F(ErrorBoxTest, ShowsTheWordTheNumberAndTheDescriptionInEachLanguage)
{
    struct Case {
        const char* name;
        qv::text::Language language;
        qint32 number;
        const char* caption;
        const char* text;
        const char* ok;
    };
    const Case cases[] = {
        {"English", qv::text::Language::English, 13, "Error", "Error13\r\nType mismatch", "OK"},
        {"a negative component code", qv::text::Language::English, -2147221504, "Error",
         "Error-2147221504\r\nType mismatch", "OK"},
        {"number 0 still shows", qv::text::Language::English, 0, "Error", "Error0\r\nType mismatch", "OK"},
        {"Chinese", qv::text::Language::Chinese, 13, "错误", "错误13\r\nType mismatch", "确定"},
    };
    for (const Case& c : cases) {
        qv::text::setLanguageOverride(c.language);
        boxes->clear();
        FrmShowErr seen;
        auto port = std::make_shared<ReentrantPort>();
        qv::ui::ScopedMessageBoxPort scoped(port);
        port->whileOpen = [&seen] { seen = MdlProcess::errorBox(); };
        MdlProcess::ShowErrMessage(QStringLiteral("Redraw"), c.number, QStringLiteral("Type mismatch"));

        EXPECT_TRUE(seen.visible) << c.name;
        EXPECT_EQ(seen.caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(seen.Txt_Title, QStringLiteral("Redraw")) << c.name;
        EXPECT_EQ(seen.Txt_ErrDescription, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(seen.CmdOk, QString::fromUtf8(c.ok)) << c.name;
        ASSERT_EQ(port->records().size(), 1) << c.name;
        EXPECT_EQ(port->records().first().request.title, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(port->records().first().request.text, QStringLiteral("Redraw\n") + QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(port->records().first().request.buttons, qv::ui::MessageButtons::Ok) << c.name;
        // Closing the box releases the shared instance.
        EXPECT_EQ(MdlProcess::errorBox(), FrmShowErr()) << c.name;
    }
}

TEST_F(ErrorBoxTest, AReportWhileTheBoxIsOpenReplacesItsTextsAndOpensNoSecondBox)
{
    auto port = std::make_shared<ReentrantPort>();
    qv::ui::ScopedMessageBoxPort scoped(port);
    FrmShowErr afterSecond;
    port->whileOpen = [&] {
        MdlProcess::ShowErrMessage(QStringLiteral("Setup_Grid_Color"), 5, QStringLiteral("second"));
        afterSecond = MdlProcess::errorBox();
    };
    MdlProcess::ShowErrMessage(QStringLiteral("Redraw"), 13, QStringLiteral("first"));

    EXPECT_EQ(port->records().size(), 1);
    EXPECT_TRUE(afterSecond.visible);
    EXPECT_EQ(afterSecond.Txt_Title, QStringLiteral("Setup_Grid_Color"));
    EXPECT_EQ(afterSecond.Txt_ErrDescription, QStringLiteral("Error5\r\nsecond"));

    // The next report after closing opens a fresh box.
    MdlProcess::ShowErrMessage(QStringLiteral("Redraw"), 6, QStringLiteral("third"));
    EXPECT_EQ(port->records().size(), 2);
}

TEST_F(ErrorBoxTest, TextEditCommandsOnAOneLineBox)
{
    struct Case {
        const char* name;
        qint32 mode;
        int cursor;
        int selectFrom; // -1: nothing selected
        int selectLength;
        const char* text;
        qint32 answer;
    };
    const Case cases[] = {
        {"delete without a selection takes one character", 5, 2, -1, 0, "abdef", 0},
        {"delete a selection", 5, 0, 1, 3, "aef", 0},
        {"cut", 1, 0, 0, 2, "cdef", 0},
        {"an unknown mode does nothing", 7, 2, -1, 0, "abcdef", 0},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        box.setText(QStringLiteral("abcdef"));
        box.setCursorPosition(c.cursor);
        if (c.selectFrom >= 0)
            box.setSelection(c.selectFrom, c.selectLength);
        EXPECT_EQ(MdlProcess::TextEditCommand(&box, c.mode), c.answer) << c.name;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.text)) << c.name;
    }

    // Undo takes the last change back and redo brings it again.
    QLineEdit box;
    box.setText(QStringLiteral("abc"));
    box.setCursorPosition(3);
    box.insert(QStringLiteral("d"));
    EXPECT_EQ(MdlProcess::TextEditCommand(&box, 3), 1);
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
    EXPECT_EQ(MdlProcess::TextEditCommand(&box, 4), 1);
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    EXPECT_EQ(MdlProcess::TextEditCommand(nullptr, 0), 0);
}

} // namespace
} // namespace qv::calendar
