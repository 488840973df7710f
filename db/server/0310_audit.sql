-- Audit rules and the audit trail of submitted documents. The audited documents themselves (price
-- lists, quotations, contracts, proposals, expense reports) carry their audit columns in their own
-- tables; what is here is the rule side and the per-record trail.
--
-- TURAUDITOPINION: the opinions an auditor can give; the trail's default (0, no opinion yet) has a
-- row because displays join the trail to this table.
-- TBLAUDITRULE: one row per rule; its name and description are copied onto a record when it is
-- submitted, so the description is no longer than the record's copy of it.
-- TBLARNODE: the nodes of a rule, two levels: steps (F_NODETYPE 65537) whose parent is the rule's
-- id, and auditors (131072) whose parent is a step and whose F_ADTPSNID is the auditor's user id.
-- A user sits at most once in a step. Deleting a rule or a step takes the nodes under it along,
-- because the parent column points at two tables and cannot carry a foreign key.
-- TBLAOPNODE: a record's trail, a copy of its rule's nodes made at submission, with the decision
-- columns: the opinion, the time and comment of the last decision and how many decisions the node
-- has received (NULL counts as none). Only the data server writes it; it goes with its record.

CREATE TABLE TURAUDITOPINION (
    F_AUDITOPIDX     INTEGER      PRIMARY KEY,
    F_AUDITOPINION   VARCHAR(32)  NOT NULL COLLATE NOCASE
);

INSERT INTO TURAUDITOPINION (F_AUDITOPIDX, F_AUDITOPINION) VALUES
    (0, 'Unknown'),
    (1, 'Approve'),
    (2, 'Reject');

CREATE TABLE TBLAUDITRULE (
    F_AUDITRULEID    VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_ARNAME         VARCHAR(64)  NOT NULL CHECK (F_ARNAME <> '') COLLATE NOCASE,
    F_DESCRIPT       VARCHAR(255) NULL COLLATE NOCASE,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime')),
    F_MRMPSNID       INT          NULL,
    F_MRMTIME        DATETIME     NULL,
    F_MDFCOUNT       INT          NOT NULL DEFAULT 0
);

CREATE TABLE TBLARNODE (
    F_ARNODEID       VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_PNODEID        VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_NODETYPE       INT          NOT NULL CHECK (F_NODETYPE IN (65537, 131072)),
    F_NODENAME       VARCHAR(64)  NULL COLLATE NOCASE,
    F_SEQUENCENO     INT          NOT NULL DEFAULT 0,
    F_ADTPSNID       INT          NULL CHECK (F_NODETYPE <> 131072 OR F_ADTPSNID > 0),
    F_DESCRIPT       VARCHAR(255) NULL COLLATE NOCASE
);
CREATE INDEX IX_TBLARNODE_PARENT ON TBLARNODE (F_PNODEID);
CREATE UNIQUE INDEX UX_TBLARNODE_AUDITOR ON TBLARNODE (F_PNODEID, F_ADTPSNID) WHERE F_NODETYPE = 131072;

CREATE TRIGGER TR_TBLAUDITRULE_NODES AFTER DELETE ON TBLAUDITRULE
BEGIN
    DELETE FROM TBLARNODE WHERE F_PNODEID = OLD.F_AUDITRULEID;
END;

CREATE TRIGGER TR_TBLARNODE_CHILDREN AFTER DELETE ON TBLARNODE
BEGIN
    DELETE FROM TBLARNODE WHERE F_PNODEID = OLD.F_ARNODEID;
END;

CREATE TABLE TBLAOPNODE (
    F_RECID          VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_RECTYPEIDX     INT          NOT NULL,
    F_ARNODEID       VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_PNODEID        VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_NODETYPE       INT          NOT NULL,
    F_NODENAME       VARCHAR(64)  NULL COLLATE NOCASE,
    F_SEQUENCENO     INT          NOT NULL DEFAULT 0,
    F_ADTPSNID       INT          NULL,
    F_AUDITOPIDX     INT          NOT NULL DEFAULT 0 REFERENCES TURAUDITOPINION (F_AUDITOPIDX),
    F_AUDITTIME      DATETIME     NULL,
    F_DESCRIPT       VARCHAR(255) NULL COLLATE NOCASE,
    F_REVISION       INT          NULL,
    PRIMARY KEY (F_RECID, F_ARNODEID)
);
CREATE INDEX IX_TBLAOPNODE_STEP ON TBLAOPNODE (F_RECID, F_PNODEID);
CREATE INDEX IX_TBLAOPNODE_AUDITOR ON TBLAOPNODE (F_ADTPSNID);
