-- What each user reads of the activities' and the calendar's tables (see 0950): the calendar view
-- as the activities it shows, with the calendars their owners share with the user; a calendar share
-- is read by its owner and the user it names and written by its owner; activity types are the
-- user's own and the shared ones (F_UID = -1), which only an administrator writes.
UPDATE SYSTBLREADSCOPE
SET F_RSMINE = 'F_ACTORID IN ( SELECT TBLCLNDSHARE.F_OWNERID FROM TBLCLNDSHARE WHERE TBLCLNDSHARE.F_SHARERID = %SELF_UID% )'
WHERE F_RSTABLE = 'TBLACTIVITY' AND F_RECTYPEIDX = 6;

INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSOWNER, F_RSMINE) VALUES
    ('VW_CALENDAR',     4, 'F_ACTORID',   'F_CREATORID = %SELF_UID% OR F_ACTASSPSNID = %SELF_UID%'),
    ('VW_CALENDAR',     6, 'F_ACTORID',
     'F_ACTORID IN ( SELECT TBLCLNDSHARE.F_OWNERID FROM TBLCLNDSHARE WHERE TBLCLNDSHARE.F_SHARERID = %SELF_UID% )');

INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSMINE, F_RSPUBLIC, F_RSADMINALL) VALUES
    ('TBLCLNDSHARE',    0, 'F_OWNERID = %SELF_UID%', 'F_SHARERID = %SELF_UID%', 0),
    ('TPCACTTYPE',      0, 'F_UID = %SELF_UID%',     'F_UID = -1',              0);
