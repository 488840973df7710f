// The items are QActions named as the menu's controls, so a host and the tests find them by name.
#include "frmpopupmenu.h"

#include "popupstexts.h"

#include "docbundle/tdocbundlenode.h"

#include <QApplication>

namespace qv::popups {

namespace {
// Builds two context menus of named actions, sets their captions and state, and passes each
// triggered item on. The constructor creates all items first, then Form_Load sets them from
// SelNode and TreeView_Type; a host that changes those fields later has to call the matching init
// method again. Items are looked up by object name, so the names in the tables here must match
// those given to addItem. Forecast commands go to the one pointer shared by all menus, document
// commands to whatever ParentForm is at that moment.
ForecastMenuCommands* s_forecasts = nullptr;

// The items the document-tree kinds 4 to 7 and UpdateEditCommandUI switch.
const char* const kDocItems[] = {"MMINewFolder", "MMIAddFile", "MMIDelete",     "MMICut",
                                 "MMICopy",      "MMIPaste",   "MMIReNameNode", "MMNewWordFile",
                                 "MMLocalFile",  "MMContract", "MMQuotation"};
} // namespace

// The pointer belongs to no menu, so a call redirects the next forecast command of every existing
// one. runForecast tests it only for null, so pass null before the controller is destroyed.
void FrmPopUpMenu::setForecasts(ForecastMenuCommands* forecasts)
{
    s_forecasts = forecasts;
}

// owner and parentForm are separate: owner is the Qt parent that deletes this window, while
// parentForm is only the target of the commands and is held by a QPointer that turns null when
// that widget dies.
FrmPopUpMenu::FrmPopUpMenu(QWidget* parentForm, std::optional<ForecastNode> selNode, qint32 treeViewType,
                           QWidget* owner)
    : QWidget(owner, Qt::Tool), ParentForm(parentForm), SelNode(std::move(selNode)), TreeView_Type(treeViewType)
{
    setObjectName(QStringLiteral("FrmPopUpMenu"));
    m_forecastMenu = new QMenu(QStringLiteral("&Parent"), this);
    m_forecastMenu->setObjectName(QStringLiteral("Mnu_Parent"));
    connect(addItem(m_forecastMenu, "Mnu_SelfForecast", QStringLiteral("&SelfForecast")), &QAction::triggered, this,
            [this] { runForecast(false); });
    connect(addItem(m_forecastMenu, "Mnu_AllForecast", QStringLiteral("&AllForecast")), &QAction::triggered, this,
            [this] { runForecast(true); });

    m_docMenu = new QMenu(QStringLiteral("Combined Doc Node"), this);
    m_docMenu->setObjectName(QStringLiteral("MMICDTManagement"));
    // Only the member pointer is bound here. The host is looked up when the item is triggered, so
    // ParentForm may be set or changed after construction.
    const auto connectDoc = [this](QAction* action, void (DocTreeMenuHost::*method)()) {
        connect(action, &QAction::triggered, this, [this, method] { runDocument(method); });
    };
    connectDoc(addItem(m_docMenu, "MMINewFolder", QStringLiteral("&New Folder")), &DocTreeMenuHost::MMINewFolder_Click);
    m_addFileMenu = new QMenu(QStringLiteral("Add &File"), this);
    // A submenu is reached through an action in its parent menu. Naming that action lets item()
    // find it, and disabling it shuts off the four file items below it together.
    QAction* addFile = m_docMenu->addMenu(m_addFileMenu);
    addFile->setObjectName(QStringLiteral("MMIAddFile"));
    connectDoc(addItem(m_addFileMenu, "MMNewWordFile", QStringLiteral("New &Word File")),
               &DocTreeMenuHost::MMNewWordFile_Click);
    connectDoc(addItem(m_addFileMenu, "MMLocalFile", QStringLiteral("Local File...")),
               &DocTreeMenuHost::MMLocalFile_Click);
    connectDoc(addItem(m_addFileMenu, "MMQuotation", QStringLiteral("Quotation File...")),
               &DocTreeMenuHost::MMQuotation_Click);
    connectDoc(addItem(m_addFileMenu, "MMContract", QStringLiteral("Contract File...")),
               &DocTreeMenuHost::MMContract_Click);
    m_docMenu->addSeparator()->setObjectName(QStringLiteral("MMISplit1"));
    connectDoc(addItem(m_docMenu, "MMIDelete", QStringLiteral("&Delete")), &DocTreeMenuHost::MMIDelete_Click);
    connectDoc(addItem(m_docMenu, "MMICopy", QStringLiteral("&Copy")), &DocTreeMenuHost::MMICopy_Click);
    connectDoc(addItem(m_docMenu, "MMICut", QStringLiteral("Cu&t")), &DocTreeMenuHost::MMICut_Click);
    connectDoc(addItem(m_docMenu, "MMIPaste", QStringLiteral("&Paste")), &DocTreeMenuHost::MMIPaste_Click);
    // The item is spelled MMIReNameNode but the host method MMIRenameNode_Click. The lookup by
    // name counts case, so the tables must use the first spelling.
    connectDoc(addItem(m_docMenu, "MMIReNameNode", QStringLiteral("ReNa&me")), &DocTreeMenuHost::MMIRenameNode_Click);
    // This has to stay last: the init methods use the result of item() without a null check, so
    // every action must already exist.
    Form_Load();
}

// The menu owns the new action, so nobody else deletes it. The caption is provisional, as
// Form_Load replaces it.
QAction* FrmPopUpMenu::addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction* FrmPopUpMenu::item(const QString& name) const
{
    // QMenu::actions() lists only a menu's direct entries, so the submenu is searched on its own.
    // A further submenu must be added to this list or its items will not be found.
    for (QMenu* menu : {m_forecastMenu, m_docMenu, m_addFileMenu}) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}

void FrmPopUpMenu::Form_Load()
{
    InitForecastPopMenu();
    InitTreeDocPopMenu();
}

void FrmPopUpMenu::InitForecastPopMenu()
{
    // A node whose text is blank after trimming gets the same general captions as no node at all.
    const QString nodeText = SelNode ? SelNode->Text.trimmed() : QString();
    const auto phrase = [&nodeText](int withNode, int without) {
        return nodeText.isEmpty() ? PopupsTexts::text(without) : PopupsTexts::text(withNode).arg(nodeText);
    };
    item(QStringLiteral("Mnu_SelfForecast"))->setText(phrase(PopupsTexts::NewForecastFor, PopupsTexts::NewForecast));
    item(QStringLiteral("Mnu_AllForecast"))->setText(phrase(PopupsTexts::NewAllForecastsOf, PopupsTexts::NewAllForecasts));
    // Only the first letter of the key decides, in either case: "t12" gives "T" and shows both
    // items, "M7" gives "M" and shows the first only.
    const QString kind = SelNode ? SelNode->Key.left(1).toUpper() : QString();
    if (!SelNode || kind == u"C" || kind == u"T") {
        item(QStringLiteral("Mnu_SelfForecast"))->setVisible(true);
        item(QStringLiteral("Mnu_AllForecast"))->setVisible(true);
    } else if (kind == u"M") {
        item(QStringLiteral("Mnu_SelfForecast"))->setVisible(true);
        item(QStringLiteral("Mnu_AllForecast"))->setVisible(false);
    }
    // Another letter leaves the visibility of the node before.
}

void FrmPopUpMenu::InitTreeDocPopMenu()
{
    struct Caption {
        const char* name;
        int text;
    };
    const Caption captions[] = {
        {"MMINewFolder", PopupsTexts::NewFolder},
        {"MMIAddFile", PopupsTexts::AddFile},
        {"MMIDelete", PopupsTexts::Delete},
        {"MMICut", PopupsTexts::Cut},
        {"MMICopy", PopupsTexts::Copy},
        {"MMIPaste", PopupsTexts::Paste},
        {"MMIReNameNode", PopupsTexts::Rename},
        {"MMNewWordFile", PopupsTexts::NewWordFile},
        {"MMLocalFile", PopupsTexts::LocalFile},
        {"MMContract", PopupsTexts::SelectContractFile},
        {"MMQuotation", PopupsTexts::SelectQuotationFile},
    };
    // Each name in the table must belong to an existing action, since the result of item() is used
    // directly.
    for (const Caption& c : captions)
        item(QLatin1String(c.name))->setText(PopupsTexts::text(c.text));
    QAction* contract = item(QStringLiteral("MMContract"));
    QAction* quotation = item(QStringLiteral("MMQuotation"));
    // Kinds 0 to 3 set only the visibility of the two items and kinds 4 to 7 only the enabled
    // state. Any other value, such as the default -1, changes neither.
    switch (TreeView_Type) {
    case 0:
        contract->setVisible(false);
        quotation->setVisible(true);
        break;
    case 1:
    case 3:
        contract->setVisible(false);
        quotation->setVisible(false);
        break;
    case 2:
        contract->setVisible(true);
        quotation->setVisible(true);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        for (const char* name : kDocItems)
            item(QLatin1String(name))->setEnabled(false);
        break;
    default:
        break;
    }
}

void FrmPopUpMenu::UpdateEditCommandUI(const docbundle::TDocBundleNode* SelectedNode,
                                       const docbundle::TDocBundleNode* DocBundleNode,
                                       const docbundle::TDocBundleNode* TreeDocClipboard)
{
    // For these kinds the return comes before the selection is looked at, so no node can enable an
    // item.
    if (TreeView_Type >= 4 && TreeView_Type <= 7) {
        for (const char* name : kDocItems)
            item(QLatin1String(name))->setEnabled(false);
        return;
    }
    // With no selected node both flags are false and the seven items below and Paste are disabled.
    // The root is recognised by pointer identity: on a root that is a folder, New Folder is
    // enabled but Delete is not; on a leaf below it, the reverse.
    const bool folder = SelectedNode && !SelectedNode->IsLeafNode();
    const bool notRoot = SelectedNode && SelectedNode != DocBundleNode;
    for (const char* name : {"MMINewFolder", "MMIAddFile", "MMNewWordFile"})
        item(QLatin1String(name))->setEnabled(folder);
    for (const char* name : {"MMICopy", "MMICut", "MMIReNameNode", "MMIDelete"})
        item(QLatin1String(name))->setEnabled(notRoot);
    // The clipboard node is tested only for being there; its kind and position play no part.
    item(QStringLiteral("MMIPaste"))->setEnabled(folder && TreeDocClipboard);
}

void FrmPopUpMenu::runForecast(bool all)
{
    if (ParentForm)
        ParentForm->setCursor(Qt::WaitCursor);
    if (s_forecasts) {
        if (all)
            s_forecasts->TransactWhenAddAllForcastRecord(SelNode);
        else
            s_forecasts->TransactWhenAddSelfForcastRecord(SelNode);
    }
    // ParentForm is tested again because the command may have destroyed the host meanwhile; the
    // QPointer is null then.
    if (ParentForm)
        ParentForm->unsetCursor();
}

void FrmPopUpMenu::runDocument(void (DocTreeMenuHost::*method)())
{
    // This casts across from QWidget to the interface, so the host class must derive from both. A
    // null ParentForm or a widget without the interface makes the command do nothing.
    if (auto* host = dynamic_cast<DocTreeMenuHost*>(ParentForm.data()))
        (host->*method)();
}

} // namespace qv::popups
