// The resources of both built programs, read from their files as Windows reads them: the manifest
// (no elevation and so no file virtualisation, the Windows versions, long paths), the version
// information and the icon; and, from the file's bytes, that the program restricts its DLL search.
//
// The programs are looked for in the folder named by SLOTWRIGHT_PROGRAM_FOLDER (CTest names the
// build's), else beside this test program (the test guest puts the release programs there).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/file_path.h"
#include "platform/program_folder.h"
#include "slotwright_version.h"

namespace slotwright {
namespace {

struct Program {
  const char* test_name;
  const wchar_t* file_name;
  const wchar_t* description;
  const wchar_t* russian_description;
  const wchar_t* internal_name;
  // Themed controls (common controls version 6): only the window program has controls.
  bool common_controls;
};

const Program kPrograms[] = {
    {"Window", L"slotwright.exe", L"Slotwright: media toolbar editor",
     // "Slotwright: редактор медиапанели"
     L"Slotwright: \u0440\u0435\u0434\u0430\u043a\u0442\u043e\u0440 "
     L"\u043c\u0435\u0434\u0438\u0430\u043f\u0430\u043d\u0435\u043b\u0438",
     L"slotwright", true},
    {"Cli", L"slotwright-cli.exe", L"Slotwright: media toolbar editor, command-line tool",
     // "Slotwright: редактор медиапанели, командная строка"
     L"Slotwright: \u0440\u0435\u0434\u0430\u043a\u0442\u043e\u0440 "
     L"\u043c\u0435\u0434\u0438\u0430\u043f\u0430\u043d\u0435\u043b\u0438, "
     L"\u043a\u043e\u043c\u0430\u043d\u0434\u043d\u0430\u044f \u0441\u0442\u0440\u043e\u043a\u0430",
     L"slotwright-cli", false},
};

// Test names say which program a case read.
void PrintTo(const Program& program, std::ostream* out) { *out << program.test_name; }

// The ids of Windows Vista, 7, 8, 8.1 and 10 (and 11) in a manifest's compatibility section.
const char* const kSupportedOsIds[] = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
};

FilePath ProgramPath(const Program& program) {
  const wchar_t* folder = _wgetenv(L"SLOTWRIGHT_PROGRAM_FOLDER");
  return (folder != nullptr && *folder != L'\0' ? FilePath(folder) : ProgramFolder()) /
         program.file_name;
}

struct ModuleFree {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModuleHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

// The program's file opened for its resources only: nothing of it runs.
ModuleHandle OpenResources(const Program& program) {
  return ModuleHandle(LoadLibraryExW(ProgramPath(program).c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// The bytes of a resource, or an empty text when the module has none of that type and name.
std::string ResourceBytes(HMODULE module, const wchar_t* type, const wchar_t* name) {
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return {};
  return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
}

// The manifest Windows reads when it starts the program.
std::string Manifest(HMODULE module) {
  return ResourceBytes(module, RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
}

// The text of a manifest element, or "" when there is none.
std::string ElementText(const std::string& manifest, const std::string& element) {
  const std::size_t start = manifest.find("<" + element);
  if (start == std::string::npos) return "";
  const std::size_t text = manifest.find('>', start);
  const std::size_t end = manifest.find("</" + element + ">", start);
  if (text == std::string::npos || end == std::string::npos || end < text) return "";
  return manifest.substr(text + 1, end - text - 1);
}

// Keeps the first name it is given, as "#1" for a number, and stops the enumeration.
BOOL CALLBACK KeepFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR kept) {
  *reinterpret_cast<std::wstring*>(kept) =
      IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                           : std::wstring(name);
  return FALSE;
}

// The name of the module's first icon group, which the shell shows for the program; empty when it
// has none.
std::wstring FirstIconGroup(HMODULE module) {
  std::wstring first;
  EnumResourceNamesW(module, RT_GROUP_ICON, KeepFirstName, reinterpret_cast<LONG_PTR>(&first));
  return first;
}

// The 16-bit word at `offset`, least significant byte first.
WORD LoadHalfWordLE(const std::string& bytes, std::size_t offset) {
  return static_cast<WORD>(static_cast<std::uint8_t>(bytes[offset]) |
                           static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

// The images of the program's icon, each as its bytes; a missing image is an empty text.
std::vector<std::string> IconImages(HMODULE module) {
  const std::wstring group_name = FirstIconGroup(module);
  if (group_name.empty()) return {};
  const std::string group = ResourceBytes(module, RT_GROUP_ICON, group_name.c_str());
  // A 6-byte header (reserved, type, count), then 14 bytes an image, its resource id last.
  constexpr std::size_t kHeader = 6, kEntry = 14, kIdOffset = 12;
  if (group.size() < kHeader) return {};
  const std::size_t count = LoadHalfWordLE(group, 4);
  std::vector<std::string> images;
  for (std::size_t i = 0; i < count && kHeader + (i + 1) * kEntry <= group.size(); ++i) {
    const WORD id = LoadHalfWordLE(group, kHeader + i * kEntry + kIdOffset);
    images.push_back(ResourceBytes(module, RT_ICON, MAKEINTRESOURCEW(id)));
  }
  return images;
}

// A value of the version information's string table in the language and code page named, as
// "040904B0" (English, Unicode).
std::wstring VersionText(const std::vector<char>& information, const wchar_t* block,
                         const wchar_t* name) {
  const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(information.data(), path.c_str(), &value, &length) || length == 0) return L"";
  // The length counts the terminating zero.
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

class ProgramResources : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    module_ = OpenResources(GetParam());
    ASSERT_NE(module_, nullptr) << "cannot open " << PathText(ProgramPath(GetParam())) << ", error "
                                << GetLastError();
  }
  HMODULE module() const { return module_.get(); }

 private:
  ModuleHandle module_;
};

TEST_P(ProgramResources, TheManifestAsksForNoElevation) {
  // With an execution level named, Windows neither elevates the program nor redirects its writes
  // into protected folders to the user's VirtualStore.
  EXPECT_NE(Manifest(module()).find("<requestedExecutionLevel level=\"asInvoker\""),
            std::string::npos);
}

TEST_P(ProgramResources, TheManifestNamesTheSupportedWindowsVersions) {
  const std::string manifest = Manifest(module());
  for (const char* id : kSupportedOsIds) {
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string::npos)
        << id;
  }
}

TEST_P(ProgramResources, TheManifestAllowsLongPaths) {
  EXPECT_EQ(ElementText(Manifest(module()), "longPathAware"), "true");
}

TEST_P(ProgramResources, TheManifestAsksForThemedControlsOnlyWhereThereAreControls) {
  const bool asks =
      Manifest(module()).find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") !=
      std::string::npos;
  EXPECT_EQ(asks, GetParam().common_controls);
}

TEST_P(ProgramResources, TheVersionInformationNamesTheProgramAndItsVersion) {
  const FilePath path = ProgramPath(GetParam());
  std::vector<char> information(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  ASSERT_FALSE(information.empty()) << "no version information, error " << GetLastError();
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(information.size()),
                                  information.data()));

  // The numbers of the program's version ("0.3" is 0, 3, 0, 0).
  const std::string version = SLOTWRIGHT_VERSION;
  WORD numbers[4] = {};
  std::size_t part = 0;
  for (char c : version) {
    if (c == '.') {
      ++part;
    } else {
      numbers[part] = static_cast<WORD>(numbers[part] * 10 + (c - '0'));
    }
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  ASSERT_TRUE(
      VerQueryValueW(information.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size));
  ASSERT_GE(fixed_size, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const DWORD expected_high = MAKELONG(numbers[1], numbers[0]);
  const DWORD expected_low = MAKELONG(numbers[3], numbers[2]);
  EXPECT_EQ(fixed->dwFileVersionMS, expected_high);
  EXPECT_EQ(fixed->dwFileVersionLS, expected_low);
  EXPECT_EQ(fixed->dwProductVersionMS, expected_high);
  EXPECT_EQ(fixed->dwProductVersionLS, expected_low);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  const std::wstring version_text(version.begin(), version.end());
  // English and Russian, both in Unicode.
  const std::pair<const wchar_t*, const wchar_t*> languages[] = {
      {L"040904B0", GetParam().description}, {L"041904B0", GetParam().russian_description}};
  for (const auto& [block, description] : languages) {
    SCOPED_TRACE(std::string(block, block + 8));
    EXPECT_EQ(VersionText(information, block, L"FileDescription"), description);
    EXPECT_EQ(VersionText(information, block, L"OriginalFilename"), GetParam().file_name);
    EXPECT_EQ(VersionText(information, block, L"InternalName"), GetParam().internal_name);
    EXPECT_EQ(VersionText(information, block, L"ProductName"), L"Slotwright");
    EXPECT_EQ(VersionText(information, block, L"FileVersion"), version_text);
    EXPECT_EQ(VersionText(information, block, L"ProductVersion"), version_text);
  }
}

TEST_P(ProgramResources, HasAnIconWithAllItsImages) {
  const std::vector<std::string> images = IconImages(module());
  ASSERT_FALSE(images.empty());
  for (const std::string& image : images) EXPECT_FALSE(image.empty());
}

// The whole file of the program, as bytes; empty when it cannot be read.
std::string ProgramBytes(const Program& program) {
  const HANDLE file = CreateFileW(ProgramPath(program).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD got = 0;
  if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) got = 0;
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

// The program looks SetDefaultDllDirectories up when it starts (it is not imported, for Windows
// 7 may lack it); its name is in the program only when the entry calls the function that does.
TEST_P(ProgramResources, RestrictsTheDllSearchToTheSystemFolder) {
  const std::string bytes = ProgramBytes(GetParam());
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.find("SetDefaultDllDirectories"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramResources, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.test_name);
                         });

TEST(ProgramIcons, TheToolShowsTheWindowProgramsIcon) {
  const ModuleHandle window = OpenResources(kPrograms[0]);
  const ModuleHandle tool = OpenResources(kPrograms[1]);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(tool, nullptr);
  const std::vector<std::string> window_images = IconImages(window.get());
  ASSERT_FALSE(window_images.empty());
  // Compared whole, not printed: the images are kilobytes of PNG.
  EXPECT_TRUE(IconImages(tool.get()) == window_images) << "the tool's icon is not the window's";
}

}  // namespace
}  // namespace slotwright
