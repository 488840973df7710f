-- The contract payments by account, the account assets by account, the survey results of service
-- requests, and the scores of categories, with the report and statistic definitions that print them.
--
-- TBLSRVSURVEY: the answers of a request's satisfaction survey, one row per question, with the score
-- reached and the highest score the question allows; they go with their request (ON DELETE CASCADE)
-- and are read with it.
-- TBLCATEGORY.F_CATCOEFFICIENT: how much a category weighs; TBLCATVALUE.F_CATVSCORE: what a value of
-- it scores. A record earns coefficient times score in a category (Null when either is unset).
-- Service requests are a seventh kind of record a category classifies; their assignments are read
-- with their request.
--
-- Each definition reads its records through the tables' read rules, so every user sees only the
-- records of his scope; the caller's frame adds its own filter on the columns its scope names
-- (ACL_UID, ACL_ISPRIMARY, PRIM_TEAMID, F_ABANDONED).

CREATE TABLE TBLSRVSURVEY (
    F_SRSID          VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_SRID           VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLSRVREQ (F_SRID) ON DELETE CASCADE,
    F_SEQUENCENO     INT          NULL,
    F_QUESTION       VARCHAR(255) NULL COLLATE NOCASE,
    F_SCOREVALUE     DOUBLE       NULL,
    F_SCORETOTAL     DOUBLE       NULL,
    F_COMMENTS       TEXT         NULL COLLATE NOCASE
);
CREATE INDEX IX_TBLSRVSURVEY_SRID ON TBLSRVSURVEY (F_SRID);

ALTER TABLE TBLCATEGORY ADD COLUMN F_CATCOEFFICIENT DOUBLE NULL DEFAULT 1;
ALTER TABLE TBLCATVALUE ADD COLUMN F_CATVSCORE DOUBLE NULL;

INSERT INTO TURCATTYPE (F_CATTYPEIDX, F_CATTYPECNAME, F_CATTYPEENAME) VALUES (7, '服务请求', 'Service request');

-- The dictionary: survey answers are rows of their request every user may write.
WITH added (N, F_TBLNAME, F_ENTITYNAME, F_RECIDFIELD) AS (VALUES
    (1, 'TBLSRVSURVEY', 'Service request surveys', 'F_SRSID'))
INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD,
    F_SHARECTRL, F_LOCKCTRL, F_AUDITCTRL, F_CANBELOCKED, F_TRACECREATING, F_TRACEUPDATING, F_HASFILE,
    F_URENUMTBL, F_UCENUMTBL, F_PCENUMTBL, F_ATTNOTE, F_ATTATTACH, F_ATTQUOTE, F_ATTCDNODE, F_CATEGORY,
    F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, F_UUSELECT, F_UUNEW, F_UUUPDATE, F_UUDELETE, F_PSNLTBL)
SELECT (SELECT MAX(F_TBLID) FROM SYSTBLCONTENT) + added.N, added.F_TBLNAME, added.F_ENTITYNAME, 0, added.F_RECIDFIELD,
    0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 0
FROM added;

-- What a user reads (0950's columns): survey answers and a request's category assignments with the
-- request (which is read with its account).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLSRVSURVEY', 1, 'TBLSRVREQ', 'F_SRID', 'F_SRID'),
    ('TBLRECCAT',    1, 'TBLSRVREQ', 'F_SRID', 'F_HOSTRECID');

-- Contract payments per account (contract frames): what the account's contracts are worth, what it
-- has paid and what it still owes, each contract's amounts times its exchange rate (1 when unset),
-- a missing amount counted 0.
INSERT INTO SYSTBLSTATINFO (F_StatisticName, F_SelectFields, F_FromSource, F_GroupField) VALUES
    ('ContractPay',
     'SUM(CNTRCT_VALUE_X) AS TOTAL_VALUE, SUM(CNTRCT_PAYVALUE_X) AS TOTAL_PAYVALUE,
  SUM(CNTRCT_VALUE_X) - SUM(CNTRCT_PAYVALUE_X) AS TOTAL_UNPAYVALUE',
     '( SELECT D.*, L.F_UID AS ACL_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY, A.F_ACCSNAME AS ACC_SNAME,
      ISNULL(D.F_TTVALUE, 0) * ISNULL(D.F_SCCURREXRT, 1) AS CNTRCT_VALUE_X,
      ISNULL(D.F_TTPAYVALUE, 0) * ISNULL(D.F_SCCURREXRT, 1) AS CNTRCT_PAYVALUE_X,
      P.F_UID AS PRIM_ID, PU.F_TEAMID AS PRIM_TEAMID, PT.F_PTEAMID AS PRIM_UPTEAMID
    FROM TBLSLCNTRCT AS D
      INNER JOIN TBLACL AS L ON L.F_RECID = D.F_SCID
      INNER JOIN TBLACCOUNT AS A ON A.F_ACCID = D.F_ACCID
      LEFT JOIN TBLACL AS P ON P.F_RECID = D.F_SCID AND P.F_ISPRIMARY = 1
      LEFT JOIN TBLUSER AS PU ON PU.F_UID = P.F_UID
      LEFT JOIN TBLTEAM AS PT ON PT.F_TEAMID = PU.F_TEAMID
) AS Q',
     'F_ACCID, ACC_SNAME');

