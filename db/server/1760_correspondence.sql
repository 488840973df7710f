-- Correspondence: the requests with their recipients, the templates, the delivery methods and the
-- time-frame suggestions; their frames, read scopes and reference-table descriptions, and the first
-- administrator's rights on templates.
--
-- A request owns its merge document (F_FILEID, a plain id into TBLFILE like every other): it is
-- made as a copy of its template's document and never shares the template's row, so deleting a
-- request (DeleteEx) removes its file row and its recipients, and deleting a template its own file
-- row; a file row that another request or template still names stays (the data server checks it).
-- A recipient is a contact linked once to a request; the link goes with the request or the contact.

CREATE TABLE TURDLVRMTHD (
    F_DLVRMTHDIDX    INTEGER      PRIMARY KEY,
    F_DLVRMTHDNAME   VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_DLVRMTHDCNAME  VARCHAR(64)  NULL COLLATE NOCASE
);
INSERT INTO TURDLVRMTHD (F_DLVRMTHDIDX, F_DLVRMTHDNAME, F_DLVRMTHDCNAME) VALUES
    (1, 'Mail',    '邮寄'),
    (2, 'Fax',     '传真'),
    (3, 'E-mail',  '电子邮件'),
    (4, 'Courier', '快递'),
    (5, 'By hand', '专人递送');

-- The time frames suggested for a request: shared rows (F_UID -1) in both languages, and a user's
-- own (offered in every language).
CREATE TABLE TPCCRSPDTMFRM (
    F_UID            INT          NOT NULL,
    F_CRSPDTMFRM     VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_LANGUAGE       VARCHAR(16)  NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_CRSPDTMFRM)
);
INSERT INTO TPCCRSPDTMFRM (F_UID, F_CRSPDTMFRM, F_LANGUAGE) VALUES
    (-1, 'Today', 'English'), (-1, 'Within 3 days', 'English'), (-1, 'This week', 'English'),
    (-1, 'Within 2 weeks', 'English'), (-1, 'This month', 'English'),
    (-1, '今天', 'Chinese'), (-1, '三天内', 'Chinese'), (-1, '本周', 'Chinese'),
    (-1, '两周内', 'Chinese'), (-1, '本月', 'Chinese');

