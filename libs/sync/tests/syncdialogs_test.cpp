// The configure dialogs through a real session of a data server in the test's process: the
// configure dialog, the transfer type chooser, the store chooser over a fixture of two folder
// stores, the store accounts and the advanced options. Nested dialogs are worked by a runner that
// plays the user's part, so nothing waits on a window.
#include "clssynoutlook.h"
#include "folderstore.h"
#include "goldenfiles.h"
#include "frmadvoptions.h"
#include "frmconfigure.h"
#include "frmoutlookoption.h"
#include "frmsynchoose.h"
#include "frmsyncontent.h"
#include "frmmessage.h"
#include "frmsynchronizeitem.h"
#include "syncontact.h"
#include "vcardcodec.h"
#include "mdlconfigprocess.h"
#include "mdlsyncontact.h"
#include "syncdialogs.h"
#include "syncstores.h"
#include "language.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"
#include "tobservator.h"
#include "syncsessiontest.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <iostream>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::sync;
using qv::sync::testing::Runner;
using qv::sync::testing::SyncDialogsTest;
using qv::sync::testing::writeFile;
using qv::sync::testing::vcard;
using qv::sync::testing::vevent;

// The store's side with the given operation, then OK.
std::function<void(QDialog&)> chooseStore(int operation)
{
    // The step is queued now and run later, when the nested dialog opens, so the operation is
    // captured by value. It picks row 1, the item store, then the operation button and presses OK.
    // The numbers 1 to 3 index OptSynType; 2 comes out as "right" and 3 as "each" in the tests
    // below.
    return [operation](QDialog& d) {
        // The cast is to a reference, so if some other dialog opens at this point it throws
        // std::bad_cast instead of quietly working the wrong window.
        auto& c = dynamic_cast<FrmSynChoose&>(d);
        c.lstTran->setCurrentRow(1);
        c.OptSynType[operation]->click();
        c.CmdOk->click();
    };
}

// Stands in for the folder picker of the account dialog. It ignores the parent, title and start
// folder it is given and hands back whatever the test put into answer, so a Browse click returns
// at once without a window.
class FolderAnswer final : public StoreFolderDialog {
public:
    // Set just before the Browse click. One object is shared by several queued steps, so each step
    // must write its own path here first or it would get the path of the step before it.
    QString answer;
    QString getExistingDirectory(QWidget*, const QString&, const QString&) override { return answer; }
};



// ---- the configure dialog

TEST_F(SyncDialogsTest, TheConfigureDialogShowsTheUsersRowsAndTheirSides)
{
    {
        // A new user: the defaults, copied, none ticked, no side.
        FrmConfigure dialog(QStringLiteral("Contact"));
        // FillItemList has to run before item() is used, as it fills the rows item() looks up. It
        // answers 0 on success, and for a user without settings it also writes the default rows to
        // the table, which the count at the end of this block proves.
        ASSERT_EQ(dialog.FillItemList(), 0);
        ASSERT_EQ(dialog.lvTran->topLevelItemCount(), 3);
        for (const char* key : {"Contact", "Task", "Calendar"}) {
            const QTreeWidgetItem* item = dialog.item(QString::fromLatin1(key));
            ASSERT_TRUE(item) << key;
            EXPECT_FALSE(FrmConfigure::isTicked(item)) << key;
            // The direction column carries a picture and no text, so both are checked: no text in
            // column 1 and no picture name. Column 2 is the side's name, which stays empty until a
            // store has been chosen.
            EXPECT_TRUE(item->text(1).isEmpty() && FrmConfigure::directionPicture(item).isEmpty()) << key;
            EXPECT_TRUE(item->text(2).isEmpty()) << key;
        }
        EXPECT_EQ(dialog.item(QStringLiteral("Task"))->text(0), u"Task");
        // SynEditParam() is state shared by the configure dialog and the dialogs it opens. Filling
        // the list leaves the row of the constructor's type in it. Direction 3 with picture "each"
        // is already there although no side is chosen; the list merely does not show it yet.
        EXPECT_EQ(SynEditParam().TransObject, u"Contact");
        EXPECT_EQ(SynEditParam().TransTypePic, u"each");
        EXPECT_EQ(SynEditParam().TransType, 3);
        EXPECT_EQ(dialog.fraChoose->title(), u"Contact");
        // The three rows exist though OK was never pressed. Many later tests depend on this: they
        // build a FrmConfigure and call FillItemList just to have rows that their UPDATE
        // statements can change.
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_POutlookSyncParam WHERE F_UID = 5")), u"3");
    }
    // "NULL" in any case and an empty text are no side, whatever IsTrans says.
    const struct {
        const char* key;
        const char* source;
        int isTrans;
        bool ticked;
        // Expected direction picture, which needs both a side and a tick. The last case has a side
        // but IsTrans 0, so it expects no picture while the store's name still shows.
        const char* picture;
        const char* shown;
    } cases[] = {
        {"Contact", "NULL", 1, false, "", ""},
        {"Task", "Null", 1, false, "", ""},
        {"Calendar", "", 1, false, "", ""},
        {"Contact", "Outlook", 1, true, "each", "Item Store"},
        {"Task", "Outlook", 0, false, "", "Item Store"},
    };
    // The cases run in order over the same three rows, and each changes one of them. A new dialog
    // is made every time because the rows are read when the list is filled. It is opened for Task
    // throughout, so the cells of a row do not depend on which type is selected.
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET TransSource = '%1', IsTrans = %2 WHERE F_UID = 5 AND TransObject = '%3'")
                 .arg(QString::fromLatin1(c.source)).arg(c.isTrans).arg(QString::fromLatin1(c.key)));
        FrmConfigure dialog(QStringLiteral("Task"));
        ASSERT_EQ(dialog.FillItemList(), 0);
        const QTreeWidgetItem* item = dialog.item(QString::fromLatin1(c.key));
        EXPECT_EQ(FrmConfigure::isTicked(item), c.ticked) << c.key << "/" << c.source;
        EXPECT_EQ(FrmConfigure::directionPicture(item), QString::fromLatin1(c.picture)) << c.key << "/" << c.source;
        EXPECT_EQ(item->text(2), QString::fromLatin1(c.shown)) << c.key << "/" << c.source;
    }
}

TEST_F(SyncDialogsTest, TickingWithoutASideOpensTheChooserAndOkWritesEachRow)
{
    // The runner and its step must be in place before the tick below: setting the check state
    // opens the chooser inside that same call, and the call returns after the chooser has been
    // closed.
    Runner runner;
    runner.steps << chooseStore(3);
    FrmConfigure dialog(QStringLiteral("Contact"));
    ASSERT_EQ(dialog.FillItemList(), 0);
    QTreeWidgetItem* contact = dialog.item(QStringLiteral("Contact"));
    contact->setCheckState(0, Qt::Checked);
    // The names of nested dialogs are collected in runner.shown in the order they opened. One
    // entry here proves that the tick itself opened the chooser, without a click on the choose
    // button.
    EXPECT_EQ(runner.shown, QStringList{QStringLiteral("FrmSynChoose")});
    EXPECT_TRUE(FrmConfigure::isTicked(contact));
    EXPECT_EQ(FrmConfigure::directionPicture(contact), u"each");
    EXPECT_EQ(FrmConfigure::source(contact), u"Outlook");
    EXPECT_EQ(dialog.lblDes->text(), u"Item Store");
    // Cleared: the picture goes at once; ticked again: the direction comes back, no chooser.
    contact->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(FrmConfigure::directionPicture(contact).isEmpty());
    contact->setCheckState(0, Qt::Checked);
    EXPECT_EQ(FrmConfigure::directionPicture(contact), u"each");
    EXPECT_EQ(runner.shown.size(), 1);
    // The chooser cancelled on a type without a side leaves it unticked.
    dialog.item(QStringLiteral("Task"))->setCheckState(0, Qt::Checked);
    // No step was queued for this second chooser, so the runner ends it without a choice. Having
    // no side to fall back on, the Task row must lose its tick again; a ticked row without a side
    // would have nothing to synchronize with.
    EXPECT_EQ(runner.shown.size(), 2);
    EXPECT_FALSE(FrmConfigure::isTicked(dialog.item(QStringLiteral("Task"))));

    const QString before = params();
    dialog.CmdOk_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Each row reads type, IsTrans, source, direction picture, direction, conflict option,
    // calendar range, days before, days after and task range. Contact has the chosen store; Task
    // and Calendar keep "Null" as source, with 1 as the default task range and 1 as the default
    // calendar range.
    EXPECT_EQ(params().toStdString(), "Contact/True/Outlook/each/3/2/0/0/0/0,Task/False/Null/each/3/2/0/0/0/1,"
                                      "Calendar/False/Null/each/3/2/1/0/0/0");
    // Guards the comparison above: had the rows already held these values before OK, the test
    // would prove nothing about the write.
    EXPECT_NE(before, params());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(SyncDialogsTest, ExportChosenThroughTheChooserIsWrittenAsRight)
{
    Runner runner;
    runner.steps << chooseStore(2);
    FrmConfigure dialog(QStringLiteral("Task"));
    ASSERT_EQ(dialog.FillItemList(), 0);
    // The choose button works on the clicked row, so the click comes first. Unlike the test
    // before, nothing is ticked by hand: accepting the chooser with a store is what ticks the row.
    dialog.lvTran_ItemClick(dialog.item(QStringLiteral("Task")));
    dialog.cmdChoose_Click();
    const QTreeWidgetItem* task = dialog.item(QStringLiteral("Task"));
    EXPECT_TRUE(FrmConfigure::isTicked(task));
    EXPECT_EQ(FrmConfigure::directionPicture(task), u"right");
    dialog.CmdOk_Click();
    EXPECT_TRUE(params().contains(u"Task/True/Outlook/right/2/"));
}

TEST_F(SyncDialogsTest, CancelWritesNothing)
{
    Runner runner;
    runner.steps << chooseStore(1);
    {
        // This first dialog exists for its side effect, the default rows. Without it the filling
        // of the second dialog would insert them after the snapshot was taken, and the comparison
        // at the end would see a difference that Cancel did not cause.
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    const QString before = params();
    FrmConfigure dialog(QStringLiteral("Contact"));
    ASSERT_EQ(dialog.FillItemList(), 0);
    dialog.item(QStringLiteral("Contact"))->setCheckState(0, Qt::Checked);
    // Makes sure there is something to discard. If the tick had not taken hold, an unchanged table
    // after Cancel would say nothing.
    ASSERT_TRUE(FrmConfigure::isTicked(dialog.item(QStringLiteral("Contact"))));
    dialog.cmdCancel_Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(params(), before);
}

TEST_F(SyncDialogsTest, TheConfigureOkWritesAllRowsOrNone)
{
    Runner runner;
    // Two steps, since ticking Contact and ticking Task each open a chooser of their own.
    runner.steps << chooseStore(3) << chooseStore(3);
    FrmConfigure dialog(QStringLiteral("Contact"));
    ASSERT_EQ(dialog.FillItemList(), 0);
    const QString before = params();
    // The condition makes the database refuse just the Task row once it has a store as its source.
    // Contact is written before it, so a partial write would be visible if the rows were not saved
    // in one transaction.
    refuse(QStringLiteral("T_POutlookSyncParam"), QStringLiteral("no_task_side"),
           QStringLiteral("NEW.TransObject = 'Task' AND NEW.TransSource = 'Outlook'"));
    dialog.item(QStringLiteral("Contact"))->setCheckState(0, Qt::Checked);
    dialog.item(QStringLiteral("Task"))->setCheckState(0, Qt::Checked);
    dialog.CmdOk_Click();
    EXPECT_EQ(params(), before) << "the contact row written before the refusal is rolled back";
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, u"Error");
    // A rollback has to end the transaction as well. If it stayed open, later writes of the same
    // session would land in it and could be lost with it.
    EXPECT_FALSE(m_session->InTransaction());
}

// ---- the transfer type chooser

TEST_F(SyncDialogsTest, TheChooserCopiesItsChoiceOnOkOnly)
{
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    // The chooser starts from this shared state and not from the table, so it is set as a whole:
    // not ticked, direction 3, conflict option 2, no source. No field of it holds a path, so the
    // folder shown later must come from the row inserted above.
    SynEditParam() = SynParameter{false, 3, QStringLiteral("each"), QStringLiteral("Contact"), QStringLiteral("contact"), {}, {}, 2, {}, {}, 0, 0, 0, 0};
    {
        FrmSynChoose c(QStringLiteral("Contact"));
        // Form_Load is called by hand because the dialog is never shown here. Its answer says
        // whether the dialog may open at all, which the last lines of this test use with a
        // direction outside 1 to 3.
        ASSERT_TRUE(c.Form_Load());
        // Row 0 stands for no side and row 1 for the item store. With an empty source the dialog
        // starts on row 0, and the folder text stays empty even though a default folder is stored.
        EXPECT_EQ(c.lstTran->currentRow(), 0);
        EXPECT_EQ(c.lstTran->item(1)->text(), u"Item Store");
        EXPECT_TRUE(c.txtFolder->text().isEmpty());
        EXPECT_TRUE(c.OptSynType[3]->isChecked());
        // An operation chosen first is kept when the store is selected.
        c.OptSynType[2]->click();
        c.lstTran->setCurrentRow(1);
        EXPECT_EQ(c.txtFolder->text(), u"Local\\Contacts");
        c.cmdCancel_Click();
    }
    // The widgets had been moved to operation 2 and the store, yet the shared state still reads
    // not ticked and direction 3. The dialog therefore works on its own controls until OK copies
    // them over.
    EXPECT_FALSE(SynEditParam().IsTrans);
    EXPECT_EQ(SynEditParam().TransType, 3);
    {
        FrmSynChoose c(QStringLiteral("Contact"));
        ASSERT_TRUE(c.Form_Load());
        c.OptSynType[2]->click();
        c.lstTran->setCurrentRow(1);
        c.CmdOk_Click();
    }
    // OK writes the related fields together: operation 2 gives direction 2 and picture "right",
    // and choosing the store gives the tick and the source. Code that reads one of them may rely
    // on the others agreeing.
    EXPECT_EQ(SynEditParam().TransType, 2);
    EXPECT_EQ(SynEditParam().TransTypePic, u"right");
    EXPECT_TRUE(SynEditParam().IsTrans);
    EXPECT_EQ(SynEditParam().TransSource, u"Outlook");
    {
        // The third dialog opens on what the second one left behind, so it starts on row 1 with
        // the folder shown. Moving to row 0 empties the folder at once, and OK then takes back
        // both the tick and the source.
        FrmSynChoose c(QStringLiteral("Contact"));
        ASSERT_TRUE(c.Form_Load());
        EXPECT_EQ(c.lstTran->currentRow(), 1);
        EXPECT_EQ(c.txtFolder->text(), u"Local\\Contacts");
        c.lstTran->setCurrentRow(0);
        EXPECT_TRUE(c.txtFolder->text().isEmpty());
        c.CmdOk_Click();
    }
    EXPECT_FALSE(SynEditParam().IsTrans);
    EXPECT_TRUE(SynEditParam().TransSource.isEmpty());
    // No direction 1 to 3: the dialog does not open.
    SynEditParam().TransType = 0;
    FrmSynChoose none(QStringLiteral("Contact"));
    EXPECT_FALSE(none.Form_Load());
}

TEST_F(SyncDialogsTest, BrowseAndOptionAskForAStoreAccountFirst)
{
    Runner runner;
    SynEditParam() = SynParameter{false, 3, QStringLiteral("each"), QStringLiteral("Contact"), QStringLiteral("contact"), {}, {}, 2, {}, {}, 0, 0, 0, 0};
    FrmSynChoose c(QStringLiteral("Contact"));
    ASSERT_TRUE(c.Form_Load());
    // There is no store account at this point, so both buttons answer with the message and open
    // nothing, which the empty runner.shown confirms.
    c.cmdBrowse_Click();
    c.cmdOption_Click();
    EXPECT_TRUE(runner.shown.isEmpty());
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("Please configue an item store."), QStringLiteral("Please configue an item store.")}));
    // The accounts are created while the same dialog stays alive. Both buttons work afterwards, so
    // the check for an account is made at each click and not once when the dialog loads.
    twoStores();
    c.cmdBrowse_Click();
    c.cmdOption_Click();
    // No steps are queued, so the runner just closes the two dialogs. What counts is which ones
    // opened and in which order.
    EXPECT_EQ(runner.shown, (QStringList{QStringLiteral("FrmSynContent"), QStringLiteral("FrmOutLookOption")}));
}

// ---- the store chooser

TEST_F(SyncDialogsTest, TheStoreChooserListsCollectionsOfTheTypesKind)
{
    twoStores();
    // Writes the tree as one line, "store:collection|collection", with a comma between stores. A
    // store without a fitting collection still appears with nothing after the colon, such as
    // "Work:".
    const auto tree = [](const FrmSynContent& c) {
        QStringList out;
        for (int i = 0; i < c.tvOlFolder->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* store = c.tvOlFolder->topLevelItem(i);
            QStringList children;
            for (int j = 0; j < store->childCount(); ++j) children << store->child(j)->text(0);
            out << store->text(0) + u':' + children.join(u'|');
        }
        return out.join(u',');
    };
    // One row for each type of item. The collection "Empty" is expected under every type because
    // nothing in it contradicts any kind, while Work keeps its node for Calendar and Task although
    // none of its collections fit.
    const struct {
        const char* type;
        const char* expected;
    } cases[] = {
        {"Contact", "Local:Contacts|Empty,Work:O'Brien's|Team|s1|s2"},
        {"Calendar", "Local:Calendar|Empty,Work:"},
        {"Task", "Local:Empty,Work:"},
    };
    for (const auto& c : cases) {
        SynEditParam().TransObject = QString::fromLatin1(c.type);
        FrmSynContent chooser(QString::fromLatin1(c.type));
        QString shown = tree(chooser);
        // The two collections named "Shared" are shown by their names, told apart by their ids.
        shown.replace(QStringLiteral("Shared|Shared"), QStringLiteral("s1|s2"));
        EXPECT_EQ(shown.toStdString(), c.expected) << c.type;
    }
    SynEditParam().TransObject = QStringLiteral("Contact");
    FrmSynContent chooser(QStringLiteral("Contact"));
    EXPECT_EQ(chooser.windowTitle(), u"ChooseContactFolder(s)");
    // Nodes are looked up by store name and collection id, not by the text shown. That is what
    // lets the test reach two collections which both display "Shared".
    ASSERT_TRUE(chooser.node(QStringLiteral("Work\\s1")) && chooser.node(QStringLiteral("Work\\s2")));
    EXPECT_EQ(chooser.node(QStringLiteral("Work\\s2"))->text(0), u"Shared");
    // A store node adds nothing.
    chooser.tvOlFolder_NodeClick(chooser.node(QStringLiteral("Work")));
    // The add button acts on the node clicked last. For a store's own node there is no collection
    // to add, so the list stays empty and no message appears.
    chooser.cmdAdd_Click();
    EXPECT_TRUE(chooser.entries().isEmpty());
    for (const char* id : {"Work\\s1", "Work\\s2", "Work\\s1"}) {
        chooser.tvOlFolder_NodeClick(chooser.node(QString::fromLatin1(id)));
        chooser.cmdAdd_Click();
    }
    // Three additions give two entries, because the repeated s1 is dropped. These entries carry
    // the id since the name "Shared" is ambiguous; a collection with a name of its own is listed
    // by that name, as "Work\O'Brien's" is in the next test.
    EXPECT_EQ(chooser.entries(), (QStringList{QStringLiteral("Work\\s1"), QStringLiteral("Work\\s2")}));
    chooser.CmdOk_Click();
    SynFolder folder;
    // Resolving turns the stored text back into a store and a collection, with 0 for success. It
    // must arrive at s2 itself and not at the first collection that happens to be called "Shared".
    ASSERT_EQ(ResolveOutlookFolder(QStringLiteral("Work\\s2"), folder), 0);
    EXPECT_EQ(folder.collection.id, u"s2");
    EXPECT_EQ(folder.collection.name, u"Shared");
}

TEST_F(SyncDialogsTest, ThePickedListKeepsOneDefaultAndOkReplacesTheRows)
{
    twoStores();
    // The first row names a store that does not exist, and it still has to be listed so that the
    // user can remove it. The second belongs to TransObjectID 20, another type, and must survive
    // the OK of the contact chooser.
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES "
                        "(5, 10, 'Gone\\Old', 1), (5, 20, 'Local\\Empty', 1)"));
    SynEditParam().TransObject = QStringLiteral("Contact");
    SynEditParam().TransObjectPic = QStringLiteral("contact");
    {
        FrmSynContent chooser(QStringLiteral("Contact"));
        EXPECT_EQ(chooser.entries(), QStringList{QStringLiteral("Gone\\Old")});
        EXPECT_EQ(chooser.defaultEntry(), u"Gone\\Old");
        chooser.lvSelItems_ItemClick(chooser.lvSelItems->item(0));
        chooser.cmdRemove_Click();
        // Taking out the last entry leaves nothing selected, so the button turns itself off. This
        // is why the loops and steps below click an entry before each removal.
        EXPECT_FALSE(chooser.cmdRemove->isEnabled());
        // Four additions with Local\Contacts twice give three entries. The collection is addressed
        // here by its id Clients but appears in the list under its display name, O'Brien's.
        for (const char* id : {"Local\\Contacts", "Work\\Clients", "Local\\Contacts", "Work\\Team"}) {
            chooser.tvOlFolder_NodeClick(chooser.node(QString::fromLatin1(id)));
            chooser.cmdAdd_Click();
        }
        EXPECT_EQ(chooser.entries(), (QStringList{QStringLiteral("Local\\Contacts"), QStringLiteral("Work\\O'Brien's"),
                                                  QStringLiteral("Work\\Team")}));
        EXPECT_EQ(chooser.defaultEntry(), u"Local\\Contacts") << "the first added";
        // Removing the default makes the first remaining one the default.
        chooser.lvSelItems_ItemClick(chooser.lvSelItems->item(0));
        chooser.cmdRemove_Click();
        EXPECT_EQ(chooser.defaultEntry(), u"Work\\O'Brien's");
        // Row 1 is Work\Team by now: with Local\Contacts gone, O'Brien's has moved up to row 0.
        chooser.lvSelItems_ItemClick(chooser.lvSelItems->item(1));
        chooser.cmdDefault_Click();
        EXPECT_EQ(chooser.defaultEntry(), u"Work\\Team");
        chooser.CmdOk_Click();
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
    }
    // Each row reads type id, folder, default flag. The rows of type 10 were replaced as a set, so
    // Gone\Old has vanished, and exactly one of the new ones is the default. The row of type 20 is
    // as it was inserted.
    EXPECT_EQ(folders().toStdString(), "10/Work\\O'Brien's/False,10/Work\\Team/True,20/Local\\Empty/True");
    EXPECT_EQ(SynEditParam().DefaultFolder, u"Work\\Team");
    EXPECT_EQ(SynEditParam().OutlookFolder, u"Work\\Team") << "the selected entry";
    {
        // The name with an apostrophe comes back as it was stored.
        FrmSynContent chooser(QStringLiteral("Contact"));
        EXPECT_EQ(chooser.entries(), (QStringList{QStringLiteral("Work\\O'Brien's"), QStringLiteral("Work\\Team")}));
        EXPECT_EQ(chooser.defaultEntry(), u"Work\\Team");
        SynFolder folder;
        ASSERT_EQ(ResolveOutlookFolder(chooser.entries().first(), folder), 0);
        // The table holds the display name with its apostrophe, while the collection's id is
        // Clients. Resolving must therefore map names to ids, and the apostrophe must have come
        // through the SQL unchanged.
        EXPECT_EQ(folder.collection.id, u"Clients");
        // Cancel writes nothing.
        chooser.cmdRemove_Click();
        chooser.cmdCancel_Click();
    }
    EXPECT_EQ(folders().toStdString(), "10/Work\\O'Brien's/False,10/Work\\Team/True,20/Local\\Empty/True");
    {
        // OK with an empty list deletes the type's rows.
        FrmSynContent chooser(QStringLiteral("Contact"));
        // The loop ends because each pass clicks the first entry and then removes it; without the
        // click, Remove would have no selection to work on and the count would never fall.
        while (chooser.lvSelItems->count() > 0) {
            chooser.lvSelItems_ItemClick(chooser.lvSelItems->item(0));
            chooser.cmdRemove_Click();
        }
        chooser.CmdOk_Click();
    }
    EXPECT_EQ(folders().toStdString(), "20/Local\\Empty/True");
    // Both fields of the shared state are emptied with the rows. A path left here would still show
    // in the chooser that opened this dialog, although no folder is stored any more.
    EXPECT_TRUE(SynEditParam().DefaultFolder.isEmpty());
    EXPECT_TRUE(SynEditParam().OutlookFolder.isEmpty());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(SyncDialogsTest, AFailedInsertOfTheStoreChooserRollsTheRowsBack)
{
    twoStores();
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    // Work\Clients is inserted without trouble and Work\Team is then refused. By that time the old
    // row has been replaced, so getting it back needs the delete and the first insert to be undone
    // together.
    refuse(QStringLiteral("T_POutlookSyncFolder"), QStringLiteral("no_team"), QStringLiteral("NEW.OutlookFolder = 'Work\\Team'"));
    SynEditParam().TransObject = QStringLiteral("Contact");
    // Given known values beforehand, so that the check at the end can tell a state left alone from
    // one that was overwritten before the write failed.
    SynEditParam().DefaultFolder = SynEditParam().OutlookFolder = QStringLiteral("Local\\Contacts");
    FrmSynContent chooser(QStringLiteral("Contact"));
    for (const char* id : {"Work\\Clients", "Work\\Team"}) {
        chooser.tvOlFolder_NodeClick(chooser.node(QString::fromLatin1(id)));
        chooser.cmdAdd_Click();
    }
    chooser.CmdOk_Click();
    EXPECT_EQ(folders().toStdString(), "10/Local\\Contacts/True");
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().first().request.title, u"Error");
    EXPECT_EQ(SynEditParam().DefaultFolder, u"Local\\Contacts");
    EXPECT_FALSE(m_session->InTransaction());
}

