-- PostgreSQL adds the key to the column in place: the table keeps its rows, its index and the
-- trigger that gives new users their rows.

--@ replaces line 15: PRAGMA legacy_alter_table = ON
-- (nothing to tell the rename)

--@ replaces line 17: CREATE TABLE TBLUSER_KEYED
ALTER TABLE TBLUSER ADD FOREIGN KEY (F_TEAMID) REFERENCES TBLTEAM (F_TEAMID);

--@ replaces line 59: INSERT INTO TBLUSER_KEYED
-- (the rows stay where they are)

--@ replaces line 61: DROP TABLE TBLUSER
-- (the table stays)

--@ replaces line 63: ALTER TABLE TBLUSER_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 65: PRAGMA legacy_alter_table = OFF
-- (nothing to tell the rename)

--@ replaces line 67: CREATE UNIQUE INDEX UX_TBLUSER_LOGIN
-- (the index stays)

--@ replaces line 71: CREATE TRIGGER TR_TBLUSER_RECAUTH
-- (the trigger stays)
