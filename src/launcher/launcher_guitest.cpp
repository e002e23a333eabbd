// The real Ferrylet.exe run under the test session: copies of it beside a stand-in program
// (LauncherProbe.exe saved as the ".dat" file), started as a user starts them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\') + 1); }

std::wstring binFolder() {
  wchar_t self[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
  return folderOf(self);
}

std::wstring tempFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  return temp;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring readRecord(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return L"<none>";
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD read = 0;
  ReadFile(file, buffer, MAX_PATH * sizeof(wchar_t), &read, nullptr);
  CloseHandle(file);
  return std::wstring(buffer, read / sizeof(wchar_t));
}

struct MessageBoxSeen {
  DWORD process;
  HWND box;
};

// Text of every child of a window, joined: the message of a message box is one of them.
std::wstring childTexts(HWND window) {
  std::wstring all;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM out) -> BOOL {
        wchar_t text[512] = {};
        GetWindowTextW(child, text, 512);
        *reinterpret_cast<std::wstring*>(out) += std::wstring(text) + L"|";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// A launcher copied into a private folder under `name`, with the probe beside it as its data
// file unless withData is false.
class LauncherRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = tempFolder() + L"orv_launcher_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    record_ = folder_ + L"record.txt";
    SetEnvironmentVariableW(L"LAUNCHER_PROBE_RECORD", record_.c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"LAUNCHER_PROBE_RECORD", nullptr);
    SetEnvironmentVariableW(L"LAUNCHER_PROBE_ABORT", nullptr);
    SetEnvironmentVariableW(L"LAUNCHER_PROBE_EXIT", nullptr);
    for (const std::wstring& file : created_) DeleteFileW(file.c_str());
    DeleteFileW(record_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  std::wstring install(const std::wstring& name, const std::wstring& dataName) {
    const std::wstring launcher = folder_ + name;
    EXPECT_TRUE(CopyFileW((binFolder() + L"Ferrylet.exe").c_str(), launcher.c_str(), FALSE));
    created_.push_back(launcher);
    if (!dataName.empty()) {
      const std::wstring data = folder_ + dataName;
      EXPECT_TRUE(CopyFileW((binFolder() + L"LauncherProbe.exe").c_str(), data.c_str(), FALSE));
      created_.push_back(data);
    }
    return launcher;
  }

  // Starts the launcher; answers a message box if one appears (its texts returned) and waits
  // for the launcher to end with the exit code expected.
  std::wstring run(const std::wstring& launcher, DWORD expectedCode = 0) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(launcher.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    std::wstring message;
    for (int i = 0; i < 600; ++i) {
      if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
      MessageBoxSeen seen{process.dwProcessId, nullptr};
      EnumWindows(
          [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<MessageBoxSeen*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (owner == s->process && IsWindowVisible(window) && std::wstring(title) == L"Error") {
              s->box = window;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&seen));
      if (seen.box) {
        message += childTexts(seen.box);
        PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
      }
    }
    DWORD code = 99;
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), WAIT_OBJECT_0);
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, expectedCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return message;
  }

  std::wstring folder_;
  std::wstring record_;
  std::vector<std::wstring> created_;
};

TEST_F(LauncherRun, RunsACopyInTheTemporaryFolderAndDeletesIt) {
  const std::wstring launcher = install(L"LaunchTest.exe", L"LaunchTest.dat");
  EXPECT_EQ(run(launcher), L"");
  const std::wstring copy = tempFolder() + L"LaunchTest.exe";
  EXPECT_EQ(readRecord(record_), copy);
  EXPECT_FALSE(exists(copy));
}

TEST_F(LauncherRun, PassesOnTheProgramsExitCode) {
  SetEnvironmentVariableW(L"LAUNCHER_PROBE_EXIT", L"42");
  const std::wstring launcher = install(L"LaunchExit.exe", L"LaunchExit.dat");
  EXPECT_EQ(run(launcher, 42), L"");
  EXPECT_EQ(readRecord(record_), tempFolder() + L"LaunchExit.exe");
}

TEST_F(LauncherRun, DeletesTheCopyAfterAnAbnormalEnd) {
  SetEnvironmentVariableW(L"LAUNCHER_PROBE_ABORT", L"1");
  const std::wstring launcher = install(L"LaunchCrash.exe", L"LaunchCrash.dat");
  EXPECT_EQ(run(launcher, 0xC0000005), L"");
  EXPECT_EQ(readRecord(record_), tempFolder() + L"LaunchCrash.exe");
  EXPECT_FALSE(exists(tempFolder() + L"LaunchCrash.exe"));
}

TEST_F(LauncherRun, MissingDataFileIsNamedAndNothingStarts) {
  const std::wstring launcher = install(L"Lonely.exe", L"");
  const std::wstring message = run(launcher, 1);
  EXPECT_NE(message.find(L"File \"Lonely.dat\" not found!"), std::wstring::npos) << message;
  EXPECT_FALSE(exists(record_));
}

// A program file cut in half, or one that holds something else, is damaged, not missing.
TEST_F(LauncherRun, DamagedDataFileIsToldApartAndNothingStarts) {
  const std::wstring launcher = install(L"Broken.exe", L"Broken.dat");
  const std::wstring data = folder_ + L"Broken.dat";
  HANDLE file = CreateFileW(data.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  LARGE_INTEGER half{};
  half.QuadPart = size.QuadPart / 2;
  SetFilePointerEx(file, half, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
  for (int round = 0; round < 2; ++round) {
    const std::wstring message = run(launcher, 1);
    EXPECT_NE(message.find(L"The program file \"Broken.dat\" is damaged; please reinstall."),
              std::wstring::npos)
        << message;
    EXPECT_FALSE(exists(record_));
    EXPECT_FALSE(exists(tempFolder() + L"Broken.exe"));
    // Then text where the program should be.
    file = CreateFileW(data.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "not a program\r\n", 15, &written, nullptr);
    CloseHandle(file);
  }
}

TEST_F(LauncherRun, NameWithoutThreeLetterExtensionIsRefused) {
  const std::wstring launcher = install(L"Launch.exe_", L"Launch.dat");
  const std::wstring message = run(launcher, 1);
  EXPECT_NE(message.find(L"Internal 1002 error occurred."), std::wstring::npos) << message;
  EXPECT_FALSE(exists(record_));
}

// An earlier copy that cannot be deleted (still running, here held open) moves the copy to the
// first numbered name; the held file is left alone.
TEST_F(LauncherRun, LockedEarlierCopyLeadsToTheNumberedName) {
  const std::wstring held = tempFolder() + L"LaunchLock.exe";
  HANDLE lock = CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const std::wstring launcher = install(L"LaunchLock.exe", L"LaunchLock.dat");
  EXPECT_EQ(run(launcher), L"");
  EXPECT_EQ(readRecord(record_), tempFolder() + L"LaunchLock(1).exe");
  EXPECT_FALSE(exists(tempFolder() + L"LaunchLock(1).exe"));
  EXPECT_TRUE(exists(held));
  CloseHandle(lock);
  DeleteFileW(held.c_str());
}

}  // namespace
