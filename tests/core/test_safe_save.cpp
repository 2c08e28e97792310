// A failure at any step of saving leaves the file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/patch_script.h"
#include "core/safe_save.h"
#include "core/window_width.h"
#include "tests/support/apply_in_one_call.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::ApplyToLibrary;
using testing::Fault;
using testing::FaultStep;
using testing::FaultyFileSystem;
using testing::FolderSnapshot;
using testing::NamesOf;
using testing::ReadFile;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

// Small enough that every save here takes several writes.
constexpr std::size_t kWriteLimit = 2048;

TEST(SafeSave, ReplacesTheWholeContent) {
  TempFolder folder;
  const auto target = folder.Write("file", std::string(5000, 'o'));
  FaultyFileSystem files(FaultStep::kNone);
  SaveReplacing(files, target, Bytes(3, 'n'));
  EXPECT_EQ(ReadFile(target), Bytes(3, 'n'));
  SaveReplacing(files, folder / "new", Bytes(2, 'n'));
  EXPECT_EQ(ReadFile(folder / "new"), Bytes(2, 'n'));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"file", "new"}));
}

// --- the fault table: every call of every step of a save, Apply, Create patch and the width write

// One operation that saves a file, and what the user must see when it fails.
struct SavingOperation {
  const char* name;
  const char* file_name;
  std::optional<std::string> content_before;  // none: the operation creates the file
  // Runs the operation; true when it reports success.
  std::function<bool(FileSystem&, const FilePath&)> run;
  // The steps it takes before it saves; every operation then creates, writes, flushes, closes and
  // puts in place a temporary file.
  std::vector<FaultStep> steps_before_saving;
  // The message the user sees for a failure at `step` with `reason`; none for the bare save, whose
  // errors name the temporary file.
  std::function<std::string(const FilePath&, FaultStep step, const std::string& reason)> message;
  // The width write's message is the settings writer's fixed text, which names no reason.
  bool message_carries_reason = true;
};

const SlotTexts kNewUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

std::vector<SavingOperation> SavingOperations() {
  const Bytes library_bytes = UnchangedLibrary();
  const std::string library(library_bytes.begin(), library_bytes.end());
  auto open_read_or_write = [](const FilePath& path, FaultStep step, const std::string& reason) {
    // The probe refuses with the open error, the read with the read error, every later step with
    // the write error.
    const char* kind = step == FaultStep::kProbeWritable   ? "open"
                       : step == FaultStep::kReadWholeFile ? "read"
                                                           : "write";
    return "Cannot " + std::string(kind) + " file \"" + PathText(path) + "\". " + reason;
  };
  auto create = [](const FilePath& path, FaultStep, const std::string& reason) {
    return "Cannot create file \"" + PathText(path) + "\". " + reason;
  };
  auto ini = [](const FilePath& path, FaultStep, const std::string&) {
    return "Unable to write to " + PathText(path);
  };
  auto save = [](FileSystem& files, const FilePath& path) {
    SaveReplacing(files, path, Bytes(6000, 'n'));
    return true;
  };
  auto apply = [](FileSystem& files, const FilePath& path) {
    return ApplyToLibrary(files, path, kNewUids, {true, true}) == std::nullopt;
  };
  auto patch = [](FileSystem& files, const FilePath& path) {
    return WritePatchScript(files, path, kNewUids, true) == std::nullopt;
  };
  auto width = [](FileSystem& files, const FilePath& path) {
    WriteWindowWidth(files, path, 612);
    return true;
  };
  const std::vector<FaultStep> probe_and_read = {FaultStep::kProbeWritable,
                                                 FaultStep::kReadWholeFile};
  return {
      {"safe save", "file", std::string(5000, 'o'), save, {}, nullptr},
      {"Apply", "frMediaToolbar.dll", library, apply, probe_and_read, open_read_or_write},
      {"Create patch, new script", "Mediabar MOD.rmp", std::nullopt, patch, {}, create},
      {"Create patch over an old script",
       "Mediabar MOD.rmp",
       std::string(3000, 'o'),
       patch,
       {FaultStep::kProbeWritable},
       create},
      {"width write, new cfg.ini", "cfg.ini", std::nullopt, width, {}, ini, false},
      {"width write, cfg.ini kept", "cfg.ini", "[Window]\r\nWidth=400\r\n[Other]\r\nA=1\r\n", width,
       probe_and_read, ini, false},
  };
}

// Writes the operation's file, dated in the past so that any rewrite shows in its time.
std::filesystem::path Prepare(const TempFolder& folder, const SavingOperation& operation) {
  const std::filesystem::path file = folder / operation.file_name;
  if (operation.content_before) {
    folder.Write(operation.file_name, *operation.content_before);
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  }
  return file;
}

