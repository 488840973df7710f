-- PostgreSQL adds the keys to the columns in place: the two tables keep their rows, their indexes
-- and the report's triggers, which run functions; the executor loses its default there too.

--@ replaces line 37: CREATE TABLE TBLACTIVITY_KEYED
ALTER TABLE TBLACTIVITY ALTER COLUMN F_ACTORID DROP DEFAULT;
ALTER TABLE TBLACTIVITY ADD FOREIGN KEY (F_ACTORID) REFERENCES TBLUSER (F_UID);
ALTER TABLE TBLACTIVITY ADD FOREIGN KEY (F_ACTASSPSNID) REFERENCES TBLUSER (F_UID);

--@ replaces line 76: INSERT INTO TBLACTIVITY_KEYED
-- (the rows stay where they are)

--@ replaces line 89: DROP TABLE TBLACTIVITY
-- (the table stays)

--@ replaces line 91: ALTER TABLE TBLACTIVITY_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 93: CREATE INDEX IX_TBLACTIVITY_ACTORID
-- (the index stays)

--@ replaces line 95: CREATE INDEX IX_TBLACTIVITY_ESDATE
-- (the index stays)

--@ replaces line 97: CREATE INDEX IX_TBLACTIVITY_STAGE
-- (the index stays)

--@ replaces line 99: CREATE INDEX IX_TBLACTIVITY_ACTOR_ESDATE
-- (the index stays)

--@ replaces line 101: CREATE INDEX IX_TBLACTIVITY_ALARM
-- (the index stays)

--@ replaces line 105: CREATE TABLE TBLEXPNSRPT_KEYED
ALTER TABLE TBLEXPNSRPT ADD FOREIGN KEY (F_EPREQID) REFERENCES TBLUSER (F_UID);

--@ replaces line 142: INSERT INTO TBLEXPNSRPT_KEYED
-- (the rows stay where they are)

--@ replaces line 155: DROP TABLE TBLEXPNSRPT
-- (the table stays)

--@ replaces line 157: ALTER TABLE TBLEXPNSRPT_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 159: CREATE UNIQUE INDEX UX_TBLEXPNSRPT_EPNO
-- (the index stays)

--@ replaces line 163: CREATE TRIGGER TR_TBLEXPNSRPT_TOTAL_INSERT
-- (the trigger stays)

--@ replaces line 174: CREATE TRIGGER TR_TBLEXPNSRPT_TOTAL_UPDATE
-- (the trigger stays)
