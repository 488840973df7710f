// The support routines the programs call: the modular transform behind password scrambling,
// text reads and writes in byte buffers, the log-line cipher, and starting a program or opening a
// document. Texts in buffers are UTF-8.
#pragma once

#include "shellprocess.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <span>

namespace qv::config {

class Support {
public:
    // Transforms data two bytes at a time: each 16-bit word w (first byte high) below modulus
    // becomes w^exponent mod modulus, every other word stays as it is, which keeps the result
    // one-to-one. data holds an even number of bytes (a last odd byte is copied unchanged).
    // Nothing when the modulus is not in 2..65535 or the exponent is below 1.
    [[nodiscard]] static std::optional<QByteArray> X2Y_On_N_E(const QByteArray& data, qint32 modulus, qint32 exponent);

    // Copies the UTF-8 bytes of text into buffer and answers how many were written: all of them,
    // or as many whole characters as fit.
    [[nodiscard]] static qint32 WriteStringToBuffer(const QString& text, std::span<char> buffer);
    // Reads the bytes before the first terminator in buffer into text and answers the number of
    // bytes consumed, the terminator included. Without a terminator the whole buffer is the text
    // (a last line without its terminator).
    [[nodiscard]] static qint32 ReadStringFromBufferEx(const QString& terminator, QString& text, std::span<const char> buffer);

    // Enciphers and deciphers bytes (source and target may be the same bytes; target is at least
    // as long as source). The length never changes, G_Decrypt undoes G_Encrypt over the same run of
    // bytes, and bytes 10 and 13 stay where they are while no other byte becomes 10 or 13, so an
    // enciphered line never holds a line terminator it did not hold before. The key is the
    // installation's log-cipher setting (ScramblingKey).
    static void G_Encrypt(std::span<const char> source, std::span<char> target);
    static void G_Decrypt(std::span<const char> source, std::span<char> target);
    static void G_Encrypt(std::span<const char> source, std::span<char> target, qint32 key);
    static void G_Decrypt(std::span<const char> source, std::span<char> target, qint32 key);

    // Starts file with verb "open" (or an empty verb): a program (found in folder, beside this
    // program or on PATH; a name ending in ".exe" also finds the program without that ending)
    // runs with parameters split into arguments by the usual quoting rules, never through a shell;
    // any other file, folder or URL opens with the desktop's program for it (xdg-open). folder is
    // the working folder ("" or "." the current one). The window and show mode have no counterpart
    // here and are ignored. Answers the started process, or nullptr when nothing could be started.
    [[nodiscard]] static std::unique_ptr<ShellProcess> ShellExec(qint64 ownerWindow, const QString& verb, const QString& file,
                                                                 const QString& parameters, const QString& folder,
                                                                 qint32 showMode);
};

} // namespace qv::config
