-- Field definitions of the notes and attachments of a record, public and personal. The public and
-- the personal view of one kind hold the same fields in one order: a row moved between the two lists
-- is copied field by field by position. SaveToDB marks the columns the controllers write to TBLNOTE
-- and TBLATTACHMENT besides the key, the host, the shared flag and the creator, which they write
-- themselves (the creator: the data server); the file's name, type and size are the stored file's
-- (TBLFILE), written by the attachment's save, and the creator's login name is read only.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PublicNotes', 1, 'F_NOTEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Note ID', '备注编号', 'Notes', 'F_CREATTIME', 0),
    ('PublicNotes', 2, 'F_HOSTRECID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Record ID', '记录编号', NULL, NULL, NULL),
    ('PublicNotes', 3, 'F_SHAREABLE', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Public', '公开', NULL, NULL, NULL),
    ('PublicNotes', 4, 'F_NOTETYPE', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Type', '类型', NULL, NULL, NULL),
    ('PublicNotes', 5, 'F_NOTE', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Note', '备注', NULL, NULL, NULL),
    ('PublicNotes', 6, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('PublicNotes', 7, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('PublicNotes', 8, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('PersonalNotes', 1, 'F_NOTEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Note ID', '备注编号', 'Notes', 'F_CREATTIME', 0),
    ('PersonalNotes', 2, 'F_HOSTRECID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Record ID', '记录编号', NULL, NULL, NULL),
    ('PersonalNotes', 3, 'F_SHAREABLE', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Public', '公开', NULL, NULL, NULL),
    ('PersonalNotes', 4, 'F_NOTETYPE', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Type', '类型', NULL, NULL, NULL),
    ('PersonalNotes', 5, 'F_NOTE', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Note', '备注', NULL, NULL, NULL),
    ('PersonalNotes', 6, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('PersonalNotes', 7, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('PersonalNotes', 8, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('PublicAttachments', 1, 'F_ATTCHID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Attachment ID', '附件编号', 'Attachments', 'F_CREATTIME', 0),
    ('PublicAttachments', 2, 'F_HOSTRECID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Record ID', '记录编号', NULL, NULL, NULL),
    ('PublicAttachments', 3, 'F_SHAREABLE', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Public', '公开', NULL, NULL, NULL),
    ('PublicAttachments', 4, 'F_FILEID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'File ID', '文件编号', NULL, NULL, NULL),
    ('PublicAttachments', 5, 'FILE__NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'File Name', '文件名', NULL, NULL, NULL),
    ('PublicAttachments', 6, 'FILE__TYPE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'File Type', '文件类型', NULL, NULL, NULL),
    ('PublicAttachments', 7, 'FILE__SIZE', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Size', '大小', NULL, NULL, NULL),
    ('PublicAttachments', 8, 'F_ATTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL),
    ('PublicAttachments', 9, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('PublicAttachments', 10, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('PublicAttachments', 11, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('PersonalAttachments', 1, 'F_ATTCHID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Attachment ID', '附件编号', 'Attachments', 'F_CREATTIME', 0),
    ('PersonalAttachments', 2, 'F_HOSTRECID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Record ID', '记录编号', NULL, NULL, NULL),
    ('PersonalAttachments', 3, 'F_SHAREABLE', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Public', '公开', NULL, NULL, NULL),
    ('PersonalAttachments', 4, 'F_FILEID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'File ID', '文件编号', NULL, NULL, NULL),
    ('PersonalAttachments', 5, 'FILE__NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'File Name', '文件名', NULL, NULL, NULL),
    ('PersonalAttachments', 6, 'FILE__TYPE', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'File Type', '文件类型', NULL, NULL, NULL),
    ('PersonalAttachments', 7, 'FILE__SIZE', 5, NULL, 0, 1, 1, 0, 1, 0, 4, 0, 'Size', '大小', NULL, NULL, NULL),
    ('PersonalAttachments', 8, 'F_ATTDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL),
    ('PersonalAttachments', 9, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('PersonalAttachments', 10, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('PersonalAttachments', 11, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);
