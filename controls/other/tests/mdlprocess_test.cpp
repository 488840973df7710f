// The library's module routines without a server: the error report and its boxes, the picture-file
// picker, the folders and the query text rule; and the progress window with its percentage rule.
#include "frmloadsavefile.h"
#include "mdlprocess.h"
#include "othertexts.h"

#include "fieldinfo.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QImageReader>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <functional>

namespace qv::other {
namespace {

using namespace MdlProcess;

// ---- error report ---------------------------------------------------------------------------------

TEST(ShowErrMessageTest, PicksTheBoxAndWordsTheNumber)
{
    // One row is one report. boxes is the expected number of requests, 0 or 1, and icon and text
    // are compared only when a box is expected.
    struct Case {
        const char* name;
        qint32 number;
        const char* description;
        int boxes;
        qv::ui::MessageIcon icon;
        const char* text;
    };
    // A number in the 0x8004xxxx range is shown as its low word: 0x80040273 gives 0x273, which is
    // 627. The bare base 0x80040000 has offset 0 and so keeps its signed value, as does
    // 0x80050000, whose high word differs. Zero drops the "Error:" line, and zero with an empty
    // text opens no box.
    const Case cases[] = {
        {"component error as its offset", qint32(0x80040273u), "The specified record does not exist.", 1,
         qv::ui::MessageIcon::Critical, "Error:627\r\nThe specified record does not exist."},
        {"the base itself unchanged", qint32(0x80040000u), "base", 1, qv::ui::MessageIcon::Critical,
         "Error:-2147221504\r\nbase"},
        {"another facility unchanged", qint32(0x80050000u), "other", 1, qv::ui::MessageIcon::Critical,
         "Error:-2147155968\r\nother"},
        {"run-time error", 70, "Permission denied", 1, qv::ui::MessageIcon::Critical, "Error:70\r\nPermission denied"},
        {"large positive number", 2000000000, "big", 1, qv::ui::MessageIcon::Critical, "Error:2000000000\r\nbig"},
        {"nothing to say", 0, "", 0, qv::ui::MessageIcon::None, ""},
        {"0 with a text is information", 0, "Saved.", 1, qv::ui::MessageIcon::Information, "Saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
        // Each row gets its own port, so the record count starts at zero and a box from one row
        // can't be counted in the next.
        qv::ui::ScopedMessageBoxPort scoped(port);
        ShowErrMessage(QStringLiteral("LoadImage"), c.number, QString::fromUtf8(c.description));
        ASSERT_EQ(port->records().size(), c.boxes);
        // With no record there is nothing at index 0 to read, so the row ends here.
        if (c.boxes == 0)
            continue;
        const auto& request = port->records().at(0).request;
        EXPECT_EQ(request.title, QStringLiteral("LoadImage"));
        EXPECT_EQ(request.icon, c.icon);
        EXPECT_EQ(request.text, QString::fromUtf8(c.text));
        EXPECT_FALSE(errorBox().visible) << "unloaded after it closes";
        EXPECT_FALSE(informationBox().visible);
    }
}

// A port whose box, while on the screen, runs code that reports again.
class ReentrantPort : public qv::ui::RecordingMessageBoxPort {
public:
    std::function<void()> whileShown;
    // Copies of the box state taken while the box is still up. They are needed because the visible
    // flag is already false again once ShowErrMessage returns.
    MdlProcess::FrmShowErr errorSeen;
    MdlProcess::FrmShowInfor infoSeen;

protected:
    qv::ui::MessageAnswer present(const qv::ui::MessageBoxRequest& request) override
    {
        // The callback is taken out of the member before it runs, so it fires once per arming. If
        // a report made inside it did open another box, present would not run it again.
        if (auto run = std::exchange(whileShown, nullptr))
            run();
        // Read after the callback, so the copies include whatever the nested reports changed, and
        // before the base class answers the request.
        errorSeen = errorBox();
        infoSeen = informationBox();
        return RecordingMessageBoxPort::present(request);
    }
};

// Caption and number follow the newest report, while descriptions accumulate. Reports 75, 53 and
// 70 end as caption "Third" and "Error:70"; "first text" came twice but stands once, followed by
// "other text".
TEST(ShowErrMessageTest, AReportWhileABoxIsOpenLandsInThatBox)
{
    auto port = std::make_shared<ReentrantPort>();
    qv::ui::ScopedMessageBoxPort scoped(port);
    port->whileShown = [] {
        ShowErrMessage(QStringLiteral("Second"), 53, QStringLiteral("first text"));
        ShowErrMessage(QStringLiteral("Third"), 70, QStringLiteral("other text"));
    };
    ShowErrMessage(QStringLiteral("First"), 75, QStringLiteral("first text"));
    ASSERT_EQ(port->records().size(), 1) << "no second box";
    EXPECT_TRUE(port->errorSeen.visible);
    EXPECT_EQ(port->errorSeen.Caption, QStringLiteral("Third"));
    EXPECT_EQ(port->errorSeen.Txt_Title, QStringLiteral("Error:70"));
    EXPECT_EQ(port->errorSeen.Txt_ErrDescription, QStringLiteral("first text\r\nother text"))
        << "the same text kept once, a different one added on a new line";
    EXPECT_EQ(port->errorSeen.CmdOk, QStringLiteral("OK"));

    port->clear();
    // The callback was used up by the first report and has to be set again. This round takes the
    // number 0 path, which fills the information box instead of the error box.
    port->whileShown = [] { ShowErrMessage(QStringLiteral("Later"), 0, QStringLiteral("more")); };
    ShowErrMessage(QStringLiteral("Info"), 0, QStringLiteral("note"));
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->infoSeen.Caption, QStringLiteral("Later"));
    EXPECT_EQ(port->infoSeen.Txt_ErrDescription, QStringLiteral("note\r\nmore"));
}

// With no data center set, the function falls back on the ErrorInfo argument. Leaving that
// argument out opens no box at all, even though a title was given.
TEST(ShowDCenterErrorTest, WithoutAServerErrorShowsTheRunTimeErrorOrNothing)
{
    auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    qv::ui::ScopedMessageBoxPort scoped(port);
    setG_DataCenter(nullptr);
    ShowDCenterError(QStringLiteral("Error"));
    EXPECT_TRUE(port->records().isEmpty());
    ShowDCenterError(QStringLiteral("Add Product Image"), qv::ErrorInfo::make(53, QStringLiteral("File not found")));
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records().at(0).request.title, QStringLiteral("Add Product Image"));
    EXPECT_EQ(port->records().at(0).request.text, QStringLiteral("Error:53\r\nFile not found"));
}

// ---- picker and folders ---------------------------------------------------------------------------

class FakeDialog : public PictureFileDialog {
public:
    // An empty optional stands for a cancelled dialog, which is the state a new FakeDialog starts
    // in.
    std::optional<QString> answer;
    QString filterSeen;
    std::optional<QString> getOpenFileName(QWidget*, const QString& filter) override
    {
        filterSeen = filter;
        return answer;
    }
};

TEST(PickPictureFileTest, AnswersTheChosenPathOrLeavesTheNameOnCancel)
{
    auto dialog = std::make_shared<FakeDialog>();
    setPictureFileDialog(dialog);
    QString name = QStringLiteral("kept");
    // The first call runs with no answer set: -1 reports the cancel and the caller's string must
    // stay untouched. Only the later call, which returns 0, overwrites it.
    EXPECT_EQ(PickPictureFile(name), -1);
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(dialog->filterSeen, pictureFileFilter());
    dialog->answer = QStringLiteral("/home/u/Pictures/a.jpg");
    EXPECT_EQ(PickPictureFile(name), 0);
    EXPECT_EQ(name, QStringLiteral("/home/u/Pictures/a.jpg"));
    // The dialog is set for the whole process, so the fake is taken out again before other tests
    // run.
    setPictureFileDialog(nullptr);
}

TEST(PickPictureFileTest, TheFilterOffersPngAndEveryFormatQtReads)
{
    const QStringList groups = pictureFileFilter().split(QStringLiteral(";;"));
    // A fatal check, because the lines below index groups 0 and 1 directly.
    ASSERT_GE(groups.size(), 5);
    EXPECT_TRUE(groups.at(0).startsWith(QStringLiteral("All Image Files (*.jpg *.jpeg *.png *.gif *.bmp *.dib"))) << groups.at(0).toStdString();
    EXPECT_TRUE(groups.contains(QStringLiteral("PNG File(*.png) (*.png)"))) << pictureFileFilter().toStdString();
    EXPECT_EQ(groups.at(1), QStringLiteral("JPEG File(*.jpg;*.jpeg) (*.jpg *.jpeg)"));
    // Every format the image reader knows is in the first group, once.
    const QStringList first = groups.at(0).section(u'(', 1).chopped(1).split(u' ');
    // A count of exactly 1 catches both a missing format and a duplicate, such as jpg being listed
    // by hand and then added again from Qt's list.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        EXPECT_EQ(first.count(pattern), 1) << format.constData();
    }
}

