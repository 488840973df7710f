// The picture-file list end to end: a product image control over a product data source and a data
// server running on a fixture database, opening its list, adding picked files (an apostrophe in the
// name, no extension), opening one into the control, deleting in one transaction (a refused delete
// takes the whole command back), a file deleted meanwhile, read-only menus, views and sorting, and
// stored files that are no picture or too large a one.
#include "frmlistview.h"
#include "frmloadsavefile.h"
#include "mdlprocess.h"
#include "productimage.h"

#include "clsrecordset.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "runningdatahost.h"
#include "scopedmessageboxport.h"

#include "db/connection.h"
#include "language.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace qv::other {
namespace {

// Runs the list window as a user would, with a queued picker for the file dialog and a recorder
// for the message boxes. A test seeds rows through the fixture, opens the window from the control,
// gives a command by call, click or menu action, and compares the list's model, the tables and the
// recorded boxes. The window is found through FrmListView::current(), so a test that wants a new
// one unloads the old one and delivers its pending deletion first. Refusals on the server side
// come from SQL triggers made after the seeding, so that they hit only the command under test.
const QString kProduct = QStringLiteral("7D2B1C40-0000-4000-8000-0000000000AA");
// Stands on row 1 of the fixture's record set while kProduct stands on row 2, so a test changes
// the product by moving the row. Pictures stored under this key show that a command for one
// product leaves the others as they are.
const QString kOtherProduct = QStringLiteral("7D2B1C40-0000-4000-8000-0000000000BB");

// Answers the picker with the next path queued, or as cancelled.
class QueuedDialog : public MdlProcess::PictureFileDialog {
public:
    std::optional<QString> getOpenFileName(QWidget*, const QString&) override
    {
        // A QStringList must not be empty when takeFirst is called, so the empty queue is tested
        // first. A path serves one call only: a test queues one for each file it wants to add, and
        // a call without one counts as cancelled.
        if (paths.isEmpty())
            return std::nullopt;
        return paths.takeFirst();
    }
    QStringList paths;
};

// PNG loses nothing, so a pixel read back from the opened picture can be compared with the exact
// colour given here; the first test does so with red.
QByteArray pngBytes(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so the format must be named. The buffer
    // writes straight into bytes, which is complete once save returns.
    image.save(&buffer, "PNG");
    return bytes;
}

// JPEG may change the colours slightly, so tests compare only the size of such a picture and the
// number of its bytes, never its pixels.
QByteArray jpegBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Holds one complete set-up per test. The members depend on each other in declaration order and
// are destroyed in reverse: the form takes the control with it while the record set, the session
// and the data host still exist. Keep that order when adding members.
class FrmListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        // The user keeps the catalogue: every product right (read at log-in).
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = (SELECT R.F_RECBITSMASK & 16777215 FROM "
                                                  "SYSTBLRECTYPE AS R WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX) "
                                                  "WHERE F_RECTYPEIDX = 7")));
        m_session = m_host.session();
        ASSERT_TRUE(m_session);
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo().Description().toStdString();
        // A single arg call fills both places marked %1, so the product's key also ends up in its
        // name.
        for (const QString& id : {kProduct, kOtherProduct})
            ASSERT_TRUE(m_host.execute(
                QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('%1', 'Chair %1')").arg(id)));
        // The fixture keeps its own share of the dialog, so a test can still queue paths after
        // this hand-over.
        MdlProcess::setPictureFileDialog(m_dialog);
        // The view mode is global and outlives a window. Without this reset, the test that
        // switches to view 3 would change the view in which a later test's window opens.
        setG_ViewMode(0);

        m_rs.Add(QStringLiteral("F_PRDID"));
        m_rs.setRows(2);
        {
            const qv::datasource::QuietAssignment quiet;
            m_rs.Item(QStringLiteral("F_PRDID"))->SetValue(Variant::fromString(kOtherProduct), 1);
            m_rs.Item(QStringLiteral("F_PRDID"))->SetValue(Variant::fromString(kProduct), 2);
        }
        // The form owns the control as its Qt child, so no test deletes it.
        m_control = new ProductImage(&m_form);
        // WriteProperties leaves out the keys that have their default value, so an empty bag is
        // what a control with default settings would have stored.
        m_control->ReadProperties(qv::controls::PropertyBag());
        m_control->setParentForm(&m_form);
        m_control->setMyDataCenter(m_session.get());
        m_control->setOtherRecordset(&m_rs);
        // The row moves only after the binding, because the control receives the record set's
        // events while bound. Row 2 holds kProduct, so the next check shows that the control
        // followed the move before any test relies on it.
        m_rs.setAbsolutePosition(2);
        ASSERT_EQ(m_control->CurrentProductID(), kProduct);
        m_form.resize(400, 400);
        m_control->setGeometry(0, 0, 260, 260);
        m_form.show();
    }
    void TearDown() override
    {
        // The window goes first, since it works with the dialog, the session and the form that the
        // following lines take out of use.
        FrmListView::unload();
        // Delivers outstanding deleteLater calls now. No event loop runs between two tests, so a
        // window waiting for its deletion would otherwise live on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MdlProcess::setPictureFileDialog(nullptr);
        // These pointers belong to the whole process, while the session and the form end with this
        // fixture. Clearing them keeps the next test from finding addresses of destroyed objects.
        MdlProcess::setG_DataCenter(nullptr);
        MdlProcess::setG_ParentForm(nullptr);
        // The control does not own the record set and gets its events as long as it is bound, so
        // the tie is cut before either is destroyed.
        m_control->setOtherRecordset(nullptr);
        // Checked after every test: no command may leave its load and save form behind, whether it
        // succeeded, failed or was cancelled.
        EXPECT_EQ(FrmLoadSaveFile::current(), nullptr);
    }

    // Goes through the control's menu command, so the window gets its product, session and
    // read-only mode the way a host would give them. The command returns while the window is still
    // open. GoogleTest's ASSERT macros cannot be used in a function that returns a value, so this
    // only records a failure, and callers assert the pointer themselves before using it.
    FrmListView* openList()
    {
        m_control->Mnu_Display_Click();
        FrmListView* window = FrmListView::current();
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }
    // The QFile is closed when the function returns, so the bytes are on disk before anyone reads
    // the path. The folder is removed with the fixture.
    QString localFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A picture file of the product written with the test's own connection.
    void storeFile(const QString& key, const QString& name, const QString& type, const QByteArray& data,
                   const QString& product = kProduct)
    {
        // Bypasses the session, so test data does not depend on the commands being tested. Bound
        // parameters carry the picture's bytes unchanged, and F_FSIZE is their real count.
        auto c = m_host.fixture().connect();
        auto done = c->execute(
            QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME, F_FTYPE, F_FSIZE, F_FDATA) VALUES (?1, ?2, ?3, ?4, ?5)"),
            {Variant::fromString(key), Variant::fromString(name), Variant::fromString(type),
             Variant::fromLong(qint32(data.size())), Variant::fromBinary(data)});
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // as failed but goes on.
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
        // No sequence number is given. The database supplies it, counting per product: the order
        // test reads 1, 2, 3 for kProduct and 1 for the other product's only picture.
        done = c->execute(QStringLiteral("INSERT INTO TBLPRDPICTURE (F_PRDID, F_FILEID) VALUES (?1, ?2)"),
                          {Variant::fromString(product), Variant::fromString(key)});
        ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
    }
    // From now on a transaction that ran event (e.g. "AFTER DELETE ON TBLFILE") fails at its commit:
    // the trigger points the products at an account that does not exist, through a reference that
    // is checked only then.
    void refuseCommitsAfter(const QString& name, const QString& event)
    {
        // The column can be added only once per database, but a test may call this helper several
        // times for different events. So the table is asked first, and scalar gives the count as
        // text.
        if (m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('TBLPRODUCT') "
                                                   "WHERE name = 'commit_guard'"))
            == QStringLiteral("0")) {
            ASSERT_TRUE(m_host.execute(QStringLiteral("ALTER TABLE TBLPRODUCT ADD COLUMN commit_guard TEXT REFERENCES "
                                                      "TBLACCOUNT(F_ACCID) DEFERRABLE INITIALLY DEFERRED")));
        }
        // The update itself succeeds, because a deferred reference is checked only at the commit.
        // The command therefore gets through all its statements and fails at the very last step, a
        // path that a trigger with RAISE(ABORT) would not reach.
        ASSERT_TRUE(m_host.execute(QStringLiteral("CREATE TRIGGER %1 %2 BEGIN UPDATE TBLPRODUCT SET commit_guard = "
                                                  "'no such account'; END")
                                       .arg(name, event)));
    }
    QString count(const QString& table)
    {
        return m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    }
    // Gives one text per row as name|type|size, in the order shown. An index found here is
    // therefore also the row's index in window->keys(), which is how tests get the generated key
    // of an added file.
    QStringList names(FrmListView* window)
    {
        QStringList out;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            out << window->model()->item(r, 0)->text() + u'|' + window->model()->item(r, 1)->text() + u'|'
                       + window->model()->item(r, 2)->text();
        return out;
    }
    // Joins each recorded box into one text. An empty result means that the command raised no box,
    // and on a failure the texts show what was reported instead.
    QStringList titles()
    {
        QStringList out;
        for (const auto& r : m_port->records())
            out << r.request.title + QStringLiteral(": ") + r.request.text;
        return out;
    }

    // Declared first and so destroyed last: the session below talks to this host until its own
    // end.
    client::test::RunningDataHost m_host;
    std::unique_ptr<proxy::DataCenter> m_session;
    std::shared_ptr<QueuedDialog> m_dialog = std::make_shared<QueuedDialog>();
    QTemporaryDir m_dir;
    std::shared_ptr<qv::ui::RecordingMessageBoxPort> m_port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    // Built from m_port, so it must stay below it. Boxes are recorded while it lives, which lets a
    // test read them and keeps a run from waiting for a click.
    qv::ui::ScopedMessageBoxPort m_scopedPort{m_port};
    qv::datasource::ClsRecordset m_rs;
    QWidget m_form;
    ProductImage* m_control = nullptr;
};

