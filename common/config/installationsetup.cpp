// The installation step over TSysReg.
#include "installationsetup.h"
#include "tglobalsettings.h"
#include "tsysreg.h"

namespace qv::config {

namespace {

// Prepares the store in three steps over one TSysReg: the installation type, the settings, then
// the connection key. Each step first opens the key its values go to and ends the run at the first
// refusal. Nothing is rolled back then, but a repeated run keeps what was stored and goes on from
// there.
const QString kSource = QStringLiteral("Installation");

// Reads the last store code from reg, so it has to be called before reg is used again.
ErrorInfo failure(const QString& what, const TSysReg& reg)
{
    return ErrorInfo{err::ComponentBase, kSource,
                     QStringLiteral("Cannot prepare the configuration (%1; the store answered %2).")
                         .arg(what)
                         .arg(reg.APIErrorCode())};
}

// Opens path below root for writing, creating it when missing.
bool openOrCreate(TSysReg& reg, qint32 root, const QString& path)
{
    // The root is opened first because CreateSubKey() works below the open key. The second opening
    // adds read access, which addMissing() needs to look before it writes.
    return reg.OpenKey(root, QString(), TSysReg::KEY_WRITE) >= 0 && reg.CreateSubKey(path) > 0
        && reg.OpenKey(root, path, TSysReg::KEY_READ | TSysReg::KEY_WRITE) >= 0;
}

// Writes a value unless one of that name is already stored.
bool addMissing(TSysReg& reg, const QString& name, const QVariant& value, qint32 type)
{
    QVariant stored;
    qint32 storedType = 0;
    // The name alone decides: a stored value of another type or an odd content stays as it is.
    if (reg.GetValue(name, stored, storedType) >= 0)
        return true;
    return reg.SetValue(name, value, type) >= 0;
}

} // namespace

Status InstallationSetup::prepare(const registry::RegistryStore& store, TInstType type)
{
    // Refuses itUnknown and numbers cast from elsewhere before the store is touched.
    if (type != itIsolated && type != itClient && type != itServer)
        return ErrorInfo{err::ComponentBase, kSource, QStringLiteral("Invalid database installation type.")};
    TSysReg reg(store);
    const QString product = TGlobalSettings::ProductKeyPath();
    // Written with SetValue() and not addMissing(), so a re-run can change the type. Going from
    // client to server then fills a set under the machine root and leaves the user's set where it
    // was.
    if (!openOrCreate(reg, TSysReg::HKEY_LOCAL_MACHINE, product)
        || reg.SetValue(QStringLiteral("INSTALLATION TYPE"), qint32(type), registry::type::Number) < 0)
        return failure(QStringLiteral("installation type"), reg);

    const qint32 root = type == itServer ? TSysReg::HKEY_LOCAL_MACHINE : TSysReg::HKEY_CURRENT_USER;
    // Drives two defaults: a client gets location 2 and NOASKLOCATION 0, the other types 1 and 1.
    const bool local = type != itClient;
    using registry::type::Number;
    using registry::type::Text;
    if (!openOrCreate(reg, root, product) || !addMissing(reg, QStringLiteral("REMOTESERVERNAME"), QString(), Text)
        || !addMissing(reg, QStringLiteral("LAUNCHDATASERVERAT"), local ? dslLocal : dslRemote, Number)
        || !addMissing(reg, QStringLiteral("NOASKLOCATION"), local ? 1 : 0, Number)
        || !addMissing(reg, QStringLiteral("LOGREQUIRED"), 0, Number)
        || !addMissing(reg, QStringLiteral("TOKENREQUESTMAXINTERVAL"), 500, Number)
        || !addMissing(reg, QStringLiteral("TOKENREQUESTMAXCOUNT"), 6, Number))
        return failure(QStringLiteral("settings"), reg);

    // Moves reg from the product key to the connection key; without it DEFAULT and RUNNING would
    // land among the settings.
    if (!openOrCreate(reg, root, TGlobalSettings::ConnInfoKeyPath())
        || !addMissing(reg, QStringLiteral("DEFAULT"), QString(), Text)
        || !addMissing(reg, QStringLiteral("RUNNING"), QString(), Text))
        return failure(QStringLiteral("connection entries"), reg);
    return {};
}

} // namespace qv::config
