#pragma once
// The configuration the console tests load: two routers joined by a serial
// link whose R1 end is still shut down, written as the routers list it.

#include <QString>

inline const char* const kTwoRouters = R"(# Two routers joined by a serial link
device R1
hostname R1
!
interface FastEthernet0/0
 ip address 192.168.1.1 255.255.255.0
!
interface Serial0/0
 ip address 10.0.0.1 255.255.255.252
 shutdown
!
end
device R2
hostname R2
!
interface Serial0/0
 ip address 10.0.0.2 255.255.255.252
!
end
)";
