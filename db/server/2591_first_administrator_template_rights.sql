-- The first administrator (the database owner) keeps the contract and proposal templates, which the
-- data server now writes only under their rights: every cell the two record types have. A database
-- made from now on gives them with the others when its first administrator is named; this step
-- gives them to the administrator of a database made before.
UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 16777215 FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX IN (24, 25)
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);
