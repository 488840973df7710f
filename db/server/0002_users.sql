-- System users: operating-system accounts bound to users of the sales system. F_UID is chosen by the
-- data server and is always positive (0 means "never a user"). A domain and login name identify one
-- user without regard to case. F_ULOGINPSWD holds a salted one-way hash (never the password or a
-- reversible form) and is never handed to clients. F_TEAMID 0 means "no team"; it has a default
-- because a member removed from a team is set back to DEFAULT.

CREATE TABLE TBLUSER (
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
    F_TEAMID         INT          NULL DEFAULT 0,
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
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX UX_TBLUSER_LOGIN ON TBLUSER (F_NTDOMAIN, F_ULOGINNAME);
