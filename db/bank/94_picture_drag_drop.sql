-- Sample bank: labels dropped onto a picture ("DT1"). QIds 290 to 319.

-- 290: more options than slots (two options belong nowhere) and an ampersand
-- in the text shown by the picture window.
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (290, 'Drag the name of the data unit onto each layer of the diagram. Two names are not used. Open the picture with the Simulator button.', 'DT1', 'B', 1, 'NA', 'Transport layer: segment; network layer: packet; data link layer: frame; physical layer: bits. Message and cell are not the names of these layers'' units.');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES
  (290, 'exhibits\dt1_pdu_layers.png', 'Drag the name of each layer''s data unit onto its layer & leave the two names that belong to none of them.', 'NA');
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (290, 'Label', 1, 465, 4950, 330, 1650),
  (290, 'Label', 1, 1290, 4950, 330, 1650),
  (290, 'Label', 1, 2115, 4950, 330, 1650),
  (290, 'Label', 1, 2940, 4950, 330, 1650);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES
  (290, 1, 'Segment', 1, 1),
  (290, 2, 'Packet', 1, 2),
  (290, 3, 'Frame', 1, 3),
  (290, 4, 'Bits', 1, 4),
  (290, 5, 'Message', 1, 0),
  (290, 6, 'Cell', 1, 0);

-- 291: a picture taller than the window (the scroll bars matter), and one
-- text for two slots, offered once and right in both.
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (291, 'Drag the layer of the hierarchical campus design onto each switch of the diagram. Open the picture with the Simulator button.', 'DT1', 'I', 4, 'NA', 'The core switch joins the distribution switches; each distribution switch aggregates access switches; the access switches connect the hosts. A layer name may be used more than once.');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES
  (291, 'exhibits\dt1_campus_tall.png', 'Drag the layer of the hierarchical design onto each switch. A layer may be used for more than one switch; scroll down to see the whole campus.', 'NA');
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES
  (291, 'Label', 1, 1575, 3075, 330, 1650),
  (291, 'Label', 1, 4275, 1125, 330, 1650),
  (291, 'Label', 1, 4275, 5025, 330, 1650),
  (291, 'Label', 1, 7125, 1125, 330, 1650),
  (291, 'Label', 1, 7125, 5025, 330, 1650);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES
  (291, 1, 'Core', 1, 1),
  (291, 2, 'Distribution', 1, 2),
  (291, 3, 'Distribution', 1, 3),
  (291, 4, 'Access', 1, 4),
  (291, 5, 'Access', 1, 5);
