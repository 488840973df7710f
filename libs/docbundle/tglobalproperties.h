// TGlobalProperties: the combined-document library's application object. Its properties are windows
// onto library-wide values of the calling thread — the host's data server, its main form and the
// private folder that downloads go to — which every node and file record of that thread reads.
// Destroying any instance releases the server and the form, so the library keeps no reference to
// its host once the host lets go of the application object.
#pragma once

#include "docbundle/docbundleserver.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace qv::docbundle {

class TGlobalProperties {
public:
    TGlobalProperties() = default;
    ~TGlobalProperties();
    TGlobalProperties(const TGlobalProperties&) = delete;
    TGlobalProperties& operator=(const TGlobalProperties&) = delete;

    // The host's data server; null before the host set it.
    [[nodiscard]] static std::shared_ptr<DocBundleServer> g_DataCenter();
    static void setG_DataCenter(std::shared_ptr<DocBundleServer> vDCenter);
    // The host's main window: kept and answered, read nowhere.
    [[nodiscard]] static QObject* g_MainForm();
    static void setG_MainForm(QObject* vMainForm);

    // The folder that downloaded files are written to: by default a folder of the user's own
    // application data, created readable by the user alone when the first download needs it.
    [[nodiscard]] static QString downloadFolder();
    static void setDownloadFolder(const QString& folder);
};

} // namespace qv::docbundle