// ---- the store accounts

TEST_F(SyncDialogsTest, TheStoreAccountsChangeTheDefaultOnlyWhenConfirmed)
{
    twoStores();
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES "
                        "(5, 10, 'Local\\Contacts', 1), (5, 10, 'Work\\Team', 0)"));
    // The test keeps its own reference to the opened store and later compares pointers. An equal
    // pointer means that the very same store object is still in use, not another one opened on the
    // same folder.
    auto kept = std::make_shared<FolderStore>(root(QStringLiteral("Local")));
    synState().SynStore = kept;
    // Reads the default account's name afresh at each call. A failed read leaves the name empty,
    // so the comparisons that follow would fail on it.
    const auto defaultName = [] {
        QString name;
        QString error;
        (void)SyncStores().defaultName(&name, &error);
        return name;
    };
    {
        // OK without a change: no question, nothing written.
        FrmOutLookOption option;
        EXPECT_EQ(option.CmbProfile->count(), 2);
        EXPECT_EQ(option.CmbProfile->currentText(), u"Local");
        option.CmdOk_Click();
        EXPECT_TRUE(m_boxes->records().isEmpty());
    }
    {
        // No keeps the store.
        FrmOutLookOption option;
        option.CmbProfile->setCurrentText(QStringLiteral("Work"));
        // The answer is queued before the click, because the question is asked and answered inside
        // CmdOk_Click.
        m_boxes->enqueueAnswer(ui::MessageAnswer::No);
        option.CmdOk_Click();
        // The recorded boxes add up over the whole test. This is the first one, and the block
        // below expects the number to be 1 still.
        ASSERT_EQ(m_boxes->records().size(), 1);
        EXPECT_EQ(m_boxes->records().first().request.icon, ui::MessageIcon::Question);
        EXPECT_TRUE(m_boxes->records().first().request.text.startsWith(u"Are you sure to change the default item store?"));
    }
    EXPECT_EQ(defaultName(), u"Local");
    // Answering No has to leave two things alone: the stored name of the default account and the
    // store object the program is working with.
    EXPECT_EQ(synState().SynStore, kept);
    {
        // Removing Work (its files stay) and choosing it away: Yes, and its rows are pruned.
        FrmOutLookOption option;
        option.CmbProfile->setCurrentText(QStringLiteral("Work"));
        option.cmdRemove_Click();
        // The removed account was the selected one, so the box falls back to Local. As that is the
        // default already, OK finds no change of the default and asks nothing.
        EXPECT_EQ(option.CmbProfile->currentText(), u"Local");
        option.CmdOk_Click();
        EXPECT_EQ(m_boxes->records().size(), 1) << "the default did not change: no question";
    }
    QList<StoreAccount> accounts;
    QString error;
    ASSERT_TRUE(SyncStores().accounts(&accounts, &error));
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.first().name, u"Local");
    EXPECT_TRUE(QFile::exists(root(QStringLiteral("Work")) + QStringLiteral("/Team/c3.vcf")));
    // Of the two folder rows, the one pointing into the removed account is gone and the one into
    // Local has stayed. Left behind, the row for Work\Team would name an account that no longer
    // exists.
    EXPECT_EQ(folders().toStdString(), "10/Local\\Contacts/True");
    EXPECT_EQ(synState().SynStore, kept);
}

TEST_F(SyncDialogsTest, AddListsAVdirsCollectionsAndTheNewDefaultIsOpened)
{
    twoStores();
    // Shared ownership is needed: the dialog code holds the picker through setStoreFolderDialog,
    // while the steps below go on changing its answer.
    auto folder = std::make_shared<FolderAnswer>();
    setStoreFolderDialog(folder);
    const QString empty = root(QStringLiteral("Nothing"));
    ASSERT_TRUE(QDir().mkpath(empty));
    Runner runner;
    QStringList listed;
    // Builds one step for the account dialog. Name and path are copied into it because it runs
    // later, after add has returned; listed is taken by reference so that the test can read what
    // the dialog showed.
    const auto add = [&](const QString& name, const QString& chosen) {
        return [&listed, name, chosen, folder](QDialog& d) {
            auto& a = dynamic_cast<FrmStoreAccountAdd&>(d);
            // The folder kind first and chosen, then the server kind.
            ASSERT_EQ(a.cmbKind->count(), 2);
            EXPECT_EQ(a.cmbKind->itemData(1).toString(), kServerKind);
            EXPECT_EQ(a.cmbKind->currentText(), u"Folder");
            a.txtName->setText(name);
            folder->answer = chosen;
            auto* page = dynamic_cast<FolderKindPage*>(a.page(QStringLiteral("folder")));
            page->cmdBrowse->click();
            // Emptied for each step, since all of them write into the same list. Without it the
            // names found for the first folder would still be there when the empty folder is
            // checked.
            listed.clear();
            for (int i = 0; i < page->lstCollections->count(); ++i) listed << page->lstCollections->item(i)->text();
            a.CmdOk->click();
        };
    };
    FrmOutLookOption option;
    // The blanks around the name are typed on purpose: the account has to be stored as "Home",
    // which the selection and the comparison further down rely on. Its folder is the one Work
    // already uses, and that is allowed.
    runner.steps << add(QStringLiteral("  Home  "), root(QStringLiteral("Work")));
    option.cmdAdd_Click();
    // The page shows display names and not ids, so "Shared" appears twice.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("O'Brien's"), QStringLiteral("Team"), QStringLiteral("Shared"), QStringLiteral("Shared")}));
    // An empty folder lists nothing; a name taken (letter case aside) and no name are refused.
    runner.steps << add(QStringLiteral("home"), empty) << add(QString(), empty);
    option.cmdAdd_Click();
    EXPECT_TRUE(listed.isEmpty());
    option.cmdAdd_Click();
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("A store account named home exists already."),
                                       QStringLiteral("Please type a name for the store account.")}));
    // Local, Work and Home. The two refused attempts have added nothing.
    EXPECT_EQ(option.CmbProfile->count(), 3);
    option.CmbProfile->setCurrentText(QStringLiteral("Home"));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    option.CmdOk_Click();

    QList<StoreAccount> accounts;
    QString error;
    ASSERT_TRUE(SyncStores().accounts(&accounts, &error));
    ASSERT_EQ(accounts.size(), 3);
    // The whole account is compared: name, kind, folder and an empty fourth field. This covers the
    // trimming of the typed name as well.
    EXPECT_TRUE(accounts.contains(StoreAccount{QStringLiteral("Home"), QStringLiteral("folder"), root(QStringLiteral("Work")), {}}));
    QString name;
    ASSERT_TRUE(SyncStores().defaultName(&name, &error));
    EXPECT_EQ(name, u"Home");
    // Confirming a new default also opens it. The shared store must now be a folder store on the
    // folder of Home; the cast gives null if nothing was opened or if it is of another kind.
    auto* opened = dynamic_cast<FolderStore*>(synState().SynStore.get());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->root(), root(QStringLiteral("Work")));
}

TEST_F(SyncDialogsTest, TheDefaultIsWrittenTrimmed)
{
    twoStores();
    QString error;
    // Saved past the dialog, which would have trimmed the name. This yields an account whose
    // stored name has blanks at both ends.
    ASSERT_TRUE(SyncStores().save({QStringLiteral(" Spaced "), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    FrmOutLookOption option;
    option.CmbProfile->setCurrentText(QStringLiteral(" Spaced "));
    ASSERT_EQ(option.CmbProfile->currentText(), u" Spaced ");
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    option.CmdOk_Click();
    QString name;
    ASSERT_TRUE(SyncStores().defaultName(&name, &error));
    // The account is called " Spaced " and the default is written as "Spaced". The line after this
    // one shows why that matters: opening the default must still find the account although the two
    // texts differ.
    EXPECT_EQ(name, u"Spaced");
    EXPECT_TRUE(SyncStores().openDefault(&error)) << error.toStdString();
}

// ---- the advanced options

TEST_F(SyncDialogsTest, AStoredNotifyCodeSelectsNoVisibleButtonAndIsWrittenAgain)
{
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    // Code 3 is the notify rule. It has an option button like the others, but a hidden one, so the
    // dialog opens with none of the visible buttons checked.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET TransConflictOption = 3 WHERE F_UID = 5"));
    for (const auto& [kind, key] : {std::pair{AdvKind::Contacts, "Contact"}, std::pair{AdvKind::Calendar, "Calendar"},
                                    std::pair{AdvKind::Activities, "Task"}}) {
        // Each dialog loads code 3 and the table is then changed to 5 behind it. The contact and
        // calendar dialogs write on every OK, which brings back 3. The task dialog compares with
        // what it loaded, finds no change and leaves the 5.
        SynEditParam().TransObject = QString::fromLatin1(key);
        FrmAdvOptions dialog(kind);
        ASSERT_TRUE(dialog.Form_Load()) << key;
        for (int code : {1, 2, 4, 5}) EXPECT_FALSE(dialog.optConflict[code]->isChecked()) << key << code;
        EXPECT_TRUE(dialog.optConflict[3]->isHidden());
        // A write shows by a value changed behind the dialog's back being put back.
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET TransConflictOption = 5 WHERE F_UID = 5 AND TransObject = '%1'")
                 .arg(QString::fromLatin1(key)));
        dialog.CmdOk_Click();
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT TransConflictOption FROM T_POutlookSyncParam WHERE F_UID = 5 AND TransObject = '%1'")
                                       .arg(QString::fromLatin1(key))),
                  kind == AdvKind::Activities ? u"5" : u"3")
            << key << ": the task dialog writes nothing when nothing changed";
    }
    // The task dialog with a change writes both.
    SynEditParam().TransObject = QStringLiteral("Task");
    FrmAdvOptions tasks(AdvKind::Activities);
    ASSERT_TRUE(tasks.Form_Load());
    // The default task range is 1, which matches the last field of the Task row. Clicking range 0
    // below is thus a real change, as is the conflict option.
    EXPECT_TRUE(tasks.OptTransRange[1]->isChecked());
    tasks.optConflict[4]->click();
    tasks.OptTransRange[0]->click();
    tasks.CmdOk_Click();
    // The sixth field is the conflict option, now 4, and the tenth is the task range, now 0. The
    // same two values must also reach SynEditParam, which the dialog behind this one goes on
    // using.
    EXPECT_TRUE(params().contains(u"Task/False/Null/each/3/4/0/0/0/0"));
    EXPECT_EQ(SynEditParam().TaskTransItem, 0);
    EXPECT_EQ(SynEditParam().TransConflictOption, 4);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(SyncDialogsTest, TheCalendarRangeAndItsDayBoxes)
{
    {
        FrmConfigure first(QStringLiteral("Calendar"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    SynEditParam().TransObject = QStringLiteral("Calendar");
    {
        FrmAdvOptions dialog(AdvKind::Calendar);
        ASSERT_TRUE(dialog.Form_Load());
        // Range 1 is the default, and the day boxes mean nothing for it, so they are disabled.
        // Range 2 enables both and shows 0 instead of an empty box.
        EXPECT_TRUE(dialog.OptTransItems[1]->isChecked());
        EXPECT_FALSE(dialog.txtPrior->isEnabled());
        dialog.OptTransItems[2]->click();
        ASSERT_TRUE(dialog.txtPrior->isEnabled() && dialog.txtAfter->isEnabled());
        EXPECT_EQ(dialog.txtPrior->text(), u"0");
        // Digits and Backspace only; empty shows 0; five characters at most; Enter moves on.
        dialog.txtPrior->selectAll();
        QTest::keyClick(dialog.txtPrior, Qt::Key_Backspace);
        EXPECT_EQ(dialog.txtPrior->text(), u"0");
        dialog.txtPrior->clear();
        EXPECT_EQ(dialog.txtPrior->text(), u"0");
        // The cursor goes behind the 0. Typing "7a-" there gives "7": the digit replaces the
        // leading zero, and the letter and the minus sign are dropped. A minus sign must not get
        // in, because the counts are used as days before and after today.
        dialog.txtPrior->end(false);
        QTest::keyClicks(dialog.txtPrior, QStringLiteral("7a-"));
        EXPECT_EQ(dialog.txtPrior->text(), u"7");
        dialog.txtAfter->setText(QStringLiteral("1234567"));
        // Text set by the program is cut in the same way as typed text, to the first five
        // characters.
        EXPECT_EQ(dialog.txtAfter->text(), u"12345");
        dialog.txtAfter->setText(QStringLiteral("14"));
        dialog.CmdOk_Click();
    }
    // The seventh to ninth fields are range 2, 7 days before and 14 days after.
    EXPECT_TRUE(params().contains(u"Calendar/False/Null/each/3/2/2/7/14/0"));
    EXPECT_EQ(SynEditParam().CalendarPrior, 7);
    EXPECT_EQ(SynEditParam().CalendarAfter, 14);
    {
        // Range 1 leaves the days in the table.
        FrmAdvOptions dialog(AdvKind::Calendar);
        ASSERT_TRUE(dialog.Form_Load());
        EXPECT_EQ(dialog.txtPrior->text(), u"7");
        EXPECT_EQ(dialog.txtAfter->text(), u"14");
        dialog.OptTransItems[1]->click();
        // Choosing range 1 empties the boxes, but empty boxes are not written as 0: the check of
        // the table below still finds 7 and 14, while SynEditParam gets 0.
        EXPECT_TRUE(dialog.txtPrior->text().isEmpty());
        dialog.CmdOk_Click();
    }
    EXPECT_TRUE(params().contains(u"Calendar/False/Null/each/3/2/1/7/14/0"));
    EXPECT_EQ(SynEditParam().CalendarPrior, 0);
    {
        // Switching back to range 2 shows the days SynEditParam holds.
        SynEditParam().CalendarPrior = 3;
        SynEditParam().CalendarAfter = 9;
        FrmAdvOptions dialog(AdvKind::Calendar);
        ASSERT_TRUE(dialog.Form_Load());
        dialog.OptTransItems[2]->click();
        EXPECT_EQ(dialog.txtPrior->text(), u"3");
        EXPECT_EQ(dialog.txtAfter->text(), u"9");
        // More days than the column holds: refused with a message, the dialog stays open.
        dialog.txtPrior->setText(QStringLiteral("40000"));
        // 40000 has five digits and so fits into the box. The limit that stops it is 32767, the
        // largest signed 16-bit number, and it is tested on OK before anything is written.
        dialog.CmdOk_Click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("A day count can be at most 32767.")});
    }
    // The refused value has changed nothing: the row still holds range 1 with 7 and 14 days.
    EXPECT_TRUE(params().contains(u"Calendar/False/Null/each/3/2/1/7/14/0"));
}

TEST_F(SyncDialogsTest, AContactDialogThatCannotLoadDoesNotOpen)
{
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    Runner runner;
    // No button stands for code 7. The contact and task dialogs treat that as a failed load and do
    // not open, whereas the calendar dialog opens regardless.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET TransConflictOption = 7 WHERE F_UID = 5"));
    for (const char* key : {"Contact", "Task", "Calendar", "Other"}) {
        SynEditParam().TransObject = QString::fromLatin1(key);
        // ShowAdvanced chooses the dialog from the type in SynEditParam, which is why the type is
        // set first. "Other" belongs to no dialog, and nothing happens for it, not even a message.
        ShowAdvanced(nullptr);
    }
    EXPECT_EQ(runner.shown, QStringList{QStringLiteral("FrmAdvCalendar")}) << "only the calendar dialog stays open";
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

// ---- the contact conversion's system side

class ContactSaveTest : public SyncDialogsTest {
protected:
    // The base set-up comes first because it starts the session the other steps need. Each test
    // then gets its own copy of the local database file, so tests cannot influence each other
    // through it.
    void SetUp() override
    {
        SyncDialogsTest::SetUp();
        ASSERT_TRUE(m_local.isValid());
        const QString path = m_local.filePath(QStringLiteral("Base.idb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_LOCALDB_FILE), path));
        // QFile::copy takes the permissions of the source along. If the source is read-only, the
        // copy would be as well, so the owner's write permission is set explicitly.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        synState().LocalCnnString = path;
        ASSERT_EQ(LoadFieldMap(QStringLiteral("TBLCONTACT"), &m_map), 0);
        ASSERT_FALSE(m_map.isEmpty());
    }
    // A card as an English user's store holds it: the surname in the given name.
    static VCard englishCard(const char* surname, const char* given, const char* company, const char* city = "",
                             const char* state = "")
    {
        VCard c;
        c.name.family = QString::fromUtf8(surname);
        c.name.given = QString::fromUtf8(given);
        // An empty company leaves the card without an organization at all, instead of with an
        // empty one. The test that clears an account from a contact depends on this.
        if (*company) c.organization = {QString::fromUtf8(company)};
        if (*city || *state) {
            // City and state are the fifth and sixth members of the address, after its types and
            // three parts left empty. One of the two being given is enough to create the address.
            c.addresses = {{{QStringLiteral("work")}, {}, {}, {}, QString::fromUtf8(city), QString::fromUtf8(state), {}, {}}};
        }
        c.emails = {{{}, QStringLiteral("li@example.com")}};
        return c;
    }
    // One contact with its account and its address on one line: surname, given name, e-mail,
    // creator, account name, currency index, city, state and the primary flag. The joins are outer
    // ones, so a contact without account or address still gives a line, with <null> in those
    // places.
    QString contact(const QString& key)
    {
        return m_fixture.rows(QStringLiteral("SELECT C.F_SURNAME, C.F_GIVENNAME, C.F_EMAIL, C.F_CREATORID, A.F_ACCSNAME, "
                                             "A.F_ACCCURRIDX, D.F_ADDRCITY, D.F_ADDRPROVINCE, D.F_ISPRIMARY FROM TBLCONTACT C "
                                             "LEFT JOIN TBLACCOUNT A ON A.F_ACCID = C.F_ACCID "
                                             "LEFT JOIN TBLADDRESS D ON D.F_ADDRID = C.F_CNTADDRID WHERE C.F_CNTCTID = '")
                              + key + u'\'');
    }

    // The directory is removed together with the test object, and the copied database with it.
    QTemporaryDir m_local;
    // Pairs card fields with the columns of TBLCONTACT. It is loaded once in SetUp and handed to
    // each SaveOlContact call.
    QList<SynMapRow> m_map;
};

TEST_F(ContactSaveTest, ANewContactGetsItsAccountAndTheMainAddressIsKept)
{
    QString first;
    bool written = false;
    // Operation 1 adds a contact, and the new key comes back in first. Operation 2, used at the
    // end of this test, changes the contact whose key is passed in as the fourth argument. The
    // result is 0 on success, and written tells separately whether a row was saved.
    ASSERT_EQ(SaveOlContact(englishCard("Li", "Ming", "O'Brien & Co", "Hangzhou", "Zhejiang"), 1, m_map, {}, &first, &written), 0)
        << m_session->ErrInfo().Description().toStdString();
    ASSERT_TRUE(written);
    // A new account with its currency index, its briefing row and the primary address.
    EXPECT_EQ(contact(first).toStdString(), "Li/Ming/li@example.com/5/O'Brien & Co/2/Hangzhou/Zhejiang/True");
    // Inside the SQL text the apostrophe of O'Brien has to be doubled. The account's own row in
    // TBLACCINFO must exist once.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFO I JOIN TBLACCOUNT A ON A.F_ACCID = I.F_ACCID "
                                              "WHERE A.F_ACCSNAME = 'O''Brien & Co'")),
              u"1");
    // A second contact of the company: the user's account is linked; another address never
    // overwrites the main one but is a further one; the main address itself is reused.
    QString second;
    ASSERT_EQ(SaveOlContact(englishCard("Wang", "Fang", "O'Brien & Co", "Ningbo", "Zhejiang"), 1, m_map, {}, &second), 0);
    EXPECT_EQ(contact(second).toStdString(), "Wang/Fang/li@example.com/5/O'Brien & Co/2/Ningbo/Zhejiang/False");
    QString third;
    // City and state are the same as the main address except for letter case. They have to count
    // as that address, so the third contact is linked to it and no third address row appears.
    ASSERT_EQ(SaveOlContact(englishCard("Zhao", "Lei", "O'Brien & Co", "hangzhou", "zhejiang"), 1, m_map, {}, &third), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'O''Brien & Co'")), u"1");
    // Three contacts have left two addresses on the account: Hangzhou, still the primary one, and
    // Ningbo as a further one.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT D.F_ADDRCITY, D.F_ISPRIMARY FROM TBLADDRESS D JOIN TBLACCOUNT A ON A.F_ACCID = D.F_ACCID "
                                             "WHERE A.F_ACCSNAME = 'O''Brien & Co' ORDER BY D.F_ISPRIMARY DESC, D.F_ADDRCITY")).toStdString(),
              "Hangzhou/True,Ningbo/False");
    // The first and the third contact refer to one and the same address row, not to two rows with
    // equal text.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_CNTADDRID FROM TBLCONTACT WHERE F_CNTCTID = '") + third + u'\''),
              m_fixture.scalar(QStringLiteral("SELECT F_CNTADDRID FROM TBLCONTACT WHERE F_CNTCTID = '") + first + u'\''));
    // Changed: the account cleared with the company.
    ASSERT_EQ(SaveOlContact(englishCard("Li", "Ming", ""), 2, m_map, first, nullptr, &written), 0);
    // The five nulls are account name, currency index, city, state and primary flag. Dropping the
    // company unlinks the account, and the address goes with it.
    EXPECT_EQ(contact(first).toStdString(), "Li/Ming/li@example.com/5/<null>/<null>/<null>/<null>/<null>");
}