TEST_F(FrmListViewTest, AddsListsAndOpensPictureFiles)
{
    FrmListView* window = openList();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Product Image"));
    EXPECT_EQ(window->parentWidget(), &m_form) << "modal over the host's form";
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_FALSE(window->mnuOpen()->isEnabled());
    EXPECT_FALSE(window->mnuDelete()->isEnabled());
    EXPECT_TRUE(window->mnuAdd()->isEnabled());

    // Cancelling the picker writes nothing and says nothing.
    window->mnuAdd_Click();
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), QStringLiteral("0"));
    EXPECT_TRUE(m_port->records().isEmpty());

    const QByteArray jpeg = jpegBytes(320, 40);
    m_dialog->paths << localFile(QStringLiteral("O'Brien.jpg"), jpeg);
    window->mnuAdd_Click();
    EXPECT_TRUE(titles().isEmpty()) << titles().join(u'\n').toStdString();
    EXPECT_FALSE(m_session->InTransaction());
    // The file name is split at the extension: O'Brien.jpg is listed as name O'Brien and type jpg,
    // and the size is the plain number of bytes.
    EXPECT_EQ(names(window), QStringList{QStringLiteral("O'Brien|jpg|%1").arg(jpeg.size())});
    // The join finds the file only through its link to the product, and SQLite's length of a blob
    // counts bytes. One value thus shows that both rows were written and that the content has its
    // full length.
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral(
                  "SELECT F_FNAME || '|' || F_FTYPE || '|' || length(F_FDATA) FROM TBLFILE f JOIN TBLPRDPICTURE p "
                  "ON p.F_FILEID = f.F_FILEID WHERE p.F_PRDID = '%1'").arg(kProduct)),
              QStringLiteral("O'Brien|jpg|%1").arg(jpeg.size()));
    EXPECT_TRUE(window->mnuOpen()->isEnabled());
    EXPECT_TRUE(window->mnuDelete()->isEnabled());

    const QByteArray png = pngBytes(30, 20, Qt::red);
    m_dialog->paths << localFile(QStringLiteral("plain"), png);
    window->mnuAdd_Click();
    EXPECT_TRUE(titles().isEmpty()) << titles().join(u'\n').toStdString();
    EXPECT_EQ(window->model()->rowCount(), 2);
    // Joining NULL to a text gives NULL in SQL, so the brackets tell an empty type from a missing
    // one: only an empty string yields [].
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT '[' || F_FTYPE || ']' FROM TBLFILE WHERE F_FNAME = 'plain'")),
              QStringLiteral("[]"));

    // Open with nothing selected does nothing; with a selection the picture goes to the control.
    window->selectKeys({});
    window->mnuOpen_Click();
    EXPECT_EQ(FrmListView::current(), window);
    const QString jpegKey = window->keys().at(names(window).indexOf(QStringLiteral("O'Brien|jpg|%1").arg(jpeg.size())));
    window->selectKeys({jpegKey});
    window->mnuOpen_Click();
    EXPECT_TRUE(titles().isEmpty()) << titles().join(u'\n').toStdString();
    EXPECT_EQ(FrmListView::current(), nullptr) << "the window closes after opening";
    EXPECT_EQ(m_control->picture().size(), QSize(320, 40));
    EXPECT_TRUE(m_control->Mnu_CopyasBitmap()->isEnabled());
    // The control is 260 pixels wide, and the fitting takes off six line widths of 2 pixels, which
    // leaves 248 for the viewport. A picture 320 pixels wide does not fit, so the bar must appear.
    EXPECT_TRUE(m_control->HScroll1()->isVisibleTo(m_control)) << "wider than the viewport";
    EXPECT_FALSE(m_session->InTransaction());

    // The file without an extension opens too (its type is read from its bytes), by a double click.
    window = openList();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0)) << "the control's list colour";
    const int plainRow = int(names(window).indexOf(QStringLiteral("plain||%1").arg(png.size())));
    ASSERT_GE(plainRow, 0);
    // Lets the waiting show and layout events run, so that visualRect gives the place where the
    // item really is and the double click lands on it.
    QApplication::processEvents();
    const QRect item = window->iconView()->visualRect(window->model()->index(plainRow, 0));
    // The press of a double click selects the item; the double click opens the selection.
    window->selectKeys({window->keys().at(plainRow)});
    QTest::mouseDClick(window->iconView()->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(titles().isEmpty()) << titles().join(u'\n').toStdString();
    EXPECT_EQ(m_control->picture().size(), QSize(30, 20));
    EXPECT_EQ(m_control->picture().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(FrmListViewTest, DeletesTheSelectedFilesInOneTransaction)
{
    storeFile(QStringLiteral("F-A"), QStringLiteral("a"), QStringLiteral("png"), pngBytes(2, 2, Qt::blue));
    storeFile(QStringLiteral("F-B"), QStringLiteral("b"), QStringLiteral("png"), pngBytes(2, 2, Qt::blue));
    storeFile(QStringLiteral("F-C"), QStringLiteral("c"), QStringLiteral("png"), pngBytes(2, 2, Qt::blue));
    FrmListView* window = openList();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->model()->rowCount(), 3);

    // A refused second delete takes the first back as well.
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "CREATE TRIGGER keep_b BEFORE DELETE ON TBLFILE WHEN OLD.F_FILEID = 'F-B' BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    // The trigger stops only F-B. ABORT undoes just the failing statement and leaves the
    // transaction open with the other changes in it, so F-A comes back only if the command rolls
    // the whole transaction back.
    window->selectKeys({QStringLiteral("F-A"), QStringLiteral("F-B")});
    window->mnuDelete_Click();
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().at(0).request.title, QStringLiteral("Delete Porduct Image"));
    EXPECT_TRUE(m_port->records().at(0).request.text.startsWith(QStringLiteral("Error:")));
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("TBLPRDPICTURE")), QStringLiteral("3"));
    EXPECT_EQ(window->model()->rowCount(), 3) << "the list keeps what it showed";

    m_port->clear();
    ASSERT_TRUE(m_host.execute(QStringLiteral("DROP TRIGGER keep_b")));
    window->selectKeys({QStringLiteral("F-A"), QStringLiteral("F-B")});
    window->mnuDelete_Click();
    EXPECT_TRUE(titles().isEmpty()) << titles().join(u'\n').toStdString();
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_EQ(window->keys(), QStringList{QStringLiteral("F-C")});
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT group_concat(F_FILEID) FROM TBLFILE")), QStringLiteral("F-C"));
    // The link rows go together with the files: two of the three are deleted, so one is left.
    EXPECT_EQ(count(QStringLiteral("TBLPRDPICTURE")), QStringLiteral("1"));

    // Nothing selected: an empty transaction, and the list read again.
    window->selectKeys({});
    window->mnuDelete_Click();
    EXPECT_TRUE(m_port->records().isEmpty());
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_EQ(window->keys(), QStringList{QStringLiteral("F-C")});
}

