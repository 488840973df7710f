-- The frames of accounts and contacts. A select that several frames share is written once and the
-- frames are made from it, each with its own scope (my / my team / all / pickable) and master-record
-- filter, so a change of the select reaches every scope alike:
--   my scope     the records on the user's own access list, owned or shared with the user;
--   team scope   the records owned by members of the user's team, once each;
--   all scope    every record, once each, through its owner's row.
-- The data server joins a frame's scope to the caller's condition as separate bracketed terms, so
-- no condition a client writes ("a OR b" included) reaches rows outside the scope.
-- The primary address and industry are joined on their flag, which is unique per account.

DELETE FROM SYSTBLQUERYINFO
WHERE F_QINAME IN ('AvailableAccount', 'AccountMyAccount', 'AccountMyTeamAccount', 'AccountAllAccount');

WITH body (F_QI_Select_Source) AS (SELECT
'SELECT * FROM (
    SELECT A.*, L.F_UID AS ACL_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY,
      C.F_CURRCODE AS CURR_CODE, C.F_CURRSIGN AS CURR_SIGN, S.F_ACCSNAME AS SENIOR_SNAME,
      D.F_ADDRID AS M_ADDR_ID, D.F_ADDRDETAIL AS M_ADDR_DETAIL, D.F_ADDRCITY AS M_ADDR_CITY,
      D.F_ADDRPROVINCE AS M_ADDR_PROVINCE, D.F_POSTALCODE AS M_ADDR_POSTALCODE,
      D.F_ADDRCOUNTRY AS M_ADDR_COUNTRY, D.F_ADDRSITE AS M_ADDR_SITE,
      I.F_INDIDX AS M_IND_IDX, N.F_INDNAME AS M_IND_NAME,
      P.F_UID AS PRIM_ID, PU.F_ULOGINNAME AS PRIM_LOGINNAME, PU.F_USURNAME AS PRIM_SURNAME,
      PU.F_UGIVENNAME AS PRIM_GIVENNAME, PU.F_TEAMID AS PRIM_TEAMID, PT.F_PTEAMID AS PRIM_UPTEAMID
    FROM TBLACCOUNT AS A
      INNER JOIN TBLACL AS L ON L.F_RECID = A.F_ACCID
      LEFT JOIN TURCURRENCY AS C ON C.F_CURRIDX = A.F_ACCCURRIDX
      LEFT JOIN TBLACCOUNT AS S ON S.F_ACCID = A.F_ACCSENIORID
      LEFT JOIN TBLADDRESS AS D ON D.F_ACCID = A.F_ACCID AND D.F_ISPRIMARY = 1
      LEFT JOIN TBLACCIND AS I ON I.F_ACCID = A.F_ACCID AND I.F_ISPRIMARY = 1
      LEFT JOIN TURINDUSTRY AS N ON N.F_INDIDX = I.F_INDIDX
      LEFT JOIN TBLACL AS P ON P.F_RECID = A.F_ACCID AND P.F_ISPRIMARY = 1
      LEFT JOIN TBLUSER AS PU ON PU.F_UID = P.F_UID
      LEFT JOIN TBLTEAM AS PT ON PT.F_TEAMID = PU.F_TEAMID
) AS Q'),
scope (F_QINAME, F_QIID, F_QI_InnerCondition, F_QI_MRIDCondition) AS (VALUES
    ('AvailableAccount',     2,   'ACL_UID = %SELF_UID%', ''),
    ('AccountMyAccount',     201, 'ACL_UID = %SELF_UID%', ''),
    ('AccountMyTeamAccount', 202, 'ACL_ISPRIMARY = 1 AND PRIM_TEAMID = %SELF_TEAMID%', ''),
    ('AccountAllAccount',    203, 'ACL_ISPRIMARY = 1', ''))
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition)
SELECT scope.F_QINAME, scope.F_QIID, body.F_QI_Select_Source, scope.F_QI_InnerCondition, scope.F_QI_MRIDCondition
FROM scope CROSS JOIN body;

