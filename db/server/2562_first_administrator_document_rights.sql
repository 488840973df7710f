-- The first administrator (the database owner) keeps contracts and proposals as he keeps
-- opportunities (1300): every cell the two record types have. Without them the first start's only
-- user could open none of their lists until he granted himself the rights in the system manager. A
-- database made from now on gives them with the others when its first administrator is named; this
-- step gives them to the administrator of a database made before.
UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX IN (13, 14)
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);
