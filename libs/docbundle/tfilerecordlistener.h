// TFileRecordListener: the progress events of a file record's transfers, raised on the host's thread
// from inside Download and SaveToDB. A handler may call the record's AbortDownloading or
// AbortUploading and nothing else of it.
#pragma once

#include <QtGlobal>

namespace qv::docbundle {

class TFileRecordListener {
public:
    virtual ~TFileRecordListener() = default;
    // Percentage 0 to 100 of the bytes moved.
    virtual void DownloadingProgressed(qint32 Percentage) { Q_UNUSED(Percentage); }
    virtual void UploadingProgressed(qint32 Percentage) { Q_UNUSED(Percentage); }
};

} // namespace qv::docbundle
