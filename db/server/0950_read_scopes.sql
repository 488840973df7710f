-- What each user may read of the record tables, and which frames of a range he may open: the data
-- server puts the rule of every table a client statement names into the statement (free selects,
-- frames, reports, statistics, the conditions of writes), so a client sees no row outside the record
-- authorities his PermissionOn answers from. Both tables are the server's own (clients never write
-- them).
--
-- SYSTBLREADSCOPE, one row per (table or view as statements name it, record type):
--   F_RECTYPEIDX  the record type whose browse cells decide (SYSTBLRECTYPE gives its ranges); 0 for
--                 personal rows, which are their user's alone whatever his rights;
--   F_RSKEY       the record id that the access list names (TBLACL.F_RECID): the Self range reads the
--                 records the user is a member of, the Team range those whose owner (F_ISPRIMARY = 1)
--                 is in the user's team;
--   F_RSOWNER     else the column holding the owner's user id: the Self range reads the user's own,
--                 the Team range those whose owner is in the user's team;
--   F_RSMINE      further rows of the user's own range (the assigned-to range of activities, the
--                 personal rows' rule), a condition on the table's own columns with %SELF_UID%;
--   F_RSPUBLIC    rows every user reads (the own company's account), or for the Personal and Public
--                 ranges the rows of the Public range;
--   F_RSADMINALL  administrators read every row (personal rows they keep for every user);
--   F_RSPARENT    for a row of a table that hangs on records (addresses, lines, notes, the access
--   F_RSPARENTKEY list), the record table, its key column and the column of this table naming the
--   F_RSLINK      record: a row whose record is in F_RSPARENT is read when that record is (F_RECTYPEIDX
--                 is the record's type). Rows naming no record of the parent are left to the table's
--                 other rows, and the parent rows of a table are all met (a row hangs on one record).
--                 A table with parent rows only reads every row its records allow.
-- The All range, and ranges that read every row (products, the own company), read the whole table.
-- Team 0 holds the users without a team and is nobody's team. A table with rows of several record
-- types is read where any of them lets a row be read. Names are plain names in upper case.
--
-- SYSTBLQUERYRANGE, one row per frame of one access range: a user without the browse cell of the
-- range is refused the frame (5784). Frames not listed (a record's tabs, pickers, reference lists)
-- open for everyone; their rows are scoped by the tables' rules alone.
--
-- A later business area adds its record tables and views here, and its my/team/all frames.

CREATE TABLE SYSTBLREADSCOPE (
    F_RSTABLE        VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_RECTYPEIDX     INT          NOT NULL CHECK (F_RECTYPEIDX BETWEEN 0 AND 25),
    F_RSKEY          VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_RSOWNER        VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_RSMINE         TEXT         NOT NULL DEFAULT '',
    F_RSPUBLIC       TEXT         NOT NULL DEFAULT '',
    F_RSADMINALL     BIT          NOT NULL DEFAULT 0,
    F_RSPARENT       VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_RSPARENTKEY    VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    F_RSLINK         VARCHAR(64)  NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT)
);

CREATE TABLE SYSTBLQUERYRANGE (
    F_QINAME         VARCHAR(64)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_RECTYPEIDX     INT          NOT NULL,
    F_ACCESSRANGE    INT          NOT NULL
);

-- The rules probe a record's rows of the access list for the user's own row or an owner in his
-- team; this index gives both without reading the list's rows.
CREATE INDEX IX_TBLACL_RECORDUSER ON TBLACL (F_RECID, F_UID, F_ISPRIMARY);

-- Records on an access list, their views alike. Everyone reads the own company's account.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSKEY, F_RSPUBLIC) VALUES
    ('TBLACCOUNT',      1, 'F_ACCID',   'TBLACCOUNT.F_ACCID IN ( SELECT TBLSYSINFO.F_ACCID FROM TBLSYSINFO )'),
    ('VW_ACCOUNT',      1, 'F_ACCID',   'VW_ACCOUNT.F_ACCID IN ( SELECT TBLSYSINFO.F_ACCID FROM TBLSYSINFO )'),
    ('TBLCONTACT',      2, 'F_CNTCTID', ''),
    ('VW_CONTACT',      2, 'F_CNTCTID', ''),
    ('TBLOPPORTUNITY',  3, 'F_OPPID',   ''),
    ('TBLQTLIST',      12, 'F_QTLID',   ''),
    ('TBLSLCNTRCT',    13, 'F_SCID',    ''),
    ('TBLPROPOSAL',    14, 'F_PPSID',   '');

-- Records owned by a column: expense reports by their reporter, activities by their executor (and
-- the activities a user assigned to others are in his assigned-to range).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSOWNER, F_RSMINE) VALUES
    ('TBLEXPNSRPT',    16, 'F_CREATORID', ''),
    ('TBLACTIVITY',     4, 'F_ACTORID',   'F_CREATORID = %SELF_UID% OR F_ACTASSPSNID = %SELF_UID%'),
    ('TBLACTIVITY',     6, 'F_ACTORID',   '');

-- Records of the company ranges and the public templates: whoever holds the browse cell reads them
-- all (products, briefings and public templates are open to every user by the decision table).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX) VALUES
    ('TBLPRODUCT',      7),
    ('VW_PRODUCT',      7),
    ('TBLPRICELIST',    8),
    ('TBLQTTERM',       9),
    ('TBLACCINFO',     10),
    ('VW_ACCINFO',     10),
    ('VW_ACCOUNT_SELF', 17),
    ('TBLSALEMETHOD',  18),
    ('TBLQTLTMPLT',    23),
    ('TBLSCTMPLT',     24),
    ('TBLPPSTMPLT',    25);

