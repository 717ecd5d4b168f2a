-- Quorend database schema.
-- Text columns compare without regard to letter case, as the statements of the
-- program expect; flag columns read 0 when a row is inserted without them.
-- Column orders matter where readers take columns by position (user_font,
-- TvwAnsSelected, Testlet_ScmQus, Testlet_ScsubQus).

-- Which question bank the database holds: the SHA-256 of the sources it was
-- built from, one row written when it is built and never after. The program
-- does not read it; the command that takes a newer bank into a candidate's
-- database does (a database without this table holds an older bank).
CREATE TABLE BankRelease (
  Sha256 TEXT NOT NULL
);

-- Configuration ----------------------------------------------------------
CREATE TABLE AdminConfig (
  [Index]        INTEGER NOT NULL,
  ExamName       TEXT COLLATE NOCASE,
  Etype          TEXT COLLATE NOCASE,
  NofQues        INTEGER,
  PassPercentage INTEGER,
  MaxScore       INTEGER,
  MaxTime        INTEGER,
  LearnMode      INTEGER DEFAULT 0,
  ExamMode       INTEGER DEFAULT 0,
  SimulatorMode  INTEGER DEFAULT 0,
  BeginScore     INTEGER,
  IntScore       INTEGER,
  ExpScore       INTEGER,
  Previous       INTEGER DEFAULT 0,
  Review         INTEGER DEFAULT 0,
  Exams          INTEGER
);

CREATE TABLE AdminDef (
  [Index]           INTEGER NOT NULL,
  ExamNameDef       TEXT COLLATE NOCASE,
  EtypeDef          TEXT COLLATE NOCASE,
  NofQuesDef        INTEGER,
  PassPercentageDef INTEGER,
  MaxScoreDef       INTEGER,
  MaxTimeDef        INTEGER,
  LearnModeDef      INTEGER DEFAULT 0,
  ExamModeDef       INTEGER DEFAULT 0,
  SimulatorModeDef  INTEGER DEFAULT 0,
  BeginScoreDef     INTEGER,
  IntScoreDef       INTEGER,
  ExpScoreDef       INTEGER,
  PreviousDef       INTEGER DEFAULT 0,
  ReviewDef         INTEGER DEFAULT 0,
  ExamsDef          INTEGER
);

-- font_size must stay the first column: it is read by position.
CREATE TABLE user_font (
  font_size INTEGER
);

-- Users -----------------------------------------------------------------
CREATE TABLE User (
  Uname TEXT COLLATE NOCASE,
  Name  TEXT COLLATE NOCASE,
  Email TEXT COLLATE NOCASE,
  Phone TEXT COLLATE NOCASE
);
CREATE INDEX User_Uname ON User (Uname);

