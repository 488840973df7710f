// The library's message display: which box a number picks, how numbers are shown, and messages that
// arrive while a box is on the screen landing in that box.
#include "mdlprocess.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::options {
namespace {

// Records the boxes and runs a step while the first one is on the screen, as code run from the
// box's own event loop would.
class ReportingPort : public ui::RecordingMessageBoxPort {
public:
    // Runs for one box only; present clears it before the call.
    std::function<void()> whileOpen;
    // Copies of the box state, needed because MdlProcess empties its boxes once they are closed.
    MdlProcess::FrmShowErr errorSeen;
    MdlProcess::FrmShowInfor informationSeen;

protected:
    ui::MessageAnswer present(const ui::MessageBoxRequest& request) override
    {
        // MdlProcess has already filled its box when it calls present, so a message sent by the
        // step finds that box open.
        if (whileOpen) {
            // The step is taken out before it runs. If it caused another box, present would be
            // entered again and must not start the same step a second time. A moved-from
            // std::function has no specified content, hence the explicit nullptr.
            auto step = std::move(whileOpen);
            whileOpen = nullptr;
            step();
        }
        // Read after the step, so the copies include what was appended meanwhile. The request
        // recorded below was formed before it and does not show that.
        errorSeen = MdlProcess::errorBox();
        informationSeen = MdlProcess::informationBox();
        return RecordingMessageBoxPort::present(request);
    }
};

// ShowErrorMessage takes its arguments by reference and rewrites the number, so it needs
// variables. The by-value parameters let tests pass literals and drop the changes.
void show(QString source, qint32 number, QString description)
{
    MdlProcess::ShowErrorMessage(source, number, description);
}

class MessageDisplay : public testing::Test {
protected:
    // Declared before m_scope, which is initialised from it.
    std::shared_ptr<ReportingPort> m_port = std::make_shared<ReportingPort>();
    ui::ScopedMessageBoxPort m_scope{m_port};
};

TEST_F(MessageDisplay, NumbersAreShownAsUsersSeeThem)
{
    struct Case {
        const char* name;
        quint32 number;
        qint32 shown;
    };
    // Numbers from 0x80040001 up lose the base: 0x8004FFFE minus 0x80040000 is 65534. The base
    // itself and numbers too far above it stay as they are and show as negative: -2147221504 for
    // the base, -2147151504 for the base plus 70000.
    const Case cases[] = {
        {"first component error", 0x80040001u, 1},
        {"component error 2", 0x80040002u, 2},
        {"last component error", 0x8004FFFEu, 65534},
        {"run-time error", 13, 13},
        {"beyond the component range", 0x80040000u + 70000u, qint32(0x80040000u + 70000u)},
        {"the base itself", 0x80040000u, qint32(0x80040000u)},
    };
    for (const Case& c : cases) {
        m_port->clear();
        QString source = QStringLiteral("Source");
        auto number = qint32(c.number);
        QString description = QStringLiteral("what happened");
        MdlProcess::ShowErrorMessage(source, number, description);
        // The caller's variable is changed too, not just the text in the box.
        EXPECT_EQ(number, c.shown) << c.name;
        ASSERT_EQ(m_port->records().size(), 1) << c.name;
        const ui::MessageBoxRequest& box = m_port->records().first().request;
        EXPECT_EQ(box.title, QStringLiteral("Source")) << c.name;
        EXPECT_EQ(box.text, QStringLiteral("Error:%1\nwhat happened").arg(c.shown)) << c.name;
        EXPECT_EQ(box.icon, ui::MessageIcon::Critical) << c.name;
        // The box keeps heading and description apart; the request joins them with a line break.
        EXPECT_EQ(m_port->errorSeen.Txt_Title, QStringLiteral("Error:%1").arg(c.shown)) << c.name;
        EXPECT_EQ(m_port->errorSeen.CmdOk, QStringLiteral("OK")) << c.name;
    }
    // Closed boxes are unloaded: nothing of them stays for the next message.
    EXPECT_FALSE(MdlProcess::errorBox().visible);
    EXPECT_TRUE(MdlProcess::errorBox().Txt_ErrDescription.isEmpty());
}

// With number 0 the text decides: empty text shows no box at all, other text shows the information
// box without an "Error:" line.
TEST_F(MessageDisplay, NumberZeroIsInformationAndNothingWithoutText)
{
    show(QStringLiteral("Quiet"), 0, QString());
    EXPECT_TRUE(m_port->records().isEmpty());

    show(QStringLiteral("Note"), 0, QStringLiteral("Saved."));
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().first().request.title, QStringLiteral("Note"));
    EXPECT_EQ(m_port->records().first().request.text, QStringLiteral("Saved."));
    EXPECT_EQ(m_port->records().first().request.icon, ui::MessageIcon::Information);
    // Seen while the box was open; the flag is part of the copy taken in present.
    EXPECT_TRUE(m_port->informationSeen.visible);
}

TEST_F(MessageDisplay, MessagesWhileTheErrorBoxIsOpenAreAppendedOnce)
{
    // The text grows from "first text" to "first text\nsecond text". The third message equals that
    // whole text and adds nothing, but its caption and number still replace those of the second.
    m_port->whileOpen = [] {
        show(QStringLiteral("Second"), 0x80040003, QStringLiteral("second text"));
        // The box's whole text already holds exactly this: nothing more.
        show(QStringLiteral("Third"), 7, QStringLiteral("first text\nsecond text"));
    };
    show(QStringLiteral("First"), 5, QStringLiteral("first text"));
    // Messages that arrive while the box is open never ask the port for another one.
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->errorSeen.Caption, QStringLiteral("Third"));
    EXPECT_EQ(m_port->errorSeen.Txt_Title, QStringLiteral("Error:7"));
    EXPECT_EQ(m_port->errorSeen.Txt_ErrDescription, QStringLiteral("first text\nsecond text"));

    m_port->clear();
    // The smallest repeat: the same number and text as the open box leave the text as it was.
    m_port->whileOpen = [] { show(QStringLiteral("Again"), 5, QStringLiteral("same")); };
    show(QStringLiteral("Once"), 5, QStringLiteral("same"));
    EXPECT_EQ(m_port->errorSeen.Txt_ErrDescription, QStringLiteral("same"));
    EXPECT_EQ(m_port->records().size(), 1);
}

// Number 0 leads to the information box, which takes the newest caption and adds the text on a new
// line, as the error box does.
TEST_F(MessageDisplay, InformationWhileOpenIsAppendedToTheInformationBox)
{
    m_port->whileOpen = [] { show(QStringLiteral("Later"), 0, QStringLiteral("two")); };
    show(QStringLiteral("Info"), 0, QStringLiteral("one"));
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->informationSeen.Caption, QStringLiteral("Later"));
    EXPECT_EQ(m_port->informationSeen.Txt_ErrDescription, QStringLiteral("one\ntwo"));
}

} // namespace
} // namespace qv::options
