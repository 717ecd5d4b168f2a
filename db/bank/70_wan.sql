-- Sample bank: WAN Technologies.
-- Questions are numbered across the whole bank so that each exam of 60
-- questions mixes the categories and holds every kind of question.

-- 9: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (9, 'Which WAN encapsulation supports authentication with PAP or CHAP?', 'S', 'B', 7, 'NA', 'PPP''s link control protocol negotiates authentication with PAP or CHAP before network traffic flows.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (25, 9, '802.1Q', 0),
  (26, 9, 'PPP', 1),
  (27, 9, 'HDLC', 0),
  (28, 9, 'Ethernet', 0);

-- 18: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (18, 'Why is CHAP preferred to PAP?', 'S', 'I', 7, 'NA', 'PAP sends the user name and password in clear text. CHAP answers a random challenge with a hash and repeats the challenge during the life of the link.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (57, 18, 'CHAP encrypts all user data on the link.', 0),
  (58, 18, 'CHAP needs no shared secret.', 0),
  (59, 18, 'CHAP never sends the password across the link; it sends a hash computed from a challenge.', 1),
  (60, 18, 'CHAP authenticates only once, at link start.', 0);

-- 24: blanks in a text
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (24, 'Complete the commands that make R1''s serial link use PPP with CHAP authentication.' || char(13, 10) || 'R1(config)# interface Serial0/0/0' || char(13, 10) || 'R1(config-if)# encapsulation ***************' || char(13, 10) || 'R1(config-if)# ppp authentication ***************', 'F1', 'I', 7, 'NA', '''encapsulation ppp'' selects PPP and ''ppp authentication chap'' turns on CHAP; the peer''s user name and shared password are set with the username command.');
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES
  (24, 1, 'ppp', 1),
  (24, 2, 'chap', 1);

-- 28: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (28, 'Refer to the exhibit. What is the most likely cause of the problem?', 'S', 'I', 7, 'exhibits\ex_ppp.png', 'Both interfaces are up, so the physical layer works, but the line protocol is down. R1 uses PPP and R2 HDLC; the data link protocols cannot talk to each other.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (89, 28, 'The interfaces are administratively down.', 0),
  (90, 28, 'The cable is not connected.', 0),
  (91, 28, 'The IP addresses are in different subnets.', 0),
  (92, 28, 'The two ends of the link use different encapsulations.', 1);

-- 38: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (38, 'On a back-to-back serial link in a lab, which end provides the clock?', 'S', 'I', 7, 'NA', 'The DCE side of the cable supplies the clock rate; in production the provider''s equipment is the DCE.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (121, 38, 'The DCE end', 1),
  (122, 38, 'Both ends', 0),
  (123, 38, 'The DTE end', 0),
  (124, 38, 'Neither end; serial links need no clock', 0);

-- 46: testlet
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (46, 'Testlet: branch office connected to headquarters.', 'TL', 'I', 7, 'NA', 'BR1 takes the other usable address of the /30, 10.50.0.1; its default route points to HQ; the DHCP pool needs the branch network and BR1''s LAN address as default router.');
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES
  (46, 'The branch router BR1 connects the branch LAN 192.168.50.0/24 on G0/0 and reaches the headquarters router HQ over the point-to-point link 10.50.0.0/30 on S0/0/0. HQ uses the address 10.50.0.2 on the link. Branch hosts get their addresses from a DHCP pool on BR1 and reach the Internet through headquarters.', 3, 'exhibits\tl_branch.png');
INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES
  (1, 'Which address can BR1 use on S0/0/0?', 'S', 46),
  (2, 'Which command gives BR1 a default route through headquarters?', 'S', 46),
  (3, 'Which two commands belong in the DHCP pool on BR1 for the branch hosts? (Choose two.)', 'M', 46);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (46, 1, 1, '10.50.0.3', 0),
  (46, 1, 2, '10.50.0.0', 0),
  (46, 1, 3, '10.50.0.4', 0),
  (46, 1, 4, '10.50.0.1', 1),
  (46, 2, 1, 'ip route 10.50.0.0 255.255.255.252 0.0.0.0', 0),
  (46, 2, 2, 'ip default-gateway 10.50.0.1', 0),
  (46, 2, 3, 'ip route 0.0.0.0 0.0.0.0 10.50.0.2', 1),
  (46, 2, 4, 'ip route 0.0.0.0 0.0.0.0 192.168.50.1', 0),
  (46, 3, 1, 'default-router 192.168.50.1', 1),
  (46, 3, 2, 'network 10.50.0.0 255.255.255.252', 0),
  (46, 3, 3, 'default-router 10.50.0.2', 0),
  (46, 3, 4, 'network 192.168.50.0 255.255.255.0', 1);

-- 48: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (48, 'Which two are benefits of a site-to-site VPN over the Internet? (Choose two.)', 'M', 'I', 7, 'NA', 'A VPN reuses cheap Internet access and protects the data with IPsec, but the Internet gives no service guarantees.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (155, 48, 'It usually costs less than a leased line.', 1),
  (156, 48, 'It needs no configuration on the site routers.', 0),
  (157, 48, 'It guarantees bandwidth and delay.', 0),
  (158, 48, 'Traffic can be encrypted with IPsec.', 1);

-- 58: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (58, 'Which IPsec protocol provides encryption of the payload?', 'S', 'I', 7, 'NA', 'ESP encrypts and can authenticate; AH authenticates only. IKE negotiates the keys, and GRE is a tunnelling protocol without encryption.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (187, 58, 'IKE', 0),
  (188, 58, 'ESP', 1),
  (189, 58, 'GRE', 0),
  (190, 58, 'AH', 0);

-- 67: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (67, 'On what does an MPLS network base its forwarding decisions inside the provider network?', 'S', 'I', 7, 'NA', 'The ingress router adds a label; the routers inside switch packets by label without a full route lookup.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (219, 67, 'Destination MAC addresses', 0),
  (220, 67, 'Labels added to the packets', 1),
  (221, 67, 'VLAN tags', 0),
  (222, 67, 'Source IP addresses', 0);

-- 77: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (77, 'What does DSL use to carry data to the customer?', 'S', 'B', 7, 'NA', 'DSL sends data at frequencies above those of voice on the ordinary telephone line.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (252, 77, 'Fibre only', 0),
  (253, 77, 'The existing telephone copper pair', 1),
  (254, 77, 'A satellite link', 0),
  (255, 77, 'The cable television network', 0);

-- 87: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (87, 'Which statement describes a plain GRE tunnel?', 'S', 'I', 7, 'NA', 'GRE encapsulates packets, multicast included, for example to run a routing protocol across a tunnel. For privacy it is combined with IPsec.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (284, 87, 'It can carry multicast and many protocols but does not encrypt them.', 1),
  (285, 87, 'It can carry only unicast IPv4.', 0),
  (286, 87, 'It encrypts all traffic with AES.', 0),
  (287, 87, 'It works only over MPLS networks.', 0);

-- 97: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (97, 'Which part of PPP negotiates the network layer protocols, such as IPv4, that will run over the link?', 'S', 'E', 7, 'NA', 'LCP brings up and tests the link and negotiates options such as authentication; a network control protocol (IPCP for IPv4) is then run for each network protocol.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (316, 97, 'LCP', 0),
  (317, 97, 'CHAP', 0),
  (318, 97, 'HDLC', 0),
  (319, 97, 'NCP', 1);

-- 107: multiple answers
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (107, 'Which two are WAN connections over private infrastructure? (Choose two.)', 'M', 'B', 7, 'NA', 'Leased lines and provider MPLS services are private WANs. Broadband and hotspots use the public Internet.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (349, 107, 'Leased line', 1),
  (350, 107, 'Public wireless hotspot', 0),
  (351, 107, 'MPLS VPN from a provider', 1),
  (352, 107, 'Broadband Internet access', 0);

-- 116: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (116, 'What is the point called where the customer''s network ends and the provider''s network begins?', 'S', 'I', 7, 'NA', 'Responsibility changes hands at the demarcation point.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (382, 116, 'The point of presence', 0),
  (383, 116, 'The local loop', 0),
  (384, 116, 'The demarcation point', 1),
  (385, 116, 'The central office', 0);

-- 125: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (125, 'Where is PPPoE typically used?', 'S', 'I', 7, 'NA', 'PPPoE carries PPP frames over Ethernet, so that ISPs can authenticate broadband customers and assign their addresses.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (415, 125, 'Between a host and its default gateway on a LAN', 0),
  (416, 125, 'Between a customer router and an ISP over DSL', 1),
  (417, 125, 'Between switches on a campus', 0),
  (418, 125, 'Between two sites over MPLS', 0);

-- 133: single answer
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (133, 'Which WAN topology offers the most redundancy?', 'S', 'E', 7, 'NA', 'In a full mesh every site connects to every other site, so no single link failure isolates a site. It is also the most costly.');
INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES
  (448, 133, 'Full mesh', 1),
  (449, 133, 'Hub and spoke', 0),
  (450, 133, 'Point to point', 0),
  (451, 133, 'Star', 0);
