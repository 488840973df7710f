#include "frmaccountnotes.h"

#include "clsnote.h"

#include "clsaccount.h"
#include "screenregistry.h"

namespace qv::attachments {

void FrmAccountNotes::registerScreen(accounts::RecordController* account, ClsNote* publicList, ClsNote* personalList)
{
    const QString name = QStringLiteral("FrmAccountNotes");
    if (!account || !publicList || !personalList) {
        screens::ScreenRegistry::instance().remove(name);
        return;
    }
    screens::ScreenRegistry::instance().add(name, [account, publicList, personalList] {
        return std::make_unique<FrmAccountNotes>(account, publicList, personalList);
    });
}

FrmAccountNotes::FrmAccountNotes(accounts::RecordController* account, ClsNote* publicList, ClsNote* personalList,
                                 QWidget* parent)
    : accounts::FrmAccountTab(*kindOf(QStringLiteral("FrmAccountNotes")), account, publicList, personalList, parent),
      m_lists{publicList, personalList}
{
}

void FrmAccountNotes::listDrop(int list, const QMimeData* Data, qint32 Effect)
{
    // Moved as dropped: the target's pending edit is not saved first.
    const int other = 1 - (list & 1);
    ClsNote* target = m_lists[list & 1];
    ClsNote* source = m_lists[other];
    if (target && source && carriesRowsOf(other, Data, Effect))
        (void)target->DragIn(source->NoteRecordset);
}

} // namespace qv::attachments
