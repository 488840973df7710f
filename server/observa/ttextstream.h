// TTextStream: a growable byte buffer with one read/write position, filled from and saved to files
// or memory, read line by line up to a settable terminator and written without terminators of its
// own. Texts enter and leave it as UTF-8, so every character survives the trip.
// Lines can be written enciphered and read back deciphered (WriteTextEn/ReadLineDe) through the
// support routines' log-line cipher, which keeps byte counts and line breaks. It only keeps text
// from being read at a glance; it protects nothing.
// Besides lines, the stream carries raw blocks (WriteBytes/ReadBytes) for length-prefixed records.
// Files are created with mode 0600 and flushed to disk before a save answers.
#pragma once

#include "result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qv::observa {

class TTextStream {
public:
    // Save modes of SaveToFile (the values of TSaveLogMode).
    static constexpr qint32 kAppend = 1;
    static constexpr qint32 kReplace = 2;
    // Seek origins of SeekTo.
    static constexpr qint32 kSeekStart = 0;
    static constexpr qint32 kSeekCurrent = 1;
    static constexpr qint32 kSeekEnd = 9;
    // Writes grow the buffer in steps of this many bytes.
    static constexpr qint32 kGrowStep = 8192;

    TTextStream();

    // Empties the stream: one byte of capacity, no data, position 0, no name. The terminator stays.
    void Clear();

    // Replaces the data by a copy of Length bytes at pData; the position goes to 0. An empty source
    // is refused (EmptyLoad) and leaves the stream unchanged.
    Status LoadFromMemAddr(const char* pData, qint32 Length);
    Status LoadFromBuffer(const QByteArray& Buffer);
    // Address of the first byte; valid until the next operation that grows, loads or clears.
    [[nodiscard]] const char* BufferAddr() const { return m_bytes.constData(); }
    // A copy of the data; one byte holding 0 when the stream is empty.
    [[nodiscard]] QByteArray SaveToBuffer() const;

    // Replaces the data by the whole file; the position is left where it was. Name becomes the file.
    Status LoadFromFile(const QString& FileName);
    // Writes the data to the file: kAppend adds it at the end (creating the file), kReplace puts a
    // file holding exactly the data in place of the old one atomically (a failed save leaves the
    // old file). Other modes fail with InvalidSaveMode and touch nothing. Data and position stay.
    Status SaveToFile(const QString& FileName, qint32 vMode);

    // Writes the text's UTF-8 bytes at the position, overwriting what is there.
    void WriteText(const QString& strText);
    // The same, enciphering the bytes just written.
    void WriteTextEn(const QString& strText);
    // Writes raw bytes at the position.
    void WriteBytes(QByteArrayView bytes);

    // The text up to the next terminator (which is consumed and not returned); the rest of the data
    // when no terminator follows. EndOfStream at the end.
    [[nodiscard]] Result<QString> ReadLine();
    // The same for an enciphered line: its bytes are deciphered in the buffer, then read.
    [[nodiscard]] Result<QString> ReadLineDe();
    // The next count bytes; EndOfStream, with the position unchanged, when fewer are left.
    [[nodiscard]] Result<QByteArray> ReadBytes(qint32 count);

    [[nodiscard]] QString Name() const { return m_name; }
    void setName(const QString& vName) { m_name = vName; }
    [[nodiscard]] QString LineTerminator() const { return m_lineTerminator; }
    void setLineTerminator(const QString& vLineTerminator) { m_lineTerminator = vLineTerminator; }

    [[nodiscard]] bool EndOfStream() const { return m_position >= m_dataLength; }
    // kSeekStart: 0; kSeekCurrent: position + Offset within 0..DataLength; kSeekEnd: DataLength.
    // Other values fail with InvalidSeekPosition and keep the position.
    Status SeekTo(qint32 SeekPosition, qint32 Offset = 0);

    [[nodiscard]] qint32 Capacity() const { return m_capacity; }
    [[nodiscard]] qint32 DataLength() const { return m_dataLength; }
    [[nodiscard]] qint32 Position() const { return m_position; }
    [[nodiscard]] qint32 BytesLeft() const { return m_dataLength - m_position; }

private:
    void EnsureCapacity(qint32 required);
    // Bytes consumed by the next line (terminator included) and the line's own length.
    void nextLineExtent(qint32& lineBytes, qint32& consumed) const;

    QString m_lineTerminator;
    qint32 m_capacity = 1;
    qint32 m_dataLength = 0;
    QByteArray m_bytes;
    qint32 m_position = 0;
    QString m_name;
};

} // namespace qv::observa
