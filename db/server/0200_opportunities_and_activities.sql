-- The record tables the data server's general writes treat specially: opportunities (shared, with
-- an owner row in TBLACL and one forecast row per member), the members' forecasts, and activities
-- (only their executor may update them). Only the columns the server itself reads or writes are
-- declared here, with the stamp sets their dictionary rows (0110) switch on; the business screens
-- add their own columns in later steps. Every non-key column has a default or allows NULL, because the
-- server inserts forecast rows with their keys only.

CREATE TABLE TBLOPPORTUNITY (
    F_OPPID          VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_OPPNAME        VARCHAR(128) NOT NULL DEFAULT '' COLLATE NOCASE,
    F_ACCID          VARCHAR(36)  NULL COLLATE NOCASE,
    F_OPPCLSDATE     DATETIME     NULL,
    F_OPPREVENUE     MONEY        NULL,
    F_SHARED         BIT          NOT NULL DEFAULT 0,
    F_LOCKED         BIT          NOT NULL DEFAULT 0,
    F_ABANDONED      BIT          NOT NULL DEFAULT 0,
    F_AUDITSTIDX     INT          NOT NULL DEFAULT 0,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);

-- A forecast row goes with its opportunity and its user.
CREATE TABLE TBLOPPFORECAST (
    F_OPPID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLOPPORTUNITY (F_OPPID) ON DELETE CASCADE,
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_OFCSIGNAL      BIT          NOT NULL DEFAULT 0,
    F_OFCTIME        DATETIME     NULL,
    F_OFCCURRIDX     INT          NULL,
    F_OFCREVENUE     MONEY        NULL,
    F_OFCEXRATE      DOUBLE       NULL,
    F_OFCPRBBLT      INT          NULL,
    PRIMARY KEY (F_OPPID, F_UID)
);

-- F_ACTASSTYPEIDX: 1 self-created, 2 handed over, 3 assigned. F_ACTORID is the executor.
CREATE TABLE TBLACTIVITY (
    F_ACTID          VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_ACTNAME        VARCHAR(128) NOT NULL DEFAULT '' COLLATE NOCASE,
    F_ACTORID        INT          NOT NULL DEFAULT 0,
    F_ACTASSTYPEIDX  INT          NOT NULL DEFAULT 1,
    F_ACTASSPSNID    INT          NULL,
    F_OPPID          VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLOPPORTUNITY (F_OPPID),
    F_ACTESDATE      DATETIME     NULL,
    F_ACTCOMPLETED   BIT          NOT NULL DEFAULT 0,
    F_LOCKED         BIT          NOT NULL DEFAULT 0,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);

CREATE INDEX IX_TBLACTIVITY_ACTORID ON TBLACTIVITY (F_ACTORID);