TEST_F(ContactSaveTest, NamesStatesRightsAndTheChineseCurrency)
{
    // A card that names no one (no N, no FN): nothing written, and the answer is 0.
    bool written = true;
    QString key;
    VCard nameless;
    // An e-mail address by itself does not name anyone. written starts as true so that the check
    // below proves it was set to false and not merely left alone.
    nameless.emails = {{{}, QStringLiteral("nobody@example.com")}};
    ASSERT_EQ(SaveOlContact(nameless, 1, m_map, {}, &key, &written), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), u"0");
    // A card with a family name alone arrives with it; one with FN alone by its full name.
    ASSERT_EQ(SaveOlContact(englishCard("Li", "", ""), 1, m_map, {}, &key, &written), 0);
    EXPECT_TRUE(written);
    // The missing given name is stored as null and not as an empty text.
    EXPECT_EQ(contact(key).toStdString(), "Li/<null>/li@example.com/5/<null>/<null>/<null>/<null>/<null>");
    VCard formatted;
    formatted.formattedName = QStringLiteral("Sherlock Holmes");
    ASSERT_EQ(SaveOlContact(formatted, 1, m_map, {}, &key, &written), 0);
    EXPECT_TRUE(written);
    // A full name has to be split into two columns: for "Sherlock Holmes" the last word becomes
    // the surname and the word before it the given name.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_SURNAME || '/' || F_GIVENNAME FROM TBLCONTACT WHERE F_CNTCTID = '")
                               + key + u'\''),
              u"Holmes/Sherlock");
    // The access rows are removed before the contacts, since the subquery finds them through the
    // contacts. In the other order it would match nothing and leave them behind.
    exec(QStringLiteral("DELETE FROM TBLACL WHERE F_RECID IN ( SELECT F_CNTCTID FROM TBLCONTACT )"));
    exec(QStringLiteral("DELETE FROM TBLCONTACT"));
    {
        // Only a state gives an address; a Chinese user's account has currency index 1.
        text::setLanguageOverride(text::Language::Chinese);
        VCard chinese = englishCard("Li", "Ming", "Acme", "", "Zhejiang");
        const qint16 saved = SaveOlContact(chinese, 1, m_map, {}, &key);
        // The language is put back before the result is asserted. A failing ASSERT leaves the
        // function at once, and the override would then stay Chinese for the tests that follow.
        text::setLanguageOverride(text::Language::English);
        ASSERT_EQ(saved, 0);
        EXPECT_EQ(contact(key).toStdString(), "Li/Ming/li@example.com/5/Acme/1/<null>/Zhejiang/True");
    }
    // No right to add accounts: the warning, and the contact without account and address.
    exec(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH & ~2 WHERE F_UID = 5 AND F_RECTYPEIDX = 1"));
    // The right was withdrawn in the table behind a running session. A new session is started so
    // that the save below is judged by the new rights.
    restartSession();
    ASSERT_EQ(SaveOlContact(englishCard("Zhou", "Jie", "Beta", "Suzhou"), 1, m_map, {}, &key), 0)
        << m_session->ErrInfo().Description().toStdString();
    // The contact is saved all the same, with 0 as the answer. The address is missing along with
    // the account, although the card gives a city.
    EXPECT_EQ(contact(key).toStdString(), "Zhou/Jie/li@example.com/5/<null>/<null>/<null>/<null>/<null>");
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("You are not permit to add account record(s)!")));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Beta'")), u"0");
}

TEST_F(ContactSaveTest, ARunThroughAFolderStoreCarriesEachSideOnce)
{
    // The store: one card of a contact of the system, one of someone new.
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    // This card has the name of a contact the system holds and no UID, so the two can be paired by
    // name alone.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/w1.vcf"), writeVCard(englishCard("Wang", "Fang", ""))));
    // A second card without a UID of its own: each keeps its link, by its href.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/m1.vcf"), writeVCard(englishCard("Zhou", "Min", ""))));
    VCard chen = englishCard("Chen", "Jie", "");
    chen.uid = QStringLiteral("c1");
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/c1.vcf"), writeVCard(chen)));
    // And a card that names no one: shown as not taken, never counted as an addition.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/x1.vcf"),
                          QByteArrayLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:x1\r\nEMAIL:nobody@example.com\r\nEND:VCARD\r\n")));
    // The system: three contacts, one of them the card's.
    QStringList keys;
    // Li and Zhao have no card yet and must become new ones. Wang Fang is the partner of w1.vcf,
    // so the first run has all three situations: a pair, items new to the store and items new to
    // the system.
    for (const auto& [surname, given, company] : {std::tuple{"Li", "Ming", "Acme"}, std::tuple{"Wang", "Fang", ""},
                                                  std::tuple{"Zhao", "Lei", ""}}) {
        QString key;
        ASSERT_EQ(SaveOlContact(englishCard(surname, given, company), 1, m_map, {}, &key), 0);
        keys << key;
    }
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    {
        // The rows of the settings must exist before the UPDATE below, which would otherwise match
        // nothing and leave the run without a store.
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 4 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    // The driver reads its settings from SynRunParam and not from the table, so the changed row is
    // loaded into it before the run.
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    ASSERT_TRUE(SynRunParam().IsTrans);

    Runner runner;
    QStringList reviews;
    QStringList notTaken;
    // Notes down what the review shows and then accepts it. The labels are read first because the
    // click ends the dialog.
    const auto accept = [&reviews, &notTaken](QDialog& d) {
        auto& review = dynamic_cast<FrmMessage&>(d);
        reviews << review.lblToStoreNew->text() + u'|' + review.lblToStoreModify->text() + u'|'
                       + review.lblToSystemNew->text() + u'|' + review.lblToSystemModify->text();
        // The first line of the label is the count, and the tooltip names the items with their
        // reasons. A hidden label is noted as an empty text, meaning that nothing was left out.
        notTaken << (review.lblNotTaken->isHidden() ? QString()
                                                    : review.lblNotTaken->text().section(u'\n', 0, 0) + u'|'
                                                          + review.lblNotTaken->toolTip());
        review.cmdAccept->click();
    };
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    // One complete run. A step answers one dialog, so a new one is queued each time. failed starts
    // at -1, which tells a count of 0 that was really reported from one never set.
    const auto run = [&] {
        runner.steps << accept;
        qint32 failed = -1;
        EXPECT_EQ(SynContact(window, &failed), 0);
        EXPECT_EQ(failed, 0);
    };
    const auto files = [&] {
        QStringList out;
        for (const QString& name : QDir(contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name)) {
            QFile f(contacts + u'/' + name);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            // A file is noted by its name and the start of its content tag. Two equal lists
            // therefore mean the same files with the same content, without comparing the bytes
            // themselves.
            out << name + u'=' + FolderStore::etagOf(f.readAll()).left(8);
        }
        return out;
    };
    const auto rows = [&] {
        // F_MDFCOUNT is part of the text, so a raised count shows even where the name and the
        // e-mail stayed the same.
        return m_fixture.rows(QStringLiteral("SELECT F_SURNAME, F_GIVENNAME, F_EMAIL, F_MDFCOUNT FROM TBLCONTACT ORDER BY F_SURNAME"));
    };
    run();
    ASSERT_EQ(reviews.size(), 1);
    // To the store: Li and Zhao are new, and Wang's card is modified because the system wins under
    // option 4. To the system: Zhou and Chen are new and nothing is modified. The card x1, which
    // names no one, is missing from all four numbers.
    EXPECT_EQ(reviews.first().toStdString(), "Addtions:2|be modified:1|Addtions:2|be modified:0") << "system wins: the matched card takes the contact";
    EXPECT_EQ(notTaken.first().toStdString(), "Not taken:1|x1.vcf: the card names no one (neither N nor FN)");
    const QStringList afterFirst = files();
    // Six files are the four put there by the test and the two new cards. Five contacts are the
    // three from before and the two taken over, each with one link.
    EXPECT_EQ(afterFirst.size(), 6) << afterFirst.join(u' ').toStdString();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), u"5");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5")), u"5");
    // A new card's UID is its contact's key.
    EXPECT_TRUE(QFile::exists(contacts + u'/' + FolderStore::fileNameOf(keys.first(), ItemKind::Contact)));
    // Nothing changed: nothing carried.
    const QString rowsBefore = rows();
    run();
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(files(), afterFirst);
    EXPECT_EQ(rows(), rowsBefore);
    // A changed contact changes only its card.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_EMAIL='li.ming@acme.example'"), {},
                                QStringLiteral("F_CNTCTID='") + keys.first() + u'\''),
              0)
        << m_session->ErrInfo().Description().toStdString();
    run();
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    const QStringList afterContact = files();
    int changedFiles = 0;
    // Comparing by position works because the list is sorted by name and the run has added no
    // file. Each differing entry adds one.
    for (int i = 0; i < afterContact.size(); ++i) changedFiles += afterContact.at(i) != afterFirst.at(i);
    EXPECT_EQ(changedFiles, 1);
    // A changed card changes only its contact.
    QList<VCard> read;
    QFile f(contacts + QStringLiteral("/c1.vcf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(readVCards(f.readAll(), &read, &error));
    // The file is closed before it is written again further down, so that the old contents are not
    // held open while they are replaced.
    f.close();
    // Changes the e-mail in the card as it was read, so the other fields are written back
    // unchanged and the run has one difference to carry.
    read.first().emails = {{{}, QStringLiteral("chen.jie@example.com")}};
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/c1.vcf"), writeVCard(read.first())));
    const QString rowsBeforeCard = rows();
    run();
    EXPECT_EQ(reviews.last().toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_EMAIL FROM TBLCONTACT WHERE F_SURNAME = 'Chen'")), u"chen.jie@example.com");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), u"5");
    // The written cards read back in python with the names the system holds.
    for (const QString& name : QDir(contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name)) {
        QFile card(contacts + u'/' + name);
        ASSERT_TRUE(card.open(QIODevice::ReadOnly));
        QList<VCard> cards;
        ASSERT_TRUE(readVCards(card.readAll(), &cards, &error));
        ASSERT_EQ(cards.size(), 1);
        // A reader independent of this codec prints the same file, and the two texts must agree. A
        // mistake made alike in writing and reading here would not be noticed by a round trip
        // through the codec alone.
        EXPECT_EQ(qv::sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), card.fileName()).toStdString(),
                  qv::sync::testing::dumpVCard(cards.first()).toStdString());
        // The card that names no one stays as it was, untouched.
        EXPECT_TRUE(!cards.first().name.family.isEmpty() || name == u"x1.vcf") << name.toStdString();
    }
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

// Cards another program wrote, taken into contacts and changed here: each goes back into its card with
// what the card had (types, ranks, URIs, date forms, a photo, a second address, the whole note), and
// the open list is read again when the run ends, before the window closes.
TEST_F(ContactSaveTest, AContactChangedHereGoesBackIntoItsCardWithAllTheCardHad)
{
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    // Longer than the comment column: the contact holds its first 256 bytes, the card keeps it whole.
    QByteArray note;
    // The size is tested before each addition, so the loop stops with the first sentence that
    // brings the note to 300 bytes or more. The trailing blank is trimmed afterwards, because it
    // could get lost on the way and make the comparison fail.
    for (int i = 0; note.size() < 300; ++i) note += "Line " + QByteArray::number(i) + " of a long note. ";
    note = note.trimmed();
    // A version 3.0 card with more than the contact's columns can hold: two e-mails, two addresses
    // of which the second is the preferred one, a birthday with a time, a photo and the long note.
    // What does not fit the columns has to survive in the card.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/john.vcf"),
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:john-1\r\nN:Doe;John;;;\r\nFN:John Doe\r\n"
                          "TEL;TYPE=WORK,VOICE;TYPE=PREF:+1-555-0100\r\n"
                          "EMAIL;TYPE=INTERNET,HOME:john@home.example\r\nEMAIL;TYPE=INTERNET,WORK:john@work.example\r\n"
                          "ADR:;;1 Nowhere Lane;Springfield;;;\r\n"
                          "ADR;TYPE=HOME;TYPE=PREF:;;2 Home St;Springfield;IL;62701;USA\r\n"
                          "BDAY:1980-05-06T07:30:00Z\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg==\r\nNOTE:"
                              + note + "\r\nEND:VCARD\r\n"));
    // A version 4.0 card with its numbers as tel: URIs, a birthday without a year and an
    // anniversary with a time and an offset. These forms must still be there after a change made
    // on the system's side.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/jane.vcf"),
                          "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:jane-1\r\nN:Roe;Jane;;;\r\nFN:Jane Roe\r\n"
                          "TEL;VALUE=uri;TYPE=work;PREF=2:tel:+1-555-0100\r\nTEL;VALUE=uri;TYPE=cell:tel:+1-555-0199\r\n"
                          "BDAY:--0506\r\nANNIVERSARY:20090808T1430-0500\r\nNOTE:Met at the fair\r\nEND:VCARD\r\n"));
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    Runner runner;
    const auto accept = [](QDialog& d) { dynamic_cast<FrmMessage&>(d).cmdAccept->click(); };
    // Here the run is started by the window's own button and not by a direct call, so the window
    // needs to know which driver belongs to Contact.
    setSynDriver(QStringLiteral("Contact"), [](FrmSynchronizeItem& w) { return SynContact(w); });
    QStringList seenAtRunEnd;
    // The callback keeps a reference to the local list, so it is taken off again before this test
    // ends. It reads the table at the moment the run reports its end, which shows whether the
    // run's writes are visible by then.
    setSynRunEnded([&] { seenAtRunEnd << m_fixture.rows(QStringLiteral("SELECT F_HOMETEL FROM TBLCONTACT WHERE F_SURNAME = 'Doe'")); });
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    runner.steps << accept;
    window.CmdSynchronize_Click();
    ASSERT_EQ(window.state(), u"Synchronize Succeed.") << window.state().toStdString();
    // John's columns come from the preferred number, the first e-mail and the preferred address,
    // not the first one in the card. The birthday loses its time and the note is cut at 256.
    // Jane's birthday stays null, since a date column cannot hold a day without a year.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_SURNAME, F_GIVENNAME, F_OFFICETEL, F_MOBILETEL, F_EMAIL, F_BIRTHDAY, "
                                            "F_ADDRDETAIL, F_CNTCTDESCRIPT FROM TBLCONTACT ORDER BY F_SURNAME"))
                  .toStdString(),
              ("Doe/John/+1-555-0100/<null>/john@home.example/1980-05-06/2 Home St/" + note.left(256) + ","
               + "Roe/Jane/+1-555-0100/+1-555-0199/<null>/<null>/<null>/Met at the fair")
                  .toStdString());
    // The callback has run once so far and found John without a home number. The second run below
    // has to add a second entry.
    EXPECT_EQ(seenAtRunEnd, QStringList{QStringLiteral("<null>")});
    // Changed here: a home number for John, another office number for Jane.
    for (const auto& [surname, set] : {std::pair{"Doe", "F_HOMETEL='555-0142'"}, std::pair{"Roe", "F_OFFICETEL='+1-555-0111'"}}) {
        ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"), QString::fromLatin1(set), {},
                                    QStringLiteral("F_SURNAME='") + QString::fromLatin1(surname) + u'\''),
                  0)
            << m_session->ErrInfo().Description().toStdString();
    }
    runner.steps << accept;
    window.CmdSynchronize_Click();
    ASSERT_EQ(window.state(), u"Synchronize Succeed.") << window.state().toStdString();
    // The list read at the run's end sees the run's writes.
    EXPECT_EQ(seenAtRunEnd.size(), 2);
    // Takes the callback off while the list it refers to still exists.
    setSynRunEnded({});
    // Long lines are folded in the file as a line break followed by a blank. Removing those pairs
    // puts each property back on one line. The split is at the line feed, so each piece keeps its
    // carriage return, which the next helper takes into account.
    const auto lines = [&](const char* name) {
        QFile f(contacts + u'/' + QString::fromLatin1(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray unfolded = f.readAll();
        unfolded.replace("\r\n ", "");
        return unfolded.split('\n');
    };
    // Adds the carriage return and compares whole lines, so a property with extra parameters or a
    // longer value does not pass as a match.
    const auto has = [](const QList<QByteArray>& card, const QByteArray& line) { return card.contains(line + '\r'); };
    const QList<QByteArray> john = lines("john.vcf");
    const std::string johnText = john.join('\n').toStdString();
    // The old card comes back in the newer form: TYPE=PREF has become PREF=1, the inline photo a
    // data: URI, and the birthday still has its time. The note is complete although the contact
    // holds its first 256 characters. The home number is the one new line.
    for (const QByteArray& line : {QByteArray("TEL;VALUE=text;TYPE=work,voice;PREF=1:+1-555-0100"),
                                   QByteArray("TEL;VALUE=text;TYPE=home,voice:555-0142"), QByteArray("EMAIL;TYPE=home:john@home.example"),
                                   QByteArray("EMAIL;TYPE=work:john@work.example"), QByteArray("ADR:;;1 Nowhere Lane;Springfield;;;"),
                                   QByteArray("ADR;TYPE=home;PREF=1:;;2 Home St;Springfield;IL;62701;USA"),
                                   QByteArray("BDAY:19800506T073000Z"), QByteArray("PHOTO:data:image/jpeg;base64,/9j/4AAQSkZJRg=="),
                                   QByteArray("NOTE:") + note, QByteArray("FN:John Doe")}) {
        EXPECT_TRUE(has(john, line)) << line.toStdString() << " in\n" << johnText;
    }
    const QList<QByteArray> jane = lines("jane.vcf");
    const std::string janeText = jane.join('\n').toStdString();
    // Just the number of the first line has changed. Its URI form, its type and PREF=2 are those
    // of the original, and the mobile number, both dates and the note are as they were.
    for (const QByteArray& line : {QByteArray("TEL;VALUE=uri;TYPE=work;PREF=2:tel:+1-555-0111"),
                                   QByteArray("TEL;VALUE=uri;TYPE=cell:tel:+1-555-0199"), QByteArray("BDAY:--0506"),
                                   QByteArray("ANNIVERSARY:20090808T1430-0500"), QByteArray("NOTE:Met at the fair")}) {
        EXPECT_TRUE(has(jane, line)) << line.toStdString() << " in\n" << janeText;
    }
    // Read back by another reader with the same values: John's card as this codec reads it; Jane's with
    // her numbers as tel: URIs and her birthday still without a year.
    {
        QFile f(contacts + QStringLiteral("/john.vcf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<VCard> cards;
        ASSERT_TRUE(readVCards(f.readAll(), &cards, &error)) << error.toStdString();
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(qv::sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), f.fileName()).toStdString(),
                  qv::sync::testing::dumpVCard(cards.first()).toStdString());
    }
    const QStringList janeRead =
        qv::sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), contacts + QStringLiteral("/jane.vcf")).split(u'\n');
    for (const char* line : {"n=Roe|Jane|||", "tel=work,pref/tel:+1-555-0111", "tel=cell/tel:+1-555-0199", "bday=0506--"})
        EXPECT_TRUE(janeRead.contains(QString::fromLatin1(line))) << line << " in\n" << janeRead.join(u'\n').toStdString();
    // A third run finds nothing changed and writes nothing.
    const QStringList before{QString::fromLatin1(john.join('\n')), QString::fromLatin1(jane.join('\n'))};
    runner.steps << accept;
    window.CmdSynchronize_Click();
    EXPECT_EQ((QStringList{QString::fromLatin1(lines("john.vcf").join('\n')), QString::fromLatin1(lines("jane.vcf").join('\n'))}), before);
    // The driver is registered outside the test object and would outlast it, so it is removed
    // here.
    setSynDriver(QStringLiteral("Contact"), {});
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

TEST_F(ContactSaveTest, ADeletionOnOneSideIsAskedAndCarriedOnlyWhenTicked)
{
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    QStringList keys;
    for (const auto& [surname, given] : {std::pair{"Li", "Ming"}, std::pair{"Wang", "Fang"}}) {
        QString key;
        ASSERT_EQ(SaveOlContact(englishCard(surname, given, ""), 1, m_map, {}, &key), 0);
        keys << key;
    }
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    // Option 1 means that deletions are listed in the review and carried out only if the user
    // ticks them. The test below relies on this default.
    ASSERT_EQ(SynRunParam().TransDeleteOption, 1) << "the review asks by default";

    Runner runner;
    QStringList deletions;
    // The step reads it by reference, so switching it to true further down changes how the later
    // runs answer the review.
    bool tick = false;
    // The deletion text is noted on one line, with an empty text when the review has nothing to
    // ask. The box has to be ticked before the accept click, as that click ends the dialog with
    // the state the box has then.
    const auto accept = [&](QDialog& d) {
        auto& review = dynamic_cast<FrmMessage&>(d);
        deletions << (review.chkDelete->isHidden() ? QString() : review.lblDeletions->text().replace(u'\n', u'|'));
        if (tick) review.chkDelete->setChecked(true);
        review.cmdAccept->click();
    };
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    const auto run = [&] {
        runner.steps << accept;
        qint32 failed = -1;
        EXPECT_EQ(SynContact(window, &failed), 0);
        EXPECT_EQ(failed, 0);
    };
    const auto cards = [&] { return QDir(contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name); };
    const auto count = [&](const char* sql) { return m_fixture.scalar(QString::fromLatin1(sql)).toInt(); };
    // The first run makes a card for each contact and stores the links. Only a linked item can
    // later be recognized as deleted; without a link it would look like a new item on the other
    // side.
    run();
    ASSERT_EQ(cards().size(), 2);
    ASSERT_EQ(count("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5"), 2);
    const QString liCard = FolderStore::fileNameOf(keys.at(0), ItemKind::Contact);
    const QString wangCard = FolderStore::fileNameOf(keys.at(1), ItemKind::Contact);

    // Li deleted in the system, Wang's card in the store.
    exec(QStringLiteral("DELETE FROM TBLCONTACT WHERE F_CNTCTID = '") + keys.at(0) + u'\'');
    // The second deletion goes the other way: the card is removed while its contact stays. Both
    // directions are thus open in the same review.
    ASSERT_TRUE(QFile::remove(contacts + u'/' + wangCard));
    // Asked, not ticked: nothing deleted and nothing made again, on either side, run after run.
    for (int n = 0; n < 2; ++n) {
        run();
        EXPECT_EQ(deletions.last().toStdString(),
                  "Deleted in Quorvel, to be deleted in the item store:1|Ming Li|Deleted in the item store, to be deleted in Quorvel:1|Fang Wang");
        // Li's card is still there and Wang's has not been written again. Both links remain too,
        // as the count below shows. They are the memory of the deletion, so the next run can ask
        // the same question.
        EXPECT_EQ(cards(), QStringList{liCard});
        EXPECT_EQ(count("SELECT COUNT(*) FROM TBLCONTACT"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5"), 2);
    }
    // Ticked: each goes from the other side too, with its link.
    tick = true;
    // With the box ticked, Li's card and Wang's contact are deleted and both links with them.
    // Nothing is left that a further run could mistake for a new item.
    run();
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLCONTACT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5"), 0);
    run();
    EXPECT_EQ(deletions.last(), QString()) << "nothing left to ask";
}

TEST_F(ContactSaveTest, AConflictIsShownWithBothValuesAndTheRuleChosenLeavesBothSidesEqual)
{
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    QString key;
    ASSERT_EQ(SaveOlContact(englishCard("Wang", "Fang", ""), 1, m_map, {}, &key), 0);
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    // Option 2 leaves conflicts for the next run. It is the default and therefore the rule the
    // review preselects below.
    ASSERT_EQ(SynRunParam().TransConflictOption, 2);

    Runner runner;
    QStringList shown;
    int choice = -1; // the rule's place in the list; -1 leaves the review's own
    const auto accept = [&](QDialog& d) {
        auto& review = dynamic_cast<FrmMessage&>(d);
        // Text and preselected rule are noted before the choice is changed, so the record holds
        // what the user would have seen on opening.
        shown << (review.cboConflicts->isHidden() ? QString()
                                                  : review.lblConflicts->text().replace(u'\n', u'|') + u'|'
                                                        + review.cboConflicts->currentText());
        // The index is the rule's place in the list and not the stored option number: 0 makes the
        // system win and 1 the item store.
        if (choice >= 0) review.cboConflicts->setCurrentIndex(choice);
        review.cmdAccept->click();
    };
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    const auto run = [&] {
        runner.steps << accept;
        qint32 failed = -1;
        EXPECT_EQ(SynContact(window, &failed), 0);
        EXPECT_EQ(failed, 0);
    };
    const QString file = contacts + u'/' + FolderStore::fileNameOf(key, ItemKind::Contact);
    const auto cardEmail = [&] {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<VCard> cards;
        QString why;
        EXPECT_TRUE(readVCards(f.readAll(), &cards, &why));
        // An unreadable card or one without an e-mail yields an empty text, so first() is never
        // called on an empty list.
        return cards.isEmpty() || cards.first().emails.isEmpty() ? QString() : cards.first().emails.first().value;
    };
    const auto systemEmail = [&] { return m_fixture.scalar(QStringLiteral("SELECT F_EMAIL FROM TBLCONTACT WHERE F_CNTCTID = '") + key + u'\''); };
    // Changes the same field on both sides since the last run, which is what makes a conflict. The
    // card must exist already, so a first run has to come before it.
    const auto changeBoth = [&](const char* mine, const char* theirs) {
        ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_EMAIL='") + QString::fromLatin1(mine) + u'\'', {},
                                    QStringLiteral("F_CNTCTID='") + key + u'\''),
                  0);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<VCard> cards;
        QString why;
        ASSERT_TRUE(readVCards(f.readAll(), &cards, &why));
        f.close();
        cards.first().emails = {{{}, QString::fromLatin1(theirs)}};
        ASSERT_TRUE(writeFile(file, writeVCard(cards.first())));
    };
    // Creates the card and the link. Its state is the common ground that both later changes are
    // measured against.
    run();
    ASSERT_EQ(cardEmail(), u"li@example.com");

    changeBoth("mine@example.com", "theirs@example.com");
    // Left for the next run (the default rule): each side keeps its value, and the next run asks again.
    for (int n = 0; n < 2; ++n) {
        run();
        EXPECT_EQ(shown.last().toStdString(),
                  "Changed on both sides since the last synchronization:1|Fang Wang — Email1Address: mine@example.com / theirs@example.com|"
                  "Leave them for the next synchronization");
        // Both sides still differ after the run, and the second pass of the loop gets the same
        // question. A conflict that is put off must not be recorded as settled.
        EXPECT_EQ(systemEmail(), u"mine@example.com");
        EXPECT_EQ(cardEmail(), u"theirs@example.com");
    }
    // The item store wins: the contact takes the card's value, and both are equal from then on.
    choice = 1;
    run();
    EXPECT_EQ(systemEmail(), u"theirs@example.com");
    EXPECT_EQ(cardEmail(), u"theirs@example.com");
    // Back to the rule the review itself offers. The run has nothing to ask now, which proves that
    // the choice before has made both sides equal and has updated the link.
    choice = -1;
    run();
    EXPECT_EQ(shown.last(), QString()) << "no conflict left";
    // Quorvel wins: the card takes the contact's value.
    changeBoth("again@example.com", "other@example.com");
    choice = 0;
    run();
    EXPECT_EQ(cardEmail(), u"again@example.com");
    EXPECT_EQ(systemEmail(), u"again@example.com");
}