-- Personal rows: a private note or attachment is its creator's, a T_P* row its user's, a saved
-- query's criteria its query's owner's. Administrators keep the users' column sets, settings and
-- saved queries.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSMINE, F_RSADMINALL) VALUES
    ('TBLNOTE',         0, 'F_SHAREABLE <> 0 OR F_CREATORID = %SELF_UID%', 0),
    ('TBLATTACHMENT',   0, 'F_SHAREABLE <> 0 OR F_CREATORID = %SELF_UID%', 0),
    ('T_PMISC',         0, 'F_UID = %SELF_UID%', 1),
    ('T_PSCREENSTYLE',  0, 'F_UID = %SELF_UID%', 0),
    ('T_PVIEWFIELD',    0, 'F_UID = %SELF_UID%', 0),
    ('T_PHBUTTON',      0, 'F_UID = %SELF_UID%', 1),
    ('T_PVBUTTON',      0, 'F_UID = %SELF_UID%', 1),
    ('T_PQUERY',        0, 'F_UID = %SELF_UID%', 1),
    ('T_PQRFIELD',      0, 'F_QUERYID IN ( SELECT T_PQUERY.F_QUERYID FROM T_PQUERY WHERE T_PQUERY.F_UID = %SELF_UID% )', 0);

-- Rows that hang on records: read when their record is. The access list, notes, attachments and
-- category values hang on records of several types, one each.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLADDRESS',      1, 'TBLACCOUNT',     'F_ACCID',   'F_ACCID'),
    ('TBLACCIND',       1, 'TBLACCOUNT',     'F_ACCID',   'F_ACCID'),
    ('TBLOPPVSPRD',     3, 'TBLOPPORTUNITY', 'F_OPPID',   'F_OPPID'),
    ('TBLOPPVSCNTCT',   3, 'TBLOPPORTUNITY', 'F_OPPID',   'F_OPPID'),
    ('TBLOPPFORECAST',  3, 'TBLOPPORTUNITY', 'F_OPPID',   'F_OPPID'),
    ('TBLQTITEM',      12, 'TBLQTLIST',      'F_QTLID',   'F_HOSTRECID'),
    ('TBLQTITEM',      13, 'TBLSLCNTRCT',    'F_SCID',    'F_HOSTRECID'),
    ('TBLQTITEM',      14, 'TBLPROPOSAL',    'F_PPSID',   'F_HOSTRECID'),
    ('TBLEXPNSITEM',   16, 'TBLEXPNSRPT',    'F_EPID',    'F_EPID'),
    ('TBLHOTELEPI',    16, 'TBLEXPNSITEM',   'F_EPIID',   'F_EPIID'),
    ('VW_HOTELEPI',    16, 'TBLEXPNSITEM',   'F_EPIID',   'F_EPIID'),
    ('TBLEPIVSCNTCT',  16, 'TBLEXPNSITEM',   'F_EPIID',   'F_EPIID'),
    ('TBLHEPIVSCNTCT', 16, 'TBLHOTELEPI',    'F_HEPITEMID', 'F_HEPITEMID');

