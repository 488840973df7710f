-- The data servers that serve this database, and the openings of combined documents each of them
-- counts. Several data servers may serve one PostgreSQL database at once; each registers here when
-- it starts (and holds a lock of the database's that ends with it), so that one that starts later
-- takes back only the openings of servers that have gone, never those of a live one. TEMPCDSTATUS
-- keeps the totals that the checks read; TEMPCDOPENING says how much of each total a server's
-- sessions hold, as the host (F_ASHOST = 1) or as others. Only the data server reads and writes them.

CREATE TABLE TEMPDATAHOST (
    F_SERVERID       INTEGER      PRIMARY KEY,
    F_HOSTNAME       VARCHAR(255) NOT NULL,
    F_PID            INT          NOT NULL,
    F_STARTTIME      DATETIME     NOT NULL
);

CREATE TABLE TEMPCDOPENING (
    F_SERVERID       INT          NOT NULL,
    F_HOSTRECID      VARCHAR(36)  NOT NULL COLLATE NOCASE,
    F_ASHOST         BIT          NOT NULL,
    F_COUNT          INT          NOT NULL DEFAULT 0 CHECK (F_COUNT >= 0),
    PRIMARY KEY (F_SERVERID, F_HOSTRECID, F_ASHOST)
);
