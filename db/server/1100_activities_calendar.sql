-- Activities and the calendar: the alarm and overdue flags of an activity, the repeat frequencies,
-- the activity types and priority suggestions the pickers offer, who shares his calendar with whom,
-- the indexes the calendar's periods and the alarm read by, and VW_CALENDAR.

-- F_ACTNEEDALRM: the alarm is on, at F_ACTALMTIME when given; F_ACTOVERDUE: the due has passed
-- before completion (the clients keep it with the status).
ALTER TABLE TBLACTIVITY ADD COLUMN F_ACTNEEDALRM BIT      NOT NULL DEFAULT 0;
ALTER TABLE TBLACTIVITY ADD COLUMN F_ACTALMTIME  DATETIME NULL;
ALTER TABLE TBLACTIVITY ADD COLUMN F_ACTOVERDUE  BIT      NOT NULL DEFAULT 0;

-- The calendar reads one user's appointments of a period; the alarm one user's open appointments
-- with the alarm on.
CREATE INDEX IX_TBLACTIVITY_ACTOR_ESDATE ON TBLACTIVITY (F_ACTORID, F_ACTESDATE);
CREATE INDEX IX_TBLACTIVITY_ALARM ON TBLACTIVITY (F_ACTORID, F_ACTNEEDALRM, F_ACTCOMPLETED);

-- The steps of a repeating appointment (F_ACTREPTIDX); the calendar expands the codes 1 to 6 only.
CREATE TABLE TURREPTFRQNCY (
    F_REPTIDX        INTEGER      PRIMARY KEY,
    F_REPTNAME       VARCHAR(32)  NOT NULL COLLATE NOCASE
);
INSERT INTO TURREPTFRQNCY (F_REPTIDX, F_REPTNAME) VALUES
    (1, 'Daily'), (2, 'Weekly'), (3, 'Monthly'), (4, 'Quarterly'), (5, 'Every six months'), (6, 'Yearly');

-- Activity types: the shared rows (F_UID = -1) that the reference-tables screen edits, and a user's
-- own. The data server lets a client write only his own rows, and the shared ones an administrator.
CREATE TABLE TPCACTTYPE (
    F_UID            INT          NOT NULL,
    F_ACTTYPE        VARCHAR(32)  NOT NULL COLLATE NOCASE,
    PRIMARY KEY (F_UID, F_ACTTYPE)
);
INSERT INTO TPCACTTYPE (F_UID, F_ACTTYPE) VALUES
    (-1, 'Call'), (-1, 'Meeting'), (-1, 'Visit'), (-1, 'E-mail'), (-1, 'Letter'), (-1, 'To-do'),
    (-1, '电话'), (-1, '会议'), (-1, '拜访'), (-1, '电子邮件'), (-1, '信函'), (-1, '待办');

-- The priority words the agenda's list suggests.
CREATE TABLE TUCACTPRIORITY (
    F_ACTPRIORITY    VARCHAR(32)  NOT NULL PRIMARY KEY COLLATE NOCASE
);
INSERT INTO TUCACTPRIORITY (F_ACTPRIORITY) VALUES ('High'), ('Normal'), ('Low'), ('高'), ('中'), ('低');

-- The owner (F_OWNERID) lets the sharer (F_SHARERID) open his calendar. A user opens his own
-- calendar and those of the owners of the rows that name him; only the owner writes his rows.
CREATE TABLE TBLCLNDSHARE (
    F_OWNERID        INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    F_SHARERID       INT          NOT NULL REFERENCES TBLUSER (F_UID) ON DELETE CASCADE,
    PRIMARY KEY (F_OWNERID, F_SHARERID)
);
CREATE INDEX IX_TBLCLNDSHARE_SHARER ON TBLCLNDSHARE (F_SHARERID);

-- The calendar's rows with the names they show, as the "Calendar" frame answers them (the Outlook
-- field map reads it). ACT_DURATION is the end less the start as a time of day (whole minutes),
-- Null without both.
CREATE VIEW VW_CALENDAR AS
SELECT T.F_ACTID, T.F_ACTORID, AU.F_ULOGINNAME AS ACTOR_LOGINNAME, AU.F_TEAMID AS ACTOR_TEAMID,
       T.F_CREATORID, CU.F_ULOGINNAME AS CREATOR_LOGINNAME, T.F_ACTASSTYPEIDX, T.F_ACTASSPSNID,
       T.F_ACTNAME, T.F_ACTTYPE, T.F_ACTCOMMENT, T.F_ACTESDATE, T.F_ACTESTIME, T.F_ACTEETIME,
       datetime(julianday('1899-12-30 00:00:00')
                + (julianday(substr(T.F_ACTEETIME, 1, 16)) - julianday(substr(T.F_ACTESTIME, 1, 16)))) AS ACT_DURATION,
       T.F_ACTPSTIME, T.F_ACTPETIME, T.F_ACTNEEDALRM, T.F_ACTALMTIME, T.F_ACTNEEDREPT, T.F_ACTREPTIDX,
       R.F_REPTNAME AS FR_NAME, T.F_ACTREPTEDATE, T.F_ACTPLANLOAD, T.F_ACTREALLOAD, T.F_ACTSTATUSIDX,
       ST.F_ACTSTATUS AS ACT_STATUS, T.F_ACTPRIORITYIDX, PR.F_ACTPRIORITY AS ACT_PRIORITY, T.F_CMPLTRATIO,
       T.F_ACTCOMPLETED, T.F_ACTCMPLTTIME, T.F_ACTOVERDUE, T.F_ACCID, A.F_ACCSNAME AS ACC_SNAME,
       T.F_CNTCTID, K.F_SURNAME AS CONTACT_SURNAME, K.F_GIVENNAME AS CONTACT_GIVENNAME,
       T.F_OPPID, O.F_OPPNAME AS OPP_NAME, O.F_SMETHODIDX AS OPP_SMETHODIDX, T.F_STAGEIDX,
       G.F_SSTAGENAME AS STAGE_NAME, NULL AS SR_NO
FROM TBLACTIVITY AS T
    LEFT JOIN TBLUSER AS AU ON AU.F_UID = T.F_ACTORID
    LEFT JOIN TBLUSER AS CU ON CU.F_UID = T.F_CREATORID
    LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = T.F_OPPID
    LEFT JOIN TBLSALESTAGE AS G ON G.F_SSTAGEIDX = T.F_STAGEIDX
    LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = T.F_ACCID
    LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = T.F_CNTCTID
    LEFT JOIN TURACTSTATUS AS ST ON ST.F_ACTSTATUSIDX = T.F_ACTSTATUSIDX
    LEFT JOIN TURACTPRIORITY AS PR ON PR.F_ACTPRIORITYIDX = T.F_ACTPRIORITYIDX
    LEFT JOIN TURREPTFRQNCY AS R ON R.F_REPTIDX = T.F_ACTREPTIDX;
