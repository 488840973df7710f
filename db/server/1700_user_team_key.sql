-- A user's team (TBLUSER.F_TEAMID) becomes a key to the team (TBLTEAM), so that the data server
-- reports a team its users name as referenced and its deletion is refused, and no user can name a
-- team that does not exist. An id that names no team was no team at all; it becomes 0 ("no team",
-- the column's default) first.
--
-- SQLite adds no key to a table that exists: the table is built again beside the old one, filled
-- from it, and takes its place. The views and the other tables' keys name TBLUSER and are left as
-- written (the rename is told not to check or rewrite them, which it would refuse while TBLUSER is
-- gone); the index and the trigger on TBLUSER go with the old table and are made again after it.

UPDATE TBLUSER SET F_TEAMID = 0
WHERE F_TEAMID IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM TBLTEAM AS T WHERE T.F_TEAMID = TBLUSER.F_TEAMID);

PRAGMA legacy_alter_table = ON;

CREATE TABLE TBLUSER_KEYED (
    F_UID            INT          NOT NULL PRIMARY KEY CHECK (F_UID > 0),
    F_NTDOMAIN       VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_ULOGINNAME     VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_ULOGINPSWD     VARCHAR(128) NULL,
    F_VALIDITYPSWD   BIT          NOT NULL DEFAULT 0,
    F_ISACTIVE       BIT          NOT NULL DEFAULT 1,
    F_ISDBO          BIT          NOT NULL DEFAULT 0,
    F_ISNTLOGIN      BIT          NOT NULL DEFAULT 1,
    F_ISSQLLOGIN     BIT          NOT NULL DEFAULT 0,
    F_UNAME          VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_UCODE          VARCHAR(32)  NULL COLLATE NOCASE,
    F_UROLES         INT          NOT NULL DEFAULT 0,
    F_RMODULEAUTH    INT          NOT NULL DEFAULT 0,
    F_AMODULEAUTH    INT          NOT NULL DEFAULT 0,
    F_TEAMID         INT          NULL DEFAULT 0 REFERENCES TBLTEAM (F_TEAMID),
    F_LEADERID       INT          NULL,
    F_USURNAME       VARCHAR(32)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_UGIVENNAME     VARCHAR(32)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_NICKNAME       VARCHAR(32)  NULL COLLATE NOCASE,
    F_UPREFIX        VARCHAR(16)  NULL COLLATE NOCASE,
    F_OFFICETEL      VARCHAR(32)  NULL COLLATE NOCASE,
    F_OFFICEFAX      VARCHAR(32)  NULL COLLATE NOCASE,
    F_MOBILETEL      VARCHAR(32)  NULL COLLATE NOCASE,
    F_HOMETEL        VARCHAR(32)  NULL COLLATE NOCASE,
    F_EMAIL          VARCHAR(128) NULL COLLATE NOCASE,
    F_ADDRESS        VARCHAR(255) NULL COLLATE NOCASE,
    F_SPOUSENAME     VARCHAR(64)  NULL COLLATE NOCASE,
    F_UNO            VARCHAR(32)  NULL COLLATE NOCASE,
    F_UJOBTITLE      VARCHAR(64)  NULL COLLATE NOCASE,
    F_UDUTY          TEXT         NULL COLLATE NOCASE,
    F_BIRTHDAY       DATE         NULL,
    F_ANNUAL         DATE         NULL,
    F_EMPLOYEDTIME   DATE         NULL,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0,
    F_PSWDMUSTCHANGE BIT          NOT NULL DEFAULT 0
);

INSERT INTO TBLUSER_KEYED SELECT * FROM TBLUSER;

DROP TABLE TBLUSER;

ALTER TABLE TBLUSER_KEYED RENAME TO TBLUSER;

PRAGMA legacy_alter_table = OFF;

CREATE UNIQUE INDEX UX_TBLUSER_LOGIN ON TBLUSER (F_NTDOMAIN, F_ULOGINNAME);

CREATE INDEX IX_TBLUSER_TEAM ON TBLUSER (F_TEAMID);

CREATE TRIGGER TR_TBLUSER_RECAUTH AFTER INSERT ON TBLUSER
BEGIN
    INSERT OR IGNORE INTO TBLRECAUTH_U (F_UID, F_RECTYPEIDX)
        SELECT NEW.F_UID, F_RECTYPEIDX FROM SYSTBLRECTYPE;
END;
