// A product's tabs against a running data server: the notes and attachments are the two-list tabs
// of the product host (kind 8), a note typed on a product is stored on it as typed and read with it
// only; the pictures screen shows the product's sheet over the product image control, whose
// picture list adds a picture file to the product and removes it again, locked for a user who may
// not change products; New and Copy follow the right to make products. A product's categories are
// of the product type only: one typed on the product's tab is stored on it and read back with it.
#include "accountsfixture.h"

#include "clshostcategory.h"

#include "clsproduct.h"
#include "frmproductpictures.h"

#include "clsnote.h"
#include "frmaccountnotes.h"
#include "frmaccounttab.h"
#include "frmlistview.h"
#include "mdldatacenter.h"
#include "../../../controls/other/mdlprocess.h"
#include "mdlprocessform.h"
#include "productimage.h"
#include "recordset.h"
#include "recordsheet.h"
#include "screenregistry.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace qv::products::test {
namespace {

using accounts::FrmAccountTab;
using client::test::kRunner;
using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using records::RecordController;

// Declares the two products and the rights that each server-backed tab test starts from. The
// globals that SetUp points at the fixture's members are put back to null in TearDown, so a later
// test can't reach a destroyed member through them.
class ProductTabsTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        // The runner's rights are inserted before the base SetUp runs. An ASSERT that fails here
        // returns from SetUp at once, so nothing below runs on a half-filled database.
        ASSERT_TRUE(m_host.execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("7"))));
        AccountsServerTest::SetUp();
        // A fatal ASSERT in the base SetUp returns from that function alone. Without this check
        // the lines below would still run and dereference m_dc.
        if (HasFatalFailure())
            return;
        // The products start without notes, categories or pictures, so the tests can expect empty
        // lists first. Some tests also rely on the order in which the rows are read: position 1 is
        // P1 and position 2 is P2.
        ASSERT_TRUE(m_host.execute(QStringLiteral(
            "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME) VALUES ('P1', 'Alpha pump'), ('P2', 'Bravo valve')")));
        popups::setPopupRights(&m_rights);
        screens::MdlProcessForm::setDataCenter(&m_dc->DataCenter());
    }
    // Takes things down in reverse: first the picture list window, then the recordsets it and the
    // screens work on, then the global pointers, and last the base's server and session. It also
    // runs after a test that stopped at a failed ASSERT, so it repeats clean-up that a test may
    // already have done.
    void TearDown() override
    {
        other::FrmListView::unload();
        // Objects given to deleteLater wait for a DeferredDelete event, which a plain
        // processEvents outside a running event loop does not deliver. Sending it here destroys
        // them while the recordsets and the data center still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        other::MdlProcess::setPictureFileDialog(nullptr);
        m_public.MyCloseRecordset();
        m_product.MyCloseRecordset();
        QApplication::processEvents();
        screens::MdlProcessForm::resetForTests();
        screens::MdlProcessForm::setDataCenter(nullptr);
        popups::setPopupRights(nullptr);
        AccountsServerTest::TearDown();
    }
    QString scalar(const QString& sql) { return m_host.fixture().scalar(sql); }
    // Opens the product recordset at the product given: IDValue has to be set before the open, and
    // 0 is the answer for success. The last check makes sure the current record really is that
    // product, because the hosted lists read their rows by it. The helper returns void because
    // ASSERT macros need that.
    void openOn(const char* product)
    {
        m_product.IDValue = Variant::fromString(QLatin1String(product));
        ASSERT_EQ(m_product.MyOpenRecordset(1), 0);
        ASSERT_EQ(m_product.GetValue().displayText(), QLatin1String(product));
    }

    // Declared before m_public, which the tests host on this object's ProductsRecordset. Members
    // are destroyed in reverse order, so the host outlives the list that follows it.
    ClsProduct m_product;
    // True makes this the shared list: a note saved through it is stored with F_SHAREABLE 1. The
    // personal list in the notes tab test is built with false.
    attachments::ClsNote m_public{true};
    // An empty denied list refuses nothing. The tests set it before they build a form, so the form
    // loads under the rights of the case at hand.
    accounts::test::FakeRights m_rights;
};

