-- PostgreSQL adds the key to the column in place: the table keeps its rows, its index and the
-- triggers that fill the rights rows, which run functions, stay as they are.

--@ replaces line 16: DROP TRIGGER TR_TBLUSER_RECAUTH
-- (the trigger stays)

--@ replaces line 18: DROP TRIGGER TR_SYSTBLRECTYPE_RECAUTH
-- (the trigger stays)

--@ replaces line 20: CREATE TABLE TBLUSER_KEYED
ALTER TABLE TBLUSER ADD FOREIGN KEY (F_LEADERID) REFERENCES TBLUSER (F_UID);

--@ replaces line 62: INSERT INTO TBLUSER_KEYED
-- (the rows stay where they are)

--@ replaces line 76: DROP TABLE TBLUSER
-- (the table stays)

--@ replaces line 78: ALTER TABLE TBLUSER_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 80: CREATE UNIQUE INDEX UX_TBLUSER_LOGIN
-- (the index stays)

--@ replaces line 84: CREATE TRIGGER TR_TBLUSER_RECAUTH
-- (the trigger stays)

--@ replaces line 90: CREATE TRIGGER TR_SYSTBLRECTYPE_RECAUTH
-- (the trigger stays)
