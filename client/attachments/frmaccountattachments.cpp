// The controllers report their own failures; the tab passes events on and stops a drop at the first
// step that fails.
#include "frmaccountattachments.h"

#include "attachmentstexts.h"
#include "clsattachment.h"

#include "clsaccount.h"
#include "grid.h"
#include "screenregistry.h"

#include <QMimeData>
#include <QUrl>

namespace qv::attachments {

// The account tab is registered through the overload below, under the same form name that the
// account constructor passes on.
void FrmAccountAttachments::registerScreen(records::RecordController* account, ClsAttachment* publicList,
                                           ClsAttachment* personalList)
{
    registerScreen(QStringLiteral("FrmAccountAttachments"), account, publicList, personalList);
}

void FrmAccountAttachments::registerScreen(const QString& formName, records::RecordController* host,
                                           ClsAttachment* publicList, ClsAttachment* personalList)
{
    // The form name is checked here because the constructor dereferences the result of kindOf
    // without a test. A refused call also removes what was registered under the name before, so no
    // factory stays behind with older pointers.
    if (!host || !publicList || !personalList || !kindOf(formName)) {
        screens::ScreenRegistry::instance().remove(formName);
        return;
    }
    // The factory copies the form name but holds the host and both lists as bare pointers, so
    // these must live as long as the registration.
    screens::ScreenRegistry::instance().add(formName, [formName, host, publicList, personalList] {
        return std::make_unique<FrmAccountAttachments>(formName, host, publicList, personalList);
    });
}

FrmAccountAttachments::FrmAccountAttachments(records::RecordController* account, ClsAttachment* publicList,
                                             ClsAttachment* personalList, QWidget* parent)
    : FrmAccountAttachments(QStringLiteral("FrmAccountAttachments"), account, publicList, personalList, parent)
{
}

FrmAccountAttachments::FrmAccountAttachments(const QString& formName, records::RecordController* host,
                                             ClsAttachment* publicList, ClsAttachment* personalList, QWidget* parent)
    : accounts::FrmAccountTab(*kindOf(formName), host, publicList, personalList, parent),
      m_lists{publicList, personalList}
{
    // The pointer is tested here, whereas addListCommands uses the grid of each list without a
    // test and so relies on both grids existing.
    for (int list = 0; list < 2; ++list) {
        if (grid::Grid* g = listGrid(list))
            g->setUserCommandsAutoSize(true);
    }
}

void FrmAccountAttachments::addListCommands()
{
    for (int list = 0; list < 2; ++list) {
        grid::ClsGridUserCommands& commands = listGrid(list)->GridUserCommands();
        (void)commands.Add(QStringLiteral("NewWord"), AttachmentsTexts::text(AttachmentsTexts::NewWord),
                           controls::UserCommandStyle(0));
        (void)commands.Add(QStringLiteral("NewExcel"), AttachmentsTexts::text(AttachmentsTexts::NewExcel),
                           controls::UserCommandStyle(0));
        (void)commands.Add(QStringLiteral("NewPowerPoint"), AttachmentsTexts::text(AttachmentsTexts::NewPowerPoint),
                           controls::UserCommandStyle(0));
    }
}

void FrmAccountAttachments::listJump(int list, const QString&, const Variant&, bool& Cancel)
{
    // The mask keeps the index within the two-element array: 0 is the public list, 1 the personal
    // one.
    if (ClsAttachment* c = m_lists[list & 1])
        (void)c->JumpEvents();
    // The link opens the attachment and nothing else.
    Cancel = true;
}

void FrmAccountAttachments::listUserCommand(int list, const QString& Name)
{
    ClsAttachment* c = m_lists[list & 1];
    if (!c)
        return;
    // The names must match the keys given to Add in addListCommands; any other command falls
    // through without effect.
    if (Name == QLatin1String("NewWord"))
        (void)c->NewWordRecord();
    else if (Name == QLatin1String("NewExcel"))
        (void)c->NewExcelRecord();
    else if (Name == QLatin1String("NewPowerPoint"))
        (void)c->NewPowerPointRecord();
}

void FrmAccountAttachments::listDrop(int list, const QMimeData* Data, qint32 Effect)
{
    // The opposite list: a drop on list 0 gives other = 1, a drop on list 1 gives 0.
    const int other = 1 - (list & 1);
    ClsAttachment* target = m_lists[list & 1];
    ClsAttachment* source = m_lists[other];
    if (!target || !source)
        return;
    // A pending edit that cannot be saved takes nothing in.
    if (listGrid(list)->Save())
        return;
    // DragIn runs only when the drop carries rows of the other grid. Without such rows the
    // condition is false and the drop goes on to its files.
    if (carriesRowsOf(other, Data, Effect) && target->DragIn(source->AttachmentRecordset) != 0)
        return;
    if (!Data->hasUrls())
        return;
    for (const QUrl& url : Data->urls()) {
        // A web address among the dropped items is passed over and does not stop the files after
        // it.
        if (!url.isLocalFile())
            continue;
        // Files added before the failing one stay in the list; with three files and a failure on
        // the second, the first remains and the third is not tried.
        if (target->AddFile(url.toLocalFile()) != 0)
            return;
    }
}

} // namespace qv::attachments