// Needs no server, since it reads the declared tables alone. Each lookup answers a pointer that is
// null for an unknown name, so ASSERT_NE stands before the first dereference.
TEST(ProductTabKindsTest, NotesAndAttachmentsAreTwoListTabsOfTheProductHost)
{
    const FrmAccountTab::Host* host = FrmAccountTab::hostOf(QStringLiteral("ClsProduct"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->sheet, QStringLiteral("Product"));
    EXPECT_EQ(host->module, 13);
    EXPECT_TRUE(host->copyWithNew);
    for (const auto& [form, titles, personal] :
         {std::tuple{"FrmProductAttachments", "PublicAttachments", "PrivateAttachments"},
          std::tuple{"FrmProductNotes", "PublicNotes", "PrivateNotes"}}) {
        const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QLatin1String(form));
        ASSERT_NE(kind, nullptr) << form;
        EXPECT_TRUE(kind->available) << form;
        EXPECT_EQ(kind->host, QStringLiteral("ClsProduct")) << form;
        // The same 8 that the note tests below pass to setHost and MyOpenRecordset. If the
        // declared kind changed, the tab and those tests would no longer speak of the same host.
        EXPECT_EQ(kind->listHostKind, 8) << form;
        EXPECT_EQ(kind->gridTitles, QLatin1String(titles)) << form;
        EXPECT_EQ(kind->personalTitles, QLatin1String(personal)) << form;
    }
}

// Ties two declarations together: the tab names scope 7, and ClsHostCategory must describe that
// same scope as a product keyed by F_PRDID. If one changed without the other, the tab would read
// or store categories under the wrong host.
TEST(ProductTabKindsTest, CategoriesAreTheCategoryTabOfTheProductHostOverTheProductType)
{
    const FrmAccountTab::Kind* kind = FrmAccountTab::kindOf(QStringLiteral("FrmProductCategories"));
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->available);
    EXPECT_EQ(kind->host, QStringLiteral("ClsProduct"));
    EXPECT_EQ(kind->related, QStringLiteral("ClsHostCategory"));
    EXPECT_EQ(kind->relatedScope, 7);
    EXPECT_EQ(kind->gridModule, 13);
    const categories::ClsHostCategory::HostKind* host = categories::ClsHostCategory::hostKind(7);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->controller, QStringLiteral("ClsProduct"));
    EXPECT_EQ(host->keyColumn, QStringLiteral("F_PRDID"));
    // This 8 is a category type, the F_CATTYPEIDX that the next test finds named Product in
    // TURCATTYPE. It is a different number series from the host kind 8 of the notes and from the
    // scope 7 used here.
    EXPECT_EQ(host->categoryType, 8);
    EXPECT_EQ(host->module, 13);
}

