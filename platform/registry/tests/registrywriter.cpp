// Writes many values and keys into one registry store, as fast as it can, so that a test can run
// two of these at once and check that no write of either was lost. With a fifth argument, the
// program writes as one that is ending: no lock is waited for longer than that many milliseconds.
// Usage: quorvel_registry_writer <machine folder> <user folder> <name prefix> <count> [wait cap ms]
#include "registrystore.h"
#include "registrytypes.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s machine-folder user-folder prefix count [wait-cap-ms]\n", argv[0]);
        return 2;
    }
    using namespace qv::registry;
    RegistryStore store(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    const int count = QString::fromLocal8Bit(argv[4]).toInt();
    if (argc == 6)
        RegistryFile::capLockWaits(QString::fromLocal8Bit(argv[5]).toInt());
    if (store.createKey(root::CurrentUser, QString(), QStringLiteral("Shared")) != code::Success)
        return 1;
    for (int i = 0; i < count; ++i) {
        const QString name = prefix + QString::number(i);
        RegistryValue value{name, type::Text, name.toUtf8() + '\0'};
        if (store.setValue(root::CurrentUser, QStringLiteral("Shared"), value) != code::Success)
            return 1;
        if (store.createKey(root::CurrentUser, QStringLiteral("Shared"), name) != code::Success)
            return 1;
    }
    return 0;
}