TEST_F(FrmListViewTest, OpenReportsFilesGoneNotPicturesAndTooLargePictures)
{
    storeFile(QStringLiteral("F-GONE"), QStringLiteral("gone"), QStringLiteral("png"), pngBytes(2, 2, Qt::blue));
    storeFile(QStringLiteral("F-TEXT"), QStringLiteral("notes"), QStringLiteral("jpg"), QByteArray("no picture at all"));
    // A PNG header that claims 20000 x 20000 pixels.
    storeFile(QStringLiteral("F-HUGE"), QStringLiteral("huge"), QStringLiteral("png"),
              QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200004e2000004e2008020000006c12d16e0000000b49444154789c63604005000010000139bd8f650000000049454e44ae426082"));
    storeFile(QStringLiteral("F-PATH"), QStringLiteral("path"), QStringLiteral("../../x/png"), pngBytes(5, 5, Qt::green));
    FrmListView* window = openList();
    ASSERT_TRUE(window);

    // The row is deleted after the list has been read, so the window still shows F-GONE and can
    // select it. Opening it must notice that the stored file has disappeared.
    ASSERT_TRUE(m_host.execute(QStringLiteral("DELETE FROM TBLFILE WHERE F_FILEID = 'F-GONE'")));
    window->selectKeys({QStringLiteral("F-GONE")});
    window->mnuOpen_Click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Error: Can Not Find Specified Record!")});
    EXPECT_EQ(FrmListView::current(), window) << "the window stays open";

    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{"F-TEXT", "Invalid picture"}, Case{"F-HUGE", "too large"}}) {
        SCOPED_TRACE(c.key);
        m_port->clear();
        window->selectKeys({QString::fromLatin1(c.key)});
        window->mnuOpen_Click();
        ASSERT_EQ(m_port->records().size(), 1);
        EXPECT_EQ(m_port->records().at(0).request.title, QStringLiteral("Error"));
        EXPECT_TRUE(m_port->records().at(0).request.text.contains(QString::fromLatin1(c.text)))
            << m_port->records().at(0).request.text.toStdString();
        EXPECT_EQ(FrmListView::current(), window);
        // No picture has been opened successfully up to here, so a null picture shows that the
        // failed openings handed nothing over. F-PATH has to come after this loop because it does
        // fill the control.
        EXPECT_TRUE(m_control->picture().isNull());
    }

    // A stored type with folder parts stays inside the opening's own folder.
    m_port->clear();
    window->selectKeys({QStringLiteral("F-PATH")});
    window->mnuOpen_Click();
    EXPECT_TRUE(titles().isEmpty()) << titles().join(u'\n').toStdString();
    EXPECT_EQ(m_control->picture().size(), QSize(5, 5));
}

