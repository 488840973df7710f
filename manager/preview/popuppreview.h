// PopupPreview: one user's row from VW_USER in a grid whose cell buttons open the system manager's
// pop-ups beside the cell: the prefix as a text list or the grey list over TUCNAMEPREFIX, the team
// as an id list over TBLTEAM, the duty in the text editor and the birthday in the date pop-up.
// Save sends the row's prefix, team, duty and birthday to the users interface as one SET list of
// literals; the row is read again afterwards, so what is shown is what the server keeps.
#pragma once

#include "clsrecordset.h"
#include "clsrecordsetlistener.h"
#include "gridlistener.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;

namespace qv::grid {
class Grid;
}

namespace qv::manager {

class frmGlobalMain;

class PopupPreview : public QWidget, public datasource::ClsRecordsetListener, public grid::GridListener {
    Q_OBJECT
public:
    PopupPreview(frmGlobalMain& main, qint32 uid, QWidget* parent = nullptr);
    ~PopupPreview() override;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

    // The grid's cell buttons.
    void Button(const QString& FieldName, controls::Rect& Rect) override;
    // The data source's owner: the rows read, the change written.
    void DataSourceInitUser(const QString& OutCondition, const QString& OutOrderBy) override;
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override;

private:
    void defineFields();
    void load();
    void save();
    [[nodiscard]] QString setList();

    frmGlobalMain& m_main;
    qint32 m_uid = 0;
    datasource::ClsRecordset m_rows;
    std::unique_ptr<grid::Grid> m_grid;
    QComboBox* m_prefixList = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace qv::manager
