-- A password that an administrator gives a user is marked to be changed: until the user has set
-- one of his own, his sessions may do nothing but change it. Only the data server writes the mark.

ALTER TABLE TBLUSER ADD COLUMN F_PSWDMUSTCHANGE BIT NOT NULL DEFAULT 0;
