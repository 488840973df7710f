-- The user list carries the parent of each user's team (TEAM_UPTEAMID, his team's F_PTEAMID), so
-- that a caller can ask for the users of a team and of the teams directly under it in one read.
UPDATE SYSTBLQUERYINFO SET F_QI_Select_Source =
'SELECT * FROM (
    SELECT U.F_UID, U.F_ULOGINNAME, U.F_UNAME, U.F_USURNAME, U.F_UGIVENNAME, U.F_UPREFIX,
      U.F_UJOBTITLE, U.F_UDUTY, U.F_TEAMID, T.F_TEAMNAME AS TEAM_NAME, T.F_PTEAMID AS TEAM_UPTEAMID,
      U.F_ISACTIVE, U.F_EMAIL, U.F_OFFICETEL, U.F_MOBILETEL
    FROM TBLUSER AS U
      LEFT JOIN TBLTEAM AS T ON T.F_TEAMID = U.F_TEAMID
) AS Q'
WHERE F_QINAME = 'SysUserList';