TEST_F(ProductTabsTest, ACategoryTypedOnAProductIsStoredOnItAndReadBackWithItOnly)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_CATTYPEENAME || '|' || F_CATTYPECNAME FROM TURCATTYPE WHERE F_CATTYPEIDX = 8")),
              QString::fromUtf8("Product|\xe4\xba\xa7\xe5\x93\x81"));
    // The same name as a product category and as an account category: the tab takes the product's.
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES "
        "('C-PRD', %1, 1, 'Grade', 8), ('C-ACC', %1, 1, 'Grade', 2)").arg(kRunner)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES "
                                              "('V-A', 'C-PRD', 'A'), ('V-ACC', 'C-ACC', 'A')")));
    categories::ClsHostCategory list;
    // The list is given its host before either recordset is opened, and the product is opened
    // before the list, so there is a current product to read the categories of.
    list.setHost(7, &m_product.ProductsRecordset);
    openOn("P1");
    ASSERT_EQ(list.MyOpenRecordset(7), 0);
    ClsRecordset& rows = list.CategoryRecordset;
    EXPECT_EQ(rows.Rows(), 0);
    // Imitates typing in a cell: the value goes into the row first, then TextEvents gets the same
    // text to resolve it. Modify answers true when it is refused, hence ASSERT_FALSE. The frm left
    // null shows that the name was resolved without a window; one that does come back is deleted
    // later so it doesn't leak.
    const auto type = [&](const char* field, const QString& text) {
        ASSERT_FALSE(rows.Modify(QString::fromLatin1(field), Variant::fromString(text)));
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        list.TextEvents(nullptr, QString::fromLatin1(field), text, rect, cancel, user, frm, mode);
        EXPECT_EQ(frm, nullptr) << field;
        if (frm)
            frm->deleteLater();
    };
    ASSERT_FALSE(rows.NewRecord());
    // Typed in lower case although the table has 'Grade', so the match must ignore case. The
    // category comes before its value because 'A' exists under both categories, and the key to
    // save depends on which one the row holds: V-A for C-PRD, V-ACC for C-ACC.
    type("CAT_NAME", QStringLiteral("grade"));
    type("F_CATVALUE", QStringLiteral("A"));
    // A plain column with nothing to look up, so Modify is enough. The apostrophe would end an SQL
    // literal early if the save did not quote the text.
    ASSERT_FALSE(rows.Modify(QStringLiteral("F_COMMENTS"), Variant::fromString(QStringLiteral("O'Hara's pick"))));
    ASSERT_EQ(rows.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The fields are joined with slashes: host P1, category C-PRD, value V-A, then the comment.
    // C-ACC or V-ACC in this row would mean that the account's category of the same name had been
    // taken.
    EXPECT_EQ(m_host.fixture().rows(QStringLiteral("SELECT F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS FROM TBLRECCAT")),
              QStringLiteral("P1/C-PRD/V-A/O'Hara's pick"));
    // The other product carries none; back on the first its row is read back as stored.
    m_product.ProductsRecordset.setAbsolutePosition(2);
    ASSERT_EQ(m_product.GetValue().displayText(), QStringLiteral("P2"));
    // Nothing reopens the list here. Moving the product's recordset is what makes the hosted list
    // read again, and that is the behaviour under test.
    EXPECT_EQ(rows.Rows(), 0);
    m_product.ProductsRecordset.setAbsolutePosition(1);
    ASSERT_EQ(rows.Rows(), 1);
    // The row was typed as 'grade' but reads back as 'Grade', the table's own spelling, because
    // the record holds the category's key and not the typed name.
    EXPECT_EQ(RecordController::valueOf(rows, QStringLiteral("CAT_NAME")).displayText(), QStringLiteral("Grade"));
    EXPECT_EQ(RecordController::valueOf(rows, QStringLiteral("F_CATVALUE")).displayText(), QStringLiteral("A"));
    // The list is a local that follows the fixture's product, so it is closed here, before it goes
    // out of scope and before TearDown closes its host.
    list.MyCloseRecordset();
}

TEST_F(ProductTabsTest, ANoteTypedOnAProductIsStoredOnItAsTypedAndReadWithItOnly)
{
    m_public.setHost(8, &m_product.ProductsRecordset);
    openOn("P1");
    ASSERT_EQ(m_public.MyOpenRecordset(8), 0);
    ClsRecordset& notes = m_public.NoteRecordset;
    EXPECT_EQ(notes.Rows(), 0);
    ASSERT_FALSE(notes.NewRecord()) << shown.join(u'\n').toStdString();
    // An apostrophe, a character outside ASCII and a percent sign in one text, which go wrong in
    // quoting, encoding and pattern or placeholder handling respectively. The same string is
    // compared with the stored column and with the value read back.
    const QString typed = QString::fromUtf8("Seal kit 'B' fits \xe6\xb3\xb5 100%");
    ASSERT_FALSE(notes.Modify(QStringLiteral("F_NOTE"), Variant::fromString(typed)));
    ASSERT_EQ(notes.UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    const QString key = m_public.GetValue().displayText();
    // The expected text is built by joining and not with arg, so the percent sign in the note is
    // left alone. 'P1' shows the host was filled in from the current product, and '1' that the
    // shared list stored it as shareable.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_HOSTRECID || '|' || F_SHAREABLE || '|' || F_NOTE FROM TBLNOTE WHERE F_NOTEID = '%1'")
                         .arg(key)),
              QStringLiteral("P1|1|") + typed);
    // The other product has none; back on the first it is there again.
    m_product.ProductsRecordset.setAbsolutePosition(2);
    ASSERT_EQ(m_product.GetValue().displayText(), QStringLiteral("P2"));
    EXPECT_EQ(notes.Rows(), 0);
    m_product.ProductsRecordset.setAbsolutePosition(1);
    ASSERT_EQ(notes.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(notes, QStringLiteral("F_NOTE")).displayText(), typed);
}