TEST_F(FrmListViewTest, MenuStatesViewsAndSorting)
{
    // The contents are never opened, so plain bytes will do. Names run against keys (alpha belongs
    // to F-2), and sizes 100 and 20 rank differently as text and as numbers, so the expected
    // orders below tell the sorts apart.
    storeFile(QStringLiteral("F-1"), QStringLiteral("beta"), QStringLiteral("png"), QByteArray(100, 'x'));
    storeFile(QStringLiteral("F-2"), QStringLiteral("alpha"), QStringLiteral("gif"), QByteArray(20, 'x'));

    m_control->setLocked(true);
    FrmListView* window = openList();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->mnuOpen()->isEnabled());
    EXPECT_FALSE(window->mnuAdd()->isEnabled());
    EXPECT_FALSE(window->mnuDelete()->isEnabled());
    // The right button's release pops the File menu up in the same states; a left release does not.
    QWidget* list = window->iconView()->viewport();
    // The left button is tried first, while the menu is still closed; after the right button an
    // open menu would say nothing about the left one.
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window->mnuFile1()->isVisible());
    QTest::mouseRelease(list, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(window->mnuFile1()->isVisible());
    // An open pop-up menu catches mouse and keyboard input in Qt, so it is closed before the test
    // goes on.
    window->mnuFile1()->hide();

    EXPECT_TRUE(window->viewAction(0)->isChecked()) << "large icons at first";
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(window->model()->headerData(column, Qt::Horizontal).toString(),
                  (QStringList{"Name", "Type", "Size"}).at(column));
    EXPECT_EQ(window->currentListWidget(), window->iconView());
    window->viewAction(3)->trigger();
    EXPECT_EQ(g_ViewMode(), 3);
    EXPECT_EQ(window->currentListWidget(), window->detailView());
    // Sorting compares the texts: the size 100 comes before 20, and again after a second click.
    for (int click = 0; click < 2; ++click) {
        window->sortByColumn(2);
        EXPECT_EQ(window->keys(), (QStringList{QStringLiteral("F-1"), QStringLiteral("F-2")}));
    }
    window->sortByColumn(0);
    EXPECT_EQ(window->keys(), (QStringList{QStringLiteral("F-2"), QStringLiteral("F-1")}));
    FrmListView::unload();
    // Completes the deletion, so that the view checked next belongs to a new window and not to the
    // one in which it was chosen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next window opens in the view chosen last; a product without pictures leaves New only.
    m_control->setLocked(false);
    // Row 1 is kOtherProduct, for which this test has stored nothing.
    m_rs.setAbsolutePosition(1);
    window = openList();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->viewAction(3)->isChecked());
    EXPECT_FALSE(window->viewAction(0)->isChecked());
    EXPECT_EQ(window->currentListWidget(), window->detailView());
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_FALSE(window->mnuOpen()->isEnabled());
    EXPECT_FALSE(window->mnuDelete()->isEnabled());
    EXPECT_TRUE(window->mnuAdd()->isEnabled());
}