-- Account assets (account frames), one group per account name. The assets keep the alias AC, so a
-- caller's order and condition name their columns as AC.column.
INSERT INTO SYSTBLREPORTINFO (F_ReportName, F_SelectFields, F_FromSource, F_GroupField) VALUES
    ('AccountAsset',
     'AC.F_ASSETID, AC.F_ASSETNO, AC.F_ASSETNAME, AC.F_ASSETSN, AC.F_ASSETOWNERNO, AC.F_ASSETMODEL, AC.F_ASSETQTY,
  AC.F_ASSETUNIT, ACC_SNAME',
     'TBLACCASSET AS AC
  INNER JOIN ( SELECT A.F_ACCID AS ACC_ID, A.F_ACCSNAME AS ACC_SNAME, L.F_UID AS ACL_UID,
      L.F_ISPRIMARY AS ACL_ISPRIMARY, P.F_UID AS PRIM_ID, PU.F_TEAMID AS PRIM_TEAMID, PT.F_PTEAMID AS PRIM_UPTEAMID
    FROM TBLACCOUNT AS A
      INNER JOIN TBLACL AS L ON L.F_RECID = A.F_ACCID
      LEFT JOIN TBLACL AS P ON P.F_RECID = A.F_ACCID AND P.F_ISPRIMARY = 1
      LEFT JOIN TBLUSER AS PU ON PU.F_UID = P.F_UID
      LEFT JOIN TBLTEAM AS PT ON PT.F_TEAMID = PU.F_TEAMID
  ) AS AO ON AO.ACC_ID = AC.F_ACCID',
     'ACC_SNAME');

-- Service surveys (service frames): per request the scores its answers reached and the highest they
-- allow, Null for a request without answers. The requests keep the alias SR.
INSERT INTO SYSTBLSTATINFO (F_StatisticName, F_SelectFields, F_FromSource, F_GroupField) VALUES
    ('ServiceSurvey',
     'MAX(A.F_ACCSNAME) AS ACC_SNAME, MAX(K.F_SURNAME) AS CONTACT_SURNAME, MAX(K.F_GIVENNAME) AS CONTACT_GIVENNAME,
  SUM(SV.F_SCOREVALUE) AS SCORE_VALUE, SUM(SV.F_SCORETOTAL) AS SCORE_TOTAL',
     'TBLSRVREQ AS SR
  LEFT JOIN TBLSRVSURVEY AS SV ON SV.F_SRID = SR.F_SRID
  LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = SR.F_ACCID
  LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = SR.F_CNTCTID',
     'SR.F_SRID, SR.F_SRNO');