// Every single fault the operation can meet: each call of each step it makes, in a run split
// into small writes, and each fault after the temporary file exists with its clean-up failing too.
std::vector<std::vector<Fault>> FaultsOf(const SavingOperation& operation) {
  TempFolder folder;
  const std::filesystem::path file = Prepare(folder, operation);
  FaultyFileSystem counting(FaultStep::kNone);
  counting.LimitWriteSize(kWriteLimit);
  EXPECT_TRUE(operation.run(counting, file)) << operation.name;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{operation.file_name}) << operation.name;
  // A step left out would leave its faults untried here: each must be taken.
  std::vector<FaultStep> steps = operation.steps_before_saving;
  steps.insert(steps.end(), {FaultStep::kCreateTemporary, FaultStep::kWrite, FaultStep::kFlush,
                             FaultStep::kClose, FaultStep::kReplace});
  for (FaultStep step : steps)
    EXPECT_GE(counting.Calls(step), 1) << operation.name << ", step " << static_cast<int>(step);

  std::vector<std::vector<Fault>> faults;
  for (FaultStep step :
       {FaultStep::kReadWholeFile, FaultStep::kProbeWritable, FaultStep::kCreateTemporary,
        FaultStep::kWrite, FaultStep::kShortWrite, FaultStep::kDiskFull, FaultStep::kFlush,
        FaultStep::kClose, FaultStep::kReplace}) {
    const bool is_write = step == FaultStep::kShortWrite || step == FaultStep::kDiskFull;
    const int calls = counting.Calls(is_write ? FaultStep::kWrite : step);
    for (int call = 1; call <= calls; ++call) {
      faults.push_back({{step, call}});
      const bool after_temporary = step != FaultStep::kReadWholeFile &&
                                   step != FaultStep::kProbeWritable &&
                                   step != FaultStep::kCreateTemporary;
      if (after_temporary) faults.push_back({{step, call}, {FaultStep::kCleanUp, 1}});
    }
  }
  return faults;
}

std::string Describe(const std::vector<Fault>& faults) {
  std::string text;
  for (const Fault& fault : faults)
    text += "step " + std::to_string(static_cast<int>(fault.step)) + " call " +
            std::to_string(fault.call) + "; ";
  return text;
}

TEST(SaveFaults, NoFailureAtAnyStepChangesTheFileOrLeavesATemporaryOne) {
  int cases = 0;
  int files_changed = 0;
  for (const SavingOperation& operation : SavingOperations()) {
    for (const std::vector<Fault>& faults : FaultsOf(operation)) {
      SCOPED_TRACE(std::string(operation.name) + ": " + Describe(faults));
      ++cases;
      TempFolder folder;
      const std::filesystem::path file = Prepare(folder, operation);
      const FolderSnapshot before = SnapshotOf(folder.path());
      FaultyFileSystem files(faults);
      files.LimitWriteSize(kWriteLimit);

      const FaultStep step = faults.front().step;
      const std::string reason = step == FaultStep::kShortWrite || step == FaultStep::kDiskFull
                                     ? FaultyFileSystem::kDiskFullReason
                                     : FaultyFileSystem::kReason;
      try {
        EXPECT_FALSE(operation.run(files, file)) << "success reported";
        ADD_FAILURE() << "no error";
      } catch (const ReportedError& error) {
        if (operation.message) {
          EXPECT_EQ(std::string(error.what()), operation.message(file, step, reason));
        } else {
          EXPECT_NE(dynamic_cast<const FileError*>(&error), nullptr) << error.what();
        }
        if (operation.message_carries_reason) {
          EXPECT_NE(std::string(error.what()).find(reason), std::string::npos);
        }
      }

      FolderSnapshot after = SnapshotOf(folder.path());
      const bool clean_up_refused = faults.size() > 1;
      if (clean_up_refused) {
        // The one temporary file a refused removal keeps is hidden beside the file; the file
        // itself is untouched.
        std::vector<std::string> extra;
        for (const std::string& name : NamesOf(after))
          if (name != operation.file_name) extra.push_back(name);
        ASSERT_EQ(extra.size(), 1u);
        EXPECT_EQ(extra.front().rfind("." + std::string(operation.file_name), 0), 0u)
            << extra.front();
        std::filesystem::remove(folder / extra.front());
        after = SnapshotOf(folder.path());
      }
      EXPECT_TRUE(after == before);
      if (!(after == before)) ++files_changed;
    }
  }
  RecordProperty("fault_cases", cases);
  RecordProperty("files_changed_after_a_failure", files_changed);
}

}  // namespace
}  // namespace slotwright
