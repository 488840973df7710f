// RecordingListener: a file record's progress listener for the transfer tests. It keeps every
// progress value of downloads and uploads and can run an action from inside a chosen event, so a
// test can abort or change a transfer while it is under way.
#pragma once

#include "docbundle/tfilerecordlistener.h"

#include <QList>

#include <functional>

namespace qv::docbundle::testing {

class RecordingListener final : public TFileRecordListener {
public:
    void DownloadingProgressed(qint32 p) override { raise(downloads, p); }
    void UploadingProgressed(qint32 p) override { raise(uploads, p); }

    QList<qint32> downloads;
    QList<qint32> uploads;
    int actAtEvent = -1; // 0-based over both kinds
    std::function<void()> action;

private:
    void raise(QList<qint32>& list, qint32 p)
    {
        list << p;
        if (m_events++ == actAtEvent && action)
            action();
    }
    int m_events = 0;
};

} // namespace qv::docbundle::testing
