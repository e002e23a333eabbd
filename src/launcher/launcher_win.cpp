// Ferrylet: starts the main program from a private copy in the temporary folder, waits for it
// and deletes the copy, so the program file beside the launcher is never locked or run in place.
// No window of its own; a message box only when something fails. The exit code is the program's,
// or 1 when the launcher could not run it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/launcher.h"

namespace {

using orv::launcher::kCopyFailed;
using orv::launcher::kStartFailed;

constexpr int kLauncherFailed = 1;

const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

void showMessage(const std::u16string& text) {
  MessageBoxW(nullptr, wide(text), wide(orv::launcher::kErrorTitle), MB_OK | MB_ICONERROR);
}

int reportInternalError(int code) {
  showMessage(orv::launcher::internalErrorMessage(code));
  return kLauncherFailed;
}

// A data file that cannot be a whole program (cut short, overwritten) is told apart from a
// missing one before anything is copied.
bool wholeProgram(const std::u16string& path) {
  HANDLE file = CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;  // the copy step reports what is wrong
  char head[orv::launcher::kProgramHead];
  DWORD read = 0;
  LARGE_INTEGER size{};
  const bool ok = ReadFile(file, head, sizeof head, &read, nullptr) && GetFileSizeEx(file, &size);
  CloseHandle(file);
  return !ok || orv::launcher::looksLikeWholeProgram(std::string_view(head, read),
                                                     static_cast<std::uint64_t>(size.QuadPart));
}

// What the system says of a file it cannot start as a program.
bool notAProgram(DWORD error) {
  return error == ERROR_BAD_EXE_FORMAT || error == ERROR_EXE_MARKED_INVALID ||
         error == ERROR_INVALID_EXE_SIGNATURE || error == ERROR_BAD_FORMAT ||
         error == ERROR_EXE_MACHINE_TYPE_MISMATCH;
}

bool isFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A name is taken when a file is there that cannot be deleted, e.g. an earlier copy still running.
bool occupied(const std::u16string& path) { return isFile(path) && !DeleteFileW(wide(path)); }

bool copyFile(const std::u16string& from, const std::u16string& to) {
  HANDLE source = CreateFileW(wide(from), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (source == INVALID_HANDLE_VALUE) return false;
  HANDLE target = CreateFileW(wide(to), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    CloseHandle(source);
    return false;
  }
  bool ok = true;
  char block[4096];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(source, block, sizeof block, &read, nullptr)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    DWORD written = 0;
    if (!WriteFile(target, block, read, &written, nullptr) || written != read) {
      ok = false;
      break;
    }
  }
  CloseHandle(target);
  CloseHandle(source);
  return ok;
}

int launch() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
  const std::u16string own(reinterpret_cast<const char16_t*>(buffer), length > MAX_PATH ? 0 : length);
  if (const int error = orv::launcher::checkOwnPath(own)) return reportInternalError(error);

  const std::u16string data = orv::launcher::dataPath(own);
  if (!isFile(data)) {
    showMessage(orv::launcher::notFoundMessage(data));
    return kLauncherFailed;
  }
  if (!wholeProgram(data)) {
    showMessage(orv::launcher::damagedMessage(data));
    return kLauncherFailed;
  }

  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD tempLength = GetTempPathW(MAX_PATH + 1, temp);
  const std::u16string tempFolder(reinterpret_cast<const char16_t*>(temp),
                                  tempLength > MAX_PATH ? 0 : tempLength);
  const std::u16string copy = orv::launcher::chooseCopyPath(
      orv::launcher::firstCopyPath(tempFolder, own), occupied);

  if (!copyFile(data, copy)) return reportInternalError(kCopyFailed);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(wide(copy), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  const DWORD startError = started ? 0 : GetLastError();
  DWORD exitCode = kLauncherFailed;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    if (!GetExitCodeProcess(process.hProcess, &exitCode)) exitCode = kLauncherFailed;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DeleteFileW(wide(copy));
  if (started) return static_cast<int>(exitCode);
  if (notAProgram(startError)) {
    showMessage(orv::launcher::damagedMessage(data));
    return kLauncherFailed;
  }
  return reportInternalError(kStartFailed);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return launch();
}
