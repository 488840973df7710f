// What the pop-ups need of the client around them: the rows of a list source and the data server's
// time of day (through the session, or a stand-in in tests), and giving the focus back to the form
// that opened a pop-up. Which build a pop-up serves: the client's, registered with the screen
// framework, or the system manager's, which places itself and closes with a plain close.
#pragma once

#include "recordset.h"
#include "variant.h"

#include <QString>

class QWidget;

namespace qv::client {
class MdlDataCenter;
}
namespace qv::screens {
class ScreenRights;
}

namespace qv::popups {

enum class PopupBuild { Client, SystemManager };

class PopupDataPort {
public:
    virtual ~PopupDataPort() = default;
    // The rows of "PROB", "ACTPER", a table or view name, or a SELECT text: 0, or -1 when they
    // could not be read (nothing shown).
    [[nodiscard]] virtual qint16 openRecordsetByString(Recordset& rs, const QString& text) = 0;
    // The data server's time of day; Empty when it cannot be asked.
    [[nodiscard]] virtual Variant serverTimeOfDay() = 0;
    // Shows the session's last error, else a general one, titled name.
    virtual void showError(const QString& name) = 0;
    // The rows of the server frame of a list id with a condition, an order, a grouping and a master
    // record: 0, or -1 when they could not be read. Ports without a server read none.
    [[nodiscard]] virtual qint16 openRecordsetByID(Recordset& rs, qint32 listId, const QString& condition,
                                                   const QString& orderBy, const QString& groupBy,
                                                   const QString& masterRecordID)
    {
        return -1;
    }
};

// The port over the client's session.
class DataCenterPopupPort : public PopupDataPort {
public:
    explicit DataCenterPopupPort(client::MdlDataCenter& dataCenter) : m_dataCenter(dataCenter) {}
    qint16 openRecordsetByString(Recordset& rs, const QString& text) override;
    Variant serverTimeOfDay() override;
    void showError(const QString& name) override;
    qint16 openRecordsetByID(Recordset& rs, qint32 listId, const QString& condition, const QString& orderBy,
                             const QString& groupBy, const QString& masterRecordID) override;

private:
    client::MdlDataCenter& m_dataCenter;
};

// The port the pop-ups use (not owned); without one only the two local lists can be read and the
// time of day is the workstation's.
void setPopupDataPort(PopupDataPort* port);
[[nodiscard]] PopupDataPort* popupDataPort();
[[nodiscard]] qint16 openListSource(Recordset& rs, const QString& text);
[[nodiscard]] Variant serverTimeOfDay();
// The rows of a list id's server frame through the port; -1 without one.
[[nodiscard]] qint16 openListByID(Recordset& rs, qint32 listId, const QString& condition, const QString& orderBy,
                                  const QString& groupBy, const QString& masterRecordID);
// Shows the session's error titled name (nothing without a port).
void showDCenterError(const QString& name);

// The client's field definitions (ViewFields rows) kept from start-up to shut-down (not owned); an
// empty recordset when none were named.
void setViewFields(const Recordset* viewFields);
[[nodiscard]] const Recordset& viewFields();

// The user's rights as the pop-ups ask them (not owned); without one every right is refused.
void setPopupRights(screens::ScreenRights* rights);
[[nodiscard]] bool havePermission(qint32 module, qint32 scope, qint32 operation);

// The local field titles (ViewTitles rows) kept from start-up to shut-down (not owned); an empty
// recordset when none were named.
void setViewTitles(const Recordset* viewTitles);
[[nodiscard]] const Recordset& viewTitles();

// Gives form the focus unless it already lies inside it: its window is activated and the control
// that had the focus last (else the first that takes it) gets it.
void setFrmFocus(QWidget* form);

} // namespace qv::popups
