// The commands of slotwright-cli: each declares its own options and runs itself.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/cli/exit_status.h"
#include "core/errors.h"
#include "core/file_system.h"

namespace CLI {
class App;
}

namespace slotwright::cli {

// A refusal of the program's own, with its message: nothing was changed. The core's refusals are
// worded in refusal_text.cpp.
class RefusalError : public ReportedError {
 public:
  explicit RefusalError(const std::string& message) : ReportedError(message) {}
};

// The prefix of every message on the error stream.
inline constexpr char kMessagePrefix[] = "slotwright-cli: ";

// One command: its subcommand of the tool, with the options it declared, and its work.
class Command {
 public:
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // Whether the arguments named this command.
  bool Chosen() const;
  // The file system the command reads and writes through: the machine's, unless a test gives one.
  void UseFileSystem(FileSystem& files) { files_ = &files; }

  // Runs the command once its arguments are read. Throws a ReportedError (a RefusalError, a file
  // error, a conversion error) when the operation fails.
  virtual ExitStatus Run(std::ostream& out, std::ostream& err) = 0;

 protected:
  // Adds the subcommand to `app`; the options are declared on Subcommand().
  Command(CLI::App& app, const std::string& name, const std::string& description);
  CLI::App& Subcommand() const { return *subcommand_; }
  FileSystem& Files() const { return *files_; }

 private:
  CLI::App* subcommand_;
  FileSystem* files_ = &SystemFileSystem();
};

// The commands, each added to `app` as it is made; --help lists them in the order they are made.
std::unique_ptr<Command> MakeShowCommand(CLI::App& app);
std::unique_ptr<Command> MakeApplyCommand(CLI::App& app);
std::unique_ptr<Command> MakeRestoreCommand(CLI::App& app);
std::unique_ptr<Command> MakePatchCommand(CLI::App& app);
std::unique_ptr<Command> MakeCatalogueCommand(CLI::App& app);
std::unique_ptr<Command> MakeCheckCommand(CLI::App& app);

}  // namespace slotwright::cli
