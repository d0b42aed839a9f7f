// `wordwarden-list -a`: the pipe protocol on standard input and output, with the flags editors
// pass to an ispell program.
#pragma once

namespace tools {

// True when the command line asks for the pipe mode (-a, or -v to print its banner).
bool WantsPipeMode(int argc, char** argv);
// Runs it to the end of standard input; the exit code: 0, or 2 when start-up failed.
int RunPipeMode(int argc, char** argv);

}  // namespace tools
