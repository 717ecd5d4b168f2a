-- Sample bank: matching questions (items dragged onto targets).
-- DragNDrop rows of a question are numbered 1..N in AnsSrNo (and Index);
-- its items, its targets and its marked rows each run from 1.

-- 320: ten pairs, more than the frame shows at once (the scroll bar, and
-- scrolling while an item is dragged near the bottom)
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (320, 'Drag each well-known port number onto the protocol that listens on it by default.', 'DT2', 'I', 6, 'NA', 'FTP data 20 and control 21, SSH 22, Telnet 23, SMTP 25, DNS 53, DHCP server 67, TFTP 69, HTTP 80 and HTTPS 443.');
INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) VALUES
  (320, 1, 1, 'TCP 20', 'FTP data channel', 1, 1, 1),
  (320, 2, 2, 'TCP 21', 'FTP control channel', 1, 1, 1),
  (320, 3, 3, 'TCP 22', 'SSH', 1, 1, 1),
  (320, 4, 4, 'TCP 23', 'Telnet', 1, 1, 1),
  (320, 5, 5, 'TCP 25', 'SMTP', 1, 1, 1),
  (320, 6, 6, 'UDP 53', 'DNS queries', 1, 1, 1),
  (320, 7, 7, 'UDP 67', 'DHCP server', 1, 1, 1),
  (320, 8, 8, 'UDP 69', 'TFTP', 1, 1, 1),
  (320, 9, 9, 'TCP 80', 'HTTP', 1, 1, 1),
  (320, 10, 10, 'TCP 443', 'HTTPS', 1, 1, 1);

-- 321: no explanation, an "&" in a target and in the question text
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (321, 'Drag each show command onto what it displays. Commands & outputs are those of the router''s privileged mode.', 'DT2', 'B', 3, 'NA', 'NA');
INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) VALUES
  (321, 1, 1, 'show ip interface brief', 'Interfaces & their IPv4 addresses', 1, 1, 1),
  (321, 2, 2, 'show ip route', 'The routing table', 1, 1, 1),
  (321, 3, 3, 'show running-config', 'The configuration in use', 1, 1, 1),
  (321, 4, 4, 'show version', 'Software release & uptime', 1, 1, 1);

-- 322: one item text on two rows (one label serves both targets), and a
-- target that no item matches (more targets than items)
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (322, 'Drag the cable type onto each connection it serves. A type may serve several connections, and one connection takes none of them.', 'DT2', 'E', 1, 'NA', 'Unlike devices (PC to switch, router to switch) use a straight-through cable, like devices (switch to switch) a crossover cable, and a console port a rollover cable. A serial WAN link takes a serial cable, which is not offered.');
INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) VALUES
  (322, 1, 1, 'Straight-through', 'PC to switch', 1, 1, 1),
  (322, 2, 2, 'Crossover', 'Switch to switch', 1, 1, 1),
  (322, 3, 3, 'Straight-through', 'Router to switch', 1, 1, 1),
  (322, 4, 4, 'Rollover', 'Laptop to console port', 1, 1, 1),
  (322, 5, 5, '', 'Router to router over a serial WAN link', 0, 1, 0);
