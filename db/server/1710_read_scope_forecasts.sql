-- Who reads a forecast snapshot (see 0950 and 1290): the snapshots of its member are read by the user
-- the member is, and by the users whose quota and forecast authority rows (TBLSLQTAUTH, a row naming
-- a team or -1 the company, with any of its four flags set) name the member. A row naming the company
-- reads every snapshot: the company's, every team's and every user's, as the forecast screens offer
-- the company with all that lies below it. A row naming a team reads the team's snapshots and those
-- of the users of the team. Team 0 holds the users without a team and is no team. Administrators
-- read by the same rows; the values of a snapshot are read with it (TBLOFCSITEM, 1290).
UPDATE SYSTBLREADSCOPE
SET F_RSMINE = '( TBLOPPFCSTAT.F_UTYPE = 1 AND TBLOPPFCSTAT.F_UID = %SELF_UID% ) '
    || 'OR EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS QV_FA WHERE QV_FA.F_UID = %SELF_UID% AND QV_FA.F_TEAMID = -1 '
    || 'AND ( QV_FA.F_MNGTEAM = 1 OR QV_FA.F_MNGALLMEMBER = 1 OR QV_FA.F_MNGTEAMFC = 1 OR QV_FA.F_MNGALLMBFC = 1 ) ) '
    || 'OR ( TBLOPPFCSTAT.F_UTYPE = 2 AND TBLOPPFCSTAT.F_UID <> 0 AND EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS QV_FA '
    || 'WHERE QV_FA.F_UID = %SELF_UID% AND QV_FA.F_TEAMID = TBLOPPFCSTAT.F_UID '
    || 'AND ( QV_FA.F_MNGTEAM = 1 OR QV_FA.F_MNGALLMEMBER = 1 OR QV_FA.F_MNGTEAMFC = 1 OR QV_FA.F_MNGALLMBFC = 1 ) ) ) '
    || 'OR ( TBLOPPFCSTAT.F_UTYPE = 1 AND EXISTS ( SELECT 1 FROM TBLUSER AS QV_FU INNER JOIN TBLSLQTAUTH AS QV_FA '
    || 'ON QV_FA.F_TEAMID = QV_FU.F_TEAMID WHERE QV_FU.F_UID = TBLOPPFCSTAT.F_UID AND QV_FU.F_TEAMID <> 0 '
    || 'AND QV_FA.F_UID = %SELF_UID% '
    || 'AND ( QV_FA.F_MNGTEAM = 1 OR QV_FA.F_MNGALLMEMBER = 1 OR QV_FA.F_MNGTEAMFC = 1 OR QV_FA.F_MNGALLMBFC = 1 ) ) )'
WHERE F_RSTABLE = 'TBLOPPFCSTAT' AND F_RECTYPEIDX = 22;

UPDATE SYSTBLREADSCOPE
SET F_RSMINE = '( VW_OPPFCSTAT.F_UTYPE = 1 AND VW_OPPFCSTAT.F_UID = %SELF_UID% ) '
    || 'OR EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS QV_FA WHERE QV_FA.F_UID = %SELF_UID% AND QV_FA.F_TEAMID = -1 '
    || 'AND ( QV_FA.F_MNGTEAM = 1 OR QV_FA.F_MNGALLMEMBER = 1 OR QV_FA.F_MNGTEAMFC = 1 OR QV_FA.F_MNGALLMBFC = 1 ) ) '
    || 'OR ( VW_OPPFCSTAT.F_UTYPE = 2 AND VW_OPPFCSTAT.F_UID <> 0 AND EXISTS ( SELECT 1 FROM TBLSLQTAUTH AS QV_FA '
    || 'WHERE QV_FA.F_UID = %SELF_UID% AND QV_FA.F_TEAMID = VW_OPPFCSTAT.F_UID '
    || 'AND ( QV_FA.F_MNGTEAM = 1 OR QV_FA.F_MNGALLMEMBER = 1 OR QV_FA.F_MNGTEAMFC = 1 OR QV_FA.F_MNGALLMBFC = 1 ) ) ) '
    || 'OR ( VW_OPPFCSTAT.F_UTYPE = 1 AND EXISTS ( SELECT 1 FROM TBLUSER AS QV_FU INNER JOIN TBLSLQTAUTH AS QV_FA '
    || 'ON QV_FA.F_TEAMID = QV_FU.F_TEAMID WHERE QV_FU.F_UID = VW_OPPFCSTAT.F_UID AND QV_FU.F_TEAMID <> 0 '
    || 'AND QV_FA.F_UID = %SELF_UID% '
    || 'AND ( QV_FA.F_MNGTEAM = 1 OR QV_FA.F_MNGALLMEMBER = 1 OR QV_FA.F_MNGTEAMFC = 1 OR QV_FA.F_MNGALLMBFC = 1 ) ) )'
WHERE F_RSTABLE = 'VW_OPPFCSTAT' AND F_RECTYPEIDX = 22;
