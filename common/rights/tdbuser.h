// TDBUser: one user of the system (a TBLUSER row with the user's record authorities) and his count
// of logged-in connections. The state object owns one per listed user and hands out shared
// references, so a change it makes (a reload after an administrator's edit) is seen by every
// session at its next read. Sessions read from their own threads while the state object may
// rewrite the user: every read and write of the fields is therefore locked, and readers that need
// several fields at once take one consistent snapshot with fields(). The numbers and flags are also
// kept as atomic copies, made under the lock after every change, so that reading one of them (a
// session does on every call) takes no lock.
#pragma once

#include "authorityenums.h"
#include "result.h"
#include "trecordauthority.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <array>
#include <atomic>
#include <functional>

namespace qv::observa {

// The stored fields of a user; a new user has every number 0, every text empty, every flag false.
struct TDBUserFields {
    qint32 UID = 0;
    bool ISACTIVE = false;
    QString NTDOMAIN;
    QString ULOGINNAME;
    QString UNAME;
    qint32 UROLES = 0;
    qint32 RMODULEAUTH = 0; // inherited from the roles
    qint32 AMODULEAUTH = 0; // additional
    qint32 MODULEAUTH = 0;  // effective: inherited or additional
    QString UCODE;
    QString UPREFIX;
    QString USURNAME;
    QString UGIVENNAME;
    bool ISDBO = false;
    bool ISNTLOGIN = false;
    bool ISSQLLOGIN = false;
    qint32 TEAMID = 0;
    bool MemberOfAdmins = false;
    // Record types 1..25 at indexes 0..24.
    std::array<TRecordAuthority, kRecordTypeSlots> RecordAuthorities{};

    friend bool operator==(const TDBUserFields&, const TDBUserFields&) = default;
};

class TDBUser {
public:
    TDBUser() = default;
    explicit TDBUser(TDBUserFields fields) : m_fields(std::move(fields)) { publish(); }
    TDBUser(const TDBUser&) = delete;
    TDBUser& operator=(const TDBUser&) = delete;

    // A consistent copy of every field.
    [[nodiscard]] TDBUserFields fields() const
    {
        QMutexLocker lock(&m_mutex);
        return m_fields;
    }
    void setFields(const TDBUserFields& fields)
    {
        QMutexLocker lock(&m_mutex);
        m_fields = fields;
        publish();
    }
    // Changes fields under the lock (the change must not call back into this user).
    void modify(const std::function<void(TDBUserFields&)>& change)
    {
        QMutexLocker lock(&m_mutex);
        change(m_fields);
        publish();
    }

    [[nodiscard]] qint32 UID() const { return m_scalars.UID.load(std::memory_order_acquire); }
    [[nodiscard]] bool ISACTIVE() const { return m_scalars.ISACTIVE.load(std::memory_order_acquire); }
    [[nodiscard]] QString NTDOMAIN() const { return read(&TDBUserFields::NTDOMAIN); }
    [[nodiscard]] QString ULOGINNAME() const { return read(&TDBUserFields::ULOGINNAME); }
    [[nodiscard]] QString UNAME() const { return read(&TDBUserFields::UNAME); }
    [[nodiscard]] qint32 UROLES() const { return m_scalars.UROLES.load(std::memory_order_acquire); }
    [[nodiscard]] qint32 RMODULEAUTH() const { return m_scalars.RMODULEAUTH.load(std::memory_order_acquire); }
    [[nodiscard]] qint32 AMODULEAUTH() const { return m_scalars.AMODULEAUTH.load(std::memory_order_acquire); }
    [[nodiscard]] qint32 MODULEAUTH() const { return m_scalars.MODULEAUTH.load(std::memory_order_acquire); }
    [[nodiscard]] QString UCODE() const { return read(&TDBUserFields::UCODE); }
    [[nodiscard]] QString UPREFIX() const { return read(&TDBUserFields::UPREFIX); }
    [[nodiscard]] QString USURNAME() const { return read(&TDBUserFields::USURNAME); }
    [[nodiscard]] QString UGIVENNAME() const { return read(&TDBUserFields::UGIVENNAME); }
    [[nodiscard]] bool ISDBO() const { return m_scalars.ISDBO.load(std::memory_order_acquire); }
    [[nodiscard]] bool ISNTLOGIN() const { return m_scalars.ISNTLOGIN.load(std::memory_order_acquire); }
    [[nodiscard]] bool ISSQLLOGIN() const { return m_scalars.ISSQLLOGIN.load(std::memory_order_acquire); }
    [[nodiscard]] qint32 TEAMID() const { return m_scalars.TEAMID.load(std::memory_order_acquire); }
    [[nodiscard]] bool MemberOfAdmins() const { return m_scalars.MemberOfAdmins.load(std::memory_order_acquire); }

    // The user's rights on record type ERType (1..25); SubscriptOutOfRange for any other type.
    [[nodiscard]] Result<TRecordAuthority> RECAUTH(qint32 ERType) const;

    // The count of logged-in connections, kept by the state object.
    [[nodiscard]] qint32 ConnFlag() const { return m_connFlag.load(); }
    void setConnFlag(qint32 value) { m_connFlag.store(value); }
    // True while the user has a logged-in connection.
    [[nodiscard]] bool IsOnline() const { return m_connFlag.load() > 0; }

private:
    template<class T>
    T read(T TDBUserFields::*member) const
    {
        QMutexLocker lock(&m_mutex);
        return m_fields.*member;
    }

    struct Scalars {
        std::atomic<qint32> UID{0};
        std::atomic<bool> ISACTIVE{false};
        std::atomic<qint32> UROLES{0};
        std::atomic<qint32> RMODULEAUTH{0};
        std::atomic<qint32> AMODULEAUTH{0};
        std::atomic<qint32> MODULEAUTH{0};
        std::atomic<bool> ISDBO{false};
        std::atomic<bool> ISNTLOGIN{false};
        std::atomic<bool> ISSQLLOGIN{false};
        std::atomic<qint32> TEAMID{0};
        std::atomic<bool> MemberOfAdmins{false};
    };
    // Under m_mutex, after every change of the fields.
    void publish()
    {
        constexpr auto order = std::memory_order_release;
        m_scalars.UID.store(m_fields.UID, order);
        m_scalars.ISACTIVE.store(m_fields.ISACTIVE, order);
        m_scalars.UROLES.store(m_fields.UROLES, order);
        m_scalars.RMODULEAUTH.store(m_fields.RMODULEAUTH, order);
        m_scalars.AMODULEAUTH.store(m_fields.AMODULEAUTH, order);
        m_scalars.MODULEAUTH.store(m_fields.MODULEAUTH, order);
        m_scalars.ISDBO.store(m_fields.ISDBO, order);
        m_scalars.ISNTLOGIN.store(m_fields.ISNTLOGIN, order);
        m_scalars.ISSQLLOGIN.store(m_fields.ISSQLLOGIN, order);
        m_scalars.TEAMID.store(m_fields.TEAMID, order);
        m_scalars.MemberOfAdmins.store(m_fields.MemberOfAdmins, order);
    }

    mutable QMutex m_mutex;
    TDBUserFields m_fields;
    Scalars m_scalars;
    std::atomic<qint32> m_connFlag{0};
};

} // namespace qv::observa
