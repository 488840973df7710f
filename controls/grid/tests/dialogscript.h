// Drives the grid's dialogs in tests: the real dialog port is installed, and every dialog it (or the
// export dialog) shows goes to the script's handler instead of running modally. A handler clicks the
// dialog's buttons as a user would; a dialog without a handler is cancelled.
#pragma once

#include "griddialogs.h"
#include "griddialogsupport.h"

#include <QDialog>
#include <QFileDialog>

#include <functional>
#include <memory>

namespace gridtest {

class DialogScript {
public:
    using Handler = std::function<void(QDialog&)>;

    DialogScript()
    {
        qv::grid::setGridDialogPort(std::make_shared<qv::grid::GridDialogs>());
        qv::grid::setGridDialogRunner([this](QDialog& d) {
            shown.append(d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName());
            if (handler)
                handler(d);
            else
                d.reject();
        });
        qv::grid::setGridFileOpener([this](const QString& path) { opened.append(path); });
    }
    ~DialogScript()
    {
        qv::grid::setGridDialogRunner({});
        qv::grid::setGridFileOpener({});
        qv::grid::setGridDialogPort(nullptr);
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The handler for dialogs of type T (others are cancelled); chains with earlier ones.
    template<class T>
    void on(std::function<void(T&)> h)
    {
        Handler previous = handler;
        handler = [previous, h](QDialog& d) {
            if (auto* typed = qobject_cast<T*>(&d))
                h(*typed);
            else if (previous)
                previous(d);
            else
                d.reject();
        };
    }

    Handler handler;
    QStringList shown;  // object names of the dialogs run, in order
    QStringList opened; // files handed to the opener
};

} // namespace gridtest
