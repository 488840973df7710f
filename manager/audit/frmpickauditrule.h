// frmPickAuditRule, the modal audit rule picker: on the left the rules that can audit (a level with
// a row under it) in gridAuditRule, on the right the tree tvAuditRule of the rule under the cursor
// (its levels by number, each level's auditors as "login(surname given)", the last auditor of
// each level selected). "Pick" or a double click writes the rule's id, name and description into
// the opener's current row (rsParent) and makes an unchanged row E_Modify; the close box cancels.
// The picker writes nothing to the database.
#pragma once

#include "clsrecordsetlistener.h"
#include "gridlistener.h"

#include <QDialog>

#include <memory>

namespace qv::datasource {
class ClsRecordset;
}
namespace qv::grid {
class Grid;
}
namespace qv::other {
class Tree;
}
namespace qv::manager {
class DataPort;
struct NavigationState;
}

namespace qv::manager::audit {

struct PickAuditRuleSession {
    DataPort& data;
    NavigationState& navigation;
};

class frmPickAuditRule final : public QDialog, public grid::GridListener, private datasource::ClsRecordsetListener {
    Q_OBJECT
public:
    explicit frmPickAuditRule(PickAuditRuleSession session, QWidget* parent = nullptr);
    ~frmPickAuditRule() override;

    // The opener's data source; Pick writes into its current row. May stay unset.
    datasource::ClsRecordset* rsParent = nullptr;

    // Sets the dialog up and reads the rules; the opener shows it afterwards.
    void LoadAuditRuleStyle();
    // The rule list's SELECT, its lines joined by CR LF.
    [[nodiscard]] static QString pickAuditText();
    // Fills the tree with the rule of that key.
    void ShowAuditRuleTree(const QString& ruleKey);

    [[nodiscard]] grid::Grid* gridAuditRule() const { return m_grid; }
    [[nodiscard]] other::Tree* tvAuditRule() const { return m_tree; }
    [[nodiscard]] datasource::ClsRecordset* rsPickAudit() const { return m_rs.get(); }

    // GridListener
    void UserCommand(const QString& Name) override;
    void DblClick() override;

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void QueryPickAuditRS();
    void applyFonts();
    // ClsRecordsetListener
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void RecordPointerChange() override;

    PickAuditRuleSession m_session;
    grid::Grid* m_grid = nullptr;
    other::Tree* m_tree = nullptr;
    std::unique_ptr<datasource::ClsRecordset> m_rs;
    bool m_activated = false;
};

} // namespace qv::manager::audit
