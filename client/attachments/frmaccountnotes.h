// The notes tab of a record (an account, an opportunity, a contact; a row each of the two-list
// tab's kinds): the host's sheet above its public notes (Grid1) and the signed-in user's personal
// ones (Grid2). Notes dragged from one grid onto the other change lists; nothing
// else is dropped on them. A failed load unloads the tab, so its opening fails.
#pragma once

#include "frmaccounttab.h"

namespace qv::attachments {

class ClsNote;

class FrmAccountNotes : public accounts::FrmAccountTab {
    Q_OBJECT
public:
    // Registers the tab over the account controller and the two note lists (not owned); any of
    // them null: the tab is removed.
    static void registerScreen(records::RecordController* account, ClsNote* publicList, ClsNote* personalList);
    // The same for the tab formName (a two-list kind of notes) over its host controller.
    static void registerScreen(const QString& formName, records::RecordController* host, ClsNote* publicList,
                               ClsNote* personalList);

    FrmAccountNotes(records::RecordController* account, ClsNote* publicList, ClsNote* personalList, QWidget* parent = nullptr);
    FrmAccountNotes(const QString& formName, records::RecordController* host, ClsNote* publicList, ClsNote* personalList,
                    QWidget* parent = nullptr);

protected:
    void listDrop(int list, const QMimeData* Data, qint32 Effect) override;

private:
    ClsNote* m_lists[2] = {nullptr, nullptr};
};

} // namespace qv::attachments
