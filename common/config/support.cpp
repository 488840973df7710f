// The support routines. The transform, cipher and buffer routines are plain byte work; ShellExec
// starts programs with an argument list through QProcess, so no text given to it is ever read by
// a shell.
#include "support.h"
#include "configlog.h"
#include "scramblingkey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstring>

namespace qv::config {

namespace {

// The cipher works on the 254 byte values other than line feed and carriage return.
struct CipherTables {
    std::array<quint8, 254> alphabet{};
    std::array<qint16, 256> index{};
};

constexpr CipherTables makeCipherTables()
{
    CipherTables tables;
    int n = 0;
    for (int b = 0; b < 256; ++b) {
        if (b == 10 || b == 13) {
            tables.index[b] = -1;
            continue;
        }
        tables.alphabet[n] = quint8(b);
        tables.index[b] = qint16(n++);
    }
    return tables;
}

constexpr CipherTables kCipher = makeCipherTables();

void cipher(std::span<const char> source, std::span<char> target, qint32 key, bool encipher)
{
    const std::size_t count = std::min(source.size(), target.size());
    // xorshift32 key stream; it restarts with every call, which is how lines are enciphered.
    quint32 state = key != 0 ? quint32(key) : 0x9E3779B9u;
    for (std::size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int shift = int(state % 254);
        const auto byte = quint8(source[i]);
        const int at = kCipher.index[byte];
        if (at < 0) {
            target[i] = char(byte);
            continue;
        }
        const int moved = encipher ? (at + shift) % 254 : (at + 254 - shift) % 254;
        target[i] = char(kCipher.alphabet[moved]);
    }
}

qint32 logCipherKey()
{
    const Result<ScramblingKey> key = ScramblingKey::installed();
    // The routine has no failure path; the settings problem has been logged when loading them.
    return key.ok() ? key.value().logCipherKey : ScramblingKey::defaults().logCipherKey;
}

// The program a file names, or an empty text when it names none.
QString findProgram(const QString& file, const QString& folder)
{
    QStringList candidates = {file};
    // Names written for another platform still find our program of the same name.
    if (file.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        candidates.append(file.chopped(4));
    for (const QString& name : std::as_const(candidates)) {
        if (name.contains(QLatin1Char('/'))) {
            const QFileInfo info(QDir(folder).absoluteFilePath(name));
            if (info.isFile() && info.isExecutable())
                return info.absoluteFilePath();
            continue;
        }
        QStringList places = {folder};
        // Beside the running program, as programs of one installation start each other.
        if (QCoreApplication::instance())
            places.append(QCoreApplication::applicationDirPath());
        for (const QString& place : std::as_const(places)) {
            const QFileInfo info(QDir(place).absoluteFilePath(name));
            if (info.isFile() && info.isExecutable())
                return info.absoluteFilePath();
        }
        const QString onPath = QStandardPaths::findExecutable(name);
        if (!onPath.isEmpty())
            return onPath;
    }
    return {};
}

bool looksLikeUrl(const QString& file)
{
    const QUrl url(file, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1 && file.contains(QLatin1Char(':'));
}

std::unique_ptr<ShellProcess> startDetached(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) {
        qCWarning(lcConfig) << "cannot start" << program << arguments;
        return nullptr;
    }
    return std::make_unique<ShellProcess>(pid);
}

} // namespace

std::optional<QByteArray> Support::X2Y_On_N_E(const QByteArray& data, qint32 modulus, qint32 exponent)
{
    if (modulus < 2 || modulus > 65535 || exponent < 1)
        return std::nullopt;
    QByteArray out = data;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        quint32 word = (quint32(quint8(data.at(i))) << 8) | quint8(data.at(i + 1));
        if (word < quint32(modulus))
            word = ScramblingKey::modularPower(word, quint32(exponent), quint32(modulus));
        out[i] = char(word >> 8);
        out[i + 1] = char(word & 0xFF);
    }
    return out;
}

qint32 Support::WriteStringToBuffer(const QString& text, std::span<char> buffer)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype count = std::min<qsizetype>(bytes.size(), qsizetype(buffer.size()));
    // Never leave half a character behind: step back over the continuation bytes of a cut one.
    if (count < bytes.size()) {
        while (count > 0 && (quint8(bytes.at(count)) & 0xC0) == 0x80)
            --count;
    }
    if (count > 0)
        std::memcpy(buffer.data(), bytes.constData(), std::size_t(count));
    return qint32(count);
}

qint32 Support::ReadStringFromBufferEx(const QString& terminator, QString& text, std::span<const char> buffer)
{
    const QByteArray end = terminator.toUtf8();
    const auto found = end.isEmpty() ? buffer.end() : std::search(buffer.begin(), buffer.end(), end.begin(), end.end());
    const auto length = std::distance(buffer.begin(), found);
    text = QString::fromUtf8(buffer.data(), qsizetype(length));
    if (found == buffer.end())
        return qint32(buffer.size());
    return qint32(length + end.size());
}

void Support::G_Encrypt(std::span<const char> source, std::span<char> target)
{
    cipher(source, target, logCipherKey(), true);
}

void Support::G_Decrypt(std::span<const char> source, std::span<char> target)
{
    cipher(source, target, logCipherKey(), false);
}

void Support::G_Encrypt(std::span<const char> source, std::span<char> target, qint32 key)
{
    cipher(source, target, key, true);
}

void Support::G_Decrypt(std::span<const char> source, std::span<char> target, qint32 key)
{
    cipher(source, target, key, false);
}

std::unique_ptr<ShellProcess> Support::ShellExec(qint64 ownerWindow, const QString& verb, const QString& file,
                                                 const QString& parameters, const QString& folder, qint32 showMode)
{
    Q_UNUSED(ownerWindow)
    Q_UNUSED(showMode)
    const QString action = verb.toLower();
    // Opening is the one action the desktop offers for every file; printing and editing are not.
    if (!action.isEmpty() && action != QLatin1String("open") && action != QLatin1String("explore")) {
        qCWarning(lcConfig) << "ShellExec: unsupported verb" << verb;
        return nullptr;
    }
    if (file.isEmpty())
        return nullptr;
    const QString workFolder = folder.isEmpty() ? QDir::currentPath() : QDir(folder).absolutePath();
    if (!QFileInfo(workFolder).isDir()) {
        qCWarning(lcConfig) << "ShellExec: no such folder" << folder;
        return nullptr;
    }

    const QString program = action == QLatin1String("explore") ? QString() : findProgram(file, workFolder);
    if (!program.isEmpty())
        return startDetached(program, QProcess::splitCommand(parameters), workFolder);

    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        qCWarning(lcConfig) << "ShellExec: no desktop opener (xdg-open) to open" << file;
        return nullptr;
    }
    const QFileInfo document(QDir(workFolder).absoluteFilePath(file));
    // An absolute path can never be taken for an option of the opener.
    if (document.exists())
        return startDetached(opener, {document.absoluteFilePath()}, workFolder);
    if (looksLikeUrl(file))
        return startDetached(opener, {file}, workFolder);
    qCWarning(lcConfig) << "ShellExec: nothing to open at" << file;
    return nullptr;
}

} // namespace qv::config
