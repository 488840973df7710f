// Reads passwd and shadow lines field by field (name:password:uid:gid:gecos:home:shell and
// name:password:lastchange:min:max:warn:inactive:expire:reserved). Lines that do not have their
// fields are skipped rather than failing the whole list.
#include "systemaccounts.h"

#include "calleridentity.h"

#include "errorinfo.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <pwd.h>

namespace qv::datahost {
namespace {

// Builds lists of login accounts from passwd- and shadow-format files or from the C library's
// account database. Both routes pass the raw fields through accountOf, which keeps normal accounts
// and splits the gecos text, and then through applyShadow, which marks disabled accounts by login
// name. The lookup of one account by name goes round the accountOf filter, so it can also return
// root. Nothing is kept between calls, and a shadow file that cannot be opened leaves the accounts
// enabled.
struct ShadowState {
    bool locked = false;
    std::optional<qint64> expireDay; // days since 1970-01-01
};

QHash<QString, ShadowState> readShadow(const QString& path)
{
    QHash<QString, ShadowState> states;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return states;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList fields = line.split(u':');
        // The expiry day is at index 7, so eight fields are the least that can be read. split
        // keeps empty fields, so the positions hold when some are blank.
        if (line.isEmpty() || line.startsWith(u'#') || fields.size() < 8)
            continue;
        ShadowState state;
        state.locked = fields.at(1).startsWith(u'!');
        bool ok = false;
        // An empty expiry field fails the conversion, which leaves expireDay unset and the account
        // without an expiry.
        const qint64 day = fields.at(7).toLongLong(&ok);
        if (ok)
            state.expireDay = day;
        states.insert(fields.at(0), state);
    }
    return states;
}

std::optional<SystemAccount> accountOf(const QString& name, qint64 uid, const QString& gecos, const QString& shell)
{
    // User id 999 is turned away and 1000 is taken; 65534 is refused although it lies above the
    // lower bound.
    if (name.isEmpty() || uid < SystemAccounts::kFirstUserId || uid == SystemAccounts::kOverflowId
        || !SystemAccounts::loginShell(shell))
        return std::nullopt;
    SystemAccount account;
    account.loginName = name;
    account.uid = uid;
    const qsizetype comma = gecos.indexOf(u',');
    account.fullName = (comma < 0 ? gecos : gecos.left(comma)).trimmed();
    // "Night Desk,Room 4, ,Ext 12" gives the full name "Night Desk" and the description "Room 4,
    // Ext 12": blank parts are dropped. Without a comma the description stays empty.
    if (comma >= 0) {
        QStringList rest;
        for (const QString& part : gecos.mid(comma + 1).split(u','))
            if (!part.trimmed().isEmpty())
                rest << part.trimmed();
        account.description = rest.join(QStringLiteral(", "));
    }
    return account;
}

void applyShadow(QList<SystemAccount>& accounts, const QHash<QString, ShadowState>& shadow, const QDate& today)
{
    const qint64 todayDay = QDate(1970, 1, 1).daysTo(today);
    for (SystemAccount& account : accounts) {
        const auto state = shadow.constFind(account.loginName);
        if (state == shadow.constEnd())
            continue;
        // The expiry day itself already counts as expired: with expireDay 10, the account is
        // enabled on day 9 (1970-01-10) and disabled on day 10.
        account.disabled = state->locked || (state->expireDay && *state->expireDay <= todayDay);
    }
}

} // namespace

bool SystemAccounts::loginShell(const QString& shell)
{
    // Just the part after the last slash is compared, so nologin is recognised in whichever
    // directory it lies.
    const QString program = shell.section(u'/', -1);
    return !shell.isEmpty() && program != QStringLiteral("nologin") && program != QStringLiteral("false");
}

Result<QList<SystemAccount>> SystemAccounts::fromFiles(const QString& passwdPath, const QString& shadowPath,
                                                       const QDate& today)
{
    QFile file(passwdPath);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("The account list %1 cannot be read.").arg(passwdPath));
    QList<SystemAccount> accounts;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList fields = line.split(u':');
        if (line.isEmpty() || line.startsWith(u'#') || fields.size() < 7)
            continue;
        bool ok = false;
        const qint64 uid = fields.at(2).toLongLong(&ok);
        if (!ok)
            continue;
        if (auto account = accountOf(fields.at(0), uid, fields.at(4), fields.at(6)))
            accounts << *account;
    }
    applyShadow(accounts, readShadow(shadowPath), today);
    return accounts;
}

QList<SystemAccount> SystemAccounts::fromSystem()
{
    QList<SystemAccount> accounts;
    // The account database is walked once; the walk's state is the C library's own.
    setpwent();
    // The entry points to storage that the next getpwent may overwrite, so its texts are converted
    // to QString before the walk goes on.
    while (const passwd* entry = getpwent()) {
        if (auto account = accountOf(QString::fromLocal8Bit(entry->pw_name), qint64(entry->pw_uid),
                                     QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : ""),
                                     QString::fromLocal8Bit(entry->pw_shell ? entry->pw_shell : "")))
            accounts << *account;
    }
    endpwent();
    applyShadow(accounts, readShadow(QStringLiteral("/etc/shadow")), QDate::currentDate());
    return accounts;
}

std::optional<SystemAccount> SystemAccounts::named(const QString& loginName)
{
    if (loginName.isEmpty())
        return std::nullopt;
    const QByteArray name = loginName.toLocal8Bit();
    // The strings of the found entry lie in buffer, which must therefore live until they have been
    // converted below.
    passwd entry{};
    passwd* found = nullptr;
    QByteArray buffer(16384, Qt::Uninitialized);
    // An unknown name is no error to getpwnam_r: it returns 0 and leaves found null, so both are
    // tested.
    if (getpwnam_r(name.constData(), &entry, buffer.data(), size_t(buffer.size()), &found) != 0 || !found)
        return std::nullopt;
    SystemAccount account;
    account.loginName = QString::fromLocal8Bit(found->pw_name);
    account.uid = qint64(found->pw_uid);
    const QString gecos = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "");
    account.fullName = gecos.section(u',', 0, 0).trimmed();
    // applyShadow works on a list, so the single account is wrapped in one and taken out again.
    QList<SystemAccount> one{account};
    applyShadow(one, readShadow(QStringLiteral("/etc/shadow")), QDate::currentDate());
    return one.first();
}

std::optional<SystemAccount> SystemAccounts::find(const QList<SystemAccount>& accounts, const QString& loginName)
{
    for (const SystemAccount& account : accounts)
        if (account.loginName == loginName)
            return account;
    return std::nullopt;
}

QString SystemAccounts::localDomain()
{
    return CallerIdentity::hostDomain();
}

} // namespace qv::datahost