-- Question bank -----------------------------------------------------------
CREATE TABLE Questions (
  QId         INTEGER NOT NULL,
  QName       TEXT COLLATE NOCASE,
  QType       TEXT COLLATE NOCASE,
  DiffLevel   TEXT COLLATE NOCASE,
  CatInd      INTEGER,
  ExhibitPath TEXT COLLATE NOCASE,
  Expln       TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX Questions_QId ON Questions (QId);
CREATE INDEX Questions_CatInd ON Questions (CatInd);

CREATE TABLE Categories (
  [Index] INTEGER NOT NULL,
  CatName TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX Categories_Index ON Categories ([Index]);

CREATE TABLE Answers (
  [Index]    INTEGER NOT NULL,
  QId        INTEGER NOT NULL,
  Answer     TEXT COLLATE NOCASE,
  CorrectAns INTEGER DEFAULT 0
);
CREATE INDEX Answers_QId ON Answers (QId, [Index], CorrectAns);

-- Lasting choices of the learner ----------------------------------------------
CREATE TABLE BookMark (
  QId     INTEGER,
  Deleted INTEGER DEFAULT 0
);
CREATE INDEX BookMark_QId ON BookMark (QId);

CREATE TABLE Cust_Ques (
  Qid    INTEGER,
  catind INTEGER
);
CREATE INDEX Cust_Ques_Qid ON Cust_Ques (Qid);

-- Working state of the exam in progress -----------------------------------------
CREATE TABLE QuestIds (
  [Index]    INTEGER,
  QId        INTEGER,
  DiffLvl    TEXT COLLATE NOCASE,
  Attempted  INTEGER DEFAULT 0,
  Bookmarked INTEGER DEFAULT 0,
  Incorrect  INTEGER DEFAULT 0
);
CREATE INDEX QuestIds_Index ON QuestIds ([Index]);
CREATE INDEX QuestIds_QId ON QuestIds (QId);

CREATE TABLE AnsIds (
  [Index] INTEGER,
  AnsId   INTEGER,
  Qid     INTEGER
);
CREATE INDEX AnsIds_Qid ON AnsIds (Qid, [Index]);

CREATE TABLE AnsSelected (
  QId    INTEGER,
  Answer INTEGER
);
CREATE INDEX AnsSelected_QId ON AnsSelected (QId, Answer);

CREATE TABLE BookMarkExam (
  QId INTEGER
);
CREATE INDEX BookMarkExam_QId ON BookMarkExam (QId);

-- Results index ---------------------------------------------------------------
-- Sha256: the SHA-256 of the saved-answer file, written with the row (so
-- deleted with it), by which a reopened file is known as the one saved. Null
-- in a row saved without one: such a result is checked by its score alone.
CREATE TABLE ResultsBrief (
  [Index]       INTEGER,
  CandidateName TEXT COLLATE NOCASE,
  UserName      TEXT COLLATE NOCASE,
  ExamName      TEXT COLLATE NOCASE,
  ExDate        TEXT,
  ExTime        TEXT,
  Score         INTEGER,
  PassScore     INTEGER,
  MaxScore      INTEGER,
  Percentage    INTEGER,
  Result        TEXT COLLATE NOCASE,
  FileName      TEXT COLLATE NOCASE,
  Sha256        TEXT
);
CREATE INDEX ResultsBrief_UserName ON ResultsBrief (UserName);
CREATE INDEX ResultsBrief_FileName ON ResultsBrief (FileName);

-- Per-type question tables ------------------------------------------------------
-- "DT": words dropped into the slots of a text.
CREATE TABLE dragdroptype (
  QID            INTEGER,
  AnsSrNo        INTEGER,
  Answer         TEXT COLLATE NOCASE,
  AnsCtlVisible  INTEGER DEFAULT 0,
  dispcoranssrno INTEGER DEFAULT 0,
  AnsSel         INTEGER DEFAULT 0,
  AnsRnd         INTEGER DEFAULT 0
);
CREATE INDEX dragdroptype_QID ON dragdroptype (QID, AnsSrNo);

-- "DT1": labels dropped onto a picture.
CREATE TABLE DragDropType1 (
  QID            INTEGER,
  AnsSrNo        INTEGER,
  Answer         TEXT COLLATE NOCASE,
  AnsCtlVisible  INTEGER DEFAULT 0,
  Dispcoranssrno INTEGER DEFAULT 0,
  AnsSel         INTEGER DEFAULT 0,
  AnsRnd         INTEGER DEFAULT 0
);
CREATE INDEX DragDropType1_QID ON DragDropType1 (QID, AnsSrNo);

-- "DT1" and "F2": the question's picture, text and router configuration.
CREATE TABLE Type1ImagePath (
  Qid           INTEGER,
  ImgPathType1  TEXT COLLATE NOCASE,
  QName         TEXT COLLATE NOCASE,
  conf_filepath TEXT COLLATE NOCASE
);
CREATE INDEX Type1ImagePath_Qid ON Type1ImagePath (Qid);

-- "DT1" drop targets; readers take them in stored (rowid) order.
CREATE TABLE Coordinates (
  Qid        INTEGER,
  Ctltype    TEXT COLLATE NOCASE,
  CtlVisible INTEGER DEFAULT 0,
  CtlTop     INTEGER,
  CtlLeft    INTEGER,
  CtlHeight  INTEGER,
  CtlWidth   INTEGER
);
CREATE INDEX Coordinates_Qid ON Coordinates (Qid);

-- "F2" boxes and picture; readers take them in stored (rowid) order.
CREATE TABLE Coordinates1 (
  Qid        INTEGER,
  Ctltype    TEXT COLLATE NOCASE,
  CtlVisible INTEGER DEFAULT 0,
  CtlTop     INTEGER,
  CtlLeft    INTEGER,
  CtlHeight  INTEGER,
  CtlWidth   INTEGER
);
CREATE INDEX Coordinates1_Qid ON Coordinates1 (Qid);

-- "DT2" (items matched to targets) and "D". The item and target texts are
-- read by position: columns 1 and 2, whatever a bank calls them.
CREATE TABLE DragNDrop (
  QId            INTEGER,
  Question       TEXT COLLATE NOCASE,
  Answer         TEXT COLLATE NOCASE,
  [Index]        INTEGER,
  AnsSrNo        INTEGER,
  Quesctlvisible INTEGER DEFAULT 0,
  Ansctlvisible  INTEGER DEFAULT 0,
  AnsCor         INTEGER DEFAULT 0,
  AnsSel         INTEGER DEFAULT 0,
  AnsRand        INTEGER DEFAULT 0
);
CREATE INDEX DragNDrop_QId ON DragNDrop (QId, AnsSrNo);

-- "F1": blanks in a text.
CREATE TABLE FillNBlankType1 (
  QID           INTEGER,
  AnsSrNo       INTEGER,
  Answer        TEXT COLLATE NOCASE,
  AnsCtlVisible INTEGER DEFAULT 0,
  AnsSel        TEXT COLLATE NOCASE
);
CREATE INDEX FillNBlankType1_QID ON FillNBlankType1 (QID, AnsSrNo);

-- "F2": boxes on a picture.
CREATE TABLE FillNBlankType2 (
  QID        INTEGER,
  AnsSrNo    INTEGER,
  Answer     TEXT COLLATE NOCASE,
  CtlVisible INTEGER DEFAULT 0,
  AnsSel     TEXT COLLATE NOCASE
);
CREATE INDEX FillNBlankType2_QID ON FillNBlankType2 (QID, AnsSrNo);

-- "HS": the picture and the target rectangle.
CREATE TABLE ImgCoord (
  Qid       INTEGER,
  CtlType   TEXT COLLATE NOCASE,
  CtlPath   TEXT COLLATE NOCASE,
  CtlTop    INTEGER,
  CtlLeft   INTEGER,
  CtlWidth  INTEGER,
  CtlHeight INTEGER
);
CREATE INDEX ImgCoord_Qid ON ImgCoord (Qid);

-- "HS": the marker the candidate placed (AnsCor true or false).
CREATE TABLE HsIconCoord (
  CtlName   TEXT COLLATE NOCASE,
  CtlType   TEXT COLLATE NOCASE,
  CtlTop    REAL,
  CtlLeft   REAL,
  CtlWidth  REAL,
  CtlHeight REAL,
  QID       INTEGER,
  CtlPath   TEXT COLLATE NOCASE,
  AnsCor    INTEGER DEFAULT 0
);
CREATE INDEX HsIconCoord_QID ON HsIconCoord (QID);

-- "TW": the tree, the answers, and the candidate's placements.
CREATE TABLE NodeQus (
  Qid          INTEGER,
  Nodeid       INTEGER,
  NodeName     TEXT COLLATE NOCASE,
  Parentnodeid INTEGER DEFAULT 0
);
CREATE INDEX NodeQus_Qid ON NodeQus (Qid, Nodeid);

CREATE TABLE NodeAns (
  Qid        INTEGER,
  AnsId      INTEGER,
  NodeAnswer TEXT COLLATE NOCASE,
  LinkNodeid INTEGER
);
CREATE INDEX NodeAns_Qid ON NodeAns (Qid, AnsId);

-- Exactly these three columns in this order: one writer inserts by position.
CREATE TABLE TvwAnsSelected (
  Qid        INTEGER,
  LinkNodeid INTEGER,
  AnsId      INTEGER
);
CREATE INDEX TvwAnsSelected_Qid ON TvwAnsSelected (Qid);

-- "TL": testlets. Columns 1 to 3 of Testlet_ScmQus (scenario, count,
-- picture) and 1 to 2 of Testlet_ScsubQus (text, kind) are read by position,
-- whatever a bank calls them; the keys Qid and SubQid are read by name.
CREATE TABLE Testlet_ScmQus (
  Qid      INTEGER,
  Scenario TEXT COLLATE NOCASE,
  NoofQus  INTEGER,
  Exp_Path TEXT COLLATE NOCASE
);
CREATE INDEX Testlet_ScmQus_Qid ON Testlet_ScmQus (Qid);

CREATE TABLE Testlet_ScsubQus (
  SubQid   INTEGER,
  SubQname TEXT COLLATE NOCASE,
  subqtype TEXT COLLATE NOCASE,
  Qid      INTEGER,
  score    INTEGER DEFAULT 0
);
CREATE INDEX Testlet_ScsubQus_Qid ON Testlet_ScsubQus (Qid, SubQid);

CREATE TABLE Testlet_ScAns (
  Qid        INTEGER,
  SubQid     INTEGER,
  AnsId      INTEGER,
  Answer     TEXT COLLATE NOCASE,
  CorrectAns INTEGER DEFAULT 0,
  AnsSel     INTEGER DEFAULT 0
);
CREATE INDEX Testlet_ScAns_Qid ON Testlet_ScAns (Qid, SubQid, AnsId);

-- "SML": simlets.
CREATE TABLE Simlet_Mqus (
  Qid      INTEGER,
  QName    TEXT COLLATE NOCASE,
  Exp_Conf TEXT COLLATE NOCASE,
  Noofqus  INTEGER
);
CREATE INDEX Simlet_Mqus_Qid ON Simlet_Mqus (Qid);

CREATE TABLE Simlet_SubQus (
  Qid      INTEGER,
  SubQid   INTEGER,
  SubQname TEXT COLLATE NOCASE,
  SQtype   TEXT COLLATE NOCASE,
  Score    INTEGER DEFAULT 0
);
CREATE INDEX Simlet_SubQus_Qid ON Simlet_SubQus (Qid, SubQid);

CREATE TABLE Simlet_Ans (
  Qid        INTEGER,
  SubQid     INTEGER,
  AnsId      INTEGER,
  Answer     TEXT COLLATE NOCASE,
  CorrectAns INTEGER DEFAULT 0,
  AnsSel     INTEGER DEFAULT 0
);
CREATE INDEX Simlet_Ans_Qid ON Simlet_Ans (Qid, SubQid, AnsId);

-- "SIM": the expected console session and the recorded session file.
CREATE TABLE Simulator_commands (
  QId      INTEGER,
  [Index]  INTEGER,
  Command  TEXT COLLATE NOCASE,
  CmdPmt   TEXT COLLATE NOCASE,
  DevName  TEXT COLLATE NOCASE,
  Response TEXT COLLATE NOCASE,
  ResPmt   TEXT COLLATE NOCASE,
  CmdVal1  TEXT COLLATE NOCASE,
  CmdVal2  TEXT COLLATE NOCASE,
  CmdVal3  TEXT COLLATE NOCASE,
  CmdVal4  TEXT COLLATE NOCASE,
  CmdTyped INTEGER DEFAULT 0
);
CREATE INDEX Simulator_commands_QId ON Simulator_commands (QId, [Index]);

CREATE TABLE Simulator_Confpath (
  Qid             INTEGER,
  Simuqname       TEXT COLLATE NOCASE,
  Exp_Conf        TEXT COLLATE NOCASE,
  Simuresfilename TEXT COLLATE NOCASE
);
CREATE INDEX Simulator_Confpath_Qid ON Simulator_Confpath (Qid);
