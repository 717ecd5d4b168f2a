-- Sample bank: testlets and simlets beyond the core bank.
-- Each shows a case of the sub-question panel: four sub-questions mixing
-- single and multiple answers, a multiple answer whose correct set is two of
-- four options, a scenario without a picture, a single sub-question with
-- more options than the panel shows at once, a simlet whose lab comes with
-- an exhibit and one whose lab has none.

-- 260: testlet, four sub-questions, scenario picture
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (260, 'Testlet: a branch office joins the OSPF network of headquarters.', 'TL', 'I', 3, 'NA', 'BR1 advertises its LAN with a network statement in area 0; OSPF prefers the lowest cost, so the link of cost 10 wins; a static route with distance 120 stays out of the table while OSPF (110) knows the network.');
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES
  (260, 'BR1 reaches headquarters over two links: a fibre link of OSPF cost 10 and a backup DSL link of cost 50. The branch LAN 192.168.60.0/24 must be reachable from headquarters, and the backup static route must only be used when OSPF has no route.', 4, 'exhibits\tl_branch.png');
INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES
  (1, 'Which command puts the branch LAN into OSPF area 0?', 'S', 260),
  (2, 'Which two statements about the path BR1 uses to headquarters are true? (Choose two.)', 'M', 260),
  (3, 'Which administrative distance keeps the static backup route out of the table while OSPF is up?', 'S', 260),
  (4, 'Which two commands show whether BR1 has formed its OSPF adjacencies? (Choose two.)', 'M', 260);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (260, 1, 1, 'network 192.168.60.0 0.0.0.255 area 0', 1),
  (260, 1, 2, 'network 192.168.60.0 255.255.255.0 area 0', 0),
  (260, 1, 3, 'ip ospf 1 area 192.168.60.0', 0),
  (260, 1, 4, 'redistribute connected', 0),
  (260, 2, 1, 'Traffic takes the fibre link while it is up.', 1),
  (260, 2, 2, 'Traffic is shared equally over both links.', 0),
  (260, 2, 3, 'The DSL link carries traffic only when the fibre link fails.', 1),
  (260, 2, 4, 'The DSL link is preferred because its cost is higher.', 0),
  (260, 3, 1, '1', 0),
  (260, 3, 2, '90', 0),
  (260, 3, 3, '110', 0),
  (260, 3, 4, '120', 1),
  (260, 4, 1, 'show ip ospf neighbor', 1),
  (260, 4, 2, 'show ip protocols', 0),
  (260, 4, 3, 'show vlan brief', 0),
  (260, 4, 4, 'show ip ospf interface brief', 1);

-- 261: testlet without a picture, "&" in its texts
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (261, 'Testlet: address translation & filtering at a small office.', 'TL', 'B', 6, 'NA', 'PAT lets many inside hosts share the one outside address with "overload"; the ACL that NAT uses matches the inside source addresses.');
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES
  (261, 'A small office (Sales & Support, 10.1.1.0/24) shares one public address, 198.51.100.7, on interface G0/1 of router R1. Inside hosts must reach the Internet; nothing else changes.', 2, 'NA');
INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES
  (1, 'Which keyword lets Sales & Support hosts share the one address?', 'S', 261),
  (2, 'Which two lines belong in the configuration? (Choose two.)', 'M', 261);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (261, 1, 1, 'overload', 1),
  (261, 1, 2, 'static', 0),
  (261, 1, 3, 'extendable', 0),
  (261, 1, 4, 'pool', 0),
  (261, 2, 1, 'access-list 1 permit 10.1.1.0 0.0.0.255', 1),
  (261, 2, 2, 'ip nat inside source list 1 interface GigabitEthernet0/1 overload', 1),
  (261, 2, 3, 'ip nat outside source list 1 interface GigabitEthernet0/1', 0),
  (261, 2, 4, 'access-list 1 permit 198.51.100.7', 0);

-- 262: testlet of one sub-question with more options than the panel shows at once
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (262, 'Testlet: the layers of a campus network.', 'TL', 'E', 1, 'NA', 'Switches forward frames by MAC address (layer 2), routers forward packets by IP address (layer 3); TCP and UDP ports are layer 4.');
INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES
  (262, 'The campus joins access switches, a distribution switch and a router towards the Internet. Each device works on the header of its own layer.', 1, 'exhibits\tl_campus.png');
INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES
  (1, 'Which three fields does the router read to forward a packet and keep its statistics? (Choose three.)', 'M', 262);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (262, 1, 1, 'Destination IP address', 1),
  (262, 1, 2, 'Source MAC address of the frame', 0),
  (262, 1, 3, 'Time to live', 1),
  (262, 1, 4, 'VLAN tag of the access port', 0),
  (262, 1, 5, 'Protocol field of the IP header', 1),
  (262, 1, 6, 'Destination MAC address of the next frame', 0),
  (262, 1, 7, 'Switch port number', 0),
  (262, 1, 8, 'Preamble of the frame', 0);

-- 263: simlet, four sub-questions, a lab with its exhibit
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (263, 'Simlet: the edge and core routers of a small site.', 'SML', 'I', 3, 'NA', 'Edge-R1 sends unknown traffic to the provider (203.0.113.1) and the LANs to Core-R2; Core-R2 has G0/3 shut down and reaches everything else through Edge-R1.');
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES
  (263, 'A small site joins two routers over a point-to-point link (see the exhibit). Use show running-config and show ip route on Edge-R1 and Core-R2 to answer the questions.', 'labs\sml_edge.con', 4);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES
  (263, 1, 'Which next hop does Edge-R1 use for 10.8.2.10?', 'S'),
  (263, 2, 'Which two networks are directly connected to Core-R2 through enabled LAN interfaces? (Choose two.)', 'M'),
  (263, 3, 'Which interface of Core-R2 is administratively down?', 'S'),
  (263, 4, 'Which two routes does Edge-R1 hold as static routes? (Choose two.)', 'M');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (263, 1, 1, '203.0.113.1', 0),
  (263, 1, 2, '10.0.12.2', 1),
  (263, 1, 3, '10.8.2.1', 0),
  (263, 1, 4, '10.0.12.1', 0),
  (263, 2, 1, '10.8.1.0/24', 1),
  (263, 2, 2, '10.8.0.0/21', 0),
  (263, 2, 3, '10.8.2.0/26', 1),
  (263, 2, 4, '203.0.113.0/30', 0),
  (263, 3, 1, 'GigabitEthernet0/0', 0),
  (263, 3, 2, 'GigabitEthernet0/1', 0),
  (263, 3, 3, 'GigabitEthernet0/2', 0),
  (263, 3, 4, 'GigabitEthernet0/3', 1),
  (263, 4, 1, '0.0.0.0/0 via 203.0.113.1', 1),
  (263, 4, 2, '10.8.0.0/21 via 10.0.12.2', 1),
  (263, 4, 3, '10.0.12.0/30 via 10.0.12.2', 0),
  (263, 4, 4, '203.0.113.0/30 via 203.0.113.1', 0);

-- 264: simlet of two sub-questions without an explanation
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (264, 'Simlet: the LANs of a branch router.', 'SML', 'B', 6, 'NA', 'NA');
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES
  (264, 'Use show running-config on Branch-R1 to answer the questions.', 'labs\sml_branch.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES
  (264, 1, 'Which two interfaces carry the Staff & Printers LANs? (Choose two.)', 'M'),
  (264, 2, 'Which mask does the Guest LAN use?', 'S');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (264, 1, 1, 'GigabitEthernet0/0', 1),
  (264, 1, 2, 'GigabitEthernet0/1', 0),
  (264, 1, 3, 'GigabitEthernet0/2', 1),
  (264, 1, 4, 'Serial0/0/0', 0),
  (264, 2, 1, '255.255.255.0', 0),
  (264, 2, 2, '255.255.255.128', 1),
  (264, 2, 3, '255.255.255.224', 0),
  (264, 2, 4, '255.255.255.252', 0);

-- 265: simlet whose lab has no exhibit: its Exhibit button shows none
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (265, 'Simlet: the router of a small office.', 'SML', 'B', 3, 'NA', 'Office-R1 sends everything it has no route for to the provider at 192.0.2.5; the Voice LAN on G0/1 uses the mask 255.255.255.128 (a /25).');
INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES
  (265, 'A small office router joins the office and voice LANs to the provider. No diagram comes with this task: use show running-config and show ip route on Office-R1 to answer the questions.', 'labs\sml_office.con', 2);
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES
  (265, 1, 'Which next hop does Office-R1 use for addresses outside the office?', 'S'),
  (265, 2, 'Which mask does the Voice LAN use?', 'S');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
  (265, 1, 1, '192.0.2.5', 1),
  (265, 1, 2, '192.0.2.6', 0),
  (265, 1, 3, '172.16.10.1', 0),
  (265, 1, 4, '172.16.20.1', 0),
  (265, 2, 1, '255.255.255.0', 0),
  (265, 2, 2, '255.255.255.128', 1),
  (265, 2, 3, '255.255.255.192', 0),
  (265, 2, 4, '255.255.255.252', 0);
