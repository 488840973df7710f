-- Categories: the category types, the categories users define per type, the values of a category,
-- and the keys of an assignment (TBLRECCAT of 0320) to the category and value it names; the frames
-- that list categories and the records by category; what a user reads of them; the first
-- administrator's category cells.
--
-- A category's name is unique within its type and a value's within its category (letter case not
-- counted, as the columns compare), kept by the database, so that two sessions that test a name
-- and then write it cannot both succeed, and a changed name is held to the rule as a new one is.
-- A category's values go with it (ON DELETE CASCADE); an assignment refers to its category and
-- value by keys without a delete action, so that a category or value a record uses cannot be
-- deleted and the data server's "is this record referenced?" finds the assignments.
--
-- TURCATTYPE holds the six kinds of record a category classifies, named in both languages; the
-- pickers also accept kinds 7 and 8, which have no row (a category of them cannot be made). The
-- types are the system's own: the reference-tables screen does not list them.

CREATE TABLE TURCATTYPE (
    F_CATTYPEIDX     INTEGER      PRIMARY KEY,
    F_CATTYPECNAME   VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_CATTYPEENAME   VARCHAR(32)  NOT NULL COLLATE NOCASE
);
INSERT INTO TURCATTYPE (F_CATTYPEIDX, F_CATTYPECNAME, F_CATTYPEENAME) VALUES
    (1, '销售机会', 'Opportunity'), (2, '客户', 'Account'), (3, '联系人', 'Contact'),
    (4, '报价单', 'Quote'), (5, '建议书', 'Proposal'), (6, '合同', 'Contract');

-- F_UID is the user who made the category (a personal one, F_ISPUBLIC 0, is his alone).
CREATE TABLE TBLCATEGORY (
    F_CATID          VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_UID            INT          NOT NULL,
    F_ISPUBLIC       BIT          NOT NULL DEFAULT 1,
    F_CATNAME        VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_CATTYPEIDX     SMALLINT     NOT NULL REFERENCES TURCATTYPE (F_CATTYPEIDX),
    F_CATCOMMENTS    TEXT         NULL COLLATE NOCASE
);
CREATE UNIQUE INDEX UX_TBLCATEGORY_NAME ON TBLCATEGORY (F_CATTYPEIDX, F_CATNAME);
CREATE INDEX IX_TBLCATEGORY_UID ON TBLCATEGORY (F_UID);

CREATE TABLE TBLCATVALUE (
    F_CVID           VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_CATID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLCATEGORY (F_CATID) ON DELETE CASCADE,
    F_CATVALUE       VARCHAR(64)  NOT NULL COLLATE NOCASE
);
CREATE UNIQUE INDEX UX_TBLCATVALUE_VALUE ON TBLCATVALUE (F_CATID, F_CATVALUE);

-- The assignments gain their keys. No category existed before this step, so an assignment made
-- before it names none and goes. SQLite adds no key to a table that exists: the table is built
-- again beside the old one, filled from it, and takes its place with its index (no view or trigger
-- names it).
DELETE FROM TBLRECCAT WHERE F_CATID NOT IN (SELECT F_CATID FROM TBLCATEGORY);

CREATE TABLE TBLRECCAT_KEYED (
    F_HOSTRECID      VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_CATID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLCATEGORY (F_CATID),
    F_CVID           VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLCATVALUE (F_CVID),
    F_COMMENTS       TEXT         NULL COLLATE NOCASE,
    PRIMARY KEY (F_HOSTRECID, F_CATID)
);

INSERT INTO TBLRECCAT_KEYED (F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS)
SELECT F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS FROM TBLRECCAT;

DROP TABLE TBLRECCAT;

ALTER TABLE TBLRECCAT_KEYED RENAME TO TBLRECCAT;

CREATE INDEX IX_TBLRECCAT_CATID ON TBLRECCAT (F_CATID);

-- The value key is probed when a value is deleted.
CREATE INDEX IX_TBLRECCAT_CVID ON TBLRECCAT (F_CVID);

-- The categories of a record (106-708) name their category and value.
UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = 'SELECT * FROM (
    SELECT R.*, C.F_CATNAME AS CAT_NAME, V.F_CATVALUE
    FROM TBLRECCAT AS R
      LEFT JOIN TBLCATEGORY AS C ON C.F_CATID = R.F_CATID
      LEFT JOIN TBLCATVALUE AS V ON V.F_CVID = R.F_CVID
) AS Q'
WHERE F_QBNAME = 'CategoryValue';

