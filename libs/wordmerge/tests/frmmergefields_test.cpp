// The merge-field editor window and ClsWord, offscreen: the events a listener sees for a run that
// works, a template that cannot be read and an empty path; the tree's pictures and the pop-up
// menu's rules; a field put where the preview was clicked, a "Grid" and a "List" group inserted,
// each saved at once and read back by python-docx and a headless office converter; a change saved
// by another program read in and never written over. QUORVEL_SCREENSHOT_DIR=folder keeps pictures
// of the window and its menu in both languages.
#include "docxtesting.h"

#include "clsword.h"
#include "mergeicons.h"
#include "templatefile.h"
#include "templatepreview.h"

#include "connection.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "wordbookmarks.h"
#include "worddocument.h"
#include "wordmailmerge.h"
#include "wordselection.h"
#include "wordtable.h"
#include "wordtext.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace qv::wordmerge {
namespace {

// The fourth object has the type 'Report', so the filter ObjectType='AutoCorr' leaves three
// objects in the tree. IsGroup -1 makes an object a group with its own GroupName and a GroupType
// of 'Grid' or 'List'. Names differ on purpose where tests must tell them apart: the object
// "Contacts" has the group name "ContactList", and the field "ListName" has the English caption
// "Name". Code is the one field with Display 0, so it starts unselected and its column is left out
// of an inserted table.
const char* const kCatalogue = R"(
CREATE TABLE MergeObject (ObjectID INTEGER, ObjectName TEXT, EnglishObjectName TEXT, ChineseObjectName TEXT,
                          IsGroup INTEGER, GroupName TEXT, GroupType TEXT, ObjectSort INTEGER, ObjectType TEXT);
CREATE TABLE MergeFields (HostID INTEGER, IsValid INTEGER, Sort INTEGER, Name TEXT, EnglishName TEXT,
                          ChineseName TEXT, FieldName TEXT, FieldType, FieldSize INTEGER, NumType INTEGER,
                          DateType INTEGER, Format TEXT, Display INTEGER, AdditionFields TEXT);
INSERT INTO MergeObject VALUES
  (1, 'Contact',    'Contact',      '联系人',     0,  NULL,          NULL,   1, 'AutoCorr'),
  (2, 'OrderLines', 'Order lines',  '订单明细',   -1, 'OrderLines',  'Grid', 2, 'AutoCorr'),
  (3, 'Contacts',   'Contact list', '联系人列表', -1, 'ContactList', 'List', 3, 'AutoCorr'),
  (4, 'Elsewhere',  'Elsewhere',    '别处',       0,  NULL,          NULL,   4, 'Report');
INSERT INTO MergeFields VALUES
  (1, -1, 1, 'ContactName', 'ContactName', '联系人姓名', 'F_NAME', 3, 32, 0, 0, NULL, -1, NULL),
  (1, -1, 2, 'Email', 'Email', '电子邮件', 'F_EMAIL', 3, 32, 0, 0, NULL, -1, NULL),
  (2, -1, 1, 'Product', 'Product', '产品', 'F_PRODUCT', 3, 20, 0, 0, NULL, -1, NULL),
  (2, -1, 2, 'Code', 'Code', '编码', 'F_CODE', 3, 10, 0, 0, NULL, 0, NULL),
  (2, -1, 3, 'Amount', 'Amount', '金额', 'F_AMOUNT', 4, 20, 1, 0, NULL, -1, NULL),
  (3, -1, 1, 'ListName', 'Name', '姓名', 'F_NAME', 3, 20, 0, 0, NULL, -1, NULL),
  (3, -1, 2, 'Phone', 'Phone', '电话', 'F_PHONE', 3, 20, 0, 0, NULL, -1, NULL);
)";

