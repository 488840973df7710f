// The pictures are resources of the library (pictures/), loaded once per key.
#include "syncdialogs.h"

#include "clssynoutlook.h"
#include "mdlconfigprocess.h"
#include "modalrun.h"
#include "proxy/datacenter.h"
#include "synctexts.h"
#include "twipsscale.h"

#include <QApplication>
#include <QDialog>
#include <QHash>

namespace qv::sync {

namespace {

SyncDialogRunner& runner()
{
    static SyncDialogRunner s_runner;
    return s_runner;
}

} // namespace

void setSyncDialogRunner(SyncDialogRunner r)
{
    runner() = std::move(r);
}

void runSyncDialog(QDialog& dialog)
{
    if (runner()) {
        runner()(dialog);
        return;
    }
    (void)dialogs::runModal(dialog);
}

void placeBeside(QWidget* dialog, const QWidget* owner)
{
    if (!dialog || !owner) {
        return;
    }
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(owner);
    const QPoint corner = owner->isWindow() ? owner->frameGeometry().topLeft() : owner->mapToGlobal(QPoint(0, 0));
    dialog->move(corner + QPoint(scale.toPixelsX(300), scale.toPixelsY(300)));
}

QString pictureOfKinds(const QList<ItemKind>& kinds)
{
    if (kinds.isEmpty()) return QStringLiteral("outlook");
    switch (kinds.first()) {
    case ItemKind::Contact: return QStringLiteral("contact");
    case ItemKind::Task: return QStringLiteral("task");
    case ItemKind::Event: return QStringLiteral("calendar");
    }
    return QStringLiteral("outlook");
}

QIcon syncPicture(const QString& key)
{
    static const QStringList kKeys{QStringLiteral("task"),  QStringLiteral("calendar"), QStringLiteral("each"),
                                   QStringLiteral("contact"), QStringLiteral("right"),  QStringLiteral("outlook"),
                                   QStringLiteral("left"),  QStringLiteral("lt")};
    static QHash<QString, QIcon> s_icons;
    if (!kKeys.contains(key)) {
        return {};
    }
    auto it = s_icons.find(key);
    if (it == s_icons.end()) {
        it = s_icons.insert(key, QIcon(QStringLiteral(":/quorvel/sync/") + key + QStringLiteral(".png")));
    }
    return *it;
}

qint32 directionOfPicture(const QString& key)
{
    if (key == u"left") return 1;
    if (key == u"right") return 2;
    if (key == u"each") return 3;
    return 0;
}

QString pictureOfDirection(qint32 direction)
{
    switch (direction) {
    case 1: return QStringLiteral("left");
    case 2: return QStringLiteral("right");
    case 3: return QStringLiteral("each");
    default: return {};
    }
}

void ShowWriteFailure(const QString& fallback)
{
    proxy::DataCenter* server = synState().SynDataCenter;
    qint32 number = 0;
    QString description;
    if (server) {
        number = qint32(server->ErrInfo().Number());
        description = server->ErrInfo().Description();
    }
    if (description.isEmpty()) description = fallback;
    if (description.isEmpty()) description = syncText(1089, {QString()});
    // A failure without a number of its own still shows the error box.
    ShowErrMessage(syncText(100), number != 0 ? number : -1, description);
}

SyncWaitCursor::SyncWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

SyncWaitCursor::~SyncWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace qv::sync