TEST(FoldersTest, SpecialFoldersByNumberAndTheCleanedPicturePath)
{
    EXPECT_FALSE(SpecialFolderPath(5).isEmpty());
    // Numbers without a folder, negative and large ones included, answer an empty string, so
    // callers must test for empty before building a path.
    for (qint32 id : {-1, 12, 15, 28, 35, 99})
        EXPECT_TRUE(SpecialFolderPath(id).isEmpty()) << id;
    struct Case {
        const char* type;
        const char* expected;
    };
    // The type becomes part of a file name, so it must not be able to leave the folder. In
    // "../../.bashrc" the two double dots and two slashes come out as four underscores; a
    // backslash is replaced as well, and an empty type leaves the trailing dot.
    const Case cases[] = {
        {"jpg", "/docs/qvrPic.jpg"},
        {"", "/docs/qvrPic."},
        {"../../.bashrc", "/docs/qvrPic.____.bashrc"},
        {"a/b\\c", "/docs/qvrPic.a_b_c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureFilePath(QStringLiteral("/docs"), QString::fromLatin1(c.type)), QString::fromLatin1(c.expected)) << c.type;
}

TEST(RecordsetQueryTextTest, ASelectIsSentAsItStandsAnythingElseAsAName)
{
    struct Case {
        const char* text;
        const char* sent;
    };
    // The keyword counts in either case and after leading blanks, but only as a word with
    // something after it. SELECTION and a lone SELECT are therefore treated as names and wrapped.
    const Case cases[] = {
        {"SELECT F_FILEID FROM TBLFILE", "SELECT F_FILEID FROM TBLFILE"},
        {"   select * from VW_X", "   select * from VW_X"},
        {"VW_PRDPICTURE", "SELECT * FROM VW_PRDPICTURE"},
        {"SELECTION", "SELECT * FROM SELECTION"},
        {"SELECT", "SELECT * FROM SELECT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recordsetQueryText(QString::fromLatin1(c.text)), QString::fromLatin1(c.sent)) << c.text;
}

TEST(RecordsetHelpersTest, CloseEmptiesAndTheDeleteIgnoresFailures)
{
    qv::Recordset rs{QList<qv::FieldInfo>{}};
    EXPECT_TRUE(rs.isOpen());
    CloseRecordset(rs);
    EXPECT_FALSE(rs.isOpen());
    setG_DataCenter(nullptr);
    // True is the failure answer here, the reverse of what a reader may expect.
    EXPECT_TRUE(DCenterOpenRecordsetByString(rs, QStringLiteral("TBLFILE"))) << "no session: failed";
    EXPECT_FALSE(DeleteLocalFile(QStringLiteral("/nonexistent/dir/file")));
}

// ---- progress window ------------------------------------------------------------------------------

TEST(ProgressPercentTest, ShowsOnlyWhenTheWholePercentChanges)
{
    struct Case {
        qint64 size;
        qint64 k;
        std::optional<int> shown;
    };
    // k counts blocks of 4096 bytes: one block of 7000 is 58.5%, cut to 58, and one block of 100
    // bytes is held at 100. For 300 blocks, block 1 is still 0% and gives nothing, while block 3
    // moves from 0 to 1. Size 0 gives nothing, so no division by zero arises.
    const Case cases[] = {
        {12288, 0, 0},   {12288, 1, 33},  {12288, 2, 66},           {12288, 3, 100},
        {7000, 1, 58},   {4096, 1, 100},  {100, 0, 0},              {100, 1, 100},
        {4096 * 300, 1, std::nullopt} /* still 0% */, {4096 * 300, 3, 1}, {0, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressPercent(c.size, c.k), c.shown) << c.size << " after " << c.k;
}

TEST(FrmLoadSaveFileTest, LoadsFreshWithItsTextsAndTheParentFormsFont)
{
    setG_ParentForm(nullptr);
    // Without a parent form the load answers error 91 in its result instead of a window, so
    // callers must check ok() before taking the value.
    const auto refused = FrmLoadSaveFile::load(nullptr);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number, 91u);

    QWidget form;
    QFont font(QStringLiteral("DejaVu Serif"), 11);
    form.setFont(font);
    // Must come before load, which takes the font from the parent form; the family and the 11
    // points are checked on the controls below.
    setG_ParentForm(&form);
    const auto loaded = FrmLoadSaveFile::load(&form);
    ASSERT_TRUE(loaded.ok());
    FrmLoadSaveFile* window = loaded.value();
    EXPECT_EQ(FrmLoadSaveFile::current(), window);
    EXPECT_FALSE(window->IsAbort);
    EXPECT_EQ(window->Lbl_Completeing()->text(), QStringLiteral("Completeing"));
    EXPECT_EQ(window->Cmd_Abort()->text(), QStringLiteral("Abort"));
    EXPECT_EQ(window->Cmd_Abort()->font().family(), font.family());
    EXPECT_EQ(window->Lbl_FileName()->font().pointSizeF(), 11.0);
    EXPECT_EQ(window->windowModality(), Qt::WindowModal) << "the owner form takes no input meanwhile";
    EXPECT_EQ(window->size(), QSize(312, 141));
    // The operation word serves twice, alone as the window title and in front of the path in the
    // file label.
    window->setOperation(otherText(504), QStringLiteral("/tmp/a.jpg"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Saving"));
    EXPECT_EQ(window->Lbl_FileName()->text(), QStringLiteral("Saving /tmp/a.jpg"));
    window->showPercent(58);
    EXPECT_EQ(window->Lbl_Completeing()->text(), QStringLiteral("Completeing  58%"));
    EXPECT_EQ(window->Pgb_Completeing()->value(), 58);
    window->Cmd_Abort()->click();
    // The second click shows that the button sets the flag and does not toggle it.
    window->Cmd_Abort()->click();
    EXPECT_TRUE(window->IsAbort);
    window->close();
    EXPECT_EQ(FrmLoadSaveFile::current(), window) << "only the transfer ends the window";

    // From here on the window pointer must not be used; current() is null until the next load.
    FrmLoadSaveFile::unload();
    EXPECT_EQ(FrmLoadSaveFile::current(), nullptr);
    const auto again = FrmLoadSaveFile::load(&form);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.value()->IsAbort) << "each transfer starts with a fresh window";
    FrmLoadSaveFile::unload();
    // form is a local object, so the global pointer to it is cleared before it goes out of scope.
    setG_ParentForm(nullptr);
}

} // namespace
} // namespace qv::other