// Records ClsWord's events by number.
class EventRecorder : public ClsWordListener {
public:
    // The numbers follow the order of the callbacks below, 1 to 3 for loading and 4 to 6 for
    // unloading. A run that works and is then closed gives 1, 2, 4, 5, 6; no test here expects a
    // 3.
    QList<int> events;
    void ChildFormLoadBefore(bool&) override { events.append(1); }
    void ChildFormLoad() override { events.append(2); }
    void ChildFormLoadAfter() override { events.append(3); }
    void ChildFormUnloadBefore(bool& Cancel) override
    {
        events.append(4);
        Cancel = true; // ignored: the template is closed already
    }
    void ChildFormUnload() override { events.append(5); }
    void ChildFormUnloadAfter() override { events.append(6); }
};

// The order of the fields matters, because C++ destroys them from last to first. The message box
// port goes before the recorder it was built from, and m_word goes before the listener and the
// connection that were handed to it by address. The temporary folder goes last, when nothing has
// files in it any more.
class MergeFieldsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        // Setting QUORVEL_KEEP_TEST_FILES to any text keeps the folder after the run, so that the
        // made .docx files can be looked at.
        m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("QUORVEL_KEEP_TEST_FILES"));
        db::Connection::Options options;
        options.path = m_dir.filePath(QStringLiteral("base.db"));
        options.create = true;
        m_connection = db::Connection::open(options).value();
        // A failed ASSERT in SetUp makes googletest skip the test's body but still run TearDown,
        // which therefore cannot count on a window being there.
        ASSERT_TRUE(m_connection->executeScript(QString::fromUtf8(kCatalogue)).ok());
        m_path = m_dir.filePath(QStringLiteral("template.docx"));
        ASSERT_TRUE(testing::packFolder(testing::dataPath(QStringLiteral("template")), m_path));
        m_word.addListener(&m_events);
        // Replaces the hand-over to the desktop for the whole process with one that only notes the
        // path. The lambda holds this, so TearDown has to take it out again before the fixture is
        // gone.
        setDesktopOpener([this](const QString& path) {
            m_opened.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The window is null after a refused, cancelled or failed run. An open one is closed here,
        // while its listener, connection and files still exist.
        if (m_word.window())
            m_word.window()->close();
        setDesktopOpener(nullptr);
        text::setLanguageOverride(std::nullopt);
    }

    // Opens the packed template with the usual filter and keeps the document in m_document. A
    // failure is only noted here, so callers check the returned window with ASSERT_TRUE before
    // using it.
    FrmMergeFields* open()
    {
        m_document = m_word.ShowWordAndMergeFieldList(m_connection.get(), QStringLiteral("ObjectType='AutoCorr'"), m_path);
        EXPECT_TRUE(m_document);
        return m_word.window();
    }
    QTreeWidgetItem* node(const char* key) { return m_word.window()->node(QString::fromUtf8(key)); }
    // The rectangle is in viewport coordinates, so the item is scrolled into view first; otherwise
    // the click could land outside the visible part. The clicks go to the viewport for the same
    // reason, as it is the widget that receives a tree's mouse events.
    QPoint centre(QTreeWidgetItem* item)
    {
        QTreeWidget* tree = m_word.window()->tvMergeFields();
        tree->scrollToItem(item);
        return tree->visualItemRect(item).center();
    }
    void rightClick(QTreeWidgetItem* item)
    {
        QTest::mouseClick(m_word.window()->tvMergeFields()->viewport(), Qt::RightButton, {}, centre(item));
    }
    void leftClick(QTreeWidgetItem* item)
    {
        QTest::mouseClick(m_word.window()->tvMergeFields()->viewport(), Qt::LeftButton, {}, centre(item));
    }
    void doubleClick(QTreeWidgetItem* item)
    {
        // As a mouse sends it: press, release, the double-click's press, release.
        QWidget* viewport = m_word.window()->tvMergeFields()->viewport();
        // Worked out once, so that all four events hit the same point even if the tree unfolds or
        // scrolls between them.
        const QPoint at = centre(item);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    // Clicks the preview in the middle of the first character of text.
    void clickPreviewAt(const QString& text)
    {
        TemplatePreview* preview = m_word.window()->preview();
        const int at = preview->positionOfText(text);
        // In a helper, ASSERT_GE leaves only the helper: the test itself goes on, without the
        // click, and is marked as failed.
        ASSERT_GE(at, 0) << text.toStdString() << " in " << preview->toPlainText().toStdString();
        // The point is moved two pixels to the left. The tests count on the place falling before
        // the text: a click at "regards" puts the field between "Kind " and "regards".
        QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, preview->pointOfCharacter(at) - QPoint(2, 0));
    }
    // Does nothing unless QUORVEL_SCREENSHOT_DIR is set, so the tests that call it need no check
    // of their own.
    void screenshot(QWidget* widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        EXPECT_TRUE(widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
    // Reads the file afresh instead of asking m_document, so a field shows up here only once it
    // has been saved. The codes come in document order, not in the order of insertion, and without
    // the blanks around them. The field index starts at 1.
    QStringList codesOnDisk() const
    {
        auto saved = docx::WordDocument::open(m_path).value();
        QStringList codes;
        for (int i = 1; i <= saved->mailMergeFields().count(); ++i)
            codes.append(saved->mailMergeFields().item(i).value().code().trimmed());
        return codes;
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<db::Connection> m_connection;
    EventRecorder m_events;
    ClsWord m_word;
    WordDoc m_document;
    QStringList m_opened;
    // Shared between the tests, which read the records, and the port below, which sends message
    // boxes here instead of to the screen.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
};

TEST_F(MergeFieldsWindowTest, EventsComeInTheSystemsOrderForARunThatWorks)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(m_events.events, (QList<int>{1, 2}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_word.WordDoument().value(), m_document);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Merge Fields"));

    window->close();
    // The recorder sets Cancel to true in event 4, yet 5 and 6 still follow and the window goes.
    EXPECT_EQ(m_events.events, (QList<int>{1, 2, 4, 5, 6}));
    EXPECT_FALSE(window->isVisible());
    // The window holds no document once closed.
    EXPECT_EQ(m_word.WordDoument().value(), nullptr);
    // Asking a closed window for its document is still a successful call with a null value, but it
    // also shows this message. The earlier call on the open window added no record, hence exactly
    // one.
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("Word document isn't a available object!"));
}

TEST_F(MergeFieldsWindowTest, ATemplateThatCannotBeReadUnloadsTheWindowBeforeTheLoadReport)
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.docx"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no package");
    file.close();
    EXPECT_EQ(m_word.ShowWordAndMergeFieldList(m_connection.get(), QStringLiteral("ObjectType='AutoCorr'"), broken), nullptr);
    // The load begins (1), the window is unloaded in full (4, 5, 6), and only then does the load
    // report (2) arrive. A listener must therefore not take event 2 as proof that a window exists.
    EXPECT_EQ(m_events.events, (QList<int>{1, 4, 5, 6, 2}));
    EXPECT_EQ(m_word.window(), nullptr);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    // With no window at all the call fails, unlike after a normal close, where it succeeds with a
    // null document.
    EXPECT_FALSE(m_word.WordDoument().ok());
}