// The database side is written in batches of records: a card the data server refuses in the middle
// of one costs only itself. Every other card of its batch and of the batches around it is saved
// with its link and its account (a company several cards name made once), the refused one is
// counted and named with the reason, and leaves no account behind; the next run writes none twice.
TEST_F(ContactSaveTest, ARefusedCardInABatchLeavesTheOthersSavedAndIsNamed)
{
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Local"), &error));
    constexpr int kCards = 450; // three batches, the last one short
    // A multiple of ten, so without the exception below this card would have belonged to the
    // shared company. That is why the expected number of contacts there is 450 / 10 - 1 = 44.
    constexpr int kRefused = 250;
    for (int i = 0; i < kCards; ++i) {
        const QByteArray surname = i == kRefused ? QByteArray("Refused") : "Family" + QByteArray::number(i);
        // Every tenth card names one shared company, the others one of their own.
        const QByteArray company = i == kRefused ? QByteArray("Refused Co") : i % 10 == 0 ? QByteArray("Shared Co") : "Co " + QByteArray::number(i);
        VCard card = englishCard(surname.constData(), "Given", company.constData());
        card.uid = QStringLiteral("batch-%1").arg(i);
        ASSERT_TRUE(writeFile(contacts + QStringLiteral("/c%1.vcf").arg(i), writeVCard(card)));
    }
    // Both name columns are tested, so the condition holds whichever of the two columns the
    // surname ends up in.
    refuse(QStringLiteral("TBLCONTACT"), QStringLiteral("no_refused_card"),
           QStringLiteral("NEW.F_SURNAME = 'Refused' OR NEW.F_GIVENNAME = 'Refused'"));
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 5 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    installContactTransfer(); // the window's Synchronize runs the driver
    Runner runner;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    const auto accept = [](QDialog& d) { dynamic_cast<FrmMessage&>(d).cmdAccept->click(); };
    runner.steps << accept;
    window.CmdSynchronize_Click();
    // 449 contacts and 449 links: the refusal of one record has not taken the rest of its batch
    // with it.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), QString::number(kCards - 1));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK")), QString::number(kCards - 1));
    // The join counts links whose contact really exists. Equal totals alone would not show it,
    // since a link might carry the key of a contact that was never saved.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK L JOIN TBLCONTACT C ON C.F_CNTCTID = L.F_RECID")),
              QString::number(kCards - 1))
        << "each link names its saved contact";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Shared Co'")), u"1");
    // The company of the refused card must not be left behind as an account without any contact.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Refused Co'")), u"0");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT C JOIN TBLACCOUNT A ON A.F_ACCID = C.F_ACCID "
                                              "WHERE A.F_ACCSNAME = 'Shared Co'")),
              QString::number(kCards / 10 - 1)); // the refused card is a tenth one
    // No saved contact has lost its account, including those that came after the refused one.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT WHERE F_ACCID IS NULL")), u"0");
    EXPECT_TRUE(window.lblState->text().contains(u'1')) << window.lblState->text().toStdString();
    const QString tip = window.lblState->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("c%1.vcf").arg(kRefused)) && tip.contains(u"refused")) << tip.toStdString();
    // The neighbour c251.vcf must not be named. This would catch a reason attached to the wrong
    // card, or a whole batch reported as refused.
    EXPECT_FALSE(tip.contains(QStringLiteral("c%1.vcf").arg(kRefused + 1))) << tip.toStdString();

    // The next run carries only the refused card again: nothing saved twice.
    runner.steps << accept;
    // The refused card has no link, so it is tried and named again, while the 449 linked ones are
    // recognized and not added a second time.
    window.CmdSynchronize_Click();
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), QString::number(kCards - 1));
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK")), QString::number(kCards - 1));
    EXPECT_TRUE(window.lblState->toolTip().contains(QStringLiteral("c%1.vcf").arg(kRefused)));
}

// Cards other programs wrote in older or looser forms arrive whole: an address with no value is an
// empty address and the rest of the card is taken, a quoted-printable address of 2.1 keeps every part,
// a label spread over lines is kept; a file that is no card is named with the reader's reason and
// counted as not taken; changed here, each card goes back with all it had, readable by another reader;
// and a linked card that can no longer be read keeps its contact and its file.
TEST_F(ContactSaveTest, LooseAndOldCardsArriveWholeAndAnUnreadableOneIsNamedAndKept)
{
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    ASSERT_TRUE(SyncStores().setDefault(QStringLiteral("Local"), &error));
    // Two addresses that contain nothing: one without any separator and one with separators alone.
    // Neither may stop the name and the e-mail from being taken.
    const QByteArray ada = "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:ada\r\nFN:Ada Byron\r\nN:Byron;Ada;;;\r\nADR;TYPE=home:\r\n"
                           "ADR;TYPE=work:;;;;;;\r\nEMAIL:ada@example.org\r\nEND:VCARD\r\n";
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/ada.vcf"), ada));
    // An old 2.1 card whose address is quoted-printable in Latin-1. =FC and =F6 are the umlauts,
    // =0D=0A is a line break inside the street, and an equals sign at the end of a line joins it
    // with the next. The separators between the parts have to be found correctly in spite of this.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/jo.vcf"),
                          "BEGIN:VCARD\r\nVERSION:2.1\r\nUID:jo\r\nN:Klein;Jo\r\nFN:Jo Klein\r\nEMAIL;INTERNET:jo@example.org\r\n"
                          "ADR;HOME;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Gr=FCner Weg 1=0D=0AHof;K=F6ln;=\r\nNRW;50667;=\r\n"
                          "Deutschland\r\nX-NICK;CHARSET=ISO-8859-1:J\xF6rgi\r\nEND:VCARD\r\n"));
    // The label contains a real line break within its quotes, so one property runs over two lines
    // of the file although the second is not marked as a continuation.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/lu.vcf"),
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:lu\r\nFN:Lu Chen\r\nN:Chen;Lu;;;\r\n"
                          "ADR;TYPE=home;LABEL=\"1 Main St\r\nSpringfield\":;;1 Main St;Springfield;;;\r\nEMAIL:lu@example.org\r\nEND:VCARD\r\n"));
    // Properties without any BEGIN line. The file has to be reported with a reason, and it must
    // not stop the other three from being read.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/broken.vcf"), "N:;:;;;;:;;;;\r\nFN:nobody\r\n"));
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 5 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    installContactTransfer();
    Runner runner;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    const auto accept = [](QDialog& d) { dynamic_cast<FrmMessage&>(d).cmdAccept->click(); };
    const auto run = [&] {
        // Emptied first, so that a step an earlier run did not use cannot answer the review of
        // this one.
        runner.steps.clear();
        runner.steps << accept;
        window.CmdSynchronize_Click();
    };
    const auto people = [&] {
        return m_fixture.rows(QStringLiteral("SELECT F_SURNAME, F_GIVENNAME, F_EMAIL, F_ADDRDETAIL, F_ADDRCITY, F_ADDRPROVINCE "
                                             "FROM TBLCONTACT ORDER BY F_SURNAME"));
    };
    const auto vcfFiles = [&] { return QDir(contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name); };
    // The state line has to count exactly one item left out, and the tip has to name it as file,
    // colon, reason. The reason is the reader's own text, so the test also holds down its wording.
    const auto expectNamed = [&](const char* file, const char* reason) {
        EXPECT_TRUE(window.lblState->text().contains(u"1 item(s) were not taken")) << window.lblState->text().toStdString();
        const QString tip = window.lblState->toolTip();
        EXPECT_TRUE(tip.contains(QString::fromUtf8(file) + QStringLiteral(": ") + QString::fromUtf8(reason))) << tip.toStdString();
    };
    run();
    // Ada has nulls in the three address columns, as her two addresses were empty. Jo's street
    // keeps its line break, and city and state have landed in their own columns.
    EXPECT_EQ(people().toStdString(),
              "Byron/Ada/ada@example.org/<null>/<null>/<null>,Chen/Lu/lu@example.org/1 Main St/Springfield/<null>,"
              "Klein/Jo/jo@example.org/Grüner Weg 1\nHof/Köln/NRW");
    expectNamed("broken.vcf", "Line 1 lies outside BEGIN:VCARD and END:VCARD.");
    EXPECT_EQ(vcfFiles(), (QStringList{QStringLiteral("ada.vcf"), QStringLiteral("broken.vcf"), QStringLiteral("jo.vcf"), QStringLiteral("lu.vcf")}));

    // Changed here: the cards go back with every field they had, in a form vobject reads the same.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_EMAIL='new@example.org'"), {},
                                QStringLiteral("F_SURNAME IN ('Klein','Chen')")),
              0)
        << m_session->ErrInfo().Description().toStdString();
    run();
    // Reads one card back, requires that the file holds just one, and has the independent reader
    // confirm the values. value(0) gives an empty card if the list is empty, so a failed read does
    // not end in an invalid access.
    const auto cardOf = [&](const char* file) {
        QFile f(contacts + u'/' + QString::fromLatin1(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<VCard> cards;
        QString why;
        EXPECT_TRUE(readVCards(f.readAll(), &cards, &why)) << why.toStdString();
        EXPECT_EQ(cards.size(), 1);
        EXPECT_EQ(qv::sync::testing::runPythonDump(QStringLiteral("vcard_dump.py"), f.fileName()).toStdString(),
                  qv::sync::testing::dumpVCard(cards.value(0)).toStdString());
        return cards.value(0);
    };
    const VCard jo = cardOf("jo.vcf");
    EXPECT_EQ(jo.emails.value(0).value, u"new@example.org");
    ASSERT_EQ(jo.addresses.size(), 1);
    // All parts of the address are still present after the rewrite, also postal code and country,
    // which are not among the columns this test reads from the contact.
    EXPECT_EQ(jo.addresses.first(), (VCardAddress{{QStringLiteral("home")}, {}, {}, QStringLiteral("Grüner Weg 1\nHof"),
                                                   QStringLiteral("Köln"), QStringLiteral("NRW"), QStringLiteral("50667"),
                                                   QStringLiteral("Deutschland")}));
    ASSERT_EQ(jo.unmapped.size(), 1);
    // The unknown property has been kept. Its one Latin-1 byte is now the two-byte UTF-8 form,
    // because the rewritten card no longer carries the old character set.
    EXPECT_EQ(jo.unmapped.first(), (VCardProperty{{}, QStringLiteral("X-NICK"), {}, QByteArray("J\xC3\xB6rgi")}));
    const VCard lu = cardOf("lu.vcf");
    EXPECT_EQ(lu.emails.value(0).value, u"new@example.org");
    ASSERT_EQ(lu.addresses.size(), 1);
    EXPECT_EQ(lu.addresses.first().form.params, (QList<ContentParam>{{QStringLiteral("LABEL"), {QStringLiteral("1 Main St\nSpringfield")}}}));
    expectNamed("broken.vcf", "Line 1 lies outside BEGIN:VCARD and END:VCARD.");

    // A linked card that no longer reads: named, its contact kept, no second card made, its file as it is.
    const QByteArray damaged = ada.left(ada.indexOf("END:VCARD"));
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/ada.vcf"), damaged));
    // The other unreadable file is removed, so that the count of one item left out refers to
    // ada.vcf.
    ASSERT_TRUE(QFile::remove(contacts + QStringLiteral("/broken.vcf")));
    const QString before = people();
    run();
    // A card that cannot be read is not a deleted card. The contact must stay, even though the run
    // finds no usable item behind its link.
    EXPECT_EQ(people(), before);
    expectNamed("ada.vcf", "The card begun at line 1 has no END:VCARD.");
    EXPECT_EQ(vcfFiles(), (QStringList{QStringLiteral("ada.vcf"), QStringLiteral("jo.vcf"), QStringLiteral("lu.vcf")}));
    QFile f(contacts + QStringLiteral("/ada.vcf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), damaged);
    // All three links are kept, including the one to the damaged card, so it can be matched again
    // once the file is readable.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK")), u"3");
}

TEST_F(ContactSaveTest, AddAllMakesOneCopyEachAndAMidRunChangeIsNotOverwritten)
{
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QString error;
    ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
    // Card and contact have the same name but no link yet, so the first run has to pair them by
    // name.
    ASSERT_TRUE(writeFile(contacts + QStringLiteral("/w1.vcf"), writeVCard(englishCard("Wang", "Fang", ""))));
    QString wang;
    ASSERT_EQ(SaveOlContact(englishCard("Wang", "Fang", ""), 1, m_map, {}, &wang), 0);
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    {
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, TransConflictOption = 1 "
                        "WHERE F_UID = 5 AND TransObject = 'Contact'"));
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    Runner runner;
    FrmSynchronizeItem window;
    window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
    const auto accept = [](QDialog& d) { dynamic_cast<FrmMessage&>(d).cmdAccept->click(); };
    const auto fileCount = [&] { return QDir(contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files).size(); };
    qint32 failed = -1;
    // Add all: the pair found by name becomes a copy on each side.
    runner.steps << accept;
    ASSERT_EQ(SynContact(window, &failed), 0);
    EXPECT_EQ(failed, 0);
    // One card and one contact have become two of each: the card was copied into the system and
    // the contact into the store. The next run must find these linked, or it would double them
    // again.
    EXPECT_EQ(fileCount(), 2);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), u"2");
    runner.steps << accept;
    ASSERT_EQ(SynContact(window, &failed), 0);
    EXPECT_EQ(fileCount(), 2) << "the next run makes no further copy";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), u"2");

    // System wins; the contact and its card are changed, then the card again while the review is open.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET TransConflictOption = 4 WHERE F_UID = 5 AND TransObject = 'Contact'"));
    // SynRunParam still holds the old option, since the UPDATE changes the table alone. It has to
    // be loaded again before the run.
    SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_EMAIL='new@example.com'"), {},
                                QStringLiteral("F_CNTCTID='") + wang + u'\''),
              0);
    // The contact may be linked to the original card or to the copy made above, so the file is
    // looked up in the link table and not assumed.
    const QString linked = m_fixture.scalar(QStringLiteral("SELECT F_HREF FROM T_PSYNCLINK WHERE F_RECID = '") + wang + u'\'');
    ASSERT_FALSE(linked.isEmpty());
    const QByteArray elsewhere = writeVCard(englishCard("Wang", "Fang", "Changed Elsewhere"));
    // Writes the card at the moment the review is open: the run has already collected the old
    // version but has not written yet. This is the gap in which another program's change could get
    // lost.
    runner.steps << [&](QDialog& d) {
        ASSERT_TRUE(writeFile(contacts + u'/' + linked, elsewhere));
        dynamic_cast<FrmMessage&>(d).cmdAccept->click();
    };
    ASSERT_EQ(SynContact(window, &failed), 0);
    EXPECT_EQ(failed, 1) << "the card changed after it was collected is counted as failed";
    QFile card(contacts + u'/' + linked);
    ASSERT_TRUE(card.open(QIODevice::ReadOnly));
    EXPECT_EQ(card.readAll(), elsewhere) << "and left as the other program wrote it";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_EMAIL FROM TBLCONTACT WHERE F_CNTCTID = '") + wang + u'\''),
              u"new@example.com");
}

} // namespace
// ---- companies of other users, and both sides changed

class ContactRunTest : public ContactSaveTest {
protected:
    // On top of the base set-up come the folder, the account, the chosen collection and the
    // settings rows. A test of this class then only adds its cards and calls run().
    void SetUp() override
    {
        ContactSaveTest::SetUp();
        m_contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
        ASSERT_TRUE(QDir().mkpath(m_contacts));
        QString error;
        ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
        exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
        FrmConfigure first(QStringLiteral("Contact"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    // One Synchronization run with the conflict option, accepted; the review's four counts and its
    // conflict line ("" while hidden).
    QString run(int option, qint32* failed)
    {
        // The settings are written anew for each call, so one case's option does not carry over to
        // the next. They are then loaded into SynRunParam, from which the driver takes them.
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = 3, "
                            "TransConflictOption = %1 WHERE F_UID = 5 AND TransObject = 'Contact'")
                 .arg(option));
        SetSynParamenter(SynRunParam(), QStringLiteral("Contact"));
        EXPECT_EQ(SynRunParam().TransConflictOption, option);
        Runner runner;
        QString review;
        runner.steps << [&review](QDialog& d) {
            auto& r = dynamic_cast<FrmMessage&>(d);
            // The four counts are joined by bars, and a fifth part holds the conflict text. With
            // no conflict the text ends in a bare bar, which is why the expected strings in the
            // tests end in "|".
            review = r.lblToStoreNew->text() + u'|' + r.lblToStoreModify->text() + u'|' + r.lblToSystemNew->text() + u'|'
                     + r.lblToSystemModify->text() + u'|' + (r.lblConflicts->isHidden() ? QString() : r.lblConflicts->text());
            r.cmdAccept->click();
        };
        FrmSynchronizeItem window;
        window.lvCategory_ItemClick(window.row(QStringLiteral("Contact")));
        // The driver answers 0 for a run that came to its end. Single items that could not be
        // written are counted in failed, so callers have to look at that as well.
        EXPECT_EQ(SynContact(window, failed), 0);
        return review;
    }
    // The file linked to a contact, found through the user's own links. New cards have a name
    // derived from the contact's key, but a card that came from elsewhere keeps its own, so the
    // name cannot be computed.
    QString linkedFile(const QString& key)
    {
        return m_contacts + u'/' + m_fixture.scalar(QStringLiteral("SELECT F_HREF FROM T_PSYNCLINK WHERE F_UID = 5 AND F_RECID = '") + key + u'\'');
    }
    // Gives a marker text instead of an empty one when the card cannot be opened, cannot be read,
    // is not alone in its file or has no e-mail. The conditions are in this order because each
    // needs the one before it.
    QString cardEmail(const QString& path)
    {
        QFile f(path);
        QList<VCard> cards;
        QString error;
        if (!f.open(QIODevice::ReadOnly) || !readVCards(f.readAll(), &cards, &error) || cards.size() != 1 || cards.first().emails.isEmpty()) {
            return QStringLiteral("<unreadable>");
        }
        return cards.first().emails.first().value;
    }
    QString m_contacts;
};

TEST_F(ContactRunTest, ACompanyOfAnotherUserGivesTheUserAnAccountOfHisOwn)
{
    // Bob's account with its main address; another of Bob's, shared with the user.
    exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('acc-bob', 'Rival Co'), ('acc-shared', 'Shared Co')"));
    // User 2 is the primary holder of both accounts, and user 5, who runs the synchronization, has
    // a further entry for acc-shared alone. That entry is the single difference between the two
    // accounts that decides whether a contact may use them.
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('acc-bob', 2, 1), ('acc-shared', 2, 1), ('acc-shared', 5, 0)"));
    exec(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ISPRIMARY, F_ADDRCITY) VALUES ('addr-bob', 'acc-bob', 1, 'Shanghai'), "
                        "('addr-shared', 'acc-shared', 1, 'Beijing')"));
    const struct {
        const char* surname;
        const char* given;
        const char* company;
        const char* city;
    } cards[] = {
        {"Li", "Ming", "Rival Co", "Hangzhou"},
        {"Wang", "Fang", "Rival Co", "Ningbo"},
        {"Zhao", "Lei", "Shared Co", "Suzhou"},
    };
    int n = 0;
    for (const auto& c : cards) {
        ASSERT_TRUE(writeFile(m_contacts + QStringLiteral("/card%1.vcf").arg(++n), writeVCard(englishCard(c.surname, c.given, c.company, c.city))));
    }
    qint32 failed = -1;
    EXPECT_EQ(run(4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:3|be modified:0|");
    EXPECT_EQ(failed, 0);
    // Bob's company becomes one new account of the user's (the second contact finds the first's),
    // with its currency index, briefing row and primary address; Bob's account is left as it was.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT C.F_SURNAME, A.F_ACCSNAME, CASE WHEN A.F_ACCID IN ('acc-bob', 'acc-shared') THEN A.F_ACCID ELSE 'new' END, A.F_ACCCURRIDX, "
                                             "L.F_UID, L.F_ISPRIMARY, D.F_ADDRCITY, D.F_ISPRIMARY FROM TBLCONTACT C "
                                             "JOIN TBLACCOUNT A ON A.F_ACCID = C.F_ACCID JOIN TBLADDRESS D ON D.F_ADDRID = C.F_CNTADDRID "
                                             "LEFT JOIN TBLACL L ON L.F_RECID = A.F_ACCID AND L.F_ISPRIMARY = 1 ORDER BY C.F_SURNAME"))
                  .toStdString(),
              "Li/Rival Co/new/2/5/True/Hangzhou/True,Wang/Rival Co/new/2/5/True/Ningbo/False,Zhao/Shared Co/acc-shared/<null>/2/True/Suzhou/False");
    // Two accounts of the same name are right here: the one of user 2 and the new one. Reusing the
    // first would have linked the contacts to an account user 5 has no access to.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Rival Co'")), u"2");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFO I JOIN TBLACCOUNT A ON A.F_ACCID = I.F_ACCID "
                                              "WHERE A.F_ACCSNAME = 'Rival Co' AND A.F_ACCID <> 'acc-bob'")),
              u"1");
    // The new city for the shared company has been added as a further address, and Beijing is
    // still its primary one. acc-bob has not received any address.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_ACCID, F_ADDRCITY, F_ISPRIMARY FROM TBLADDRESS WHERE F_ACCID IN ('acc-bob', 'acc-shared') "
                                             "ORDER BY F_ACCID, F_ISPRIMARY DESC")).toStdString(),
              "acc-bob/Shanghai/True,acc-shared/Beijing/True,acc-shared/Suzhou/False")
        << "no address of Bob's is overwritten; the shared account's main address is kept";
    // acc-bob still has a single access entry, so the run did not get at the account by granting
    // the user access to it.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACL WHERE F_RECID = 'acc-bob'")), u"1");
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

