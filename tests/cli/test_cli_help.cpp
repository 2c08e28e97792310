// The help of slotwright-cli and of each of its commands, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::RunTool;

// The help texts below end with this footer, so a new exit status or a change to the output
// encoding is edited here once. It opens with no blank line of its own: the cases that need one
// join "\n" in front, while check runs its closing paragraph straight into it. The literals join
// into three output lines, since only a \n ends a line, and the last \n is part of the expected
// text.
const std::string kFooter =
    "Exit status: 0 on success, 1 when the operation fails (nothing is changed), 2 on a usage "
    "error, 3 when a file is written but its folder could not be synced (the change is made but "
    "may not survive a power cut).\n"
    "Output to a file or a pipe is UTF-8; on Windows, output to a console is written as Unicode, "
    "so any code page shows it.\n";

// One command line and the exact text it must print. The fields are filled by position in the
// table, so their order here matters.
struct HelpCase {
  // What follows the program's name, which is not included: {"show", "--help"} stands for typing
  // slotwright-cli show --help.
  std::vector<std::string> arguments;
  // The whole of standard output, footer and final newline included, not a fragment to search for.
  std::string help;
};

// Each case goes through RunTool and is compared whole, so one changed space, option or line order
// in a command's help fails here. The commands are not discovered from the tool: a new one needs
// its own case as well as a line in the top-level list.
TEST(CliHelp, EachCommandsHelpReadsAsWritten) {
  // Each command's summary appears twice, in the top-level list and as the first line of its own
  // help, so rewording it changes two cases. Descriptions start after 30 columns. A longer left
  // side pushes its description to the next line, indented by 30: "  --uids U1,U2,U3,U4,U5
  // REQUIRED" takes 32, so it breaks, while "  --dry-run Excludes: --json" takes 28 and stays on
  // one line. Long descriptions are not wrapped; the source splits them into adjacent literals,
  // which add no newline. The exclusion of --dry-run and --json is printed on both options.
  const HelpCase cases[] = {
      {{"--help"},
       "Reads and changes the media toolbar library of the phone (frMediaToolbar.dll).\n"
       "Usage: slotwright-cli [OPTIONS] SUBCOMMAND\n"
       "\n"
       "Options:\n"
       "  -h,--help                   Print this help message and exit\n"
       "  --version                   Display program version information and exit\n"
       "\n"
       "Subcommands:\n"
       "  show                        Print the slots, captions, icons, layout and code changes "
       "of a library.\n"
       "  apply                       Write the slots and options into a library.\n"
       "  restore                     Put back the library the first apply kept as LIBRARY.bak.\n"
       "  patch                       Write the patch script for the phone.\n"
       "  catalogue                   Print the application catalogue, one entry a line.\n"
       "  check                       Tell whether a patch script finds what it searches for in "
       "a library.\n"
       "\n" +
           kFooter},
      {{"show", "--help"},
       "Print the slots, captions, icons, layout and code changes of a library.\n"
       "Usage: slotwright-cli show [OPTIONS] LIBRARY\n"
       "\n"
       "Positionals:\n"
       "  LIBRARY PATH REQUIRED       the library file, or a folder that holds "
       "sys/bin/frMediaToolbar.dll\n"
       "\n"
       "Options:\n"
       "  -h,--help                   Print this help message and exit\n"
       "  --json                      print one JSON object\n"
       "\n" +
           kFooter},
      {{"apply", "--help"},
       "Write the slots and options into a library.\n"
       "Usage: slotwright-cli apply [OPTIONS] LIBRARY\n"
       "\n"
       "Positionals:\n"
       "  LIBRARY PATH REQUIRED       the library file, or a folder that holds "
       "sys/bin/frMediaToolbar.dll\n"
       "\n"
       "Options:\n"
       "  -h,--help                   Print this help message and exit\n"
       "  --uids U1,U2,U3,U4,U5 REQUIRED\n"
       "                              the five slot UIDs, 8 hexadecimal digits each\n"
       "  --mbm-icons                 take the icons from mediabar.mbm\n"
       "  --captions-off              turn the captions off\n"
       "  --force                     write even into a library whose layout is not the known "
       "one\n"
       "  --no-backup                 keep no copy of the library as it was (by default the "
       "first apply keeps it as LIBRARY.bak)\n"
       "  --dry-run Excludes: --json  make every check but write nothing; print each word that "
       "would change as \"OFFSET OLD NEW\", 8 hexadecimal digits each\n"
       "  --json Excludes: --dry-run  print what was written as one JSON object: library, backup "
       "(made, kept or none), backup_file\n"
       "\n" +
           kFooter},
      {{"restore", "--help"},
       "Put back the library the first apply kept as LIBRARY.bak.\n"
       "Usage: slotwright-cli restore [OPTIONS] LIBRARY\n"
       "\n"
       "Positionals:\n"
       "  LIBRARY PATH REQUIRED       the library file, or a folder that holds "
       "sys/bin/frMediaToolbar.dll\n"
       "\n"
       "Options:\n"
       "  -h,--help                   Print this help message and exit\n"
       "  --force                     put back a backup that is another build of the library (a "
       "file with the library's label word or icon-source signature), not a copy of this one; "
       "never another file, a link or a file too short to be a library\n"
       "  --json                      print what was written as one JSON object: library, backup "
       "(kept), backup_file\n"
       "\n" +
           kFooter},
      {{"patch", "--help"},
       "Write the patch script for the phone.\n"
       "Usage: slotwright-cli patch [OPTIONS]\n"
       "\n"
       "Options:\n"
       "  -h,--help                   Print this help message and exit\n"
       "  --uids U1,U2,U3,U4,U5 REQUIRED\n"
       "                              the five slot UIDs, 8 hexadecimal digits each\n"
       "  --captions-off              turn the captions off\n"
       "  --output FILE               the script file (default: \"Mediabar MOD.rmp\" in the "
       "current folder)\n"
       "\n" +
           kFooter},
      {{"catalogue", "--help"},
       "Print the application catalogue, one entry a line.\n"
       "Usage: slotwright-cli catalogue [OPTIONS] [LIST_INI]\n"
       "\n"
       "Positionals:\n"
       "  LIST_INI FILE               the catalogue file (default: list.ini beside the program)\n"
       "\n"
       "Options:\n"
       "  -h,--help                   Print this help message and exit\n"
       "  --json                      print one JSON object: every entry with every name it has\n"
       "\n" +
           kFooter},
      {{"check", "--help"},
       "Tell whether a patch script finds what it searches for in a library.\n"
       "Usage: slotwright-cli check [OPTIONS] LIBRARY [SCRIPT]\n"
       "\n"
       "Positionals:\n"
       "  LIBRARY PATH REQUIRED       the library file, or a folder that holds "
       "sys/bin/frMediaToolbar.dll\n"
       "  SCRIPT FILE                 the script (default: the fixed lines of the script this "
       "program writes, its slot UIDs unknown)\n"
       "\n"
       "Options:\n"
       "  -h,--help                   Print this help message and exit\n"
       "  --json                      print one JSON object\n"
       "\n"
       "The lines run in order on a copy of the library in memory, as the phone's tool runs them.\n"
       "A line is fine when its search run occurs once, where the line is for: a slot line at the\n"
       "start of its table, the label line at the label word, a code line outside the words apply\n"
       "writes. A line that is not fine still goes over the first occurrence of its run, as a\n"
       "lenient tool would; a missing run changes nothing; malformed lines are skipped.\n"
       "A line whose path is not sys\\bin\\frMediaToolbar.dll (in any letter case) is for another\n"
       "file: it is not run on this library, and its answer is \"another file\".\n"
       "Each line lists at most 8 places of its run and how many there are in all. A script over\n"
       "1 MiB, or a library too short to hold the slot tables, is refused before any line.\n"
       "Exit status 0 only when every line is fine.\n" +
           kFooter},
  };
  // A failed expectation does not stop the loop, so one run shows every command whose help
  // differs.
  for (const HelpCase& c : cases) {
    // The cases share the same three checks, so a failure needs the arguments printed with it to
    // tell which command it belongs to.
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CliRun run = RunTool(c.arguments);
    // Asking for help succeeds even where required arguments are absent: {"apply", "--help"} gives
    // neither LIBRARY nor --uids, yet must end with 0 and not with the usage error's 2.
    EXPECT_EQ(run.status, 0);
    // Equality also catches extra text before or after the help, which a search for the expected
    // part would let through.
    EXPECT_EQ(run.out, c.help);
    // Help that was asked for belongs on standard output alone, so that it can be piped or saved;
    // a stray warning on the error stream fails the case too.
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace slotwright
