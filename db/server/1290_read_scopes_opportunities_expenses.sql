-- What each user may read of the opportunity and forecast tables and views of 1000-1030 (the
-- declarations of 0950_read_scopes.sql, whose opening comment says what each column means). The
-- expense reports, their items, nights and contact links are declared there already (type 16 by
-- F_CREATORID, the rows by their report); VW_EXPNSTYPE of 1200 reads reference rows only, which
-- every user reads.

-- The opportunity view has a row per opportunity and member of its access list: a row is read when
-- its opportunity is (on the list: Self; owned in the team: Team; All).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSKEY) VALUES
    ('VW_OPPORTUNITY', 3, 'F_OPPID');

-- A contact of an opportunity is read when both the opportunity and the contact are.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLOPPVSCNTCT', 2, 'TBLCONTACT', 'F_CNTCTID', 'F_CNTCTID');

-- Sales methods, their stages and the quotas are public rows of the sales method type: every user
-- reads them. Who manages quotas and forecasts is read alike (the quota screens ask it).
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX) VALUES
    ('VW_SALEMETHOD',        18),
    ('TBLSALESTAGE',         18),
    ('VW_SALESTAGE',         18),
    ('TBLSALEQUOTA',         18),
    ('VW_SALEQUOTA_COMPANY', 18),
    ('VW_SALEQUOTA_TEAM',    18),
    ('VW_SALEQUOTA_USER',    18),
    ('TBLSLQTAUTH',          18);

-- Forecast snapshots name their member by F_UID and F_UTYPE (a user, a team, the company). The
-- decision table gives the forecast statistic no cells, so every member's snapshots are every
-- user's to read (the forecast screens set a member beside his team and the company); the values
-- of a snapshot are read with it.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX) VALUES
    ('TBLOPPFCSTAT', 22),
    ('VW_OPPFCSTAT', 22);
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSPARENT, F_RSPARENTKEY, F_RSLINK) VALUES
    ('TBLOFCSITEM',  22, 'TBLOPPFCSTAT', 'F_OFCSID', 'F_OFCSID');

-- The suggestions for close reasons and contact roles: a user reads his own and the shared ones
-- (F_UID -1) and writes only his own.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSMINE, F_RSPUBLIC) VALUES
    ('TPCOPPCLSRSN',    0, 'F_UID = %SELF_UID%', 'F_UID = -1'),
    ('TPCOPPCNTCTROLE', 0, 'F_UID = %SELF_UID%', 'F_UID = -1');
