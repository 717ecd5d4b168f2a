-- Sample bank: fill-in picture, hotspot and tree-view questions that reach
-- the edges of their pictures and trees. Pictures are drawn by
-- tools/mkpictures (PictureTreePictures.cpp); positions are twips on them.

-- 350: boxes on a picture, one in each corner; an answer holds double quotes
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (350, 'Type the command that does each task shown around R1. Type each command in full.', 'F2', 'B', 1, 'NA', 'enable enters privileged EXEC mode, copy running-config startup-config saves the configuration, description sets the interface''s description as typed, quotes included, and exit leaves interface mode.');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES
  (350, 'exhibits\f2_commands.png', 'Type the command that does each task shown around R1. Type each command in full.', 'NA');
INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (350, 'TextBox', 1, 30, 30, 330, 2250),
  (350, 'TextBox', 1, 30, 6720, 330, 2250),
  (350, 'TextBox', 1, 3240, 30, 330, 2250),
  (350, 'TextBox', 1, 3240, 6720, 330, 2250),
  (350, 'PictureBox', 1, 0, 0, 3600, 9000);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES
  (350, 1, 'enable', 1),
  (350, 2, 'copy running-config startup-config', 1),
  (350, 3, 'description Link to "HQ"', 1),
  (350, 4, 'exit', 1);

-- 360: hotspot whose target is the picture's top-left corner
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (360, 'Click the device that connects the campus to its Internet service provider.', 'HS', 'B', 1, 'NA', 'The edge router, in the top-left corner, holds the serial link to the ISP.');
INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES
  (360, 'PictureBox', 'exhibits\hs_edge_router.png', 0, 0, 9000, 3900),
  (360, 'Image', 'NA', 0, 0, 900, 900);

-- 361: hotspot whose target is the bottom-right corner of a picture taller
-- than the question's frame (the scroll bar brings it into view)
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (361, 'The firewall sends its logs to 10.9.9.9. Click the device that receives them.', 'HS', 'I', 8, 'NA', 'The syslog server 10.9.9.9 hangs under Access 2, in the bottom-right corner of the diagram.');
INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES
  (361, 'PictureBox', 'exhibits\hs_tall_campus.png', 0, 0, 8400, 6300),
  (361, 'Image', 'NA', 5100, 7200, 8400, 6300);

-- 370: tree view with two roots, six children and more answers than nodes
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (370, 'Place each address under the kind of address it is.', 'TW', 'I', 2, 'NA', '10.0.0.0/8, 172.16.0.0/12 and 192.168.0.0/16 are private, 127.0.0.0/8 is loopback and 224.0.0.0/4 multicast; fe80::/10 is link-local, 2000::/3 global unicast and fc00::/7 unique local.');
INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES
  (370, 1, 'IPv4', 0),
  (370, 2, 'Private', 1),
  (370, 3, 'Loopback', 1),
  (370, 4, 'Multicast', 1),
  (370, 5, 'IPv6', 0),
  (370, 6, 'Link-local', 5),
  (370, 7, 'Global unicast', 5),
  (370, 8, 'Unique local', 5);
INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES
  (370, 1, '172.16.5.4', 2),
  (370, 2, 'fe80::1', 6),
  (370, 3, '224.0.0.5', 4),
  (370, 4, '2001:db8:acad::1', 7),
  (370, 5, '127.0.0.1', 3),
  (370, 6, '192.168.0.1', 2),
  (370, 7, 'fd00::1', 8),
  (370, 8, '239.1.1.1', 4),
  (370, 9, '10.1.1.1', 2),
  (370, 10, 'fe80::a:b', 6);