TEST_F(FrmListViewTest, MoveUpAndDownKeepTheProductsOrderOfPictures)
{
    // Written in this order, the pictures are numbered so; the list shows them by number, not by key.
    storeFile(QStringLiteral("F-3"), QStringLiteral("front"), QStringLiteral("png"), QByteArray(3, 'x'));
    storeFile(QStringLiteral("F-1"), QStringLiteral("side"), QStringLiteral("png"), QByteArray(2, 'x'));
    storeFile(QStringLiteral("F-2"), QStringLiteral("back"), QStringLiteral("png"), QByteArray(1, 'x'));
    storeFile(QStringLiteral("F-9"), QStringLiteral("other"), QStringLiteral("png"), QByteArray(1, 'x'), kOtherProduct);
    // Reads the order from the database as key=number pairs, independent of what the window shows.
    // The inner query sorts first, because group_concat joins the rows as they arrive.
    const auto stored = [this] {
        return m_host.fixture().scalar(QStringLiteral(
            "SELECT group_concat(F_FILEID || '=' || F_SEQUENCENO, ',') FROM (SELECT F_FILEID, F_SEQUENCENO FROM "
            "TBLPRDPICTURE WHERE F_PRDID = '%1' ORDER BY F_SEQUENCENO)")
                                           .arg(kProduct));
    };
    EXPECT_EQ(stored(), QStringLiteral("F-3=1,F-1=2,F-2=3"));
    FrmListView* window = openList();
    ASSERT_TRUE(window);
    // Sorted by key the list would read F-1, F-2, F-3, so this order can only come from the
    // sequence numbers.
    EXPECT_EQ(window->keys(), (QStringList{"F-3", "F-1", "F-2"}));
    EXPECT_EQ(window->mnuMoveUp()->text(), QStringLiteral("Move &Up"));
    EXPECT_EQ(window->cmdMoveDown()->text(), QStringLiteral("Move Do&wn"));
    EXPECT_TRUE(window->cmdMoveUp()->isVisible());

    // Nothing or several selected, or no neighbour on that side: the command is off.
    struct State {
        QStringList selected;
        bool up;
        bool down;
    };
    // With the order F-3, F-1, F-2 the first picture can only go down, the last only up, and the
    // middle one both ways. Menu entry and button must agree in each case.
    for (const State& c : {State{{}, false, false}, State{{"F-3", "F-1"}, false, false}, State{{"F-3"}, false, true},
                           State{{"F-1"}, true, true}, State{{"F-2"}, true, false}}) {
        SCOPED_TRACE(c.selected.join(u' ').toStdString());
        window->selectKeys(c.selected);
        EXPECT_EQ(window->mnuMoveUp()->isEnabled(), c.up);
        EXPECT_EQ(window->cmdMoveUp()->isEnabled(), c.up);
        EXPECT_EQ(window->mnuMoveDown()->isEnabled(), c.down);
        EXPECT_EQ(window->cmdMoveDown()->isEnabled(), c.down);
    }

    // The last one clicked up, up again and down: saved at once, the other product kept.
    window->selectKeys({QStringLiteral("F-2")});
    QTest::mouseClick(window->cmdMoveUp(), Qt::LeftButton);
    EXPECT_EQ(window->keys(), (QStringList{"F-3", "F-2", "F-1"}));
    EXPECT_EQ(stored(), QStringLiteral("F-3=1,F-2=2,F-1=3"));
    EXPECT_EQ(window->selectedKeys(), QStringList{"F-2"}) << "the moved picture stays selected";
    QTest::mouseClick(window->cmdMoveUp(), Qt::LeftButton);
    EXPECT_EQ(stored(), QStringLiteral("F-2=1,F-3=2,F-1=3"));
    QTest::mouseClick(window->cmdMoveDown(), Qt::LeftButton);
    EXPECT_EQ(stored(), QStringLiteral("F-3=1,F-2=2,F-1=3"));
    // The last step uses the menu instead of the button. Two moves up and two down bring F-2 back
    // to the end, and it never had to be selected again, because the selection moves with it.
    window->mnuMoveDown()->trigger();
    EXPECT_EQ(stored(), QStringLiteral("F-3=1,F-1=2,F-2=3"));
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT F_SEQUENCENO FROM TBLPRDPICTURE WHERE F_FILEID = 'F-9'")),
              QStringLiteral("1"));
    EXPECT_TRUE(titles().isEmpty()) << titles().join(u'\n').toStdString();

    // A sorted list is put back in the stored order before the move.
    window->sortByColumn(0);
    EXPECT_EQ(window->keys(), (QStringList{"F-2", "F-3", "F-1"}));
    window->selectKeys({QStringLiteral("F-1")});
    // In the sorted view F-1 is last, and a move there would give F-2, F-1, F-3. The move works on
    // the stored order F-3, F-1, F-2 instead, where F-1 is second and becomes first.
    window->mnuMoveUp_Click();
    EXPECT_EQ(stored(), QStringLiteral("F-1=1,F-3=2,F-2=3"));
    EXPECT_EQ(window->keys(), (QStringList{"F-1", "F-3", "F-2"}));

    // A new picture goes last; the order survives the list being opened again.
    m_dialog->paths << localFile(QStringLiteral("new.png"), pngBytes(2, 2, Qt::red));
    window->mnuAdd_Click();
    ASSERT_EQ(window->model()->rowCount(), 4);
    // The key of an added file is generated, so it is taken from the list for the comparisons
    // further down.
    const QString added = window->keys().last();
    EXPECT_EQ(window->model()->item(3, 0)->text(), QStringLiteral("new"));
    FrmListView::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = openList();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->keys(), (QStringList{"F-1", "F-3", "F-2", added}));

    // A refused save (the right taken away on the server) keeps the order as it was.
    ASSERT_TRUE(m_host.execute(QStringLiteral("CREATE TRIGGER no_reorder BEFORE UPDATE ON TBLPRDPICTURE BEGIN "
                                              "SELECT RAISE(ABORT, 'order refused'); END")));
    window->selectKeys({QStringLiteral("F-3")});
    // F-3 is second of four and could move down, so the command is available and really reaches
    // the server, where the trigger refuses the update.
    window->mnuMoveDown_Click();
    EXPECT_EQ(stored(), QStringLiteral("F-1=1,F-3=2,F-2=3,%1=4").arg(added));
    EXPECT_EQ(window->keys(), (QStringList{"F-1", "F-3", "F-2", added}));
    EXPECT_TRUE(titles().join(u' ').contains(QStringLiteral("order refused"))) << titles().join(u'\n').toStdString();
    FrmListView::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Locked (no right to change products): no order commands, and the call does nothing.
    m_control->setLocked(true);
    window = openList();
    ASSERT_TRUE(window);
    window->selectKeys({QStringLiteral("F-3")});
    EXPECT_FALSE(window->mnuMoveUp()->isEnabled());
    EXPECT_FALSE(window->mnuMoveDown()->isEnabled());
    EXPECT_FALSE(window->cmdMoveUp()->isVisible());
    // Calling the handler directly passes by the disabled menu entry and the hidden button, so the
    // handler has to turn the move down by itself.
    window->mnuMoveUp_Click();
    EXPECT_EQ(stored(), QStringLiteral("F-1=1,F-3=2,F-2=3,%1=4").arg(added));
}

