// The attachments tab of a record (an account, an opportunity, a contact, an activity; a row each of
// the two-list tab's kinds): the host's sheet above its public attachments (Grid1) and the
// signed-in user's personal ones (Grid2). Each grid offers a new Word, Excel or PowerPoint document,
// opens an attachment by its link, and takes rows dragged from the other grid (they change lists)
// and files dropped from outside (each becomes an attachment of the list it was dropped on, in the
// order of the drop). A failed load leaves the tab as far as it got.
#pragma once

#include "frmaccounttab.h"

namespace qv::attachments {

class ClsAttachment;

class FrmAccountAttachments : public accounts::FrmAccountTab {
    Q_OBJECT
public:
    // Registers the tab over the account controller and the two attachment lists (not owned); any
    // of them null: the tab is removed.
    static void registerScreen(records::RecordController* account, ClsAttachment* publicList, ClsAttachment* personalList);
    // The same for the tab formName (a two-list kind of attachments) over its host controller.
    static void registerScreen(const QString& formName, records::RecordController* host, ClsAttachment* publicList,
                               ClsAttachment* personalList);

    FrmAccountAttachments(records::RecordController* account, ClsAttachment* publicList, ClsAttachment* personalList,
                          QWidget* parent = nullptr);
    FrmAccountAttachments(const QString& formName, records::RecordController* host, ClsAttachment* publicList,
                          ClsAttachment* personalList, QWidget* parent = nullptr);

protected:
    void addListCommands() override;
    void listJump(int list, const QString& FieldName, const Variant& JumpValue, bool& Cancel) override;
    void listUserCommand(int list, const QString& Name) override;
    void listDrop(int list, const QMimeData* Data, qint32 Effect) override;
    [[nodiscard]] bool keepsFailedLoad() const override { return true; }

private:
    ClsAttachment* m_lists[2] = {nullptr, nullptr};
};

} // namespace qv::attachments