TEST_F(ProductTabsTest, TheNotesTabShowsTheProductOverItsPublicAndPersonalNotes)
{
    attachments::ClsNote personal(false);
    for (attachments::ClsNote* list : {&m_public, &personal})
        list->setHost(8, &m_product.ProductsRecordset);
    // P2 gets one shared and one personal note. N3 sits on P1 so that a list which ignored its
    // host would show two shared rows instead of one.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_NOTE) "
                                              "VALUES ('N1', 'P2', 1, %1, 'shared'), ('N2', 'P2', 0, %1, 'mine'), "
                                              "('N3', 'P1', 1, %1, 'other product')")
                                   .arg(kRunner)));
    // Each case pairs a denied right with whether New is offered. A null entry denies nothing;
    // 'denied' is tested for null before it is made into a string.
    const struct {
        const char* denied;
        bool adds;
    } cases[] = {{nullptr, true}, {"13,1,2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.denied ? c.denied : "every right");
        m_rights.denied = c.denied ? QStringList{QString::fromLatin1(c.denied)} : QStringList();
        // The product is closed and just its IDValue set, so it is the form's own load that must
        // open it at P2 and fill both note lists. Left open from the case before, it could hide a
        // form that opens nothing.
        m_product.MyCloseRecordset();
        m_product.IDValue = Variant::fromString(QStringLiteral("P2"));
        attachments::FrmAccountNotes form(QStringLiteral("FrmProductNotes"), &m_product, &m_public, &personal);
        accounts::test::showLoaded(form, QSize(900, 620));
        ASSERT_NE(form.Sheet(), nullptr);
        // Compares addresses: the sheet has to work on the very recordset that the note lists
        // follow, or moving in the sheet would leave the notes on the former product.
        EXPECT_EQ(form.Sheet()->SheetRecordset(), &m_product.ProductsRecordset);
        EXPECT_EQ(m_product.GetValue().displayText(), QStringLiteral("P2"));
        ASSERT_EQ(m_public.NoteRecordset.Rows(), 1);
        EXPECT_EQ(RecordController::valueOf(m_public.NoteRecordset, QStringLiteral("F_NOTE")).displayText(), QStringLiteral("shared"));
        ASSERT_EQ(personal.NoteRecordset.Rows(), 1);
        EXPECT_EQ(RecordController::valueOf(personal.NoteRecordset, QStringLiteral("F_NOTE")).displayText(), QStringLiteral("mine"));
        EXPECT_EQ(form.Sheet()->EditAddNew(), c.adds);
        // Unloaded inside the loop, while the product and both lists still exist, so that the next
        // case can load a new form over the same objects.
        form.Form_Unload();
    }
    personal.MyCloseRecordset();
}

// Answers the picture picker with the paths queued.
class QueuedPictures : public other::MdlProcess::PictureFileDialog {
public:
    // Hands out the queued paths first in, first out, one for each call, and nullopt once the
    // queue is empty. No real dialog opens, which would block the test.
    std::optional<QString> getOpenFileName(QWidget*, const QString&) override
    {
        if (paths.isEmpty())
            return std::nullopt;
        return paths.takeFirst();
    }
    QStringList paths;
};

