// Every value is checked before anything is written, so a refused command leaves the settings as
// they were; the entry itself is then replaced whole (TConnInfo::SaveToReg).
#include "connectionsetup.h"

#include "connectionentry.h"
#include "databaseconnection.h"
#include "installationsetup.h"
#include "registryformat.h"
#include "registrystore.h"
#include "simpleende.h"
#include "tconninfo.h"
#include "tglobalsettings.h"

#ifdef QUORVEL_HAS_POSTGRES
#include "postgresentry.h"
#endif

#include <QDir>
#include <QFile>
#include <QHostAddress>

#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <termios.h>
#include <unistd.h>

namespace qv::datahost {
namespace {

const QString kSetupSource = QStringLiteral("DataHost --add-connection");
// The one number for all refusals made here, so only the text tells them apart. Errors from
// preparing, loading and saving the settings are otherwise passed on as they come.
constexpr quint32 kSetupBadValue = 5;
// The kind of login, stored in the entry's ServerBaseOS: kPeerLogin when no user is given,
// kPasswordLogin when one is.
constexpr qint32 kPeerLogin = 1;
constexpr qint32 kPasswordLogin = 3;

ErrorInfo refused(const QString& why)
{
    return ErrorInfo::make(kSetupBadValue, why, kSetupSource);
}

// The names of PostgreSQL's own sslmode setting, compared exactly, so "Require" is refused. An
// empty mode is not looked up and goes into the entry empty.
const QStringList& tlsModes()
{
    static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

// The entry's Server: the host (an IPv6 address in brackets when a port follows) and the port.
QString serverOf(const ConnectionSetupOptions& o)
{
    const QString host = o.host.trimmed();
    // Without a port nothing has to be told apart from the host, so even an IPv6 address stays
    // without brackets.
    if (o.port <= 0)
        return host;
    // A leading slash marks a socket folder, which gets no brackets even with a colon in its path.
    // With port 5433, "db1" gives "db1:5433" and "::1" gives "[::1]:5433".
    const bool v6 = !host.startsWith(u'/') && host.contains(u':');
    return (v6 ? u'[' + host + u']' : host) + u':' + QString::number(o.port);
}

Status checkHost(const QString& host)
{
    // An empty host and a socket folder pass by their form alone; whether a server answers there
    // shows only when the probe opens the entry.
    if (host.isEmpty() || host.startsWith(u'/'))
        return {};
    // Brackets are added by serverOf and must not be typed: "[::1]" with port 5433 would come out
    // as "[[::1]]:5433".
    if (host.startsWith(u'[') || host.contains(u' '))
        return refused(QStringLiteral("--pg-host \"%1\" is no host name, address or socket folder (give the port "
                                      "with --pg-port).")
                           .arg(host));
    // A colon belongs to an IPv6 address only; a port goes in --pg-port.
    if (host.contains(u':') && QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol)
        return refused(QStringLiteral("--pg-host \"%1\" is no host name, address or socket folder (give the port "
                                      "with --pg-port).")
                           .arg(host));
    return {};
}

// The home folder of the account that runs the command (the service account's state folder), not
// $HOME, which runuser and sudo may leave as the caller's.
QString accountHome()
{
    // The effective user counts, which is the account the command acts as. The record belongs to
    // the C library and may be overwritten by a later call, so the path is copied at once.
    const passwd* account = ::getpwuid(::geteuid());
    return account && account->pw_dir ? QString::fromLocal8Bit(account->pw_dir) : QDir::homePath();
}

Result<QString> passwordFromFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("The password file %1 cannot be read: %2").arg(file, in.errorString()));
    // The first line, without its line end; nothing else of the file is looked at.
    QByteArray line = in.readLine();
    // Only line ends go; blanks are part of the password, so "abc \r\n" gives "abc " with its
    // blank. An empty file gives an empty text, which add() refuses.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

Result<QString> ConnectionSetup::askOnTerminal(const QString& prompt)
{
    // The controlling terminal is opened itself, so the question works even when standard input or
    // output is redirected. Without one, as in a service or a scheduled job, the caller is pointed
    // to the password file.
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0)
        return refused(QStringLiteral("There is no terminal to ask for the password on: give --password-file FILE."));
    const QByteArray shown = prompt.toLocal8Bit();
    [[maybe_unused]] const ssize_t written = ::write(tty, shown.constData(), size_t(shown.size()));
    termios before{};
    // Also tells whether before holds attributes that can be put back at the end.
    const bool quiet = ::tcgetattr(tty, &before) == 0;
    if (quiet) {
        termios silent = before;
        // Only the echo goes off. Line mode stays, so the terminal still handles corrections and
        // hands over a finished line. TCSAFLUSH drops what was typed ahead of the question.
        silent.c_lflag &= ~tcflag_t(ECHO);
        (void)::tcsetattr(tty, TCSAFLUSH, &silent);
    }
    QByteArray line;
    char c = 0;
    // End of input finishes the line just as Enter does; if nothing was typed, add() refuses the
    // empty password.
    while (::read(tty, &c, 1) == 1 && c != '\n')
        line.append(c);
    if (quiet)
        (void)::tcsetattr(tty, TCSAFLUSH, &before);
    // The user's Enter was not echoed, so the cursor is moved to the next line here.
    [[maybe_unused]] const ssize_t newline = ::write(tty, "\n", 1);
    ::close(tty);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

// Suits the probe argument of add(): the connection is opened only to learn whether it can be, and
// closes when this returns.
Status ConnectionSetup::connects(const server::ConnectionEntry& entry)
{
    std::unique_ptr<db::Database> connection;
    QString databaseName;
    return server::ConnectDatabase(connection, entry, 1, databaseName);
}

Result<QString> ConnectionSetup::add(const ConnectionSetupOptions& o, const PasswordPrompt& prompt, const Probe& probe)
{
#ifndef QUORVEL_HAS_POSTGRES
    (void)o;
    (void)prompt;
    (void)probe;
    return refused(QStringLiteral("This build has no PostgreSQL back-end."));
#else
    // Blanks around the name are refused rather than cut off, since the name becomes the entry's
    // key exactly as given: " shop" fails where "shop" passes.
    if (!registry::RegistryFormat::isValidKeyName(o.name.trimmed()) || o.name.trimmed() != o.name)
        return refused(QStringLiteral("--add-connection needs an entry name without a backslash or blanks around it."));
    if (o.database.trimmed().isEmpty())
        return refused(QStringLiteral("--pg-database needs the name of the database on the PostgreSQL server."));
    if (const Status s = checkHost(o.host.trimmed()); !s.ok())
        return s.error();
    // 0 passes and means that no port was given; serverOf then leaves it out. That is why the
    // message speaks of 1 to 65535.
    if (o.port < 0 || o.port > 65535)
        return refused(QStringLiteral("--pg-port needs a port number from 1 to 65535."));
    if (!o.tlsMode.isEmpty() && !tlsModes().contains(o.tlsMode))
        return refused(QStringLiteral("--pg-tls-mode \"%1\" is none of %2.").arg(o.tlsMode, tlsModes().join(QStringLiteral(", "))));
    if (o.user.isEmpty() && !o.passwordFile.isEmpty())
        return refused(QStringLiteral("--password-file needs --pg-user: without a login the data server signs in as its "
                                      "own account, by peer authentication, and has no password."));

    // Stays empty for a peer login. The later steps that concern the rights of the settings file
    // go by this, not by the user name.
    QString scrambled;
    if (!o.user.isEmpty()) {
        // A password file goes before the prompt, which is not called then. The question comes
        // after the checks of the other options, so nobody types a password for a command that
        // those would refuse.
        auto password = o.passwordFile.isEmpty()
            ? (prompt ? prompt(QStringLiteral("Password of %1 on the PostgreSQL server: ").arg(o.user))
                      : Result<QString>(refused(QStringLiteral("Give the password with --password-file FILE."))))
            : passwordFromFile(o.passwordFile);
        if (!password.ok())
            return password.error();
        if (password.value().isEmpty())
            return refused(QStringLiteral("The password of %1 is empty.").arg(o.user));
        auto encoded = config::SimpleEnDe::EncodeString(password.value());
        if (!encoded.ok())
            return refused(QStringLiteral("The password cannot be stored: ") + encoded.error().description);
        scrambled = encoded.value();
    }

    // What the data server will open, checked as it will read it.
    server::ConnectionEntry check;
    // The probe opens this entry, and the one saved below takes its values from the same fields
    // and options. A new setting must be put into both, or the probe proves something other than
    // what is written.
    check.Driver = QStringLiteral("PostgreSQL");
    check.Server = serverOf(o);
    check.Database = o.database.trimmed();
    check.ServerBaseOS = o.user.isEmpty() ? kPeerLogin : kPasswordLogin;
    check.UID = o.user;
    check.PWD = scrambled;
    check.TLSMode = o.tlsMode;
    check.ClientRole = o.clientRole.trimmed();
    QString databaseName;
    // Does the back-end's own check of the entry, and its options supply the description used in
    // the probe's message and in the saved entry.
    const auto options = server::PostgresOptions(check, databaseName);
    if (!options.ok())
        return refused(options.error().description);
    // The entry must work before it is written: a wrong value found only when the service starts
    // would leave a server that cannot serve.
    if (probe) {
        if (const Status s = probe(check); !s.ok())
            return refused(QStringLiteral("Could not open %1 as the entry names it: %2 Nothing is written.")
                               .arg(server::DescribePostgres(options.value()), s.error().description.trimmed()));
    }

    const auto store = registry::RegistryStore::standard();
    bool madeNow = false;
    {
        // A failing Initialize is taken to mean that there are no settings yet, and they are
        // prepared. This object, which hides the probe parameter inside the block, is gone before
        // the settings are loaded afresh below.
        config::TGlobalSettings probe(kSetupSource, store);
        if (!probe.Initialize().ok()) {
            const auto type = o.system ? config::itServer : config::itIsolated;
            if (const Status s = config::InstallationSetup::prepare(store, type); !s.ok())
                return s.error();
            madeNow = true;
        }
    }
    config::TGlobalSettings settings(kSetupSource, store);
    if (const Status s = settings.LoadFromReg(); !s.ok())
        return s.error();
    // Settings this command made for an entry with a password are its owner's alone from the start,
    // rather than made readable by all and then refused for the password.
    if (madeNow && !scrambled.isEmpty())
        QFile::setPermissions(store.fileName(settings.RootKey()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    config::TConnInfo entry(kSetupSource, store);
    entry.setDatabase(check.Database);
    // The entry's name is its key; Database names the database on the server.
    entry.setName(o.name);
    entry.setDescription(server::DescribePostgres(options.value()));
    entry.setDriver(check.Driver);
    entry.setPWD(scrambled);
    entry.setServer(check.Server);
    entry.setServerBaseOS(check.ServerBaseOS);
    entry.setTimeOut(config::TConnInfo::DefaultTimeOut);
    entry.setLockTimeOut(30);
    entry.setUID(o.user);
    // The default for an entry "shop" is shop.operations.log in the account's home folder. A
    // relative path given by the user is resolved against the current folder now, because the
    // process that reads the entry later may run in another.
    entry.setLogFileName(o.logFile.isEmpty() ? QDir(accountHome()).filePath(o.name + QStringLiteral(".operations.log"))
                                             : QDir().absoluteFilePath(o.logFile));
    entry.setTLSMode(o.tlsMode);
    entry.setClientRole(check.ClientRole);
    if (const Status s = entry.SaveToReg(settings); !s.ok()) {
        // Reworded only for an entry with a password in a settings file that others may read,
        // where the user can act on the advice. In other cases the store's own error goes out
        // unchanged.
        if (!scrambled.isEmpty() && !store.isOwnerOnly(settings.RootKey()))
            return refused(QStringLiteral("The entry holds a password, and %1 may be read by other users: make it "
                                          "readable by its owner alone (chmod 600), or sign in without a password "
                                          "(leave out --pg-user).")
                               .arg(store.fileName(settings.RootKey())));
        return s.error();
    }
    // Meant to be shown to the user: it says that a password is stored, but contains neither the
    // password nor its scrambled form.
    return QStringLiteral("connection entry \"%1\": %2, %3, written to %4")
        .arg(o.name, entry.Description(),
             o.user.isEmpty() ? QStringLiteral("peer login as the data server's own account")
                              : QStringLiteral("login %1 with its password stored scrambled").arg(o.user),
             store.fileName(settings.RootKey()));
#endif
}

} // namespace qv::datahost
