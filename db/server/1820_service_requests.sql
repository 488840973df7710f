-- Service requests: a request of an account (and one of its contacts) with its number, abstract,
-- opening and closing dates, and its source, priority, severity, status and sub-status from five
-- small enumeration tables named in both languages; the activities that serve a request name it;
-- the frame "AvailableService"; what a user reads of them.
--
-- A request names its account and contact by declared keys without a delete action, and an
-- activity its request likewise, so that an account, contact or request still named cannot be
-- deleted (the data server's "is this record referenced?" finds them). A request is read with its
-- account: who may read the account reads its requests.
--
-- The activity frames ("Activity" family), "ActivityList" and "CalendarList" answer the request's
-- key (F_SRID, the activity's own column) and number (SR_NO), which they answered as Null before;
-- the opportunity frames answer the owner's forecast (PFORE_REVENUE, PFORE_PROBABILITY) beside the
-- user's own.

CREATE TABLE TURSRSRC (
    F_SRSRCIDX       INTEGER      PRIMARY KEY,
    F_SRSRCDESCRIPT  VARCHAR(64)  NOT NULL COLLATE NOCASE,
    F_SRSRCCNAME     VARCHAR(64)  NULL COLLATE NOCASE
);
INSERT INTO TURSRSRC (F_SRSRCIDX, F_SRSRCDESCRIPT, F_SRSRCCNAME) VALUES
    (1, 'Telephone', '电话'), (2, 'E-mail', '电子邮件'), (3, 'Web', '网站'), (4, 'Visit', '上门'),
    (5, 'Fax', '传真');

CREATE TABLE TURSRPRIORITY (
    F_SRPRIORITYIDX  INTEGER      PRIMARY KEY,
    F_SRPRIORITY     VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_SRPRIORITYCNAME VARCHAR(32) NULL COLLATE NOCASE
);
INSERT INTO TURSRPRIORITY (F_SRPRIORITYIDX, F_SRPRIORITY, F_SRPRIORITYCNAME) VALUES
    (1, 'High', '高'), (2, 'Normal', '中'), (3, 'Low', '低');

CREATE TABLE TURSRSEVERE (
    F_SRSEVEREIDX    INTEGER      PRIMARY KEY,
    F_SRSEVERE       VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_SRSEVERECNAME  VARCHAR(32)  NULL COLLATE NOCASE
);
INSERT INTO TURSRSEVERE (F_SRSEVEREIDX, F_SRSEVERE, F_SRSEVERECNAME) VALUES
    (1, 'Critical', '紧急'), (2, 'Serious', '严重'), (3, 'Moderate', '一般'), (4, 'Minor', '轻微');

CREATE TABLE TURSRSTATUS (
    F_SRSTATUSIDX    INTEGER      PRIMARY KEY,
    F_SRSTATUSNAME   VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_SRSTATUSCNAME  VARCHAR(32)  NULL COLLATE NOCASE
);
INSERT INTO TURSRSTATUS (F_SRSTATUSIDX, F_SRSTATUSNAME, F_SRSTATUSCNAME) VALUES
    (1, 'Open', '未处理'), (2, 'In progress', '处理中'), (3, 'Closed', '已关闭');

CREATE TABLE TURSRSUBSTATUS (
    F_SRSUBSTATUSIDX   INTEGER      PRIMARY KEY,
    F_SRSUBSTATUSNAME  VARCHAR(32)  NOT NULL COLLATE NOCASE,
    F_SRSUBSTATUSCNAME VARCHAR(32)  NULL COLLATE NOCASE
);
INSERT INTO TURSRSUBSTATUS (F_SRSUBSTATUSIDX, F_SRSUBSTATUSNAME, F_SRSUBSTATUSCNAME) VALUES
    (1, 'Waiting for customer', '等待客户'), (2, 'Waiting for parts', '等待配件'), (3, 'Escalated', '已升级'),
    (4, 'Resolved', '已解决'), (5, 'Cancelled', '已取消');

CREATE TABLE TBLSRVREQ (
    F_SRID           VARCHAR(36)  NOT NULL PRIMARY KEY COLLATE NOCASE,
    F_SRNO           VARCHAR(32)  NULL COLLATE NOCASE,
    F_SRABSTRACT     VARCHAR(255) NULL COLLATE NOCASE,
    F_SROPENDATE     DATETIME     NULL,
    F_SRCLSDATE      DATETIME     NULL,
    F_ACCID          VARCHAR(36)  NOT NULL COLLATE NOCASE REFERENCES TBLACCOUNT (F_ACCID),
    F_CNTCTID        VARCHAR(36)  NULL COLLATE NOCASE REFERENCES TBLCONTACT (F_CNTCTID),
    F_SRSRCIDX       INT          NULL REFERENCES TURSRSRC (F_SRSRCIDX),
    F_SRPRIORITYIDX  INT          NULL REFERENCES TURSRPRIORITY (F_SRPRIORITYIDX),
    F_SRSEVEREIDX    INT          NULL REFERENCES TURSRSEVERE (F_SRSEVEREIDX),
    F_SRSTATUSIDX    INT          NULL REFERENCES TURSRSTATUS (F_SRSTATUSIDX),
    F_SRSUBSTATUSIDX INT          NULL REFERENCES TURSRSUBSTATUS (F_SRSUBSTATUSIDX),
    F_CREATORID      INT          NULL,
    F_CREATTIME      DATETIME     NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IX_TBLSRVREQ_ACCID ON TBLSRVREQ (F_ACCID);
CREATE INDEX IX_TBLSRVREQ_CNTCTID ON TBLSRVREQ (F_CNTCTID);
CREATE INDEX IX_TBLSRVREQ_SRNO ON TBLSRVREQ (F_SRNO);

-- The activity serving a request (SQLite adds a key to a new column in place).
ALTER TABLE TBLACTIVITY ADD COLUMN F_SRID VARCHAR(36) NULL COLLATE NOCASE REFERENCES TBLSRVREQ (F_SRID);
CREATE INDEX IX_TBLACTIVITY_SRID ON TBLACTIVITY (F_SRID);

-- The dictionary: the requests as records every user may write (their account's rule decides what
-- he reads), the five tables as the system's enumerations the administrators keep.
WITH added (N, F_TBLNAME, F_ENTITYNAME, F_RECIDFIELD, F_TRACECREATING, F_URENUMTBL, F_UPNEW) AS (VALUES
    (1, 'TBLSRVREQ',      'Service requests',        'F_SRID',           1, 0, 1),
    (2, 'TURSRSRC',       'Service request sources', 'F_SRSRCIDX',       0, 1, 0),
    (3, 'TURSRPRIORITY',  'Service request priorities', 'F_SRPRIORITYIDX', 0, 1, 0),
    (4, 'TURSRSEVERE',    'Service request severities', 'F_SRSEVEREIDX', 0, 1, 0),
    (5, 'TURSRSTATUS',    'Service request states',  'F_SRSTATUSIDX',    0, 1, 0),
    (6, 'TURSRSUBSTATUS', 'Service request sub-states', 'F_SRSUBSTATUSIDX', 0, 1, 0))
INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD,
    F_SHARECTRL, F_LOCKCTRL, F_AUDITCTRL, F_CANBELOCKED, F_TRACECREATING, F_TRACEUPDATING, F_HASFILE,
    F_URENUMTBL, F_UCENUMTBL, F_PCENUMTBL, F_ATTNOTE, F_ATTATTACH, F_ATTQUOTE, F_ATTCDNODE, F_CATEGORY,
    F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, F_UUSELECT, F_UUNEW, F_UUUPDATE, F_UUDELETE, F_PSNLTBL)
SELECT (SELECT MAX(F_TBLID) FROM SYSTBLCONTENT) + added.N, added.F_TBLNAME, added.F_ENTITYNAME, 0, added.F_RECIDFIELD,
    0, 0, 0, 0, added.F_TRACECREATING, 0, 0,
    added.F_URENUMTBL, 0, 0, 0, 0, 0, 0, 0,
    1, added.F_UPNEW, added.F_UPNEW, added.F_UPNEW, 1, 1, 1, 1, 0
FROM added;

-- The reference-tables screen keeps the five tables (1610's layout: the index column first), in
-- both languages (1740's columns).
INSERT INTO SYSTBLENUMINFO (F_TBLNAME, F_ENTITYNAME, F_CENTITYNAME, F_ENUMTYPE, F_FIELDCOUNT,
    F_FIELDNAME1, F_FIELDLABEL1, F_CFIELDLABEL1, F_FIELDNAME2, F_FIELDLABEL2, F_CFIELDLABEL2,
    F_FIELDNAME3, F_FIELDLABEL3, F_CFIELDLABEL3) VALUES
    ('TURSRSRC', 'Service request sources', '服务请求来源', 1, 3, 'F_SRSRCIDX', 'No.', '序号',
     'F_SRSRCDESCRIPT', 'Source', '来源', 'F_SRSRCCNAME', 'Chinese name', '中文名称'),
    ('TURSRPRIORITY', 'Service request priorities', '服务请求优先级', 1, 3, 'F_SRPRIORITYIDX', 'No.', '序号',
     'F_SRPRIORITY', 'Priority', '优先级', 'F_SRPRIORITYCNAME', 'Chinese name', '中文名称'),
    ('TURSRSEVERE', 'Service request severities', '服务请求严重程度', 1, 3, 'F_SRSEVEREIDX', 'No.', '序号',
     'F_SRSEVERE', 'Severity', '严重程度', 'F_SRSEVERECNAME', 'Chinese name', '中文名称'),
    ('TURSRSTATUS', 'Service request states', '服务请求状态', 1, 3, 'F_SRSTATUSIDX', 'No.', '序号',
     'F_SRSTATUSNAME', 'State', '状态', 'F_SRSTATUSCNAME', 'Chinese name', '中文名称'),
    ('TURSRSUBSTATUS', 'Service request sub-states', '服务请求子状态', 1, 3, 'F_SRSUBSTATUSIDX', 'No.', '序号',
     'F_SRSUBSTATUSNAME', 'Sub-state', '子状态', 'F_SRSUBSTATUSCNAME', 'Chinese name', '中文名称');

-- What a user reads (0950's columns): a request with its account (every request has one).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLSRVREQ', 1, 'TBLACCOUNT', 'F_ACCID', 'F_ACCID');

-- The requests a user may read, with their account, contact and the five names in both languages
-- (the English under the names the reports read, the Chinese as *_CNAME). Named, not numbered by the
-- client's list ids; its master record, where one is given, is the account.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('AvailableService', 1801,
     'SELECT * FROM (
    SELECT S.*, S.F_SRNO AS SR_NO, A.F_ACCSNAME AS ACC_SNAME,
      K.F_SURNAME AS CONTACT_SURNAME, K.F_GIVENNAME AS CONTACT_GIVENNAME,
      SC.F_SRSRCDESCRIPT AS SRSRC_DESCRIPT, SC.F_SRSRCCNAME AS SRSRC_CNAME,
      P.F_SRPRIORITY AS SR_PRIORITY, P.F_SRPRIORITYCNAME AS SR_PRIORITY_CNAME,
      V.F_SRSEVERE AS SR_SEVERE, V.F_SRSEVERECNAME AS SR_SEVERE_CNAME,
      ST.F_SRSTATUSNAME AS STATUS_NAME, ST.F_SRSTATUSCNAME AS STATUS_CNAME,
      SU.F_SRSUBSTATUSNAME AS SUBSTATUS_NAME, SU.F_SRSUBSTATUSCNAME AS SUBSTATUS_CNAME
    FROM TBLSRVREQ AS S
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = S.F_ACCID
      LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = S.F_CNTCTID
      LEFT JOIN TURSRSRC AS SC ON SC.F_SRSRCIDX = S.F_SRSRCIDX
      LEFT JOIN TURSRPRIORITY AS P ON P.F_SRPRIORITYIDX = S.F_SRPRIORITYIDX
      LEFT JOIN TURSRSEVERE AS V ON V.F_SRSEVEREIDX = S.F_SRSEVEREIDX
      LEFT JOIN TURSRSTATUS AS ST ON ST.F_SRSTATUSIDX = S.F_SRSTATUSIDX
      LEFT JOIN TURSRSUBSTATUS AS SU ON SU.F_SRSUBSTATUSIDX = S.F_SRSUBSTATUSIDX
) AS Q',
     '', 'F_ACCID = %MASTERRECID%');

-- The activity family answers the request's number; its key comes with the activity's own columns.
UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(replace(F_QB_Select_Source,
        'NULL AS SR_NO',
        'SV.F_SRNO AS SR_NO'),
        'LEFT JOIN TURREPTFRQNCY AS R ON R.F_REPTIDX = T.F_ACTREPTIDX',
        'LEFT JOIN TURREPTFRQNCY AS R ON R.F_REPTIDX = T.F_ACTREPTIDX
      LEFT JOIN TBLSRVREQ AS SV ON SV.F_SRID = T.F_SRID')
WHERE F_QBNAME = 'Activity';

-- The opportunity family answers the owner's forecast beside the user's own.
UPDATE SYSTBLQUERYBODY
SET F_QB_Select_Source = replace(replace(F_QB_Select_Source,
        'F.F_OFCEXRATE AS FORE_CURR_EXRATE',
        'F.F_OFCEXRATE AS FORE_CURR_EXRATE, PF.F_OFCREVENUE AS PFORE_REVENUE, PF.F_OFCPRBBLT AS PFORE_PROBABILITY'),
        'LEFT JOIN TURCURRENCY AS FC ON FC.F_CURRIDX = F.F_OFCCURRIDX',
        'LEFT JOIN TURCURRENCY AS FC ON FC.F_CURRIDX = F.F_OFCCURRIDX
      LEFT JOIN TBLOPPFORECAST AS PF ON PF.F_OPPID = O.F_OPPID AND PF.F_UID = P.F_UID')
WHERE F_QBNAME = 'Opportunity';

-- Every member of the two families takes its select again (as 0920 writes them; the filters stay).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER WHERE F_QBNAME IN ('Activity', 'Opportunity'));

-- The task list, the task detail and the calendar reports: the activity's own F_SRID (its columns
-- already carry it) and the request's number.
UPDATE SYSTBLREPORTINFO
SET F_FromSource = replace(replace(F_FromSource,
        'NULL AS F_SRID, NULL AS SR_NO',
        'SV.F_SRNO AS SR_NO'),
        'LEFT JOIN TURACTPRIORITY AS PR ON PR.F_ACTPRIORITYIDX = T.F_ACTPRIORITYIDX',
        'LEFT JOIN TURACTPRIORITY AS PR ON PR.F_ACTPRIORITYIDX = T.F_ACTPRIORITYIDX
      LEFT JOIN TBLSRVREQ AS SV ON SV.F_SRID = T.F_SRID')
WHERE F_ReportName IN ('ActivityList', 'CalendarList');