TEST_F(MergeFieldsWindowTest, AnEmptyPathOrAnUnreadableCatalogueRaisesNoEvent)
{
    // The path is refused before event 1 is raised, and the user is told by a message box.
    EXPECT_EQ(m_word.ShowWordAndMergeFieldList(m_connection.get(), QString(), QString()), nullptr);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("ZKPWord"));
    EXPECT_EQ(m_boxes->records().first().request.text, QStringLiteral("The file name can't be null!"));
    EXPECT_EQ(m_boxes->records().first().request.icon, ui::MessageIcon::Critical);

    m_boxes->clear();
    // The filter is SQL on the MergeObject table, so an unknown column makes the query fail
    // although the template is fine. This too happens before event 1.
    EXPECT_EQ(m_word.ShowWordAndMergeFieldList(m_connection.get(), QStringLiteral("NoSuchColumn = 1"), m_path), nullptr);
    EXPECT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_events.events.isEmpty());
}

TEST_F(MergeFieldsWindowTest, ACancelledRunOpensNoWindowAndAFailedRunEndsAnOpenTemplatesSession)
{
    struct Canceller : ClsWordListener {
        void ChildFormLoadBefore(bool& Cancel) override { Cancel = true; }
    } canceller;
    // Added after m_events, which has noted event 1 by the time the run is cancelled. Nothing
    // follows it: no load, and no unload either, as no window was made.
    m_word.addListener(&canceller);
    EXPECT_EQ(m_word.ShowWordAndMergeFieldList(m_connection.get(), QString(), m_path), nullptr);
    EXPECT_EQ(m_word.window(), nullptr);
    EXPECT_EQ(m_events.events, QList<int>{1});
    // The object lives on this test's stack while m_word outlives the test's body, so it has to be
    // taken out. Left in, it would also cancel the next run.
    m_word.removeListener(&canceller);

    // A run that fails while a window is open closes that window's template.
    m_events.events.clear();
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    // On its own an empty path raises no event, so 4, 5 and 6 in the list come from the window
    // that was open. The old pointer can still be asked afterwards: the window is unloaded and
    // hidden, not deleted.
    EXPECT_EQ(m_word.ShowWordAndMergeFieldList(m_connection.get(), QString(), QString()), nullptr);
    EXPECT_EQ(m_events.events, (QList<int>{1, 2, 4, 5, 6}));
    EXPECT_FALSE(window->isLoaded());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MergeFieldsWindowTest, TheTreeShowsEachKindOfNodeWithItsPicture)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    QTreeWidget* tree = window->tvMergeFields();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    struct Expected {
        const char* key;
        const char* text;
        const char* image;
    };
    // The picture follows from the kind of the parent and from Display. In the Grid group Product
    // (-1) is selected and Code (0) is not; ListName also has -1 but belongs to a List group, so
    // it gets the plain "nodechild", like the fields of an ordinary object.
    for (const Expected& e : {Expected{"Contact", "Contact", "nodeparentclose"}, {"ContactName", "ContactName", "nodechild"},
                              {"OrderLines", "Order lines", "nodeparentgrid"}, {"Product", "Product", "nodechildselect"},
                              {"Code", "Code", "nodechildnoselect"}, {"Contacts", "Contact list", "nodeparentlist"},
                              {"ListName", "Name", "nodechild"}}) {
        SCOPED_TRACE(e.key);
        QTreeWidgetItem* item = node(e.key);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(0), QString::fromUtf8(e.text));
        EXPECT_EQ(FrmMergeFields::imageKey(item), QString::fromUtf8(e.image));
    }
    // An ordinary object's folder opens and closes with it; groups keep their pictures.
    node("Contact")->setExpanded(true);
    node("OrderLines")->setExpanded(true);
    EXPECT_EQ(FrmMergeFields::imageKey(node("Contact")), QStringLiteral("nodeparentopen"));
    EXPECT_EQ(FrmMergeFields::imageKey(node("OrderLines")), QStringLiteral("nodeparentgrid"));
    node("Contact")->setExpanded(false);
    EXPECT_EQ(FrmMergeFields::imageKey(node("Contact")), QStringLiteral("nodeparentclose"));
    // A key without a picture would only show as a gap in the tree, so all seven keys are tried,
    // including "nodeparentopen", which no node has at the start.
    for (const char* key : {"nodechild", "nodechildselect", "nodechildnoselect", "nodeparentlist", "nodeparentgrid",
                            "nodeparentopen", "nodeparentclose"})
        EXPECT_FALSE(mergeTreeIcon(QString::fromUtf8(key)).isNull()) << key;
}

