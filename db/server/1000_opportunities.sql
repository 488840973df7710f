-- Opportunities, sales methods and forecasts: the opportunity's close reason and user-defined text,
-- the quotas of the members of the sales organisation per method and stage, who manages quotas and
-- forecasts, the forecast snapshots with their values per period, and the small lists the screens
-- offer (influences, close reasons, contact roles) with their reference rows.
--
-- Members of the sales organisation are numbered by kind (F_UTYPE 1 user, 2 team, 3 company; the
-- company is F_UID -1): a quota row or a snapshot names a user, a team or the company by the same
-- column, so F_UID refers to no one table and has no key.

ALTER TABLE TBLOPPORTUNITY ADD COLUMN F_OCLSRDESCRIPT VARCHAR(64) NULL COLLATE NOCASE;
ALTER TABLE TBLOPPORTUNITY ADD COLUMN F_OPPUSERDEFINE VARCHAR(64) NULL COLLATE NOCASE;

-- A member's quota of one stage of one method. The rows go with their stage and their method; the
-- stage rows of a method and the quota rows are no reason to keep either.
CREATE TABLE TBLSALEQUOTA (
    F_UID            INT          NOT NULL,
    F_UTYPE          INT          NOT NULL CHECK (F_UTYPE IN (1, 2, 3)),
    F_SSTAGEIDX      INT          NOT NULL REFERENCES TBLSALESTAGE (F_SSTAGEIDX) ON DELETE CASCADE,
    F_SMETHODIDX     INT          NOT NULL REFERENCES TBLSALEMETHOD (F_SMETHODIDX) ON DELETE CASCADE,
    F_QUOTA          MONEY        NULL,
    F_USERQUOTA      MONEY        NULL,
    F_SELFMODIFY     BIT          NOT NULL DEFAULT 0,
    PRIMARY KEY (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX)
);
CREATE INDEX IX_TBLSALEQUOTA_STAGE ON TBLSALEQUOTA (F_SSTAGEIDX, F_UTYPE, F_UID);
CREATE INDEX IX_TBLSALEQUOTA_METHOD ON TBLSALEQUOTA (F_SMETHODIDX);

-- Who manages the quotas (F_MNGTEAM, F_MNGALLMEMBER) and the forecasts (F_MNGTEAMFC, F_MNGALLMBFC) of
-- a team, or of the whole company (F_TEAMID -1); rows of team 0 are not read. A team is named
-- without a key, as the company is; the rows go with their user. The first administrator manages
-- the company.
CREATE TABLE TBLSLQTAUTH (
    F_UID            INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_TEAMID         INT          NOT NULL,
    F_MNGTEAM        BIT          NOT NULL DEFAULT 0,
    F_MNGALLMEMBER   BIT          NOT NULL DEFAULT 0,
    F_MNGTEAMFC      BIT          NOT NULL DEFAULT 0,
    F_MNGALLMBFC     BIT          NOT NULL DEFAULT 0,
    PRIMARY KEY (F_UID, F_TEAMID)
);

INSERT INTO TBLSLQTAUTH (F_UID, F_TEAMID, F_MNGTEAM, F_MNGALLMEMBER, F_MNGTEAMFC, F_MNGALLMBFC)
SELECT F_UID, -1, 1, 1, 1, 1 FROM TBLUSER WHERE F_ISDBO = 1;

