// A registry store in a temporary folder for each test, and the small steps the tests share:
// writing raw values and reading back what a key holds.
#pragma once

#include "registrystore.h"
#include "registrytypes.h"
#include "tsysreg.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qv::config::test {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    [[nodiscard]] registry::RegistryStore store() const
    {
        return registry::RegistryStore(m_dir.filePath(QStringLiteral("machine")), m_dir.filePath(QStringLiteral("user")));
    }

    // Creates root\path and writes value name there with the given type.
    void put(qint32 root, const QString& path, const QString& name, const QVariant& value, qint32 type)
    {
        TSysReg reg(store());
        ASSERT_GE(reg.OpenKey(root, QString(), TSysReg::KEY_ALL_ACCESS), 0);
        ASSERT_GT(reg.CreateSubKey(path), 0);
        ASSERT_EQ(reg.OpenKey(root, path, TSysReg::KEY_ALL_ACCESS), 0);
        ASSERT_EQ(reg.SetValue(name, value, type), 0) << name.toStdString();
    }

    void createKey(qint32 root, const QString& path)
    {
        TSysReg reg(store());
        ASSERT_GE(reg.OpenKey(root, QString(), TSysReg::KEY_ALL_ACCESS), 0);
        ASSERT_GT(reg.CreateSubKey(path), 0);
    }

    void remove(qint32 root, const QString& path, const QString& name)
    {
        TSysReg reg(store());
        ASSERT_EQ(reg.OpenKey(root, path, TSysReg::KEY_ALL_ACCESS), 0);
        ASSERT_EQ(reg.DeleteValue(name), 0);
    }

    // The names of the values stored at root\path (empty when the key is missing).
    [[nodiscard]] QStringList valueNames(qint32 root, const QString& path) const
    {
        TSysReg reg(store());
        QStringList names;
        if (reg.OpenKey(root, path, TSysReg::KEY_READ) == 0)
            (void)reg.GetValueNames(names);
        return names;
    }

    [[nodiscard]] QVariant get(qint32 root, const QString& path, const QString& name) const
    {
        TSysReg reg(store());
        QVariant value;
        qint32 type = 0;
        if (reg.OpenKey(root, path, TSysReg::KEY_READ) == 0)
            (void)reg.GetValue(name, value, type);
        return value;
    }

    QTemporaryDir m_dir;
};

} // namespace qv::config::test