TEST_F(MergeFieldsWindowTest, ClickingAFieldOfAGridGroupChoosesWhetherItBecomesAColumn)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    for (QTreeWidgetItem* top : {node("Contact"), node("OrderLines"), node("Contacts")})
        top->setExpanded(true);
    // These are the objects behind the nodes. The test follows the picture and display() side by
    // side, because the picture is what the user sees and display() is what decides the columns.
    const auto group = window->Merge_MergeTree->Item(Variant::fromString(QStringLiteral("OrderLines"))).value();
    const auto code = group->Item(Variant::fromString(QStringLiteral("Code"))).value();
    // Code starts at Display 0, so the first click selects it and the second takes it back.
    leftClick(node("Code"));
    EXPECT_EQ(FrmMergeFields::imageKey(node("Code")), QStringLiteral("nodechildselect"));
    EXPECT_TRUE(code->display());
    leftClick(node("Code"));
    EXPECT_EQ(FrmMergeFields::imageKey(node("Code")), QStringLiteral("nodechildnoselect"));
    EXPECT_FALSE(code->display());

    const auto list = window->Merge_MergeTree->Item(Variant::fromString(QStringLiteral("Contacts"))).value();
    // Outside a Grid group the same click changes neither the picture nor display().
    leftClick(node("ListName"));
    EXPECT_EQ(FrmMergeFields::imageKey(node("ListName")), QStringLiteral("nodechild"));
    EXPECT_TRUE(list->Item(Variant::fromString(QStringLiteral("ListName"))).value()->display());
}

