// GridPopup: the titled grid pop-ups (pick, pick-or-new, view-only, add and child-row editor). A
// fixed window of 8430 x 4545 twips whose only control, Grid1, fills it; registered and placed at
// the anchor when it loads, set up at its first activation, its close request closing the pop-ups
// opened from it first, then the form's own checks, then leaving the register and storing the
// grid's column layout (a failure of any step keeps it open with the focus). Each opening makes a
// new window, freed when it closes.
//
// writePickedRow is the write-back that the pick forms share: the picked row's key into the
// parent's key field, then the mapped columns, as one step that is taken whole or not at all.
#pragma once

#include "mdlprocessform.h"
#include "popupform.h"

#include "gridlistener.h"

#include <functional>

namespace qv::grid {
class Grid;
}
namespace qv::datasource {
class ClsFields;
class ClsRecordset;
}

namespace qv::popups {

// The find row's button and its "Starting with" with their access keys (Alt+F, Alt+S to the text).
void giveFindRowAccessKeys(grid::Grid& grid);

class GridPopup : public PopupForm, public grid::GridListener {
    Q_OBJECT
public:
    GridPopup(const QString& name, QWidget* parent);
    ~GridPopup() override;

    [[nodiscard]] grid::Grid* Grid1() const { return m_grid; }
    [[nodiscard]] bool setupFailed() const { return m_setupFailed; }
    [[nodiscard]] const QList<screens::PopFieldPair>& fieldMap() const { return m_FieldMap; }
    // Closes the pop-up through the register, as its "Close" command does.
    void closeByCommand();

protected:
    void Form_Load() override;
    // Steps of the load after registering and placing (the one-shot conditions).
    virtual void loaded() {}
    // The form's own close checks after the child pop-ups closed: true refuses.
    virtual bool refuseClose() { return false; }
    bool queryUnload(bool fromCode) override;
    void unloadForm() override;
    void resizeEvent(QResizeEvent* event) override;

    // Grid events every grid pop-up handles alike.
    void EnterFocus() override;

    // A set-up that failed: the pop-up closes without a message of its own.
    void failSetup();
    // Reads the grid's column titles from the kept ViewTitles rows; true when that failed.
    bool readTitles(const QString& titlesKey);
    // Lays the user's stored layout over the titles, draws the grid and takes its caption.
    void finishGrid();
    // Adds a user command with a numbered text.
    void addCommand(const QString& name, int textId, bool right);

    QList<screens::PopFieldPair> m_FieldMap;
    bool m_setupFailed = false;

private:
    grid::Grid* m_grid = nullptr;
};

// The field of that name (case not counted), or null without a report: the columns a field map
// names may be missing from a list or a record, which then gives or takes nothing.
[[nodiscard]] datasource::ClsFields* fieldOf(datasource::ClsRecordset* rs, const QString& name);
[[nodiscard]] Variant valueOf(datasource::ClsRecordset* rs, const QString& name, qint32 row = 0);

// How a picked row is written into the parent's current row. In query mode only fields that are
// not keys receive criteria: the key field unless its type is F_Other or its name (of three
// characters or more) ends in "ID" or "IDX", and each pair unless its parent field is of type
// F_Other or, with a key name of three characters or more, ends in "ID" or "IDX"; every write
// through Modify. Otherwise the key through Modify (the owner's ModifyBefore and ModifyAfter run)
// and each pair, in order, through SetValue. At the first refusal the fields already written get
// their earlier values back, so the record never holds one row's key with another's columns. A
// mapped column the record lacks is a refusal (the data source reports it). True when refused.
bool writePickedRow(datasource::ClsRecordset& parent, const QString& keyField, const Variant& keyValue,
                    const QList<screens::PopFieldPair>& map, const std::function<Variant(const QString&)>& listValue);

} // namespace qv::popups