-- The lists of categories share one select with the type's names: the public categories of a type
-- for the pickers (4; its master record, where one is given, is the type, compared as the text it
-- is sent as), the user's own (1409) and the public ones (1410).
INSERT INTO SYSTBLQUERYBODY (F_QBNAME, F_QB_Select_Source) VALUES
    ('Category', 'SELECT * FROM (
    SELECT C.*, T.F_CATTYPECNAME AS CATTYPE_CNAME, T.F_CATTYPEENAME AS CATTYPE_ENAME
    FROM TBLCATEGORY AS C
      LEFT JOIN TURCATTYPE AS T ON T.F_CATTYPEIDX = C.F_CATTYPEIDX
) AS Q');

INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('AvailableCategory',      4,    '', '', 'CAST(F_CATTYPEIDX AS VARCHAR(8)) = %MASTERRECID%'),
    ('CategoryMyCategory',     1409, '', '', ''),
    ('CategoryPublicCategory', 1410, '', '', '');

INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('AvailableCategory',      'Category', NULL, 'F_ISPUBLIC = 1'),
    ('CategoryMyCategory',     'Category', NULL, 'F_UID = %SELF_UID%'),
    ('CategoryPublicCategory', 'Category', NULL, 'F_ISPUBLIC = 1');

-- Every member of the two families takes its body and filter again (as 0920 writes them).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME IN ('CategoryValue', 'Category'));

UPDATE SYSTBLQUERYINFO
SET F_QI_InnerCondition = (
        SELECT CASE
                 WHEN COALESCE(S.F_QS_Condition, '') = '' THEN M.F_QM_Filter
                 WHEN M.F_QM_Filter = '' THEN S.F_QS_Condition
                 ELSE S.F_QS_Condition || ' AND ' || M.F_QM_Filter
               END
        FROM SYSTBLQUERYMEMBER AS M
          LEFT JOIN SYSTBLQUERYSCOPE AS S ON S.F_QSNAME = M.F_QSNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME IN ('CategoryValue', 'Category'));

-- The records by category (1401-1403): one row per assignment, with the record's columns as the
-- record's own lists give them (the family's select as it is now) and the category's. A record
-- comes once, through its owner's row of the access list.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition)
SELECT 'Category' || B.F_QBNAME,
       CASE B.F_QBNAME WHEN 'Opportunity' THEN 1401 WHEN 'Account' THEN 1402 ELSE 1403 END,
       'SELECT * FROM (
    SELECT H.*, R.F_CATID, C.F_CATNAME AS CAT_NAME, R.F_CVID, V.F_CATVALUE, R.F_COMMENTS
    FROM (' || B.F_QB_Select_Source || ') AS H
      INNER JOIN TBLRECCAT AS R ON R.F_HOSTRECID = H.'
           || CASE B.F_QBNAME WHEN 'Opportunity' THEN 'F_OPPID' WHEN 'Account' THEN 'F_ACCID' ELSE 'F_CNTCTID' END || '
      LEFT JOIN TBLCATEGORY AS C ON C.F_CATID = R.F_CATID
      LEFT JOIN TBLCATVALUE AS V ON V.F_CVID = R.F_CVID
) AS Q',
       'ACL_ISPRIMARY = 1', ''
FROM SYSTBLQUERYBODY AS B
WHERE B.F_QBNAME IN ('Opportunity', 'Account', 'Contact');

-- What a user reads (0950's columns): a category of type 19 by its owner in F_UID, the public
-- ones (F_ISPUBLIC 1) by the public range; a value with its category; the types everyone.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSOWNER, F_RSPUBLIC) VALUES
    ('TBLCATEGORY', 19, 'F_UID', 'TBLCATEGORY.F_ISPUBLIC = 1');
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLCATVALUE', 19, 'TBLCATEGORY', 'F_CATID', 'F_CATID');
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX) VALUES
    ('TURCATTYPE', 19);

-- The first administrator (the database owner) keeps the categories, as 1300 gives him the other
-- types: every cell the record type has.
UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX = 19
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);