TEST_F(MergeFieldsWindowTest, TheMenuIsEnabledByTheNodeAndAGroupGoesInOnlyOnce)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    for (QTreeWidgetItem* top : {node("Contact"), node("OrderLines"), node("Contacts")})
        top->setExpanded(true);
    // One menu serves every node, and each right click sets its two items anew. An object allows
    // neither, a field only the first, and a group only the second as long as it is not in the
    // template.
    QMenu* menu = window->MergeField();

    rightClick(node("Contact"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(window->mnu_InsertField()->isEnabled());
    EXPECT_FALSE(window->mnu_InsertGroupFields()->isEnabled());
    // Hidden by hand after each step. Without it the check further down that a click beside the
    // nodes opens no menu would see the menu of an earlier click.
    menu->hide();

    rightClick(node("Email"));
    EXPECT_TRUE(window->mnu_InsertField()->isEnabled());
    EXPECT_FALSE(window->mnu_InsertGroupFields()->isEnabled());
    menu->hide();

    // Beside the nodes: no menu.
    QTest::mouseClick(window->tvMergeFields()->viewport(), Qt::RightButton, {},
                      QPoint(5, window->tvMergeFields()->viewport()->height() - 5));
    EXPECT_FALSE(menu->isVisible());

    rightClick(node("OrderLines"));
    EXPECT_FALSE(window->mnu_InsertField()->isEnabled());
    ASSERT_TRUE(window->mnu_InsertGroupFields()->isEnabled());
    window->mnu_InsertGroupFields()->trigger();
    menu->hide();
    // Two columns for three fields: Code has Display 0 and is left out. The codes are read from
    // the file, so the group was saved without a separate step.
    EXPECT_EQ(codesOnDisk(), (QStringList{QStringLiteral("MERGEFIELD Product"), QStringLiteral("MERGEFIELD Amount")}));

    // Now the bookmark is in the template: the item is off and the table is selected.
    m_document->selection().setRange(docx::Range::at(docx::wml::paragraphStart(m_document->body()->children(docx::wml::P).at(0))));
    // The selection now stands at the start of the first paragraph, so the table found selected
    // below can only come from this right click.
    rightClick(node("OrderLines"));
    EXPECT_FALSE(window->mnu_InsertGroupFields()->isEnabled());
    EXPECT_EQ(m_document->selection().tables().value(), m_document->tables().items());
    menu->hide();
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(MergeFieldsWindowTest, ADoubleClickOnAGroupInsertsNothing)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    // Taken after the window has opened, so that only the double clicks can make a difference. The
    // hash shows a change in the file, the count of fields below a change held in memory alone.
    const QByteArray before = TemplateFile::contentHash(m_path);
    doubleClick(node("OrderLines"));
    doubleClick(node("Contact"));
    EXPECT_EQ(TemplateFile::contentHash(m_path), before);
    EXPECT_EQ(m_document->mailMergeFields().count(), 0);
}

TEST_F(MergeFieldsWindowTest, FieldsAndGroupsGoInWhereThePreviewWasClickedAndAreSavedAtOnce)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    for (QTreeWidgetItem* top : {node("Contact"), node("OrderLines"), node("Contacts")})
        top->setExpanded(true);

    // A field before "regards".
    clickPreviewAt(QStringLiteral("regards"));
    // A click in the preview moves the selection of the document itself, and insertions go where
    // that selection is. Index 2 is the third paragraph, "Kind regards".
    const docx::Range place = m_document->selection().range();
    EXPECT_TRUE(place.isCollapsed());
    EXPECT_EQ(place.start.paragraph, m_document->body()->children(docx::wml::P).at(2));
    doubleClick(node("ContactName"));
    // innerText also holds the field's code with a blank on each side, which gives the two blanks
    // after "Kind". The preview shows only the result, "«ContactName»".
    EXPECT_EQ(m_document->body()->children(docx::wml::P).at(2)->innerText(),
              QStringLiteral("Kind  MERGEFIELD ContactName «ContactName»regards"));
    EXPECT_EQ(codesOnDisk(), QStringList{QStringLiteral("MERGEFIELD ContactName")});
    EXPECT_TRUE(window->preview()->toPlainText().contains(QStringLiteral("Kind «ContactName")));

    // A table at the end of "Contacts: ", then the list on the line after it.
    clickPreviewAt(QStringLiteral("Kind"));
    rightClick(node("OrderLines"));
    window->mnu_InsertGroupFields()->trigger();
    window->MergeField()->hide();
    // No click in the preview comes before this one: the list goes in where the insertion of the
    // table left the selection.
    rightClick(node("Contacts"));
    ASSERT_TRUE(window->mnu_InsertGroupFields()->isEnabled());
    window->mnu_InsertGroupFields()->trigger();
    window->MergeField()->hide();
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // The list's field goes in by its key ("ListName"), the same in every language; its caption
    // ("Name") is only what the tree shows.
    EXPECT_EQ(codesOnDisk(), (QStringList{QStringLiteral("MERGEFIELD Product"), QStringLiteral("MERGEFIELD Amount"),
                                          QStringLiteral("MERGEFIELD ListName"), QStringLiteral("MERGEFIELD ContactName")}));
    const QString preview = window->preview()->toPlainText();
    // The preview marks a group by its group name, so "Contacts" appears as "[ContactList". The
    // closing bracket is not part of the check.
    for (const char* shown : {"[OrderLines", "«Product»", "«Amount»", "[ContactList", "«ListName»", "«ContactName»"})
        EXPECT_TRUE(preview.contains(QString::fromUtf8(shown))) << shown << " in\n" << preview.toStdString();
    screenshot(window, QStringLiteral("mergefields-en"));

    // Without python-docx this block is passed over and the test goes on; the same holds for the
    // converter below.
    if (auto read = testing::readWithPythonDocx(m_path)) {
        const QJsonArray cells = read->value(QStringLiteral("tables")).toArray().at(0).toArray();
        // The first row holds the captions of the displayed fields, the second their merge fields,
        // which python-docx reads as the results in «».
        EXPECT_EQ(cells, QJsonDocument::fromJson(R"([["Product","Amount"],["«Product»","«Amount»"]])").array());
        bool numbered = false;
        for (const QJsonValue& p : read->value(QStringLiteral("paragraphs")).toArray())
            numbered = numbered || p.toObject().value(QStringLiteral("numbered")).toBool();
        EXPECT_TRUE(numbered);
    }
    if (auto text = testing::convertToPdfText(m_path, m_dir.path())) {
        for (const char* expected : {"Quarterly offer", "Product", "«Amount»", "«ListName»", "«ContactName»"})
            EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected << " in\n" << text->toStdString();
    }

    // "Open in Word Processor" hands the file to the desktop.
    window->openButton()->click();
    EXPECT_EQ(m_opened, QStringList{m_path});
}