TEST_F(FrmListViewTest, TheOrderCommandsCarryAccessKeysOfTheirOwnInBothLanguages)
{
    for (const auto& c : {std::tuple{qv::text::Language::English, "Move &Up", "Move Do&wn"},
                          std::tuple{qv::text::Language::Chinese, "上移(&U)", "下移(&W)"}}) {
        // Set before the window is built, and the window is unloaded at the end of each turn, so
        // no texts from the previous language are compared.
        qv::text::setLanguageOverride(std::get<0>(c));
        FrmListView* window = openList();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->mnuMoveUp()->text(), QString::fromUtf8(std::get<1>(c)));
        EXPECT_EQ(window->cmdMoveUp()->text(), QString::fromUtf8(std::get<1>(c)));
        EXPECT_EQ(window->mnuMoveDown()->text(), QString::fromUtf8(std::get<2>(c)));
        EXPECT_EQ(window->cmdMoveDown()->text(), QString::fromUtf8(std::get<2>(c)));
        // Alt+U and Alt+W: neither the menu bar's File nor View takes them.
        QStringList keys;
        for (const QString& text : {window->cmdMoveUp()->text(), window->cmdMoveDown()->text(), window->mnuFile1()->title(),
                                    window->mnuView()->title()})
            keys << QKeySequence::mnemonic(text).toString();
        EXPECT_EQ(keys, (QStringList{"Alt+U", "Alt+W", "Alt+F", "Alt+V"}));
        FrmListView::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The override holds for the whole process; nullopt removes it, so later tests run in the
    // usual language again.
    qv::text::setLanguageOverride(std::nullopt);
}

