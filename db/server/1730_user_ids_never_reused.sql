-- SYSTBLUSERID: the highest user id ever given. A new user gets the next number after it, never
-- the id of a user who was deleted: rows that still name that id (an activity, a report, a log
-- line) would otherwise become the new user's. The trigger raises the mark for every user added,
-- whoever adds him (the first administrator of a new database, an import), so the mark is never
-- below an id in use. The mark starts at the highest id that the users table or the work columns
-- name, so ids that deleted users left behind in rows are not given again either.
-- Only the data servers read and write the table.

CREATE TABLE SYSTBLUSERID (
    F_KEY            INT           NOT NULL PRIMARY KEY,
    F_LASTUID        INT           NOT NULL DEFAULT 0
);

INSERT INTO SYSTBLUSERID (F_KEY, F_LASTUID)
SELECT 1, COALESCE(MAX(N.F_UID), 0)
FROM (SELECT F_UID FROM TBLUSER
      UNION ALL SELECT F_CREATORID FROM TBLUSER
      UNION ALL SELECT F_MRMPSNID FROM TBLUSER
      UNION ALL SELECT F_UID FROM TBLACL
      UNION ALL SELECT F_ACTORID FROM TBLACTIVITY
      UNION ALL SELECT F_ACTASSPSNID FROM TBLACTIVITY
      UNION ALL SELECT F_CREATORID FROM TBLACTIVITY
      UNION ALL SELECT F_EPREQID FROM TBLEXPNSRPT
      UNION ALL SELECT F_CREATORID FROM TBLEXPNSRPT
      UNION ALL SELECT F_SUBMITPSNID FROM TBLEXPNSRPT) AS N;

CREATE TRIGGER TR_TBLUSER_LASTUID AFTER INSERT ON TBLUSER
BEGIN
    UPDATE SYSTBLUSERID SET F_LASTUID = NEW.F_UID WHERE F_KEY = 1 AND F_LASTUID < NEW.F_UID;
END;