TEST_F(ContactRunTest, BothSidesChangedFollowTheConflictOption)
{
    // Each case has its own linked pair; the cases run in order over one database, each earlier pair
    // settled when the next starts (ignore, which leaves its pair changed on both sides, is last). The review lists the conflict with both values; the option is its first choice.
    const auto conflict = [](const char* given) {
        // The dash is spelled as its UTF-8 bytes because the comparison is between std::string
        // values. Given name and option number are the same text, so the expected line fits the
        // contact made for the case.
        return std::string("Addtions:0|be modified:0|Addtions:0|be modified:0|Changed on both sides since the last synchronization:1\n")
               + given + " Case \xE2\x80\x94 Email1Address: row@example.com / card@example.com";
    };
    const std::string none = "Addtions:0|be modified:0|Addtions:0|be modified:0|";
    const struct {
        int option;
        std::string review;
        const char* card;      // the card's e-mail afterwards
        const char* row;       // the contact's
        std::string nextRun;   // the review of the run after
    } cases[] = {
        {5, conflict("5"), "card@example.com", "card@example.com", none},
        {4, conflict("4"), "row@example.com", "row@example.com", none},
        {2, conflict("2"), "card@example.com", "row@example.com", conflict("2")},
    };
    int cardsExpected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        ++cardsExpected;
        QString key;
        // The option number serves as the given name, which makes each case a different person and
        // keeps it from being paired with the contact of an earlier case.
        ASSERT_EQ(SaveOlContact(englishCard("Case", QByteArray::number(c.option).constData(), ""), 1, m_map, {}, &key), 0);
        qint32 failed = -1;
        // This run is there to create the card and its link, with option 4 whatever the case. The
        // single addition also confirms that the pairs of the earlier cases are at rest.
        EXPECT_EQ(run(4, &failed).toStdString(), "Addtions:1|be modified:0|Addtions:0|be modified:0|");
        const QString file = linkedFile(key);
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        // Both sides changed after the link.
        ASSERT_EQ(m_session->Update(QStringLiteral("TBLCONTACT"), QStringLiteral("F_EMAIL='row@example.com'"), {},
                                    QStringLiteral("F_CNTCTID='") + key + u'\''),
                  0);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<VCard> read;
        QString error;
        ASSERT_TRUE(readVCards(f.readAll(), &read, &error));
        // Closed before the same path is written below.
        f.close();
        read.first().emails = {{{}, QStringLiteral("card@example.com")}};
        ASSERT_TRUE(writeFile(file, writeVCard(read.first())));
        const QString rowsBefore = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT"));

        EXPECT_EQ(run(c.option, &failed).toStdString(), c.review);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(cardEmail(file).toStdString(), c.card);
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_EMAIL FROM TBLCONTACT WHERE F_CNTCTID = '") + key + u'\'').toStdString(), c.row);
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), rowsBefore) << "no copy on either side";
        EXPECT_EQ(QDir(m_contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files).size(), cardsExpected)
            << "one card per case";
        // With option 5 or 4 both sides have become equal and nothing remains. With option 2 they
        // still differ, and the same conflict has to be shown again.
        EXPECT_EQ(run(c.option, &failed).toStdString(), c.nextRun);
        EXPECT_EQ(cardEmail(file).toStdString(), c.card);
    }
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

// Texts a card may hold that read as statements, quotes and all, and long Unicode: a run takes them
// into the contact, its account and its address as the card has them, byte for byte, when the card
// is new and again when it changes; the tables they could have broken keep their rows.
TEST_F(ContactRunTest, HostileTextsArriveInTheDatabaseExactlyAsTheCardHasThem)
{
    const struct {
        const char* what;
        const char* surname;
        const char* given;
        const char* title;
        const char* company;
        const char* street;
        // The second case has 50 plain characters followed by 100 Chinese ones. These are 150
        // characters but 350 bytes in UTF-8, and they are expected back whole, so the column's
        // limit must not be applied to the bytes.
        QString note;
    } cases[] = {
        {"new", "O'Hara\";--", "'); DROP", "x' OR '1'='1", "Acme'); DELETE FROM TBLACCOUNT; --", "1 Quai d'Orsay; \\N \\\\",
         QString::fromUtf8("'); DROP TABLE TBLCONTACT; -- \"quoted\", back\\slash, 100% _x_ `tick` $$ $1 ?1 :a "
                           "\xE6\x9D\x8E\xE5\xB0\x8F\xE6\x98\x8E \xF0\x9F\x98\x80 e\xCC\x81 \xD8\xA7\xD9\x84\xD8\xB9")},
        {"changed", "''''", "; --", "\\'", "Beta'' & \"Co\"; --", "';SELECT 1;'",
         QStringLiteral("x'); UPDATE TBLCONTACT SET F_SURNAME = 'gone'; -- ") + QString(100, QChar(0x674E))},
    };
    // Both cases write this file with the same UID. The second is therefore a change of the
    // contact made by the first and not another new one.
    const QString file = m_contacts + QStringLiteral("/hostile.vcf");
    const int accountsBefore = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT")).toInt();
    QString key;
    for (const auto& c : cases) {
        VCard card;
        card.uid = QStringLiteral("hostile");
        card.name.family = QString::fromUtf8(c.surname);
        card.name.given = QString::fromUtf8(c.given);
        card.title = QString::fromUtf8(c.title);
        card.organization = {QString::fromUtf8(c.company)};
        card.note = c.note;
        card.addresses = {{{QStringLiteral("work")}, {}, {}, QString::fromUtf8(c.street), QStringLiteral("Paris"), {}, {}, {}}};
        ASSERT_TRUE(writeFile(file, writeVCard(card)));
        const bool isNew = key.isEmpty();
        qint32 failed = -1;
        EXPECT_EQ(run(4, &failed).toStdString(), isNew ? "Addtions:0|be modified:0|Addtions:1|be modified:0|"
                                                       : "Addtions:0|be modified:0|Addtions:0|be modified:1|")
            << c.what;
        EXPECT_EQ(failed, 0) << c.what;
        // Read after the first run, when the table holds just this one contact. Later checks use
        // the key to make sure that it is the same contact that was changed.
        if (isNew) key = m_fixture.scalar(QStringLiteral("SELECT F_CNTCTID FROM TBLCONTACT"));
        ASSERT_FALSE(key.isEmpty());
        // Account and address are reached by joins that start from the contact. This checks the
        // links along with the text: a right name on an account the contact is not linked to would
        // give no row.
        const struct {
            const char* sql;
            QString expected;
        } columns[] = {
            {"SELECT C.F_SURNAME FROM TBLCONTACT C", card.name.family},
            {"SELECT C.F_GIVENNAME FROM TBLCONTACT C", card.name.given},
            {"SELECT C.F_JOBTITLE FROM TBLCONTACT C", card.title},
            {"SELECT C.F_CNTCTDESCRIPT FROM TBLCONTACT C", card.note},
            {"SELECT A.F_ACCSNAME FROM TBLCONTACT C JOIN TBLACCOUNT A ON A.F_ACCID = C.F_ACCID", card.organization.first()},
            {"SELECT D.F_ADDRDETAIL FROM TBLCONTACT C JOIN TBLADDRESS D ON D.F_ADDRID = C.F_CNTADDRID",
             card.addresses.first().street},
        };
        for (const auto& col : columns) {
            const QString stored =
                m_fixture.scalar(QString::fromLatin1(col.sql) + QStringLiteral(" WHERE C.F_CNTCTID = '") + key + u'\'');
            // The bytes are compared as hexadecimal text. This way a letter with a separate accent
            // differs from the combined letter, and a failure shows exactly which bytes are
            // different even where both look alike.
            EXPECT_EQ(stored.toUtf8().toHex().toStdString(), col.expected.toUtf8().toHex().toStdString())
                << c.what << ": " << col.sql << " holds " << stored.toStdString();
        }
    }
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCONTACT")), u"1");
    // Two more than before, since the change of the company gives the contact another account. A
    // larger or smaller number would mean that one of the texts acted as a statement.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT")).toInt(), accountsBefore + 2)
        << "each company its own account";
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}
// ---- calendar appointments into activities, and the calendar run through a folder store

#include "datevalue.h"
#include "mdlsyncalendar.h"
#include "sqlliteral.h"
#include "syncalendar.h"
#include "synseries.h"

namespace {

// Adds what saving appointments needs: the map of calendar columns, the working day and the alarm
// time. It also has readers that print activity rows as text through the session. The contact
// set-up below it provides the database and the session.
class CalendarSaveTest : public ContactSaveTest {
protected:
    void SetUp() override
    {
        ContactSaveTest::SetUp();
        ASSERT_EQ(LoadFieldMap(QStringLiteral("VW_CALENDAR"), &m_calendarMap), 0);
        ASSERT_EQ(m_calendarMap.size(), 8);
        // The date part is 30 December 1899, day zero of the date type used in the tables, so
        // these values count as times of day. The end of 17:30 comes back below in the case of a
        // daily series over midnight.
        synState().CalendarStartTime = QDateTime(QDate(1899, 12, 30), QTime(6, 0));
        synState().CalendarEndTime = QDateTime(QDate(1899, 12, 30), QTime(17, 30));
        synState().AlarmMinutes = 20;
    }
    // Builds an event from its bare essentials. Categories go through setEventCategories, as the
    // item has no plain field set here for them; without any, the activity gets the type that
    // stands for unspecified.
    static ICalItem appointment(const char* subject, const QDateTime& start, const QDateTime& end, const char* categories = "")
    {
        ICalItem e;
        e.summary = QString::fromUtf8(subject);
        e.start = start;
        e.end = end;
        setEventCategories(e, QString::fromUtf8(categories));
        return e;
    }
    // The activity's columns the calendar writes, times of day without their date part.
    // The cells of sql's rows through the session ('/' between cells, ',' between rows): dates of the
    // columns ending in DATE as yyyy-MM-dd, those ending in TIME as HH:mm:ss, the flags as True or
    // False, so both back-ends read alike.
    QString cells(const QString& sql)
    {
        Recordset rs;
        // The call answers with a negative number on failure, so 0 rows is a valid result and
        // gives an empty text.
        EXPECT_GE(m_session->OpenRecordsetByString(rs, sql), 0) << m_session->ErrInfo().Description().toStdString();
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const Variant v = rs.value(r, c);
                // Column names are put in upper case before their endings are compared, so the
                // formatting does not depend on how a back-end spells them.
                const QString name = rs.field(c).name.toUpper();
                // A missing value gets a harmless 0 here so that no conversion is tried on it; it
                // is printed as <null> below before the date is ever used. A value that does not
                // convert to a date falls through to its plain text.
                const Result<double> day = v.isMissing() ? Result<double>(0.0) : v.toDate();
                if (v.isMissing()) row << QStringLiteral("<null>");
                else if (name.endsWith(u"DATE") && day.ok()) row << dates::toDate(day.value()).toString(Qt::ISODate);
                else if (name.endsWith(u"TIME") && day.ok()) row << dates::toTime(day.value()).toString(QStringLiteral("HH:mm:ss"));
                else if (name.startsWith(u"F_ACTNEED")) row << (v.toBoolean().ok() && v.toBoolean().value() ? QStringLiteral("True") : QStringLiteral("False"));
                else row << v.displayText();
            }
            rows << row.join(u'/');
        }
        return rows.join(u',');
    }
    // One activity as a line: name, type, date, start, end, repeats or not, kind of repeat, last
    // date, alarm, owner and creator. The expected rows of the tests follow this order.
    QString activity(const QString& key)
    {
        return cells(QStringLiteral("SELECT F_ACTNAME, F_ACTTYPE, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTNEEDREPT, F_ACTREPTIDX, "
                                    "F_ACTREPTEDATE, F_ACTNEEDALRM, F_ACTORID, F_CREATORID FROM TBLACTIVITY WHERE F_ACTID = '")
                     + key + u'\'');
    }
    // Start and end time of day of the activity the condition names.
    QString times(const QString& condition)
    {
        // Gives "09:00:00-10:00:00" for one activity. If the condition matches several, they
        // follow each other with commas, so a comparison with a single span fails then.
        return cells(QStringLiteral("SELECT F_ACTESTIME, F_ACTEETIME FROM TBLACTIVITY WHERE ") + condition).replace(u'/', u'-');
    }
    QList<SynMapRow> m_calendarMap;
};

QDateTime at(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

TEST_F(CalendarSaveTest, EventsBecomeActivitiesByTheRules)
{
    // The end of an all-day event is the day after its last one. From the 6th to the 7th is a
    // single day, stored as 00:00 to 23:59 of the 6th.
    ICalItem allDay = appointment("Fair", QDateTime(QDate(2004, 5, 6), QTime(0, 0)), QDateTime(QDate(2004, 5, 7), QTime(0, 0)), "Meeting");
    allDay.allDay = true;
    // From the 6th to the 9th are three days. The activity holds one day at a time, so it becomes
    // a daily repeat whose last date is the 8th, the day before the exclusive end.
    ICalItem threeDays = appointment("Expo", QDateTime(QDate(2004, 5, 6), QTime(0, 0)), QDateTime(QDate(2004, 5, 9), QTime(0, 0)), "Meeting");
    threeDays.allDay = true;
    ICalItem daily = appointment("Stand-up", at(2004, 5, 3, 9, 0), at(2004, 5, 3, 10, 0), "Meeting");
    daily.recurrence.frequency = QStringLiteral("DAILY");
    daily.recurrence.until = QDate(2004, 5, 7);
    // Any alarm on the event sets the alarm flag of the activity. This is the one case in the
    // table that expects True in that column.
    daily.alarmMinutesBefore = 20;
    ICalItem weekly = appointment("Review", at(2004, 5, 5, 14, 0), at(2004, 5, 5, 15, 30), "Meeting");
    weekly.recurrence.frequency = QStringLiteral("WEEKLY");
    // 5 May 2004 is a Wednesday, so the rule falls on the weekday of the start and can be held by
    // the weekly repeat kind. The series has no end, for which the row gets the last date
    // 4500-12-31.
    weekly.recurrence.byDay = {QStringLiteral("WE")};
    // One occurrence runs from 23:00 to 01:00. The expected row keeps 23:00 as its start, takes
    // the working day's end as its end and has none of the repeat columns set.
    ICalItem overnightSeries = appointment("Night shift", at(2004, 5, 3, 23, 0), at(2004, 5, 4, 1, 0), "Visit");
    overnightSeries.recurrence.frequency = QStringLiteral("DAILY");
    overnightSeries.recurrence.count = 3;
    const struct {
        const char* what;
        ICalItem item;
        const char* row;
    } cases[] = {
        {"all day: the whole day", allDay, "Fair/Meeting/2004-05-06/00:00:00/23:59:00/False/<null>/<null>/False/5/5"},
        {"all day over three days: the whole of each", threeDays, "Expo/Meeting/2004-05-06/00:00:00/23:59:00/True/1/2004-05-08/False/5/5"},
        {"to the next morning: to 23:59", appointment("Dinner", at(2004, 5, 6, 22, 0), at(2004, 5, 7, 1, 0), "Visit"),
         "Dinner/Visit/2004-05-06/22:00:00/23:59:00/False/<null>/<null>/False/5/5"},
        {"a daily series: repeat kind 1 to its last date", daily, "Stand-up/Meeting/2004-05-03/09:00:00/10:00:00/True/1/2004-05-07/True/5/5"},
        {"a weekly series: repeat kind 2, without end", weekly, "Review/Meeting/2004-05-05/14:00:00/15:30:00/True/2/4500-12-31/False/5/5"},
        {"a daily series over midnight: to the working day's end", overnightSeries,
         "Night shift/Visit/2004-05-03/23:00:00/17:30:00/False/<null>/<null>/False/5/5"},
        {"no categories", appointment("Call Li", at(2004, 5, 6, 9, 30), at(2004, 5, 6, 9, 45)),
         "Call Li/(Unspecified)/2004-05-06/09:30:00/09:45:00/False/<null>/<null>/False/5/5"},
    };
    for (const auto& c : cases) {
        QString key;
        ASSERT_EQ(SaveOlAppointment(c.item, 1, m_calendarMap, {}, &key), 0) << c.what << m_session->ErrInfo().Description().toStdString();
        EXPECT_EQ(activity(key).toStdString(), c.row) << c.what;
    }
    {
        text::setLanguageOverride(text::Language::Chinese);
        QString key;
        const qint16 saved = SaveOlAppointment(appointment("拜访", at(2004, 5, 6, 9, 30), at(2004, 5, 6, 10, 0)), 1, m_calendarMap, {}, &key);
        // Restored before the assert, so a failure cannot leave the other tests running in
        // Chinese.
        text::setLanguageOverride(text::Language::English);
        ASSERT_EQ(saved, 0);
        EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACTTYPE FROM TBLACTIVITY WHERE F_ACTID = '") + key + u'\''), u"(未指定)");
    }
    // An event without a summary arrives under a subject that says so; one without a start, or
    // ending before it starts, is never written, and shows nothing.
    QString untitled;
    ASSERT_EQ(SaveOlAppointment(appointment("", at(2004, 5, 6, 9, 0), at(2004, 5, 6, 10, 0)), 1, m_calendarMap, {}, &untitled), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID = '") + untitled + u'\''), u"(No title)");
    const QString before = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY"));
    QString none;
    // Without a start there is no date to put the activity on. The answer is -1, the same as for
    // the event below that ends six hours before it starts, and the count of activities stays the
    // same.
    EXPECT_EQ(SaveOlAppointment(appointment("No start", QDateTime(), at(2004, 5, 6, 10, 0)), 1, m_calendarMap, {}, &none), -1);
    EXPECT_EQ(SaveOlAppointment(appointment("Backwards", at(2004, 5, 6, 23, 30), at(2004, 5, 6, 17, 30)), 1, m_calendarMap, {}, &none), -1);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), before);
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

TEST_F(CalendarSaveTest, AChangedSeriesMovesItsStartAndARefusedWriteAnswersFailure)
{
    QString key;
    ASSERT_EQ(SaveOlAppointment(appointment("Review", at(2004, 5, 5, 14, 0), at(2004, 5, 5, 15, 0), "Meeting"), 1, m_calendarMap, {}, &key), 0);
    // A column that the field map of the calendar does not contain is given a value here, so that
    // the change below can be seen to update named columns only and not to rewrite the row.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTPLANLOAD = 45 WHERE F_ACTID = '") + key + u'\'');
    ICalItem moved = appointment("Review", at(2004, 6, 2, 8, 30), at(2004, 6, 2, 9, 0), "Meeting");
    moved.description = QStringLiteral("Bring the figures;\nboth years");
    moved.recurrence.frequency = QStringLiteral("DAILY");
    moved.recurrence.until = QDate(2004, 6, 4);
    // Operation 2 with the key of the existing activity. A single meeting becomes a daily series
    // at another date and time, and all of the columns involved have to move together.
    ASSERT_EQ(SaveOlAppointment(moved, 2, m_calendarMap, key), 0);
    EXPECT_EQ(activity(key).toStdString(), "Review/Meeting/2004-06-02/08:30:00/09:00:00/True/1/2004-06-04/False/5/5");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACTPLANLOAD FROM TBLACTIVITY WHERE F_ACTID = '") + key + u'\''), u"45")
        << "a column the calendar does not name is kept";
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACTCOMMENT FROM TBLACTIVITY WHERE F_ACTID = '") + key + u'\''),
              u"Bring the figures;\nboth years")
        << "the event's description is the comment";
    // The database refuses: -1, and nothing of it is left.
    refuse(QStringLiteral("TBLACTIVITY"), QStringLiteral("no_refused"), QStringLiteral("NEW.F_ACTNAME = 'Refused'"));
    const QString count = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY"));
    QString none;
    EXPECT_EQ(SaveOlAppointment(appointment("Refused", at(2004, 5, 6, 9, 0), at(2004, 5, 6, 10, 0)), 1, m_calendarMap, {}, &none), -1);
    // The refusal is tried for a change as well as for an addition. The activity keeps the name
    // Review, so a refused change leaves the old values in place.
    EXPECT_EQ(SaveOlAppointment(appointment("Refused", at(2004, 5, 6, 9, 0), at(2004, 5, 6, 10, 0)), 2, m_calendarMap, key), -1);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), count);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_ACTNAME FROM TBLACTIVITY WHERE F_ACTID = '") + key + u'\''), u"Review");
}

} // namespace

namespace {

// Runs the calendar driver against a folder of event files. Tests put rows in with addRow and
// events with addEvent, call run() for the review's counts, and then compare both sides through
// files(), activities() and linkCount().
class CalendarRunTest : public CalendarSaveTest {
protected:
    void SetUp() override
    {
        CalendarSaveTest::SetUp();
        m_calendar = root(QStringLiteral("Local")) + QStringLiteral("/Calendar");
        ASSERT_TRUE(QDir().mkpath(m_calendar));
        QString error;
        ASSERT_TRUE(SyncStores().save({QStringLiteral("Local"), QStringLiteral("folder"), root(QStringLiteral("Local")), {}}, &error));
        // Type 30 is the calendar in the folder and link tables, where contacts have 10.
        exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 30, 'Local\\Calendar', 1)"));
        FrmConfigure first(QStringLiteral("Calendar"));
        ASSERT_EQ(first.FillItemList(), 0);
    }
    // An activity of the user's as the calendar screens write one.
    QString addRow(const char* name, const char* type, const QDate& date, const char* start, const char* end,
                   const char* extraColumns = "", const char* extraValues = "")
    {
        const Result<QString> key = m_session->NewGUID();
        EXPECT_TRUE(key.ok());
        // A null pointer becomes SQL NULL and any other text a quoted literal. This lets a test
        // create an activity without times, which an empty text would not do.
        const auto literal = [](const char* s) { return s ? sqlliteral::quoteText(QString::fromUtf8(s)) : QStringLiteral("NULL"); };
        // Extra columns are simply appended, so both extra texts have to begin with a comma and
        // name the same number of items in the same order.
        const QString columns = QStringLiteral("F_ACTID,F_ACTORID,F_ACTNAME,F_ACTTYPE,F_ACTESDATE,F_ACTESTIME,F_ACTEETIME")
                                + QString::fromLatin1(extraColumns);
        const QString values = sqlliteral::quoteText(key.value()) + QStringLiteral(",5,") + literal(name) + u',' + literal(type) + u','
                               + (date.isValid() ? sqlliteral::quoteText(date.toString(QStringLiteral("MM/dd/yyyy"))) : QStringLiteral("NULL"))
                               + u',' + literal(start) + u',' + literal(end) + QString::fromUtf8(extraValues);
        EXPECT_EQ(m_session->Insert(QStringLiteral("TBLACTIVITY"), columns, values, key.value()), 0)
            << m_session->ErrInfo().Description().toStdString();
        return key.value();
    }
    void addEvent(const char* file, const ICalItem& e)
    {
        // An existing file of this name is replaced. The tests use this to change an event: they
        // read it, alter it and add it again under the same name.
        ASSERT_TRUE(writeFile(m_calendar + u'/' + QString::fromLatin1(file), writeICalItem(e)));
    }
    ICalItem readEventFile(const QString& path)
    {
        QFile f(path);
        ICalItem e;
        QString error;
        // The parts are evaluated from left to right, so reading is tried on an opened file only.
        // After a failure the caller gets an empty or partly filled event, along with the recorded
        // failure.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && readICalItem(f.readAll(), &e, &error)) << path.toStdString();
        return e;
    }
    // One run of the settings, the review played by onReview (accept when none); the review's four
    // counts and its conflict line.
    QString run(int direction, int option, qint32* failed, int transItem = 0, int prior = 0, int after = 0,
                std::function<void(FrmMessage&)> onReview = {}, QString* stateLine = nullptr)
    {
        // The range goes into the table as 2 at most and is set to its true value in SynRunParam
        // further down. That is how a test can try the unknown range 7 without storing it.
        exec(QStringLiteral("UPDATE T_POutlookSyncParam SET IsTrans = 1, TransSource = 'Outlook', TransType = %1, "
                            "TransConflictOption = %2, CalendarTransItem = %3, CalendarPrior = %4, CalendarAfter = %5 "
                            "WHERE F_UID = 5 AND TransObject = 'Calendar'")
                 .arg(direction)
                 .arg(option)
                 .arg(std::min(transItem, 2))
                 .arg(prior)
                 .arg(after));
        SetSynParamenter(SynRunParam(), QStringLiteral("Calendar"));
        EXPECT_TRUE(SynRunParam().IsTrans);
        // Has to follow SetSynParamenter, which fills the whole structure from the table and would
        // overwrite it.
        SynRunParam().CalendarTransItem = transItem;
        Runner runner;
        QString review;
        // The caller's function is copied into the step, while the review text is written through
        // a reference. When a function is given it has to end the dialog itself, by accepting or
        // cancelling; the plain accept is used only without one.
        runner.steps << [&review, onReview](QDialog& d) {
            auto& r = dynamic_cast<FrmMessage&>(d);
            // A direction the run does not take is hidden: "-".
            const auto shown = [](QLabel* l) { return l->isHidden() ? QStringLiteral("-") : l->text(); };
            review = shown(r.lblToStoreNew) + u'|' + shown(r.lblToStoreModify) + u'|' + shown(r.lblToSystemNew) + u'|'
                     + shown(r.lblToSystemModify) + (r.lblConflicts->isHidden() ? QString() : u'|' + r.lblConflicts->text());
            if (onReview) onReview(r);
            else r.cmdAccept->click();
        };
        FrmSynchronizeItem window;
        window.lvCategory_ItemClick(window.row(QStringLiteral("Calendar")));
        if (stateLine) {
            // The run as the window's Synchronize runs it: the state line it ends with, and its tip.
            setSynDriver(QStringLiteral("Calendar"), [failed](FrmSynchronizeItem& w) { return SynCalendar(w, failed); });
            window.CmdSynchronize_Click();
            // The driver refers to the caller's failed counter, which will not live much longer,
            // so it is taken off directly after the run.
            setSynDriver(QStringLiteral("Calendar"), {});
            *stateLine = window.state() + u'\n' + window.lblState->toolTip();
            return review;
        }
        // The direct call skips the window's button and with it the state line. This is enough for
        // the tests that look at counts and data.
        EXPECT_EQ(SynCalendar(window, failed), 0);
        return review;
    }
    QStringList files()
    {
        QStringList out;
        for (const QString& name : QDir(m_calendar).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name)) {
            QFile f(m_calendar + u'/' + name);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out << name + u'=' + FolderStore::etagOf(f.readAll()).left(8);
        }
        return out;
    }
    // All activities sorted by name and date, with their change count. Equal texts before and
    // after a run mean that no row was added, removed or counted as changed.
    QString activities()
    {
        return cells(QStringLiteral("SELECT F_ACTNAME, F_ACTTYPE, F_ACTESDATE, F_ACTESTIME, "
                                    "F_ACTEETIME, F_ACTNEEDREPT, F_ACTREPTIDX, F_MDFCOUNT FROM TBLACTIVITY "
                                             "ORDER BY F_ACTNAME, F_ACTESDATE"));
    }
    // Links of this user for the calendar alone, so links of contacts made in the same test are
    // not counted.
    QString linkCount() { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5 AND F_ITEMTYPE = 30")); }
    QString m_calendar;
};

