// The reporter and the phone splitter are made on first use, as the rest of the library expects one
// of each for the whole process.
#include "importsession.h"

#include "clserror.h"
#include "clsphone.h"
#include "importtexts.h"

namespace qv::import {

QString ImportSession::recordLabel() const
{
    const qint32 number = FirstLineIsFieldName != 0 ? CurrentRecordNo - 1 : CurrentRecordNo;
    return importText(167) + QString::number(number);
}

ClsError& ImportSession::ErrorDisplay()
{
    if (!m_errorDisplay)
        m_errorDisplay = std::make_shared<ClsError>(this);
    return *m_errorDisplay;
}

ClsPhone& ImportSession::PhoneSplitter()
{
    if (!m_phoneSplitter)
        m_phoneSplitter = std::make_shared<ClsPhone>();
    return *m_phoneSplitter;
}

ImportSession& processSession()
{
    static ImportSession s_session;
    return s_session;
}

} // namespace qv::import
