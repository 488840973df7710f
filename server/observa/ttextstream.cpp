// Buffer bookkeeping follows the stream's contract exactly (capacity steps of 8192 on writes, exact
// sizes on loads, one byte after Clear) because callers and tests observe Capacity and Position.
// Saves go through QSaveFile (replace) or an append with fsync, with mode 0600 for a new file:
// the stream's one user is the operation log, whose records must survive a crash and stay private.
#include "ttextstream.h"

#include "observaerrors.h"
#include "privatefile.h"

#include "support.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv::observa {
namespace {

// File errors keep the run-time numbers callers know: 53 file not found, 75 path/file access error.
constexpr quint32 kFileNotFound = 53;
constexpr quint32 kFileAccessError = 75;

ErrorInfo fileError(quint32 number, const QString& fileName, const QString& reason)
{
    return ErrorInfo{number, QString::fromLatin1(kSourceTextStream), QStringLiteral("%1: %2").arg(fileName, reason)};
}

ErrorInfo fileError(const QFileDevice& file, const QString& fileName)
{
    const quint32 number = file.error() == QFileDevice::OpenError && !QFile::exists(fileName) ? kFileNotFound
                                                                                              : kFileAccessError;
    return fileError(number, fileName, file.errorString());
}

} // namespace

TTextStream::TTextStream()
    : m_lineTerminator(QStringLiteral("\r\n"))
{
    Clear();
}

void TTextStream::Clear()
{
    m_bytes = QByteArray(1, '\0');
    m_capacity = 1;
    m_dataLength = 0;
    m_position = 0;
    m_name.clear();
}

void TTextStream::EnsureCapacity(qint32 required)
{
    if (m_capacity >= required)
        return;
    const qint32 rounded = ((required + kGrowStep - 1) / kGrowStep) * kGrowStep;
    m_bytes.resize(rounded);
    m_capacity = rounded;
}

Status TTextStream::LoadFromMemAddr(const char* pData, qint32 Length)
{
    if (pData == nullptr || Length <= 0)
        return makeError(errors::EmptyLoad, kSourceTextStream);
    m_bytes = QByteArray(pData, Length);
    m_capacity = Length;
    m_dataLength = Length;
    m_position = 0;
    return {};
}

Status TTextStream::LoadFromBuffer(const QByteArray& Buffer)
{
    return LoadFromMemAddr(Buffer.constData(), static_cast<qint32>(Buffer.size()));
}

QByteArray TTextStream::SaveToBuffer() const
{
    if (m_dataLength == 0)
        return QByteArray(1, '\0');
    return QByteArray(m_bytes.constData(), m_dataLength);
}

Status TTextStream::LoadFromFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file, FileName);
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fileError(file, FileName);
    m_dataLength = static_cast<qint32>(content.size());
    m_capacity = content.isEmpty() ? 1 : m_dataLength;
    m_bytes = content.isEmpty() ? QByteArray(1, '\0') : content;
    m_name = FileName;
    return {};
}

Status TTextStream::SaveToFile(const QString& FileName, qint32 vMode)
{
    if (vMode != kAppend && vMode != kReplace)
        return makeError(errors::InvalidSaveMode, kSourceTextStream);

    if (vMode == kReplace) {
        QSaveFile file(FileName);
        if (!file.open(QIODevice::WriteOnly))
            return fileError(file, FileName);
        // A new file is private; an existing one keeps the mode it was given.
        if (!QFile::exists(FileName))
            file.setPermissions(kPrivateFile);
        if (m_dataLength > 0 && file.write(m_bytes.constData(), m_dataLength) != m_dataLength) {
            file.cancelWriting();
            return fileError(file, FileName);
        }
        if (!file.commit())
            return fileError(file, FileName);
        m_name = FileName;
        return {};
    }

    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFile))
        return fileError(file, FileName);
    if (m_dataLength > 0) {
        if (file.write(m_bytes.constData(), m_dataLength) != m_dataLength || !file.flush())
            return fileError(file, FileName);
        if (::fsync(file.handle()) != 0)
            return fileError(kFileAccessError, FileName, QString::fromLocal8Bit(std::strerror(errno)));
    }
    file.close();
    m_name = FileName;
    return {};
}

void TTextStream::WriteBytes(QByteArrayView bytes)
{
    const qint32 n = static_cast<qint32>(bytes.size());
    if (n == 0)
        return;
    EnsureCapacity(m_position + n);
    std::memcpy(m_bytes.data() + m_position, bytes.data(), static_cast<size_t>(n));
    m_position += n;
    if (m_position > m_dataLength)
        m_dataLength = m_position;
}

void TTextStream::WriteText(const QString& strText)
{
    WriteBytes(strText.toUtf8());
}

void TTextStream::WriteTextEn(const QString& strText)
{
    const qint32 start = m_position;
    WriteText(strText);
    const std::span<char> written(m_bytes.data() + start, static_cast<size_t>(m_position - start));
    config::Support::G_Encrypt(written, written);
}

void TTextStream::nextLineExtent(qint32& lineBytes, qint32& consumed) const
{
    const QByteArrayView data(m_bytes.constData() + m_position, m_dataLength - m_position);
    const QByteArray terminator = m_lineTerminator.toUtf8();
    const qsizetype at = terminator.isEmpty() ? -1 : data.indexOf(terminator);
    if (at < 0) {
        lineBytes = static_cast<qint32>(data.size());
        consumed = lineBytes;
    } else {
        lineBytes = static_cast<qint32>(at);
        consumed = static_cast<qint32>(at + terminator.size());
    }
}

Result<QString> TTextStream::ReadLine()
{
    if (EndOfStream())
        return makeError(errors::EndOfStream, kSourceTextStream);
    qint32 lineBytes = 0;
    qint32 consumed = 0;
    nextLineExtent(lineBytes, consumed);
    const QString line = QString::fromUtf8(m_bytes.constData() + m_position, lineBytes);
    m_position += consumed;
    return line;
}

Result<QString> TTextStream::ReadLineDe()
{
    if (EndOfStream())
        return makeError(errors::EndOfStream, kSourceTextStream);
    qint32 lineBytes = 0;
    qint32 consumed = 0;
    nextLineExtent(lineBytes, consumed);
    // The extent is taken from the enciphered bytes, where the line ends; the deciphered bytes are
    // then read as a whole.
    const std::span<char> line(m_bytes.data() + m_position, static_cast<size_t>(lineBytes));
    config::Support::G_Decrypt(line, line);
    const QString text = QString::fromUtf8(m_bytes.constData() + m_position, lineBytes);
    m_position += consumed;
    return text;
}

Result<QByteArray> TTextStream::ReadBytes(qint32 count)
{
    if (count < 0 || count > BytesLeft())
        return makeError(errors::EndOfStream, kSourceTextStream);
    QByteArray out(m_bytes.constData() + m_position, count);
    m_position += count;
    return out;
}

Status TTextStream::SeekTo(qint32 SeekPosition, qint32 Offset)
{
    switch (SeekPosition) {
    case kSeekStart:
        m_position = 0;
        return {};
    case kSeekCurrent: {
        const qint64 target = static_cast<qint64>(m_position) + Offset;
        m_position = static_cast<qint32>(qBound(qint64(0), target, qint64(m_dataLength)));
        return {};
    }
    case kSeekEnd:
        m_position = m_dataLength;
        return {};
    default:
        return makeError(errors::InvalidSeekPosition, kSourceTextStream);
    }
}

} // namespace qv::observa
