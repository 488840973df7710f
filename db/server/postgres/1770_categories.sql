-- PostgreSQL adds the assignment's keys to the columns in place: the table keeps its rows and its
-- index.

--@ replaces line 51: CREATE TABLE TBLRECCAT_KEYED
ALTER TABLE TBLRECCAT ADD FOREIGN KEY (F_CATID) REFERENCES TBLCATEGORY (F_CATID);
ALTER TABLE TBLRECCAT ADD FOREIGN KEY (F_CVID) REFERENCES TBLCATVALUE (F_CVID);

--@ replaces line 59: INSERT INTO TBLRECCAT_KEYED
-- (the rows stay where they are)

--@ replaces line 62: DROP TABLE TBLRECCAT
-- (the table stays)

--@ replaces line 64: ALTER TABLE TBLRECCAT_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 66: CREATE INDEX IX_TBLRECCAT_CATID
-- (the index stays)