-- Templates: F_ISPUBLIC 1 public (every user's list), 0 personal (its creator's alone). Its name
-- is its file's F_FNAME.
CREATE TABLE TBLCRSPDTMPLT (
    F_CRSPDTMPLTID       VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_ISPUBLIC           BIT          NOT NULL DEFAULT 0,
    F_FILEID             VARCHAR(36)  NULL COLLATE NOCASE,
    F_CRSPDTMPLTDESCRIPT TEXT         NULL COLLATE NOCASE,
    F_CREATORID          INT          NULL,
    F_CREATTIME          DATETIME     NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IX_TBLCRSPDTMPLT_CREATOR ON TBLCRSPDTMPLT (F_CREATORID, F_ISPUBLIC);
CREATE INDEX IX_TBLCRSPDTMPLT_FILEID ON TBLCRSPDTMPLT (F_FILEID);

-- Requests: each its creator's. A deleted template or opportunity leaves the request with its own
-- document; a delivery method in use is kept.
CREATE TABLE TBLCRSPD (
    F_CRSPDID        VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_CRSPDNAME      VARCHAR(64)  NULL COLLATE NOCASE,
    F_FILEID         VARCHAR(36)  NULL COLLATE NOCASE,
    F_CRSPDTMPLTID   VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLCRSPDTMPLT (F_CRSPDTMPLTID) ON DELETE SET NULL,
    F_OPPID          VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLOPPORTUNITY (F_OPPID) ON DELETE SET NULL,
    F_SHIPTIME       DATETIME     NULL,
    F_DLVRMTHDIDX    INT          NULL REFERENCES TURDLVRMTHD (F_DLVRMTHDIDX),
    F_CRSPDTMFRM     VARCHAR(64)  NULL COLLATE NOCASE,
    F_CRSPDDESCRIPT  TEXT         NULL COLLATE NOCASE,
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IX_TBLCRSPD_CREATOR ON TBLCRSPD (F_CREATORID);
CREATE INDEX IX_TBLCRSPD_FILEID ON TBLCRSPD (F_FILEID);
CREATE INDEX IX_TBLCRSPD_TMPLTID ON TBLCRSPD (F_CRSPDTMPLTID);
CREATE INDEX IX_TBLCRSPD_OPPID ON TBLCRSPD (F_OPPID);

-- Recipients: the key refuses a second link of one contact to one request.
CREATE TABLE TBLRECEIPTOR (
    F_CRSPDID        VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLCRSPD (F_CRSPDID) ON DELETE CASCADE,
    F_CNTCTID        VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLCONTACT (F_CNTCTID) ON DELETE CASCADE,
    PRIMARY KEY (F_CRSPDID, F_CNTCTID)
);
CREATE INDEX IX_TBLRECEIPTOR_CNTCTID ON TBLRECEIPTOR (F_CNTCTID);

-- A template's document goes with it, as a request's does.
UPDATE SYSTBLCONTENT SET F_HASFILE = 1 WHERE F_TBLNAME = 'TBLCRSPDTMPLT';

-- The contact frames carry the account's senior account, currency and main industry, which the
-- recipients' contact picker copies into a new recipient.
UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(replace(F_QB_Select_Source,
        'A.F_ACCURL AS ACC_URL,',
        'A.F_ACCURL AS ACC_URL, SA.F_ACCSNAME AS SENIOR_SNAME, AC.F_CURRCODE AS ACC_CURR_CODE, AN.F_INDNAME AS ACC_IND_NAME,'),
        'LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = T.F_ACCID',
        'LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = T.F_ACCID
      LEFT JOIN TBLACCOUNT AS SA ON SA.F_ACCID = A.F_ACCSENIORID
      LEFT JOIN TURCURRENCY AS AC ON AC.F_CURRIDX = A.F_ACCCURRIDX
      LEFT JOIN TBLACCIND AS AI ON AI.F_ACCID = A.F_ACCID AND AI.F_ISPRIMARY = 1
      LEFT JOIN TURINDUSTRY AS AN ON AN.F_INDIDX = AI.F_INDIDX')
WHERE F_QBNAME = 'Contact';

-- The user's requests (1301) with their document, opportunity and delivery method.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('PersonalCorrespondenceRequest', 1301,
     'SELECT * FROM (
    SELECT R.*, F.F_FNAME AS FILE__NAME, F.F_FTYPE AS FILE__TYPE, F.F_FSIZE AS FILE__SIZE,
      O.F_OPPNAME AS OPP_NAME, O.F_OPPCLSDATE AS OPP_CLSDATE, O.F_OCLSRDESCRIPT AS OPP_CLSDESCRIPTION,
      S.F_SSTAGENAME AS SSTAGE_NAME, O.F_CREATTIME AS OPP_CREATETIME, C.F_CURRCODE AS CURR_CODE,
      D.F_DLVRMTHDNAME AS DLVRMTHD_NAME, D.F_DLVRMTHDCNAME AS DLVRMTHD_CNAME,
      U.F_ULOGINNAME AS CREATOR_LOGINNAME
    FROM TBLCRSPD AS R
      LEFT JOIN TBLFILE AS F ON F.F_FILEID = R.F_FILEID
      LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = R.F_OPPID
      LEFT JOIN TBLSALESTAGE AS S ON S.F_SSTAGEIDX = O.F_SSTAGEIDX
      LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = O.F_OPPCURRIDX
      LEFT JOIN TURDLVRMTHD AS D ON D.F_DLVRMTHDIDX = R.F_DLVRMTHDIDX
      LEFT JOIN TBLUSER AS U ON U.F_UID = R.F_CREATORID
) AS Q',
     'F_CREATORID = %SELF_UID%', ''),
-- The recipients of the master request (1302): the contact's own columns, its account with the
-- account's main address, its office address and its manager, under the names the recipients'
-- list and its contact picker copy. The main address and industry are joined on F_ISPRIMARY <> 0
-- rather than = 1: the data server binds the number, and a bound value that lets SQLite use the
-- partial index on F_ISPRIMARY = 1 makes it prepare the kept statement again at every read (the
-- list follows the current request, one read per move); the account's index serves the join.
    ('PersonalCorrespondenceRecipient', 1302,
     'SELECT * FROM (
    SELECT T.*, R.F_CRSPDID,
      A.F_ACCSNAME AS ACC_SNAME, A.F_ACCNAME AS ACC_NAME, A.F_ACCTYPE AS ACC_TYPE, A.F_ACCSTATUS AS ACC_STATUS,
      A.F_ACCTEL AS ACC_TEL, A.F_ACCFAX AS ACC_FAX, A.F_ACCURL AS ACC_URL, SA.F_ACCSNAME AS SENIOR_SNAME,
      AC.F_CURRCODE AS ACC_CURR_CODE, AN.F_INDNAME AS ACC_IND_NAME,
      AD.F_ADDRDETAIL AS ACC_ADDR_DETAIL, AD.F_ADDRCITY AS ACC_ADDR_CITY, AD.F_ADDRPROVINCE AS ACC_ADDR_PROVINCE,
      AD.F_POSTALCODE AS ACC_ADDR_POSTALCODE, AD.F_ADDRCOUNTRY AS ACC_ADDR_COUNTRY, AD.F_ADDRSITE AS ACC_ADDR_SITE,
      O.F_ADDRDETAIL AS O_ADDR_DETAIL, O.F_ADDRCITY AS O_ADDR_CITY, O.F_ADDRPROVINCE AS O_ADDR_PROVINCE,
      O.F_POSTALCODE AS O_ADDR_POSTALCODE, O.F_ADDRCOUNTRY AS O_ADDR_COUNTRY, O.F_ADDRSITE AS O_ADDR_SITE,
      M.F_SURNAME AS MANAGER_SURNAME, M.F_GIVENNAME AS MANAGER_GIVENNAME
    FROM TBLRECEIPTOR AS R
      INNER JOIN TBLCONTACT AS T ON T.F_CNTCTID = R.F_CNTCTID
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = T.F_ACCID
      LEFT JOIN TBLACCOUNT AS SA ON SA.F_ACCID = A.F_ACCSENIORID
      LEFT JOIN TURCURRENCY AS AC ON AC.F_CURRIDX = A.F_ACCCURRIDX
      LEFT JOIN TBLACCIND AS AI ON AI.F_ACCID = A.F_ACCID AND AI.F_ISPRIMARY <> 0
      LEFT JOIN TURINDUSTRY AS AN ON AN.F_INDIDX = AI.F_INDIDX
      LEFT JOIN TBLADDRESS AS AD ON AD.F_ACCID = T.F_ACCID AND AD.F_ISPRIMARY <> 0
      LEFT JOIN TBLADDRESS AS O ON O.F_ADDRID = T.F_CNTADDRID
      LEFT JOIN TBLCONTACT AS M ON M.F_CNTCTID = T.F_MANAGERID
) AS Q',
     '', 'F_CRSPDID = %MASTERRECID%'),