TEST_F(CalendarRunTest, ModesOneToThreeAndAnUnchangedSecondRun)
{
    // The store: an event of a row (another letter case, no categories, 40 seconds apart) and a new one.
    addEvent("e1.ics", [] {
        ICalItem e = appointment("visit li", at(2004, 5, 6, 9, 0), at(2004, 5, 6, 10, 0));
        e.uid = QStringLiteral("e1");
        return e;
    }());
    addEvent("e2.ics", [] {
        ICalItem e = appointment("Fair", QDateTime(QDate(2004, 5, 8), QTime(0, 0)), QDateTime(QDate(2004, 5, 9), QTime(0, 0)), "Meeting");
        e.uid = QStringLiteral("e2");
        e.allDay = true;
        return e;
    }());
    // Starts 40 seconds after the event and differs from it in letter case. The two are still to
    // be taken as one appointment, so the comparison works on whole minutes and ignores case.
    const QString visit = addRow("Visit Li", "Call", QDate(2004, 5, 6), "09:00:40", "10:00:00");
    // A weekly activity ending on 30 June. Kind 2 says nothing about the weekday, so the event
    // written from it has to take Wednesday from its date, 5 May 2004.
    const QString review = addRow("Review", "Meeting", QDate(2004, 5, 5), "14:00:00", "15:00:00", ",F_ACTNEEDREPT,F_ACTREPTIDX,F_ACTREPTEDATE",
                                  ",1,2,'06/30/2004'");
    qint32 failed = -1;
    // Into the system: the new event becomes an activity; the pair, system wins, is not carried this way.
    EXPECT_EQ(run(1, 4, &failed).toStdString(), "-|-|Addtions:1|be modified:0");
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(times(QStringLiteral("F_ACTNAME = 'Fair'")),
              u"00:00:00-23:59:00");
    // Into the store: the pair takes the row, the series becomes an event of its own.
    EXPECT_EQ(run(2, 4, &failed).toStdString(), "Addtions:1|be modified:1|-|-");
    EXPECT_EQ(failed, 0);
    // For a new event the file name is derived from the key of the activity, so it can be computed
    // here. The file of a paired event keeps the name it came with, such as e1.ics.
    const ICalItem written = readEventFile(m_calendar + u'/' + FolderStore::fileNameOf(review, ItemKind::Event));
    EXPECT_EQ(written.uid, review) << "a new event's UID is the activity's key";
    EXPECT_EQ(written.recurrence.frequency, u"WEEKLY");
    EXPECT_EQ(written.recurrence.byDay, QStringList{QStringLiteral("WE")});
    EXPECT_EQ(written.recurrence.until, QDate(2004, 6, 30));
    // The paired event has taken the activity's spelling and its type as the category, since the
    // system wins with option 4.
    EXPECT_EQ(readEventFile(m_calendar + QStringLiteral("/e1.ics")).summary, u"Visit Li");
    EXPECT_EQ(eventCategories(readEventFile(m_calendar + QStringLiteral("/e1.ics"))), u"Call");
    // Both ways: everything is in step.
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    // The three links are Visit Li, Fair and Review. The two one-way runs before have created
    // them, so the run in both directions finds nothing to do.
    EXPECT_EQ(linkCount(), u"3");
    // Nothing changed: a second run queues nothing and writes nothing.
    const QStringList filesBefore = files();
    const QString rowsBefore = activities();
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(files(), filesBefore);
    EXPECT_EQ(activities(), rowsBefore);
    // An event retimed elsewhere reaches its activity; the activity's retiming its event.
    ICalItem moved = readEventFile(m_calendar + QStringLiteral("/e1.ics"));
    moved.start = at(2004, 5, 6, 11, 0);
    moved.end = at(2004, 5, 6, 12, 15);
    addEvent("e1.ics", moved);
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(times(QStringLiteral("F_ACTID = '") + visit + u'\''),
              u"11:00:00-12:15:00");
    // The activity is changed through the session, which is enough for the next run to notice it.
    // Tests that change rows with plain SQL raise F_MDFCOUNT by hand.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTESTIME='13:00:00',F_ACTEETIME='13:30:00'"), {},
                                QStringLiteral("F_ACTID='") + visit + u'\''),
              0);
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    const ICalItem retimed = readEventFile(m_calendar + QStringLiteral("/e1.ics"));
    EXPECT_EQ(retimed.start, at(2004, 5, 6, 13, 0));
    EXPECT_EQ(retimed.end, at(2004, 5, 6, 13, 30));
    // The run after a change must be quiet. If a write did not update the link, the change just
    // carried would look like a new one from the other side.
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

TEST_F(CalendarRunTest, AnEmptyCollectionRangesAndTwoRowsOfOneEvent)
{
    // The ranges count from today, so the dates are computed and not fixed. Each row lies on a
    // different day, which lets the counts below tell which rows a range has let through.
    const QDate today = QDate::currentDate();
    addRow("Yesterday", "Call", today.addDays(-1), "09:00:00", "10:00:00");
    addRow("Tomorrow", "Call", today.addDays(1), "09:00:00", "10:00:00");
    addRow("In three days", "Call", today.addDays(3), "09:00:00", "10:00:00");
    // A row without date and times cannot lie in any window, so it must not be counted in any of
    // the runs below.
    addRow("No date", "Call", QDate(), nullptr, nullptr);
    qint32 failed = -1;
    // An empty collection: into the system nothing; into the store every row in range.
    EXPECT_EQ(run(1, 2, &failed).toStdString(), "-|-|Addtions:0|be modified:0");
    // A window of a day either side.
    EXPECT_EQ(run(2, 2, &failed, 2, 1, 1, [](FrmMessage& r) { r.cmdCancel->click(); }).toStdString(),
              "Addtions:2|be modified:0|-|-");
    // The review listed yesterday's and tomorrow's rows, the two within a day of today, but was
    // cancelled. This also means that the next run starts again without any links.
    EXPECT_TRUE(files().isEmpty()) << "a cancelled review writes nothing";
    // Future items: a row of today ending at the server's minute is not examined, tomorrow's is,
    // and so is the row after it.
    // Away from the minute's end, so that the rows below are examined within the minute they name.
    (void)QTest::qWaitFor([] { return QTime::currentTime().second() <= 50; }, 15000);
    // The session's clock is used and not the local one, because the range is judged by the
    // server's time.
    const Result<double> now = m_session->SysDateTime().toDate();
    ASSERT_TRUE(now.ok());
    const QString minute = dates::toTime(now.value()).toString(QStringLiteral("HH:mm:00"));
    // One minute later wraps around at midnight: after 23:59 comes 00:00, which is less. In that
    // minute the row "Ends later" cannot be made, and the expected number falls from 3 to 2.
    const QString later = dates::toTime(now.value()).addSecs(60).toString(QStringLiteral("HH:mm:00"));
    addRow("Ends now", "Call", today, "00:00:00", minute.toLatin1().constData());
    if (later > minute) addRow("Ends later", "Call", today, "00:00:00", later.toLatin1().constData());
    const int expected = 2 + (later > minute ? 1 : 0);
    EXPECT_EQ(run(2, 2, &failed, 1, 0, 0, [](FrmMessage& r) { r.cmdCancel->click(); }).toStdString(),
              QStringLiteral("Addtions:%1|be modified:0|-|-").arg(expected).toStdString());
    // Another range setting: the message, and nothing queued.
    EXPECT_EQ(run(3, 2, &failed, 7, 0, 0, [](FrmMessage& r) { r.cmdCancel->click(); }).toStdString(),
              "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("错误!!"))) << boxTexts().join(u'|').toStdString();

    // Two rows of one event, the system wins: the first row in the list takes the event, the second
    // becomes an event of its own (one event is linked to one row).
    exec(QStringLiteral("DELETE FROM TBLACTIVITY"));
    addEvent("one.ics", [] {
        ICalItem e = appointment("Twice", at(2004, 5, 6, 9, 0), at(2004, 5, 6, 10, 0));
        e.uid = QStringLiteral("one");
        return e;
    }());
    // Both rows start at the same minute as the event and have its name, so each of them alone
    // would be its partner. They differ in type and end.
    const QString first = addRow("Twice", "Call", QDate(2004, 5, 6), "09:00:00", "09:30:00");
    addRow("Twice", "Visit", QDate(2004, 5, 6), "09:00:00", "11:00:00");
    // The first row takes the event, which counts as modified because its end moves from 10:00 to
    // 09:30. The second row is an addition and gets a file of its own.
    EXPECT_EQ(run(2, 4, &failed).toStdString(), "Addtions:1|be modified:1|-|-");
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_RECID FROM T_PSYNCLINK WHERE F_UID = 5 AND F_ITEMUID = 'one'")), first);
    EXPECT_EQ(files().size(), 2);
}

TEST_F(CalendarRunTest, AnEventChangedDuringTheReviewIsNotOverwritten)
{
    const QString key = addRow("Visit", "Call", QDate(2004, 5, 6), "09:00:00", "10:00:00");
    qint32 failed = -1;
    EXPECT_EQ(run(2, 4, &failed).toStdString(), "Addtions:1|be modified:0|-|-");
    const QString file = m_calendar + u'/' + FolderStore::fileNameOf(key, ItemKind::Event);
    ASSERT_TRUE(QFile::exists(file));
    // Changes the activity so that the run has something to write into the event. Without it the
    // change made during the review would meet no write at all.
    ASSERT_EQ(m_session->Update(QStringLiteral("TBLACTIVITY"), QStringLiteral("F_ACTNAME='Visit Li'"), {},
                                QStringLiteral("F_ACTID='") + key + u'\''),
              0);
    ICalItem elsewhere = readEventFile(file);
    elsewhere.summary = QStringLiteral("Changed elsewhere");
    const QByteArray bytes = writeICalItem(elsewhere);
    // The file is replaced while the review is open, after the run has collected it. The review
    // still counts one modification, as it was put together before; the write itself has to notice
    // the difference.
    EXPECT_EQ(run(2, 4, &failed, 0, 0, 0,
                  [&](FrmMessage& r) {
                      ASSERT_TRUE(writeFile(file, bytes));
                      r.cmdAccept->click();
                  })
                  .toStdString(),
              "Addtions:0|be modified:1|-|-");
    EXPECT_EQ(failed, 1) << "the event changed after it was collected is counted as failed";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are compared and not the fields, so even a rewrite with the same meaning would be
    // noticed.
    EXPECT_EQ(f.readAll(), bytes) << "and left as the other program wrote it";
}

} // namespace

namespace {

TEST_F(CalendarRunTest, TheContactsCardIsMadeOnceAndTheAccountGoesWithItsActivity)
{
    // Two appointments with Li Ming, whom no card of the contact collection names yet.
    const QString contacts = root(QStringLiteral("Local")) + QStringLiteral("/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    exec(QStringLiteral("INSERT INTO T_POutlookSyncFolder (F_UID, TransObjectID, OutlookFolder, IsDefault) VALUES (5, 10, 'Local\\Contacts', 1)"));
    // Contact and access entry are inserted directly. The entry makes user 5 the primary holder,
    // so the run may use the contact when it writes the appointments.
    exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES ('k-li', 'Li', 'Ming')"));
    exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('k-li', 5, 1)"));
    // Both activities refer to the same contact. The first one to be written has to create the
    // card and the second has to find it.
    const QString first = addRow("Visit", "Visit", QDate(2004, 5, 6), "09:00:00", "10:00:00", ",F_CNTCTID", ",'k-li'");
    const QString second = addRow("Call", "Call", QDate(2004, 5, 7), "09:00:00", "09:15:00", ",F_CNTCTID", ",'k-li'");
    qint32 failed = -1;
    EXPECT_EQ(run(2, 4, &failed).toStdString(), "Addtions:2|be modified:0|-|-");
    EXPECT_EQ(failed, 0);
    const QStringList cards = QDir(contacts).entryList({QStringLiteral("*.vcf")}, QDir::Files);
    // The calendar run itself has written into the contact collection. Had each appointment looked
    // for the card in the state collected before the run, there would be two.
    ASSERT_EQ(cards.size(), 1) << "one card for the two appointments";
    QFile card(contacts + u'/' + cards.first());
    ASSERT_TRUE(card.open(QIODevice::ReadOnly));
    QList<VCard> read;
    QString error;
    ASSERT_TRUE(readVCards(card.readAll(), &read, &error));
    const ICalItem a = readEventFile(m_calendar + u'/' + FolderStore::fileNameOf(first, ItemKind::Event));
    const ICalItem b = readEventFile(m_calendar + u'/' + FolderStore::fileNameOf(second, ItemKind::Event));
    EXPECT_EQ(a.contact, u"LiMing");
    // The event names its contact by text and by a URI that contains the card's UID. Both events
    // must carry the same URI, which ties them to the one card.
    EXPECT_EQ(a.contactUri, QStringLiteral("urn:uuid:") + read.first().uid);
    EXPECT_EQ(b.contactUri, a.contactUri);
    for (const ICalItem* e : {&a, &b}) {
        const QString path = m_calendar + u'/' + FolderStore::fileNameOf(e->uid, ItemKind::Event);
        EXPECT_EQ(qv::sync::testing::runPythonDump(QStringLiteral("ical_dump.py"), path).toStdString(),
                  qv::sync::testing::dumpICalItem(*e).toStdString());
    }

    // An event's company becomes the activity's account, in the activity's own transaction: a
    // refused activity leaves no account behind.
    ICalItem withCompany = appointment("Fair", at(2004, 5, 8, 9, 0), at(2004, 5, 8, 12, 0), "Meeting");
    // The company is an account the system does not have yet, so saving the appointment creates it
    // and links it.
    withCompany.company = QStringLiteral("Acme Fairs");
    QString key;
    ASSERT_EQ(SaveOlAppointment(withCompany, 1, m_calendarMap, {}, &key), 0);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT A.F_ACCSNAME FROM TBLACTIVITY T JOIN TBLACCOUNT A ON A.F_ACCID = T.F_ACCID "
                                              "WHERE T.F_ACTID = '") + key + u'\''),
              u"Acme Fairs");
    refuse(QStringLiteral("TBLACTIVITY"), QStringLiteral("no_refused"), QStringLiteral("NEW.F_ACTNAME = 'Refused'"));
    ICalItem refused = appointment("Refused", at(2004, 5, 8, 9, 0), at(2004, 5, 8, 12, 0), "Meeting");
    refused.company = QStringLiteral("Never Made");
    // The account would be created before the activity that refers to it. When the activity is
    // refused, both the account and its row in TBLACCINFO have to disappear again.
    EXPECT_EQ(SaveOlAppointment(refused, 1, m_calendarMap, {}, &key), -1);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCOUNT WHERE F_ACCSNAME = 'Never Made'")), u"0");
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACCINFO I JOIN TBLACCOUNT A ON A.F_ACCID = I.F_ACCID "
                                              "WHERE A.F_ACCSNAME = 'Never Made'")),
              u"0");
}

} // namespace

