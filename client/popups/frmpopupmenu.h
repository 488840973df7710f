// FrmPopUpMenu: a window that is never shown; it holds two context menus for a host screen, one for
// a forecast tree and one for a combined-document tree. It sets their captions, visibility and
// enabled state from what the host tells it (the selected forecast node, the kind of document tree,
// the nodes of the document tree) and passes each command on: forecast commands to the forecast
// controller, document commands to the host screen.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace qv::docbundle {
class TDocBundleNode;
}

namespace qv::popups {

// The selected node of a forecast tree: its key ("C" the company, "T" a sales team, "M" a member,
// followed by the number) and its text.
struct ForecastNode {
    QString Key;
    QString Text;
};

// The forecast controller's two commands of the forecast menu; it reports its own failures.
class ForecastMenuCommands {
public:
    virtual ~ForecastMenuCommands() = default;
    virtual void TransactWhenAddSelfForcastRecord(const std::optional<ForecastNode>& node) = 0;
    virtual void TransactWhenAddAllForcastRecord(const std::optional<ForecastNode>& node) = 0;
};

// A host screen of the document menu; the menu calls these for its items.
class DocTreeMenuHost {
public:
    virtual ~DocTreeMenuHost() = default;
    virtual void MMINewFolder_Click() = 0;
    virtual void MMNewWordFile_Click() = 0;
    virtual void MMLocalFile_Click() = 0;
    virtual void MMQuotation_Click() = 0;
    virtual void MMContract_Click() = 0;
    virtual void MMIDelete_Click() = 0;
    virtual void MMICopy_Click() = 0;
    virtual void MMICut_Click() = 0;
    virtual void MMIPaste_Click() = 0;
    virtual void MMIRenameNode_Click() = 0;
};

class FrmPopUpMenu : public QWidget {
    Q_OBJECT
public:
    // Set by the host before it loads the window.
    explicit FrmPopUpMenu(QWidget* parentForm = nullptr, std::optional<ForecastNode> selNode = std::nullopt,
                          qint32 treeViewType = -1, QWidget* owner = nullptr);

    QPointer<QWidget> ParentForm;
    std::optional<ForecastNode> SelNode;
    qint32 TreeView_Type = -1;

    // The shared forecast controller (not owned); without one the forecast commands do nothing.
    static void setForecasts(ForecastMenuCommands* forecasts);

    // Runs both initialisations from the variables as they stand.
    void Form_Load();
    void InitForecastPopMenu();
    void InitTreeDocPopMenu();
    void UpdateEditCommandUI(const docbundle::TDocBundleNode* SelectedNode,
                             const docbundle::TDocBundleNode* DocBundleNode,
                             const docbundle::TDocBundleNode* TreeDocClipboard);

    [[nodiscard]] QMenu* forecastMenu() const { return m_forecastMenu; }
    [[nodiscard]] QMenu* documentMenu() const { return m_docMenu; }
    // An item by its control name ("MMIDelete", "Mnu_SelfForecast", ...), or null.
    [[nodiscard]] QAction* item(const QString& name) const;

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);
    void runForecast(bool all);
    void runDocument(void (DocTreeMenuHost::*method)());

    QMenu* m_forecastMenu = nullptr;
    QMenu* m_docMenu = nullptr;
    QMenu* m_addFileMenu = nullptr;
};

} // namespace qv::popups
