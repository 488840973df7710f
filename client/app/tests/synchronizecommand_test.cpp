// The Synchronize command: the save-first rule, what it hands the synchronisation library (alarm
// minutes, the working day, the pop-up font rounded halves to even, the session and the local
// database) and its answer.
#include "synchronizecommand.h"

#include "childscreen.h"
#include "clssynoutlook.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::client;

// Plays the screen in front: it counts the saves asked of it and keeps the commands sent to it, so
// a test can tell a run that was refused at the save from one that went on to refresh the list.
class FakeScreen : public shell::ChildScreen {
public:
    explicit FakeScreen(int answer) : m_answer(answer) {}
    void FrmChildCommand(const QString& command) override { commands << command; }
    // The answer is fixed at construction: 0 lets the command go on, and the -1 used below ends it
    // before the library is called.
    int Save() override
    {
        ++saves;
        return m_answer;
    }
    int GetControlStatus(const QString&) override { return 1; }
    QString ActiveControlName() const override { return QStringLiteral("Grid1"); }
    std::optional<qint64> ActiveControlRows() const override { return std::nullopt; }
    QWidget* widget() override { return nullptr; }
    int saves = 0;
    // Kept in order of arrival, so comparing with a one-entry list also proves that Refresh came
    // exactly once.
    QStringList commands;

private:
    int m_answer;
};

// Filled by the synLoad lambda of context(); calls stays 0 when the command ends before the
// library, and the other fields then keep their defaults.
struct Seen {
    int calls = 0;
    qint32 alarm = 0;
    QString fontName;
    qint32 fontSize = 0;
    QTime start, end;
    proxy::DataCenter* session = nullptr;
    QString connection;
};

// The lambda keeps a reference to seen, so seen must outlive the returned context; answer is
// copied and becomes the library's result.
SynchronizeCommandContext context(Seen& seen, shell::ChildScreen* screen, qint16 answer = 0)
{
    SynchronizeCommandContext c;
    c.activeScreen = screen;
    c.localConnection = QStringLiteral("/home/u/Base.idb");
    c.dataCenter = reinterpret_cast<proxy::DataCenter*>(&seen); // never called by the stand-in
    c.style.FontPopNameFrom = QStringLiteral("Pop Face");
    // A half on purpose: 9.5 goes to the even 10.
    c.style.FontPopSizeFrom = 9.5f;
    c.alarmBefore = QTime(0, 20);
    c.dayStart = QTime(8, 30);
    c.dayEnd = QTime(18, 0);
    c.synLoad = [&seen, answer](sync::ClsSynOutlook& s, proxy::DataCenter* session, const QString& connection) {
        ++seen.calls;
        seen.alarm = s.CalendarPreviewAlarmTime();
        seen.fontName = s.FontName();
        seen.fontSize = s.FontSize();
        seen.start = s.CalendarStartTime().time();
        seen.end = s.CalendarEndTime().time();
        seen.session = session;
        seen.connection = connection;
        return answer;
    };
    return c;
}

TEST(SynchronizeCommand, HandsTheLibraryTheClientsSettings)
{
    Seen seen;
    FakeScreen screen(0);
    EXPECT_EQ(RunSynchronizeCommand(context(seen, &screen)), 0);
    EXPECT_EQ(screen.saves, 1);
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.alarm, 20);
    EXPECT_EQ(seen.fontName, u"Pop Face");
    // 9.5 alone cannot tell halves-to-even from halves-up, as both give 10; the 8.5 case below
    // can.
    EXPECT_EQ(seen.fontSize, 10);
    EXPECT_EQ(seen.start, QTime(8, 30));
    EXPECT_EQ(seen.end, QTime(18, 0));
    EXPECT_EQ(seen.session, reinterpret_cast<proxy::DataCenter*>(&seen));
    EXPECT_EQ(seen.connection, u"/home/u/Base.idb");
    EXPECT_EQ(screen.commands, QStringList{QStringLiteral("Refresh")}) << "the list in front shows the run's records";

    // 1:05 is 1 * 60 + 5 = 65 minutes, so the hours must count too; 8.5 goes down to the even 8,
    // and 10.4 is no half and goes to the nearest, 10.
    const struct {
        QTime alarm;
        float size;
        qint32 minutes, fontSize;
    } cases[] = {{QTime(1, 5), 8.5f, 65, 8}, {QTime(0, 20), 9.5f, 20, 10}, {QTime(0, 0), 10.4f, 0, 10}};
    for (const auto& c : cases) {
        // A fresh record for each case, so no value left by the one before can satisfy the checks.
        Seen s;
        SynchronizeCommandContext ctx = context(s, nullptr);
        ctx.alarmBefore = c.alarm;
        ctx.style.FontPopSizeFrom = c.size;
        EXPECT_EQ(RunSynchronizeCommand(ctx), 0);
        EXPECT_EQ(s.alarm, c.minutes) << c.alarm.toString().toStdString();
        EXPECT_EQ(s.fontSize, c.fontSize) << c.size;
    }
}

TEST(SynchronizeCommand, AScreenThatDoesNotSaveEndsItAndAFailedStartAnswersMinusOne)
{
    Seen seen;
    FakeScreen refuses(-1);
    // A refused save also answers 0, so only the call count shows that no run took place.
    EXPECT_EQ(RunSynchronizeCommand(context(seen, &refuses)), 0);
    EXPECT_EQ(refuses.saves, 1);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(refuses.commands.isEmpty()) << "no run, nothing to show again";
    // A failed run may have written part of its records: the list is read again all the same.
    FakeScreen saves(0);
    EXPECT_EQ(RunSynchronizeCommand(context(seen, &saves, -1)), -1);
    EXPECT_EQ(saves.commands, QStringList{QStringLiteral("Refresh")});
    // No screen open: it starts at once.
    EXPECT_EQ(RunSynchronizeCommand(context(seen, nullptr, -1)), -1);
    // One Seen serves all three commands: the refused one added nothing, the two failed runs one
    // each.
    EXPECT_EQ(seen.calls, 2);
}

TEST(SynchronizeCommand, TheRealLibraryRefusesWithoutASession)
{
    // synLoad, dataCenter and activeScreen keep the context's defaults here.
    SynchronizeCommandContext c;
    c.localConnection = QStringLiteral("Base.idb");
    EXPECT_EQ(RunSynchronizeCommand(c), -1);
}

} // namespace
