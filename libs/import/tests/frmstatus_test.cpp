// The result window: the five counters, the log button enabled only when there is something in the
// log, the log opened through the desktop port (and its failure shown), and the mapping dialog closed.
#include "frmstatus.h"
#include "importlog.h"
#include "importports.h"
#include "importsession.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace qv;
using namespace qv::import;

// One row holds the five counters put into the session and, in `logEnabled`, the button state
// expected from them; the struct computes nothing itself.
struct CountCase {
    const char* name;
    qint32 imported, overwritten, failed, incomplete, total;
    bool logEnabled;
};

class FrmStatusCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(FrmStatusCounts, ShowsCountersAndOffersTheLogOnlyWhenNeeded)
{
    const CountCase& c = GetParam();
    ImportSession session;
    session.ImportedCount = c.imported;
    session.OverwrittenCount = c.overwritten;
    session.FailedCount = c.failed;
    session.IncompleteCount = c.incomplete;
    session.TotalRecordCount = c.total;
    // The labels are read straight after construction, with no show or refresh in between, so
    // every counter has to be in the session before this line.
    FrmStatus window(session, nullptr);
    EXPECT_EQ(window.labCreateSum->text(), QString::number(c.imported));
    EXPECT_EQ(window.labOverweiteSum->text(), QString::number(c.overwritten));
    EXPECT_EQ(window.labReject->text(), QString::number(c.failed));
    EXPECT_EQ(window.labincomplete->text(), QString::number(c.incomplete));
    EXPECT_EQ(window.labSum->text(), QString::number(c.total));
    EXPECT_EQ(window.commLog->isEnabled(), c.logEnabled);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import Status"));
}

// The failed and the incomplete counter each have to enable the log by themselves:
// "SomeIncomplete" has 0 failed and 1 incomplete. 40000 is above 32767, so a counter squeezed into
// a signed 16-bit number would show -25536 instead.
INSTANTIATE_TEST_SUITE_P(Counters, FrmStatusCounts,
                         ::testing::Values(CountCase{"AllImported", 5, 0, 0, 0, 5, false},
                                           CountCase{"SomeFailed", 3, 1, 2, 0, 6, true},
                                           CountCase{"SomeIncomplete", 3, 0, 0, 1, 4, true},
                                           CountCase{"PastSixteenBits", 40000, 0, 0, 0, 40000, false}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(FrmStatus, OpensTheLogAndClosesTheMappingDialog)
{
    QTemporaryDir dir;
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scope(boxes);
    QStringList opened;
    bool canOpen = true;
    ImportPorts ports;
    // The lambda holds `opened` and `canOpen` by reference, so flipping `canOpen` further down
    // changes the answer for a window that already exists. Both are declared before `scopedPorts`
    // and therefore outlive it.
    ports.openTextFile = [&](const QString& path) {
        opened << path;
        return canOpen;
    };
    ScopedImportPorts scopedPorts(ports);

    ImportSession session;
    session.ImportLogFile = dir.filePath(QStringLiteral("Error.log"));
    // One failed record is enough to enable the log button; `click()` on a disabled button does
    // nothing, and the port would not be reached.
    session.FailedCount = 1;
    // A pending entry of a large log is written when the window opens.
    for (int i = 1; i <= 3000; ++i)
        WriteImportLog(session, session.ImportLogFile, QStringLiteral("Failed Records"), QStringLiteral("Record%1").arg(i),
                       QString(100, u'x'));
    QDialog mapping;
    // The dialog must be visible first, or the check that the window hid it would pass without
    // proving anything.
    mapping.show();
    FrmStatus window(session, &mapping);
    EXPECT_FALSE(mapping.isVisible());
    QFile log(session.ImportLogFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Record3000 is the last entry written and the test calls no flush, so finding it shows that
    // opening the window brought the tail of the log to disk.
    EXPECT_TRUE(log.readAll().contains("Record3000="));

    window.commLog->click();
    EXPECT_EQ(opened, QStringList{session.ImportLogFile});
    EXPECT_TRUE(boxes->records().isEmpty());
    canOpen = false;
    window.commLog->click();
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().first().request.title, QStringLiteral("Error!"));
}

} // namespace
