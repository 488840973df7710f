// The session's stored-file mover and numbering, made on first use, and the log entry of their calls.
#include "datacenter.h"

#include "docbundlecoordinator.h"
#include "longdatafield.h"
#include "serialnumber.h"

#include "tglobalsettings.h"
#include "tlogfile.h"

namespace qv::datahost {

LongDataField& DataCenter::FileField()
{
    if (!m_fileField)
        m_fileField = std::make_unique<LongDataField>(*this);
    return *m_fileField;
}

SerialNumber& DataCenter::SerialNo()
{
    if (!m_serialNo)
        m_serialNo = std::make_unique<SerialNumber>(*this);
    return *m_serialNo;
}

DocBundleCoordinator& DataCenter::DocBundle()
{
    if (!m_docBundle)
        m_docBundle = std::make_unique<DocBundleCoordinator>(*this);
    return *m_docBundle;
}

void DataCenter::logSubCall(qint32 interface, qint32 method, const QStringList& params)
{
    // As for the session's own calls: the log's failure never fails the call.
    if (!m_settings || !m_settings->LogRequired() || !m_logFile)
        return;
    (void)m_logFile->LogInterfaceCall(interface, method, qint32(params.size()), params);
}

} // namespace qv::datahost
