-- Router simulations: the task is done in the router console of the
-- simulation window and graded against the expected commands below.
-- A word in angle brackets stands for the values CmdVal1 to CmdVal4, in order;
-- the values replace everything from the first placeholder on and must be
-- typed whole (a value may hold several words, such as "area 0").

-- 201: the console gets only an exhibit; the router is the console's own
-- factory-set device "Router".
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (201, 'Simulation: secure and name a new branch router. Open the task with the Simulator button.', 'SIM', 'B', 8, 'NA', 'enable, configure terminal, enable secret S3cret, hostname Branch2. Set the secret before the name: the prompt changes with the name.');
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES
  (201, 'The new Branch 2 router still has its factory settings (see the Exhibit). From user mode, protect privileged mode with the enable secret S3cret, then name the router Branch2.', 'labs\sim_hostname.exp');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES
  (201, 1, 'enable', '>', 'Router', 'NA', 'Router#', 'NA', 'NA', 'NA', 'NA'),
  (201, 2, 'configure terminal', '#', 'Router', 'Enter configuration commands, one per line.', 'Router(config)#', 'NA', 'NA', 'NA', 'NA'),
  (201, 3, 'enable secret <password>', '(config)#', 'Router', 'NA', 'Router(config)#', 'S3cret', 'NA', 'NA', 'NA'),
  (201, 4, 'hostname <name>', '(config)#', 'Router', 'NA', 'Branch2(config)#', 'Branch2', 'NA', 'NA', 'NA');

-- 202: a configuration, and commands with several placeholders each.
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (202, 'Simulation: start OSPF on a router. Open the task with the Simulator button.', 'SIM', 'I', 3, 'NA', 'enable, configure terminal, router ospf 1, network 10.10.0.0 0.0.255.255 area 0, network 172.16.12.0 0.0.0.3 area 0. The wildcard mask is the subnet mask inverted.');
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES
  (202, 'R2 already runs OSPF process 1 in area 0 on its link to R1. From user mode on R1, start OSPF process 1 and put the campus LAN 10.10.0.0/16 and the link 172.16.12.0/30 into area 0, each with its own network statement and wildcard mask.', 'labs\sim_ospf.con');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES
  (202, 1, 'enable', '>', 'R1', 'NA', 'R1#', 'NA', 'NA', 'NA', 'NA'),
  (202, 2, 'configure terminal', '#', 'R1', 'Enter configuration commands, one per line.', 'R1(config)#', 'NA', 'NA', 'NA', 'NA'),
  (202, 3, 'router ospf <process-id>', '(config)#', 'R1', 'NA', 'R1(config-router)#', '1', 'NA', 'NA', 'NA'),
  (202, 4, 'network <network> <wildcard> <area>', '(config-router)#', 'R1', 'NA', 'R1(config-router)#', '10.10.0.0', '0.0.255.255', 'area 0', 'NA'),
  (202, 5, 'network <network> <wildcard> <area>', '(config-router)#', 'R1', 'NA', 'R1(config-router)#', '172.16.12.0', '0.0.0.3', 'area 0', 'NA');

-- 203: commands in configuration mode, interface mode and configuration mode again.
INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES
  (203, 'Simulation: bring up a WAN link and a default route. Open the task with the Simulator button.', 'SIM', 'E', 7, 'NA', 'interface Serial0/0/0, description Link to ISP, ip address 198.51.100.1 255.255.255.252, clock rate 64000, no shutdown, exit, ip route 0.0.0.0 0.0.0.0 198.51.100.2.');
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES
  (203, 'R1 is the DCE end of a new serial link to the provider & needs a default route. From user mode: describe Serial0/0/0 as "Link to ISP", give it the first address of 198.51.100.0/30, set its clock rate to 64000 and bring it up; then, back in global configuration mode, add a default route through the provider''s address 198.51.100.2. Type interface names in full.', 'labs\sim_serial.con');
INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES
  (203, 1, 'enable', '>', 'R1', 'NA', 'R1#', 'NA', 'NA', 'NA', 'NA'),
  (203, 2, 'configure terminal', '#', 'R1', 'Enter configuration commands, one per line.', 'R1(config)#', 'NA', 'NA', 'NA', 'NA'),
  (203, 3, 'interface Serial0/0/0', '(config)#', 'R1', 'NA', 'R1(config-if)#', 'NA', 'NA', 'NA', 'NA'),
  (203, 4, 'description <text>', '(config-if)#', 'R1', 'NA', 'R1(config-if)#', 'Link to ISP', 'NA', 'NA', 'NA'),
  (203, 5, 'ip address <address> <mask>', '(config-if)#', 'R1', 'NA', 'R1(config-if)#', '198.51.100.1', '255.255.255.252', 'NA', 'NA'),
  (203, 6, 'clock rate <bits-per-second>', '(config-if)#', 'R1', 'NA', 'R1(config-if)#', '64000', 'NA', 'NA', 'NA'),
  (203, 7, 'no shutdown', '(config-if)#', 'R1', '%LINK-3-UPDOWN: Interface Serial0/0/0, changed state to up', 'R1(config-if)#', 'NA', 'NA', 'NA', 'NA'),
  (203, 8, 'exit', '(config-if)#', 'R1', 'NA', 'R1(config)#', 'NA', 'NA', 'NA', 'NA'),
  (203, 9, 'ip route <network> <mask> <next-hop>', '(config)#', 'R1', 'NA', 'R1(config)#', '0.0.0.0', '0.0.0.0', '198.51.100.2', 'NA');