TEST_F(MergeFieldsWindowTest, AChangeSavedByAnotherProgramIsReadInAndNeverWrittenOver)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    node("Contact")->setExpanded(true);
    // Plays the other program: a second document object on the same file appends a field to the
    // last paragraph and saves, without the window knowing. InsertMergeFieldAtSelection answers
    // false when it worked. The ASSERTs leave only the lambda, not the test.
    const auto saveOutside = [this](const QString& field) {
        auto other = docx::WordDocument::open(m_path).value();
        docx::XmlNode* last = other->body()->children(docx::wml::P).last();
        other->selection().setRange(docx::Range::at(docx::wml::paragraphEnd(last)));
        ASSERT_FALSE(InsertMergeFieldAtSelection(field, other.get()));
        ASSERT_TRUE(other->save().ok());
    };

    // The watcher reads a change in.
    saveOutside(QStringLiteral("Signature"));
    // qWaitFor runs the event loop, without which the news of the changed file could not arrive.
    // It returns as soon as the field is there and gives up after five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_document->mailMergeFields().count() == 1; }, 5000));
    EXPECT_TRUE(window->preview()->toPlainText().contains(QStringLiteral("«Signature»")));
    EXPECT_TRUE(m_boxes->records().isEmpty());

    // A change not read in yet stops the insertion: the file keeps it, the user is told.
    saveOutside(QStringLiteral("Title"));
    // Follows the outside save without a wait, so the window still holds the state with one field
    // while the file has two.
    doubleClick(node("Email"));
    EXPECT_EQ(codesOnDisk(), (QStringList{QStringLiteral("MERGEFIELD Signature"), QStringLiteral("MERGEFIELD Title")}));
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records().first().request.text.startsWith(QStringLiteral("The template was changed by another program")));
    // The refused insertion has read the file in, with no further wait: Signature and Title are
    // both there. Because of this the same double click works the second time.
    EXPECT_EQ(m_document->mailMergeFields().count(), 2);

    // The next insertion builds on what the other program saved.
    doubleClick(node("Email"));
    // Email comes first because the outside program added its fields at the end of the last
    // paragraph, behind the place where the window inserts.
    EXPECT_EQ(codesOnDisk(), (QStringList{QStringLiteral("MERGEFIELD Email"), QStringLiteral("MERGEFIELD Signature"),
                                          QStringLiteral("MERGEFIELD Title")}));
}

