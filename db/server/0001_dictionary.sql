-- The data dictionary the data server loads once per start: one row per table it may touch
-- (SYSTBLCONTENT), the record types and their authority layout (SYSTBLRECTYPE), and the named
-- frames, reports and statistics whose SQL lives in rows (SYSTBLQUERYINFO, SYSTBLREPORTINFO,
-- SYSTBLSTATINFO). Names compare without regard to case, as the programs look them up that way.
-- Every column the loader reads is NOT NULL: a NULL would fail the whole dictionary load.

CREATE TABLE SYSTBLCONTENT (
    F_TBLID          INT          NOT NULL PRIMARY KEY,
    F_TBLNAME        VARCHAR(64)  NOT NULL COLLATE NOCASE UNIQUE,
    F_ENTITYNAME     VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_ENTITYID       INT          NOT NULL DEFAULT 0,
    F_RECIDFIELD     VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_SHARECTRL      BIT          NOT NULL DEFAULT 0,
    F_LOCKCTRL       BIT          NOT NULL DEFAULT 0,
    F_AUDITCTRL      BIT          NOT NULL DEFAULT 0,
    F_CANBELOCKED    BIT          NOT NULL DEFAULT 0,
    F_TRACECREATING  BIT          NOT NULL DEFAULT 0,
    F_TRACEUPDATING  BIT          NOT NULL DEFAULT 0,
    F_HASFILE        BIT          NOT NULL DEFAULT 0,
    F_URENUMTBL      BIT          NOT NULL DEFAULT 0,
    F_UCENUMTBL      BIT          NOT NULL DEFAULT 0,
    F_PCENUMTBL      BIT          NOT NULL DEFAULT 0,
    F_ATTNOTE        BIT          NOT NULL DEFAULT 0,
    F_ATTATTACH      BIT          NOT NULL DEFAULT 0,
    F_ATTQUOTE       BIT          NOT NULL DEFAULT 0,
    F_ATTCDNODE      BIT          NOT NULL DEFAULT 0,
    F_CATEGORY       BIT          NOT NULL DEFAULT 0,
    F_UPSELECT       BIT          NOT NULL DEFAULT 0,
    F_UPNEW          BIT          NOT NULL DEFAULT 0,
    F_UPUPDATE       BIT          NOT NULL DEFAULT 0,
    F_UPDELETE       BIT          NOT NULL DEFAULT 0,
    F_UUSELECT       BIT          NOT NULL DEFAULT 0,
    F_UUNEW          BIT          NOT NULL DEFAULT 0,
    F_UUUPDATE       BIT          NOT NULL DEFAULT 0,
    F_UUDELETE       BIT          NOT NULL DEFAULT 0,
    F_PSNLTBL        BIT          NOT NULL DEFAULT 0
);

-- Record types occupy the slots 1 to 25 of the authority words.
CREATE TABLE SYSTBLRECTYPE (
    F_RECTYPEIDX     INT          NOT NULL PRIMARY KEY CHECK (F_RECTYPEIDX BETWEEN 1 AND 25),
    F_RECTYPENAME    VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_MASTERTABLE    VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_RECBITSMASK    INT          NOT NULL DEFAULT 0
);

-- Server frames: F_QI_Select_Source is the select list with its FROM; the two conditions may be
-- empty but never NULL.
CREATE TABLE SYSTBLQUERYINFO (
    F_QINAME              VARCHAR(64) NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_QIID                INT         NOT NULL,
    F_QI_Select_Source    TEXT        NOT NULL DEFAULT '',
    F_QI_InnerCondition   TEXT        NOT NULL DEFAULT '',
    F_QI_MRIDCondition    TEXT        NOT NULL DEFAULT ''
);

CREATE TABLE SYSTBLREPORTINFO (
    F_ReportName     VARCHAR(64)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_SelectFields   TEXT         NOT NULL DEFAULT '',
    F_FromSource     TEXT         NOT NULL DEFAULT '',
    F_GroupField     VARCHAR(255) NOT NULL DEFAULT '' COLLATE NOCASE
);

CREATE TABLE SYSTBLSTATINFO (
    F_StatisticName  VARCHAR(64)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_SelectFields   TEXT         NOT NULL DEFAULT '',
    F_FromSource     TEXT         NOT NULL DEFAULT '',
    F_GroupField     VARCHAR(255) NOT NULL DEFAULT '' COLLATE NOCASE
);