WITH parent (F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY) AS (VALUES
    (1, 'TBLACCOUNT', 'F_ACCID'), (2, 'TBLCONTACT', 'F_CNTCTID'), (3, 'TBLOPPORTUNITY', 'F_OPPID'),
    (12, 'TBLQTLIST', 'F_QTLID'), (13, 'TBLSLCNTRCT', 'F_SCID'), (14, 'TBLPROPOSAL', 'F_PPSID')),
hosted (F_RSTABLE, F_RSLINK) AS (VALUES
    ('TBLACL', 'F_RECID'), ('TBLNOTE', 'F_HOSTRECID'), ('TBLATTACHMENT', 'F_HOSTRECID'), ('TBLRECCAT', 'F_HOSTRECID'))
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK)
SELECT hosted.F_RSTABLE, parent.F_RECTYPEIDX, parent.F_RSPARENT, parent.F_RSPARENTKEY, hosted.F_RSLINK
FROM hosted CROSS JOIN parent;

INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLNOTE',         4, 'TBLACTIVITY',    'F_ACTID',   'F_HOSTRECID'),
    ('TBLNOTE',        16, 'TBLEXPNSRPT',    'F_EPID',    'F_HOSTRECID'),
    ('TBLATTACHMENT',   4, 'TBLACTIVITY',    'F_ACTID',   'F_HOSTRECID'),
    ('TBLATTACHMENT',  16, 'TBLEXPNSRPT',    'F_EPID',    'F_HOSTRECID'),
    ('TBLRECCAT',       4, 'TBLACTIVITY',    'F_ACTID',   'F_HOSTRECID'),
    ('TBLRECCAT',      16, 'TBLEXPNSRPT',    'F_EPID',    'F_HOSTRECID');

-- The frames of one range (ranges: 2, 3, 4 my, my team's, all; activities 5, 6, 7, 8 my, assigned,
-- my team's, all).
INSERT INTO SYSTBLQUERYRANGE (F_QINAME, F_RECTYPEIDX, F_ACCESSRANGE) VALUES
    ('AccountMyAccount',             1, 2),
    ('AccountMyTeamAccount',         1, 3),
    ('AccountAllAccount',            1, 4),
    ('ContactMyContact',             2, 2),
    ('ContactMyTeamContact',         2, 3),
    ('ContactAllContact',            2, 4),
    ('OpportunityMyOpportunity',     3, 2),
    ('OpportunityMyTeamOpportunity', 3, 3),
    ('OpportunityAllOpportunity',    3, 4),
    ('MyProductAnalize',             3, 2),
    ('MyTeamProductAnalize',         3, 3),
    ('AllProductAnalize',            3, 4),
    ('QuoteMyQuote',                12, 2),
    ('QuoteMyTeamQuote',            12, 3),
    ('QuoteAllQuote',               12, 4),
    ('ContractMyContract',          13, 2),
    ('ContractMyTeamContract',      13, 3),
    ('ContractAllContract',         13, 4),
    ('ProposalMyProposal',          14, 2),
    ('ProposalMyTeamProposal',      14, 3),
    ('ProposalAllProposal',         14, 4),
    ('ExpenseMyExpenseReport',      16, 2),
    ('ExpenseMyTeamExpenseReport',  16, 3),
    ('ExpenseAllExpenseReport',     16, 4),
    ('ActivityMyActivity',           4, 5),
    ('ActivityMyAssignedActivity',   4, 6),
    ('ActivityMyTeamActivity',       4, 7),
    ('ActivityAllActivity',          4, 8);