-- The category scores: one group per rated record (the columns of its heading, then its key, so that
-- the groups come in the order of the record's name and two records of one name stay apart; the
-- count last); one detail row per category assigned to it.
WITH scored (F_KIND, F_RECORD) AS (VALUES
    ('Opportunity',
     'SELECT O.F_OPPID, O.F_OPPNAME, A.F_ACCSNAME AS ACC_SNAME, L.F_UID AS ACL_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY,
        P.F_UID AS PRIM_ID, PU.F_TEAMID AS PRIM_TEAMID, PT.F_PTEAMID AS PRIM_UPTEAMID, O.F_OPPID AS REC_ID
      FROM TBLOPPORTUNITY AS O
        INNER JOIN TBLACL AS L ON L.F_RECID = O.F_OPPID
        LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = O.F_ACCID
        LEFT JOIN TBLACL AS P ON P.F_RECID = O.F_OPPID AND P.F_ISPRIMARY = 1
        LEFT JOIN TBLUSER AS PU ON PU.F_UID = P.F_UID
        LEFT JOIN TBLTEAM AS PT ON PT.F_TEAMID = PU.F_TEAMID'),
    ('Account',
     'SELECT A.F_ACCID, A.F_ACCSNAME, L.F_UID AS ACL_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY,
        P.F_UID AS PRIM_ID, PU.F_TEAMID AS PRIM_TEAMID, PT.F_PTEAMID AS PRIM_UPTEAMID, A.F_ACCID AS REC_ID
      FROM TBLACCOUNT AS A
        INNER JOIN TBLACL AS L ON L.F_RECID = A.F_ACCID
        LEFT JOIN TBLACL AS P ON P.F_RECID = A.F_ACCID AND P.F_ISPRIMARY = 1
        LEFT JOIN TBLUSER AS PU ON PU.F_UID = P.F_UID
        LEFT JOIN TBLTEAM AS PT ON PT.F_TEAMID = PU.F_TEAMID'),
    ('Contact',
     'SELECT K.F_CNTCTID, K.F_SURNAME, K.F_GIVENNAME, A.F_ACCSNAME AS ACC_SNAME, L.F_UID AS ACL_UID,
        L.F_ISPRIMARY AS ACL_ISPRIMARY, P.F_UID AS PRIM_ID, PU.F_TEAMID AS PRIM_TEAMID,
        PT.F_PTEAMID AS PRIM_UPTEAMID, K.F_CNTCTID AS REC_ID
      FROM TBLCONTACT AS K
        INNER JOIN TBLACL AS L ON L.F_RECID = K.F_CNTCTID
        LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = K.F_ACCID
        LEFT JOIN TBLACL AS P ON P.F_RECID = K.F_CNTCTID AND P.F_ISPRIMARY = 1
        LEFT JOIN TBLUSER AS PU ON PU.F_UID = P.F_UID
        LEFT JOIN TBLTEAM AS PT ON PT.F_TEAMID = PU.F_TEAMID'),
    ('Service',
     'SELECT S.F_SRID, S.F_SRNO, A.F_ACCSNAME AS ACC_SNAME, K.F_SURNAME AS CONTACT_SURNAME,
        K.F_GIVENNAME AS CONTACT_GIVENNAME, S.F_SRID AS REC_ID
      FROM TBLSRVREQ AS S
        LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = S.F_ACCID
        LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = S.F_CNTCTID')),
report (F_KIND, F_GroupField) AS (VALUES
    ('Opportunity', 'F_OPPNAME, ACC_SNAME, F_OPPID'),
    ('Account',     'F_ACCSNAME, F_ACCID'),
    ('Contact',     'F_SURNAME, F_GIVENNAME, ACC_SNAME, F_CNTCTID'),
    ('Service',     'F_SRNO, ACC_SNAME, CONTACT_SURNAME, CONTACT_GIVENNAME, F_SRID'))
INSERT INTO SYSTBLREPORTINFO (F_ReportName, F_SelectFields, F_FromSource, F_GroupField)
SELECT report.F_KIND || 'Category',
       'CAT_NAME, CAT_COEFFICIENT, F_CATVALUE, F_CATVSCORE, REC_SCORE, F_COMMENTS',
       '( SELECT H.*, R.F_CATID, C.F_CATNAME AS CAT_NAME, C.F_CATCOEFFICIENT AS CAT_COEFFICIENT, R.F_CVID, V.F_CATVALUE,
      V.F_CATVSCORE, C.F_CATCOEFFICIENT * V.F_CATVSCORE AS REC_SCORE, R.F_COMMENTS
    FROM ( ' || scored.F_RECORD || ' ) AS H
      INNER JOIN TBLRECCAT AS R ON R.F_HOSTRECID = H.REC_ID
      LEFT JOIN TBLCATEGORY AS C ON C.F_CATID = R.F_CATID
      LEFT JOIN TBLCATVALUE AS V ON V.F_CVID = R.F_CVID
) AS Q',
       report.F_GroupField
FROM report INNER JOIN scored ON scored.F_KIND = report.F_KIND;
