// The program's own command line, read before any window or display exists. The program
// takes no arguments; it only answers these and then ends:
//   quorvel --help | -h        usage on stdout, exit code 0
//   quorvel --version | -v     "quorvel 1.0.0" on stdout, exit code 0
//   quorvel --bogus            "quorvel: Unknown option 'bogus'. Try 'quorvel --help'." on
//                              stderr, exit code 2; the same for an argument and for Qt's
//                              own options (-reverse, -stylesheet FILE, -platform NAME, ...),
//                              which the program does not take
//   quorvel --x$'\e[31m'   "quorvel: Unknown option 'x\x1b[31m'. ..." : control characters in
//                              what it quotes are escaped, so the line stays one line
//   quorvel --help >/dev/full  "quorvel: cannot write to standard output: No space left on
//                              device" on stderr, exit code 1
//   quorvel -session ID        accepted and ignored: session managers add it when they
//                              start the program again at the next log-in
//   quorvel                    std::nullopt: go on and open the window
// Qt itself is then given only the program's name, so none of its options can act.
#pragma once

#include <optional>

namespace app {

std::optional<int> HandleCommandLine(int argc, const char* const* argv);

} // namespace app
