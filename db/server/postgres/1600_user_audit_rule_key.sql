-- PostgreSQL adds the key to the column in place: the table keeps its rows, and the triggers
-- that fill it, which run functions, stay as they are.

--@ replaces line 14: DROP TRIGGER TR_TBLUSER_RECAUTH
-- (the trigger stays)

--@ replaces line 16: DROP TRIGGER TR_SYSTBLRECTYPE_RECAUTH
-- (the trigger stays)

--@ replaces line 18: CREATE TABLE TBLRECAUTH_U_KEYED
ALTER TABLE TBLRECAUTH_U ADD FOREIGN KEY (F_AUDITRULEID) REFERENCES TBLAUDITRULE (F_AUDITRULEID);

--@ replaces line 27: INSERT INTO TBLRECAUTH_U_KEYED
-- (the rows stay where they are)

--@ replaces line 30: DROP TABLE TBLRECAUTH_U
-- (the table stays)

--@ replaces line 32: ALTER TABLE TBLRECAUTH_U_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 36: CREATE TRIGGER TR_TBLUSER_RECAUTH
-- (the trigger stays)

--@ replaces line 42: CREATE TRIGGER TR_SYSTBLRECTYPE_RECAUTH
-- (the trigger stays)
