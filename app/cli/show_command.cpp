// slotwright-cli show: what loading a library finds in it.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "app/cli/printed_words.h"
#include "app/cli/refusal_text.h"
#include "core/code_changes.h"
#include "core/library_load.h"

namespace slotwright::cli {
namespace {

// Loading gives the window's texts, without leading zeros; the tool prints all 8 digits, as apply
// --uids takes them.
std::string EightDigitUid(const std::string& text) {
  return std::string(text.size() < 8 ? 8 - text.size() : 0, '0') + text;
}

// A field of several values: a JSON array, and a line for each value, named by `item_name` and
// the value's number from 1 ("slot1").
struct ListValue {
  const char* item_name;
  std::vector<std::string> items;
};

// One thing show reports: a line "NAME VALUE" (a list, a line per item) and a JSON key NAME.
struct ShownField {
  const char* name;
  std::variant<std::string, ListValue> value;
};

std::vector<ShownField> ShownFields(const LibraryState& state, CodeState code) {
  ListValue slots{"slot", {}};
  for (const std::string& text : state.slot_texts) slots.items.push_back(EightDigitUid(text));
  return {
      {"slots", std::move(slots)},
      {"captions", CaptionsWord(state.label_word)},
      {"icons", state.mbm_icons ? "mbm" : "other"},
      {"layout", state.known_layout ? "known" : "unknown"},
      {"code", CodeWord(code)},
  };
}

void PrintLines(const std::vector<ShownField>& fields, std::ostream& out) {
  for (const ShownField& field : fields) {
    if (const auto* word = std::get_if<std::string>(&field.value)) {
      out << field.name << ' ' << *word << '\n';
      continue;
    }
    const ListValue& list = std::get<ListValue>(field.value);
    for (std::size_t i = 0; i < list.items.size(); ++i)
      out << list.item_name << i + 1 << ' ' << list.items[i] << '\n';
  }
}

void PrintJson(const std::vector<ShownField>& fields, std::ostream& out) {
  nlohmann::ordered_json document;
  for (const ShownField& field : fields) {
    if (const auto* word = std::get_if<std::string>(&field.value))
      document[field.name] = *word;
    else
      document[field.name] = std::get<ListValue>(field.value).items;
  }
  out << JsonText(document) << '\n';
}

class ShowCommand : public Command {
 public:
  explicit ShowCommand(CLI::App& app)
      : Command(app, "show",
                "Print the slots, captions, icons, layout and code changes of a library.") {
    AddLibraryArgument(Subcommand(), library_);
    Subcommand().add_flag("--json", json_, "print one JSON object");
  }

  // Prints the loaded state: a line a field, or one JSON object.
  ExitStatus Run(std::ostream& out, std::ostream&) override {
    Bytes library;
    const LoadResult loaded =
        LoadToolbarLibrary(SystemFileSystem(), LibraryArgument(library_), &library);
    if (loaded.refusal) Refuse(*loaded.refusal);
    const std::vector<ShownField> fields = ShownFields(loaded.state, ClassifyCode(library));
    if (json_)
      PrintJson(fields, out);
    else
      PrintLines(fields, out);
    return ExitStatus::kSuccess;
  }

 private:
  std::string library_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeShowCommand(CLI::App& app) {
  return std::make_unique<ShowCommand>(app);
}

}  // namespace slotwright::cli