namespace {

TEST_F(CalendarRunTest, AddAllMakesOneFurtherCopyOnEachSideAndNotifyLeavesBoth)
{
    addEvent("met.ics", [] {
        ICalItem e = appointment("Met", at(2004, 5, 6, 9, 0), at(2004, 5, 6, 10, 0));
        e.uid = QStringLiteral("met");
        return e;
    }());
    // Same name and start as the event but an end half an hour earlier, so the two are paired and
    // still differ.
    addRow("Met", "Call", QDate(2004, 5, 6), "09:00:00", "09:30:00");
    qint32 failed = -1;
    // With option 1 a differing pair is not merged: each side gets a copy of the other's item, one
    // addition each way. The run after it must count 0, since the copies are linked by then.
    EXPECT_EQ(run(3, 1, &failed).toStdString(), "Addtions:1|be modified:0|Addtions:1|be modified:0");
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(files().size(), 2);
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), u"2");
    EXPECT_EQ(run(3, 1, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0") << "no further copies";
    // Notify: a pair changed on both sides is counted and left as it is.
    addEvent("both.ics", [] {
        ICalItem e = appointment("Both", at(2004, 5, 7, 9, 0), at(2004, 5, 7, 10, 0));
        e.uid = QStringLiteral("both");
        return e;
    }());
    // Event and activity differ in their category alone and were never linked. Option 3 still
    // treats the pair as a conflict, counts it in a label of its own and leaves both as they are.
    const QString both = addRow("Both", "Call", QDate(2004, 5, 7), "09:00:00", "10:00:00");
    EXPECT_EQ(run(3, 3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0|Conflicts left as they are:1");
    EXPECT_EQ(readEventFile(m_calendar + QStringLiteral("/both.ics")).end, at(2004, 5, 7, 10, 0));
    EXPECT_EQ(times(QStringLiteral("F_ACTID = '") + both + u'\''), u"09:00:00-10:00:00");
}

} // namespace

// ---- the real-world calendars: every item arrives once, and runs with nothing changed change nothing

namespace {

QDir calendarCorpus()
{
    // The environment variable takes precedence over the path fixed at build time. An unset and an
    // empty variable are treated alike.
    const QByteArray named = qgetenv("QUORVEL_CORPUS_DIR");
    return QDir(named.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(named));
}

// Works on a collection of real calendar files instead of invented ones. The files are copied into
// the store's folder first, so the originals stay untouched however the run goes.
class CalendarCorpusRunTest : public CalendarRunTest {
protected:
    // Every calendar file of the corpus into the folder store's calendar, as the user copies them.
    int copyCorpus()
    {
        const QDir corpus = calendarCorpus();
        int files = 0;
        for (const qv::sync::testing::CorpusFolder& folder : qv::sync::testing::calendarCorpusFolders(corpus)) {
            const QDir& dir = folder.dir;
            for (const QString& name : dir.entryList({QStringLiteral("*.ics")}, QDir::Files)) {
                QFile f(dir.filePath(name));
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                // The name of the folder is put in front, because files of the same name in
                // different folders would otherwise overwrite each other and some would be missing
                // from the run.
                EXPECT_TRUE(writeFile(m_calendar + u'/' + folder.name + u'-' + name, f.readAll()));
                ++files;
            }
        }
        return files;
    }
    QString activityCount() { return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")); }
};

TEST_F(CalendarCorpusRunTest, EveryItemArrivesOnceAndUnchangedRunsWriteNothing)
{
    if (!calendarCorpus().exists())
        GTEST_SKIP() << "the real-world files are not beside the project: " << calendarCorpus().path().toStdString();
    // Protects against a directory that exists but holds next to nothing, with which the
    // comparisons below would pass without having tested much.
    ASSERT_GT(copyCorpus(), 100);
    // An activity of the system's own, so the run has something for the store as well. Its event
    // is among the files when they are listed afterwards, so it counts on both sides of the sum
    // below.
    addRow("Written here", "Call", QDate(2026, 3, 2), "09:00:00", "10:00:00");
    qint32 failed = -1;
    QStringList notTaken;
    QStringList groups;
    const QString first = run(3, 4, &failed, 0, 0, 0, [&](FrmMessage& r) {
        // The tooltips hold one line for each item: those not taken with their reasons, and the
        // series that were taken as groups. They are read before the click ends the review.
        notTaken = r.lblNotTaken->isHidden() ? QStringList() : r.lblNotTaken->toolTip().split(u'\n');
        groups = r.lblGroups->isHidden() ? QStringList() : r.lblGroups->toolTip().split(u'\n');
        r.cmdAccept->click();
    });
    EXPECT_EQ(failed, 0);
    // Every event of every file: one activity each, or named with its reason.
    FolderStore store(root(QStringLiteral("Local")));
    QList<StoreItemRef> listed;
    QString error;
    ASSERT_TRUE(store.items(QStringLiteral("Calendar"), &listed, &error)) << error.toStdString();
    const qsizetype events = std::count_if(listed.begin(), listed.end(), [](const StoreItemRef& r) { return r.kind == ItemKind::Event; });
    // A series the repeat kinds cannot hold is one group of its occurrences (or named with none).
    const qsizetype series = std::count_if(groups.begin(), groups.end(), [](const QString& n) {
        return n.contains(u"group of appointments") || n.contains(u"nothing was taken");
    });
    // Every line of the group list must be of one of the two known forms. Another form would be
    // missing from the count and falsify the sum.
    EXPECT_EQ(series, groups.size());
    // The appointments of a group are recognized by a link whose item UID begins with "series:".
    // They have no event of their own in a file, so they are counted apart.
    const int members = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PSYNCLINK WHERE F_UID = 5 AND F_ITEMTYPE = 30 "
                                                        "AND F_ITEMUID LIKE 'series:%'")).toInt();
    // The files the listing left out are named as well, each once.
    const QStringList skipped = store.skipped(QStringLiteral("Calendar"));
    for (const QString& file : skipped) EXPECT_EQ(notTaken.count(file), 1) << file.toStdString();
    // Each listed event gives one activity, less those left out, and each series is replaced by
    // its members. With 10 events, 1 left out and 1 series of 5 members this is 10 - 1 - 1 + 5 =
    // 13. Files that were never listed are taken out of the count of those left out.
    EXPECT_EQ(activityCount().toInt(), events - (notTaken.size() - skipped.size()) - series + members) << notTaken.join(u'\n').toStdString();
    std::cerr << "first run: " << first.toStdString() << ", " << events << " events listed, " << notTaken.size()
              << " not taken (" << skipped.size() << " files the listing left out), " << series << " series as " << members << " appointments of their groups, " << failed
              << " writes failed\n";
    // Why items were not taken, each reason with how many.
    QMap<QString, int> reasons;
    // Cuts off everything up to the first ": ", which is the item's name, and counts what follows.
    // Items with the same reason fall together whatever their files are called.
    for (const QString& n : notTaken) ++reasons[n.section(QStringLiteral(": "), 1)];
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it) std::cerr << "  not taken " << it.value() << "x: " << it.key().toStdString() << '\n';
    // No reason without content: each says what is wrong.
    for (const QString& n : notTaken) EXPECT_FALSE(n.contains(u"No error")) << n.toStdString();
    for (int i = 2; i <= 3; ++i) {
        const QStringList filesBefore = files();
        const QString rowsBefore = activities();
        const QString review = run(3, 4, &failed);
        EXPECT_EQ(review.toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0") << "run " << i;
        const QStringList filesAfter = files();
        const qsizetype written = std::count_if(filesAfter.begin(), filesAfter.end(), [&](const QString& f) { return !filesBefore.contains(f); });
        std::cerr << "run " << i << ": " << review.toStdString() << ", " << filesAfter.size() << " files, " << written << " written, "
                  << failed << " writes failed\n";
        EXPECT_EQ(filesAfter.size(), filesBefore.size()) << "run " << i;
        // Each file written is reported by its name. With this many files, the bare statement that
        // two lists differ would not help to find the cause.
        for (const QString& f : filesAfter) {
            if (!filesBefore.contains(f)) ADD_FAILURE() << "run " << i << " wrote " << f.toStdString();
        }
        const QStringList rowsAfter = activities().split(u',');
        const QStringList rowsThen = rowsBefore.split(u',');
        EXPECT_EQ(rowsAfter.size(), rowsThen.size()) << "run " << i;
        for (const QString& r : rowsAfter) {
            if (!rowsThen.contains(r)) ADD_FAILURE() << "run " << i << " wrote " << r.toStdString();
        }
    }
}

} // namespace

namespace {

// Wraps the given lines in a complete calendar with one event. The lines are written with a plain
// line feed and get their carriage returns here. The last one must end with a line feed too,
// because END:VEVENT is attached directly.
QByteArray rawEvent(const char* uid, const char* lines)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\nUID:") + uid + "\r\nDTSTAMP:20260101T000000Z\r\n"
           + QByteArray(lines).replace("\n", "\r\n") + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Times as the event has them: all-day both ways, DURATION, zones across a daylight-saving change, an
// end before the start read as the format reads it (the event ends as it starts); the description
// is the comment both ways.
TEST_F(CalendarRunTest, TimesAndTextsAsTheEventHasThem)
{
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/allday.ics"),
                          rawEvent("allday", "DTSTART;VALUE=DATE:20260302\nDTEND;VALUE=DATE:20260303\nSUMMARY:Holiday\n"
                                             "DESCRIPTION:Office closed\\, all day\nLOCATION:Everywhere\n")));
    // The end lies six hours before the start. SaveOlAppointment refuses such an event when it is
    // handed one, but the reader sets the end to the start first, so the activity is expected from
    // 23:30 to 23:30.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/backwards.ics"),
                          rawEvent("backwards", "DTSTART:20260302T233000\nDTEND:20260302T173000\nSUMMARY:Backwards\n")));
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/duration.ics"),
                          rawEvent("duration", "DTSTART:20260303T090000\nDURATION:PT1H30M\nSUMMARY:Ninety minutes\n")));
    // New York leaves standard time on 8 March 2026: 09:00 there is 22:00 here before, 21:00 after.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/before.ics"),
                          rawEvent("before", "DTSTART;TZID=America/New_York:20260306T090000\n"
                                             "DTEND;TZID=America/New_York:20260306T100000\nSUMMARY:Before\n")));
    // After the change of the clocks, 09:00 in New York is 13:00 UTC, and on 6 March it was still
    // 14:00 UTC. With the local zone eight hours ahead of UTC this gives 21:00 and 22:00. The
    // expected times therefore hold for that local zone.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/after.ics"),
                          rawEvent("after", "DTSTART;TZID=America/New_York:20260310T090000\n"
                                            "DTEND;TZID=America/New_York:20260310T100000\nSUMMARY:After\n")));
    qint32 failed = -1;
    QString notTaken;
    EXPECT_EQ(run(1, 4, &failed, 0, 0, 0,
                  [&](FrmMessage& r) {
                      notTaken = r.lblNotTaken->isHidden() ? QString() : r.lblNotTaken->toolTip();
                      r.cmdAccept->click();
                  })
                  .toStdString(),
              "-|-|Addtions:5|be modified:0");
    EXPECT_EQ(failed, 0);
    // Nothing may be listed as left out, not even the event with its end before its start.
    EXPECT_EQ(notTaken.toStdString(), "");
    EXPECT_EQ(cells(QStringLiteral("SELECT F_ACTNAME, F_ACTESDATE, F_ACTESTIME, F_ACTEETIME, F_ACTCOMMENT FROM TBLACTIVITY "
                                   "ORDER BY F_ACTESDATE, F_ACTESTIME"))
                  .toStdString(),
              "Holiday/2026-03-02/00:00:00/23:59:00/Office closed, all day,"
              "Backwards/2026-03-02/23:30:00/23:30:00/<null>,"
              "Ninety minutes/2026-03-03/09:00:00/10:30:00/<null>,"
              "Before/2026-03-06/22:00:00/23:00:00/<null>,"
              "After/2026-03-10/21:00:00/22:00:00/<null>");
    // Changed here: the all-day event goes back all-day with the new description, its location kept.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTCOMMENT = 'Office closed; the shop opens', F_MDFCOUNT = F_MDFCOUNT + 1 "
                        "WHERE F_ACTNAME = 'Holiday'"));
    EXPECT_EQ(run(2, 4, &failed).toStdString(), "Addtions:0|be modified:1|-|-");
    const QByteArray written = [this] {
        QFile f(m_calendar + QStringLiteral("/allday.ics"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The activity holds 00:00 to 23:59, but the event has to remain an all-day one with plain
    // dates and an end on the following day. Written with times, it would become an ordinary
    // appointment.
    EXPECT_TRUE(written.contains("DTSTART;VALUE=DATE:20260302\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("DTEND;VALUE=DATE:20260303\r\n")) << written.toStdString();
    // A semicolon has to be escaped in the text of an event, as the comma was in the original
    // file. The reader takes the backslash away again.
    EXPECT_TRUE(written.contains("DESCRIPTION:Office closed\\; the shop opens\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("LOCATION:Everywhere\r\n")) << written.toStdString();
    EXPECT_EQ(qv::sync::testing::runPythonDump(QStringLiteral("ical_dump.py"), m_calendar + QStringLiteral("/allday.ics")).toStdString(),
              qv::sync::testing::dumpICalItem(readEventFile(m_calendar + QStringLiteral("/allday.ics"))).toStdString());
    // And nothing further, either way.
    const QStringList before = files();
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(files(), before);
}

} // namespace

namespace {

// A run that leaves anything out says so, with how many, and names each by its file, its UID and
// why: a file the listing cannot take, an event without a start, one holding free/busy only; an
// event in a zone nobody knows is taken, read in local time, and named too. Nothing is written for
// them, and the next run says the same.
TEST_F(CalendarRunTest, ARunThatLeavesItemsOutSaysHowManyAndWhich)
{
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/good.ics"),
                          rawEvent("good", "DTSTART:20260302T090000\nDTEND:20260302T100000\nSUMMARY:Good\n")));
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/nostart.ics"), rawEvent("nostart", "SUMMARY:No start\n")));
    // A valid calendar that holds neither an event nor a task. It must be named as such and not
    // reported as unreadable.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/busy.ics"),
                          QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VFREEBUSY\r\nUID:busy\r\n"
                                     "DTSTAMP:20260101T000000Z\r\nFREEBUSY:20260302T090000Z/PT1H\r\nEND:VFREEBUSY\r\nEND:VCALENDAR\r\n")));
    // A contact card with the ending of a calendar file. The kind of a file follows from what it
    // contains, so this one has to be reported as not being a calendar.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/notcal.ics"), QByteArray("BEGIN:VCARD\r\nFN:Nobody\r\nEND:VCARD\r\n")));
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/zone.ics"),
                          rawEvent("zone", "DTSTART;TZID=Mars/Olympus_Mons:20260303T090000\nDTEND;TZID=Mars/Olympus_Mons:20260303T100000\n"
                                           "SUMMARY:Somewhere\n")));
    qint32 failed = -1;
    QString state;
    // The two additions are good.ics and zone.ics. An unknown time zone is not a reason to leave
    // an event out; it is taken with its times read as local ones and gets a note.
    EXPECT_EQ(run(1, 4, &failed, 0, 0, 0, {}, &state).toStdString(), "-|-|Addtions:2|be modified:0");
    EXPECT_EQ(failed, 0);
    const QStringList lines = state.split(u'\n');
    EXPECT_EQ(lines.value(0).toStdString(),
              "Synchronization ended: 3 item(s) were not taken (the reasons are in the tip). 1 item(s) were taken in part or with "
              "a time zone that is not known (the tip says what).");
    // Compares complete lines of the tip, so file, UID and reason have to be right in full.
    // Reasons that belong to a whole file have no UID in them, as those for busy.ics and
    // notcal.ics show.
    const auto has = [&](const QString& text) { return lines.contains(text); };
    EXPECT_TRUE(has(QStringLiteral("nostart.ics (UID nostart): the event has no start (DTSTART)"))) << state.toStdString();
    EXPECT_TRUE(has(QStringLiteral("busy.ics: The calendar file holds no event or task, only VFREEBUSY, which the calendar does not take.")))
        << state.toStdString();
    EXPECT_TRUE(has(QStringLiteral("notcal.ics: The calendar item cannot be read: it has no BEGIN:VCALENDAR line, nor an event or task of its own")))
        << state.toStdString();
    EXPECT_TRUE(has(QStringLiteral("zone.ics (UID zone): the time zone Mars/Olympus_Mons is not known, so its times were read as local time")))
        << state.toStdString();
    EXPECT_EQ(cells(QStringLiteral("SELECT F_ACTNAME, F_ACTESTIME FROM TBLACTIVITY ORDER BY F_ACTNAME")).toStdString(),
              "Good/09:00:00,Somewhere/09:00:00");
    // Nothing was written for them, and the next run (nothing read anew for the taken ones) still
    // names what it leaves out.
    const QStringList before = files();
    EXPECT_EQ(run(1, 4, &failed, 0, 0, 0, {}, &state).toStdString(), "-|-|Addtions:0|be modified:0");
    EXPECT_EQ(files(), before);
    // The files left out have no link and so must be examined again at each run. If they were
    // named just once, the user would take the second run for a complete one.
    EXPECT_TRUE(state.startsWith(u"Synchronization ended: 3 item(s) were not taken")) << state.toStdString();
    // With nothing left out, the run succeeds.
    for (const char* name : {"/nostart.ics", "/busy.ics", "/notcal.ics"}) ASSERT_TRUE(QFile::remove(m_calendar + QString::fromLatin1(name)));
    EXPECT_EQ(run(1, 4, &failed, 0, 0, 0, {}, &state).toStdString(), "-|-|Addtions:0|be modified:0");
    EXPECT_EQ(state.section(u'\n', 0, 0).toStdString(), "Synchronize Succeed.");
}

// The hostile inputs of the corpus (fuzzing finds), dropped into the calendar folder: the run ends
// normally, names each it leaves out, takes what it can read, writes nothing half, and runs again
// with nothing changed without a write.
TEST_F(CalendarRunTest, HostileFilesAreNamedAndLeaveNothingHalfWritten)
{
    const QByteArray named = qgetenv("QUORVEL_CORPUS_DIR");
    const QDir corpus((named.isEmpty() ? QStringLiteral(QUORVEL_CORPUS_DIR) : QString::fromLocal8Bit(named)) + QStringLiteral("/new/fuzz-libical"));
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    int copied = 0;
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name)) {
        // The directory also contains inputs for the card reader and notes in text form. Neither
        // belongs into a calendar folder.
        if (name.startsWith(u"vcard") || name.endsWith(u".txt")) continue;
        QFile f(corpus.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The ending is added because the store lists calendar files by it. Without it these
        // inputs would not be looked at.
        ASSERT_TRUE(writeFile(m_calendar + u'/' + name + QStringLiteral(".ics"), f.readAll()));
        ++copied;
    }
    ASSERT_GT(copied, 30);
    const QStringList before = files();
    qint32 failed = -1;
    QString state;
    QElapsedTimer clock;
    clock.start();
    const QString review = run(3, 4, &failed, 0, 0, 0, {}, &state);
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(failed, 0) << state.toStdString();
    EXPECT_TRUE(state.startsWith(u"Synchronization ended: ")) << state.toStdString();
    // Leaves out the state line and the first line of the tip, so that the lines with the single
    // items remain.
    const QStringList tip = state.split(u'\n').mid(2);
    for (const QString& line : tip) EXPECT_FALSE(line.contains(u"No error")) << line.toStdString();
    // The database holds whole appointments only, each linked to its item.
    const QString rows = m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY"));
    // Each activity must be named by a link. A series has a further link of its own whose record
    // key begins with "series:"; it stands for the whole group and not for an activity, so it is
    // excluded here.
    EXPECT_EQ(rows, m_fixture.scalar(QStringLiteral("SELECT COUNT(DISTINCT F_RECID) FROM T_PSYNCLINK WHERE F_UID = 5 AND F_ITEMTYPE = 30 "
                                                    "AND F_RECID NOT LIKE 'series:%'")));
    EXPECT_EQ(files(), before) << "the files stay as they were";
    std::cerr << copied << " hostile files: " << review.toStdString() << ", " << rows.toStdString() << " appointments, "
              << tip.size() << " lines of the tip, the run " << ms << " ms: " << state.section(u'\n', 0, 0).toStdString() << '\n';
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    // The second run may not write either. An input that is read differently each time, or written
    // back in another form, would show as a change here.
    EXPECT_EQ(files(), before);
}

} // namespace

// ---- a series the repeat kinds cannot hold: one group of its occurrences, linked to the one item

namespace {

// python3-vobject's rule set (RRULE, RDATE, EXDATE), expanded by python3-dateutil, with the
// overridden instances in their places: the starts from..to, local, one "yyyy-MM-dd/HH:mm:ss" a line.
QStringList oracleStarts(const QString& file, const QDateTime& from, const QDateTime& to)
{
    // File, start and end are handed over as arguments in ISO form, so the script itself is the
    // same for each call. It prints one start a line, already in local time and in the form in
    // which cells() gives a date and a time.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, datetime, vobject\n"
                            "from dateutil import tz\n"
                            "cal = vobject.readOne(open(sys.argv[1]).read())\n"
                            "lo = datetime.datetime.fromisoformat(sys.argv[2]); hi = datetime.datetime.fromisoformat(sys.argv[3])\n"
                            "def local(d):\n"
                            "    if not isinstance(d, datetime.datetime): d = datetime.datetime(d.year, d.month, d.day)\n"
                            // dateutil repeats a pytz start's one offset: each occurrence's wall-clock
                            // time is placed in its zone again, as the rule counts in the zone's days.
                            "    z = getattr(d.tzinfo, 'zone', None)\n"
                            "    if z and hasattr(d.tzinfo, 'localize'):\n"
                            "        import pytz; d = pytz.timezone(z).localize(d.replace(tzinfo=None))\n"
                            "    return d.astimezone(tz.tzlocal()).replace(tzinfo=None) if d.tzinfo else d\n"
                            "events = [cal] if cal.name == 'VEVENT' else cal.vevent_list\n"
                            "master = [e for e in events if not hasattr(e, 'recurrence_id')][0]\n"
                            "aware = isinstance(master.dtstart.value, datetime.datetime) and master.dtstart.value.tzinfo\n"
                            "rules = master.getrruleset(addRDate=True)\n"
                            "if rules is None or not (hasattr(master, 'rrule') or hasattr(master, 'rdate')):\n"
                            "    starts = set([local(master.dtstart.value)]) & set(d for d in [local(master.dtstart.value)] if lo <= d <= hi)\n"
                            "else:\n"
                            "    starts = set(local(d) for d in rules.between(lo.replace(tzinfo=tz.tzlocal()) if aware else lo,\n"
                            "                                              hi.replace(tzinfo=tz.tzlocal()) if aware else hi, inc=True))\n"
                            // Every overridden instance stands in its occurrence's place, wherever it
                            // was moved, the later revision (SEQUENCE) of one occurrence standing.
                            "starts = sorted(starts)\n"
                            "seq = lambda e: int(e.sequence.value) if hasattr(e, 'sequence') else 0\n"
                            "last = {}\n"
                            "for e in events:\n"
                            "    if hasattr(e, 'recurrence_id'):\n"
                            "        r = local(e.recurrence_id.value)\n"
                            "        if r not in last or seq(e) >= seq(last[r]): last[r] = e\n"
                            "for r, e in last.items():\n"
                            "    if r in starts: starts.remove(r)\n"
                            "    s = local(e.dtstart.value)\n"
                            "    cancelled = hasattr(e, 'status') and e.status.value.upper() == 'CANCELLED'\n"
                            "    if (lo <= s <= hi or lo <= r <= hi) and not cancelled: starts.append(s)\n"
                            "print('\\n'.join(d.strftime('%Y-%m-%d/%H:%M:00') for d in sorted(starts)))\n"),
             file, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    // A failure is returned as a single entry beginning with "python failed". The corpus test
    // looks for exactly this beginning to fall back on another reader; in a direct comparison it
    // makes the test fail with the error text visible.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {QStringLiteral("python failed: ") + QString::fromUtf8(p.readAllStandardError())};
    // With no occurrence in the window the result is an empty list, not a list with one empty
    // entry.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// For series that no repeat kind can express. They are stored as single activities, one for each
// occurrence in the window, bound together by links to the one item. The class fixes the window to
// the year 2026 and compares the stored starts with those of an independent reader.
class CalendarSeriesTest : public CalendarRunTest {
protected:
    void SetUp() override
    {
        CalendarRunTest::SetUp();
        // The window of days the runs take: the whole of 2026, wherever today lies.
        const QDate today = QDate::currentDate();
        // The range is given as days before and after today, so the distance to both ends of 2026
        // is computed. On 1 July 2026 this is 181 days back and 183 days on. A date outside the
        // year gives 0 on one side instead of a negative number.
        m_prior = std::max<qint64>(0, QDate(2026, 1, 1).daysTo(today));
        m_after = std::max<qint64>(0, today.daysTo(QDate(2026, 12, 31)));
        m_from = QDateTime(today.addDays(-m_prior), QTime(0, 0));
        // The last second of the last day, so that the oracle's window covers the same days as the
        // range of the run.
        m_to = QDateTime(today.addDays(m_after + 1), QTime(0, 0)).addSecs(-1);
    }
    // Range 2 with the computed days, and option 4. Every run of a test has to use the same
    // window, as occurrences that leave it would otherwise look like deletions.
    QString seriesRun(int direction, qint32* failed, std::function<void(FrmMessage&)> onReview = {})
    {
        return run(direction, 4, failed, 2, int(m_prior), int(m_after), std::move(onReview));
    }
    // The starts of the activities of the group linked to the file.
    QStringList groupStarts(const char* file)
    {
        // Goes from the links of the group to its activities. Members carry the file's name in
        // F_HREF and a "series:" text in F_ITEMUID, so links of ordinary events to the same file
        // are not picked up.
        const QString cellsText = cells(QStringLiteral("SELECT A.F_ACTESDATE, A.F_ACTESTIME FROM T_PSYNCLINK L "
                                                       "JOIN TBLACTIVITY A ON A.F_ACTID = L.F_RECID WHERE L.F_UID = 5 AND L.F_ITEMTYPE = 30 "
                                                       "AND L.F_ITEMUID LIKE 'series:%' AND L.F_HREF = ")
                                        + sqlliteral::quoteText(QString::fromLatin1(file)) + QStringLiteral(" ORDER BY A.F_ACTESDATE, A.F_ACTESTIME"));
        // Splitting an empty text would give a list with one empty entry and a size of 1, hence
        // the separate case.
        return cellsText.isEmpty() ? QStringList() : cellsText.split(u',');
    }
    QByteArray fileBytes(const char* file)
    {
        QFile f(m_calendar + u'/' + QString::fromLatin1(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray line(const QByteArray& data, const char* name)
    {
        // Returns the first line from the top that begins with the name, without its line end. In
        // a file with a time zone definition before the event, asking for RRULE would therefore
        // give the rule of the zone.
        for (const QByteArray& l : data.split('\n')) {
            if (l.startsWith(name)) return l.trimmed();
        }
        return {};
    }
    qint64 m_prior = 0;
    qint64 m_after = 0;
    QDateTime m_from;
    QDateTime m_to;
};

TEST_F(CalendarSeriesTest, OccurrencesAreOneGroupEqualToTheOracleAndUnchangedRunsWriteNothing)
{
    struct Case {
        const char* file;
        const char* lines;
        // The number of occurrences worked out by hand. The oracle confirms the dates, and this
        // guards against both sides agreeing on an empty or shortened list.
        qsizetype count;
    };
    // The counts follow from the rules: ten weekly calls less two excluded dates are 8; the last
    // Fridays from January to June are 6; the first day and two added dates are 3; the last
    // workday of four months is 4.
    const Case cases[] = {
        // Weekly with two dates excluded, in a zone of its own across the spring change.
        {"exdate.ics",
         "DTSTART;TZID=America/New_York:20260302T090000\nDTEND;TZID=America/New_York:20260302T100000\nSUMMARY:Weekly call\n"
         "RRULE:FREQ=WEEKLY;COUNT=10\nEXDATE;TZID=America/New_York:20260316T090000,20260330T090000\n",
         8},
        {"lastfri.ics", "DTSTART:20260130T140000Z\nDTEND:20260130T150000Z\nSUMMARY:Month close\nLOCATION:Room 4\n"
                        "RRULE:FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20260630T235959Z\n",
         6},
        {"rdate.ics", "DTSTART;VALUE=DATE:20260302\nDTEND;VALUE=DATE:20260303\nSUMMARY:Fair days\n"
                      "RDATE;VALUE=DATE:20260310,20260320\n",
         3},
        {"setpos.ics", "DTSTART:20260130T100000\nDTEND:20260130T110000\nSUMMARY:Last workday\n"
                       "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=4\n",
         4},
    };
    // The zone's own definition, as other programs write it beside the event.
    const QByteArray newYork = "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\n"
                               "DTSTART:20070311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
                               "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nDTSTART:20071104T020000\r\n"
                               "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZNAME:EST\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    for (const Case& c : cases) {
        QByteArray data = rawEvent(c.file, c.lines);
        // The definition goes in front of the event, into all four files, also those that do not
        // use the zone. As each file has one event, the replacement happens once.
        data.replace("BEGIN:VEVENT", newYork + "BEGIN:VEVENT");
        ASSERT_TRUE(writeFile(m_calendar + u'/' + QString::fromLatin1(c.file), data));
    }
    // A daily series with one instance moved and retitled.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/override.ics"),
                          QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
                                     "BEGIN:VEVENT\r\nUID:override\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260401T080000Z\r\n"
                                     "DURATION:PT1H\r\nSUMMARY:Standup\r\nRRULE:FREQ=DAILY;COUNT=5\r\nEND:VEVENT\r\n"
                                     "BEGIN:VEVENT\r\nUID:override\r\nDTSTAMP:20260101T000000Z\r\nRECURRENCE-ID:20260403T080000Z\r\n"
                                     "DTSTART:20260403T120000Z\r\nDTEND:20260403T130000Z\r\nSUMMARY:Moved standup\r\nEND:VEVENT\r\n"
                                     "END:VCALENDAR\r\n")));
    qint32 failed = -1;
    QStringList notes;
    // Five files are five additions: a group counts as one item in the review, however many
    // activities it consists of.
    EXPECT_EQ(seriesRun(3, &failed, [&](FrmMessage& r) {
                  EXPECT_TRUE(r.lblNotTaken->isHidden()) << "every series is taken";
                  notes = r.lblGroups->isHidden() ? QStringList() : r.lblGroups->toolTip().split(u'\n');
                  r.cmdAccept->click();
              }).toStdString(),
              "Addtions:0|be modified:0|Addtions:5|be modified:0");
    EXPECT_EQ(failed, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QStringList stored = groupStarts(c.file);
        EXPECT_EQ(stored.size(), c.count);
        EXPECT_EQ(stored.join(u' ').toStdString(),
                  oracleStarts(m_calendar + u'/' + QString::fromLatin1(c.file), m_from, m_to).join(u' ').toStdString());
        // The note of a group must name its number of occurrences, so the user learns that the
        // series has been taken as single appointments.
        const QString note = notes.filter(QString::fromLatin1(c.file) + u':').join(u' ');
        EXPECT_TRUE(note.contains(QStringLiteral("its %1 occurrences").arg(c.count))) << note.toStdString();
    }
    EXPECT_EQ(groupStarts("override.ics").join(u' ').toStdString(),
              oracleStarts(m_calendar + QStringLiteral("/override.ics"), m_from, m_to).join(u' ').toStdString());
    EXPECT_EQ(groupStarts("override.ics").size(), 5);
    // The moved instance keeps its own title and stands in for the original of 3 April, so the
    // total stays at five. None of the activities repeats, as each holds one occurrence.
    EXPECT_EQ(cells(QStringLiteral("SELECT F_ACTNAME, F_ACTESDATE, F_ACTNEEDREPT FROM TBLACTIVITY WHERE F_ACTNAME LIKE '%standup' "
                                   "ORDER BY F_ACTESDATE"))
                  .toStdString(),
              "Standup/2026-04-01/False,Standup/2026-04-02/False,Moved standup/2026-04-03/False,Standup/2026-04-04/False,"
              "Standup/2026-04-05/False");
    // Excluded dates have no appointment; an all-day series stays all-day.
    EXPECT_EQ(cells(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME = 'Weekly call' AND ((F_ACTESDATE >= '2026-03-16' AND F_ACTESDATE < '2026-03-17') OR (F_ACTESDATE >= '2026-03-30' AND F_ACTESDATE < '2026-03-31'))")), u"0");
    EXPECT_EQ(times(QStringLiteral("F_ACTNAME = 'Fair days' AND (F_ACTESDATE >= '2026-03-20' AND F_ACTESDATE < '2026-03-21')")), u"00:00:00-23:59:00");
    // Three runs with nothing changed: nothing written on either side.
    const QStringList filesBefore = files();
    const QString rowsBefore = activities();
    const QString linksBefore = linkCount();
    // Names of files, content tags, change counts and the number of links are all compared. A
    // group that was deleted and made again with the same data would pass the review's counts but
    // would differ here.
    for (int i = 2; i <= 3; ++i) {
        EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0") << "run " << i;
        EXPECT_EQ(files(), filesBefore) << "run " << i;
        EXPECT_EQ(activities(), rowsBefore) << "run " << i;
        EXPECT_EQ(linkCount(), linksBefore) << "run " << i;
    }
}

// A series whose occurrences end at local midnight, renamed here: it goes back as one master with
// the new title, its rule and exclusion as they were and only the overridden instance it had (the
// appointments hold such an end as 23:59, which is no move); python3-icalendar and dateutil read
// the same occurrences from it as before.
TEST_F(CalendarSeriesTest, ASeriesEndingAtMidnightGoesBackAsOneMaster)
{
    // Mondays and Thursdays from 2 March, six in all: 2, 5, 9, 12, 16 and 19 March. The 5th is
    // excluded, and the one on the 9th is moved to 20:00 with its own title. That leaves the five
    // activities expected below.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/late.ics"),
                          QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
                                     "BEGIN:VEVENT\r\nUID:late\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260302T220000\r\n"
                                     "DTEND:20260303T000000\r\nSUMMARY:Late shift\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH;COUNT=6\r\n"
                                     "EXDATE:20260305T220000\r\nEND:VEVENT\r\n"
                                     "BEGIN:VEVENT\r\nUID:late\r\nDTSTAMP:20260101T000000Z\r\nRECURRENCE-ID:20260309T220000\r\n"
                                     "DTSTART:20260309T200000\r\nDTEND:20260309T210000\r\nSUMMARY:Early shift\r\nEND:VEVENT\r\n"
                                     "END:VCALENDAR\r\n")));
    qint32 failed = -1;
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:1|be modified:0");
    ASSERT_EQ(groupStarts("late.ics").size(), 5);
    // Taken from the original file before anything is changed. After the run the rewritten file
    // has to give the same list.
    const QStringList before = oracleStarts(m_calendar + QStringLiteral("/late.ics"), m_from, m_to);
    const QByteArray rule = line(fileBytes("late.ics"), "RRULE");
    // Renames one activity of the group, the one of 12 March. Plain SQL goes past the session, so
    // the change count is raised by hand for the run to notice it.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTNAME = 'Night shift', F_MDFCOUNT = F_MDFCOUNT + 1 "
                        "WHERE F_ACTNAME = 'Late shift' AND (F_ACTESDATE >= '2026-03-12' AND F_ACTESDATE < '2026-03-13')"));
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    EXPECT_EQ(failed, 0);
    const QByteArray written = fileBytes("late.ics");
    // One master and the one instance there was before. If the stored end of 23:59 were taken for
    // a move, each of the other occurrences would have got an event of its own as well.
    EXPECT_EQ(written.count("BEGIN:VEVENT"), 2) << written.toStdString();
    EXPECT_EQ(written.count("RECURRENCE-ID"), 1) << written.toStdString();
    // The same rule part by part (libical writes its parts in an order of its own).
    const auto parts = [](const QByteArray& l) {
        // The first six characters are "RRULE:". The parts after them are sorted, so two rules are
        // equal if they have the same parts in any order.
        QList<QByteArray> p = l.mid(6).split(';');
        std::sort(p.begin(), p.end());
        return p;
    };
    EXPECT_EQ(parts(line(written, "RRULE")), parts(rule));
    EXPECT_TRUE(written.contains("EXDATE:20260305T220000")) << written.toStdString();
    EXPECT_TRUE(written.contains("SUMMARY:Night shift")) << written.toStdString();
    EXPECT_TRUE(written.contains("SUMMARY:Early shift")) << written.toStdString();
    // Renaming must not shift, add or drop any occurrence.
    EXPECT_EQ(oracleStarts(m_calendar + QStringLiteral("/late.ics"), m_from, m_to), before);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, icalendar\n"
                            "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                            "for e in cal.walk('VEVENT'):\n"
                            "    print('%s|%s|%s|%s' % (e['SUMMARY'], e.decoded('DTSTART').isoformat(), e.decoded('DTEND').isoformat(),\n"
                            "                         'RECURRENCE-ID' in e))\n"),
             m_calendar + QStringLiteral("/late.ics")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The master still ends at midnight of the next day and not at 23:59. The last column tells
    // whether an event is an overridden instance, so it is False for the master and True for the
    // early shift.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString(),
              "Night shift|2026-03-02T22:00:00|2026-03-03T00:00:00|False\nEarly shift|2026-03-09T20:00:00|2026-03-09T21:00:00|True");
    // The group took the new title; the overridden instance kept its own.
    EXPECT_EQ(cells(QStringLiteral("SELECT F_ACTNAME, COUNT(*) FROM TBLACTIVITY GROUP BY F_ACTNAME ORDER BY F_ACTNAME")).toStdString(),
              "Early shift/1,Night shift/4");
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
}

