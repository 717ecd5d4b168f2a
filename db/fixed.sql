-- The rows every installation is delivered with.
INSERT INTO AdminConfig ([Index], ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime,
                         LearnMode, ExamMode, SimulatorMode, BeginScore, IntScore, ExpScore,
                         Previous, Review, Exams)
VALUES (1, 'Torvel 371-905', 'B', 60, 70, 1000, 90, 1, 1, 1, 1, 2, 3, 1, 1, 2);

INSERT INTO AdminDef ([Index], ExamNameDef, EtypeDef, NofQuesDef, PassPercentageDef, MaxScoreDef,
                      MaxTimeDef, LearnModeDef, ExamModeDef, SimulatorModeDef, BeginScoreDef,
                      IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, ExamsDef)
VALUES (1, 'Torvel 371-905', 'B', 60, 70, 1000, 90, 1, 1, 1, 1, 2, 3, 1, 1, 2);

INSERT INTO user_font (font_size) VALUES (12);

INSERT INTO User (Uname, Name, Email, Phone) VALUES ('Default User', 'Default Candidate', 'NA', 'NA');
