-- Sample bank: texts with blanks, words dragged into slots ("DT") and typed
-- into boxes ("F1"). QIds 230 to 259.

-- 230: words into a long text: more lines than the frame shows, a line that
-- starts with a blank, an ampersand, two blanks with the same word
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (230, 'Complete the description of a router''s boot sequence & its configuration files.' || char(13, 10) ||
        'At power-on the router runs the *************** from ROM to test its hardware.' || char(13, 10) ||
        '*************** then loads the IOS image, usually from flash.' || char(13, 10) ||
        'The running configuration is kept in *************** and lost when the power fails.' || char(13, 10) ||
        'The startup configuration is kept in ***************.' || char(13, 10) ||
        'copy running-config startup-config saves it to ***************.' || char(13, 10) ||
        'With no startup configuration the router starts the setup dialog.' || char(13, 10) ||
        'The configuration register value 0x2142 makes the router skip the startup configuration.' || char(13, 10) ||
        'Reading & writing of configuration files is done with the copy command.' || char(13, 10) ||
        'Check your answers before you go on.',
   'DT', 'I', 3, 'NA', 'POST tests the hardware, the bootstrap loads the IOS; the running configuration lives in RAM and the startup configuration in NVRAM, which copy running-config startup-config writes.');
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES
  (230, 1, 'POST', 1, 1),
  (230, 2, 'The bootstrap', 1, 2),
  (230, 3, 'RAM', 1, 3),
  (230, 4, 'NVRAM', 1, 4),
  (230, 5, 'NVRAM', 1, 5),
  (230, 6, 'flash', 1, 0),
  (230, 7, 'ROMMON', 1, 0),
  (230, 8, 'TFTP', 1, 0);

-- 231: an option wider than the option grid's column, three blanks on one line
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (231, 'Drag the words into the description of a static default route.' || char(13, 10) ||
        'ip route *************** *************** *************** sends every packet without a better match to the next hop.' || char(13, 10) ||
        'Its meaning: ***************',
   'DT', 'B', 3, 'NA', 'ip route 0.0.0.0 0.0.0.0 followed by the next hop is the static default route: packets that match no other route are sent to that next hop.');
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES
  (231, 1, '0.0.0.0', 1, 1),
  (231, 2, '0.0.0.0', 1, 2),
  (231, 3, '192.0.2.1', 1, 3),
  (231, 4, 'packets that match no more specific route in the routing table are sent to the next hop', 1, 4),
  (231, 5, '255.255.255.255', 1, 0),
  (231, 6, 'packets are dropped unless the routing table holds a host route for them', 1, 0);

-- 240: blanks typed in: three on one line, a quote in an expected answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (240, 'Type the commands that set a banner and a password on R1.' || char(13, 10) ||
        'R1(config)# *************** *************** *************** (the message between # signs)' || char(13, 10) ||
        'R1(config)# enable secret ***************',
   'F1', 'I', 1, 'NA', 'banner motd #...# sets the message of the day; enable secret stores the privileged-mode password hashed.');
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES
  (240, 1, 'banner', 1),
  (240, 2, 'motd', 1),
  (240, 3, '#Authorised staff only: don''t log in otherwise#', 1),
  (240, 4, 'Cisco123', 1);

-- 241: blanks on several lines, an ampersand in the text
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (241, 'Complete the facts about DHCP & its messages.' || char(13, 10) ||
        'A client that has no address sends a DHCP ***************.' || char(13, 10) ||
        'Servers answer with a DHCP ***************.' || char(13, 10) ||
        'The client asks for the offered address with a DHCP ***************,' || char(13, 10) ||
        'and the server confirms it with a DHCP ***************.',
   'F1', 'B', 6, 'NA', 'The four messages are Discover, Offer, Request and Acknowledge (DORA).');
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES
  (241, 1, 'Discover', 1),
  (241, 2, 'Offer', 1),
  (241, 3, 'Request', 1),
  (241, 4, 'Ack', 1);
