-- Teams, roles and the rights words: the tables the session state reads to know each user's team,
-- roles and record authorities, and the access list of shared records.
--
-- TBLTEAM: team 0 stands for "no team" (users and joins refer to it), team 1 is the administrative
-- team that is never deleted; lists show F_TEAMID > 0. F_PTEAMID is the parent team.
-- TBLROLE: one row per role, keyed by the role's single bit (at most 31 roles); read through VW_ROLE.
-- TBLRECAUTH_U / TBLRECAUTH_R: one authority word per user (role) and record type. Every user and
-- every role has exactly one row for each record type of SYSTBLRECTYPE: the triggers below create
-- them when a user, a role or a record type is added, and writers only ever update them. Rows go
-- with their user or role.
-- TBLACL: one row per (record, user) on the access list of a shared record; F_ISPRIMARY = 1 marks
-- the one owner. A member's rights default to set: membership is what the owner grants, and the
-- record authorities still decide what each member may do.

CREATE TABLE TBLTEAM (
    F_TEAMID         INT          NOT NULL PRIMARY KEY CHECK (F_TEAMID >= 0),
    F_TEAMNAME       VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_TEAMDESCRIPT   VARCHAR(255) NULL COLLATE NOCASE,
    F_TEAMHEADID     INT          NULL REFERENCES TBLUSER (F_UID),
    F_PTEAMID        INT          NULL REFERENCES TBLTEAM (F_TEAMID),
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);

INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME, F_TEAMDESCRIPT) VALUES
    (0, '(No team)', 'Users who belong to no team'),
    (1, 'Administration', 'The administrative team');

CREATE TABLE TBLROLE (
    F_RMASK          INT          NOT NULL PRIMARY KEY
                     CHECK (F_RMASK > 0 AND (F_RMASK & (F_RMASK - 1)) = 0),
    F_RNAME          VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_RDESCRIPT      VARCHAR(255) NULL COLLATE NOCASE,
    F_RMODULEAUTH    INT          NOT NULL DEFAULT 0,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);

CREATE VIEW VW_ROLE AS
SELECT R.F_RMASK, R.F_RNAME, R.F_RDESCRIPT, R.F_RMODULEAUTH,
       C.F_ULOGINNAME AS CREATOR_LOGINNAME, R.F_CREATTIME,
       M.F_ULOGINNAME AS MRMPSN_LOGINNAME, R.F_MRMTIME, R.F_MDFCOUNT
FROM TBLROLE AS R
    LEFT JOIN TBLUSER AS C ON C.F_UID = R.F_CREATORID
    LEFT JOIN TBLUSER AS M ON M.F_UID = R.F_MRMPSNID;

CREATE TABLE TBLRECAUTH_R (
    F_RMASK          INT          NOT NULL REFERENCES TBLROLE (F_RMASK) ON DELETE CASCADE,
    F_RECTYPEIDX     INT          NOT NULL CHECK (F_RECTYPEIDX BETWEEN 1 AND 25),
    F_RRECAUTH       INT          NOT NULL DEFAULT 0,
    PRIMARY KEY (F_RMASK, F_RECTYPEIDX)
);

CREATE TABLE TBLRECAUTH_U (
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_RECTYPEIDX     INT          NOT NULL CHECK (F_RECTYPEIDX BETWEEN 1 AND 25),
    F_RRECAUTH       INT          NOT NULL DEFAULT 0,
    F_ARECAUTH       INT          NOT NULL DEFAULT 0,
    F_AUDITRULEID    VARCHAR(36)  NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_RECTYPEIDX)
);

CREATE TRIGGER TR_TBLUSER_RECAUTH AFTER INSERT ON TBLUSER
BEGIN
    INSERT OR IGNORE INTO TBLRECAUTH_U (F_UID, F_RECTYPEIDX)
        SELECT NEW.F_UID, F_RECTYPEIDX FROM SYSTBLRECTYPE;
END;

CREATE TRIGGER TR_TBLROLE_RECAUTH AFTER INSERT ON TBLROLE
BEGIN
    INSERT OR IGNORE INTO TBLRECAUTH_R (F_RMASK, F_RECTYPEIDX)
        SELECT NEW.F_RMASK, F_RECTYPEIDX FROM SYSTBLRECTYPE;
END;

CREATE TRIGGER TR_SYSTBLRECTYPE_RECAUTH AFTER INSERT ON SYSTBLRECTYPE
BEGIN
    INSERT OR IGNORE INTO TBLRECAUTH_U (F_UID, F_RECTYPEIDX)
        SELECT F_UID, NEW.F_RECTYPEIDX FROM TBLUSER;
    INSERT OR IGNORE INTO TBLRECAUTH_R (F_RMASK, F_RECTYPEIDX)
        SELECT F_RMASK, NEW.F_RECTYPEIDX FROM TBLROLE;
END;

CREATE TABLE TBLACL (
    F_RECID          VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID),
    F_ISPRIMARY      BIT          NOT NULL DEFAULT 0,
    F_SELECT         BIT          NOT NULL DEFAULT 1,
    F_NEW            BIT          NOT NULL DEFAULT 1,
    F_UPDATE         BIT          NOT NULL DEFAULT 1,
    F_DELETE         BIT          NOT NULL DEFAULT 1,
    F_AUDIT          BIT          NOT NULL DEFAULT 1,
    PRIMARY KEY (F_RECID, F_UID)
);

-- A record has at most one owner.
CREATE UNIQUE INDEX UX_TBLACL_OWNER ON TBLACL (F_RECID) WHERE F_ISPRIMARY = 1;
CREATE INDEX IX_TBLACL_UID ON TBLACL (F_UID);
