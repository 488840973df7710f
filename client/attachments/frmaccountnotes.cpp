/*
 * Registers the notes tab with the screen registry, builds it, and moves notes between its two
 * grids. Both registrations end in the one that takes a form name, whose stored factory later runs
 * the matching constructor with the same pointers. The base class receives the lists for the
 * common tab work, while this class keeps them under their own type, public at 0 and personal at
 * 1, so that a drop can reach their rows.
 */
#include "frmaccountnotes.h"

#include "clsnote.h"

#include "clsaccount.h"
#include "screenregistry.h"

namespace qv::attachments {

void FrmAccountNotes::registerScreen(records::RecordController* account, ClsNote* publicList, ClsNote* personalList)
{
    registerScreen(QStringLiteral("FrmAccountNotes"), account, publicList, personalList);
}

void FrmAccountNotes::registerScreen(const QString& formName, records::RecordController* host, ClsNote* publicList,
                                     ClsNote* personalList)
{
    // An unknown form name must stop here, since the constructor dereferences the result of kindOf
    // untested.
    if (!host || !publicList || !personalList || !kindOf(formName)) {
        screens::ScreenRegistry::instance().remove(formName);
        return;
    }
    screens::ScreenRegistry::instance().add(formName, [formName, host, publicList, personalList] {
        return std::make_unique<FrmAccountNotes>(formName, host, publicList, personalList);
    });
}

FrmAccountNotes::FrmAccountNotes(records::RecordController* account, ClsNote* publicList, ClsNote* personalList,
                                 QWidget* parent)
    : FrmAccountNotes(QStringLiteral("FrmAccountNotes"), account, publicList, personalList, parent)
{
}

FrmAccountNotes::FrmAccountNotes(const QString& formName, records::RecordController* host, ClsNote* publicList,
                                 ClsNote* personalList, QWidget* parent)
    : accounts::FrmAccountTab(*kindOf(formName), host, publicList, personalList, parent),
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