-- Contacts: the account's columns (ACC_*, its primary address ACC_ADDR_*), the office address
-- (O_ADDR_*), the manager and the time zone. The contacts of one account come through their
-- owner's row, like the all scope.
WITH body (F_QI_Select_Source) AS (SELECT
'SELECT * FROM (
    SELECT T.*, L.F_UID AS ACL_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY,
      A.F_ACCSNAME AS ACC_SNAME, A.F_ACCNAME AS ACC_NAME, A.F_ACCTYPE AS ACC_TYPE, A.F_ACCSTATUS AS ACC_STATUS,
      A.F_ACCTEL AS ACC_TEL, A.F_ACCFAX AS ACC_FAX, A.F_ACCURL AS ACC_URL,
      AD.F_ADDRID AS ACC_ADDR_ID, AD.F_ADDRDETAIL AS ACC_ADDR_DETAIL, AD.F_ADDRCITY AS ACC_ADDR_CITY,
      AD.F_ADDRPROVINCE AS ACC_ADDR_PROVINCE, AD.F_POSTALCODE AS ACC_ADDR_POSTALCODE,
      AD.F_ADDRCOUNTRY AS ACC_ADDR_COUNTRY, AD.F_ADDRSITE AS ACC_ADDR_SITE,
      O.F_ADDRDETAIL AS O_ADDR_DETAIL, O.F_ADDRCITY AS O_ADDR_CITY, O.F_ADDRPROVINCE AS O_ADDR_PROVINCE,
      O.F_POSTALCODE AS O_ADDR_POSTALCODE, O.F_ADDRCOUNTRY AS O_ADDR_COUNTRY, O.F_ADDRSITE AS O_ADDR_SITE,
      O.F_ADDRTEL AS O_ADDR_TEL, O.F_ADDRFAX AS O_ADDR_FAX,
      M.F_SURNAME AS MANAGER_SURNAME, M.F_GIVENNAME AS MANAGER_GIVENNAME,
      Z.F_TZNAME AS TIMEZONE_NAME,
      P.F_UID AS PRIM_ID, PU.F_ULOGINNAME AS PRIM_LOGINNAME, PU.F_USURNAME AS PRIM_SURNAME,
      PU.F_UGIVENNAME AS PRIM_GIVENNAME, PU.F_TEAMID AS PRIM_TEAMID, PT.F_PTEAMID AS PRIM_UPTEAMID
    FROM TBLCONTACT AS T
      INNER JOIN TBLACL AS L ON L.F_RECID = T.F_CNTCTID
      LEFT JOIN TBLACCOUNT AS A ON A.F_ACCID = T.F_ACCID
      LEFT JOIN TBLADDRESS AS AD ON AD.F_ACCID = T.F_ACCID AND AD.F_ISPRIMARY = 1
      LEFT JOIN TBLADDRESS AS O ON O.F_ADDRID = T.F_CNTADDRID
      LEFT JOIN TBLCONTACT AS M ON M.F_CNTCTID = T.F_MANAGERID
      LEFT JOIN TURTIMEZONE AS Z ON Z.F_TZIDX = T.F_TZIDX
      LEFT JOIN TBLACL AS P ON P.F_RECID = T.F_CNTCTID AND P.F_ISPRIMARY = 1
      LEFT JOIN TBLUSER AS PU ON PU.F_UID = P.F_UID
      LEFT JOIN TBLTEAM AS PT ON PT.F_TEAMID = PU.F_TEAMID
) AS Q'),
scope (F_QINAME, F_QIID, F_QI_InnerCondition, F_QI_MRIDCondition) AS (VALUES
    ('AvailableContact',     3,   'ACL_UID = %SELF_UID%', ''),
    ('AccountContact',       207, 'ACL_ISPRIMARY = 1', 'F_ACCID = %MASTERRECID%'),
    ('ContactMyContact',     301, 'ACL_UID = %SELF_UID%', ''),
    ('ContactMyTeamContact', 302, 'ACL_ISPRIMARY = 1 AND PRIM_TEAMID = %SELF_TEAMID%', ''),
    ('ContactAllContact',    303, 'ACL_ISPRIMARY = 1', ''))
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition)
SELECT scope.F_QINAME, scope.F_QIID, body.F_QI_Select_Source, scope.F_QI_InnerCondition, scope.F_QI_MRIDCondition
FROM scope CROSS JOIN body;

-- An account's industries with their names, and the own company's briefing: every title of the
-- installation's title set with the own company's entry under it (empty where it has none).
INSERT INTO SYSTBLQUERYINFO (F_QINAME, F_QIID, F_QI_Select_Source, F_QI_InnerCondition, F_QI_MRIDCondition) VALUES
    ('AccountIndustry', 252,
     'SELECT * FROM (
    SELECT I.*, N.F_INDNAME, N.F_INDCNAME, N.F_INDCODE, N.F_INDCDTYPE
    FROM TBLACCIND AS I
      INNER JOIN TURINDUSTRY AS N ON N.F_INDIDX = I.F_INDIDX
) AS Q',
     '', 'F_ACCID = %MASTERRECID%'),
    ('AccountInfoOurBriefing', 1602,
     'SELECT * FROM (
    SELECT T.F_AITITLEID, T.F_AITID, AI.F_AIID, T.F_AITSN AS AI_TITLESN, T.F_AITITLE AS AI_TITLE,
      IT.F_AIITEM, IT.F_MEMO
    FROM TBLSYSINFO AS S
      INNER JOIN TBLACCINFOTITLE AS T ON T.F_AITID = S.F_AITID
      LEFT JOIN TBLACCINFO AS AI ON AI.F_ACCID = S.F_ACCID
      LEFT JOIN TBLACCINFOITEM AS IT ON IT.F_AIID = AI.F_AIID AND IT.F_AITITLEID = T.F_AITITLEID
) AS Q',
     '', '');

-- The members of a record's sales team carry what the team lists show of each user.
UPDATE SYSTBLQUERYINFO SET F_QI_Select_Source =
'SELECT * FROM (
    SELECT L.F_RECID, L.F_UID, L.F_ISPRIMARY AS ACL_ISPRIMARY, U.F_ULOGINNAME, U.F_USURNAME,
      U.F_UGIVENNAME, U.F_UPREFIX, U.F_UJOBTITLE, U.F_TEAMID, T.F_TEAMNAME AS TEAM_NAME, U.F_UDUTY,
      U.F_UDUTY AS USER_DUTY
    FROM TBLACL AS L
      INNER JOIN TBLUSER AS U ON U.F_UID = L.F_UID
      LEFT JOIN TBLTEAM AS T ON T.F_TEAMID = U.F_TEAMID
) AS Q'
WHERE F_QINAME = 'SharingUserList';
