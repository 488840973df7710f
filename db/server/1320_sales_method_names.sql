-- Sales methods and their stages are found by name: the screens read a new row's key back by its
-- name and the opportunity fields resolve a typed method or stage by it. Two methods of one name, or
-- two stages of one name within a method, would give a row another row's key, so the names are
-- unique (letter case not counted, as the columns compare). Rows that share a name already keep
-- theirs but for the later ones, which take their key in brackets after it.
--
-- The first administrator (the database owner) keeps the sales methods, as he keeps the accounts:
-- every cell the record type has. A database made later gets the same when its first
-- administrator is listed.

UPDATE TBLSALEMETHOD
SET F_SMETHODNAME = substr(F_SMETHODNAME, 1, 50) || ' (' || F_SMETHODIDX || ')'
WHERE EXISTS (SELECT 1 FROM TBLSALEMETHOD AS O
              WHERE O.F_SMETHODNAME = TBLSALEMETHOD.F_SMETHODNAME AND O.F_SMETHODIDX < TBLSALEMETHOD.F_SMETHODIDX);

UPDATE TBLSALESTAGE
SET F_SSTAGENAME = substr(F_SSTAGENAME, 1, 50) || ' (' || F_SSTAGEIDX || ')'
WHERE EXISTS (SELECT 1 FROM TBLSALESTAGE AS O
              WHERE O.F_SMETHODIDX = TBLSALESTAGE.F_SMETHODIDX AND O.F_SSTAGENAME = TBLSALESTAGE.F_SSTAGENAME
                AND O.F_SSTAGEIDX < TBLSALESTAGE.F_SSTAGEIDX);

CREATE UNIQUE INDEX UX_TBLSALEMETHOD_NAME ON TBLSALEMETHOD (F_SMETHODNAME);
CREATE UNIQUE INDEX UX_TBLSALESTAGE_NAME ON TBLSALESTAGE (F_SMETHODIDX, F_SSTAGENAME);

UPDATE TBLRECAUTH_U
SET F_ARECAUTH = F_ARECAUTH | (SELECT R.F_RECBITSMASK & 0xFFFFFF FROM SYSTBLRECTYPE AS R
                               WHERE R.F_RECTYPEIDX = TBLRECAUTH_U.F_RECTYPEIDX)
WHERE F_RECTYPEIDX = 18
  AND F_UID IN (SELECT F_UID FROM TBLUSER WHERE F_ISDBO = 1);