TEST_F(ProductTabsTest, ThePicturesScreenAddsAndRemovesTheCurrentProductsPictureFiles)
{
    // Declared first so that it is destroyed last: the directory and the files in it are removed
    // when this goes out of scope, and the picture list has to read them before that.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto pictures = std::make_shared<QueuedPictures>();
    other::MdlProcess::setPictureFileDialog(pictures);
    // Each image is one solid colour and PNG loses nothing, so a single pixel tells which file is
    // shown. One of the names has a space in it, which must survive into the stored file name.
    for (const auto& [name, color] : {std::pair{"front.png", Qt::red}, std::pair{"side view.png", Qt::blue}}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(image.save(path, "PNG"));
        pictures->paths << path;
    }
    FrmProductPictures::registerScreen(&m_product);
    const auto factory = screens::ScreenRegistry::instance().factory(QStringLiteral("FrmProductPictures"));
    ASSERT_TRUE(bool(factory));
    // The key is set before the factory makes the screen, so the screen loads at P2, the second
    // product, and not simply at the first row.
    m_product.IDValue = Variant::fromString(QStringLiteral("P2"));
    std::unique_ptr<screens::ChildForm> made = factory();
    // The factory answers the base ChildForm. The cast gives null for any other screen, so this
    // also checks that the name is registered to the right class.
    auto* form = qobject_cast<FrmProductPictures*>(made.get());
    ASSERT_NE(form, nullptr);
    accounts::test::showLoaded(*form, QSize(900, 620));
    ASSERT_NE(form->Sheet(), nullptr);
    EXPECT_EQ(form->Sheet()->SheetRecordset(), &m_product.ProductsRecordset);
    EXPECT_EQ(form->ProductImage1()->CurrentProductID(), QStringLiteral("P2"));
    EXPECT_FALSE(form->ProductImage1()->Locked());
    EXPECT_EQ(form->ProductImage1()->Caption(), QStringLiteral("Product Pictures"));

    // The Records menu's Add New Record on the image opens the picture list.
    form->activateWindow();
    form->ProductImage1()->setFocus();
    // Activation and focus may take effect only after events are handled, so the status is polled
    // until it is 1. Running the command straight away could find the image without focus.
    QTRY_COMPARE(form->GetControlStatus(QStringLiteral("Add New Record")), 1);
    form->FrmChildCommand(QStringLiteral("Add New Record"));
    other::FrmListView* list = other::FrmListView::current();
    ASSERT_NE(list, nullptr);
    // An image without a picture gives an invalid QColor, so 'no picture' can be compared like a
    // colour and pixelColor is not called on a null image.
    const auto shownColour = [form] {
        const QImage& picture = form->ProductImage1()->picture();
        return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
    };
    EXPECT_FALSE(shownColour().isValid()) << "the product has no picture yet";
    // Each picture added shows in the screen at once.
    list->mnuAdd_Click();
    EXPECT_EQ(shownColour(), QColor(Qt::red));
    // The screen moves on to the picture just added, blue, although red is still in the list; the
    // row count below shows that both were kept.
    list->mnuAdd_Click();
    EXPECT_EQ(shownColour(), QColor(Qt::blue));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(list->model()->rowCount(), 2);
    // The inner SELECT sorts the names before they are joined, so the result doesn't hang on
    // insertion order. 'front.png' is stored in F_FNAME as 'front', without its extension.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_FNAME, '|') FROM (SELECT f.F_FNAME FROM TBLFILE f JOIN TBLPRDPICTURE p "
                                    "ON p.F_FILEID = f.F_FILEID WHERE p.F_PRDID = 'P2' ORDER BY f.F_FNAME) AS T")),
              QStringLiteral("front|side view"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDPICTURE WHERE F_PRDID = 'P1'")), QStringLiteral("0"));
    // One removed: its file row goes with it.
    list->selectKeys({list->keys().first()});
    list->mnuDelete_Click();
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(shownColour(), QColor(Qt::blue)) << "the first picture left";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPRDPICTURE WHERE F_PRDID = 'P2'")), QStringLiteral("1"));
    // Counts files that no product picture refers to, over the whole table. Deleting just the link
    // row would leave front's file behind and make this 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFILE f WHERE NOT EXISTS (SELECT 1 FROM TBLPRDPICTURE p "
                                    "WHERE p.F_FILEID = f.F_FILEID)")),
              QStringLiteral("0"));
    // The list window goes before the screen it was opened from, as its add and delete still act
    // on that screen's image.
    other::FrmListView::unload();
    form->Form_Unload();
    // The screen opened again shows the product's first picture; moving to a product without one
    // clears it, and back shows it again.
    std::unique_ptr<screens::ChildForm> again = factory();
    auto* shownAgain = qobject_cast<FrmProductPictures*>(again.get());
    ASSERT_NE(shownAgain, nullptr);
    accounts::test::showLoaded(*shownAgain, QSize(900, 620));
    ClsRecordset& products = m_product.ProductsRecordset;
    // Finds a product's row by its key, counting from 1, and answers 0 when it isn't there. The
    // loop below therefore needs no assumption about the order of the rows.
    const auto rowOf = [&products](const char* key) {
        for (qint32 row = 1; row <= products.Rows(); ++row) {
            if (records::RecordController::valueOf(products, QStringLiteral("F_PRDID"), row).displayText() == QLatin1String(key))
                return row;
        }
        return 0;
    };
    // Goes P2, P1, P2: blue, nothing, blue. The middle step catches an image that keeps the former
    // product's picture, and the last one an image that stays empty once cleared.
    for (const auto& [product, colour] :
         {std::pair{"P2", QColor(Qt::blue)}, std::pair{"P1", QColor()}, std::pair{"P2", QColor(Qt::blue)}}) {
        SCOPED_TRACE(product);
        ASSERT_GT(rowOf(product), 0);
        products.setAbsolutePosition(rowOf(product));
        EXPECT_EQ(shownAgain->ProductImage1()->CurrentProductID(), QLatin1String(product));
        const QImage& picture = shownAgain->ProductImage1()->picture();
        EXPECT_EQ(picture.isNull() ? QColor() : picture.pixelColor(0, 0), colour);
    }
    shownAgain->Form_Unload();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // The registration was given a pointer to the fixture's product, so it is withdrawn before
    // that product is destroyed. Passing null empties the entry, as the next check shows.
    FrmProductPictures::registerScreen(nullptr);
    EXPECT_FALSE(bool(screens::ScreenRegistry::instance().factory(QStringLiteral("FrmProductPictures"))));
}

