// The forecast and document context menus: captions and visibility by the forecast node, the
// document-tree kinds, the enabling by the selected node, and where the commands go.
#include "frmpopupmenu.h"

#include "docbundle/tdocbundlenode.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace qv::popups {
namespace {

using docbundle::TDocBundleNode;

// enabledItems() reports in this order, and the tests compare whole lists, so expected lists must
// follow it too. The last three names are the ones that stay enabled whatever node is selected,
// which lets a test append them at the end.
const QStringList kDocItems = {"MMINewFolder",  "MMIAddFile",    "MMIDelete",   "MMICut",     "MMICopy",    "MMIPaste",
                               "MMIReNameNode", "MMNewWordFile", "MMLocalFile", "MMContract", "MMQuotation"};

// Each name in the list has to exist in the menu, because the item is used without a check.
QStringList enabledItems(const FrmPopUpMenu& menu)
{
    QStringList on;
    for (const QString& name : kDocItems)
        if (menu.item(name)->isEnabled())
            on << name;
    return on;
}

// A widget that is also the menu's host interface, so one object serves as the menu's parent and
// writes down the commands it receives in their order.
class Host : public QWidget, public DocTreeMenuHost {
public:
    void MMINewFolder_Click() override { calls << "MMINewFolder_Click"; }
    void MMNewWordFile_Click() override { calls << "MMNewWordFile_Click"; }
    void MMLocalFile_Click() override { calls << "MMLocalFile_Click"; }
    void MMQuotation_Click() override { calls << "MMQuotation_Click"; }
    void MMContract_Click() override { calls << "MMContract_Click"; }
    void MMIDelete_Click() override { calls << "MMIDelete_Click"; }
    void MMICopy_Click() override { calls << "MMICopy_Click"; }
    void MMICut_Click() override { calls << "MMICut_Click"; }
    void MMIPaste_Click() override { calls << "MMIPaste_Click"; }
    void MMIRenameNode_Click() override { calls << "MMIRenameNode_Click"; }
    QStringList calls;
};

// Writes down each command with the node's key and adds " wait" if the host widget shows the wait
// cursor at that moment. The cursor has to be read inside the call, since it is back to normal
// once the command has finished.
class Forecasts : public ForecastMenuCommands {
public:
    void TransactWhenAddSelfForcastRecord(const std::optional<ForecastNode>& node) override
    {
        calls << "self " + (node ? node->Key : QString()) + (cursorWhileRunning() ? " wait" : "");
    }
    void TransactWhenAddAllForcastRecord(const std::optional<ForecastNode>& node) override
    {
        calls << "all " + (node ? node->Key : QString()) + (cursorWhileRunning() ? " wait" : "");
    }
    // Without a host the answer is simply false, so the recorder also works when no cursor is of
    // interest.
    [[nodiscard]] bool cursorWhileRunning() const { return host && host->cursor().shape() == Qt::WaitCursor; }
    QStringList calls;
    QWidget* host = nullptr;
};

TEST(PopUpMenuTest, ForecastItemsFollowTheSelectedNode)
{
    FrmPopUpMenu menu;
    // Without a selected node the captions are the general ones; the name comes in only after a
    // node is set.
    EXPECT_EQ(menu.item("Mnu_SelfForecast")->text(), QStringLiteral("New Forecast"));
    EXPECT_EQ(menu.item("Mnu_AllForecast")->text(), QStringLiteral("New Forecasts for All"));
    // One menu runs through all the steps. X3 comes after M12 has already hidden the second item,
    // so its step shows only that the item is not brought back. C1 and T7 show it again, and M4 in
    // between hides it once more.
    struct Case {
        const char* key;
        bool self, all;
    };
    // Each step starts from the visibility the step before left.
    for (const Case& c : {Case{"M12", true, false}, Case{"X3", true, false}, Case{"C1", true, true},
                          Case{"M4", true, false}, Case{"T7", true, true}}) {
        // Setting the node alone changes nothing that is checked here; InitForecastPopMenu applies
        // it. The name carries outer spaces on purpose: the caption must read "for Li".
        menu.SelNode = ForecastNode{QLatin1String(c.key), QStringLiteral(" Li ")};
        menu.InitForecastPopMenu();
        EXPECT_EQ(menu.item("Mnu_SelfForecast")->isVisible(), c.self) << c.key;
        EXPECT_EQ(menu.item("Mnu_AllForecast")->isVisible(), c.all) << c.key;
    }
    // The node's name stands inside the phrase, spaced as the language spaces it.
    EXPECT_EQ(menu.item("Mnu_SelfForecast")->text(), QStringLiteral("New Forecast for Li"));
    EXPECT_EQ(menu.item("Mnu_AllForecast")->text(), QStringLiteral("New Forecasts for All of Li"));
}

TEST(PopUpMenuTest, ForecastCommandsGoToTheControllerUnderTheWaitCursor)
{
    QWidget host;
    Forecasts forecasts;
    // The same widget as the menu's parent below, because that is where the wait cursor is
    // expected.
    forecasts.host = &host;
    // The receiver is static and shared by all menus. It points to a local object here, so the
    // test sets it back to null at its end.
    FrmPopUpMenu::setForecasts(&forecasts);
    FrmPopUpMenu menu(&host, ForecastNode{"T7", "East"});
    menu.item("Mnu_SelfForecast")->trigger();
    menu.item("Mnu_AllForecast")->trigger();
    EXPECT_EQ(forecasts.calls, (QStringList{"self T7 wait", "all T7 wait"}));
    // The cursor must not stay in the wait shape after the commands have returned.
    EXPECT_NE(host.cursor().shape(), Qt::WaitCursor);
    FrmPopUpMenu::setForecasts(nullptr);
}

TEST(PopUpMenuTest, DocumentTreeKindsShowOrDisableTheFileItems)
{
    struct Case {
        qint32 kind;
        bool contract, quotation, allDisabled;
    };
    // Kind 0 hides the contract item, kinds 1 and 3 hide both file items, and the rest show both.
    // Kinds 4 to 7 show the items but disable the whole menu. The values 8 and -1 behave like kind
    // 2.
    const Case cases[] = {
        {0, false, true, false}, {1, false, false, false}, {2, true, true, false}, {3, false, false, false},
        {4, true, true, true},   {5, true, true, true},    {6, true, true, true},  {7, true, true, true},
        {8, true, true, false},  {-1, true, true, false},
    };
    // A folder node serves as selected node, root and clipboard at once; with it an ordinary kind
    // has commands to enable.
    const auto root = TDocBundleNode::create();
    root->setMask(TDocBundleNode::kFolderBit);
    for (const Case& c : cases) {
        FrmPopUpMenu menu(nullptr, std::nullopt, c.kind);
        EXPECT_EQ(menu.item("MMContract")->isVisible(), c.contract) << c.kind;
        EXPECT_EQ(menu.item("MMQuotation")->isVisible(), c.quotation) << c.kind;
        EXPECT_EQ(enabledItems(menu).isEmpty(), c.allDisabled) << c.kind;
        // A later update by the selected node must not enable anything again in the kinds that are
        // disabled as a whole.
        menu.UpdateEditCommandUI(root.get(), root.get(), root.get());
        if (c.allDisabled) {
            EXPECT_TRUE(enabledItems(menu).isEmpty()) << c.kind;
        }
    }
    FrmPopUpMenu menu(nullptr, std::nullopt, 2);
    EXPECT_EQ(menu.item("MMIDelete")->text(), QStringLiteral("&Delect"));
    EXPECT_EQ(menu.item("MMContract")->text(), QStringLiteral("Select Contract File..."));
}

TEST(PopUpMenuTest, EditCommandsFollowTheSelectedNode)
{
    const auto root = TDocBundleNode::create();
    root->setMask(TDocBundleNode::kFolderBit);
    const auto folder = TDocBundleNode::create();
    folder->setMask(TDocBundleNode::kFolderBit);
    const auto leaf = TDocBundleNode::create();
    // Enabled in each case of the table, even when no node is selected.
    const QStringList always = {"MMLocalFile", "MMContract", "MMQuotation"};
    struct Case {
        const char* name;
        const TDocBundleNode* selected;
        const TDocBundleNode* clipboard;
        QStringList enabled;
    };
    // A leaf can be cut, copied, deleted and renamed but takes nothing in, so Paste stays off
    // although a node is held. The root takes new content but cannot itself be moved, deleted or
    // renamed. A folder below it allows both. Paste needs a container and a held node together, as
    // the two root cases show.
    const Case cases[] = {
        {"leaf", leaf.get(), root.get(), {"MMIDelete", "MMICut", "MMICopy", "MMIReNameNode"}},
        {"root with a node held", root.get(), leaf.get(), {"MMINewFolder", "MMIAddFile", "MMIPaste", "MMNewWordFile"}},
        {"root with nothing held", root.get(), nullptr, {"MMINewFolder", "MMIAddFile", "MMNewWordFile"}},
        {"folder",
         folder.get(),
         nullptr,
         {"MMINewFolder", "MMIAddFile", "MMIDelete", "MMICut", "MMICopy", "MMIReNameNode", "MMNewWordFile"}},
        {"no node", nullptr, leaf.get(), {}},
    };
    for (const Case& c : cases) {
        // Kind 2 neither hides nor disables items by itself, so the result comes from the nodes
        // alone; a fresh menu keeps the cases independent.
        FrmPopUpMenu menu(nullptr, std::nullopt, 2);
        menu.UpdateEditCommandUI(c.selected, root.get(), c.clipboard);
        EXPECT_EQ(enabledItems(menu), c.enabled + always) << c.name;
    }
}

TEST(PopUpMenuTest, DocumentCommandsCallTheHostsMethods)
{
    Host host;
    FrmPopUpMenu menu(&host, std::nullopt, 2);
    // The order differs from the menu's own on purpose of the comparison below: the calls must
    // come back in the order of triggering. The item MMIReNameNode leads to MMIRenameNode_Click,
    // whose spelling differs, so the method name cannot be built from the item name.
    const QStringList items = {"MMINewFolder", "MMNewWordFile", "MMLocalFile", "MMQuotation", "MMContract",
                               "MMIDelete",    "MMICopy",       "MMICut",      "MMIPaste",    "MMIReNameNode"};
    for (const QString& name : items)
        menu.item(name)->trigger();
    EXPECT_EQ(host.calls,
              (QStringList{"MMINewFolder_Click", "MMNewWordFile_Click", "MMLocalFile_Click", "MMQuotation_Click",
                           "MMContract_Click", "MMIDelete_Click", "MMICopy_Click", "MMICut_Click", "MMIPaste_Click",
                           "MMIRenameNode_Click"}));
    // No check follows: the point is that the command returns without a host to call.
    FrmPopUpMenu withoutHost(nullptr, std::nullopt, 2);
    withoutHost.item("MMIDelete")->trigger();
}

} // namespace
} // namespace qv::popups
