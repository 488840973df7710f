// The values are per thread: the library's objects are used on the host's thread only.
#include "tglobalproperties.h"

#include <QStandardPaths>

namespace qv::docbundle {
namespace {

// One set of values per thread. The server is held by shared ownership, while the form is a
// QPointer that turns null by itself when its window is destroyed.
struct Globals {
    std::shared_ptr<DocBundleServer> server;
    QPointer<QObject> mainForm;
    QString downloadFolder;
};

Globals& globals()
{
    thread_local Globals g;
    return g;
}

} // namespace

TGlobalProperties::~TGlobalProperties()
{
    // Clears the values for the whole thread, even if other instances still exist; the download
    // folder setting stays.
    globals().server.reset();
    globals().mainForm.clear();
}

std::shared_ptr<DocBundleServer> TGlobalProperties::g_DataCenter()
{
    return globals().server;
}

void TGlobalProperties::setG_DataCenter(std::shared_ptr<DocBundleServer> vDCenter)
{
    globals().server = std::move(vDCenter);
}

QObject* TGlobalProperties::g_MainForm()
{
    return globals().mainForm.data();
}

void TGlobalProperties::setG_MainForm(QObject* vMainForm)
{
    globals().mainForm = vMainForm;
}

QString TGlobalProperties::downloadFolder()
{
    // The default is worked out on each call and not stored, so setting an empty folder brings it
    // back.
    if (globals().downloadFolder.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/documents");
    return globals().downloadFolder;
}

void TGlobalProperties::setDownloadFolder(const QString& folder)
{
    globals().downloadFolder = folder;
}

} // namespace qv::docbundle