TEST_F(ProductTabsTest, ThePicturesScreenFollowsTheProductRights)
{
    // Each row after the first denies one right and expects one effect: New and Copy off, Delete
    // off, or the image locked. The other columns stay as they were, which shows that the rights
    // don't spill over into each other.
    const struct {
        const char* denied;
        bool adds;
        bool deletes;
        bool locked;
    } cases[] = {{nullptr, true, true, false},
                 {"13,1,2", false, true, false},
                 {"13,1,4", true, false, false},
                 {"13,1,5", true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.denied ? c.denied : "every right");
        m_rights.denied = c.denied ? QStringList{QString::fromLatin1(c.denied)} : QStringList();
        FrmProductPictures form(&m_product);
        accounts::test::showLoaded(form, QSize(900, 620));
        ASSERT_NE(form.Sheet(), nullptr);
        EXPECT_EQ(form.Sheet()->EditAddNew(), c.adds);
        EXPECT_EQ(form.Sheet()->EditCopy(), c.adds);
        EXPECT_EQ(form.Sheet()->EditDelete(), c.deletes);
        EXPECT_EQ(form.ProductImage1()->Locked(), c.locked);
        // On the image, Add New Record and Delete Record (the picture list's) follow the right to
        // change products.
        form.activateWindow();
        form.ProductImage1()->setFocus();
        // Waits for the focus itself and not for a status, because the locked case expects 0,
        // which a form whose image has no focus yet might answer too.
        QTRY_VERIFY(form.ProductImage1()->hasFocus());
        for (const char* word : {"Add New Record", "Delete Record"})
            EXPECT_EQ(form.GetControlStatus(QLatin1String(word)), c.locked ? 0 : 1) << word;
        form.Form_Unload();
    }
}