TEST_F(MergeFieldsWindowTest, ChineseCaptionsFontsAndNames)
{
    // Has to come before open(), as the window takes its captions while it is being built. The
    // nodes are still found by their English keys, which do not depend on the language.
    text::setLanguageOverride(text::Language::Chinese);
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("合并域字段"));
    EXPECT_EQ(window->mnu_InsertField()->text(), QStringLiteral("添加字段"));
    EXPECT_EQ(window->mnu_InsertGroupFields()->text(), QStringLiteral("添加字段组"));
    EXPECT_EQ(window->openButton()->text(), QStringLiteral("在文字处理程序中打开"));
    EXPECT_EQ(node("OrderLines")->text(0), QStringLiteral("订单明细"));
    EXPECT_EQ(window->tvMergeFields()->font().pointSize(), 9);

    for (QTreeWidgetItem* top : {node("Contact"), node("OrderLines"), node("Contacts")})
        top->setExpanded(true);
    clickPreviewAt(QStringLiteral("Kind"));
    rightClick(node("OrderLines"));
    window->mnu_InsertGroupFields()->trigger();
    window->MergeField()->hide();
    // This click comes after the table is in, so it changes only Product's picture in the tree.
    leftClick(node("Product"));
    screenshot(window, QStringLiteral("mergefields-zh"));
    rightClick(node("ContactName"));
    screenshot(window->MergeField(), QStringLiteral("mergefields-menu-zh"));
    window->MergeField()->hide();
    text::setLanguageOverride(text::Language::English);
}

TEST_F(MergeFieldsWindowTest, EnglishMenuPicture)
{
    FrmMergeFields* window = open();
    ASSERT_TRUE(window);
    node("OrderLines")->setExpanded(true);
    // A node of a field that is not yet in the template. The captions are checked in any case; the
    // picture is kept only when a folder for it is set.
    rightClick(node("Product"));
    EXPECT_EQ(window->mnu_InsertField()->text(), QStringLiteral("Insert Merge Field"));
    EXPECT_EQ(window->mnu_InsertGroupFields()->text(), QStringLiteral("Insert Merge Group"));
    screenshot(window->MergeField(), QStringLiteral("mergefields-menu-en"));
    window->MergeField()->hide();
}

} // namespace
} // namespace qv::wordmerge
