-- PostgreSQL adds the key to the column in place: the table keeps its rows, its indexes and the
-- triggers that fill the rights rows, which run functions, stay as they are.

--@ replaces line 15: DROP TRIGGER TR_TBLUSER_RECAUTH
-- (the trigger stays)

--@ replaces line 17: DROP TRIGGER TR_SYSTBLRECTYPE_RECAUTH
-- (the trigger stays)

--@ replaces line 19: CREATE TABLE TBLUSER_KEYED
ALTER TABLE TBLUSER ADD FOREIGN KEY (F_TEAMID) REFERENCES TBLTEAM (F_TEAMID);

--@ replaces line 61: INSERT INTO TBLUSER_KEYED
-- (the rows stay where they are)

--@ replaces line 75: DROP TABLE TBLUSER
-- (the table stays)

--@ replaces line 77: ALTER TABLE TBLUSER_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 79: CREATE UNIQUE INDEX UX_TBLUSER_LOGIN
-- (the index stays)

--@ replaces line 81: CREATE INDEX IX_TBLUSER_LEADER
-- (the index stays)

--@ replaces line 85: CREATE TRIGGER TR_TBLUSER_RECAUTH
-- (the trigger stays)

--@ replaces line 91: CREATE TRIGGER TR_SYSTBLRECTYPE_RECAUTH
-- (the trigger stays)
