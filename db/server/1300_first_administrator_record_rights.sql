-- The first administrator (the database owner) keeps opportunities, the team and company ranges of
-- activities and calendars, and the public sales methods, as the accounts and expenses steps give
-- him theirs: every cell those record types have. Without them the first start's only user could not
-- open the team or all lists of these areas, nor keep the sales methods, until he granted himself
-- the rights in the system manager.
UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX IN (3, 4, 6, 18)
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);