-- A forecast snapshot of one member: its value kind (F_OFCSDATATYPE 1 forecast value, 2 number of
-- opportunities), its period kind (F_OFCSDURATYPE 1 month, 2 quarter, 3 year), its day and its
-- revision of that day (the next one is the highest of the day, member and kinds plus one; two
-- snapshots never share one).
CREATE TABLE TBLOPPFCSTAT (
    F_OFCSID         VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_UID            INT          NOT NULL,
    F_UTYPE          INT          NOT NULL CHECK (F_UTYPE IN (1, 2, 3)),
    F_OFCSDATATYPE   INT          NOT NULL CHECK (F_OFCSDATATYPE IN (1, 2)),
    F_OFCSDURATYPE   INT          NOT NULL CHECK (F_OFCSDURATYPE IN (1, 2, 3)),
    F_OFCSDATE       DATETIME     NOT NULL,
    F_REVISION       INT          NOT NULL DEFAULT 1,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX UX_TBLOPPFCSTAT_REVISION
    ON TBLOPPFCSTAT (F_UID, F_UTYPE, F_OFCSDATATYPE, F_OFCSDURATYPE, F_OFCSDATE, F_REVISION);

-- One value of a snapshot per period (F_OFCSDURATION: a month yyyymm, a quarter yyyy * 100 + 30 + q,
-- a year yyyy * 100); the values go with their snapshot.
CREATE TABLE TBLOFCSITEM (
    F_OFCSID         VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLOPPFCSTAT (F_OFCSID) ON DELETE CASCADE,
    F_OFCSDURATION   INT          NOT NULL,
    F_REVENUE        MONEY        NULL,
    F_OPPCOUNT       INT          NULL,
    PRIMARY KEY (F_OFCSID, F_OFCSDURATION)
);

-- How much a contact weighs in an opportunity's decision.
CREATE TABLE TURINFLUENCE (
    F_INFIDX         INTEGER      PRIMARY KEY,
    F_INFLUENCE      VARCHAR(32)  NOT NULL COLLATE NOCASE
);
INSERT INTO TURINFLUENCE (F_INFIDX, F_INFLUENCE) VALUES
    (1, 'Decision maker'), (2, 'Strong'), (3, 'Some'), (4, 'Little'), (5, 'None');

INSERT INTO TURCLUESRC (F_CLUESRCDESCRIPT)
SELECT 'Advertisement' WHERE NOT EXISTS (SELECT 1 FROM TURCLUESRC)
UNION ALL SELECT 'Referral' WHERE NOT EXISTS (SELECT 1 FROM TURCLUESRC)
UNION ALL SELECT 'Trade show' WHERE NOT EXISTS (SELECT 1 FROM TURCLUESRC)
UNION ALL SELECT 'Web site' WHERE NOT EXISTS (SELECT 1 FROM TURCLUESRC)
UNION ALL SELECT 'Telephone enquiry' WHERE NOT EXISTS (SELECT 1 FROM TURCLUESRC)
UNION ALL SELECT 'Existing customer' WHERE NOT EXISTS (SELECT 1 FROM TURCLUESRC);

-- The suggestions for an opportunity's close reason and a contact's role in it: shared rows
-- (F_UID -1) and a user's own.
CREATE TABLE TPCOPPCLSRSN (
    F_UID            INT          NOT NULL,
    F_OCLSRDESCRIPT  VARCHAR(64)  NOT NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_OCLSRDESCRIPT)
);
INSERT INTO TPCOPPCLSRSN (F_UID, F_OCLSRDESCRIPT) VALUES
    (-1, 'Won: best offer'), (-1, 'Won: relationship'), (-1, 'Lost: price'), (-1, 'Lost: to a competitor'),
    (-1, 'Lost: no decision'), (-1, 'Withdrawn'),
    (-1, '赢单：方案最优'), (-1, '赢单：客户关系'), (-1, '丢单：价格'), (-1, '丢单：竞争对手'),
    (-1, '丢单：未决策'), (-1, '撤销');

CREATE TABLE TPCOPPCNTCTROLE (
    F_UID            INT          NOT NULL,
    F_ROLE           VARCHAR(32)  NOT NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_ROLE)
);
INSERT INTO TPCOPPCNTCTROLE (F_UID, F_ROLE) VALUES
    (-1, 'Decision maker'), (-1, 'Evaluator'), (-1, 'Influencer'), (-1, 'User'), (-1, 'Purchaser'),
    (-1, '决策者'), (-1, '评估者'), (-1, '影响者'), (-1, '使用者'), (-1, '采购者');
