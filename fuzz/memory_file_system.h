// An in-memory file system for the fuzz harnesses: files are byte vectors keyed by path.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/errors.h"
#include "core/file_system.h"
#include "core/read_limits.h"

namespace slotwright::fuzzing {

// Keeps all state in one map, which a test may fill or inspect directly. A save runs through it in
// order: CreateTemporaryBeside makes an empty entry, the returned File appends to that entry, and
// ReplaceWith or PlaceAsNewFile copies the bytes to the target's name and drops the temporary one.
class MemoryFileSystem : public FileSystem {
 public:
  std::map<FilePath::StringType, Bytes> files;

  Bytes ReadWholeFile(const FilePath& path) override {
    const Bytes& bytes = Find(path);
    if (bytes.size() > kLargestFileRead) throw FileReadError(path, TooLargeReason());
    return bytes;
  }
  // Holds no links: every file is read as it is.
  Bytes ReadWholeFileNotLinked(const FilePath& path) override { return ReadWholeFile(path); }
  // A file is known by its name here: none is ever put in another's place but by a save.
  Bytes ReadIdentifiedFile(const FilePath& path, FileIdentity& identity) override {
    // Every file gets the same default identity, so identities cannot tell two files apart here.
    identity = {};
    return ReadWholeFile(path);
  }
  FileKind KindOf(const FilePath& path) override {
    return files.count(path.native()) != 0 ? FileKind::kRegular : FileKind::kMissing;
  }
  bool IsRegularFile(const FilePath& path) override { return files.count(path.native()) != 0; }
  // Only the lookup matters: a missing path throws FileOpenError, and any present file counts as
  // writable.
  void ProbeWritable(const FilePath& path) override { Find(path); }
  std::unique_ptr<WritableFile> CreateTemporaryBeside(const FilePath& target,
                                                      const FilePath&) override {
    FilePath temporary = target.native() + ".tmp";
    // The name is fixed, "a.bin" giving "a.bin.tmp", so a second temporary for the same target
    // empties and reuses the first one's entry.
    files[temporary.native()].clear();
    return std::make_unique<File>(*this, temporary);
  }
  void ReplaceWith(const FilePath& temporary, const FilePath& target) override {
    // Find runs before the target's entry is made, so a missing temporary throws and leaves the
    // map unchanged.
    files[target.native()] = Find(temporary);
    files.erase(temporary.native());
  }
  void PlaceAsNewFile(const FilePath& temporary, const FilePath& target) override {
    if (files.count(target.native()) != 0) throw FileCreateError(target, "File exists.");
    files[target.native()] = Find(temporary);
    files.erase(temporary.native());
  }
  void SyncFolderOf(const FilePath&) override {}
  void RemoveQuietly(const FilePath& path) noexcept override { files.erase(path.native()); }

 private:
  class File : public WritableFile {
   public:
    File(MemoryFileSystem& owner, FilePath path) : owner_(owner), path_(std::move(path)) {}
    const FilePath& Path() const override { return path_; }
    std::size_t Write(const std::uint8_t* data, std::size_t size) override {
      // The entry is looked up by name on each write, so writing after the temporary was moved or
      // removed would create it anew.
      Bytes& bytes = owner_.files[path_.native()];
      bytes.insert(bytes.end(), data, data + size);
      return size;
    }
    void Flush() override {}
    void Close() override {}

   private:
    // Not owned: the file system must outlive each File it hands out.
    MemoryFileSystem& owner_;
    FilePath path_;
  };

  // The reference stays valid while other entries come and go, until this entry itself is erased.
  Bytes& Find(const FilePath& path) {
    const auto found = files.find(path.native());
    if (found == files.end()) throw FileOpenError(path, "No such file.");
    return found->second;
  }
};

}  // namespace slotwright::fuzzing
