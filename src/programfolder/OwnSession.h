#pragma once
// A process run as root that is about to become another user first leaves
// root's terminal.
//
// A process holding a terminal as its controlling terminal may type into it
// (TIOCSTI, where the kernel still allows it) and may read what is typed
// there; one holding a descriptor of it may read it too. Were the program
// to become a candidate inside root's session, anything running as that
// candidate (the program's help reader, a process of theirs that traces
// it) could type a line into root's shell, to be run as root once the
// program ends. So, as sudo's use_pty and runuser --pty do, the process is
// split in two before the switch:
// - the part that goes on and becomes the user is in a session of its own,
//   with no controlling terminal; its input is /dev/null, its output and
//   error output pipes; what it starts inherits that;
// - the part that stays root holds root's terminal and descriptors, and to
//   root's shell it is the program. It relays what the other part writes
//   to its own output and error output (through one pipe where those are
//   one file, so that their order holds; into a terminal that its caller
//   left non-blocking too), and never waits in a write: a pipe or a
//   terminal is written through an open file of its own that does not
//   block, a socket with a send that does not wait, so that it takes
//   signals while its reader takes nothing. It passes on the signals that
//   would end or stop the program: what the terminal sends (an interrupt
//   typed there, a stop, a hang-up) to the other part's process group,
//   what a process sends to that part alone; a stopped part is continued
//   so that it takes them. It stops when a stop typed at the terminal
//   stops the other part, as that stop would have stopped the program (not
//   where the caller ignores SIGTSTP, nor where the kernel discards the
//   stop, its group being orphaned); a stop of that part's that a process
//   of the user's made leaves it relaying and taking the terminal's
//   signals. It ends as the other part ends, by the same signal where one
//   ended it (no core written), else with its exit status: once what that
//   part wrote is taken by its reader, or at once where an end was asked
//   for (what the reader did not take is then dropped).
//   On a terminal, what it relays is shown as text (platform/TerminalText.h):
//   a control character (an escape sequence the terminal would act on) is
//   shown, never passed.
//   Into a pipe or a file (a script that takes the command's output) it
//   goes byte for byte.

#include <QString>

namespace ownsession {

// Splits this process, run as root, as above. Returns in the part that goes
// on (empty), or in the one process where the split could not be made (why;
// the process is then as it was). The part that stays root never returns.
// Call it while the process has one thread, before the first Qt object.
QString leaveRootsTerminal();

// Called once the part that goes on has become the user (a change of ids
// forgets it): it ends, as on a hang-up, when the part that relays for it
// ends. Does nothing in a process that was not split.
void endWithTheRelay();

}  // namespace ownsession
