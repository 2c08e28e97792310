// Fuzzes loading a library of any bytes and length, and applying to it: a file too short is
// refused, any other is read, and Apply changes its 69 words and nothing else, asking first when
// the layout is not the known one and leaving a library of the known layout; the first Apply
// that keeps a backup keeps the bytes it read, and a later one leaves that backup alone.
#include <cstdint>
#include <cstdlib>

#include "core/layout.h"
#include "core/library_apply.h"
#include "core/library_backup.h"
#include "core/library_load.h"
#include "fuzz/memory_file_system.h"
#include "tests/support/applied_words.h"
#include "tests/support/apply_in_one_call.h"

using namespace slotwright;
using slotwright::testing::ApplyToLibrary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FilePath path = "phone/sys/bin/frMediaToolbar.dll";
  fuzzing::MemoryFileSystem files;
  files.files[path.native()] = Bytes(data, data + size);

  const LoadResult loaded = LoadToolbarLibrary(files, path);
  const bool long_enough = size >= MinimumLibrarySize();
  if (loaded.Loaded() != long_enough) std::abort();
  if (!long_enough) {
    if (loaded.refusal->kind != RefusalKind::kFileTooShort) std::abort();
    if (ApplyToLibrary(files, path, {"0", "1", "2", "3", "4"}, {}) != RefusalKind::kIncompleteUid)
      std::abort();
    const SlotTexts uids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};
    if (ApplyToLibrary(files, path, uids, {true, true}) != RefusalKind::kFileTooShort) std::abort();
    if (files.files.size() != 1 || files.files[path.native()] != Bytes(data, data + size))
      std::abort();
    return 0;
  }

  // Applying what was loaded, with the options it showed, changes only the 69 words.
  SlotTexts texts = loaded.state.slot_texts;
  for (std::string& text : texts) text.insert(0, 8 - text.size(), '0');
  const ApplyOptions options{loaded.state.mbm_icons, loaded.state.captions_off};
  // A library of another layout is written only with consent, asked once; refused, it is as it was.
  int asked = 0;
  const auto decline = [&asked](const LayoutCheck&) {
    ++asked;
    return false;
  };
  const std::optional<RefusalKind> declined = ApplyToLibrary(files, path, texts, options, decline);
  if (declined !=
      (loaded.state.known_layout ? std::nullopt : std::optional(RefusalKind::kUnknownLayout)))
    std::abort();
  if (asked != (loaded.state.known_layout ? 0 : 1)) std::abort();
  if (!loaded.state.known_layout && files.files[path.native()] != Bytes(data, data + size))
    std::abort();
  const auto consent = [](const LayoutCheck&) { return true; };
  if (ApplyToLibrary(files, path, texts, options, consent) != std::nullopt) std::abort();
  const Bytes& after = files.files[path.native()];
  if (files.files.size() != 1 || after.size() != size) std::abort();
  for (std::size_t i = 0; i < size; ++i)
    if (after[i] != data[i] && !slotwright::testing::InAppliedWord(i)) std::abort();
  const LibraryState reloaded = ReadLibraryState(after);
  if (reloaded.slot_texts != loaded.state.slot_texts || reloaded.mbm_icons != options.mbm_icons ||
      reloaded.captions_off != options.captions_off || !reloaded.known_layout)
    std::abort();

  const Bytes before_backup = after;
  for (const SlotTexts& uids :
       {texts, SlotTexts{"11111111", "22222222", "33333333", "44444444", "55555555"}}) {
    const ApplyPlan plan = PlanApply(files, path, uids, options);
    if (plan.CanCommit()) CommitApply(files, plan, Backup::kKeepFirst);
  }
  if (files.files.size() != 2 || files.files[BackupPathOf(path).native()] != before_backup)
    std::abort();
  return 0;
}
