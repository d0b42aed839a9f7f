// `wordwarden-list -a`: the pipe protocol on standard input and output, with the flags editors
// pass to an ispell program; and `-l`, ispell's list mode, which editors use for large regions.
#pragma once

namespace tools {

// True when the command line asks for the pipe mode (-a), ispell's list mode (-l), or the
// pipe mode's banner (-v).
bool WantsPipeMode(int argc, char** argv);
// Runs it to the end of standard input; the exit code: 0, as ispell's, or 2 on trouble.
int RunPipeMode(int argc, char** argv);

}  // namespace tools