// Changes here go back into the item with its rule untouched: an appointment deleted leaves its date
// out, a changed subject becomes the series'; a change there reaches the group; the whole group
// deleted here deletes the item there, and the item deleted there the group here.
TEST_F(CalendarSeriesTest, ChangesAndDeletionsBothWaysKeepTheRule)
{
    // Six weekly dates less the one excluded from the start, 9 March, make a group of five.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/weekly.ics"),
                          rawEvent("weekly", "DTSTART:20260302T090000Z\nDTEND:20260302T100000Z\nSUMMARY:Weekly call\n"
                                             "RRULE:FREQ=WEEKLY;COUNT=6\nEXDATE:20260309T090000Z\n")));
    // The last Fridays of four months: 30 January, 27 February, 27 March and 24 April 2026. The
    // steps below change, move and exclude these one after another.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/fridays.ics"),
                          rawEvent("fridays", "DTSTART:20260130T140000Z\nDTEND:20260130T150000Z\nSUMMARY:Month close\n"
                                              "RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=4\n")));
    // With option 2 an accepted review carries the deletions without a tick. The runs below update
    // other columns of this row, so the setting stays in force for the whole test.
    exec(QStringLiteral("UPDATE T_POutlookSyncParam SET TransDeleteOption = 2 WHERE F_UID = 5 AND TransObject = 'Calendar'"));
    qint32 failed = -1;
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:2|be modified:0");
    ASSERT_EQ(groupStarts("weekly.ics").size(), 5);
    // Kept from the file before the first change, to be compared after the rewrite.
    const QByteArray rule = line(fileBytes("weekly.ics"), "RRULE");
    // One appointment deleted here: its date is left out there, the rule as it was.
    exec(QStringLiteral("DELETE FROM TBLACTIVITY WHERE F_ACTNAME = 'Weekly call' AND (F_ACTESDATE >= '2026-03-23' AND F_ACTESDATE < '2026-03-24')"));
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    EXPECT_EQ(failed, 0);
    const QByteArray weekly = fileBytes("weekly.ics");
    EXPECT_EQ(line(weekly, "RRULE"), rule);
    // The deleted activity of 23 March has become a further excluded date, and the date excluded
    // before is still there. Lowering COUNT or splitting the rule would have changed the series
    // for other programs.
    EXPECT_TRUE(weekly.contains("EXDATE:20260323T090000Z")) << weekly.toStdString();
    EXPECT_TRUE(weekly.contains("EXDATE:20260309T090000Z")) << weekly.toStdString();
    QList<QDateTime> starts;
    QString error;
    ASSERT_TRUE(icalOccurrences(weekly, m_from, m_to, &starts, &error)) << error.toStdString();
    // Six dates less two excluded ones. The file is counted by the codec here and compared with
    // the oracle in the next check.
    EXPECT_EQ(starts.size(), 4);
    EXPECT_EQ(groupStarts("weekly.ics").join(u' ').toStdString(),
              oracleStarts(m_calendar + QStringLiteral("/weekly.ics"), m_from, m_to).join(u' ').toStdString());
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    // A subject changed on one appointment: the series' summary, every appointment of the group.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTNAME = 'Month end', F_MDFCOUNT = F_MDFCOUNT + 1 "
                        "WHERE F_ACTNAME = 'Month close' AND (F_ACTESDATE >= '2026-02-27' AND F_ACTESDATE < '2026-02-28')"));
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    const QByteArray fridays = fileBytes("fridays.ics");
    // The same rule part by part (libical writes its parts in an order of its own).
    QList<QByteArray> parts = line(fridays, "RRULE").mid(6).split(';');
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (QList<QByteArray>{"BYDAY=-1FR", "COUNT=4", "FREQ=MONTHLY"}));
    EXPECT_EQ(line(fridays, "SUMMARY"), QByteArray("SUMMARY:Month end"));
    // One activity was renamed, and all four of the group have the new name after the same run,
    // without a second run being needed.
    EXPECT_EQ(cells(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY WHERE F_ACTNAME = 'Month end'")), u"4");
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    // One appointment moved here: that occurrence's overridden instance there, the rule as it was.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTESTIME = '1899-12-30 16:00:00', F_ACTEETIME = '1899-12-30 17:30:00', "
                        "F_MDFCOUNT = F_MDFCOUNT + 1 WHERE F_ACTNAME = 'Month end' AND (F_ACTESDATE >= '2026-03-27' AND F_ACTESDATE < '2026-03-28')"));
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:1|Addtions:0|be modified:0");
    EXPECT_EQ(failed, 0);
    const QByteArray moved = fileBytes("fridays.ics");
    // A moved occurrence is expressed by an event of its own that names the original start. The
    // rule of the master must be the same as before, which the comparison below checks.
    EXPECT_TRUE(moved.contains("RECURRENCE-ID:")) << moved.toStdString();
    parts = line(moved, "RRULE").mid(6).split(';');
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (QList<QByteArray>{"BYDAY=-1FR", "COUNT=4", "FREQ=MONTHLY"}));
    EXPECT_EQ(groupStarts("fridays.ics").join(u' ').toStdString(),
              oracleStarts(m_calendar + QStringLiteral("/fridays.ics"), m_from, m_to).join(u' ').toStdString());
    // The oracle comparison alone would also pass if the move had been undone on both sides, so
    // the new start is looked for as well.
    EXPECT_TRUE(groupStarts("fridays.ics").contains(u"2026-03-27/16:00:00")) << groupStarts("fridays.ics").join(u' ').toStdString();
    EXPECT_EQ(times(QStringLiteral("F_ACTNAME = 'Month end' AND (F_ACTESDATE >= '2026-03-27' AND F_ACTESDATE < '2026-03-28')")),
              u"16:00:00-17:30:00");
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    // Changed there: a further date left out reaches the group as one appointment fewer.
    QByteArray changed = fileBytes("fridays.ics");
    // The excluded date is put in front of the master's rule, the one place where "RRULE:" stands
    // in this file. 24 April at 14:00 UTC is the start of the fourth occurrence, so three remain.
    changed.replace("RRULE:", "EXDATE:20260424T140000Z\r\nRRULE:");
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/fridays.ics"), changed));
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:1");
    EXPECT_EQ(groupStarts("fridays.ics").join(u' ').toStdString(),
              oracleStarts(m_calendar + QStringLiteral("/fridays.ics"), m_from, m_to).join(u' ').toStdString());
    EXPECT_EQ(groupStarts("fridays.ics").size(), 3);
    // The whole group deleted here: the item goes there.
    exec(QStringLiteral("DELETE FROM TBLACTIVITY WHERE F_ACTNAME = 'Weekly call'"));
    QString deletions;
    // All four counts are 0, because deletions are not among them. They are listed in a label of
    // their own, which has to name the series by its title.
    EXPECT_EQ(seriesRun(3, &failed, [&](FrmMessage& r) {
                  deletions = r.lblDeletions->text();
                  r.cmdAccept->click();
              }).toStdString(),
              "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_TRUE(deletions.contains(u"Weekly call")) << deletions.toStdString();
    EXPECT_FALSE(QFile::exists(m_calendar + QStringLiteral("/weekly.ics")));
    // The item deleted there: the group goes here.
    ASSERT_TRUE(QFile::remove(m_calendar + QStringLiteral("/fridays.ics")));
    // The removed file is the item behind the group. All of its activities have to go along with
    // their links, and with the weekly series gone before, both tables are empty.
    EXPECT_EQ(seriesRun(3, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
    EXPECT_EQ(cells(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), u"0");
    EXPECT_EQ(linkCount(), u"0");
}

} // namespace

namespace {

// Every series of the real-world calendars the repeat kinds cannot hold: its group's starts equal
// those of the independent oracle over the same days (a year either side of today, or two years
// from its start when none falls there; at most the first 400), excluded dates absent.
TEST_F(CalendarCorpusRunTest, EachSeriesGroupEqualsTheOracle)
{
    if (!calendarCorpus().exists())
        GTEST_SKIP() << "the real-world files are not beside the project: " << calendarCorpus().path().toStdString();
    // The same safeguard as in the other corpus test: too few files would leave hardly any series
    // to compare.
    ASSERT_GT(copyCorpus(), 100);
    qint32 failed = -1;
    (void)run(1, 4, &failed);
    EXPECT_EQ(failed, 0);
    // Selects the link that stands for a whole series, recognized by a record key beginning with
    // "series:". There is one for each group, and its F_HREF leads to the item the group came
    // from.
    const QString hrefs = cells(QStringLiteral("SELECT DISTINCT F_HREF FROM T_PSYNCLINK WHERE F_UID = 5 AND F_ITEMTYPE = 30 "
                                               "AND F_RECID LIKE 'series:%' ORDER BY F_HREF"));
    ASSERT_FALSE(hrefs.isEmpty());
    const QDate today = QDate::currentDate();
    int compared = 0;
    QStringList unread;
    QStringList skipped;
    for (const QString& href : hrefs.split(u',')) {
        // A file of several items is left to the table test of the items; the oracle reads one.
        if (href.contains(u'#')) continue;
        SCOPED_TRACE(href.toStdString());
        const QString file = m_calendar + u'/' + href;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are kept because the fallback reader below works on them directly, and because
        // the two tests on the text decide which reader is used.
        const QByteArray original = f.readAll();
        ICalItem item;
        QString error;
        ASSERT_TRUE(readICalItem(original, &item, &error));
        // python3-vobject knows no RDATE of periods and reads some files not at all: for those,
        // libical's iterator on the original file.
        const bool periods = original.contains("VALUE=PERIOD");
        // The iterator on the original knows nothing of overridden instances: such a file is
        // compared only where python3-vobject reads it.
        const bool instances = original.contains("RECURRENCE-ID");
        // Tries python3-vobject first and libical's iterator if that fails. A file with periods
        // does not even get the first try. With overridden instances the failure is handed on
        // instead, as the iterator would give the wrong dates, and the caller then skips the file.
        const auto oracle = [&](const QDateTime& from, const QDateTime& to) {
            QStringList out = periods ? QStringList{QStringLiteral("python failed: periods")} : oracleStarts(file, from, to);
            if (out.isEmpty() || !out.first().startsWith(u"python failed")) return out;
            if (instances) return out;
            out.clear();
            QList<QDateTime> starts;
            EXPECT_TRUE(icalOccurrences(original, from, to, &starts, &error)) << error.toStdString();
            for (const QDateTime& t : starts) out << t.toString(QStringLiteral("yyyy-MM-dd/HH:mm:00"));
            return out;
        };
        QStringList expected = oracle(QDateTime(today.addDays(-365), QTime(0, 0)), QDateTime(today.addDays(366), QTime(0, 0)));
        // No occurrence within a year of today: the window starts one second before the event, so
        // that its first occurrence lies inside, and reaches 731 days on.
        if (expected.isEmpty()) expected = oracle(item.start.addSecs(-1), item.start.addDays(731));
        if (!expected.isEmpty() && expected.first().startsWith(u"python failed")) {
            skipped << href;
            continue;
        }
        // Asks again for the start alone, just to find out whether python3-vobject could read the
        // file. The answer only affects the report at the end.
        if (periods || oracleStarts(file, item.start, item.start).value(0).startsWith(u"python failed")) unread << href;
        const QStringList stored = cells(QStringLiteral("SELECT A.F_ACTESDATE, A.F_ACTESTIME FROM T_PSYNCLINK L JOIN TBLACTIVITY A "
                                                        "ON A.F_ACTID = L.F_RECID WHERE L.F_UID = 5 AND L.F_ITEMTYPE = 30 "
                                                        "AND L.F_ITEMUID LIKE 'series:%' AND L.F_HREF = ")
                                         + sqlliteral::quoteText(href) + QStringLiteral(" ORDER BY A.F_ACTESDATE, A.F_ACTESTIME"))
                                       .split(u',', Qt::SkipEmptyParts);
        // A group is limited to kSeriesMost appointments, so the oracle's list is cut at the same
        // number. Both lists are in order of time, so the first ones are compared with the first
        // ones.
        EXPECT_EQ(stored.join(u' ').toStdString(), expected.mid(0, kSeriesMost).join(u' ').toStdString());
        ++compared;
    }
    std::cerr << compared << " series compared, " << unread.size() << " of them with libical on the original file as python3-vobject reads them not: "
              << unread.join(u", ").toStdString() << "; with overridden instances neither reads: " << skipped.join(u", ").toStdString()
              << "\n";
    // If hardly any file could be compared, the test would pass without having shown anything.
    EXPECT_GT(compared, 5);
}

} // namespace

namespace {

// An event's LOCATION is the appointment's place both ways; a place longer than the column is kept
// whole in the item while the column holds its start.
TEST_F(CalendarRunTest, ThePlaceGoesBothWays)
{
    // 305 characters, more than the 255 the column takes.
    const QString longPlace = QStringLiteral("Hall ") + QString(300, u'x');
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/visit.ics"),
                          rawEvent("visit", "DTSTART:20260302T090000\nDTEND:20260302T100000\nSUMMARY:Visit\n"
                                            "LOCATION:Building 2\\, room 301\n")));
    // The temporary byte array lives until the whole statement has ended, so the pointer from
    // constData() is valid while rawEvent copies from it.
    ASSERT_TRUE(writeFile(m_calendar + QStringLiteral("/fair.ics"),
                          rawEvent("fair", ("DTSTART:20260303T090000\nDTEND:20260303T100000\nSUMMARY:Fair\nLOCATION:" + longPlace + "\n")
                                               .toUtf8()
                                               .constData())));
    qint32 failed = -1;
    EXPECT_EQ(run(1, 4, &failed).toStdString(), "-|-|Addtions:2|be modified:0");
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(cells(QStringLiteral("SELECT F_ACTLOCATION FROM TBLACTIVITY WHERE F_ACTNAME = 'Visit'")), u"Building 2, room 301");
    EXPECT_EQ(cells(QStringLiteral("SELECT F_ACTLOCATION FROM TBLACTIVITY WHERE F_ACTNAME = 'Fair'")), longPlace.left(255));
    // Changed here: the item's place; the other's long place stays whole when its row changes otherwise.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTLOCATION = '北京 Hall 3', F_MDFCOUNT = F_MDFCOUNT + 1 WHERE F_ACTNAME = 'Visit'"));
    // Changes the comment and not the place. The event is written again because of it, and at that
    // moment the shortened place in the column must not replace the full one.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTCOMMENT = 'Bring samples', F_MDFCOUNT = F_MDFCOUNT + 1 WHERE F_ACTNAME = 'Fair'"));
    EXPECT_EQ(run(2, 4, &failed).toStdString(), "Addtions:0|be modified:2|-|-");
    EXPECT_EQ(readEventFile(m_calendar + QStringLiteral("/visit.ics")).location, u"北京 Hall 3");
    const ICalItem fair = readEventFile(m_calendar + QStringLiteral("/fair.ics"));
    // The column still equals the beginning of the item's place, so it counts as unchanged and the
    // item keeps all 305 characters.
    EXPECT_EQ(fair.location, longPlace);
    EXPECT_EQ(fair.description, u"Bring samples");
    // Emptied here: no LOCATION there.
    exec(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTLOCATION = NULL, F_MDFCOUNT = F_MDFCOUNT + 1 WHERE F_ACTNAME = 'Visit'"));
    EXPECT_EQ(run(2, 4, &failed).toStdString(), "Addtions:0|be modified:1|-|-");
    QFile visit(m_calendar + QStringLiteral("/visit.ics"));
    ASSERT_TRUE(visit.open(QIODevice::ReadOnly));
    const QByteArray visitBytes = visit.readAll();
    EXPECT_FALSE(visitBytes.contains("LOCATION"));
    // The activity has a type even where the event had no category, namely the one for
    // unspecified. Writing it back would give the event a category nobody had chosen.
    EXPECT_FALSE(visitBytes.contains("CATEGORIES")) << "an event without categories gets none from its type" << visitBytes.toStdString();
    EXPECT_EQ(run(3, 4, &failed).toStdString(), "Addtions:0|be modified:0|Addtions:0|be modified:0");
}

} // namespace

namespace {

// An event's texts that read as statements, and a long Unicode description: a run takes them into
// the activity as the event has them, byte for byte, new and changed; the activities stay one.
TEST_F(CalendarRunTest, HostileTextsArriveInTheDatabaseExactlyAsTheEventHasThem)
{
    // Mixes quotes, separators, a backslash and characters of several bytes in one pattern and
    // repeats it 2000 times, so that a length counted in the wrong unit or a cut somewhere along
    // the way would show.
    QString longText;
    for (int i = 0; i < 2000; ++i)
        longText += QString::fromUtf8("\xE6\x9D\x8E'\xE5\xB0\x8F;\xE6\x98\x8E\"\xF0\x9F\x98\x80 e\xCC\x81\\,");
    const struct {
        const char* what;
        const char* summary;
        const char* location;
        QString description;
        const char* review;
    } cases[] = {
        {"new", "Lunch'); DROP TABLE TBLACTIVITY; --", "Room 1'; --\\ \"B\"", QStringLiteral("x' OR '1'='1;\n") + longText,
         "-|-|Addtions:1|be modified:0"},
        {"changed", "''); DELETE FROM TBLACTIVITY WHERE ''='", "';SELECT 1;'",
         longText + QStringLiteral("'); UPDATE TBLACTIVITY SET F_ACTNAME = 'gone'; --"), "-|-|Addtions:0|be modified:1"},
    };
    for (const auto& c : cases) {
        // File and UID are the same for both cases, so the second run finds the linked activity
        // and changes it. The long text stands at the end of the description first and at its
        // start the second time.
        ICalItem event = appointment(c.summary, at(2026, 3, 2, 9, 0), at(2026, 3, 2, 10, 0), "Meeting");
        event.uid = QStringLiteral("hostile");
        event.location = QString::fromUtf8(c.location);
        event.description = c.description;
        addEvent("hostile.ics", event);
        qint32 failed = -1;
        EXPECT_EQ(run(1, 4, &failed).toStdString(), c.review) << c.what;
        EXPECT_EQ(failed, 0) << c.what;
        // Asserted and not merely expected: the reads below have no condition and are meaningful
        // only as long as the table holds this single row.
        ASSERT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLACTIVITY")), u"1") << c.what;
        const struct {
            const char* column;
            QString expected;
        } columns[] = {{"F_ACTNAME", event.summary}, {"F_ACTLOCATION", event.location}, {"F_ACTCOMMENT", event.description}};
        for (const auto& col : columns) {
            const QString stored = m_fixture.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(col.column) + QStringLiteral(" FROM TBLACTIVITY"));
            // Lengths are compared first and the contents in a plain true-or-false check. A
            // failure then prints at most 200 characters instead of the whole description twice.
            EXPECT_EQ(stored.size(), col.expected.size()) << c.what << ": " << col.column;
            EXPECT_TRUE(stored.toUtf8() == col.expected.toUtf8()) << c.what << ": " << col.column << " holds "
                                                                  << stored.left(200).toStdString();
        }
    }
    EXPECT_TRUE(m_boxes->records().isEmpty()) << boxTexts().join(u'|').toStdString();
}

} // namespace
