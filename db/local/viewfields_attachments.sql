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

-- One level of a combined document's tree (VW_CDNODE): the node's own name and comment are written to
-- TBLCDNODE (SaveToDB); the file's name is written to its TBLFILE row by the controller, and its type
-- and size, the key, parent, place and stamps are read only.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('NodeFile', 1, 'F_NODEID', 3, NULL, NULL, 1, 0, 0, 0, 0, 36, 0, 'Node ID', '节点编号', 'NodeFile', 'F_NODESIDX', 1),
    ('NodeFile', 2, 'F_PNODEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Parent Node ID', '父节点编号', NULL, NULL, NULL),
    ('NodeFile', 3, 'F_NODESIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Order', '顺序', NULL, NULL, NULL),
    ('NodeFile', 4, 'F_NODENAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 64, 1, 'Node Name', '节点名称', NULL, NULL, NULL),
    ('NodeFile', 5, 'F_COMMENT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Comment', '备注', NULL, NULL, NULL),
    ('NodeFile', 6, 'F_MASK', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Mask', '掩码', NULL, NULL, NULL),
    ('NodeFile', 7, 'F_FILEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'File ID', '文件编号', NULL, NULL, NULL),
    ('NodeFile', 8, 'FILE__NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'File Name', '文件名', NULL, NULL, NULL),
    ('NodeFile', 9, 'FILE__TYPE', 3, NULL, NULL, 1, 1, 0, 0, 0, 8, 0, 'File Type', '文件类型', NULL, NULL, NULL),
    ('NodeFile', 10, 'FILE__SIZE', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Size', '大小', NULL, NULL, NULL),
    ('NodeFile', 11, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('NodeFile', 12, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('NodeFile', 13, 'MRMPSN_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Modified By', '修改人', NULL, NULL, NULL),
    ('NodeFile', 14, 'F_MRMTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Modified', '修改时间', NULL, NULL, NULL);