-- The templates: the user's personal ones (1303), the public ones (1304), and those a request
-- may take (8): the user's own personal ones and every public one. One family's select.
    ('PersonalCorrespondenceTemplate', 1303, '', '', ''),
    ('PublicCorrespondenceTemplate', 1304, '', '', ''),
    ('AvailableCorrespondenceTemplate', 8, '', '', '');

INSERT INTO SYSTBLQUERYBODY (F_QBNAME, F_QB_Select_Source) VALUES
    ('CorrespondenceTemplate',
     'SELECT * FROM (
    SELECT T.*, F.F_FNAME AS FILE__NAME, F.F_FTYPE AS FILE__TYPE, F.F_FSIZE AS FILE__SIZE,
      U.F_ULOGINNAME AS CREATOR_LOGINNAME
    FROM TBLCRSPDTMPLT AS T
      LEFT JOIN TBLFILE AS F ON F.F_FILEID = T.F_FILEID
      LEFT JOIN TBLUSER AS U ON U.F_UID = T.F_CREATORID
) AS Q');

INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('PersonalCorrespondenceTemplate',  'CorrespondenceTemplate', 'CreatorMy', 'F_ISPUBLIC = 0'),
    ('PublicCorrespondenceTemplate',    'CorrespondenceTemplate', NULL,        'F_ISPUBLIC = 1'),
    ('AvailableCorrespondenceTemplate', 'CorrespondenceTemplate', NULL,        '( F_ISPUBLIC = 1 OR F_CREATORID = %SELF_UID% )');

-- Every member of the changed and new families takes its select and filter again (as 0920 does).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME IN ('Contact', 'CorrespondenceTemplate'));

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
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME = 'CorrespondenceTemplate');

-- Read scope (0950's columns): a request is its creator's alone (type 20 has no cells); a template
-- its creator's, a public one every user's; a recipient is read with its request; the time frames
-- are a user's own and the shared ones.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSOWNER, F_RSPUBLIC) VALUES
    ('TBLCRSPD',      20, 'F_CREATORID', ''),
    ('TBLCRSPDTMPLT', 15, 'F_CREATORID', 'F_ISPUBLIC = 1');
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLRECEIPTOR',  20, 'TBLCRSPD', 'F_CRSPDID', 'F_CRSPDID');
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSMINE, F_RSPUBLIC) VALUES
    ('TPCCRSPDTMFRM', 0, 'F_UID = %SELF_UID%', 'F_UID = -1');

-- The reference-tables screen keeps the delivery methods and the shared time frames (1610's layout).
INSERT INTO SYSTBLENUMINFO (F_TBLNAME, F_ENTITYNAME, F_ENUMTYPE, F_FIELDCOUNT,
    F_FIELDNAME1, F_FIELDLABEL1, F_FIELDNAME2, F_FIELDLABEL2, F_FIELDNAME3, F_FIELDLABEL3) VALUES
    ('TURDLVRMTHD', 'Delivery methods', 1, 3, 'F_DLVRMTHDIDX', 'No.', 'F_DLVRMTHDNAME', 'Delivery method',
     'F_DLVRMTHDCNAME', 'Chinese name'),
    ('TPCCRSPDTMFRM', 'Correspondence time frames', 3, 2, 'F_UID', 'User', 'F_CRSPDTMFRM', 'Time frame',
     NULL, NULL);

-- The first administrator keeps the templates, public and personal, as 1300 gives him the other
-- public types: every cell of type 15.
UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX = 15
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);