TEST_F(FrmListViewTest, ARefusedLinkTakesTheNewFileRowBackToo)
{
    FrmListView* window = openList();
    ASSERT_TRUE(window);
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "CREATE TRIGGER no_links BEFORE INSERT ON TBLPRDPICTURE BEGIN SELECT RAISE(ABORT, 'no more pictures'); END")));
    m_dialog->paths << localFile(QStringLiteral("chair.png"), pngBytes(8, 8, Qt::blue));
    // The file row is inserted without trouble and only the link to the product is refused. An
    // empty TBLFILE afterwards therefore means that the first insert was rolled back.
    window->mnuAdd_Click();
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().at(0).request.title, QStringLiteral("Add Product Image"));
    EXPECT_TRUE(m_port->records().at(0).request.text.startsWith(QStringLiteral("Error:")));
    EXPECT_FALSE(m_session->InTransaction());
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), QStringLiteral("0")) << "the file row and its bytes are gone";
    EXPECT_EQ(window->model()->rowCount(), 0);
}

TEST_F(FrmListViewTest, ACommitTheServerRefusesLeavesTheListAndTheDatabaseAsBefore)
{
    storeFile(QStringLiteral("F-A"), QStringLiteral("a"), QStringLiteral("png"), pngBytes(2, 2, Qt::blue));
    storeFile(QStringLiteral("F-B"), QStringLiteral("b"), QStringLiteral("png"), pngBytes(2, 2, Qt::blue));
    FrmListView* window = openList();
    ASSERT_TRUE(window);
    // Both triggers are made only now: storeFile also inserts into TBLPRDPICTURE and would run
    // into the second one. The helper is called twice but adds its column only the first time.
    refuseCommitsAfter(QStringLiteral("refuse_delete"), QStringLiteral("AFTER DELETE ON TBLFILE"));
    refuseCommitsAfter(QStringLiteral("refuse_link"), QStringLiteral("AFTER INSERT ON TBLPRDPICTURE"));
    const QStringList before{QStringLiteral("F-A"), QStringLiteral("F-B")};

    struct Case {
        // Also the title expected on the message box.
        const char* operation;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Delete Porduct Image",
         [&] {
             window->selectKeys({QStringLiteral("F-A")});
             window->mnuDelete_Click();
         }},
        {"Add Product Image",
         [&] {
             m_dialog->paths << localFile(QStringLiteral("chair.png"), pngBytes(8, 8, Qt::red));
             window->mnuAdd_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        m_port->clear();
        c.command();
        // Exactly one box: the failed commit is reported once, although every statement before it
        // succeeded.
        ASSERT_EQ(m_port->records().size(), 1) << titles().join(u'\n').toStdString();
        EXPECT_EQ(m_port->records().at(0).request.title, QString::fromLatin1(c.operation));
        EXPECT_TRUE(m_port->records().at(0).request.text.startsWith(QStringLiteral("Error:")));
        EXPECT_FALSE(m_session->InTransaction());
        EXPECT_EQ(window->keys(), before) << "the list keeps what it showed";
        EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT group_concat(F_FILEID) FROM (SELECT F_FILEID FROM TBLFILE "
                                                         "ORDER BY F_FILEID)")),
                  QStringLiteral("F-A,F-B"));
        EXPECT_EQ(count(QStringLiteral("TBLPRDPICTURE")), QStringLiteral("2"));
    }
}

