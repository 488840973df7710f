// The users both system manager benchmarks read: 20,000 users of ten teams, several leaders, texts
// of varied length, some columns Null, one user in ten deactivated.
#pragma once

#include "db/connection.h"

#include "result.h"

#include <QString>
#include <QStringList>

namespace qv::bench {

// Highest user number, not the number of inserted rows: the recursion starts at 2, so 19,999 rows
// are added and the total is 20,000 with user 1 already there. Login names come from i * 7 % 20011
// and stay distinct up to i = 20,012; a larger count would repeat them, as 20,013 gives user00014
// just like 2.
inline constexpr int kUsers = 20'000;

// Users 2.. of ten teams, each led by one of the first 50 users; the first administrator keeps his row.
inline Status seed(db::Connection& db)
{
    // Every value is computed from the row number i, so each run yields the same data. Teams go in
    // before the users that refer to them. User 51 gets team 51 % 10 + 1 = 2 and leader 51 % 49 +
    // 2 = 4; leaders thus fall in 2 to 50, and users up to 50 have none. Multiples of ten are
    // inactive and all land in team 1, which has to exist beforehand. ANALYZE comes last so that
    // its statistics cover the filled tables.
    const QStringList statements{
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                       "INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) SELECT i, 'Team ' || i || ' of the ' || "
                       "CASE i % 3 WHEN 0 THEN 'north' WHEN 1 THEN 'south-east region' ELSE 'west' END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < {USERS}) "
                       "INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_ISACTIVE, F_TEAMID, F_LEADERID, "
                       "F_USURNAME, F_UGIVENNAME, F_NICKNAME, F_UPREFIX, F_OFFICETEL, F_OFFICEFAX, F_MOBILETEL, "
                       "F_HOMETEL, F_EMAIL, F_ADDRESS, F_SPOUSENAME, F_UNO, F_UJOBTITLE, F_UDUTY, F_BIRTHDAY, "
                       "F_ANNUAL, F_EMPLOYEDTIME, F_CREATORID, F_CREATTIME, F_MRMPSNID, F_MRMTIME, F_MDFCOUNT) "
                       "SELECT i, 'SALES', printf('user%05d', i * 7 % 20011), 'User ' || i, "
                       "CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END, i % 10 + 1, CASE WHEN i > 50 THEN i % 49 + 2 END, "
                       "'Surname' || substr('abcdefghij', 1, i % 10), 'Given' || (i % 311), "
                       "CASE WHEN i % 4 = 0 THEN NULL ELSE 'Nick ' || (i % 53) END, "
                       "CASE i % 3 WHEN 0 THEN 'Mr' WHEN 1 THEN 'Ms' END, '+86 21 ' || (5550000 + i), "
                       "CASE WHEN i % 5 = 0 THEN '+86 21 ' || (6660000 + i) END, '+86 139 ' || (10000000 + i), "
                       "CASE WHEN i % 7 = 0 THEN NULL ELSE '+86 21 ' || (7770000 + i) END, "
                       "'user' || i || '@example.com', "
                       "CASE WHEN i % 6 = 0 THEN NULL ELSE 'No. ' || i || ' ' || substr('Harbour Road, Garden Lane, "
                       "Riverside Avenue', 1 + i % 20, 12 + i % 17) END, "
                       "CASE WHEN i % 3 = 0 THEN 'Spouse ' || i END, printf('%05d', i), "
                       "CASE i % 4 WHEN 0 THEN 'Sales representative' WHEN 1 THEN 'Regional sales manager' "
                       "WHEN 2 THEN 'Engineer' END, "
                       "CASE WHEN i % 8 = 0 THEN NULL ELSE 'Looks after the accounts of district ' || (i % 97) || "
                       "substr(' and the key customers that came with the last reorganisation', 1, i % 60) END, "
                       "date('1960-01-01', '+' || (i * 13 % 14000) || ' days'), "
                       "CASE WHEN i % 9 = 0 THEN date('1990-01-01', '+' || (i % 9000) || ' days') END, "
                       "date('2000-01-01', '+' || (i % 9000) || ' days'), 1, "
                       "datetime('2020-01-01', '+' || (i % 1500) || ' days'), (i % 5) + 1, "
                       "datetime('2024-01-01', '+' || (i % 86400) || ' minutes'), i % 23 FROM n"),
        QStringLiteral("ANALYZE"),
    };
    // Taken by value because replace() edits the text in place and the list is const. Statements
    // without the marker pass through unchanged.
    for (QString sql : statements) {
        sql.replace(QStringLiteral("{USERS}"), QString::number(kUsers));
        auto done = db.execute(sql);
        // Stops at the first failure, since later statements build on earlier rows.
        if (!done.ok())
            return done.error();
    }
    return {};
}

} // namespace qv::bench
