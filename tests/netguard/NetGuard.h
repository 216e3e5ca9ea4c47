#pragma once
// The network guard of the test and benchmark programs: nothing they, or the programs they
// start, send leaves the machine.
//
// Linked into a program (korvan_netguard, a shared library), it stands before the C library's
// connect, sendto, sendmsg and sendmmsg, and refuses (EPERM) every connection or datagram to an
// address that is not loopback: 127.0.0.0/8, ::1 and the unspecified address, which Linux takes
// for the machine itself. Broadcast and multicast are refused as any other address, unless the
// socket sends by the loopback interface alone (bound to it with SO_BINDTODEVICE, or a multicast
// whose IP_MULTICAST_IF is a loopback address). Sockets of a network namespace other than the
// one the guarded program started in are free: that namespace is the test's own (unshare -n,
// ip netns), and nothing in it reaches the machine's network.
//
// The guard puts itself into LD_PRELOAD for the programs its program starts, so that they send
// under the same rule. Every refusal is written to standard error and to one log shared by the
// program and its children, with the program, the call and the address.
//
// A test program takes the refusals after each test (TakeNetworkRefusals) and fails that test
// with them; a program that never takes them ends with exit code 1 when any were made.

#include <string>

namespace korvan::test {

// A program that has just entered a network namespace of its own (before its threads start)
// makes that namespace the one it is guarded in, for itself and the programs it starts.
void GuardInThisNetworkNamespace();

// The refusals made since the last call, in this program and the programs it started, one line
// each ("Kestrava[1234]: sendto 255.255.255.255:15003 refused: ..."); empty when none.
std::string TakeNetworkRefusals();

}  // namespace korvan::test