TEST_F(FrmListViewTest, ADeletedProductLeavesNoFileRows)
{
    // The other product's picture stays whatever goes.
    storeFile(QStringLiteral("F-KEEP"), QStringLiteral("keep"), QStringLiteral("png"), pngBytes(2, 2, Qt::blue), kOtherProduct);
    struct Case {
        const char* product;
        std::function<qint32(const QString&)> remove;
    };
    // Both ways of deleting take the same SQL condition and must treat the files alike. Each works
    // on a product of its own, so the cases do not affect each other.
    const Case cases[] = {
        {"P-PLAIN", [&](const QString& c) { return m_session->Delete(QStringLiteral("TBLPRODUCT"), c); }},
        {"P-CASCADE", [&](const QString& c) { return m_session->DeleteEx(QStringLiteral("TBLPRODUCT"), c); }},
    };
    for (const Case& c : cases) {
        const QString product = QString::fromLatin1(c.product);
        SCOPED_TRACE(c.product);
        ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('%1', 'x')").arg(product)));
        // The keys begin with the product's key, so the files can still be counted by key when the
        // link rows that named their product are gone.
        storeFile(product + QStringLiteral("-1"), QStringLiteral("one"), QStringLiteral("png"), pngBytes(2, 2, Qt::red), product);
        storeFile(product + QStringLiteral("-2"), QStringLiteral("two"), QStringLiteral("png"), pngBytes(2, 2, Qt::red), product);
        const QString condition = QStringLiteral("F_PRDID = '%1'").arg(product);

        // A delete the database refuses keeps the product and its files together.
        ASSERT_TRUE(m_host.execute(QStringLiteral("CREATE TRIGGER keep_product BEFORE DELETE ON TBLPRODUCT BEGIN "
                                                  "SELECT RAISE(ABORT, 'kept'); END")));
        // The session answers -1 for a refused delete and 0 for a successful one.
        EXPECT_EQ(c.remove(condition), -1);
        // arg replaces only %1; the other percent sign remains as the wildcard of LIKE. For
        // P-PLAIN the pattern is P-PLAIN-%, which matches P-PLAIN-1 and P-PLAIN-2.
        EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID LIKE '%1-%'").arg(product)),
                  QStringLiteral("2"));
        // Removed so that the next delete can succeed, and so that the second case can create a
        // trigger of the same name.
        ASSERT_TRUE(m_host.execute(QStringLiteral("DROP TRIGGER keep_product")));

        ASSERT_EQ(c.remove(condition), 0) << m_session->ErrInfo().Description().toStdString();
        EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID LIKE '%1-%'").arg(product)),
                  QStringLiteral("0"));
        EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDPICTURE WHERE F_PRDID = '%1'").arg(product)),
                  QStringLiteral("0"));
        EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT group_concat(F_FILEID) FROM TBLFILE")), QStringLiteral("F-KEEP"));
    }
}

TEST_F(FrmListViewTest, WithoutTheHostsFormTheListDoesNotOpen)
{
    // The list opens modal over the host's form, and EnableParentForm fails when none is set. The
    // command must then end with one reported error and no window.
    m_control->setParentForm(nullptr);
    m_control->Mnu_Display_Click();
    EXPECT_EQ(FrmListView::current(), nullptr);
    ASSERT_EQ(m_port->records().size(), 1);
    EXPECT_EQ(m_port->records().at(0).request.title, QStringLiteral("Display"));
}

} // namespace
} // namespace qv::other
