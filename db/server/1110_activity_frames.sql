-- The activity frames: the "Activity" family's select answers the names the activity screens, the
-- calendar and the alarm read, the activities of an account (208) and of a contact (307) join the
-- family, the calendar frames read only the calendars their user may open, and "CalendarSharedList"
-- (1204, 1251) lists those calendars' users.
--
-- ACT_DURATION is the end less the start as a time of day (01:30 for 10:00 to 11:30), Null without
-- both; CONTACT_OFFICEFAX is the contact's office telephone, under the name the screens read it by.

UPDATE SYSTBLQUERYBODY SET F_QB_Select_Source =
'SELECT * FROM (
    SELECT T.*, AU.F_ULOGINNAME AS ACTOR_LOGINNAME, AU.F_USURNAME AS ACTOR_SURNAME,
      AU.F_UGIVENNAME AS ACTOR_GIVENNAME, AU.F_TEAMID AS ACTOR_TEAMID,
      CU.F_ULOGINNAME AS CREATOR_LOGINNAME, CU.F_USURNAME AS CREATOR_SURNAME,
      CU.F_UGIVENNAME AS CREATOR_GIVENNAME, O.F_OPPNAME AS OPP_NAME, O.F_SMETHODIDX AS OPP_SMETHODIDX,
      G.F_SSTAGENAME AS STAGE_NAME, A.F_ACCSNAME AS ACC_SNAME,
      K.F_SURNAME AS CONTACT_SURNAME, K.F_GIVENNAME AS CONTACT_GIVENNAME, K.F_EMAIL AS CONTACT_EMAIL,
      K.F_OFFICETEL AS CONTACT_OFFICEFAX, K.F_OFFICETEL AS CONTACT_OTEL_FULLNUMBER,
      ST.F_ACTSTATUS AS ACT_STATUS, PR.F_ACTPRIORITY AS ACT_PRIORITY, R.F_REPTNAME AS FR_NAME,
      DATEADD(minute, DATEDIFF(minute, T.F_ACTESTIME, T.F_ACTEETIME), ''12/30/1899'') AS ACT_DURATION,
      NULL AS SR_NO
    FROM TBLACTIVITY AS T
      LEFT JOIN TBLUSER AS AU ON AU.F_UID = T.F_ACTORID
      LEFT JOIN TBLUSER AS CU ON CU.F_UID = T.F_CREATORID
      LEFT JOIN TBLOPPORTUNITY AS O ON O.F_OPPID = T.F_OPPID
      LEFT JOIN TBLSALESTAGE AS G ON G.F_SSTAGEIDX = T.F_STAGEIDX
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = T.F_ACCID
      LEFT JOIN TBLCONTACT AS K ON K.F_CNTCTID = T.F_CNTCTID
      LEFT JOIN TURACTSTATUS AS ST ON ST.F_ACTSTATUSIDX = T.F_ACTSTATUSIDX
      LEFT JOIN TURACTPRIORITY AS PR ON PR.F_ACTPRIORITYIDX = T.F_ACTPRIORITYIDX
      LEFT JOIN TURREPTFRQNCY AS R ON R.F_REPTIDX = T.F_ACTREPTIDX
) AS Q'
WHERE F_QBNAME = 'Activity';

-- A calendar is its user's and open to those he shares it with: the frame's own filter keeps to
-- those rows whatever condition the caller adds (the caller names the calendar's user).
INSERT INTO SYSTBLQUERYSCOPE (F_QSNAME, F_QS_Condition) VALUES
    ('ActorSharedCalendar', '( F_ACTORID = %SELF_UID% OR F_ACTORID IN ( SELECT S.F_OWNERID FROM TBLCLNDSHARE AS S WHERE S.F_SHARERID = %SELF_UID% ) )');

UPDATE SYSTBLQUERYMEMBER SET F_QSNAME = 'ActorSharedCalendar' WHERE F_QINAME IN ('Calendar', 'Calendar_Activity');

-- The activities of a master account and of a master contact; the select comes from the family.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('AccountActivity', 208, '', '', 'F_ACCID = %MASTERRECID%'),
    ('ContactActivity', 307, '', '', 'F_CNTCTID = %MASTERRECID%');

INSERT INTO SYSTBLQUERYMEMBER (F_QINAME, F_QBNAME, F_QSNAME, F_QM_Filter) VALUES
    ('AccountActivity', 'Activity', 'ActorAll', ''),
    ('ContactActivity', 'Activity', 'ActorAll', '');

-- The calendars the user may open: his own and those of the owners who share theirs with him.
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('CalendarSharedList', 1251,
     'SELECT * FROM (
    SELECT U.F_UID, U.F_ULOGINNAME, U.F_USURNAME, U.F_UGIVENNAME, U.F_ISACTIVE, U.F_TEAMID
    FROM TBLUSER AS U
) AS Q',
     'F_UID = %SELF_UID% OR F_UID IN ( SELECT S.F_OWNERID FROM TBLCLNDSHARE AS S WHERE S.F_SHARERID = %SELF_UID% )', '');

-- The family members take their select and filter again (as at the end of 0920).
UPDATE SYSTBLQUERYINFO
SET F_QI_Select_Source = (
        SELECT B.F_QB_Select_Source
        FROM SYSTBLQUERYMEMBER AS M
          INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME
        WHERE M.F_QINAME = SYSTBLQUERYINFO.F_QINAME)
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);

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
WHERE F_QINAME IN (SELECT F_QINAME FROM SYSTBLQUERYMEMBER);