// Another user over the server's read scope: the catalogue is every user's, and so are a product's
// public notes, but not the runner's personal ones; the competitors are accounts, listed only to
// whoever may read the account.
class ProductScopeTest : public accounts::test::AccountsServerTest {
protected:
    ProductScopeTest() : AccountsServerTest(true) {}
    void SetUp() override
    {
        // Checked before the first ASSERT, so a host without a usable openssl skips the test with
        // its reason instead of failing it.
        if (m_host.problem().contains(QLatin1String("openssl")))
            GTEST_SKIP() << m_host.problem().toStdString();
        ASSERT_TRUE(m_host.execute(datahost::test::DataHostFixture::everyRight(QString::number(kRunner), QStringLiteral("7"))));
        AccountsServerTest::SetUp();
    }
    // Reads one column of a server list as the user behind the given data center, sorted so that
    // the row order doesn't matter. It uses EXPECT because ASSERT can't be used in a function that
    // returns a value. An unknown column gives index -1 and so an empty list.
    static QStringList column(client::MdlDataCenter& dc, qint32 list, const QString& master, const char* name)
    {
        Recordset rs;
        EXPECT_EQ(dc.DCenterOpenRecordsetByID(rs, list, {}, {}, {}, master), 0) << list;
        QStringList out;
        const int at = rs.fieldIndex(QString::fromLatin1(name));
        for (int row = 0; at >= 0 && row < rs.recordCount(); ++row)
            out << rs.value(row, at).displayText();
        out.sort();
        return out;
    }
};

TEST_F(ProductScopeTest, AnotherUserReadsTheCatalogueAndPublicNotesButNeitherPersonalNotesNorUnreadableCompetitors)
{
    const QString rival = addAccount(QStringLiteral("Rival & Sons"), kRunner);
    // P1 belongs to no account, while R1 is a competitor's product tied to the rival account.
    // Carol should still see both in the catalogue; it is the account behind R1 that she may not
    // read.
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ACCID, F_ISCOMPETITOR) VALUES "
                                              "('P1', 'Alpha pump', NULL, 0), ('R1', 'Rival pump', '%1', 1)")
                                   .arg(rival)));
    ASSERT_TRUE(m_host.execute(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_NOTE) "
                                              "VALUES ('N1', 'P1', 1, %1, 'public'), ('N2', 'P1', 0, %1, 'mine')")
                                   .arg(kRunner)));
    auto carol = remoteLogin(QStringLiteral("carol"), datahost::test::kCarolPassword, datahost::test::kCarol);
    ASSERT_TRUE(carol);
    // The runner reads both notes, 'mine' sorting before 'public'. This comes first so that the
    // single note Carol gets below is known to be a narrowed result and not a missing row.
    EXPECT_EQ(column(*m_dc, 1206, QStringLiteral("P1"), "F_NOTE"), (QStringList{QStringLiteral("mine"), QStringLiteral("public")}));
    EXPECT_EQ(column(*carol, 1206, QStringLiteral("P1"), "F_NOTE"), QStringList{QStringLiteral("public")});
    EXPECT_EQ(column(*carol, 902, {}, "F_PRDID"), (QStringList{QStringLiteral("P1"), QStringLiteral("R1")}));
    // The runner's row proves that the list, the column and the competitor are there, so the empty
    // answer for Carol on the next line means the account was withheld from her.
    EXPECT_EQ(column(*m_dc, 1208, {}, "F_ACCSNAME"), QStringList{QStringLiteral("Rival & Sons")});
    EXPECT_EQ(column(*carol, 1208, {}, "F_ACCSNAME"), QStringList());
}

} // namespace
} // namespace qv::products::test
